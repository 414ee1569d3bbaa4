// The notebook on right page "Notater": listing, saving, loading and new notes, the
// questions that keep a note from being lost, and the notes folder in the explorer.
#include "app/MAIN.h"
#include "app/notespage.h"
#include "dialogdriver.h"
#include "explorer/win.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/pathmap.h"
#include "platform/textfile.h"
#include "testenv.h"
#include "trees/Handlinger.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Notes folder in the program's own path form, with its trailing backslash. Every fixture file
// name and every expected path is made by appending to it, so the backslash must stay.
const QString kNoter = u"C:\\Vedrolin\\ole\\Noter\\"_s;

// Reads the headings in the list's own order. A caller that doesn't care about order sorts the
// result first, as the first test does.
QStringList listed(const NotesPage &p)
{
    QStringList out;
    for (int i = 0; i < p.ui.notatBox->count(); ++i)
        out << p.ui.notatBox->item(i)->text();
    return out;
}

// False when the list has no such heading.
[[nodiscard]] bool select(NotesPage &p, const QString &heading)
{
    // Only an exact match counts, so a heading that is the start of a longer one is not selected
    // by it. When several items match, the first one is used.
    const auto items = p.ui.notatBox->findItems(heading, Qt::MatchExactly);
    if (items.isEmpty())
        return false;
    p.ui.notatBox->setCurrentItem(items.first());
    return true;
}

// Selecting everything first makes the typed heading replace whatever is there. Typing by key
// clicks, not setText, makes the heading arrive as user input.
void typeHeading(NotesPage &p, const QString &heading)
{
    p.ui.notatEdit->selectAll();
    QTest::keyClicks(p.ui.notatEdit, heading);
}

} // namespace

// Each slot builds its own Fixture, so every test starts in a fresh environment with a newly made
// main window.
class TestNotesPage : public QObject
{
    Q_OBJECT

    using Notes = QList<std::pair<QString, QByteArray>>;
    // The user layout, the notes folder and its files are made before Tmainform is built, so the
    // window sees them at start. The window is shown and active before the page is switched to.
    // env is declared before main, so main is destroyed first and env outlives it.
    struct Fixture
    {
        TestEnv env;
        std::unique_ptr<Tmainform> main;
        explicit Fixture(const Notes &notes = {})
        {
            platform::prepareUserLayout({});
            TestEnv::makeFolders(kNoter);
            for (const auto &[name, content] : notes)
                TestEnv::writeFile(kNoter + name, content);
            main = std::make_unique<Tmainform>();
            main->show();
            main->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(main.get()));
            main->controls().panelBog2->setCurrentIndex(5);
        }
        NotesPage &page() { return *main->controls().notesPage; }
    };

