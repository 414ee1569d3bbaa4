// The drive table: INI file, defaults, mounted volumes, letters kept.
#include "platform/drives.h"
#include "platform/drivetable.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/mount.h>
#include <unistd.h>

using namespace platform;

class TestDriveTable : public QObject
{
    Q_OBJECT
private slots:
    void mountTableIsParsed()
    {
        const QList<MountEntry> m = parseMountTable("/dev/sdb1 /media/ole/USB\\040STICK vfat rw 0 0\n"
                                                    "proc /proc proc rw 0 0\n");
        QCOMPARE(m.size(), 2);
        QCOMPARE(m[0].mountPoint, QByteArray("/media/ole/USB STICK"));
        QCOMPARE(m[0].fsType, QStringLiteral("vfat"));
    }

    void mountsAreClassified_data()
    {
        QTest::addColumn<QByteArray>("device");
        QTest::addColumn<QByteArray>("mountPoint");
        QTest::addColumn<QString>("fs");
        QTest::addColumn<bool>("removable");
        QTest::addColumn<int>("type");
        QTest::newRow("root") << QByteArray("/dev/sda1") << QByteArray("/") << "ext4" << false
                              << int(DriveType::Unknown);
        QTest::newRow("proc") << QByteArray("proc") << QByteArray("/proc") << "proc" << false
                              << int(DriveType::Unknown);
        QTest::newRow("boot") << QByteArray("/dev/sda2") << QByteArray("/boot/efi") << "vfat" << false
                              << int(DriveType::Unknown);
        QTest::newRow("run") << QByteArray("tmpfs") << QByteArray("/run/lock") << "tmpfs" << false
                             << int(DriveType::Unknown);
        QTest::newRow("data disk") << QByteArray("/dev/sdb1") << QByteArray("/srv/data") << "ext4" << false
                                   << int(DriveType::Fixed);
        QTest::newRow("usb stick") << QByteArray("/dev/sdc1") << QByteArray("/mnt/usb") << "vfat" << true
                                   << int(DriveType::Removable);
        QTest::newRow("media mount") << QByteArray("/dev/sdc1") << QByteArray("/run/media/ole/X") << "exfat" << false
                                     << int(DriveType::Removable);
        QTest::newRow("dvd") << QByteArray("/dev/sr0") << QByteArray("/media/cdrom") << "iso9660" << true
                             << int(DriveType::CdRom);
        QTest::newRow("nfs") << QByteArray("srv:/home") << QByteArray("/net/home") << "nfs4" << false
                             << int(DriveType::Remote);
        QTest::newRow("ram") << QByteArray("tmpfs") << QByteArray("/mnt/ram") << "tmpfs" << false
                             << int(DriveType::RamDisk);
        // The host is asked about a mount point as written: a relative one would be taken
        // from the program's working folder, one with a NUL would be cut short.
        QTest::newRow("relative mount point")
            << QByteArray("/dev/sdb1") << QByteArray("media/usb") << "vfat" << true << int(DriveType::Unknown);
        QTest::newRow("NUL in mount point")
            << QByteArray("/dev/sdb1") << QByteArray("/proc\0\0a\x90", 9) << "ext4" << false << int(DriveType::Unknown);
    }
    void mountsAreClassified()
    {
        QFETCH(QByteArray, device);
        QFETCH(QByteArray, mountPoint);
        QFETCH(QString, fs);
        QFETCH(bool, removable);
        QFETCH(int, type);
        QCOMPARE(int(classifyMount({device, mountPoint, fs}, removable)), type);
    }

    void lettersAreGivenOnceAndKept()
    {
        QTemporaryDir dir;
        const QString ini = dir.path() + "/vedrolin/drives.ini";
        const QByteArray c = QFile::encodeName(dir.path() + "/c");
        QDir().mkpath(dir.path() + "/usb");
        QDir().mkpath(dir.path() + "/net");
        const QByteArray usb = QFile::encodeName(dir.path() + "/usb");
        const QByteArray net = QFile::encodeName(dir.path() + "/net");
        const MountEntry usbMount{"/dev/sdz1", usb, "vfat"};
        const MountEntry netMount{"srv:/x", net, "cifs"};

        DriveTable first = buildDriveTable(ini, c, {usbMount}, true);
        QCOMPARE(first.find('C')->hostRoot, c);
        QCOMPARE(first.find('Z')->hostRoot, QByteArray("/"));
        QCOMPARE(first.find('D')->hostRoot, usb);
        QVERIFY(QFile::exists(ini));

        // The network volume comes first in the table now, but D: stays with the stick.
        DriveTable second = buildDriveTable(ini, c, {netMount, usbMount}, true);
        QCOMPARE(second.find('D')->hostRoot, usb);
        QCOMPARE(second.find('E')->hostRoot, net);
        QCOMPARE(second.find('E')->type, DriveType::Remote);

        // Only the stick is mounted: E: keeps its letter in the file for next time.
        DriveTable third = buildDriveTable(ini, c, {usbMount}, true);
        QCOMPARE(third.find('E')->hostRoot, net);
    }

