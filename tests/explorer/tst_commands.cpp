// The explorer commands on real files of two test drives, driven from the window's actions
// and keys as the user drives them, with the real dialogs answered.
#include "dialogdriver.h"
#include "dialogs/Fil_info.h"
#include "engine/StrukturRec.h"
#include "engine/job.h"
#include "explorer/win.h"
#include "explorerfixture.h"
#include "platform/files.h"
#include "testenv.h"
#include "trees/Handlinger.h"
#include "trees/KopierPaste.h"

#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QThread>
#include <QTreeWidgetItemIterator>
#include <QtTest>

#include <memory>

namespace {

// Each test builds its own Fixture. The constructor passes C:\Data\Under and D:\Arkiv to
// ExplorerFixture and writes a.txt, b.txt and c.log into C:\Data. So C:\Data shows four elements:
// the folder Under and three files. The selection tests count on this: selecting all gives 4, and
// inverting a selection of a.txt gives 3.
struct Fixture : ExplorerFixture
{
    // The window under test. It is set by open() at the end of the constructor, and every helper
    // below acts on it.
    Twinform *w = nullptr;

    // The paths passed here give the file tree C:\Data with its subfolder Under, and give D:\Arkiv
    // as a folder on a second drive to paste into.
    Fixture() : ExplorerFixture({QStringLiteral("C:\\Data\\Under"), QStringLiteral("D:\\Arkiv")})
    {
        // Each file's content is its own name, for example "a.txt". That lets later tests tell an
        // original from a copy by reading the bytes back.
        for (const char *n : {"a.txt", "b.txt", "c.log"})
            TestEnv::writeFile(QStringLiteral("C:\\Data\\") + QLatin1String(n), n);
        w = open();
    }

    // Returns whether the selection could be made. It is marked nodiscard because every caller
    // must wrap it in QVERIFY so that a failed selection stops the test.
    [[nodiscard]] bool selectInFiles(const QString &folder, const QStringList &names)
    {
        return ExplorerFixture::selectInFiles(w, folder, names);
    }
    void selectFolder(const QString &folder) { ExplorerFixture::selectFolder(w, folder); }

    // Refreshes the command states with opdaterKopiHandlinger before reading isEnabled. Without
    // the refresh, the action would still report its state from before the latest selection
    // change.
    bool enabled(QAction *a)
    {
        w->opdaterKopiHandlinger();
        return a->isEnabled();
    }
};

// Takes a UTF-8 path literal. closeWhileCommandRuns passes its QString columns through
// toUtf8().constData() to reach it.
bool exists(const char *p) { return platform::pathExists(QString::fromUtf8(p)); }

} // namespace

// Drives Twinform through its QActions and key presses. Dialogs are answered by DialogDriver
// expectations that are queued before the triggering call.
class TestCommands : public QObject
{
    Q_OBJECT
private slots:
    // The enabling rules: which commands a state of the window allows.
    void enablingRules_data()
    {
        // The state column picks one of the setups branched on in enablingRules: folder, drive,
        // none, all, lists, busy, program, or file.
        QTest::addColumn<QString>("state");
        // Both lists hold keys of the actions map in enablingRules. A name that is not a key would
        // make actions.value return nullptr.
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QStringList>("disabled");
        QTest::newRow("folder") << "folder"
                                << QStringList{"Copy",   "Cut",     "DeleteToPapirkurv", "DeletePermanent", "Info",
                                               "Rename", "Rename2", "NyMappe",           "skrivTekstfil"}
                                << QStringList{"Paste",    "RenameExt", "selectAlle",
                                               "deselect", "invert",    "AnnullerKopiering"};
        QTest::newRow("drive") << "drive" << QStringList{"Info", "NyMappe", "skrivTekstfil"}
                               << QStringList{"Copy", "Cut", "DeleteToPapirkurv", "Rename", "Rename2", "RenameExt"};
        QTest::newRow("file") << "file"
                              << QStringList{"Copy",   "Cut",     "DeleteToPapirkurv", "DeletePermanent", "Info",
                                             "Rename", "Rename2", "RenameExt",         "selectAlle",      "deselect",
                                             "invert", "aRun",    "aRediger",          "aHTMLmusikliste"}
                              << QStringList{"Paste", "AnnullerKopiering", "aProgram"};
        // "none" passes an empty name list, so the file tree is opened on C:\Data with nothing
        // selected.
        QTest::newRow("nothing selected")
            << "none" << QStringList{"NyMappe", "selectAlle", "invert", "aRun"}
            << QStringList{"Copy", "DeleteToPapirkurv", "Info", "Rename2", "RenameExt", "deselect", "aRediger"};
        // All four elements of C:\Data selected, so selectAlle has nothing left to add.
        QTest::newRow("all selected") << "all" << QStringList{"deselect", "invert"} << QStringList{"selectAlle"};
        // Listed elements: paste, no delete (it would delete the list, not the selection).
        QTest::newRow("copy lists filled") << "lists" << QStringList{"Paste", "AnnullerKopiering", "Copy"}
                                           << QStringList{"DeleteToPapirkurv", "DeletePermanent"};
        // With funkReady cleared to mimic a running command, aRun is the only command of this row
        // still expected on.
        QTest::newRow("command running") << "busy" << QStringList{"aRun"}
                                         << QStringList{"Copy",      "Paste",   "DeletePermanent",
                                                        "Info",      "Rename",  "Rename2",
                                                        "RenameExt", "NyMappe", "skrivTekstfil"};
        // The disabled list is empty. The row only proves that setting exeProgram turns aProgram
        // on, where the "file" row expects it off.
        QTest::newRow("active program") << "program" << QStringList{"aProgram"} << QStringList{};
    }
    void enablingRules()
    {
        QFETCH(QString, state);
        QFETCH(QStringList, enabled);
        QFETCH(QStringList, disabled);
        Fixture f;
        Twinform *w = f.w;
        // Each branch puts the window into the named state. Anything not named explicitly falls
        // into the final else.
        if (state == "folder") {
            f.selectFolder(QStringLiteral("C:\\Data"));
        } else if (state == "drive") {
            // Switches to structure 1 and rebuilds it, then makes its first top-level item
            // current. The getID check proves the row really tests a drive and not a folder.
            w->funkX->SetAktiveStruktur(1);
            w->funkX->makeStruktur1();
            w->controls().MappeStruktur->setCurrentItem(w->controls().MappeStruktur->topLevelItem(0));
            QCOMPARE(w->funkX->getID(), int(kindDrive));
        } else if (state == "none") {
            QVERIFY(f.selectInFiles(QStringLiteral("C:\\Data"), {}));
        } else if (state == "all") {
            QVERIFY(f.selectInFiles(QStringLiteral("C:\\Data"), {"Under", "a.txt", "b.txt", "c.log"}));
        } else {
            // The file, lists, busy and program rows all start from a.txt selected, then add one
            // change on top.
            QVERIFY(f.selectInFiles(QStringLiteral("C:\\Data"), {"a.txt"}));
            if (state == "lists")
                w->WMDropFiles({QStringLiteral("C:\\Data\\b.txt")});
            if (state == "busy")
                w->funkReady = false;
            if (state == "program")
                f.host->settings.values.exeProgram = QStringLiteral("C:\\Programmer\\vis.exe");
        }
        const TwinformUi &c = w->controls();
        // Maps the names used in the data rows to the window's actions.
        const QMap<QString, QAction *> actions = {{"Copy", c.Copy},
                                                  {"Cut", c.Cut},
                                                  {"Paste", c.Paste},
                                                  {"DeleteToPapirkurv", c.DeleteToPapirkurv},
                                                  {"DeletePermanent", c.DeletePermanent},
                                                  {"Info", c.Info},
                                                  {"Rename", c.Rename},
                                                  {"Rename2", c.Rename2},
                                                  {"RenameExt", c.RenameExt},
                                                  {"NyMappe", c.NyMappe},
                                                  {"skrivTekstfil", c.skrivTekstfil},
                                                  {"selectAlle", c.selectAlleElementer},
                                                  {"deselect", c.deselectElementer},
                                                  {"invert", c.inverterSelection},
                                                  {"aRun", c.aRun},
                                                  {"aRediger", c.aRediger},
                                                  {"aProgram", c.aProgram},
                                                  {"aHTMLmusikliste", c.aHTMLmusikliste},
                                                  {"AnnullerKopiering", c.AnnullerKopiering}};
        // One refresh after the state is set, so that every action read below reflects that state.
        w->opdaterKopiHandlinger();
        for (const QString &n : enabled)
            QVERIFY2(actions.value(n)->isEnabled(), qPrintable(n + " should be enabled"));
        for (const QString &n : disabled)
            QVERIFY2(!actions.value(n)->isEnabled(), qPrintable(n + " should be disabled"));
    }

