// The folder-structure window: saving, overwriting, deleting and editing structures, and
// which structures it offers to show.
#include "dialogdriver.h"
#include "dialogs/infUnit.h"
#include "dialogs/spmUnit.h"
#include "platform/files.h"
#include "platform/textfile.h"
#include "testenv.h"
#include "tools/Mappestruktur.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QtTest>

namespace {

// The structures folder that the host reports. It ends in a backslash, so a file path is plain
// concatenation, e.g. kDir + "Projekter.txt".
const QString kDir = QStringLiteral("C:\\Strukturer\\");

// Test host for the window. It records every show request in order, hands back preset values for
// the edit path and the folder picker, and rebuilds the structure list from the files in kDir.
class Host : public FolderStructureHost
{
public:
    // Must be set before loadMappeStruktur runs, because that method pushes the names through this
    // pointer.
    Tmappestrukturform *window = nullptr;
    // Returned by EditSti. The test sets it before triggering aktuelleMappe, which adds this path
    // as a folder.
    QString path;
    // Returned by chooseFolder whatever its arguments are, so addFolder adds exactly this folder.
    QString browsed;
    // Counts the calls to loadMappeStruktur, including the ones the window makes after saving or
    // deleting.
    int reloads = 0;
    QString mappestrukturDir() const override { return kDir; }
    QString EditSti() const override { return path; }
    // One entry per show request, prefixed "mappe ", "niveau " or "punkt ". A single list can then
    // check both the order and the kind of request.
    QStringList shown;
    void showFolder(const QString &folder) override { shown << QStringLiteral("mappe ") + folder; }
    void showTree(const QStringList &folders, bool level) override
    {
        // Example: the folders {"C:\A", "C:\C"} with level true are recorded as "niveau
        // C:\A|C:\C", as asserted in editSaveOverwriteDelete.
        shown << (level ? QStringLiteral("niveau ") : QStringLiteral("punkt ")) + folders.join(QLatin1Char('|'));
    }
    void loadMappeStruktur() override
    {
        ++reloads;
        QStringList names;
        QList<platform::EntryInfo> entries;
        // Each entry that is not a folder loses its last four characters, so "Projekter.txt"
        // becomes the structure name "Projekter".
        platform::listFolder(kDir, entries);
        for (const platform::EntryInfo &e : entries)
            if (!e.isFolder())
                names << e.name.chopped(4);
        // The window's whole structure list is replaced by these names, in the order listFolder
        // returned them.
        window->setStructureNames(names);
    }
    QString chooseFolder(const QString &, const QString &) override { return browsed; }
    void InfoHelp(const QString &, const QString &) override {}
};

// Collects the item texts in row order, so that a whole list widget can be compared with one
// QCOMPARE.
QStringList texts(const QListWidget *l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

} // namespace

class TestMappestruktur : public QObject
{
    Q_OBJECT
private slots:
    // structureName drops any folder part up to the last backslash, slash or drive colon, and
    // everything from the last dot on. Blanks inside the name are kept, but a name made only of
    // blanks becomes empty.
    void saveNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Ferie"
                               << "Ferie";
        // The text after the last dot counts as an extension even when it is digits, so a name can
        // never contain that dot.
        QTest::newRow("last dot is an extension") << "Projekter.2024"
                                                  << "Projekter";
        QTest::newRow("folder part dropped") << "C:\\x/y\\Rejser.txt"
                                             << "Rejser";
        QTest::newRow("drive only") << "D:Noter"
                                    << "Noter";
        QTest::newRow("only an extension") << ".txt"
                                           << "";
        QTest::newRow("blanks kept") << "  to mellemrum  .txt"
                                     << "  to mellemrum  ";
        QTest::newRow("only blanks") << "  .txt"
                                     << "";
    }
    void saveNames()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QCOMPARE(structureName(typed), name);
    }

    // Drives one window through building a structure, saving it, refusing an overwrite, refusing
    // to clear the edit and deleting a structure whose file is gone. The info and question forms
    // exist for the whole test so the window's messages can be shown.
    void editSaveOverwriteDelete()
    {
        TestEnv env;
        Tinfform info;
        Tspform question;
        // The structures folder starts empty, so the first loadMappeStruktur gives the window an
        // empty structure list.
        TestEnv::makeFolders(QStringLiteral("C:\\Strukturer"));
        for (const char *d : {"C:\\A", "C:\\B", "C:\\C"})
            TestEnv::makeFolders(QString::fromUtf8(d));
        Host host;
        Tmappestrukturform w(host);
        // Must happen before loadMappeStruktur, which dereferences host.window.
        host.window = &w;
        host.loadMappeStruktur();
        w.show();

        // Build A, B, C; move C up; remove B.
        host.path = QStringLiteral("C:\\A");
        // Whether aktuelleMappe is enabled depends on an answer that arrives later. The next line
        // therefore polls instead of checking once.
        w.updateActions();
        QTRY_VERIFY(w.ui.aktuelleMappe->isEnabled()); // once a job has looked at the path
        // Adds host.path (C:\A) as the first folder, then addFolder adds host.browsed (C:\B) as
        // the second.
        w.ui.aktuelleMappe->trigger();
        host.browsed = QStringLiteral("C:\\B");
        w.ui.addFolder->trigger();
        w.insertFolder(QStringLiteral("C:\\C"));
        // Adding folders has left the Bog tab widget on its second page.
        QCOMPARE(w.ui.Bog->currentIndex(), 1);
        w.ui.strukturListeMapper->setCurrentRow(2);
        w.updateActions();
        // On the last row the ned action is disabled. op then moves C from row 2 to row 1, and the
        // current row follows it.
        QVERIFY(!w.ui.ned->isEnabled());
        w.ui.op->trigger();
        QCOMPARE(w.ui.strukturListeMapper->currentRow(), 1);
        // After the move the order is A, C, B, so row 2 is now B and removing it leaves A, C.
        w.ui.strukturListeMapper->setCurrentRow(2);
        w.ui.removeFolder->trigger();
        QCOMPARE(texts(w.ui.strukturListeMapper), (QStringList{"C:\\A", "C:\\C"}));
        QVERIFY(w.redigeret);
        w.updateActions();
        QVERIFY(!w.ui.saveStructure->isEnabled()); // no name yet

        // structureName turns "Projekter.2024" into "Projekter", so the file written is
        // Projekter.txt, one folder per line in list order.
        w.ui.EditGem->setText(QStringLiteral("Projekter.2024"));
        w.updateActions();
        w.ui.saveStructure->trigger();
        QCOMPARE(platform::readLines(kDir + QStringLiteral("Projekter.txt")), (QStringList{"C:\\A", "C:\\C"}));
        QCOMPARE(texts(w.ui.strukturListe), QStringList{"Projekter"});
        // A successful save clears the edit list and resets redigeret. The reload then lists the
        // new name.
        QVERIFY(w.ui.strukturListeMapper->count() == 0 && !w.redigeret);

        // Saving over an existing name asks; "Nej" keeps the edit as it was.
        w.ui.strukturListe->setCurrentRow(0);
        // Selecting a saved structure fills strukturMappeListe with the lines of its file.
        QCOMPARE(texts(w.ui.strukturMappeListe), (QStringList{"C:\\A", "C:\\C"}));
        w.updateActions();
        // With two folders both views are offered; with only one folder the level view is not (see
        // oneFolderShowsAsPointOnly).
        QVERIFY(w.ui.bulletStructure->isEnabled() && w.ui.levelStructure->isEnabled());
        w.ui.levelStructure->trigger();
        // The recorded "mappe C:\Strukturer" shows that the trailing backslash of kDir is dropped
        // before the host is asked to show the folder.
        w.showFolderClick();
        QCOMPARE(host.shown, (QStringList{"niveau C:\\A|C:\\C", "mappe C:\\Strukturer"}));
        // editSelected copies the two saved folders into the edit list. Inserting B makes three
        // and marks the structure edited.
        w.ui.editSelected->trigger();
        w.insertFolder(QStringLiteral("C:\\B"));
        // Each expect().press answers the next dialog in turn. text(n) reads the n-th dialog of
        // the whole test, counting from 0.
        DialogDriver driver;
        driver.expect().press(QStringLiteral("Nej"));
        w.ui.saveStructure->trigger();
        QCOMPARE(driver.text(), QStringLiteral("Skal filen\nProjekter.txt\noverskrives?"));
        QVERIFY(w.redigeret);
        QCOMPARE(w.ui.strukturListeMapper->count(), 3);
        // Declining leaves the edit untouched, and the file still holds its two lines.
        QCOMPARE(platform::readLines(kDir + QStringLiteral("Projekter.txt")).size(), 2);

        // "Klargør til ny" asks while edited; "Nej" changes nothing.
        driver.expect().press(QStringLiteral("Nej"));
        // prepare asks only because redigeret is set. Answering Nej leaves the three edited
        // folders in place.
        w.ui.prepare->trigger();
        QCOMPARE(driver.text(1), QStringLiteral("Der er rediget i strukturen!\nSkal der klargøres alligevel?"));
        QCOMPARE(w.ui.strukturListeMapper->count(), 3);

        // Deleting a structure whose file has gone says so.
        platform::deleteFile(kDir + QStringLiteral("Projekter.txt"));
        w.ui.strukturListe->setCurrentRow(0);
        // Two answers are queued in order: confirm the deletion, then acknowledge the not-found
        // message.
        driver.expect().press(QStringLiteral("Ja"));
        driver.expect().press(QStringLiteral("OK"));
        w.ui.deleteSelected->trigger();
        QCOMPARE(driver.text(2), QStringLiteral("Skal elementet\nProjekter\nslettes permanent?"));
        QCOMPARE(driver.text(3), QStringLiteral("Filen blev ikke fundet."));
        // Fails if any queued answer was never used, so no expected dialog can silently be
        // skipped.
        QVERIFY(driver.allAnswered());
    }

    // After a deletion the list may have a current row that nobody picked: it is no
    // choice, so nothing is offered for deletion until the user picks one.
    void deletingLeavesNoStructureChosen()
    {
        TestEnv env;
        TestEnv::makeFolders(QStringLiteral("C:\\Strukturer"));
        // Two structures, each with one CRLF-terminated folder line.
        TestEnv::writeFile(kDir + QStringLiteral("A.txt"), "C:\\A\r\n");
        TestEnv::writeFile(kDir + QStringLiteral("B.txt"), "C:\\B\r\n");
        Host host;
        Tmappestrukturform w(host);
        host.window = &w;
        w.show();
        host.loadMappeStruktur();
        w.ui.strukturListe->setCurrentRow(0);
        DialogDriver driver;
        driver.expect().press(QStringLiteral("Ja"));
        // Deleting A leaves only B in the list, and that can leave a current row that nobody
        // selected.
        w.ui.deleteSelected->trigger();
        QCOMPARE(driver.text(0), QStringLiteral("Skal elementet\nA\nslettes permanent?"));
        QCOMPARE(texts(w.ui.strukturListe), QStringList{"B"});
        // NoUpdate makes row 0 current without selecting it, which copies the state after a
        // deletion.
        w.ui.strukturListe->setCurrentRow(0, QItemSelectionModel::NoUpdate); // current, not selected
        w.updateActions();
        // The actions and the folder list follow the selection, not the current row.
        QVERIFY(!w.ui.deleteSelected->isEnabled());
        QVERIFY(!w.ui.editSelected->isEnabled());
        QVERIFY(texts(w.ui.strukturMappeListe).isEmpty());
        // Calling the slot directly is also a no-op without a selection: no dialog opens, so the
        // driver count stays at 1.
        w.deleteSelectedClick();
        QCOMPARE(driver.count(), 1); // nothing asked
        // The selection change alone updates the actions and the folder list; no updateActions
        // call is needed.
        w.ui.strukturListe->item(0)->setSelected(true);
        QVERIFY(w.ui.deleteSelected->isEnabled());
        QCOMPARE(texts(w.ui.strukturMappeListe), QStringList{"C:\\B"});
    }

    void oneFolderShowsAsPointOnly()
    {
        TestEnv env;
        TestEnv::makeFolders(QStringLiteral("C:\\Strukturer"));
        // A folder that no longer exists is still listed: the explorer decides what to show.
        // Blank and damaged lines are no folders.
        TestEnv::writeFile(kDir + QStringLiteral("En.txt"), "\r\nC:\\Findes ikke\r\n\x01\x02\r\n   \r\n");
        Host host;
        Tmappestrukturform w(host);
        host.window = &w;
        host.loadMappeStruktur();
        w.ui.strukturListe->setCurrentRow(0);
        w.updateActions();
        // Of the four lines only the nonexistent path remains a folder entry.
        QCOMPARE(texts(w.ui.strukturMappeListe), QStringList{"C:\\Findes ikke"});
        QVERIFY(w.ui.bulletStructure->isEnabled());
        QVERIFY(!w.ui.levelStructure->isEnabled());
        // With a single folder, showTree(true) records nothing and only showTree(false) yields a
        // "punkt" entry.
        w.showTree(true);
        w.showTree(false);
        QCOMPARE(host.shown, QStringList{"punkt C:\\Findes ikke"});
    }
};

// QTEST_MAIN creates a full application, which the widgets under test need.
QTEST_MAIN(TestMappestruktur)
#include "tst_mappestruktur.moc"
