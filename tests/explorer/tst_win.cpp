// The explorer window in a minimal main window, on real folders of two test drives.
#include "dialogdriver.h"
#include "engine/StrukturRec.h"
#include "explorer/win.h"
#include "explorerfixture.h"
#include "platform/driveprobe.h"
#include "platform/files.h"
#include "platform/textfile.h"
#include "testenv.h"
#include "trees/KopierPaste.h"

#include <QLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {

// Gathers the visible text of every tab, left to right, so a whole tab row can be compared in one
// check against a list such as {"C:", "Data", "Billeder"}.
QStringList tabTexts(const QTabBar *bar)
{
    QStringList out;
    for (int i = 0; i < bar->count(); ++i)
        out << bar->tabText(i);
    return out;
}

// Plants a state file in the options folder before a window opens. The name is joined to `opt`
// with a backslash, so `file` must be a bare name such as "winOpt.txt".
void writeState(const QString &file, const QByteArray &content)
{
    TestEnv::writeFile(opt + QLatin1Char('\\') + file, content);
}

// Each test gets a fresh environment with these folders on drives C and D. Files are written into
// them per test, and the window is opened only after that.
struct Fixture : ExplorerFixture
{
    Fixture()
        : ExplorerFixture({QStringLiteral("C:\\Data\\Billeder"), QStringLiteral("C:\\Kilde\\Under"),
                           QStringLiteral("C:\\Mål"), QStringLiteral("D:\\Arkiv"), QStringLiteral("D:\\Mål")})
    {}

    // A window is closed through its parent sub-window. Flushing the deferred deletes destroys it
    // now, so its close work (freeing its number and tab, writing winOpt.txt) is done before the
    // next check.
    static void close(Twinform *w)
    {
        w->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Shows a folder in the file tree as the main window does.
    static void showFolder(Twinform *w, const QString &folder)
    {
        // The file tree is made the active structure before it is built. `DirectoryChange(true)`
        // then updates the tabs and host fields the way a folder change from the main window
        // would.
        w->funkX->SetAktiveStruktur(2);
        w->funkX->makeStruktur2(folder, false);
        w->DirectoryChange(true);
    }

    // Lines of winOpt.txt as the last closed window left them. Tests read them with `value()` or
    // index them only after checking the count.
    static QStringList state() { return platform::readLines(opt + QStringLiteral("\\winOpt.txt")); }
};

} // namespace

// Each slot builds its own Fixture, so no window, file or setting carries over from one test to
// the next.
class TestWin : public QObject
{
    Q_OBJECT
private slots:
    // Window numbers and tab titles: numbers count from 1 in opening order and are given out again
    // once every window is closed.
    void numbersAndTabs()
    {
        Fixture f;
        Twinform *w1 = f.open();
        Twinform *w2 = f.open();
        QCOMPARE(w1->windowTitle(), QStringLiteral("1. Stifinder"));
        QCOMPARE(w2->windowTitle(), QStringLiteral("2. Stifinder"));
        QCOMPARE(f.host->tabs, QStringList({"1. Stifinder", "2. Stifinder"}));
        // A window returned by `open()` has finished starting: it is ready for operations and no
        // longer in its start-up phase.
        QVERIFY(w1->funkReady && !w1->opstart);
        QCOMPARE(f.host->settings.values.ProgramNo, 1);

        Fixture::close(w1);
        Fixture::close(w2);
        QVERIFY(f.host->tabs.isEmpty());
        // With both windows gone, the next one takes number 1 again rather than 3.
        QCOMPARE(f.open()->windowTitle(), QStringLiteral("1. Stifinder"));
    }

