// The trees of an explorer window follow changes that other programs make in the folders
// they show, on real folders of the test drives.
#include "engine/StrukturRec.h"
#include "explorer/livetrees.h"
#include "explorer/win.h"
#include "explorerfixture.h"
#include "hungshare.h"
#include "platform/driveprobe.h"
#include "platform/files.h"
#include "platform/folderwatch.h"
#include "testenv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QtTest>

#include <sys/mount.h>
#include <unistd.h>

namespace {

const QString data = QStringLiteral("C:\\Data");

// How long a test waits for a change to show. A change shows well within a second (the live
// bench measures how fast); the wait is long so that a busy machine, or a sanitizer's build
// that runs several times slower, never fails a test that is right.
constexpr int within = 20000;

struct Fixture : ExplorerFixture
{
    Fixture()
        : ExplorerFixture({QStringLiteral("C:\\Data\\Billeder\\Ferie"), QStringLiteral("C:\\Data\\Breve"),
                           QStringLiteral("C:\\Kilde\\Under")})
    {
        for (const char *n : {"a.txt", "c.txt", "e.txt"})
            TestEnv::writeFile(data + QLatin1Char('\\') + QLatin1String(n), n);
    }

    QString hostPath(const QString &winPath) const { return QString::fromUtf8(env.hostOf(winPath)); }

    static void showFolder(Twinform *w, const QString &folder)
    {
        w->funkX->SetAktiveStruktur(2);
        w->funkX->makeStruktur2(folder, false);
        w->DirectoryChange(true);
    }
};

QStringList shown(const QTreeWidgetItem *parent)
{
    QStringList out;
    for (int i = 0; i < parent->childCount(); ++i)
        out << parent->child(i)->text(0);
    return out;
}

QStringList shownFiles(Twinform *w) { return shown(w->controls().FilStruktur->invisibleRootItem()); }

// What a fresh listing shows: folders, then files, each in listing order.
QStringList fresh(const QString &folder, bool foldersOnly = false)
{
    QList<platform::EntryInfo> entries;
    platform::ListOptions opt;
    opt.includeHidden = false;
    opt.foldersOnly = foldersOnly;
    platform::listFolder(folder, entries, opt);
    QStringList folders, files;
    for (const platform::EntryInfo &e : entries)
        (e.isFolder() ? folders : files) << e.name;
    return folders + files;
}

QStringList selectedNames(const QTreeWidget *tree)
{
    QStringList out;
    for (const QTreeWidgetItem *n : tree->selectedItems())
        out << n->text(0);
    out.sort();
    return out;
}

bool watching(Twinform *w, const QString &folder)
{
    return QTest::qWaitFor([&] { return w->live()->state(folder) == platform::WatchState::Watching; }, within);
}

bool anyMessageBox()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox *>(top) && top->isVisible())
            return true;
    return false;
}

} // namespace