private slots:
    void theListShowsNoteFilesOnly()
    {
        // The fixture mixes .txt, upper-case .TXT, a .png and a file named only ".txt". The folder
        // Arkiv.txt is added below. Only Indkøb and Møde are expected, without extension: the
        // extension's case does not matter, and nameless files and folders are not listed.
        Fixture f({{"Indkøb.txt", "mælk\r\n"}, {"Møde.TXT", ""}, {"billede.png", "x"}, {".txt", "x"}});
        TestEnv::makeFolders(kNoter + "Arkiv.txt");
        f.page().hentNotater();
        QStringList notes = listed(f.page());
        notes.sort();
        QCOMPARE(notes, QStringList({"Indkøb", "Møde"}));
        // The count label counts the two listed notes, and the heading field starts empty.
        QCOMPARE(f.page().ui.NotatLabel->text(), QStringLiteral("Eksisterende notater: 2"));
        QCOMPARE(f.page().ui.notatEdit->text(), QString());

        // A notes folder that cannot be listed says so.
        platform::deleteTree(kNoter);
        // Answers are queued with expect().press before the action that shows the dialog. text()
        // then returns what the dialog said.
        DialogDriver d;
        d.expect().press("OK");
        f.page().opdaterNoterButtonClick();
        QCOMPARE(d.text(), QStringLiteral("Der opstod en fejl i forbindelse\nmed indlæsningen af notatfiler."));
    }

    void savingAndReplacing()
    {
        Fixture f(Notes{{"Indkøb.txt", "mælk\r\n"}});
        NotesPage &p = f.page();
        // Saving is enabled only when both a heading and text exist. A fresh page has neither, and
        // a heading alone keeps saving off.
        QVERIFY(!p.ui.aGemNotat->isEnabled());
        typeHeading(p, "Huskeliste");
        QVERIFY(!p.ui.aGemNotat->isEnabled()); // no text typed yet
        QTest::keyClicks(p.ui.notatMemo, "æbler");
        QVERIFY(p.ui.aGemNotat->isEnabled());
        // insertPlainText adds a plain newline. The saved bytes show CR LF after every line, the
        // last one included.
        p.ui.notatMemo->insertPlainText("\npærer");
        // Ctrl+G saves.
        QTest::keyClick(p.ui.notatMemo, Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(TestEnv::readFile(kNoter + "Huskeliste.txt"), QByteArray("æbler\r\npærer\r\n"));
        // The new heading is added to the list at once, after the existing one.
        QCOMPARE(listed(p), QStringList({"Indkøb", "Huskeliste"}));
        QCOMPARE(p.ui.NotatLabel->text(), QStringLiteral("Eksisterende notater: 1")); // until "Opdater listen"
        QVERIFY(!p.ui.aGemNotat->isEnabled());
        // nytNotatNavn is expected to be false once the save has gone through.
        QVERIFY(!p.nytNotatNavn);

        // A heading typed to equal an existing note asks first.
        DialogDriver d;
        // Two answers are queued. Nej refuses the overwrite: the file is untouched and saving
        // stays enabled. Ja then lets the next save replace the file.
        d.expect().press("Nej");
        d.expect().press("Ja");
        typeHeading(p, "Indkøb");
        QTest::keyClicks(p.ui.notatMemo, "!");
        // The memo still holds the Huskeliste text plus "!", so Indkøb is replaced with that text.
        p.aGemNotatExecute();
        QCOMPARE(d.text(0), u"Filnavn:\n"_s + kNoter + u"Indkøb.txt\nSkal denne fil overskrives?"_s);
        QCOMPARE(TestEnv::readFile(kNoter + "Indkøb.txt"), QByteArray("mælk\r\n"));
        QVERIFY(p.ui.aGemNotat->isEnabled());
        p.aGemNotatExecute();
        QCOMPARE(TestEnv::readFile(kNoter + "Indkøb.txt"), QByteArray("æbler\r\npærer!\r\n"));
        // Replacing an existing note adds no second list entry.
        QCOMPARE(listed(p), QStringList({"Indkøb", "Huskeliste"}));

        // A heading pasted in (no key typed) is an edit too.
        d.expect().press("Nej");
        // Paste, then undo and redo, change the heading with no key typed. The overwrite question
        // must still come. The third dialog and the unchanged Huskeliste file show it did, and
        // that the Nej was kept.
        p.ui.notatEdit->clear();
        QApplication::clipboard()->setText("Huskeliste");
        p.ui.notatEdit->setFocus();
        p.ui.notatEdit->paste();
        p.ui.notatEdit->undo();
        p.ui.notatEdit->redo();
        QTest::keyClicks(p.ui.notatMemo, "?");
        p.aGemNotatExecute();
        // Three dialogs in all: the two Indkøb questions and this one.
        QCOMPARE(d.count(), 3);
        QCOMPARE(TestEnv::readFile(kNoter + "Huskeliste.txt"), QByteArray("æbler\r\npærer\r\n"));
        QVERIFY(d.allAnswered());
    }

    void loadingEditingAndNewNotes()
    {
        // Written on Windows: Windows-1252 with CR LF.
        Fixture f({{"Indkøb.txt", "m\xe6lk\r\n\xf8l\r\n"}, {"Møde.txt", "kl. 9\r\n"}});
        NotesPage &p = f.page();
        p.hentNotater();
        // Loading stays disabled until a list item is selected.
        QVERIFY(!p.ui.aHentNotat->isEnabled());
        QVERIFY(select(p, "Indkøb"));
        QVERIFY(p.ui.aHentNotat->isEnabled());
        // Ctrl+H on the list loads the selected note. The Windows-1252 bytes come back as æ and ø,
        // and the CR LF lines as plain newlines, with no newline after the last line.
        QTest::keyClick(p.ui.notatBox, Qt::Key_H, Qt::ControlModifier);
        QCOMPARE(p.ui.notatEdit->text(), QStringLiteral("Indkøb"));
        QCOMPARE(p.ui.notatMemo->toPlainText(), QStringLiteral("mælk\nøl"));
        // A note just loaded counts as unchanged, so saving stays off.
        QVERIFY(!p.ui.aGemNotat->isEnabled());

        // Edited and saved under its own heading: no question; saved as UTF-8 with CR LF.
        DialogDriver d;
        // After loading, the cursor is at the start of the memo, so it is moved to the end before
        // typing.
        p.ui.notatMemo->moveCursor(QTextCursor::End);
        QTest::keyClicks(p.ui.notatMemo, "!");
        p.aGemNotatExecute();
        // Saving under the heading it was loaded with asks nothing. The file is written back as
        // UTF-8 with CR LF.
        QCOMPARE(d.count(), 0);
        QCOMPARE(TestEnv::readFile(kNoter + "Indkøb.txt"), QByteArray("mælk\r\nøl!\r\n"));

        // Unsaved changes: "Hent" and "Ny" ask, and no keeps both heading and text.
        QTest::keyClicks(p.ui.notatMemo, "?");
        // Both Nej answers leave heading and memo as they were, so the unsaved "?" survives both
        // Hent and Ny.
        d.expect().press("Nej");
        d.expect().press("Nej");
        QVERIFY(select(p, "Møde"));
        p.aHentNotatExecute();
        QCOMPARE(d.text(0), QStringLiteral("Nuværende notat er ikke gemt.\nSkal der åbnes et nyt notat alligevel?"));
        p.nytNotatButtonClick();
        QCOMPARE(
            d.text(1),
            QStringLiteral("Nuværende notat er redigeret men ikke gemt.\nSkal der startes et nyt notat alligevel?"));
        QCOMPARE(p.ui.notatEdit->text(), QStringLiteral("Indkøb"));
        QCOMPARE(p.ui.notatMemo->toPlainText(), QStringLiteral("mælk\nøl!?"));

        d.expect().press("Ja");
        // Emitting itemDoubleClicked loads the current item, Møde, the same way Hent does. The
        // queued Ja lets the unsaved Indkøb text go.
        p.ui.notatBox->itemDoubleClicked(p.ui.notatBox->currentItem());
        QCOMPARE(p.ui.notatEdit->text(), QStringLiteral("Møde"));
        QCOMPARE(p.ui.notatMemo->toPlainText(), QStringLiteral("kl. 9"));
        p.nytNotatButtonClick(); // nothing changed: no question
        QCOMPARE(p.ui.notatEdit->text(), QString());
        QCOMPARE(p.ui.notatMemo->toPlainText(), QString());
        // Starting a new note puts focus in the heading field.
        QCOMPARE(f.main->focusWidget(), p.ui.notatEdit);

        // A note removed behind the list's back.
        d.expect().press("OK");
        // The file is deleted after the list was filled, so Møde is still listed. Loading it
        // brings the fourth dialog, index 3, about the missing file.
        platform::deleteFile(kNoter + "Møde.txt");
        QVERIFY(select(p, "Møde"));
        p.aHentNotatExecute();
        QCOMPARE(d.text(3), QStringLiteral("Filen blev ikke fundet."));
        QVERIFY(d.allAnswered());
    }

    // Unsaved text is never replaced without a question, whatever the heading field holds.
    void unsavedTextIsAskedForWhateverTheHeading()
    {
        Fixture f(Notes{{"Indkøb.txt", "mælk\r\n"}});
        NotesPage &p = f.page();
        p.hentNotater();
        DialogDriver d;

        // Typed with no heading, then "Hent".
        QTest::keyClicks(p.ui.notatMemo, "løs tanke");
        // Text with no heading cannot be saved, yet it still counts as unsaved.
        QVERIFY(!p.ui.aGemNotat->isEnabled());
        d.expect().press("Nej");
        QVERIFY(select(p, "Indkøb"));
        p.aHentNotatExecute();
        QCOMPARE(d.text(0), QStringLiteral("Nuværende notat er ikke gemt.\nSkal der åbnes et nyt notat alligevel?"));
        QCOMPARE(p.ui.notatMemo->toPlainText(), QStringLiteral("løs tanke"));
        d.expect().press("Nej");
        p.nytNotatButtonClick();
        QCOMPARE(p.ui.notatMemo->toPlainText(), QStringLiteral("løs tanke"));

        // A loaded note edited, then "Opdater listen" (which empties the heading), then "Hent".
        d.expect().press("Ja");
        // Ja lets the loose text go and loads Indkøb.
        p.aHentNotatExecute();
        QCOMPARE(p.ui.notatMemo->toPlainText(), QStringLiteral("mælk"));
        // The cursor is at the start after loading, so "ost" lands before "mælk". After the later
        // Nej the memo reads "ostmælk".
        QTest::keyClicks(p.ui.notatMemo, "ost");
        // Refreshing the list empties the heading but keeps the edited memo and its unsaved state.
        p.opdaterNoterButtonClick();
        QCOMPARE(p.ui.notatEdit->text(), QString());
        d.expect().press("Nej");
        QVERIFY(select(p, "Indkøb"));
        p.aHentNotatExecute();
        // Four dialogs so far: Nej and Nej for the loose text, then Ja, then this Nej. Refreshing
        // the list asked nothing.
        QCOMPARE(d.count(), 4);
        QCOMPARE(p.ui.notatMemo->toPlainText(), QStringLiteral("ostmælk"));

        // Closing the program asks too; "Nej" keeps it open with the note in front.
        f.main->controls().panelBog2->setCurrentIndex(0);
        d.expect().press("Nej");
        // close returns false when the question is answered Nej.
        QVERIFY(!f.main->close());
        QCOMPARE(d.text(4), QStringLiteral("Nuværende notat er ikke gemt.\nSkal programmet lukkes alligevel?"));
        QVERIFY(f.main->isVisible());
        QCOMPARE(f.main->controls().panelBog2->currentWidget(), &p);
        d.expect().press("Ja");
        QVERIFY(f.main->close());
        QVERIFY(d.allAnswered());
    }

    // A note whose file exists can be saved again even when its name would not be
    // accepted for a new note; a note deleted outside the program is listed once.
    void existingOddNamesAndDeletedNotes()
    {
        Fixture f(Notes{{"nul.txt", "a\r\n"}, {"Møde.txt", "kl. 9\r\n"}});
        NotesPage &p = f.page();
        p.hentNotater();
        DialogDriver d;
        QVERIFY(select(p, "nul"));
        p.aHentNotatExecute();
        QTest::keyClicks(p.ui.notatMemo, "b");
        // The loaded nul note is saved again without a question. The cursor was at the start, so
        // the file becomes "ba".
        p.aGemNotatExecute();
        QCOMPARE(TestEnv::readFile(kNoter + "nul.txt"), QByteArray("ba\r\n"));

        QVERIFY(select(p, "Møde"));
        p.aHentNotatExecute();
        // The file is removed between loading and saving. The save recreates it without a
        // question, and the list keeps a single Møde entry.
        platform::deleteFile(kNoter + "Møde.txt");
        QTest::keyClicks(p.ui.notatMemo, "!");
        p.aGemNotatExecute();
        QCOMPARE(TestEnv::readFile(kNoter + "Møde.txt"), QByteArray("!kl. 9\r\n"));
        QCOMPARE(p.ui.notatBox->findItems("Møde", Qt::MatchExactly).size(), 1);
        QCOMPARE(d.count(), 0);

        // A new note still may not take a device's name.
        d.expect().press("OK");
        // Ny asks nothing here because the memo was just saved.
        p.nytNotatButtonClick();
        typeHeading(p, "con");
        QTest::keyClicks(p.ui.notatMemo, "x");
        p.aGemNotatExecute();
        // The refusal names the heading, and no con.txt is written.
        QVERIFY(d.text(0).contains("con er et navn, som Windows bruger til en enhed."));
        QVERIFY(!platform::fileExists(kNoter + "con.txt"));
        QVERIFY(d.allAnswered());
    }

    void refusedHeadingsAndFailedWritesKeepTheText()
    {
        Fixture f;
        NotesPage &p = f.page();
        // A folder named Arkiv.txt lets the heading Arkiv pass the name check and then fail at the
        // write.
        TestEnv::makeFolders(kNoter + "Arkiv.txt");
        DialogDriver d;
        d.expect().press("OK");
        d.expect().press("OK");
        typeHeading(p, "Plan: A/B");
        QTest::keyClicks(p.ui.notatMemo, "vigtigt");
        p.aGemNotatExecute();
        // The colon is refused before anything is written, so the notes folder still holds no
        // files.
        QVERIFY(d.text(0).startsWith("Overskriften kan ikke bruges som filnavn,\nfordi den indeholder tegnet :."));
        QVERIFY(QDir(QFile::decodeName(platform::toHost(kNoter))).entryList(QDir::Files).isEmpty());

        typeHeading(p, "Arkiv");
        p.aGemNotatExecute();
        QCOMPARE(d.text(1), u"Notatet kunne ikke gemmes.\nFilnavn:\n"_s + kNoter + u"Arkiv.txt"_s);
        // After the failed write the text stays, saving stays enabled, and nothing is added to the
        // list.
        QCOMPARE(p.ui.notatMemo->toPlainText(), QStringLiteral("vigtigt"));
        QVERIFY(p.ui.aGemNotat->isEnabled());
        QVERIFY(listed(p).isEmpty());
        QVERIFY(d.allAnswered());
    }

    void showingTheNotesFolder()
    {
        Fixture f(Notes{{"Indkøb.txt", "mælk\r\n"}, {"Møde.txt", "kl. 9\r\n"}});
        NotesPage &p = f.page();
        p.hentNotater();
        auto *w = f.main->activeExplorer();
        QVERIFY(w);
        // With nothing selected, showing the notes folder is expected to set AktiveStruktur 2 and
        // open the folder itself, without the trailing backslash.
        QVERIFY(p.ui.notatBox->selectedItems().isEmpty());
        p.notatMappeVisKnapClick();
        QCOMPARE(w->funkX->AktiveStruktur(), 2);
        QCOMPARE(w->funkX->FilMappe(), u"C:\\Vedrolin\\ole\\Noter"_s);
        QVERIFY(select(p, "Møde"));
        // With Møde selected the file itself is selected. QTRY waits, since the folder's listing
        // arrives later.
        p.notatMappeVisKnapClick();
        // The file is selected when its folder's listing brings it; the path box follows.
        QTRY_COMPARE(w->funkX->Filnavn(), kNoter + u"Møde.txt"_s);
        QTRY_COMPARE(f.main->controls().EditSti->text(), kNoter + u"Møde.txt"_s);

        // Without an explorer in front: the guard message.
        f.main->createClipboard(true);
        DialogDriver d;
        d.expect().press("OK");
        p.notatMappeVisKnapClick();
        QCOMPARE(
            d.text(),
            QStringLiteral("Der skal være en Stifinder aktiv for denne funktion.\nAktiver en Stifinder og prøv igen!"));
    }

    void memoMenuAndPanelHeight()
    {
        Fixture f;
        NotesPage &p = f.page();
        QStringList items;
        // Each action becomes "text | status tip | shortcut", and each separator "-". One compare
        // then checks order, texts and keys together.
        for (QAction *a : p.ui.memoMenu->actions())
            items << (a->isSeparator() ? u"-"_s
                                       : a->text() + u" | "_s + a->statusTip() + u" | "_s + a->shortcut().toString());
        QCOMPARE(items,
                 QStringList(
                     {"Annuler | Annuller sidste aktion | Ctrl+Z", "-", "Klip | Klipper valgte til klipbordet | Ctrl+X",
                      "Kopier | Kopierer valgte til klipbordet | Ctrl+C",
                      "Sæt ind | Indsætter indholdet fra klipbordet | Ctrl+V", "-", "Slet | Slet valgte tekst | Del"}));
        QTest::keyClicks(p.ui.notatMemo, "abc");
        // Ctrl+A selects all. By the list above, action 6 is Slet, which empties the memo, and
        // action 0, Annuler, brings "abc" back.
        QTest::keyClick(p.ui.notatMemo, Qt::Key_A, Qt::ControlModifier);
        p.ui.memoMenu->actions().at(6)->trigger();
        QCOMPARE(p.ui.notatMemo->toPlainText(), QString());
        p.ui.memoMenu->actions().at(0)->trigger();
        QCOMPARE(p.ui.notatMemo->toPlainText(), QStringLiteral("abc"));
        p.ui.notatMemo->document()->setModified(false); // the text is let go

        // The panel height is line 17 of the main settings and comes back at the next start.
        QCOMPARE(p.notatPanelHeight(), 200);
        // The upper pane gets 150 pixels and the lower one the rest, so the sizes add up to the
        // splitter's height.
        p.ui.splitter->setSizes({150, p.ui.splitter->height() - 150});
        const QString settings = f.main->optFilnavn;
        f.main->close();
        QCOMPARE(platform::readLines(settings).value(17), QStringLiteral("150"));
        f.main = std::make_unique<Tmainform>();
        QCOMPARE(f.main->controls().notesPage->notatPanelHeight(), 150); // before it is shown
        f.main->show();
        // Switching to the page shows the splitter with the saved upper size.
        f.main->controls().panelBog2->setCurrentIndex(5);
        QCOMPARE(f.main->controls().notesPage->ui.splitter->sizes().value(0), 150);
        // "Sæt standard egenskaber" returns it to 200 pixels.
        f.main->infbutSEClick();
        QCOMPARE(f.main->controls().notesPage->ui.splitter->sizes().value(0), 200);
    }
};

QTEST_MAIN(TestNotesPage)
#include "tst_notespage.moc"