    // A window handed only its options works without copy lists, tabs or starts: it opens
    // on a folder, and copy, cut and run find nothing to use and change no file.
    void worksWithOnlyItsOptions()
    {
        // No ExplorerFixture here. Only a test environment and the options folder are made, so the
        // window sees nothing but `settings`.
        TestEnv env;
        TestEnv::makeFolders(opt);
        TestEnv::writeFile(QStringLiteral("C:\\Data\\a.txt"));
        PlainExplorerSettings settings;
        settings.values.OptMappe = opt;
        ExplorerServices services;
        services.settings = &settings;
        // A QPointer lets the final check see that closing really destroyed the window. A plain
        // pointer would dangle.
        QPointer<Twinform> w = new Twinform(services);
        w->show();
        w->FormActivate();
        // Waits until the window's background listing has finished before the trees are used.
        QVERIFY(ExplorerFixture::settle(w));
        w->funkX->SetAktiveStruktur(2);
        w->funkX->makeStruktur2(QStringLiteral("C:\\Data"), false);
        QTreeWidgetItem *node = nodeFor(w->controls().FilStruktur, QStringLiteral("C:\\Data\\a.txt"));
        QVERIFY(node);
        w->controls().FilStruktur->setCurrentItem(node);
        w->FilStrukturClick();
        QVERIFY(w->funkReady);
        // Each action is fired once. With no copy lists, tabs or start services behind them, none
        // may throw, block or leave the window busy.
        for (QAction *a : {w->controls().Copy, w->controls().Cut, w->controls().AnnullerKopiering, w->controls().aRun})
            a->trigger();
        QVERIFY(w->funkReady);
        QVERIFY(settings.values.DelAfterPasteCheck); // the cut reached the options
        // The file still holds what the one-argument `writeFile` put there, "x", so none of the
        // actions wrote, moved or deleted it.
        QVERIFY(TestEnv::readFile(QStringLiteral("C:\\Data\\a.txt")) == "x");
        w->close();
        // Closing schedules deletion. Flushing deferred deletes makes the QPointer null if the
        // window was freed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!w);
    }

    // Every window writes winOpt.txt as it closes; the next one starts where the last left off.
    void lastClosedWins()
    {
        // Two windows on different folders. Each close rewrites winOpt.txt, so the file reflects
        // whichever window closed last.
        Fixture f;
        Twinform *a = f.open();
        Twinform *b = f.open();
        Fixture::showFolder(a, QStringLiteral("C:\\Data"));
        Fixture::showFolder(b, QStringLiteral("D:\\Arkiv"));
        Fixture::close(a);
        // The second line holds the file tree's folder. After `a` closes it is still `a`'s
        // C:\Data.
        QCOMPARE(Fixture::state().value(1), QStringLiteral("C:\\Data"));
        Fixture::close(b);
        const QStringList s = Fixture::state();
        // A full state has six lines. The fourth is the path of the saved folder structure,
        // LastStruktur.txt in the options folder.
        QCOMPARE(s.size(), 6);
        QCOMPARE(s[1], QStringLiteral("D:\\Arkiv"));
        QCOMPARE(s[3], opt + QStringLiteral("\\LastStruktur.txt"));

        Twinform *c = f.open();
        // The new window reads the state `b` left: it opens on D:\Arkiv with the folder tree
        // (structure 1) active.
        QCOMPARE(c->funkX->FilMappe(), QStringLiteral("D:\\Arkiv"));
        QCOMPARE(c->funkX->AktiveStruktur(), 1);
    }

    // The saved structure file names only drive D. Line three of winOpt.txt, "3", is read as
    // LastStrukturNo, and line four points at that structure file.
    void singleDriveStructure()
    {
        Fixture f;
        writeState(QStringLiteral("LastStruktur.txt"), "D:\r\n");
        writeState(QStringLiteral("winOpt.txt"),
                   "D:\r\nD:\\Arkiv\r\n3\r\n" + opt.toUtf8() + "\\LastStruktur.txt\r\n1\r\n\r\n");
        Twinform *w = f.open();
        // Only the drive listed in LastStruktur.txt is shown, so the folder tree has exactly one
        // top-level node.
        QCOMPARE(w->controls().MappeStruktur->topLevelItemCount(), 1);
        QCOMPARE(recordOf(w->controls().MappeStruktur->topLevelItem(0)).mappe, QStringLiteral("D:"));
        QVERIFY(nodeFor(w->controls().MappeStruktur, QStringLiteral("D:\\Arkiv"))); // the drive is expanded
        QCOMPARE(f.host->engine.mainLink.LastStrukturNo, 3);
    }