    void iniFileMapsLetters()
    {
        QTemporaryDir dir;
        const QString ini = dir.path() + "/drives.ini";
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        static const char content[] = "[C]\ntype=fixed\npath=/srv/c\nlabel=System\n[r]\ntype=cdrom\npath=/media/cd\n"
                                      "[QQ]\npath=/x\n[K]\ntype=remote\n"
                                      "[E]\ntype=cdrom\npath=/media/cd}\0\0\0\0\0nsystem=iso\n[F]\npath=relativ\n";
        f.write(content, sizeof content - 1);
        f.close();
        const DriveTable t = DriveTable::readIni(ini);
        // E: has a NUL in its folder and F: no absolute folder: neither is a drive.
        QCOMPARE(t.drives().size(), 2);
        QCOMPARE(t.find('c')->label, QStringLiteral("System"));
        QCOMPARE(t.find('R')->type, DriveType::CdRom);
    }

    void logicalDrivesAndTheirFacts()
    {
        TestEnv env;
        env.addDrive('E', DriveType::CdRom, "Film");
        env.addDrive('F', DriveType::Removable, "USB");
        env.addDrive('G', DriveType::Fixed, "Væk", "/findes/ikke/her");
        QCOMPARE(logicalDrives(), QStringList({"C:\\", "D:\\", "E:\\", "F:\\"}));
        QCOMPARE(driveType("C:\\"), DriveType::Fixed);
        QCOMPARE(driveType("E:"), DriveType::CdRom);
        QCOMPARE(driveType("Q:\\"), DriveType::Unknown);
        QCOMPARE(volumeLabel('D'), QStringLiteral("Data"));
        QVERIFY(!driveReady('E')); // no disc: an empty drive folder
        QCOMPARE(volumeLabel('E'), QString());
        qint64 total = 0, free = 0;
        QVERIFY(!diskSpace("E:\\", total, free));
        QVERIFY(diskSpace("C:\\", total, free));
        QVERIFY(total > 0 && free >= 0 && free <= total);
        TestEnv::writeFile("E:\\film.mp4");
        QVERIFY(driveReady('E'));
        QCOMPARE(volumeLabel('E'), QStringLiteral("Film"));
    }

    // A drive whose folder is missing (its disk not mounted) is not ready, and nothing
    // written to it lands on the disk below.
    void missingDriveFolderIsNeverCreated()
    {
        TestEnv env;
        const QByteArray gone = QFile::encodeName(env.root()) + "/media/usb/vedrolin";
        env.addDrive('G', DriveType::Removable, "USB", gone);
        QVERIFY(!driveReady('G'));
        qint64 total = 0, free = 0;
        QVERIFY(!diskSpace("G:\\", total, free));
        QCOMPARE(createFolders("G:\\Vedrolin\\ole"), FsResult::NotFound);
        QCOMPARE(createFolder("G:\\Vedrolin"), FsResult::NotFound);
        QVERIFY(!writeWholeFile("G:\\notat.txt", "x"));
        QVERIFY(!QFileInfo::exists(env.root() + "/media"));
        QCOMPARE(missingDriveFolder(env.env().drives, 'G'), gone);
        QVERIFY(missingDriveFolder(env.env().drives, 'C').isEmpty());
        QCOMPARE(createFolders("C:\\Ny\\Under"), FsResult::Ok); // a present drive still works
    }

