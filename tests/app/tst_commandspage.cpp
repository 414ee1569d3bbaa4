// The command notebook on right page "Dos": storing commands and their descriptions,
// the list's order, removal and saving, and the two consoles.
#include "app/MAIN.h"
#include "app/commandlist.h"
#include "app/commandspage.h"
#include "app/consoles.h"
#include "dialogdriver.h"
#include "lists/HisDirUnit.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/pathmap.h"
#include "terminals.h"
#include "testenv.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Where the test user's commands are saved, one text file per command.
const QString kDos = u"C:\\Vedrolin\\ole\\Dos\\"_s;
// The saved list: pairs of lines, caption then full file name, as
// savingACommandAsksBeforeReplacing reads back.
const QString kListFile = u"C:\\Vedrolin\\ole\\Egenskaber\\dosfiler.txt"_s;

// Host path of a Windows-style path, for comparing with what the launcher recorded and for listing
// folders on the host.
QString host(const QString &win) { return QFile::decodeName(platform::toHost(win)); }

// Captions of all entries, in list order.
QStringList captions(const TReopenFiler &list)
{
    QStringList out;
    for (int i = 0; i < list.Antal(); ++i)
        out << list.GetCaption(i);
    return out;
}

// Types a command and its description as the user does.
void enter(CommandsPage &page, const QString &command, const QString &description)
{
    // The command is typed key by key into an emptied field, while the description replaces the
    // whole memo text through the selection.
    page.ui.dosEdit->clear();
    QTest::keyClicks(page.ui.dosEdit, command);
    page.ui.dosMemo->selectAll();
    page.ui.dosMemo->insertPlainText(description);
}

} // namespace

class TestCommandsPage : public QObject
{
    Q_OBJECT