    // A state naming a file that still exists opens with that file selected.
    void savedFileSelected()
    {
        // Two files in the folder. hus.png comes first in the listing, which is why a selection of
        // the first node would not prove that the saved file was restored.
        Fixture f;
        TestEnv::writeFile(QStringLiteral("C:\\Data\\Billeder\\strand.jpg"));
        TestEnv::writeFile(QStringLiteral("C:\\Data\\Billeder\\hus.png"));
        writeState(QStringLiteral("winOpt.txt"),
                   "C:\\Data\r\nD:\\Arkiv\r\n0\r\n\r\n1\r\nC:\\Data\\Billeder\\strand.jpg\r\n");
        Twinform *w = f.open();
        // The file tree opens on the folder of the saved file, not on the folder in line two.
        QCOMPARE(w->funkX->FilMappe(), QStringLiteral("C:\\Data\\Billeder"));
        // The file's node is selected when the listing job has handed it over. Until then the
        // first node (hus.png) may stand selected in its place, so the whole listing is
        // waited for: the batch that brings strand.jpg can come later on a busy machine.
        QVERIFY(Fixture::settle(w));
        const QList<QTreeWidgetItem *> selected = w->controls().FilStruktur->selectedItems();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first()->text(0), QStringLiteral("strand.jpg"));
        // History entries are "path|name". The entry comes from the restored folder, and QTRY
        // waits for it because it may be recorded from the event loop.
        QTRY_VERIFY(f.host->history.contains(QStringLiteral("C:\\Data\\Billeder|Billeder")));
    }

    // A saved place on a drive that does not answer (a share whose server has gone) is not
    // looked at: the window opens at once on the drives that answer.
    void savedPlaceOnADriveThatNeverAnswers()
    {
        // Drive D is made to hang: every drive question for its host folder spins until released.
        Fixture f;
        const QByteArray hung = QFile::encodeName(f.env.root() + QStringLiteral("/D"));
        // The flag is shared, and the hook holds its own copy. A question still spinning after
        // this function returns therefore still reads a live flag.
        auto answer = std::make_shared<std::atomic<bool>>(false);
        // The drive wait is cut to 100 ms for this test. The old value is kept so the guard can
        // put it back.
        const int wait = std::exchange(platform::driveWaitMs(), 100);
        // Order matters in the guard. Setting the flag first frees any question stuck in the loop.
        // Then the hook is removed and the wait restored, so later tests see normal drive probing.
        const auto release = qScopeGuard([answer, wait] {
            *answer = true;
            platform::setDriveQuestion(nullptr);
            platform::driveWaitMs() = wait;
        });
        // Every drive other than the hung one answers Ready at once. The hung one answers Ready
        // too, but only after release.
        platform::setDriveQuestion([hung, answer](const QByteArray &host) {
            while (host == hung && !*answer)
                QThread::msleep(5);
            return platform::DriveAnswer::Ready;
        });
        writeState(QStringLiteral("winOpt.txt"), "D:\\Arkiv\r\nD:\\Arkiv\r\n0\r\n\r\n1\r\nD:\\Arkiv\\a.txt\r\n");
        QElapsedTimer clock;
        clock.start();
        Twinform *w = f.open();
        // Opening must not wait on D. With a 100 ms drive wait, three seconds leaves wide room
        // while still catching a window that blocks on the hung share.
        QVERIFY(clock.elapsed() < 3000);
        QVERIFY(Fixture::settle(w));
        // The saved D:\Arkiv was not used. The file tree falls back to the root of drive C, and
        // D:\Arkiv is never expanded in the folder tree.
        QCOMPARE(w->funkX->FilMappe(), QStringLiteral("C:"));
        QVERIFY(!nodeFor(w->controls().MappeStruktur, QStringLiteral("D:\\Arkiv")));
    }

    // Each row is a damaged winOpt.txt, paired with the folder the file tree must show and the
    // LastStrukturNo that must result.
    void badStateFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("filMappe");
        QTest::addColumn<int>("lastStrukturNo");
        // Only two lines: the second line still counts, so the file tree opens on C:\Data even
        // though line one names a missing folder.
        QTest::newRow("two lines") << QByteArray("C:\\Borte\r\nC:\\Data\r\n") << "C:\\Data" << 0;
        // A word where the number belongs leaves LastStrukturNo at 0. The folder in line two is
        // still used.
        QTest::newRow("word in line 3") << QByteArray("C:\\Data\r\nD:\\Arkiv\r\nniveau\r\nx\r\nja\r\n\r\n")
                                        << "D:\\Arkiv" << 0;
        // Every saved place is gone, so the window falls back to "C:".
        QTest::newRow("vanished folders and file")
            << QByteArray("C:\\Borte\r\nD:\\Væk\r\n0\r\n\r\n1\r\nC:\\Borte\\f.txt\r\n") << "C:" << 0;
        // Line three says 1, but the structure file it names does not exist, so LastStrukturNo
        // stays 0.
        QTest::newRow("structure file missing")
            << QByteArray("C:\\Data\r\nC:\\Data\r\n1\r\nC:\\Vedrolin\\ole\\LastStruktur.txt\r\n1\r\n\r\n") << "C:\\Data"
            << 0;
        // The explicit length of 10 keeps the embedded zero byte. Without it the QByteArray would
        // stop at "\xff\xfe".
        QTest::newRow("binary junk") << QByteArray("\xff\xfe\x00\x01\r\n\x02\r\n", 10) << "C:" << 0;
    }
    // Whatever the state file holds, the window must open on a folder that exists and show at
    // least one node in the folder tree.
    void badStateFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, filMappe);
        QFETCH(int, lastStrukturNo);
        Fixture f;
        writeState(QStringLiteral("winOpt.txt"), content);
        Twinform *w = f.open();
        QCOMPARE(w->funkX->FilMappe(), filMappe);
        QCOMPARE(f.host->engine.mainLink.LastStrukturNo, lastStrukturNo);
        QVERIFY(w->controls().MappeStruktur->topLevelItemCount() > 0);
        QVERIFY(platform::folderExists(w->funkX->FilMappe()));
    }

    // Path tabs: one tab per part of the shown folder, with the deepest part current.
    // `StiFraFane(1)` joins the parts up to tab 1 into "C:\Data".
    void pathTabs()
    {
        Fixture f;
        Twinform *w = f.open();
        Fixture::showFolder(w, QStringLiteral("C:\\Data\\Billeder"));
        QCOMPARE(tabTexts(w->controls().stibox), QStringList({"C:", "Data", "Billeder"}));
        QCOMPARE(w->controls().stibox->currentIndex(), 2);
        QCOMPARE(w->StiFraFane(1), QStringLiteral("C:\\Data"));

        // History is emptied so that the next check sees only the entry made by the tab pick.
        f.host->history.clear();
        w->controls().stibox->setCurrentIndex(1); // the user picks "Data"
        QVERIFY(Fixture::settle(w));
        // Picking a tab moves the file tree up to that folder and makes it the active structure.
        // The tabs past the pick are dropped.
        QCOMPARE(w->funkX->FilMappe(), QStringLiteral("C:\\Data"));
        QCOMPARE(w->funkX->AktiveStruktur(), 2);
        QCOMPARE(f.host->history, QStringList{QStringLiteral("C:\\Data|Data")});
        QCOMPARE(tabTexts(w->controls().stibox), QStringList({"C:", "Data"}));
        QCOMPARE(f.host->editSti, QStringLiteral("C:\\Data\\Billeder")); // the selected folder of the file tree
    }

    // A click on a file in the file tree fills the host's edit fields from that file, and the two
    // focus buttons show swapped images.
    void directoryChangeFields()
    {
        Fixture f;
        TestEnv::writeFile(QStringLiteral("C:\\Data\\notat.txt"));
        Twinform *w = f.open();
        Fixture::showFolder(w, QStringLiteral("C:\\Data"));
        QTreeWidgetItem *file = nodeFor(w->controls().FilStruktur, QStringLiteral("C:\\Data\\notat.txt"));
        QVERIFY(file);
        w->controls().FilStruktur->clearSelection();
        w->controls().FilStruktur->setCurrentItem(file);
        w->FilStrukturClick();
        QCOMPARE(f.host->aktiveStrukturEdit, QStringLiteral("Struktur 2"));
        QCOMPARE(f.host->editSti, QStringLiteral("C:\\Data\\notat.txt"));
        QCOMPARE(f.host->aktuelleElementEdit, QStringLiteral("Fil"));
        QCOMPARE(f.host->navnEdit, QStringLiteral("notat.txt"));
        // `funkNo` is 1 after a file click. This value is what the test expects for a file
        // selected in structure 2.
        QCOMPARE(f.host->funkNo, 1);
        // Image 17 marks the focus button of the active tree and 16 the other. After
        // `FokusExecute` the first button goes back to 16.
        QCOMPARE(w->fokusImage(w->controls().Fokus), 17);
        QCOMPARE(w->fokusImage(w->controls().Fokus2), 16);

        w->FokusExecute(); // back to the folder tree
        QCOMPARE(f.host->aktiveStrukturEdit, QStringLiteral("Struktur 1"));
        QCOMPARE(w->fokusImage(w->controls().Fokus), 16);
        // With the folder tree active, the path field shows the folder tree's current folder.
        QCOMPARE(f.host->editSti, w->funkX->DirMappe());
    }

    // `gemStruk` saves the shown place to gemHent.txt; `hentStruk` goes back to it. Saving
    // disables both actions until the selection changes.
    void saveAndLoadStructures()
    {
        Fixture f;
        Twinform *w = f.open();
        Fixture::showFolder(w, QStringLiteral("D:\\Arkiv"));
        w->controls().gemStruk->trigger();
        QVERIFY(!w->controls().gemStruk->isEnabled() && !w->controls().hentStruk->isEnabled());
        // The second line of gemHent.txt is the saved file tree folder.
        QCOMPARE(platform::readLines(opt + QStringLiteral("\\gemHent.txt")).value(1), QStringLiteral("D:\\Arkiv"));

        Fixture::showFolder(w, QStringLiteral("C:\\Data"));
        // A selection change enables both.
        w->controls().FilStruktur->setCurrentItem(w->controls().FilStruktur->topLevelItem(0));
        QVERIFY(w->controls().hentStruk->isEnabled());
        w->controls().hentStruk->trigger();
        // Loading restores the saved folder, and the path tabs are rebuilt for it.
        QCOMPARE(w->funkX->FilMappe(), QStringLiteral("D:\\Arkiv"));
        QCOMPARE(tabTexts(w->controls().stibox), QStringList({"D:", "Arkiv"}));
    }

    // Dragging elements onto a folder: the same drive moves, another drive copies.
    void dragAndDrop_data()
    {
        // `sletAldrig` feeds DragDropCheck. When it is set, a drop never deletes the source, even
        // on the same drive.
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("sletAldrig");
        QTest::addColumn<bool>("moved");
        QTest::newRow("same drive moves") << "C:\\Mål" << false << true;
        QTest::newRow("other drive copies") << "D:\\Mål" << false << false;
        QTest::newRow("never delete after a drop") << "C:\\Mål" << true << false;
    }
    void dragAndDrop()
    {
        QFETCH(QString, target);
        QFETCH(bool, sletAldrig);
        QFETCH(bool, moved);
        Fixture f;
        TestEnv::writeFile(QStringLiteral("C:\\Kilde\\a.txt"), "indhold");
        f.host->settings.values.DragDropCheck = sletAldrig;
        Twinform *w = f.open();
        Fixture::showFolder(w, QStringLiteral("C:\\Kilde"));
        QTreeWidgetItem *file = nodeFor(w->controls().FilStruktur, QStringLiteral("C:\\Kilde\\a.txt"));
        w->controls().FilStruktur->clearSelection();
        file->setSelected(true);
        // Starting a drag from a selected file succeeds and records the source drive as "C:\". The
        // drop later compares it with the target's drive.
        QVERIFY(w->controls().FilStruktur->onStartDrag());
        QCOMPARE(w->DrevSource, QStringLiteral("C:\\"));

        w->funkX->udfoldStruktur1(target, false);
        QTreeWidgetItem *dest = nodeFor(w->controls().MappeStruktur, target);
        QVERIFY(dest);
        // The drop lands at the middle of the target folder's node, the way a real mouse release
        // over that node would, and passes on the drive recorded at drag start.
        emit w->controls().MappeStruktur->elementsDropped(w->controls().MappeStruktur->visualItemRect(dest).center(),
                                                          w->DrevSource);
        // The source tree hears that the drag is over only after the drop has been handled,
        // matching the order of a real drag.
        emit w->controls().FilStruktur->dragEnded();

        QCOMPARE(TestEnv::readFile(target + QStringLiteral("\\a.txt")), QByteArray("indhold"));
        QCOMPARE(platform::fileExists(QStringLiteral("C:\\Kilde\\a.txt")), !moved);
        QCOMPARE(f.host->status, QStringLiteral("Der blev kopieret til destinationen"));
        // After the drop, every piece of drag state is reset: no cut pending, no source drive. The
        // window is ready again and the host is told an action finished.
        QVERIFY(!f.host->settings.values.DelAfterPasteCheck && w->DrevSource.isEmpty() && w->funkReady
                && f.host->actionDone);
        QCOMPARE(w->funkX->FilMappe(), target); // the file tree shows the destination
    }

    // A drop on the file tree takes the drive of the folder it lands in, not the folder tree's.
    void dropOnFileTreeUsesItsFolder()
    {
        // A subfolder of C is dragged from the folder tree, and the drop lands in the file tree
        // showing D:\Arkiv.
        Fixture f;
        TestEnv::writeFile(QStringLiteral("C:\\Kilde\\Under\\b.txt"));
        Twinform *w = f.open();
        w->funkX->SetAktiveStruktur(1);
        w->funkX->udfoldStruktur1(QStringLiteral("C:\\Kilde\\Under"), false);
        QVERIFY(w->controls().MappeStruktur->onStartDrag());
        Fixture::showFolder(w, QStringLiteral("D:\\Arkiv"));
        // A point near the bottom left of the file tree's viewport, where the drop falls into the
        // folder the tree shows rather than onto a listed entry.
        emit w->controls().FilStruktur->elementsDropped(QPoint(5, w->controls().FilStruktur->viewport()->height() - 3),
                                                        w->DrevSource);
        emit w->controls().MappeStruktur->dragEnded();
        // D:\Arkiv is on another drive than the source, so the folder is copied and the source
        // stays.
        QVERIFY(platform::fileExists(QStringLiteral("D:\\Arkiv\\Under\\b.txt")));
        QVERIFY(platform::fileExists(QStringLiteral("C:\\Kilde\\Under\\b.txt")));
    }

    // Paths dropped from another program are registered in the copy lists; a paste of
    // them never moves: their drive is not known to the window.
    void filesFromOtherPrograms()
    {
        // Of the three dropped paths, only the ones that exist are registered: the file in the
        // file list, the folder in the folder list. The missing file is left out.
        Fixture f;
        TestEnv::writeFile(QStringLiteral("C:\\Kilde\\c.txt"));
        Twinform *w = f.open();
        w->WMDropFiles({QStringLiteral("C:\\Kilde\\c.txt"), QStringLiteral("C:\\Kilde\\findes-ikke.txt"),
                        QStringLiteral("C:\\Kilde\\Under")});
        QCOMPARE(f.host->fileList->topLevelItemCount(), 1);
        QCOMPARE(f.host->fileList->topLevelItem(0)->text(1), QStringLiteral("C:\\Kilde\\c.txt"));
        QCOMPARE(f.host->folderList->topLevelItem(0)->text(1), QStringLiteral("C:\\Kilde\\Under"));
        w->funkX->udfoldStruktur1(QStringLiteral("C:\\Mål"), false);
        QTreeWidgetItem *dest = nodeFor(w->controls().MappeStruktur, QStringLiteral("C:\\Mål"));
        // An empty source drive stands for a drop from outside the window. It copies even though
        // source and target are both on C.
        emit w->controls().MappeStruktur->elementsDropped(w->controls().MappeStruktur->visualItemRect(dest).center(),
                                                          QString());
        QVERIFY(platform::fileExists(QStringLiteral("C:\\Mål\\c.txt")));
        QVERIFY(platform::folderExists(QStringLiteral("C:\\Mål\\Under")));
        QVERIFY(platform::fileExists(QStringLiteral("C:\\Kilde\\c.txt")));
    }

    // Copy and cut from the window: the status text, and a cut to another drive deletes
    // the sources once they have arrived.
    void copyThenCutAndPaste()
    {
        // Three files, each holding its own name, so the content read from the destination shows
        // which file arrived.
        Fixture f;
        for (const char *n : {"a.txt", "b.txt", "c.txt"})
            TestEnv::writeFile(QStringLiteral("C:\\Kilde\\") + QLatin1String(n), n);
        Twinform *w = f.open();
        Fixture::showFolder(w, QStringLiteral("C:\\Kilde"));
        w->controls().FilStruktur->clearSelection();
        for (const char *n : {"a.txt", "b.txt", "c.txt"})
            nodeFor(w->controls().FilStruktur, QStringLiteral("C:\\Kilde\\") + QLatin1String(n))->setSelected(true);
        w->funkX->SetAktiveStruktur(2);
        // A copy of three selected files reports its count in both the status line and the
        // action's status tip. It sets no cut.
        w->CopyExecute(false);
        QCOMPARE(f.host->status, QStringLiteral("Der blev kopieret 3 elementer"));
        QCOMPARE(w->controls().Copy->statusTip(), QStringLiteral("Der blev kopieret 3 elementer"));
        QVERIFY(!f.host->settings.values.DelAfterPasteCheck);
        // Cancelling the copy empties the copy lists before the cut is tried.
        w->controls().AnnullerKopiering->trigger();
        QCOMPARE(f.host->fileList->topLevelItemCount(), 0);

        w->controls().FilStruktur->clearSelection();
        nodeFor(w->controls().FilStruktur, QStringLiteral("C:\\Kilde\\b.txt"))->setSelected(true);
        w->funkX->SetAktiveStruktur(2);
        // The action is enabled by hand. `QAction::trigger` does nothing on a disabled action, and
        // the test drives it without the selection events that would enable it.
        w->controls().Cut->setEnabled(true);
        w->controls().Cut->trigger();
        // One element gives the singular "1 element" in the status text.
        QCOMPARE(f.host->status, QStringLiteral("Der blev kopieret 1 element"));
        QVERIFY(f.host->settings.values.DelAfterPasteCheck);
        w->funkX->SetAktiveStruktur(1);
        w->funkX->udfoldStruktur1(QStringLiteral("D:\\Arkiv"), false);
        // A paste to another drive with a cut pending deletes only the source that arrived. a.txt
        // was not on the lists and stays.
        w->PasteExecute();
        QCOMPARE(f.host->status, QStringLiteral("Der blev kopieret til destinationen"));
        QCOMPARE(TestEnv::readFile(QStringLiteral("D:\\Arkiv\\b.txt")), QByteArray("b.txt"));
        QVERIFY(!platform::pathExists(QStringLiteral("C:\\Kilde\\b.txt")));
        QVERIFY(platform::fileExists(QStringLiteral("C:\\Kilde\\a.txt")));
        // After the paste, the pending cut is reset and the copy lists are emptied.
        QVERIFY(!f.host->settings.values.DelAfterPasteCheck);
        QCOMPARE(f.host->fileList->topLevelItemCount(), 0); // "Ryd kopieringslister"
        QVERIFY(f.host->actionDone);
    }

    // A cut whose paste kept something back or failed deletes nothing that did not arrive.
    void cutNeverLosesASource()
    {
        // The destination already holds a.txt with other content, so the paste has to decide
        // whether to overwrite.
        Fixture f;
        TestEnv::writeFile(QStringLiteral("C:\\Kilde\\a.txt"), "ny");
        TestEnv::writeFile(QStringLiteral("C:\\Mål\\a.txt"), "gammel");
        Twinform *w = f.open();
        w->WMDropFiles({QStringLiteral("C:\\Kilde\\a.txt")});
        w->funkX->SetAktiveStruktur(1);
        w->funkX->udfoldStruktur1(QStringLiteral("C:\\Mål"), false);
        f.host->settings.values.DelAfterPasteCheck = true; // "Overskriv ikke" keeps the existing file
        w->PasteExecute();
        // What was kept back is named: the paste does not read as whole.
        QCOMPARE(f.host->status,
                 QStringLiteral("Der blev kopieret til destinationen, men ikke alt: 1 fil blev ikke overskrevet."));
        QCOMPARE(TestEnv::readFile(QStringLiteral("C:\\Mål\\a.txt")), QByteArray("gammel"));
        QCOMPARE(TestEnv::readFile(QStringLiteral("C:\\Kilde\\a.txt")), QByteArray("ny"));
        // The entry stays, unticked, so the user sees what was not moved.
        QCOMPARE(f.host->fileList->topLevelItemCount(), 1);
        QCOMPARE(f.host->fileList->topLevelItem(0)->checkState(0), Qt::Unchecked);

        // A folder dropped into its own subfolder.
        f.host->sletBeggeLister();
        w->WMDropFiles({QStringLiteral("C:\\Kilde")});
        // The destination is a subfolder of the dropped folder, which the paste must refuse before
        // it writes anything.
        w->funkX->udfoldStruktur1(QStringLiteral("C:\\Kilde\\Under"), false);
        f.host->settings.values.DelAfterPasteCheck = true;
        DialogDriver d;
        d.expect().press(QStringLiteral("OK"));
        w->PasteExecute();
        // The refusal is reported in a dialog and the process is aborted. No nested copy appears,
        // and the cut deletes nothing.
        QCOMPARE(d.text(),
                 QStringLiteral("Der mangler elementer til kopiering.\nKilde og destination er muligvist den samme."));
        QCOMPARE(f.host->status, QStringLiteral("Processen blev afbrudt, da der opstod en fejl."));
        QVERIFY(!platform::pathExists(QStringLiteral("C:\\Kilde\\Under\\Kilde")));
        QVERIFY(platform::fileExists(QStringLiteral("C:\\Kilde\\a.txt")));
    }

    // A bare drive node at the top of the folder tree cannot be dragged: `onStartDrag` refuses it.
    void bareDriveIsNotDragged()
    {
        Fixture f;
        Twinform *w = f.open();
        w->funkX->makeStruktur1();
        w->controls().MappeStruktur->setCurrentItem(w->controls().MappeStruktur->topLevelItem(0));
        QVERIFY(!w->controls().MappeStruktur->onStartDrag());
    }

    // Renaming in the file tree: editing only starts while the window is ready, and it holds the
    // window busy until the edit ends.
    void renameInPlace()
    {
        Fixture f;
        TestEnv::writeFile(QStringLiteral("C:\\Data\\a.txt"), "A");
        TestEnv::writeFile(QStringLiteral("C:\\Data\\b.txt"), "B");
        Twinform *w = f.open();
        Fixture::showFolder(w, QStringLiteral("C:\\Data"));
        QTreeWidgetItem *a = nodeFor(w->controls().FilStruktur, QStringLiteral("C:\\Data\\a.txt"));

        w->funkReady = false; // an operation runs: no edit starts
        w->controls().FilStruktur->redigerNode(a);
        QVERIFY(!w->controls().FilStruktur->findChild<QLineEdit *>());

        w->funkReady = true;
        w->controls().FilStruktur->redigerNode(a);
        auto *editor = w->controls().FilStruktur->findChild<QLineEdit *>();
        QVERIFY(editor && !w->funkReady);
        QTest::keyClick(editor, Qt::Key_Escape);
        // The editor is deleted later. Flushing deferred deletes lets the Escape handling finish
        // before readiness is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w->funkReady);
        QCOMPARE(a->text(0), QStringLiteral("a.txt"));

        // A taken name is not overwritten: the next free number is used.
        w->controls().FilStruktur->redigerNode(a);
        editor = w->controls().FilStruktur->findChild<QLineEdit *>();
        // b.txt already exists, so the rename must pick a free name instead of overwriting B.
        editor->setText(QStringLiteral("b.txt"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(a->text(0), QStringLiteral("b (1).txt")); // the editor commits from the event loop
        QCOMPARE(TestEnv::readFile(QStringLiteral("C:\\Data\\b (1).txt")), QByteArray("A"));
        QCOMPARE(TestEnv::readFile(QStringLiteral("C:\\Data\\b.txt")), QByteArray("B"));
        QVERIFY(!w->funkReady);
        // The window stays busy until the trees are rebuilt, which happens a second after the
        // rename; 20 s leaves room on a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(w->funkReady, 20000); // the trees are rebuilt after a second
        QVERIFY(Fixture::settle(w));                   // the file tree listed on a worker
        QVERIFY(nodeFor(w->controls().FilStruktur, QStringLiteral("C:\\Data\\b (1).txt")));
    }

    // Each toolbar mode chooses which structure panel shows and the text on the drive-only button.
    // Modes 1 and 2 differ only in whether the small panel sits above or below the splitter.
    void toolLineModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("large");
        QTest::addColumn<bool>("small");
        QTest::addColumn<bool>("smallAbove");
        QTest::addColumn<QString>("kunDrevText");
        QTest::newRow("Tekst") << 0 << true << false << false << "Drev";
        QTest::newRow("Oppe") << 1 << false << true << true << "";
        QTest::newRow("Nede") << 2 << false << true << false << "";
        QTest::newRow("Ude") << 3 << false << false << false << "Drev";
    }
    void toolLineModes()
    {
        QFETCH(int, mode);
        QFETCH(bool, large);
        QFETCH(bool, small);
        QFETCH(bool, smallAbove);
        QFETCH(QString, kunDrevText);
        Fixture f;
        Twinform *w = f.open();
        f.host->settings.values.strukFunk = mode;
        w->setRedskabslinje();
        QCOMPARE(!w->controls().strukFunkPanel2->isHidden(), large);
        QCOMPARE(!w->controls().strukFunkPanel->isHidden(), small);
        // The layout is activated so the panel and splitter positions are current before their y
        // values are compared.
        w->layout()->activate();
        // Position is only meaningful when the small panel is shown.
        if (small)
            QCOMPARE(w->controls().strukFunkPanel->y() < w->controls().Splitter1->y(), smallAbove);
        QCOMPARE(w->controls().KunDrev->text(), kunDrevText);
    }

    // The command bar starts visible. Its action hides it, records that in Vistoppanel, and is
    // bound to F7.
    void commandBarToggle()
    {
        Fixture f;
        Twinform *w = f.open();
        QVERIFY(!w->controls().toppanel->isHidden());
        w->controls().aTopPanel->trigger();
        QVERIFY(w->controls().toppanel->isHidden());
        QVERIFY(!f.host->settings.values.Vistoppanel);
        QCOMPARE(w->controls().aTopPanel->shortcut(), QKeySequence(Qt::Key_F7));
    }

    // Two info buttons each open one message. The driver answers both with OK and keeps their
    // texts in order, so `text(0)` belongs to the first click.
    void infoButtons()
    {
        Fixture f;
        Twinform *w = f.open();
        DialogDriver d;
        d.expect().press(QStringLiteral("OK"));
        d.expect().press(QStringLiteral("OK"));
        w->findChild<QToolButton *>(QStringLiteral("Button15a"))->click();
        w->findChild<QToolButton *>(QStringLiteral("Button37"))->click();
        QCOMPARE(d.text(0),
                 QStringLiteral(
                     "Vælg alle elementer: Ctrl+A, \nFravælg alle elementer: Ctrl+F \nInverter alle valg: Ctrl+I"));
        QCOMPARE(d.text(1),
                 QStringLiteral("Det er op til den enkelte selv at vurdere, hvorvidt de valgte filer er egnede til "
                                "Musikliste, Filmliste eller Billedliste."));
    }
};

// QTEST_MAIN supplies the application object that the widgets need and runs every private slot of
// TestWin in order.
QTEST_MAIN(TestWin)
#include "tst_win.moc"