class TestLive : public QObject
{
    Q_OBJECT
private slots:
    // Created, written, renamed and deleted outside: the file tree follows within a second,
    // in listing order, with the selection and the current node kept.
    void fileTreeFollows()
    {
        Fixture f;
        Twinform *w = f.open();
        Fixture::showFolder(w, data);
        QTreeWidget *tree = w->controls().FilStruktur;
        QVERIFY(watching(w, data));
        QTreeWidgetItem *c = nodeFor(tree, data + QStringLiteral("\\c.txt"));
        QTreeWidgetItem *e = nodeFor(tree, data + QStringLiteral("\\e.txt"));
        tree->clearSelection();
        tree->setCurrentItem(c, 0, QItemSelectionModel::Select);
        e->setSelected(true);
        const int before = w->live()->updates();

        struct Step
        {
            const char *what;
            std::function<void()> change;
        };
        const QString dir = f.hostPath(data);
        const QList<Step> steps = {
            {"file created", [&] { QFile(dir + "/b.txt").open(QIODevice::WriteOnly); }},
            {"folder created", [&] { QDir(dir).mkdir("Ny"); }},
            {"file written",
             [&] {
                 QFile file(dir + "/a.txt");
                 QVERIFY(file.open(QIODevice::Append));
                 file.write("more");
             }},
            {"file renamed", [&] { QVERIFY(QFile::rename(dir + "/c.txt", dir + "/z.txt")); }},
            {"file deleted", [&] { QVERIFY(QFile::remove(dir + "/a.txt")); }},
            {"hidden list made", [&] { QFile(dir + "/.hidden").open(QIODevice::WriteOnly); }},
            {"hidden list written",
             [&] {
                 QTest::qWait(300); // the list's creation is shown by now
                 QFile file(dir + "/.hidden");
                 QVERIFY(file.open(QIODevice::Append));
                 file.write("b.txt\n");
             }},
            {"folder deleted", [&] { QVERIFY(QDir(dir + "/Breve").removeRecursively()); }},
        };
        for (const Step &s : steps) {
            s.change();
            QTRY_VERIFY2_WITH_TIMEOUT(shownFiles(w) == fresh(data), s.what, within);
        }
        QCOMPARE(shownFiles(w), QStringList({"Billeder", "Ny", "e.txt", "z.txt"}));
        // The renamed node is the same node: still current and selected, under its new name.
        QCOMPARE(tree->currentItem(), c);
        QCOMPARE(recordOf(c).filnavn, data + QStringLiteral("\\z.txt"));
        QCOMPARE(w->funkX->Filnavn(), data + QStringLiteral("\\z.txt")); // what a command acts on
        QCOMPARE(selectedNames(tree), QStringList({"e.txt", "z.txt"}));
        QVERIFY(w->live()->updates() > before);
        QCOMPARE(w->funkX->FilMappe(), data);

        // A tree out of listing order (a caption edited in place) still ends as the listing.
        e->setText(0, QStringLiteral("0.txt"));
        QFile(dir + "/d.txt").open(QIODevice::WriteOnly);
        QTRY_COMPARE_WITH_TIMEOUT(shownFiles(w), QStringList({"Billeder", "Ny", "d.txt", "e.txt", "z.txt"}), within);
        QCOMPARE(tree->currentItem(), c);
        QVERIFY(!anyMessageBox());
    }

    // Many entries at once go in as few updates, and the tree ends as a fresh listing; the
    // scroll position stays on the node that was at the top.
    void burstAndScroll()
    {
        Fixture f;
        Twinform *w = f.open();
        Fixture::showFolder(w, data);
        QVERIFY(watching(w, data));
        QTreeWidget *tree = w->controls().FilStruktur;
        const QString dir = f.hostPath(data);
        for (int i = 0; i < 600; ++i)
            QFile(dir + QStringLiteral("/m%1.txt").arg(i, 4, 10, QLatin1Char('0'))).open(QIODevice::WriteOnly);
        QTRY_VERIFY_WITH_TIMEOUT(shownFiles(w) == fresh(data), 2 * within);
        QVERIFY(w->live()->updates() <= 5);

        tree->resize(300, 200);
        QTreeWidgetItem *top = nodeFor(tree, data + QStringLiteral("\\m0300.txt"));
        tree->scrollToItem(top, QAbstractItemView::PositionAtTop);
        QCOMPARE(tree->itemAt(0, 0), top);
        const int updates = w->live()->updates();
        for (int i = 0; i < 300; ++i)
            QFile::remove(dir + QStringLiteral("/m%1.txt").arg(i, 4, 10, QLatin1Char('0')));
        QFile(dir + QStringLiteral("/b.txt")).open(QIODevice::WriteOnly);
        QTRY_VERIFY_WITH_TIMEOUT(shownFiles(w) == fresh(data), 2 * within);
        QVERIFY(w->live()->updates() - updates <= 3);
        QCOMPARE(tree->itemAt(0, 0), top);
    }