    // A main window whose user has an empty command list, so each test builds its own.
    struct Fixture
    {
        TestEnv env;
        RecordingLauncher launcher;
        // Held by pointer so a test can close the window and build a new one that reads what the
        // first one saved.
        std::unique_ptr<Tmainform> main;
        // The recording launcher records console and browser starts instead of running them, and
        // the empty list file makes the window start with no commands instead of the installed
        // ones.
        Fixture()
        {
            platform::prepareUserLayout({});
            TestEnv::writeFile(kListFile, "");
            main = std::make_unique<Tmainform>(launcher);
            main->show();
        }
        CommandsPage &page() { return *main->controls().commandsPage; }
        TReopenFilerY &list() { return *main->dosFiler; }
    };

private slots:
    void aNewUserFindsTheInstalledCommands()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        Tmainform main;
        main.show();
        const QStringList shown = captions(*main.dosFiler);
        // Each of these installed command files must be among the listed captions.
        for (const char *c : {"ls.txt", "cp.txt", "find.txt", "grep.txt", "df.txt", "du.txt", "ps.txt", "top.txt",
                              "tar.txt", "ssh.txt"})
            QVERIFY2(shown.contains(QLatin1String(c)), c);
        // The list box shows one row per list entry.
        QCOMPARE(main.controls().dosBoxen->count(), main.dosFiler->Antal());
        // Nothing was reordered or removed, so there is nothing to save.
        QVERIFY(!main.controls().commandsPage->ui.gemDosKnap->isEnabled());
        // The list is kept, so the next start reads it instead of the folder.
        QVERIFY(platform::fileExists(kListFile));
        // Every description is Danish text that reads back with its letters.
        main.controls().dosBoxen->setCurrentRow(shown.indexOf("df.txt"));
        // Choosing the df entry loads its description into MemoDos; the check shows that non-ASCII
        // letters survive reading.
        main.dosFiler->ListeBoksClick();
        QVERIFY2(main.controls().commandsPage->ui.MemoDos->toPlainText().contains(u"på"_s),
                 qPrintable(main.controls().commandsPage->ui.MemoDos->toPlainText()));
    }

    // The installed commands fill a list of two dozen on their own: a user's command saved
    // after them stays listed, also after a restart, and none of the installed ones goes.
    void theUsersCommandsKeepTheirPlace()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        auto main = std::make_unique<Tmainform>();
        main->show();
        const QStringList installed = captions(*main->dosFiler);
        QVERIFY(installed.size() >= 24);
        CommandsPage *p = main->controls().commandsPage;
        for (const QString &c : {u"mitskript"_s, u"backup"_s}) {
            enter(*p, c, "Mit eget");
            p->ui.aInsertDos->trigger();
        }
        QStringList expected = installed;
        // New commands are appended after the installed ones, each caption being the command plus
        // .txt.
        expected << "mitskript.txt"
                 << "backup.txt";
        QCOMPARE(captions(*main->dosFiler), expected);
        main->close();
        // A fresh window reads the saved list back in the same order.
        main = std::make_unique<Tmainform>();
        main->show();
        QCOMPARE(captions(*main->dosFiler), expected);

        // A list that is full says so and writes nothing.
        main->dosFiler->setFilantal(main->dosFiler->Antal());
        p = main->controls().commandsPage;
        DialogDriver d;
        d.expect().press("OK");
        enter(*p, "endnu", "Mere");
        // The capacity was just set to the current count, so the list is full and this save is
        // refused with a message naming that count.
        p->ui.aInsertDos->trigger();
        QCOMPARE(d.text(), QStringLiteral("Kommandolisten er fuld (%1 kommandoer).\n"
                                          "Slet en kommando fra listen, før en ny gemmes.")
                               .arg(expected.size()));
        QCOMPARE(captions(*main->dosFiler), expected);
        // A refused save leaves no file behind.
        QVERIFY(!platform::fileExists(kDos + "endnu.txt"));
        QVERIFY(p->ui.aInsertDos->isEnabled()); // the typed command is still there
        // Saving a listed command again needs no room.
        d.expect().press("Ja");
        enter(*p, "backup", "Nyt indhold");
        p->ui.aInsertDos->trigger();
        // The description is saved with CRLF line endings.
        QCOMPARE(TestEnv::readFile(kDos + "backup.txt"), QByteArray("Nyt indhold\r\n"));
        QVERIFY(d.allAnswered());
    }

    void savingACommandAsksBeforeReplacing()
    {
        Fixture f;
        CommandsPage &p = f.page();
        // The insert action is enabled only while the fields hold something not yet saved.
        QVERIFY(!p.ui.aInsertDos->isEnabled());
        enter(p, "ipconfig", "Viser netværket");
        QVERIFY(p.ui.aInsertDos->isEnabled());
        p.ui.aInsertDos->trigger();
        QCOMPARE(TestEnv::readFile(kDos + "ipconfig.txt"), QByteArray("Viser netværket\r\n"));
        QCOMPARE(captions(f.list()), QStringList{"ipconfig.txt"});
        QCOMPARE(f.list().GetFilnavn(0), kDos + "ipconfig.txt");
        // The list file is written at once.
        QCOMPARE(TestEnv::readFile(kListFile), (u"ipconfig.txt\r\n"_s + kDos + u"ipconfig.txt\r\n"_s).toUtf8());
        QVERIFY(!p.ui.aInsertDos->isEnabled()); // nothing changed since

        DialogDriver d;
        // Answers are queued in order: the first save attempt gets No and must leave the file as
        // it was, the second gets Yes.
        d.expect().press("Nej");
        d.expect().press("Ja");
        QTest::keyClicks(p.ui.dosMemo, " og mere");
        p.ui.aInsertDos->trigger();
        QCOMPARE(d.text(0), QStringLiteral("Filen ipconfig.txt eksisterer allerede.\nSkal den overskrives?"));
        QCOMPARE(TestEnv::readFile(kDos + "ipconfig.txt"), QByteArray("Viser netværket\r\n"));
        p.ui.aInsertDos->trigger();
        QCOMPARE(d.count(), 2);
        QCOMPARE(TestEnv::readFile(kDos + "ipconfig.txt"), QByteArray("Viser netværket og mere\r\n"));
        QCOMPARE(f.list().Antal(), 1); // no second entry
        QVERIFY(d.allAnswered());
    }

    void editingAStoredCommand()
    {
        Fixture f;
        CommandsPage &p = f.page();
        enter(p, "ipconfig", "Viser netværket\nogså på Linux");
        p.ui.aInsertDos->trigger();
        // aNyDosExecute empties the editor for a new command, shown by its placeholder, and leaves
        // the action disabled.
        p.aNyDosExecute();
        QCOMPARE(p.ui.dosEdit->placeholderText(), QStringLiteral("Indfør ny kommando"));
        QVERIFY(!p.ui.aNyDos->isEnabled());

        f.main->controls().dosBoxen->setCurrentRow(0);
        // ListeBoksClick reads the selected row's file into MemoDos, including multi-line
        // descriptions.
        f.list().ListeBoksClick();
        QCOMPARE(p.ui.MemoDos->toPlainText(), QStringLiteral("Viser netværket\nogså på Linux"));
        QVERIFY(p.ui.aRediger->isEnabled());
        // Rediger switches the notebook to its edit page (index 1) and copies the command and its
        // description into the editor; copying alone counts as no change, so insert stays
        // disabled.
        p.ui.aRediger->trigger();
        QCOMPARE(p.ui.bog->currentIndex(), 1);
        QCOMPARE(p.ui.dosEdit->text(), QStringLiteral("ipconfig"));
        QCOMPARE(p.ui.dosMemo->toPlainText(), p.ui.MemoDos->toPlainText());
        QVERIFY(!p.ui.aInsertDos->isEnabled());
        DialogDriver d;
        d.expect().press("Ja");
        // One typed character counts as a change and enables saving again.
        QTest::keyClicks(p.ui.dosMemo, "!");
        QVERIFY(p.ui.aInsertDos->isEnabled());
        p.ui.aInsertDos->trigger();
        QCOMPARE(d.text(), QStringLiteral("Filen ipconfig.txt eksisterer allerede.\nSkal den overskrives?"));

        // "Klargør til ny efter gem" empties the fields after a save.
        p.ui.dosCheck->setChecked(true);
        enter(p, "uname -a", "Systemets navn");
        p.ui.aInsertDos->trigger();
        QCOMPARE(p.ui.dosEdit->text(), QString());
        QCOMPARE(p.ui.dosMemo->toPlainText(), QString());
        QVERIFY(d.allAnswered());
    }

    void commandsWithSlashesAndRefusedNames()
    {
        Fixture f;
        CommandsPage &p = f.page();
        enter(p, "ls /tmp", "Viser /tmp");
        p.ui.aInsertDos->trigger();
        QCOMPARE(captions(f.list()), QStringList{"ls /tmp.txt"});
        // A slash in the command is stored as %2F in the file name, so the file stays in the Dos
        // folder rather than a subfolder, while the caption keeps the slash.
        QCOMPARE(f.list().GetFilnavn(0), kDos + "ls %2Ftmp.txt");
        QCOMPARE(TestEnv::readFile(kDos + "ls %2Ftmp.txt"), QByteArray("Viser /tmp\r\n"));
        // No file or folder was made under the part before the slash.
        QVERIFY(!QFileInfo::exists(host(kDos + "ls ")));
        f.main->controls().dosBoxen->setCurrentRow(0);
        // Editing the entry turns %2F back into the slash.
        p.aRedigerExecute();
        QCOMPARE(p.ui.dosEdit->text(), QStringLiteral("ls /tmp"));

        DialogDriver d;
        d.expect().press("OK");
        // A pipe cannot be part of a file name, so this save is refused with a message naming the
        // character.
        enter(p, "ls | less", "Side for side");
        const QStringList before = QDir(host(kDos)).entryList(QDir::Files);
        p.ui.aInsertDos->trigger();
        QVERIFY(d.text().startsWith("Kommandoen kan ikke bruges som filnavn,\nfordi den indeholder tegnet |."));
        // Listing the folder before and after shows that nothing was written.
        QCOMPARE(QDir(host(kDos)).entryList(QDir::Files), before);
        QCOMPARE(f.list().Antal(), 1);
        QCOMPARE(p.ui.dosEdit->text(), QStringLiteral("ls | less")); // kept for mending
        QVERIFY(d.allAnswered());
    }

    void aFailedWriteKeepsTheText()
    {
        Fixture f;
        CommandsPage &p = f.page();
        // A folder where the command's file would go cannot be written over.
        TestEnv::makeFolders(kDos + "hostname.txt");
        DialogDriver d;
        d.expect().press("OK");
        enter(p, "hostname", "Computerens navn");
        p.ui.aInsertDos->trigger();
        // The failure message gives the full Windows-style file name.
        QCOMPARE(d.text(), QStringLiteral("Kommandoen kunne ikke gemmes.\nFilnavn:\n") + kDos + "hostname.txt");
        QCOMPARE(f.list().Antal(), 0);
        // The kept description and the still-enabled insert action let the user try again.
        QCOMPARE(p.ui.dosMemo->toPlainText(), QStringLiteral("Computerens navn"));
        QVERIFY(p.ui.aInsertDos->isEnabled());
    }

    void sortMovesRemovesAndSaves()
    {
        Fixture f;
        CommandsPage &p = f.page();
        TReopenFilerY &list = f.list();
        // Entries go straight into the list, each with a file behind it, out of order and with one
        // capitalised caption.
        for (const char *c : {"tar", "Df", "ls", "cp"}) {
            TestEnv::writeFile(kDos + c + ".txt", "x\r\n");
            list.InsertItem(kDos + c + ".txt", QLatin1String(c) + u".txt"_s);
        }
        // The unsorted list is written first, so the compare below proves that the save button
        // wrote the sorted one.
        list.GemReopenFiler();
        const QByteArray saved = TestEnv::readFile(kListFile);

        p.ui.sorterButton->click();
        // Sorting ignores case, so Df lands between cp and ls, and the list box follows.
        QCOMPARE(captions(list), QStringList({"cp.txt", "Df.txt", "ls.txt", "tar.txt"}));
        QCOMPARE(f.main->controls().dosBoxen->item(1)->text(), QStringLiteral("Df.txt"));
        QVERIFY(p.ui.gemDosKnap->isEnabled());
        p.ui.gemDosKnap->click();
        QVERIFY(!p.ui.gemDosKnap->isEnabled());
        QVERIFY(TestEnv::readFile(kListFile) != saved);

        DialogDriver d;
        d.expect().press("OK");
        // Sorting an already sorted list moves nothing and says so, and the save button stays
        // disabled.
        p.ui.sorterButton->click();
        QCOMPARE(d.text(),
                 QStringLiteral("Listen var sorteret i forvejen.\nDer blev altså ikke flyttet nogen elementer."));
        QVERIFY(!p.ui.gemDosKnap->isEnabled());

        // Up and down keep the entry selected and are disabled at the ends.
        f.main->controls().dosBoxen->setCurrentRow(0);
        // Row 0 has nothing above it, so Op is disabled.
        QVERIFY(!p.ui.aDosOp->isEnabled());
        QVERIFY(p.ui.aDosNed->isEnabled());
        // Moving down swaps with the next entry, and the selection follows the moved entry to row
        // 1.
        p.ui.aDosNed->trigger();
        QCOMPARE(captions(list), QStringList({"Df.txt", "cp.txt", "ls.txt", "tar.txt"}));
        QCOMPARE(f.main->controls().dosBoxen->currentRow(), 1);
        QVERIFY(p.ui.gemDosKnap->isEnabled());
        f.main->controls().dosBoxen->setCurrentRow(3);
        QVERIFY(!p.ui.aDosNed->isEnabled());
        p.ui.aDosOp->trigger();
        QCOMPARE(captions(list), QStringList({"Df.txt", "cp.txt", "tar.txt", "ls.txt"}));

        // Removing the last selects the one before; the files stay.
        f.main->controls().dosBoxen->setCurrentRow(3);
        p.ui.aSletDos->trigger();
        QCOMPARE(captions(list), QStringList({"Df.txt", "cp.txt", "tar.txt"}));
        QCOMPARE(f.main->controls().dosBoxen->currentRow(), 2);
        f.main->controls().dosBoxen->setCurrentRow(0);
        p.ui.aSletDos->trigger();
        // Removing the first row leaves the selection on the new first row.
        QCOMPARE(f.main->controls().dosBoxen->currentRow(), 0);
        QVERIFY(platform::fileExists(kDos + "ls.txt"));

        // Removing all asks first: No keeps the two entries, Yes empties the list, and the files
        // on disk stay.
        d.expect().press("Nej");
        d.expect().press("Ja");
        p.ui.aSletAltDos->trigger();
        QCOMPARE(list.Antal(), 2);
        p.ui.aSletAltDos->trigger();
        // Index 2 is the driver's third dialog, because the sort message came first.
        QCOMPARE(d.text(2), QStringLiteral("Skal alle indførte elementer i listen slettes?"));
        QCOMPARE(list.Antal(), 0);
        QVERIFY(!p.ui.aSletAltDos->isEnabled());
        QVERIFY(platform::fileExists(kDos + "cp.txt"));
        QVERIFY(d.allAnswered());

        // Without the save button the removals are gone at the next start.
        f.main->close();
        f.main = std::make_unique<Tmainform>();
        f.main->show();
        // All four entries in sorted order, as last written by the save button.
        QCOMPARE(captions(*f.main->dosFiler), QStringList({"cp.txt", "Df.txt", "ls.txt", "tar.txt"}));
    }

    void sortIsTwoWayAndFoldsOnlyAToZ_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("reversed") << QStringList{"d", "c", "b", "a"} << QStringList{"a", "b", "c", "d"};
        // A and a are equal after folding and keep their input order, as do b and B, so the sort
        // is stable.
        QTest::newRow("case ignored") << QStringList{"b", "A", "a", "B"} << QStringList{"A", "a", "b", "B"};
        // Upper-case folding: "_" sorts after the letters, Danish letters after z.
        QTest::newRow("folding to upper case")
            << QStringList{"_x", "b", "ø", "Å", "z"} << QStringList{"b", "z", "_x", "Å", "ø"};
        // A caption that is a prefix of another comes first.
        QTest::newRow("prefix first") << QStringList{"ls -l", "ls"} << QStringList{"ls", "ls -l"};
        QTest::newRow("one entry") << QStringList{"a"} << QStringList{"a"};
    }
    void sortIsTwoWayAndFoldsOnlyAToZ()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        TReopenFilerY list;
        list.setItemtype(itAndet);
        QListWidget box;
        list.setListeBoks(&box);
        for (const QString &c : before)
            list.InsertItem(c, c);
        // sortCommandList returns whether anything moved, so a second call on the sorted list
        // returns false.
        QCOMPARE(sortCommandList(list), before != after);
        QCOMPARE(captions(list), after);
        // The list box is rebuilt with the sorted captions.
        QCOMPARE(box.count(), after.size());
        QCOMPARE(box.item(0)->text(), after.first());
        QVERIFY(!sortCommandList(list));
    }

    // Each row gives the path box text and the folder the console must start in.
    void consolesOpenInTheCurrentFolder_data()
    {
        QTest::addColumn<QString>("editSti");
        QTest::addColumn<QString>("folder");
        QTest::newRow("folder") << "C:\\Data"
                                << "C:\\Data";
        QTest::newRow("file in it") << "C:\\Data\\brev.txt"
                                    << "C:\\Data";
        QTest::newRow("empty") << ""
                               << "C:\\";
        QTest::newRow("drive root") << "D:\\"
                                    << "D:\\";
        // A path that does not exist gives C:\.
        QTest::newRow("gone") << "C:\\Væk\\Under"
                              << "C:\\";
        // The quotes are never quoted for a shell: the folder reaches the launcher as workDir and
        // no argument is passed.
        QTest::newRow("odd name") << "C:\\Data\\a \"b\""
                                  << "C:\\Data";
    }
    void consolesOpenInTheCurrentFolder()
    {
        QFETCH(QString, editSti);
        QFETCH(QString, folder);
        Fixture f;
        TestEnv::writeFile("C:\\Data\\brev.txt", "x");
        RecordingLauncher *rec = &f.launcher;
        f.main->controls().EditSti->setText(editSti);
        f.page().ui.consoleDosButton->click();
        QCOMPARE(rec->starts.size(), 1);
        QCOMPARE(rec->starts[0].program, QStringLiteral("/usr/bin/x-terminal-emulator"));
        QCOMPARE(rec->starts[0].workDir, host(folder));
        QCOMPARE(rec->starts[0].args, QStringList());
    }

    void powerShellAndTheButtonsOfTheLeftPage()
    {
        Fixture f;
        TestEnv::makeFolders("C:\\Data");
        RecordingLauncher *rec = &f.launcher;
        f.main->controls().EditSti->setText("C:\\Data");
        f.page().ui.konsolPowerShellKnap->click();
        QCOMPARE(rec->starts.last().workDir, host("C:\\"));
        QCOMPARE(rec->starts.last().args, QStringList({"-e", "/usr/bin/pwsh"}));
        // With pwsh reported missing, the terminal still starts but is given no program to run.
        rec->missingPrograms << "pwsh";
        f.page().ui.konsolPowerShellKnap->click();
        QCOMPARE(rec->starts.last().args, QStringList()); // the user's own shell

        // The same two buttons on the "Programmer" sub-page of the left panel.
        QToolButton *dos = nullptr, *ps = nullptr;
        // The buttons are found by their text among the tool buttons of the left notebook's first
        // page.
        for (QToolButton *b : f.main->controls().funkBog->widget(0)->findChildren<QToolButton *>()) {
            if (b->text() == "Dos")
                dos = b;
            if (b->text() == "PowerShell")
                ps = b;
        }
        QVERIFY(dos && ps);
        QCOMPARE(dos->toolTip(), QStringLiteral("Åben en dos-konsol"));
        QCOMPARE(ps->toolTip(), QStringLiteral("Åben en PowerShell-konsol"));
        dos->click();
        QCOMPARE(rec->starts.last().workDir, host("C:\\Data"));
        ps->click();
        QCOMPARE(rec->starts.last().workDir, host("C:\\"));
        // Four starts in all: two from the right page and one from each left-page button.
        QCOMPARE(rec->starts.size(), 4);

        // The help page says where each console opens, as it does.
        const QByteArray page = TestEnv::readFile("C:\\Vedrolin\\Program\\Stifinder\\tekstfiler\\Dos.html");
        QVERIFY(page.contains("<b>Dos</b> åbner skrivebordets terminal i den aktuelle mappe."));
        QVERIFY(page.contains("<b>PowerShell</b> åbner terminalen på\ndrev C:"));
    }

    void noTerminalSaysWhatToInstall()
    {
        Fixture f;
        RecordingLauncher *rec = &f.launcher;
        // With every terminal program reported missing, both buttons show the same install hint
        // and start nothing.
        rec->missingPrograms << terminalPrograms;
        DialogDriver d;
        d.expect().press("OK");
        d.expect().press("OK");
        f.page().ui.consoleDosButton->click();
        f.page().ui.konsolPowerShellKnap->click();
        QCOMPARE(d.count(), 2);
        QCOMPARE(d.text(0),
                 QStringLiteral("Der er ikke installeret noget terminalprogram.\n"
                                "Installer for eksempel pakken xterm (sudo apt install xterm) og prøv igen."));
        QCOMPARE(d.text(1), d.text(0));
        QVERIFY(rec->starts.isEmpty());
    }

    void webSearchForTheCommand()
    {
        Fixture f;
        RecordingLauncher *rec = &f.launcher;
        CommandsPage &p = f.page();
        QVERIFY(!p.ui.googleUrlDos->isEnabled());
        // The typed command holds characters that mean something in a URL query; &, + and # are
        // percent-encoded below, while spaces, quotes, dot and star are left as they are.
        QTest::keyClicks(p.ui.dosEdit, "find . -name '*.c' && g++ #1");
        QVERIFY(p.ui.googleUrlDos->isEnabled());
        p.ui.googleUrlDos->trigger();
        QCOMPARE(rec->starts.size(), 1);
        QCOMPARE(rec->starts[0].args,
                 QStringList{"https://www.google.com/search?q=find . -name '*.c' %26%26 g%2B%2B %231"});

        // No browser: the opener ends at once with a fault, and the user is told so.
        DialogDriver d;
        d.expect().press("OK");
        // The recorded start carries a watch through which the test ends the process with an exit
        // code of its choosing.
        QVERIFY(rec->starts[0].watch);
        // A nonzero exit of the opener counts as no browser; the exit with 0 below shows no
        // dialog.
        rec->starts[0].watch->finish(3);
        QCOMPARE(d.text(0), QStringLiteral("Der kunne ikke åbnes nogen webbrowser.\nInstaller for eksempel pakken "
                                           "firefox-esr (sudo apt install firefox-esr) og prøv igen."));
        // A browser that opened: nothing to say.
        p.ui.googleUrlDos->trigger();
        rec->starts[1].watch->finish(0);
        // Not even the desktop's opener: the same words.
        rec->missingPrograms << "xdg-open";
        d.expect().press("OK");
        // The opener itself is missing, so the start fails at once and the same message is shown.
        p.ui.googleUrlDos->trigger();
        QCOMPARE(d.count(), 2);
        QCOMPARE(d.text(1), d.text(0));
        QVERIFY(d.allAnswered());
    }

    // A terminal that starts and dies at once is reported as a missing one is.
    void aTerminalThatDiesAtOnceIsReported()
    {
        Fixture f;
        RecordingLauncher *rec = &f.launcher;
        f.page().ui.consoleDosButton->click();
        QCOMPARE(rec->starts.size(), 1);
        QVERIFY(rec->starts[0].watch);
        DialogDriver d;
        d.expect().press("OK");
        // Exit code 1 right after the start is reported, while PowerShell's terminal ending with 0
        // adds no dialog.
        rec->starts[0].watch->finish(1);
        QCOMPARE(d.text(),
                 QStringLiteral("Terminalprogrammet lukkede, straks det blev startet.\n"
                                "Installer for eksempel pakken xterm (sudo apt install xterm) og prøv igen."));
        f.page().ui.konsolPowerShellKnap->click();
        rec->starts[1].watch->finish(0);
        QCOMPARE(d.count(), 1);
    }
};

QTEST_MAIN(TestCommandsPage)
#include "tst_commandspage.moc"