    // A removable drive's mount folder with nothing mounted on it is not ready, and shows
    // no sizes of the disk below; with a volume mounted it is ready.
    void removableMountFolderWithoutVolume()
    {
        TestEnv env;
        const QByteArray folder = QFile::encodeName(env.root()) + "/usb";
        QVERIFY(QDir().mkpath(QFile::decodeName(folder)));
        env.env().mounts = {{"/dev/sdz1", folder, QStringLiteral("vfat")}}; // was mounted at start
        env.addDrive('F', DriveType::Removable, "USB", folder);
        env.addDrive('G', DriveType::Fixed, "Fast", folder);
        QVERIFY(!driveReady('F'));
        QVERIFY(driveReady('G')); // only a removable drive waits for its volume
        DiskUsage usage;
        QVERIFY(!diskUsage("F:\\", usage));
        QCOMPARE(usage.total, 0);
        QCOMPARE(volumeLabel('F'), QString());
        QVERIFY(driveReady('D')); // a removable drive's rule leaves the others alone
        // Nothing written to the empty drive lands on the disk below.
        TestEnv::writeFile("C:\\kilde.txt", "k");
        QCOMPARE(createFolder("F:\\Ny"), FsResult::NotFound);
        QCOMPARE(createFolders("F:\\Ny\\Under"), FsResult::NotFound);
        QCOMPARE(copyFile("C:\\kilde.txt", "F:\\kilde.txt"), FsResult::NotFound);
        QCOMPARE(moveEntry("C:\\kilde.txt", "F:\\kilde.txt"), FsResult::NotFound);
        QVERIFY(!writeWholeFile("F:\\notat.txt", "x"));
        QVERIFY(QDir(QFile::decodeName(folder)).isEmpty());
        QCOMPARE(TestEnv::readFile("C:\\kilde.txt"), QByteArray("k"));
        QCOMPARE(createFolder("G:\\Fast"), FsResult::Ok); // the same folder as a fixed drive
        QVERIFY(QDir(QFile::decodeName(folder)).rmdir("Fast"));

        if (::geteuid() != 0 || ::mount("vedrolin", folder.constData(), "tmpfs", 0, "size=4m") != 0)
            QSKIP("cannot mount a tmpfs here (needs root); the mounted case is not tried");
        const bool ready = driveReady('F');
        const bool sized = diskUsage("F:\\", usage);
        const FsResult written = createFolder("F:\\Ny");
        ::umount2(folder.constData(), MNT_DETACH);
        QVERIFY(ready);
        QCOMPARE(written, FsResult::Ok);
        QVERIFY(sized);
        QCOMPARE(usage.total, 4 * 1024 * 1024);
    }

    // The program meets whatever mount table its host has: a chroot's, which lacks "/", a
    // container's of bind mounts only, one whose mount point holds an escaped blank. Drives,
    // readiness and writes must come out the same, and nothing may loop.
    void unusualMountTables_data()
    {
        QTest::addColumn<QByteArray>("table"); // "%1" stands for the test's own folder
        QTest::addColumn<QString>("fileSystemOfC");
        QTest::addColumn<QStringList>("mountedLetters"); // letters given to the table's volumes
        QTest::newRow("chroot without /")
            << QByteArray("proc /proc proc rw 0 0\ndevpts /dev/pts devpts rw 0 0\n") << QString() << QStringList{};
        QTest::newRow("bind mounts only")
            << QByteArray("/dev/vda %1/del ext4 rw 0 0\n/dev/vda /etc/hosts ext4 rw 0 0\n") << QString()
            << QStringList{"D"};
        QTest::newRow("escaped blank") << QByteArray("/dev/sda1 / ext4 rw 0 0\n/dev/sdb1 %1/mit\\040drev xfs rw 0 0\n")
                                       << "ext4" << QStringList{"D"};
    }
    void unusualMountTables()
    {
        QFETCH(QByteArray, table);
        QFETCH(QString, fileSystemOfC);
        QFETCH(QStringList, mountedLetters);
        QTemporaryDir dir;
        const QByteArray top = QFile::encodeName(dir.path());
        QDir().mkpath(dir.path() + "/c");
        QDir().mkpath(dir.path() + "/del");
        QDir().mkpath(dir.path() + "/mit drev");
        const QList<MountEntry> mounts = parseMountTable(table.replace("%1", top));

        const DriveTable t = buildDriveTable({}, top + "/c", mounts, false);
        QStringList letters;
        for (const Drive &d : t.drives())
            if (d.letter != 'C' && d.letter != 'Z')
                letters << QString(d.letter);
        QCOMPARE(letters, mountedLetters);
        QCOMPARE(t.find('C')->fileSystem, fileSystemOfC);
        if (!mountedLetters.isEmpty() && table.contains("mit"))
            QCOMPARE(t.find('D')->hostRoot, top + "/mit drev");

        TestEnv env;
        env.env().mounts = mounts;
        env.env().fstabMountPoints = {top + "/del"};
        env.addDrive('F', DriveType::Removable, "USB", top + "/del");
        env.apply();
        QVERIFY(driveReady('C'));
        QCOMPARE(createFolders("C:\\Ny\\Under"), FsResult::Ok);
        // The stick's folder is a mount folder with nothing of its own mounted on it (a bind
        // mount of the same disk is the disk below): not ready, whatever the table says.
        QVERIFY(!driveReady('F'));
        QCOMPARE(createFolder("F:\\Ny"), FsResult::NotFound);
    }