    // Delete the selection of the file tree; what the copy lists keep afterwards follows
    // "Ryd kopieringslister".
    void deleteSelection_data()
    {
        // True triggers DeleteToPapirkurv, false triggers DeletePermanent.
        QTest::addColumn<bool>("papirkurv");
        // Copied into host->clearCopyLists before the delete, to choose whether the copy lists are
        // emptied afterwards.
        QTest::addColumn<bool>("ryd");
        QTest::addColumn<QString>("status");
        // Each row pairs the delete command with the status text the host must show afterwards.
        QTest::newRow("recycle bin") << true << true << "Der blev slettet til papirkurv";
        QTest::newRow("permanent, lists kept") << false << false << "Der blev slettet permanent";
    }
    void deleteSelection()
    {
        QFETCH(bool, papirkurv);
        QFETCH(bool, ryd);
        QFETCH(QString, status);
        Fixture f;
        // Must be set before the trigger, because it governs what the delete leaves in the lists.
        f.host->clearCopyLists = ryd;
        QVERIFY(f.selectInFiles(QStringLiteral("C:\\Data"), {"a.txt", "Under"}));
        // Refreshes the enabling and checks the chosen delete command is on for a file plus a
        // folder.
        QVERIFY(f.enabled(papirkurv ? f.w->controls().DeleteToPapirkurv : f.w->controls().DeletePermanent));
        (papirkurv ? f.w->controls().DeleteToPapirkurv : f.w->controls().DeletePermanent)->trigger();
        QVERIFY(!exists("C:\\Data\\a.txt"));
        QVERIFY(!exists("C:\\Data\\Under"));
        QVERIFY(exists("C:\\Data\\b.txt"));
        QCOMPARE(f.host->status, status);
        QVERIFY(f.w->funkReady);
        QVERIFY(f.host->actionDone);
        QVERIFY(!nodeFor(f.w->controls().FilStruktur, QStringLiteral("C:\\Data\\a.txt")));
        // The selection was one file and one folder. Without clearing, the two lists hold 1 + 1 =
        // 2 entries; with "ryd" they hold 0.
        const int listed = f.host->folderList->topLevelItemCount() + f.host->fileList->topLevelItemCount();
        QCOMPARE(listed, ryd ? 0 : 2);
        // Entries left in the lists keep the delete commands off until the user clears them.
        QVERIFY(f.selectInFiles(QStringLiteral("C:\\Data"), {"b.txt"}));
        // With 2 entries left, DeletePermanent stays off even for a fresh selection, matching the
        // "copy lists filled" row of enablingRules. Once the lists are cleared, it is on.
        QCOMPARE(f.enabled(f.w->controls().DeletePermanent), ryd);
        // Deleting to the recycle bin moves the elements into the test environment's trash, so its
        // files folder is no longer empty.
        if (papirkurv)
            QVERIFY(!QDir(f.env.root() + QStringLiteral("/trash/files")).isEmpty());
    }

    // Shift+Del from the keyboard, with the confirmation the "Spørg" option asks for.
    void deleteFromKeyboardAsks()
    {
        Fixture f;
        // With spmBox returning 1, the delete asks for confirmation before it acts.
        f.host->engine.copyOptions.spmBox = [] { return 1; }; // "Kun før slet"
        QVERIFY(f.selectInFiles(QStringLiteral("C:\\Data"), {"b.txt"}));
        f.w->opdaterKopiHandlinger();
        // The focus must be on the file tree so that the key press below reaches it as the user's
        // key would.
        f.w->controls().FilStruktur->setFocus();
        DialogDriver d;
        d.expect().press(QStringLiteral("Nej"));
        // Shift+Del is the keyboard route to the delete command. The queued "Nej" refuses the one
        // confirmation it shows.
        QTest::keyClick(f.w->controls().FilStruktur, Qt::Key_Delete, Qt::ShiftModifier);
        // Exactly one dialog appeared. After the refusal, b.txt is still there and the window is
        // ready for commands again.
        QCOMPARE(d.count(), 1);
        QVERIFY(exists("C:\\Data\\b.txt"));
        QVERIFY(f.w->funkReady);
    }

