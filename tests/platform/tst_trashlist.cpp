// Seeing and restoring the recycle bin with real trash folders: what the program or
// trash-put (trash-cli) trashed is listed as trash-list lists it, comes back where it was
// (parents made again, a taken name never replaced), and damaged info files are listed as
// well as they can be without ever sending a file outside its volume.
#include "hostfiles.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/hostname.h"
#include "platform/pathmap.h"
#include "platform/trash.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QtTest>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

// The home trash under root/xdg, where trash-cli finds it through XDG_DATA_HOME.
QString useXdgTrash(TestEnv &env)
{
    const QString data = env.root() + "/xdg";
    env.env().trashHome = QFile::encodeName(data + "/Trash");
    env.apply();
    return data;
}

bool haveTrashCli() { return !QStandardPaths::findExecutable(QStringLiteral("trash-list")).isEmpty(); }

// Runs a trash-cli tool with the test's home trash; its standard output.
QByteArray trashCli(const QString &tool, const QString &xdgData, const QStringList &args = {})
{
    QProcess p;
    QProcessEnvironment penv = QProcessEnvironment::systemEnvironment();
    penv.insert(QStringLiteral("XDG_DATA_HOME"), xdgData);
    penv.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(penv);
    p.start(QStandardPaths::findExecutable(tool), args);
    if (!p.waitForFinished(60000))
        return {};
    return p.readAllStandardOutput();
}

// trash-list's original paths below root (the machine's own trashes left out), as text:
// trash-cli shows bytes that are not UTF-8 as U+FFFD, so both sides are read that way.
QSet<QString> trashListPaths(const QString &xdgData, const QString &root)
{
    QSet<QString> out;
    for (const QByteArray &line : trashCli(QStringLiteral("trash-list"), xdgData).split('\n')) {
        if (line.size() < 21)
            continue;
        const QString path = QString::fromUtf8(line.mid(20));
        if (path.startsWith(root + '/'))
            out.insert(path);
    }
    return out;
}

QSet<QString> ourPaths(const QList<TrashEntry> &entries)
{
    QSet<QString> out;
    for (const TrashEntry &e : entries)
        out.insert(QString::fromUtf8(e.originalHost));
    return out;
}

QList<TrashEntry> listAll() { return listTrash(trashFolders(trashPlaces())); }

} // namespace