    // A removable drive whose folder is relative never makes the readiness check loop.
    void readinessEndsForOddFolders_data()
    {
        QTest::addColumn<QByteArray>("folder");
        QTest::newRow("relative") << QByteArray("usb/stick");
    }
    void readinessEndsForOddFolders()
    {
        QFETCH(QByteArray, folder);
        TestEnv env;
        // The folder exists (a relative one below the working folder), so the check climbs.
        const QString before = QDir::currentPath();
        const auto back = qScopeGuard([&] { QDir::setCurrent(before); });
        QDir::setCurrent(env.root());
        QDir().mkpath(QFile::decodeName(folder));
        env.env().mounts = parseMountTable("proc /proc proc rw 0 0\n");
        env.addDrive('F', DriveType::Removable, "USB", folder);
        QVERIFY(driveReady('F')); // a readable folder with no empty mount folder above it
    }

    // Network shares: "network" (or the older "remote") in drives.ini, the mounted file systems
    // that reach a server, and the desktop's own shares inside its FUSE folder, each labelled by
    // its share's name.
    void networkShares()
    {
        QTemporaryDir dir;
        const QString ini = dir.path() + "/drives.ini";
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[K]\ntype=remote\npath=/srv/k\n[N]\ntype=network\npath=/srv/n\n");
        f.close();
        const DriveTable fromIni = DriveTable::readIni(ini);
        QCOMPARE(fromIni.find('K')->type, DriveType::Remote);
        QCOMPARE(fromIni.find('N')->type, DriveType::Remote);
        QCOMPARE(driveTypeName(DriveType::Remote), QStringLiteral("network"));

        const QByteArray gvfs = "/run/user/1000/gvfs";
        int listed = 0;
        const QList<MountEntry> mounts =
            withDesktopShares(parseMountTable("gvfsd-fuse " + gvfs
                                              + " fuse.gvfsd-fuse rw 0 0\n"
                                                "nas:/srv/foto /net/foto nfs4 rw 0 0\n"
                                                "//nas/musik /net/musik cifs rw 0 0\n"
                                                "ole@pc:/home/ole /net/pc fuse.sshfs rw 0 0\n"),
                              [&](const QByteArray &folder) {
                                  ++listed;
                                  return folder == gvfs
                                             ? QList<QByteArray>{"smb-share:server=nas,share=dokumenter", ".", ".."}
                                             : QList<QByteArray>{};
                              });
        QCOMPARE(listed, 1);
        QCOMPARE(mounts.size(), 5);
        QCOMPARE(mounts.last().mountPoint, gvfs + "/smb-share:server=nas,share=dokumenter");
        for (const MountEntry &m : mounts.mid(1))
            QCOMPARE(classifyMount(m, false), DriveType::Remote);
        QCOMPARE(classifyMount(mounts.first(), false), DriveType::Unknown); // the FUSE folder itself

        // None of these folders exists here; a share is still given its letter, since a share
        // is never asked at start (a server that has gone would hold the start up).
        const DriveTable t = buildDriveTable({}, "/srv/c", mounts, false);
        QStringList labels;
        for (const Drive &d : t.drives())
            if (d.type == DriveType::Remote)
                labels << d.label;
        QCOMPARE(labels, (QStringList{"foto", "musik", "ole", "dokumenter"}));
    }

    // Used is what the volume holds (blocks less free blocks), free what the user can write.
    void diskUsageAsDf()
    {
        TestEnv env;
        QProcess df;
        df.start("df", {"-B1", "--output=size,used,avail", QFile::decodeName(env.hostOf("C:\\"))});
        if (!df.waitForFinished(10000) || df.exitCode() != 0)
            QSKIP("df cannot be run here");
        const QList<QByteArray> numbers = df.readAllStandardOutput().split('\n').value(1).simplified().split(' ');
        QCOMPARE(numbers.size(), 3);
        DiskUsage usage;
        QVERIFY(diskUsage("C:\\", usage));
        constexpr qint64 slack = 256ll * 1024 * 1024; // the disk is shared with other work
        QCOMPARE(usage.total, numbers[0].toLongLong());
        QVERIFY(qAbs(usage.used - numbers[1].toLongLong()) < slack);
        QVERIFY(qAbs(usage.available - numbers[2].toLongLong()) < slack);
        QVERIFY(usage.used + usage.available <= usage.total);
    }
};

QTEST_GUILESS_MAIN(TestDriveTable)
#include "tst_drivetable.moc"