    // A cut pasted on another drive: the copy arrives, then the sources go by the delete
    // command that "Slet til papirkurv" picks.
    void cutAndPasteDeletesSources_data()
    {
        QTest::addColumn<bool>("papirkurv");
        QTest::newRow("recycle bin") << true;
        QTest::newRow("permanent") << false;
    }
    void cutAndPasteDeletesSources()
    {
        QFETCH(bool, papirkurv);
        Fixture f;
        // Decides which delete command the cut's final step uses. The trash check at the end tells
        // the two apart.
        f.host->settings.values.papirkurvCheck = papirkurv;
        QVERIFY(f.selectInFiles(QStringLiteral("C:\\Data"), {"a.txt", "Under"}));
        // Written before Cut is triggered. The arrival of D:\Arkiv\Under\dyb.txt then proves the
        // folder was copied with its contents.
        TestEnv::writeFile(QStringLiteral("C:\\Data\\Under\\dyb.txt"), "dyb");
        f.w->controls().Cut->trigger();
        // The cut is recorded as a flag that asks the paste to delete its sources. A finished
        // paste clears it again, as checked further down.
        QVERIFY(f.host->settings.values.DelAfterPasteCheck);
        // Selecting the folder on the other drive makes it the paste target.
        f.selectFolder(QStringLiteral("D:\\Arkiv"));
        QVERIFY(f.enabled(f.w->controls().Paste));
        f.w->controls().Paste->trigger();
        // The copy carries the original bytes, "a.txt", to the destination.
        QCOMPARE(TestEnv::readFile(QStringLiteral("D:\\Arkiv\\a.txt")), QByteArray("a.txt"));
        QCOMPARE(TestEnv::readFile(QStringLiteral("D:\\Arkiv\\Under\\dyb.txt")), QByteArray("dyb"));
        QVERIFY(!exists("C:\\Data\\a.txt"));
        QVERIFY(!exists("C:\\Data\\Under"));
        QVERIFY(exists("C:\\Data\\b.txt"));
        QVERIFY(!f.host->settings.values.DelAfterPasteCheck);
        QCOMPARE(f.host->status, QStringLiteral("Der blev kopieret til destinationen"));
        QVERIFY(f.w->funkReady);
        // The trash is non-empty exactly when the recycle bin was chosen.
        QCOMPARE(QDir(f.env.root() + QStringLiteral("/trash/files")).isEmpty(), !papirkurv);
    }

    // A cut whose paste kept every file back deletes nothing, not even the selection the
    // delete falls back on when it finds nothing listed.
    void cutKeptBackDeletesNothing()
    {
        Fixture f;
        // An older a.txt already at the destination, with different content, so the paste keeps
        // the file back instead of overwriting it.
        TestEnv::writeFile(QStringLiteral("D:\\Arkiv\\a.txt"), "gammel");
        // x.txt gives the destination folder something to select. This is the selection the
        // closing delete could fall back on.
        TestEnv::writeFile(QStringLiteral("D:\\Arkiv\\x.txt"), "x");
        QVERIFY(f.selectInFiles(QStringLiteral("C:\\Data"), {"a.txt"}));
        f.w->controls().Cut->trigger();
        // Selecting x.txt makes D:\Arkiv the current folder, which the paste below is checked
        // against.
        QVERIFY(f.selectInFiles(QStringLiteral("D:\\Arkiv"), {"x.txt"}));
        DialogDriver d;                   // any dialog would be unexpected
        f.w->controls().Paste->trigger(); // "Overskriv ikke" keeps the existing file
        QCOMPARE(d.count(), 0);
        // The source keeps its bytes, the destination keeps "gammel", and x.txt survives. So
        // neither the kept-back source nor the fallback selection was deleted.
        QCOMPARE(TestEnv::readFile(QStringLiteral("C:\\Data\\a.txt")), QByteArray("a.txt"));
        QCOMPARE(TestEnv::readFile(QStringLiteral("D:\\Arkiv\\a.txt")), QByteArray("gammel"));
        QVERIFY(exists("D:\\Arkiv\\x.txt"));
        QVERIFY(f.w->funkReady);
    }