class TestTrashList : public QObject
{
    Q_OBJECT
private slots:
    // The info file's own parts: Path decoded to bytes, the date in local time, other
    // groups and keys ignored, damage seen.
    void parsesInfoFiles_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QString>("date");
        QTest::newRow("plain") << QByteArray("[Trash Info]\nPath=/a/b%20c.txt\nDeletionDate=2024-05-06T07:08:09\n")
                               << true << QByteArray("/a/b c.txt") << "2024-05-06T07:08:09";
        QTest::newRow("crlf, comment") << QByteArray(
            "# x\r\n[Trash Info]\r\nDeletionDate=2024-05-06T07:08:09\r\nPath=rel/x\r\n")
                                       << true << QByteArray("rel/x") << "2024-05-06T07:08:09";
        QTest::newRow("not utf-8") << QByteArray("[Trash Info]\nPath=/a/%FF%E6.txt\n") << true
                                   << QByteArray("/a/\xff\xe6.txt") << QString();
        QTest::newRow("no group") << QByteArray("Path=/a\nDeletionDate=2024-05-06T07:08:09\n") << false << QByteArray()
                                  << QString();
        QTest::newRow("other group") << QByteArray("[Andet]\nPath=/x\n[Trash Info]\nPath=/a\n") << true
                                     << QByteArray("/a") << QString();
        QTest::newRow("bad date") << QByteArray("[Trash Info]\nPath=/a\nDeletionDate=2024-13-45T99:00:00\n") << true
                                  << QByteArray("/a") << QString();
        QTest::newRow("empty path") << QByteArray("[Trash Info]\nPath=\n") << false << QByteArray() << QString();
        QTest::newRow("garbage") << QByteArray("\x00\xff[[\n=\n==Path\n", 12) << false << QByteArray() << QString();
    }
    void parsesInfoFiles()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, valid);
        QFETCH(QByteArray, path);
        QFETCH(QString, date);
        const TrashInfo info = parseTrashInfo(data);
        QCOMPARE(info.valid, valid);
        if (valid)
            QCOMPARE(info.path, path);
        QCOMPARE(info.deletionDate.isValid(), !date.isEmpty());
        if (!date.isEmpty())
            QCOMPARE(info.deletionDate.toString(Qt::ISODate), date);
    }

    // Where an entry may go back to: a relative path never leaves the top folder, and a
    // volume's trash never sends a file off its volume.
    void originalPlaces_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("top");
        QTest::addColumn<bool>("home");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("home absolute") << QByteArray("/home/ole/a.txt") << QByteArray("/") << true
                                       << QByteArray("/home/ole/a.txt");
        QTest::newRow("home relative") << QByteArray("home/ole/a.txt") << QByteArray("/") << true
                                       << QByteArray("/home/ole/a.txt");
        QTest::newRow("volume relative") << QByteArray("Billeder/a.jpg") << QByteArray("/media/usb") << false
                                         << QByteArray("/media/usb/Billeder/a.jpg");
        QTest::newRow("volume absolute inside")
            << QByteArray("/media/usb/./a.jpg") << QByteArray("/media/usb") << false << QByteArray("/media/usb/a.jpg");
        QTest::newRow("volume absolute outside")
            << QByteArray("/home/ole/.bashrc") << QByteArray("/media/usb") << false << QByteArray();
        QTest::newRow("sibling volume") << QByteArray("/media/usb2/a") << QByteArray("/media/usb") << false
                                        << QByteArray();
        QTest::newRow("dot dot") << QByteArray("../../etc/passwd") << QByteArray("/media/usb") << false << QByteArray();
        QTest::newRow("dot dot inside") << QByteArray("a/../b") << QByteArray("/media/usb") << false << QByteArray();
        QTest::newRow("home relative dot dot") << QByteArray("../etc/x") << QByteArray("/home") << true << QByteArray();
        QTest::newRow("the top itself") << QByteArray(".") << QByteArray("/media/usb") << false << QByteArray();
        QTest::newRow("nul") << QByteArray("a\0b", 3) << QByteArray("/media/usb") << false << QByteArray();
    }
    void originalPlaces()
    {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, top);
        QFETCH(bool, home);
        QFETCH(QByteArray, expected);
        QCOMPARE(trashOriginalHost(path, top, home), expected);
    }

    // Deleted with the program: a file, a folder, a Danish name, a name with a 0xFF byte;
    // and a file deleted with trash-put. All are listed, newest first, as trash-list lists
    // them; restoring brings each back, parents made again, and both lists agree after.
    void listsAndRestoresWhatWasTrashed()
    {
        if (!haveTrashCli())
            QSKIP("trash-cli is not installed");
        TestEnv env;
        const QString xdg = useXdgTrash(env);
        const QByteArray papir = toHost("C:\\Papir");
        const QList<QByteArray> names{"fil.txt", "mappe", "r\xc3\xa6kke \xc3\xb8\xc3\xa5.txt",
                                      "\xff"
                                      "byte.txt"};
        QVERIFY(writeHost(papir + "/fil.txt", "fil"));
        QVERIFY(writeHost(papir + "/mappe/under/a.txt", "aaaa"));
        QVERIFY(writeHost(papir + "/mappe/b.txt", "bb"));
        QVERIFY(writeHost(papir + "/" + names[2], "dansk"));
        QVERIFY(writeHost(papir + "/" + names[3], "ff"));
        QDateTime when(QDate(2026, 3, 1), QTime(10, 0, 0));
        for (const QByteArray &name : names) {
            setFixedLocalTime(when);
            when = when.addSecs(60);
            QCOMPARE(moveToTrash("C:\\Papir\\" + decodeHostName(name)), FsResult::Ok);
            QVERIFY(!hostExists(papir + '/' + name));
        }
        setFixedLocalTime({});
        QVERIFY(writeHost(papir + "/andet/putfil.txt", "put"));
        trashCli(QStringLiteral("trash-put"), xdg, {QFile::decodeName(papir + "/andet/putfil.txt")});
        QVERIFY(!hostExists(papir + "/andet/putfil.txt"));
        QVERIFY(QDir(QFile::decodeName(papir)).removeRecursively()); // the parents go too

        QList<TrashEntry> entries = listAll();
        QCOMPARE(entries.size(), 5);
        QCOMPARE(ourPaths(entries), trashListPaths(xdg, env.root()));
        // trash-put's entry is the newest (today); then the program's, last deleted first.
        QCOMPARE(entries[0].originalHost, papir + "/andet/putfil.txt");
        for (int i = 0; i < 4; ++i) {
            const TrashEntry &e = entries[4 - i];
            QCOMPARE(e.originalHost, papir + '/' + names[i]);
            QCOMPARE(e.originalPath, "C:\\Papir\\" + decodeHostName(names[i]));
            QCOMPARE(e.deletionDate, QDateTime(QDate(2026, 3, 1), QTime(10, i, 0)));
            QVERIFY(e.hasInfo && e.hasFile && e.canRestore());
            QCOMPARE(e.isFolder, i == 1);
        }
        QCOMPARE(entries[4].size, 3);
        QCOMPARE(entries[3].size, -1);
        QCOMPARE(trashEntrySize(entries[3]), 6);

        for (int i = 1; i < 5; ++i)
            QCOMPARE(restoreTrashEntry(entries[i], entries[i].originalHost), FsResult::Ok);
        QCOMPARE(readHost(papir + "/fil.txt"), QByteArray("fil"));
        QCOMPARE(readHost(papir + "/mappe/under/a.txt"), QByteArray("aaaa"));
        QCOMPARE(readHost(papir + '/' + names[2]), QByteArray("dansk"));
        QCOMPARE(readHost(papir + '/' + names[3]), QByteArray("ff"));
        entries = listAll();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(ourPaths(entries), trashListPaths(xdg, env.root()));
        QCOMPARE(ourPaths(entries), QSet<QString>{QString::fromUtf8(papir + "/andet/putfil.txt")});
        QCOMPARE(deleteTree("C:\\Papir"), FsResult::Ok); // QTemporaryDir cannot remove the 0xFF name
    }

    // A name taken at the original place is never replaced: the restore says Exists and
    // both the file there and the trashed one stay as they are.
    void takenNameIsNeverReplaced()
    {
        TestEnv env;
        TestEnv::writeFile("C:\\Papir\\notat.txt", "gammel");
        QCOMPARE(moveToTrash("C:\\Papir\\notat.txt"), FsResult::Ok);
        TestEnv::writeFile("C:\\Papir\\notat.txt", "ny");
        const QList<TrashEntry> entries = listAll();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(restoreTrashEntry(entries[0], entries[0].originalHost), FsResult::Exists);
        QCOMPARE(TestEnv::readFile("C:\\Papir\\notat.txt"), QByteArray("ny"));
        QCOMPARE(listAll().size(), 1);
        QCOMPARE(readHost(entries[0].filePath()), QByteArray("gammel"));
    }

    // A restore into a folder the user may not write to fails and loses nothing.
    void restoreThatCannotWriteKeepsTheEntry()
    {
        TestEnv env;
        TestEnv::writeFile("C:\\Laast\\fil.txt", "indhold");
        QCOMPARE(moveToTrash("C:\\Laast\\fil.txt"), FsResult::Ok);
        env.openToOthers();
        QVERIFY(::chmod(toHost("C:\\Laast").constData(), 0555) == 0);
        const QList<TrashEntry> entries = listAll();
        QCOMPARE(entries.size(), 1);
        {
            AsOrdinaryUser user;
            QVERIFY(user.ok());
            QCOMPARE(restoreTrashEntry(entries[0], entries[0].originalHost), FsResult::AccessDenied);
        }
        QVERIFY(!pathExists("C:\\Laast\\fil.txt"));
        QCOMPARE(readHost(entries[0].filePath()), QByteArray("indhold"));
        QVERIFY(hostExists(entries[0].infoPath()));
    }

    // Damaged trash contents are listed as well as they can be and never crash; what has
    // no safe place cannot be restored, and a relative path stays on its volume.
    void damagedEntriesAreListedSafely()
    {
        TestEnv env;
        const QByteArray vol = QFile::encodeName(env.root()) + "/vol";
        const QByteArray trash = vol + "/.Trash-" + QByteArray::number(::getuid());
        env.env().mounts = {MountEntry{"tmpfs", vol, QStringLiteral("tmpfs")}};
        env.addDrive(QLatin1Char('E'), DriveType::Removable, QStringLiteral("USB"), vol);
        struct Case
        {
            QByteArray name;
            QByteArray info;
            bool file;
        };
        const QList<Case> cases{
            {"rel", "[Trash Info]\nPath=Billeder/rel\nDeletionDate=2025-01-02T03:04:05\n", true},
            {"flugt", "[Trash Info]\nPath=../../flugt\nDeletionDate=2025-01-02T03:04:06\n", true},
            {"ude", "[Trash Info]\nPath=/etc/ude\n", true},
            {"ikkeutf", "[Trash Info]\nPath=%FF%FE.txt\n", true},
            {"skadet", "\xff\xfe garbage without a group", true},
            {"udenfil", "[Trash Info]\nPath=udenfil\n", false},
            {"tom", "", true},
        };
        for (const Case &c : cases) {
            QVERIFY(writeHost(trash + "/info/" + c.name + ".trashinfo", c.info));
            if (c.file)
                QVERIFY(writeHost(trash + "/files/" + c.name, "x"));
        }
        QVERIFY(writeHost(trash + "/files/foraeldreloes", "y")); // no info file
        QVERIFY(writeHost(trash + "/info/ikke en info", "z"));   // not an info file: ignored

        const QList<TrashEntry> entries = listAll();
        QCOMPARE(entries.size(), 8);
        QHash<QByteArray, TrashEntry> by;
        for (const TrashEntry &e : entries)
            by.insert(e.name, e);
        QCOMPARE(by["rel"].originalHost, vol + "/Billeder/rel");
        QCOMPARE(by["rel"].originalPath, QStringLiteral("E:\\Billeder\\rel"));
        QVERIFY(by["rel"].canRestore());
        QCOMPARE(entries.first().name, QByteArray("flugt")); // the newest dated entry
        for (const char *bad : {"flugt", "ude", "skadet", "tom", "foraeldreloes"}) {
            QVERIFY2(!by[bad].canRestore(), bad);
            QCOMPARE(by[bad].shownPath(), QString::fromLatin1(bad));
        }
        QVERIFY(!by["udenfil"].canRestore());
        QCOMPARE(by["udenfil"].shownPath(), QStringLiteral("E:\\udenfil"));
        QCOMPARE(by["ikkeutf"].originalHost, vol + "/\xff\xfe.txt");
        QCOMPARE(encodeHostName(by["ikkeutf"].originalPath.mid(3)), QByteArray("\xff\xfe.txt"));
        QVERIFY(by["udenfil"].hasInfo && !by["udenfil"].hasFile);
        QVERIFY(!by["foraeldreloes"].hasInfo && by["foraeldreloes"].hasFile);
        QCOMPARE(by["foraeldreloes"].size, 1);

        // Restoring the relative one makes its folder on the volume; removing the orphan
        // and the one without a file clears them.
        QCOMPARE(restoreTrashEntry(by["rel"], by["rel"].originalHost), FsResult::Ok);
        QCOMPARE(readHost(vol + "/Billeder/rel"), QByteArray("x"));
        QCOMPARE(deleteTrashEntry(by["foraeldreloes"]), FsResult::Ok);
        QCOMPARE(deleteTrashEntry(by["udenfil"]), FsResult::Ok);
        QCOMPARE(listAll().size(), 5);
    }

    // A volume's trash on a tmpfs mounted as a removable drive: the program trashes into
    // the volume's own .Trash-UID, lists the entry with its drive letter as trash-list
    // does, and restores it there.
    void removableVolumeTrash_data()
    {
        QTest::addColumn<bool>("shared");
        QTest::newRow("own .Trash-UID") << false;
        QTest::newRow("shared .Trash with the sticky bit") << true;
    }
    void removableVolumeTrash()
    {
        QFETCH(bool, shared);
        if (::getuid() != 0)
            QSKIP("mounting a small tmpfs needs root; this test runs only as root");
        TestEnv env;
        const QString xdg = useXdgTrash(env);
        const QByteArray usb = QFile::encodeName(env.root()) + "/usb";
        QVERIFY(QDir().mkpath(QFile::decodeName(usb)));
        if (::mount("tmpfs", usb.constData(), "tmpfs", 0, "size=2m") != 0)
            QSKIP("no tmpfs can be mounted here");
        const auto unmount = qScopeGuard([&] { ::umount2(usb.constData(), MNT_DETACH); });
        env.env().mounts = {MountEntry{"tmpfs", usb, QStringLiteral("tmpfs")}};
        env.addDrive(QLatin1Char('E'), DriveType::Removable, QStringLiteral("USB"), usb);
        if (shared)
            QVERIFY(::mkdir((usb + "/.Trash").constData(), 01777) == 0
                    && ::chmod((usb + "/.Trash").constData(), 01777) == 0);
        TestEnv::writeFile("E:\\Billeder\\ferie \xc3\xa6.jpg", "jpg");
        QCOMPARE(moveToTrash(QString::fromUtf8("E:\\Billeder\\ferie æ.jpg")), FsResult::Ok);
        const QByteArray uid = QByteArray::number(::getuid());
        QVERIFY(hostExists(usb + (shared ? "/.Trash/" + uid : "/.Trash-" + uid) + "/files/ferie \xc3\xa6.jpg"));

        QList<TrashEntry> entries = listAll();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].originalPath, QString::fromUtf8("E:\\Billeder\\ferie æ.jpg"));
        if (haveTrashCli())
            QCOMPARE(ourPaths(entries), trashListPaths(xdg, env.root()));
        QVERIFY(QDir(QFile::decodeName(usb + "/Billeder")).removeRecursively());
        QCOMPARE(restoreTrashEntry(entries[0], entries[0].originalHost), FsResult::Ok);
        QCOMPARE(TestEnv::readFile(QString::fromUtf8("E:\\Billeder\\ferie æ.jpg")), QByteArray("jpg"));
        QVERIFY(listAll().isEmpty());
        if (haveTrashCli())
            QVERIFY(trashListPaths(xdg, env.root()).isEmpty());
    }

    // An entry whose trash lies on another device than its place (as a desktop that
    // copies into the home trash leaves it) is copied back whole, then leaves the trash.
    void restoresAcrossDevices()
    {
        if (::getuid() != 0)
            QSKIP("mounting a small tmpfs needs root; this test runs only as root");
        TestEnv env;
        const QByteArray usb = QFile::encodeName(env.root()) + "/usb";
        QVERIFY(QDir().mkpath(QFile::decodeName(usb)));
        if (::mount("tmpfs", usb.constData(), "tmpfs", 0, "size=2m") != 0)
            QSKIP("no tmpfs can be mounted here");
        const auto unmount = qScopeGuard([&] { ::umount2(usb.constData(), MNT_DETACH); });
        const QByteArray trash = env.env().trashHome;
        QVERIFY(writeHost(trash + "/files/mappe/under/a.txt", "aaa"));
        QVERIFY(::symlink("under/a.txt", (trash + "/files/mappe/link").constData()) == 0);
        QVERIFY(writeHost(trash + "/files/fil.txt", "fil"));
        QVERIFY(writeHost(trash + "/info/mappe.trashinfo", "[Trash Info]\nPath=" + usb + "/ny/mappe\n"));
        QVERIFY(writeHost(trash + "/info/fil.txt.trashinfo", "[Trash Info]\nPath=" + usb + "/fil.txt\n"));
        QVERIFY(writeHost(usb + "/fil.txt", "optaget"));
        const QList<TrashEntry> entries = listAll();
        QCOMPARE(entries.size(), 2);
        for (const TrashEntry &e : entries) {
            if (e.name == "fil.txt") {
                QCOMPARE(restoreTrashEntry(e, e.originalHost), FsResult::Exists);
                QCOMPARE(readHost(usb + "/fil.txt"), QByteArray("optaget"));
            } else {
                QCOMPARE(restoreTrashEntry(e, e.originalHost), FsResult::Ok);
            }
        }
        QCOMPARE(readHost(usb + "/ny/mappe/under/a.txt"), QByteArray("aaa"));
        QCOMPARE(readHost(usb + "/ny/mappe/link"), QByteArray("aaa"));
        char link[64] = {};
        QVERIFY(::readlink((usb + "/ny/mappe/link").constData(), link, sizeof link - 1) > 0);
        QCOMPARE(QByteArray(link), QByteArray("under/a.txt"));
        QCOMPARE(listAll().size(), 1);
        QVERIFY(!hostExists(trash + "/files/mappe"));
        QCOMPARE(readHost(trash + "/files/fil.txt"), QByteArray("fil"));
    }

    // The directorysizes cache loses the lines of entries that leave the trash and keeps
    // the others byte for byte.
    void directorySizesForgetsRemovedEntries()
    {
        TestEnv env;
        const QByteArray trash = env.env().trashHome;
        QVERIFY(writeHost(trash + "/directorysizes", "4096 1700000000 en\n8192 1700000001 to%20%C3%A6\n"));
        QVERIFY(forgetDirectorySizes(trash, {"to \xc3\xa6"}));
        QCOMPARE(readHost(trash + "/directorysizes"), QByteArray("4096 1700000000 en\n"));
        QVERIFY(forgetDirectorySizes(trash, {"ingen"}));
        QCOMPARE(readHost(trash + "/directorysizes"), QByteArray("4096 1700000000 en\n"));
        QVERIFY(forgetDirectorySizes(trash + "/mangler", {"en"})); // no cache: nothing to do
    }
};

QTEST_GUILESS_MAIN(TestTrashList)
#include "tst_trashlist.moc"