    // The folder tree's expanded folders follow too, and stay expanded; a folder deleted
    // outside goes, and the file tree that showed it shows its parent, without a message.
    void folderTreeAndDeletedFolder()
    {
        Fixture f;
        Twinform *w = f.open();
        QTreeWidget *folders = w->controls().MappeStruktur;
        ExplorerFixture::selectFolder(w, QStringLiteral("C:\\Data\\Billeder\\Ferie"));
        QTreeWidgetItem *dataNode = nodeFor(folders, data);
        QTreeWidgetItem *billeder = nodeFor(folders, QStringLiteral("C:\\Data\\Billeder"));
        QVERIFY(dataNode && billeder && billeder->isExpanded());
        QVERIFY(watching(w, data));
        QVERIFY(watching(w, QStringLiteral("C:\\Data\\Billeder\\Ferie")));
        QCOMPARE(w->funkX->FilMappe(), QStringLiteral("C:\\Data\\Billeder\\Ferie"));

        const QString dir = f.hostPath(data);
        QVERIFY(QDir(dir).mkdir("Aftaler"));
        QTRY_COMPARE_WITH_TIMEOUT(shown(dataNode), fresh(data, true), within);
        QCOMPARE(shown(dataNode), QStringList({"Aftaler", "Billeder", "Breve"}));
        QVERIFY(billeder->isExpanded());
        QCOMPARE(nodeFor(folders, QStringLiteral("C:\\Data\\Billeder")), billeder);

        // The shown folder goes: the file tree shows the folder above, the folder tree
        // loses the node and its parent becomes the current one.
        QVERIFY(QDir(dir + "/Billeder").removeRecursively());
        QTRY_COMPARE_WITH_TIMEOUT(w->funkX->FilMappe(), data, within);
        QTRY_COMPARE_WITH_TIMEOUT(shown(dataNode), QStringList({"Aftaler", "Breve"}), within);
        QTRY_COMPARE_WITH_TIMEOUT(shownFiles(w), fresh(data), within);
        QCOMPARE(folders->currentItem(), dataNode);
        QCOMPARE(w->funkX->DirMappe(), data);
        QVERIFY(!anyMessageBox());
        // The watches of what is no longer shown are let go.
        QTRY_VERIFY(!w->live()->watched().contains(QStringLiteral("C:\\Data\\Billeder\\Ferie")));
        QTRY_VERIFY(!w->live()->watched().contains(QStringLiteral("C:\\Data\\Billeder")));
    }

    // A volume unmounted under the shown folder: the folder it was mounted on is shown.
    void unmountedShowsParent()
    {
        Fixture f;
        TestEnv::makeFolders(QStringLiteral("C:\\Data\\Usb"));
        const QByteArray point = f.env.hostOf(QStringLiteral("C:\\Data\\Usb"));
        if (::geteuid() != 0 || ::mount("tmpfs", point.constData(), "tmpfs", 0, "size=1m") != 0)
            QSKIP("mounting needs root");
        auto unmount = qScopeGuard([&] { ::umount2(point.constData(), MNT_DETACH); });
        TestEnv::makeFolders(QStringLiteral("C:\\Data\\Usb\\Fotos"));
        TestEnv::writeFile(QStringLiteral("C:\\Data\\Usb\\Fotos\\a.jpg"));
        Twinform *w = f.open();
        Fixture::showFolder(w, QStringLiteral("C:\\Data\\Usb\\Fotos"));
        QVERIFY(watching(w, QStringLiteral("C:\\Data\\Usb\\Fotos")));
        QCOMPARE(shownFiles(w), QStringList({"a.jpg"}));
        QCOMPARE(::umount(point.constData()), 0);
        unmount.dismiss();
        QTRY_COMPARE_WITH_TIMEOUT(w->funkX->FilMappe(), QStringLiteral("C:\\Data\\Usb"), within);
        QTRY_COMPARE_WITH_TIMEOUT(shownFiles(w), QStringList(), within);
        QVERIFY(!anyMessageBox());
    }

    // A drive that never answers holds the watch of its own folder, never those of others.
    void hungDriveHoldsNoOtherWatch()
    {
        Fixture f;
        HungShare share; // let go before the windows close
        if (const QString failure = share.mount(); !failure.isEmpty())
            QSKIP(qPrintable(failure));
        f.env.addDrive(QLatin1Char('H'), platform::DriveType::Fixed, QStringLiteral("Hang"),
                       QFile::encodeName(share.path()));
        platform::driveWaitMs() = 100; // H: is shown as not ready without waiting the tests' long while

        // The folder tree shows C:\\Data, the file tree a folder on the drive that hangs.
        Twinform *w = f.open();
        ExplorerFixture::selectFolder(w, data);
        QTreeWidgetItem *dataNode = nodeFor(w->controls().MappeStruktur, data);
        QVERIFY(dataNode && dataNode->isExpanded());
        w->funkX->SetAktiveStruktur(2);
        w->funkX->showFolderInFileTree(QStringLiteral("H:\\Mappe"), false);
        QVERIFY(watching(w, data));
        QTest::qWait(100);
        QCOMPARE(w->live()->state(QStringLiteral("H:\\Mappe")), platform::WatchState::Pending);
        QVERIFY(QDir(f.hostPath(data)).mkdir("Ny"));
        QTRY_COMPARE_WITH_TIMEOUT(shown(dataNode), QStringList({"Billeder", "Breve", "Ny"}), within);
    }