    // The rename dialog: the type of a file stays, a taken name gets a number, a name
    // that cannot be given is refused, an empty name is asked for again.
    void renameWithDialog_data()
    {
        QTest::addColumn<QString>("select");    // in C:\Data
        QTest::addColumn<QStringList>("typed"); // one answer per time the dialog opens
        QTest::addColumn<QString>("message");   // the information box, empty: none
        QTest::addColumn<QString>("result");    // what exists afterwards
        QTest::addColumn<QString>("gone");      // what no longer exists
        // The typed ".doc" is ignored and the old ".txt" kept: typing summary.doc gives
        // summary.txt.
        QTest::newRow("type stays") << "a.txt" << QStringList{"summary.doc"} << ""
                                    << "C:\\Data\\summary.txt"
                                    << "C:\\Data\\a.txt";
        // b.doc becomes b.txt, which already exists, so the rename numbers it as "b (1).txt".
        QTest::newRow("taken name numbered") << "a.txt" << QStringList{"b.doc"} << ""
                                             << "C:\\Data\\b (1).txt"
                                             << "C:\\Data\\a.txt";
        QTest::newRow("folder") << "Under" << QStringList{"Nyt navn"} << ""
                                << "C:\\Data\\Nyt navn"
                                << "C:\\Data\\Under";
        // The first answer is empty, which brings up the information box. The dialog then opens
        // again and "ny" renames the file to ny.txt.
        QTest::newRow("empty asks again")
            << "a.txt" << QStringList{"", "ny"} << "Der mangler et nyt navn.\nIndfør det nye navn og tryk \"Omdøb\"."
            << "C:\\Data\\ny.txt"
            << "C:\\Data\\a.txt";
        // A message of "*" means that some box with any non-empty text must appear. The gone
        // column checks the invalid name was never created.
        QTest::newRow("bad name") << "a.txt" << QStringList{"a:b?"} << "*"
                                  << "C:\\Data\\a.txt"
                                  << "C:\\Data\\a:b?.txt";
        QTest::newRow("separator never moves") << "a.txt" << QStringList{"..\\..\\x"} << "*"
                                               << "C:\\Data\\a.txt"
                                               << "C:\\x.txt";
    }
    void renameWithDialog()
    {
        QFETCH(QString, select);
        QFETCH(QStringList, typed);
        QFETCH(QString, message);
        QFETCH(QString, result);
        QFETCH(QString, gone);
        Fixture f;
        QVERIFY(f.selectInFiles(QStringLiteral("C:\\Data"), {select}));
        QVERIFY(f.enabled(f.w->controls().Rename));
        DialogDriver d;
        // Queues one dialog answer per typed name. The information box is expected only after the
        // first answer, so the order is dialog, box, dialog.
        for (int i = 0; i < typed.size(); ++i) {
            // While the dialog is open, funkReady must be false, which shows that the command
            // counts as running.
            d.expect()
                .inspect([&](QWidget *) { QVERIFY(!f.w->funkReady); })
                .fill(QStringLiteral("newEdit"), typed[i])
                .press(QStringLiteral("okKnap"));
            if (!message.isEmpty() && i == 0)
                d.expect().press(QStringLiteral("OK"));
        }
        f.w->controls().Rename->trigger();
        // A QVERIFY failing inside an inspect callback returns only from that callback. This check
        // stops the test before the later comparisons would run on a broken state.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(d.allAnswered());
        // The driver keeps field contents: oldEdit shows the selected name and mappeEdit its
        // folder.
        QCOMPARE(d.field(QStringLiteral("oldEdit")), select);
        QCOMPARE(d.field(QStringLiteral("mappeEdit")), QStringLiteral("C:\\Data"));
        // text(1) is the second dialog seen, the information box, since index 0 is the rename
        // dialog.
        if (message == "*")
            QVERIFY(!d.text(1).isEmpty());
        else if (!message.isEmpty())
            QCOMPARE(d.text(1), message);
        QVERIFY(platform::pathExists(result));
        QVERIFY(!platform::pathExists(gone));
        QVERIFY(f.w->funkReady);
        QVERIFY(f.host->actionDone);
    }

    // A file reached with the arrow keys after a click is the one every command acts on.
    void keyboardSelectionDrivesCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("rename dialog") << "Rename";
        QTest::newRow("run") << "aRun";
        QTest::newRow("edit") << "aRediger";
        QTest::newRow("type rename") << "RenameExt";
    }
    void keyboardSelectionDrivesCommands()
    {
        QFETCH(QString, command);
        Fixture f;
        // Three files of three types, so that every command shows which one it took.
        QVERIFY(platform::deleteFile(QStringLiteral("C:\\Data\\b.txt")) == platform::FsResult::Ok);
        TestEnv::writeFile(QStringLiteral("C:\\Data\\d.md"), "d");
        // Lists C:\Data again so that d.md shows in the file tree.
        f.w->funkX->makeStruktur2(QStringLiteral("C:\\Data"), false);
        QCOMPARE(f.w->controls().FilStruktur->topLevelItemCount(), 4); // the folder first, then the files
        // Row 0 is the folder, so row 1 is the first file and row 3 the last.
        const QString klikket = recordOf(f.w->controls().FilStruktur->topLevelItem(1)).filnavn;
        const QString maal = recordOf(f.w->controls().FilStruktur->topLevelItem(3)).filnavn;
        // mid(8) drops the 8 characters of "C:\Data\" and keeps the bare name that selectInFiles
        // expects.
        QVERIFY(f.selectInFiles(QStringLiteral("C:\\Data"), {klikket.mid(8)}));
        f.w->controls().FilStruktur->setFocus();
        // End moves the current item to the last row. The test then shows that commands follow
        // this item, not the clicked one.
        QTest::keyClick(f.w->controls().FilStruktur, Qt::Key_End);
        QCOMPARE(recordOf(f.w->controls().FilStruktur->currentItem()).filnavn, maal);
        const QString navn = maal.mid(8);
        // The extension includes its dot: for "x.md" it is ".md".
        const QString ext = navn.mid(navn.lastIndexOf(QLatin1Char('.')));
        DialogDriver d;
        if (command == "Rename") {
            d.expect().fill(QStringLiteral("newEdit"), QStringLiteral("ny")).press(QStringLiteral("okKnap"));
            f.w->controls().Rename->trigger();
            QCOMPARE(d.field(QStringLiteral("oldEdit")), navn);
            QVERIFY(platform::fileExists(QStringLiteral("C:\\Data\\ny") + ext));
        } else if (command == "RenameExt") {
            d.expect().fill(QStringLiteral("newEdit"), QStringLiteral("xyz")).press(QStringLiteral("okKnap"));
            // Ctrl+U on the file tree opens the type rename. Its dialog shows the current
            // extension in oldEdit.
            QTest::keyClick(f.w->controls().FilStruktur, Qt::Key_U, Qt::ControlModifier);
            QCOMPARE(d.field(QStringLiteral("oldEdit")), ext);
            // chopped removes the old extension from the full path, and the new one is appended in
            // its place.
            QVERIFY(platform::fileExists(maal.chopped(ext.size()) + QStringLiteral(".xyz")));
        } else {
            (command == "aRun" ? f.w->controls().aRun : f.w->controls().aRediger)->trigger();
            // The host records a run as "0|path" and an edit as "1|path". Exactly one entry shows
            // that only the target file was handed over.
            QCOMPARE(f.host->runs, QStringList{(command == "aRun" ? "0|" : "1|") + maal});
        }
        // The clicked file was never touched by the command.
        QVERIFY(platform::fileExists(klikket));
        QVERIFY(d.allAnswered());
    }

    // Arrows in the folder tree make the folder the one the folder commands act on.
    void keyboardInFolderTree()
    {
        Fixture f;
        f.selectFolder(QStringLiteral("C:\\Data\\Under"));
        f.w->controls().MappeStruktur->setFocus();
        QTest::keyClick(f.w->controls().MappeStruktur, Qt::Key_Up); // Under is the only subfolder
        // The Up key alone made C:\Data the folder tree's folder.
        QCOMPARE(f.w->funkX->DirMappe(), QStringLiteral("C:\\Data"));
        DialogDriver d;
        // Renaming C:\Data to Over carries Under along, so C:\Over\Under exists afterwards.
        d.expect().fill(QStringLiteral("newEdit"), QStringLiteral("Over")).press(QStringLiteral("okKnap"));
        f.w->controls().Rename->trigger();
        QCOMPARE(d.field(QStringLiteral("oldEdit")), QStringLiteral("Data"));
        QVERIFY(exists("C:\\Over\\Under"));
    }

    // The folder tree renames the selected folder and shows it under its new name.
    void renameFolderInFolderTree()
    {
        Fixture f;
        f.selectFolder(QStringLiteral("C:\\Data\\Under"));
        DialogDriver d;
        d.expect().fill(QStringLiteral("newEdit"), QStringLiteral("Over")).press(QStringLiteral("okKnap"));
        f.w->controls().Rename->trigger();
        // For a folder, mappeEdit shows its parent, and oldEdit its own name.
        QCOMPARE(d.field(QStringLiteral("mappeEdit")), QStringLiteral("C:\\Data"));
        QVERIFY(exists("C:\\Data\\Over"));
        QVERIFY(nodeFor(f.w->controls().MappeStruktur, QStringLiteral("C:\\Data\\Over")));
        // The folder tree's current folder follows the folder to its new name.
        QCOMPARE(f.w->funkX->DirMappe(), QStringLiteral("C:\\Data\\Over"));
    }

    // A folder renamed above the folder tree's folder: both trees follow the new name, and
    // the file tree stays in the folder it showed.
    void renameAboveFolderTree_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("in place") << true;
        QTest::newRow("dialog") << false;
    }
    void renameAboveFolderTree()
    {
        QFETCH(bool, inPlace);
        Fixture f;
        // Dyb gives the folder tree a current folder below the one being renamed.
        TestEnv::makeFolders(QStringLiteral("C:\\Data\\Under\\Dyb"));
        f.selectFolder(QStringLiteral("C:\\Data\\Under\\Dyb"));
        // The file tree selects Under in C:\Data, while the folder tree stays on Dyb, as the next
        // line checks.
        QVERIFY(f.selectInFiles(QStringLiteral("C:\\Data"), {"Under"}));
        QCOMPARE(f.w->funkX->DirMappe(), QStringLiteral("C:\\Data\\Under\\Dyb"));
        if (inPlace) {
            // Rename2 opens an inline editor in the file tree. Return commits it, and the command
            // may take up to 20 seconds to report ready again.
            f.w->controls().Rename2->trigger();
            auto *editor = f.w->controls().FilStruktur->findChild<QLineEdit *>();
            QVERIFY(editor);
            editor->setText(QStringLiteral("Over"));
            QTest::keyClick(editor, Qt::Key_Return);
            QTRY_VERIFY_WITH_TIMEOUT(f.w->funkReady, 20000);
        } else {
            DialogDriver d;
            d.expect().fill(QStringLiteral("newEdit"), QStringLiteral("Over")).press(QStringLiteral("okKnap"));
            f.w->controls().Rename->trigger();
            QVERIFY(d.allAnswered());
        }
        QVERIFY(f.settle(f.w)); // the trees are listed again on a worker
        QVERIFY(exists("C:\\Data\\Over\\Dyb"));
        QCOMPARE(f.w->funkX->FilMappe(), QStringLiteral("C:\\Data"));
        QVERIFY(nodeFor(f.w->controls().FilStruktur, QStringLiteral("C:\\Data\\Over")));
        QCOMPARE(f.w->funkX->DirMappe(), QStringLiteral("C:\\Data\\Over\\Dyb"));
        QVERIFY(nodeFor(f.w->controls().MappeStruktur, QStringLiteral("C:\\Data\\Over\\Dyb")));
        // No folder tree node may still carry the old name anywhere in its path.
        for (QTreeWidgetItemIterator it(f.w->controls().MappeStruktur); *it; ++it)
            QVERIFY2(!recordOf(*it).mappe.contains(QStringLiteral("Under")), qPrintable(recordOf(*it).mappe));
    }

    // Properties of the selected file, folder or drive fill and show the one dialog.
    void properties_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("file") << "file";
        QTest::newRow("folder") << "folder";
        QTest::newRow("drive") << "drive";
    }
    void properties()
    {
        QFETCH(QString, kind);
        Fixture f;
        if (kind == "file") {
            QVERIFY(f.selectInFiles(QStringLiteral("C:\\Data"), {"a.txt"}));
        } else if (kind == "folder") {
            f.selectFolder(QStringLiteral("C:\\Data\\Under"));
        } else {
            // Builds the drive list and selects the first drive, as the drive state of
            // enablingRules does.
            f.w->funkX->SetAktiveStruktur(1);
            f.w->funkX->makeStruktur1();
            f.w->controls().MappeStruktur->setCurrentItem(f.w->controls().MappeStruktur->topLevelItem(0));
            f.w->funkX->getDirectory();
        }
        // The icons of the installation, which the program's start links in as C:\Vedrolin\Program.
        QVERIFY(platform::createLink(TestEnv::sourceProgramDir() + "/Ikoner", QStringLiteral("C:\\Ikoner"))
                == platform::FsResult::Ok);
        // The trailing backslash stays part of the value handed to the window.
        f.w->funkX->info().ikonDir = QStringLiteral("C:\\Ikoner\\");
        QVERIFY(f.enabled(f.w->controls().Info));
        DialogDriver d; // an error box would be answered and counted, never hang the test
        f.w->controls().Info->trigger();
        // All three rows fill this single form, which is fetched here through instance().
        // QTRY_VERIFY waits because it can become visible only after pending events.
        Tfilinfoform *form = Tfilinfoform::instance();
        QVERIFY(form);
        QTRY_VERIFY(form->isVisible());
        if (kind == "file")
            QCOMPARE(form->EditFilnavn->text(), QStringLiteral("a.txt"));
        else if (kind == "folder")
            QCOMPARE(form->EditMappenavn->text(), QStringLiteral("Under"));
        QVERIFY(f.w->funkReady);
        QCOMPARE(d.count(), 0);
        // Closes the form so the next row starts with it hidden.
        form->close();
    }

    // A file that vanished before its command is explained, and nothing else is touched.
    void vanishedFile_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("rename") << "Rename";
        QTest::newRow("run") << "aRun";
        QTest::newRow("edit") << "aRediger";
        QTest::newRow("properties") << "Info";
    }
    void vanishedFile()
    {
        QFETCH(QString, command);
        Fixture f;
        QVERIFY(f.selectInFiles(QStringLiteral("C:\\Data"), {"a.txt"}));
        // Deleted behind the window's back, so the tree still shows a.txt when the command runs.
        QVERIFY(platform::deleteFile(QStringLiteral("C:\\Data\\a.txt")) == platform::FsResult::Ok);
        DialogDriver d;
        // Rename first asks for the new name, then explains. The other commands explain straight
        // away.
        if (command == "Rename")
            d.expect().fill(QStringLiteral("newEdit"), QStringLiteral("ny")).press(QStringLiteral("okKnap"));
        d.expect().press(QStringLiteral("OK"));
        QAction *a = command == "Rename"     ? f.w->controls().Rename
                     : command == "aRun"     ? f.w->controls().aRun
                     : command == "aRediger" ? f.w->controls().aRediger
                                             : f.w->controls().Info;
        a->trigger();
        QVERIFY(d.allAnswered());
        // The last dialog seen holds the explanation.
        QCOMPARE(d.text(d.count() - 1), QStringLiteral("Filen C:\\Data\\a.txt eksisterer ikke."));
        QVERIFY(!exists("C:\\Data\\ny.txt"));
        QVERIFY(f.host->runs.isEmpty());
        QVERIFY(f.w->funkReady);
        // The tree drops the vanished file's node after the command.
        QVERIFY(!nodeFor(f.w->controls().FilStruktur, QStringLiteral("C:\\Data\\a.txt"))); // the tree follows
    }

    // The file-type rename renames every file of the type, in subfolders when chosen.
    void renameType_data()
    {
        QTest::addColumn<bool>("subfolders");
        QTest::addColumn<QString>("hint");
        // Only the two .txt files in C:\Data are renamed, and c.log is left alone. With
        // subfolders, Under\d.txt makes 3.
        QTest::newRow("this folder") << false << "Der blev omdøbt 2 filer.";
        QTest::newRow("with subfolders") << true << "Der blev omdøbt 3 filer.";
    }
    void renameType()
    {
        QFETCH(bool, subfolders);
        QFETCH(QString, hint);
        Fixture f;
        TestEnv::writeFile(QStringLiteral("C:\\Data\\Under\\d.txt"), "d");
        QVERIFY(f.selectInFiles(QStringLiteral("C:\\Data"), {"a.txt"}));
        QVERIFY(f.enabled(f.w->controls().RenameExt));
        DialogDriver d;
        // The first dialog is confirmed with newEdit empty. The information box is answered, then
        // the reopened dialog gets the scope and the type "md".
        d.expect().press(QStringLiteral("okKnap")); // empty: explained, asked again
        d.expect().press(QStringLiteral("OK"));
        d.expect()
            .choose(subfolders ? QStringLiteral("Omdøb filer i denne mappe samt alle undermapper")
                               : QStringLiteral("Omdøb kun filer i denne mappe"))
            .fill(QStringLiteral("newEdit"), QStringLiteral("md"))
            .press(QStringLiteral("okKnap"));
        f.w->controls().RenameExt->trigger();
        QVERIFY(d.allAnswered());
        QCOMPARE(d.field(QStringLiteral("oldEdit")), QStringLiteral(".txt"));
        QCOMPARE(d.text(1), QStringLiteral("Der mangler en ny filtype.\nIndfør filtype og tryk \"Omdøb\""));
        QVERIFY(exists("C:\\Data\\a.md") && exists("C:\\Data\\b.md") && exists("C:\\Data\\c.log"));
        QCOMPARE(exists("C:\\Data\\Under\\d.md"), subfolders);
        // The count of renamed files is reported through the RenameExt action's status tip.
        QCOMPARE(f.w->controls().RenameExt->statusTip(), hint);
        QCOMPARE(f.w->funkX->AktiveStruktur(), 1);
        QVERIFY(f.w->funkReady);
    }

    // A new folder opens its name for editing at once, in either tree.
    void newFolderEditsItsName_data()
    {
        QTest::addColumn<bool>("fileTree");
        QTest::newRow("file tree") << true;
        QTest::newRow("folder tree") << false;
    }
    void newFolderEditsItsName()
    {
        QFETCH(bool, fileTree);
        Fixture f;
        if (fileTree)
            QVERIFY(f.selectInFiles(QStringLiteral("C:\\Data"), {"a.txt"}));
        else
            f.selectFolder(QStringLiteral("C:\\Data"));
        QVERIFY(f.enabled(f.w->controls().NyMappe));
        f.w->controls().NyMappe->trigger();
        // The editor is looked for in the tree the command was started from.
        StrukturView *tree = fileTree ? f.w->controls().FilStruktur : f.w->controls().MappeStruktur;
        auto *editor = tree->findChild<QLineEdit *>();
        QVERIFY(editor);
        // The command counts as running until the edited name is committed.
        QVERIFY(!f.w->funkReady);
        // The folder is made at once under the default name "Ny mappe". Return then renames it to
        // the typed name.
        QVERIFY(platform::folderExists(QStringLiteral("C:\\Data\\Ny mappe")));
        editor->setText(QStringLiteral("Breve"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(platform::folderExists(QStringLiteral("C:\\Data\\Breve")));
        QVERIFY(!platform::folderExists(QStringLiteral("C:\\Data\\Ny mappe")));
        QTRY_VERIFY_WITH_TIMEOUT(f.w->funkReady, 20000);
    }

    // Templates of "Ny fil" never overwrite; an HTML list is written and opened.
    void newFiles()
    {
        Fixture f;
        QVERIFY(f.selectInFiles(QStringLiteral("C:\\Data"), {"a.txt"}));
        f.w->controls().skrivTekstfil->trigger();
        // Together with the skrivTekstfil trigger, two text files arise. The second is numbered as
        // "Tekstfil (1).txt" rather than overwriting the first.
        f.w->controls().textTemplates.first()->trigger();
        QVERIFY(exists("C:\\Data\\Tekstfil.txt"));
        QVERIFY(exists("C:\\Data\\Tekstfil (1).txt"));
        QVERIFY(f.w->funkReady);

        TestEnv::writeFile(QStringLiteral("C:\\Data\\sang.mp3"), "m");
        QVERIFY(f.selectInFiles(QStringLiteral("C:\\Data"), {"sang.mp3"}));
        QVERIFY(f.enabled(f.w->controls().aHTMLmusikliste));
        f.w->controls().aHTMLmusikliste->trigger();
        QVERIFY(TestEnv::readFile(QStringLiteral("C:\\Data\\Musik_afspilningsliste.html")).contains("sang.mp3"));
        // The list is written into the selected file's folder and handed to the host with mode 0.
        QCOMPARE(f.host->openedFiles, QStringList{"0|C:\\Data\\Musik_afspilningsliste.html"});
    }

    // Run, edit, program and open folder hand the element to the main window or the shell.
    void runEditProgram()
    {
        Fixture f;
        const RecordingLauncher &launcher = f.host->launcher;
        // With two files selected, run and edit each act on b.txt alone, while aProgram receives
        // both names after "program|".
        QVERIFY(f.selectInFiles(QStringLiteral("C:\\Data"), {"a.txt", "b.txt"}));
        f.w->controls().aRun->trigger();
        f.w->controls().aRediger->trigger();
        QCOMPARE(f.host->runs, QStringList({"0|C:\\Data\\b.txt", "1|C:\\Data\\b.txt"}));
        f.host->settings.values.exeProgram = QStringLiteral("C:\\Programmer\\vis.exe");
        QVERIFY(f.enabled(f.w->controls().aProgram));
        f.w->controls().aProgram->trigger();
        QCOMPARE(f.host->programStarter.size(), 1);
        QVERIFY(f.host->programStarter[0].startsWith(QStringLiteral("C:\\Programmer\\vis.exe|")));
        QVERIFY(f.host->programStarter[0].contains(QStringLiteral("a.txt")));
        QVERIFY(f.host->programStarter[0].contains(QStringLiteral("b.txt")));

        // A folder selected and no file: the shell opens the folder.
        QVERIFY(f.selectInFiles(QStringLiteral("C:\\Data"), {"Under"}));
        // Selecting only a folder leaves the file name empty, so aRun falls to the shell launcher
        // with the folder's host path.
        QVERIFY(f.w->funkX->Filnavn().isEmpty());
        f.w->controls().aRun->trigger();
        QCOMPARE(launcher.starts.size(), 1);
        QVERIFY(launcher.starts[0].args.join(' ').contains(QString::fromUtf8(f.env.hostOf(f.w->funkX->FilMappe()))));
    }

    // A copy of many elements reaches each copy list as one insertion, so that the list and
    // its window react once; the entries read and tick like any list entry.
    void copyFillsTheListsInOneInsertion()
    {
        Fixture f;
        // 50 more files plus a.txt, b.txt and c.log give 53 file entries, and Under gives the
        // single folder entry.
        for (int i = 0; i < 50; ++i)
            TestEnv::writeFile(QStringLiteral("C:\\Data\\f%1.txt").arg(i));
        QVERIFY(f.selectInFiles(QStringLiteral("C:\\Data"), {"a.txt"}));
        f.w->controls().selectAlleElementer->trigger();
        // The lists must exist before their models can be connected below.
        f.host->createCopyLists(false);
        int fileInserts = 0, folderInserts = 0;
        connect(f.host->fileList->model(), &QAbstractItemModel::rowsInserted, this, [&] { ++fileInserts; });
        connect(f.host->folderList->model(), &QAbstractItemModel::rowsInserted, this, [&] { ++folderInserts; });
        QVERIFY(f.enabled(f.w->controls().Copy));
        f.w->controls().Copy->trigger();
        // One rowsInserted per list, however many entries it received.
        QCOMPARE(fileInserts, 1);
        QCOMPARE(folderInserts, 1);
        QCOMPARE(f.host->fileList->topLevelItemCount(), 53);
        QCOMPARE(f.host->folderList->topLevelItemCount(), 1);
        QCOMPARE(f.host->folderList->topLevelItem(0)->text(1), QStringLiteral("C:\\Data\\Under"));

        QTreeWidgetItem *e = f.host->fileList->topLevelItem(0);
        QVERIFY(e->text(1).startsWith(QStringLiteral("C:\\Data\\")));
        // An entry arrives ticked and with an icon. Unticking it emits itemChanged exactly once.
        QCOMPARE(e->checkState(0), Qt::Checked);
        QVERIFY(!e->icon(0).isNull());
        int changes = 0;
        connect(f.host->fileList, &QTreeWidget::itemChanged, this, [&] { ++changes; });
        e->setCheckState(0, Qt::Unchecked);
        QCOMPARE(e->checkState(0), Qt::Unchecked);
        QCOMPARE(changes, 1);
        e->setText(1, QStringLiteral("C:\\Andet\\x.txt"));
        QCOMPARE(e->text(1), QStringLiteral("C:\\Andet\\x.txt"));
    }

    // Closing the window while a command waits in a dialog (its events keep running): the
    // command finishes its work on the window, which closes as soon as the command has
    // ended, saving its state as any close does. With no command running it closes at once.
    void closeWhileCommandRuns_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("arrived"); // exists afterwards
        QTest::addColumn<QString>("gone");    // no longer exists
        QTest::newRow("no command") << ""
                                    << "C:\\Data\\a.txt"
                                    << "";
        QTest::newRow("paste") << "Paste"
                               << "D:\\Arkiv\\a.txt"
                               << "";
        QTest::newRow("delete") << "DeletePermanent"
                                << "C:\\Data\\b.txt"
                                << "C:\\Data\\a.txt";
        QTest::newRow("rename") << "Rename"
                                << "C:\\Data\\ny.txt"
                                << "C:\\Data\\a.txt";
        QTest::newRow("run, file vanished") << "aRun"
                                            << "C:\\Data\\b.txt"
                                            << "C:\\Data\\a.txt";
    }
    void closeWhileCommandRuns()
    {
        QFETCH(QString, command);
        QFETCH(QString, arrived);
        QFETCH(QString, gone);
        Fixture f;
        // Deleted first, so that finding it at the end proves the close saved the window state.
        const QString state = opt + QStringLiteral("\\winOpt.txt");
        platform::deleteFile(state);
        // The QPointers turn null once the window and its frame are deleted, which the end of the
        // test waits for.
        QPointer<Twinform> w = f.w;
        QPointer<QWidget> frame = w->parentWidget();
        QVERIFY(f.selectInFiles(QStringLiteral("C:\\Data"), {"a.txt"}));
        DialogDriver d;
        QAction *action = nullptr;
        if (command == "Paste") {
            f.w->controls().Copy->trigger();
            f.selectFolder(QStringLiteral("D:\\Arkiv"));
            // The paste is then answered with "Ja".
            f.host->engine.copyOptions.spmBox = [] { return 0; }; // "Altid": the paste asks first
            action = f.w->controls().Paste;
        } else if (command == "DeletePermanent") {
            f.host->engine.copyOptions.spmBox = [] { return 1; }; // "Kun før slet"
            action = f.w->controls().DeletePermanent;
        } else if (command == "Rename") {
            action = f.w->controls().Rename;
        } else if (command == "aRun") {
            // aRun on a file deleted after its selection shows the "eksisterer ikke" box, answered
            // with "OK".
            QVERIFY(platform::deleteFile(QStringLiteral("C:\\Data\\a.txt")) == platform::FsResult::Ok);
            action = f.w->controls().aRun;
        }
        // The no-command row closes the frame directly and goes on to check that it closes at
        // once.
        if (!action) {
            frame->close();
        } else {
            // Runs while the command's dialog is up. The frame is asked to close and events are
            // processed, yet the window must stay open and show the status about closing later.
            auto &answer = d.expect().inspect([&](QWidget *) {
                frame->close();
                QCoreApplication::processEvents();
                QVERIFY(frame && !w->isClosed());
                QCOMPARE(f.host->status,
                         QStringLiteral("Stifinderen lukkes, når den igangværende handling er færdig."));
            });
            if (command == "Rename")
                answer.fill(QStringLiteral("newEdit"), QStringLiteral("ny")).press(QStringLiteral("okKnap"));
            else
                answer.press(command == "aRun" ? QStringLiteral("OK") : QStringLiteral("Ja"));
            QVERIFY(f.enabled(action));
            action->trigger();
            // A failed QVERIFY in the inspect callback leaves the test failed but running, so stop
            // here.
            if (QTest::currentTestFailed())
                return;
            QVERIFY(d.allAnswered());
            // The command ended with the window still open; only afterwards does the close go
            // through.
            QVERIFY(w && !w->isClosed()); // the command has ended with its window intact
            QVERIFY(f.w->funkReady);
        }
        // The delayed close completes through the event loop, so the test waits for the frame to
        // be deleted.
        QTRY_VERIFY(frame.isNull());
        QVERIFY(w.isNull());
        // The host no longer lists any explorer window.
        QVERIFY(f.host->explorers().isEmpty());
        QVERIFY(platform::fileExists(state));
        QVERIFY(exists(arrived.toUtf8().constData()));
        if (!gone.isEmpty())
            QVERIFY(!exists(gone.toUtf8().constData()));
    }

    // Closing the window while its paste runs as a job, the copy of a file under way: the
    // paste stops as with "Stop", the window closes when it has, the source is whole and
    // no part of the file being copied is left at the destination.
    void closedWhileItsPasteRuns()
    {
        Fixture f;
        // 4 MiB, so the copy of this file is what the close interrupts.
        const QByteArray data(4 * 1024 * 1024, 'p');
        TestEnv::writeFile(QStringLiteral("C:\\Data\\Under\\stor.bin"), data);
        TestEnv::writeFile(QStringLiteral("C:\\Data\\Under\\z.txt"), "z");
        QVERIFY(f.selectInFiles(QStringLiteral("C:\\Data"), {"Under"}));
        f.w->controls().Copy->trigger();
        f.selectFolder(QStringLiteral("D:\\Arkiv"));
        QPointer<Twinform> w = f.w;
        QPointer<QWidget> frame = w->parentWidget();
        QThread *worker = nullptr;
        // Called for every file with its source, its destination and the actual copy. For stor.bin
        // it records the thread it runs on and closes the frame through a blocking queued call,
        // waiting until close has run on the frame's thread.
        f.host->engine.copyFunction = [&](const QString &s, const QString &,
                                          const std::function<platform::FsResult()> &kopi) {
            if (s.endsWith(QStringLiteral("stor.bin"))) {
                worker = QThread::currentThread();
                // The user closes the window while the file is copied.
                QMetaObject::invokeMethod(frame.data(), "close", Qt::BlockingQueuedConnection);
            }
            // The copy itself still runs after the close has returned. The checks below expect the
            // stopped paste to leave neither stor.bin nor z.txt at the destination.
            return kopi();
        };
        DialogDriver d;
        d.expect().press(QStringLiteral("OK")); // the copy error the stopped paste ends with
        f.w->controls().Paste->trigger();
        // The blocking queued call above needs the hook to run off the GUI thread, and this
        // confirms it did.
        QVERIFY(worker && worker != QThread::currentThread()); // the copy ran on a worker
        QCOMPARE(d.count(), 1);
        QTRY_VERIFY(frame.isNull());
        QVERIFY(w.isNull());
        QCOMPARE(TestEnv::readFile(QStringLiteral("C:\\Data\\Under\\stor.bin")), data);
        QVERIFY(!platform::pathExists(QStringLiteral("D:\\Arkiv\\Under\\stor.bin")));
        QVERIFY(!platform::pathExists(QStringLiteral("D:\\Arkiv\\Under\\z.txt")));
        // Waits until every job has ended.
        QTRY_COMPARE(Job::alive(), 0);
    }

    // Select all gives the 4 elements and then disables itself. Deselect leaves 0. Inverting a
    // selection of a.txt gives 3, with a.txt no longer selected.
    void selectionCommands()
    {
        Fixture f;
        QVERIFY(f.selectInFiles(QStringLiteral("C:\\Data"), {"a.txt"}));
        f.w->controls().selectAlleElementer->trigger();
        QCOMPARE(f.w->controls().FilStruktur->selectedItems().size(), 4);
        QVERIFY(!f.enabled(f.w->controls().selectAlleElementer));
        f.w->controls().deselectElementer->trigger();
        QCOMPARE(f.w->controls().FilStruktur->selectedItems().size(), 0);
        QVERIFY(f.selectInFiles(QStringLiteral("C:\\Data"), {"a.txt"}));
        f.w->controls().inverterSelection->trigger();
        QCOMPARE(f.w->controls().FilStruktur->selectedItems().size(), 3);
        QVERIFY(!nodeFor(f.w->controls().FilStruktur, QStringLiteral("C:\\Data\\a.txt"))->isSelected());
    }
};

// Creates the application and runs every private slot, each _data slot feeding its test's rows.
// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