    // One kernel watch per folder, released when nothing shows the folder any more.
    void watchesReleased()
    {
        const int base = platform::FolderWatcher::kernelWatches();
        {
            Fixture f;
            Twinform *w1 = f.open();
            Twinform *w2 = f.open();
            Fixture::showFolder(w1, data);
            Fixture::showFolder(w2, data);
            QVERIFY(watching(w1, data) && watching(w2, data));
            const int both = platform::FolderWatcher::kernelWatches();
            QVERIFY(both > base);
            Fixture::showFolder(w2, QStringLiteral("C:\\Kilde"));
            QVERIFY(watching(w2, QStringLiteral("C:\\Kilde")));
            QTRY_VERIFY(!w2->live()->watched().contains(data));
            // w1 still shows it, so its watch stays: one more folder, one more watch at most.
            QVERIFY(platform::FolderWatcher::kernelWatches() <= both + 1);
            w1->parentWidget()->close();
            w2->parentWidget()->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QTRY_COMPARE(platform::FolderWatcher::kernelWatches(), base);
    }

    // The program's own paste updates its trees once: the watch adds no second update.
    void ownPasteNotTwice()
    {
        Fixture f;
        Twinform *w = f.open();
        ExplorerFixture::selectFolder(w, QStringLiteral("C:\\Kilde\\Under"));
        Fixture::showFolder(w, data);
        QVERIFY(watching(w, data));
        w->controls().FilStruktur->clearSelection();
        nodeFor(w->controls().FilStruktur, data + QStringLiteral("\\a.txt"))->setSelected(true);
        w->funkX->SetAktiveStruktur(2);
        w->CopyExecute(false);
        w->funkX->SetAktiveStruktur(1);
        w->funkX->udfoldStruktur1(QStringLiteral("C:\\Kilde\\Under"), false);
        w->VisValgteMappe();
        QVERIFY(ExplorerFixture::settle(w));
        QVERIFY(watching(w, QStringLiteral("C:\\Kilde\\Under")));
        QTest::qWait(300);
        const int updates = w->live()->updates();
        w->PasteExecute();
        QVERIFY(ExplorerFixture::settle(w)); // the trees are listed by jobs after a paste
        QCOMPARE(shownFiles(w), QStringList({"a.txt"}));
        QTest::qWait(800);
        QCOMPARE(w->live()->updates(), updates);
        QCOMPARE(shownFiles(w), QStringList({"a.txt"}));
        // A change from outside still comes as one.
        TestEnv::writeFile(QStringLiteral("C:\\Kilde\\Under\\b.txt"));
        QTRY_COMPARE_WITH_TIMEOUT(shownFiles(w), QStringList({"a.txt", "b.txt"}), within);
        QCOMPARE(w->live()->updates(), updates + 1);
    }

    // A network drive reports no changes: the window looks when it gets the focus.
    void networkDriveCheckedOnFocus()
    {
        Fixture f;
        f.env.addDrive(QLatin1Char('N'), platform::DriveType::Remote, QStringLiteral("Fælles"));
        TestEnv::makeFolders(QStringLiteral("N:\\Delt"));
        TestEnv::writeFile(QStringLiteral("N:\\Delt\\a.txt"));
        Twinform *w = f.open();
        Fixture::showFolder(w, QStringLiteral("N:\\Delt"));
        QTRY_COMPARE(w->live()->state(QStringLiteral("N:\\Delt")), platform::WatchState::NoNotifications);
        QCOMPARE(f.host->hint.contains(QStringLiteral("netværksmappe")), true);
        QTRY_VERIFY_WITH_TIMEOUT(!w->live()->busy(), within); // the folder's time is noted
        QTest::qWait(20);                                     // so that the change below gives the folder a later time
        TestEnv::writeFile(QStringLiteral("N:\\Delt\\b.txt"));
        QTest::qWait(400);
        QCOMPARE(shownFiles(w), QStringList({"a.txt"}));
        w->FormActivate();
        QTRY_COMPARE_WITH_TIMEOUT(shownFiles(w), QStringList({"a.txt", "b.txt"}), within);
    }
};

QTEST_MAIN(TestLive)
#include "tst_live.moc"
