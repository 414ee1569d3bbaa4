// File services on real temporary folders.
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/pathmap.h"
#include "platform/treecount.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

// Each slot builds its own TestEnv first and then passes Windows-style drive paths to the platform
// calls. host() converts such a path with toHost and decodes it, so QFile, QFileInfo and QDir can
// check the host result directly.
class TestFiles : public QObject
{
    Q_OBJECT

    static QString host(const QString &win) { return QFile::decodeName(toHost(win)); }

private slots:
    void listingReportsKindsAndAttributes()
    {
        TestEnv env;
        TestEnv::writeFile("C:\\Data\\a.txt", "12345");
        TestEnv::writeFile("C:\\Data\\.skjult", "x");
        TestEnv::writeFile("C:\\Data\\listet.txt", "x");
        TestEnv::writeFile("C:\\Data\\.hidden", "listet.txt\n");
        TestEnv::makeFolders("C:\\Data\\Under");
        QVERIFY(::symlink(QFile::encodeName(env.root() + "/D").constData(), toHost("C:\\Data\\til D").constData())
                == 0);
        QVERIFY(::symlink("/nowhere/at/all", toHost("C:\\Data\\brudt").constData()) == 0);
        QCOMPARE(setReadOnly("C:\\Data\\a.txt", true), FsResult::Ok);

        QList<EntryInfo> entries;
        QVERIFY(listFolder("C:\\Data", entries));
        QHash<QString, EntryInfo> byName;
        for (const EntryInfo &e : entries)
            byName.insert(e.name, e);
        // The seven names are a.txt, .skjult, listet.txt, .hidden, Under, til D and brudt. Dot
        // files, names listed in .hidden and the broken link all count here.
        QCOMPARE(byName.size(), 7);
        QCOMPARE(byName["a.txt"].kind, EntryKind::File);
        QCOMPARE(byName["a.txt"].size, 5);
        QVERIFY(byName["a.txt"].readOnly);
        QVERIFY(!byName["a.txt"].hidden);
        QVERIFY(byName["a.txt"].modifiedMs > 0 && byName["a.txt"].createdMs > 0);
        QVERIFY(byName[".skjult"].hidden);
        QVERIFY(byName["listet.txt"].hidden);
        QCOMPARE(byName["Under"].kind, EntryKind::Folder);
        QCOMPARE(byName["til D"].kind, EntryKind::Folder);
        QVERIFY(byName["til D"].isLink);
        QCOMPARE(byName["brudt"].kind, EntryKind::Special);

        QVERIFY(listFolder("C:\\Data", entries, {false, false}));
        // With {false, false}, .skjult, .hidden and listet.txt are dropped, leaving a.txt, Under,
        // til D and brudt: 4 entries.
        QCOMPARE(entries.size(), 4); // no dot files, nothing listed in .hidden
        QVERIFY(listFolder("C:\\Data", entries, {true, true}));
        // With {true, true}, only entries of folder kind remain, and the link counts as one.
        QCOMPARE(entries.size(), 2); // Under and the link to D:
        // A folder that does not exist makes listFolder return false rather than an empty list.
        QVERIFY(!listFolder("C:\\Findes ikke", entries));
    }

    void existenceAndCreation()
    {
        TestEnv env;
        // Without its parent C:\A, a single createFolder reports NotFound, while createFolders on
        // the next line makes every missing level.
        QCOMPARE(createFolder("C:\\A\\B"), FsResult::NotFound);
        QCOMPARE(createFolders("C:\\A\\B\\C"), FsResult::Ok);
        QCOMPARE(createFolder("C:\\A\\B\\D"), FsResult::Ok);
        QCOMPARE(createFolder("C:\\A\\B\\D"), FsResult::Exists);
        TestEnv::writeFile("C:\\A\\fil.txt");
        QVERIFY(folderExists("C:\\A\\B\\C") && !fileExists("C:\\A\\B\\C"));
        QVERIFY(fileExists("C:\\A\\fil.txt") && !folderExists("C:\\A\\fil.txt"));
        // The lookup ignores case in every path part, so the differently spelled name still finds
        // fil.txt.
        QVERIFY(pathExists("c:\\a\\FIL.TXT"));
        // An existing file at the target counts as Exists for createFolders, not as success.
        QCOMPARE(createFolders("C:\\A\\fil.txt"), FsResult::Exists);
    }

    void copyReportsChunksAndKeepsTimes()
    {
        TestEnv env;
        // 3 * 1048576 + 17 = 3145745 bytes, so the last progress call and the reported total must
        // both be exactly 3145745.
        const QByteArray data(3 * 1024 * 1024 + 17, 'v');
        TestEnv::writeFile("C:\\stor.bin", data);
        ::chmod(toHost("C:\\stor.bin").constData(), 0640);
        QList<qint64> seen;
        qint64 total = 0;
        QCOMPARE(copyFile("C:\\stor.bin", "D:\\stor.bin",
                          [&](qint64 done, qint64 t) {
                              seen << done;
                              total = t;
                          }),
                 FsResult::Ok);
        QCOMPARE(TestEnv::readFile("D:\\stor.bin"), data);
        QVERIFY(!seen.isEmpty());
        QCOMPARE(seen.last(), qint64(data.size()));
        QCOMPARE(total, qint64(data.size()));
        QFileInfo a(host("C:\\stor.bin")), b(host("D:\\stor.bin"));
        QCOMPARE(b.lastModified(), a.lastModified());
        QCOMPARE(b.permissions(), a.permissions());
        // With the last argument false, an existing target is refused instead of overwritten.
        QCOMPARE(copyFile("C:\\stor.bin", "D:\\stor.bin", {}, nullptr, false), FsResult::Exists);
        QCOMPARE(copyFile("C:\\mangler.bin", "D:\\x.bin"), FsResult::NotFound);
        // A copy onto its own source is refused as Exists, which leaves the source intact.
        QCOMPARE(copyFile("C:\\stor.bin", "C:\\stor.bin"), FsResult::Exists);
    }

    // A file whose size the file system reports as 0 while it holds text (the kernel's own
    // files, some FUSE shares) is copied whole: the end is what a read says, not the size.
    void copyOfAFileWithoutASize()
    {
        TestEnv env;
        // Files under /proc/self report size 0 through stat, so the copy must read until end of
        // data instead of trusting the size.
        env.addDrive('P', DriveType::Fixed, "Proc", "/proc/self");
        QCOMPARE(copyFile("P:\\status", "C:\\status.txt"), FsResult::Ok);
        QVERIFY(TestEnv::readFile("C:\\status.txt").startsWith("Name:"));
    }

    // The folders of a new entry are found in any case; whether its own name is taken is
    // the file system's answer, so on this volume a name in another case is a new entry.
    // Copy, move, new file and new folder all follow that.
    void newNamesAsTheFileSystemSeesThem()
    {
        TestEnv env;
        TestEnv::writeFile("C:\\Data\\Under\\x.txt", "gammel");
        TestEnv::writeFile("C:\\ny.txt", "ny");
        TestEnv::writeFile("C:\\flyt.txt", "flyt");
        // Both spellings differ from the real folders only in case and keep the leaf name x.txt
        // exactly. Each one must therefore hit the existing file, and all three writers must
        // refuse it.
        for (const char *target : {"C:\\data\\UNDER\\x.txt", "c:\\DATA\\under\\x.txt"}) {
            QVERIFY(nameTaken(QString::fromLatin1(target)));
            QCOMPARE(copyFile("C:\\ny.txt", QString::fromLatin1(target), {}, nullptr, false), FsResult::Exists);
            QCOMPARE(createNewFile(QString::fromLatin1(target), "ny"), FsResult::Exists);
            QCOMPARE(moveEntry("C:\\flyt.txt", QString::fromLatin1(target)), FsResult::Exists);
        }
        QCOMPARE(TestEnv::readFile("C:\\Data\\Under\\x.txt"), QByteArray("gammel"));
        // Only the leaf differs here, and the file system treats X.TXT as a free name.
        QVERIFY(!nameTaken("C:\\Data\\Under\\X.TXT"));
        QCOMPARE(copyFile("C:\\ny.txt", "C:\\DATA\\under\\X.TXT", {}, nullptr, false), FsResult::Ok);
        QCOMPARE(createNewFile("C:\\data\\Under\\X.txt", "oprettet"), FsResult::Ok);
        QCOMPARE(moveEntry("C:\\flyt.txt", "C:\\data\\under\\x.TXT"), FsResult::Ok);
        // X.txt was just created as a file by createNewFile, so a folder of that exact name is
        // refused.
        QCOMPARE(createFolder("C:\\data\\under\\X.txt"), FsResult::Exists);
        QCOMPARE(createFolder("C:\\data\\under\\x.Txt"), FsResult::Ok);
        QList<EntryInfo> entries;
        QVERIFY(listFolder("C:\\Data\\Under", entries));
        QStringList names;
        for (const EntryInfo &e : entries)
            names << e.name;
        names.sort();
        // The five names come from the original (x.txt), copyFile (X.TXT), createNewFile (X.txt),
        // moveEntry (x.TXT) and createFolder (x.Txt).
        QCOMPARE(names, (QStringList{"X.TXT", "X.txt", "x.TXT", "x.Txt", "x.txt"}));
        QCOMPARE(TestEnv::readFile("C:\\Data\\Under\\x.txt"), QByteArray("gammel"));
        QCOMPARE(TestEnv::readFile("C:\\Data\\Under\\X.TXT"), QByteArray("ny"));
        QCOMPARE(TestEnv::readFile("C:\\Data\\Under\\X.txt"), QByteArray("oprettet"));
        QCOMPARE(TestEnv::readFile("C:\\Data\\Under\\x.TXT"), QByteArray("flyt"));
        // A new folder with missing parents, beside one spelled in another case.
        QCOMPARE(createFolders("C:\\data\\under\\NY\\dyb"), FsResult::Ok);
        QVERIFY(QFileInfo(host("C:\\Data\\Under") + "/NY/dyb").isDir());
    }

    void cancelledCopyLeavesNoTargetAndKeepsTheOldOne()
    {
        TestEnv env;
        TestEnv::writeFile("C:\\stor.bin", QByteArray(40 * 1024 * 1024, 'n'));
        bool cancel = false;
        // The callback sets cancel once done reaches half of total. With 40 MiB, that is once done
        // is at least 20971520 bytes, and copyFile reads the flag through the pointer it is given.
        auto stopHalfway = [&](qint64 done, qint64 total) { cancel = done * 2 >= total; };
        QCOMPARE(copyFile("C:\\stor.bin", "D:\\ny.bin", stopHalfway, &cancel), FsResult::Cancelled);
        QVERIFY(!pathExists("D:\\ny.bin"));
        // The whole D root is listed with hidden entries included, so any temporary left by the
        // cancelled copy would show.
        QCOMPARE(QDir(host("D:\\")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

        TestEnv::writeFile("D:\\gammel.bin", "gammelt indhold");
        cancel = false;
        // Cancelling over an existing target must leave its old content in place.
        QCOMPARE(copyFile("C:\\stor.bin", "D:\\gammel.bin", stopHalfway, &cancel), FsResult::Cancelled);
        QCOMPARE(TestEnv::readFile("D:\\gammel.bin"), QByteArray("gammelt indhold"));
    }

    void specialFilesAndLinksAreNotReadAsData()
    {
        TestEnv env;
        // A FIFO must be refused as SpecialFile without creating anything at the target. Opening
        // it for reading could block.
        QVERIFY(::mkfifo(toHost("C:\\rør").constData(), 0644) == 0);
        QCOMPARE(copyFile("C:\\rør", "D:\\rør"), FsResult::SpecialFile);
        QVERIFY(!pathExists("D:\\rør"));
        // The link target mål.txt does not exist. The copy can only succeed if it recreates the
        // link rather than reading through it.
        QVERIFY(::symlink("mål.txt", toHost("C:\\link").constData()) == 0);
        QCOMPARE(copyFile("C:\\link", "D:\\link"), FsResult::Ok);
        char buf[64] = {};
        // readlink does not add a terminating zero. The zeroed buffer and the size minus one keep
        // buf a valid C string for the comparison.
        QVERIFY(::readlink(toHost("D:\\link").constData(), buf, sizeof buf - 1) > 0);
        QCOMPARE(QByteArray(buf), QByteArray("mål.txt"));
    }

    void moveAndRename()
    {
        TestEnv env;
        TestEnv::writeFile("C:\\a.txt", "a");
        TestEnv::writeFile("C:\\b.txt", "b");
        // A move onto an existing name is refused, and b.txt keeps its content.
        QCOMPARE(moveEntry("C:\\a.txt", "C:\\b.txt"), FsResult::Exists);
        QCOMPARE(TestEnv::readFile("C:\\b.txt"), QByteArray("b"));
        // A rename that changes only case must succeed. The host listing then shows only the new
        // spelling.
        QCOMPARE(moveEntry("C:\\a.txt", "C:\\A.TXT"), FsResult::Ok); // case only
        QVERIFY(QFile::exists(host("C:\\") + "/A.TXT"));
        QVERIFY(!QFile::exists(host("C:\\") + "/a.txt"));
        // A move between drives must carry the content across.
        QCOMPARE(moveEntry("C:\\A.TXT", "D:\\a.txt"), FsResult::Ok);
        QCOMPARE(TestEnv::readFile("D:\\a.txt"), QByteArray("a"));
        QCOMPARE(moveEntry("C:\\mangler", "C:\\x"), FsResult::NotFound);
    }

    // The count before a delete: every file once (also with a helper thread sharing the
    // top folders), links as one element each and never entered, sizes of files only.
    void countTreeCountsEachEntryOnce()
    {
        TestEnv env;
        qint64 bytes = 0;
        for (int a = 0; a < 6; ++a)
            for (int b = 0; b < 3; ++b)
                for (int n = 0; n < 4; ++n) {
                    // File sizes are a*100 + b*10 + n, so f0 in u0 of m0 is empty. The sum over
                    // all 72 files is 18000 + 720 + 108 = 18828.
                    const QByteArray data(a * 100 + b * 10 + n, 'x');
                    TestEnv::writeFile(QStringLiteral("C:\\T\\m%1\\u%2\\f%3").arg(a).arg(b).arg(n), data);
                    bytes += data.size();
                }
        TestEnv::writeFile("C:\\T\\top.txt", "12345");
        TestEnv::writeFile("C:\\Ude\\stor.bin", QByteArray(9999, 'u'));
        // This link points outside the tree at a folder holding 9999 bytes. None of those bytes
        // may reach the count.
        QVERIFY(::symlink(toHost("C:\\Ude").constData(), toHost("C:\\T\\m0\\link").constData()) == 0);
        TreeCount c;
        int rapporter = 0;
        QVERIFY(countTree("C:\\T", c, [&](const TreeCount &) { ++rapporter; }));
        // The 72 files plus top.txt plus the link make 74, because a link counts as one element.
        QCOMPARE(c.files, qint64(6 * 3 * 4 + 2));
        // 18828 + 5 = 18833, which includes top.txt and nothing from behind the link.
        QCOMPARE(c.bytes, bytes + 5);
        // The six m folders plus the 18 u folders beneath them make 24. The root T is not counted.
        QCOMPARE(c.folders, qint64(6 + 6 * 3));
        QVERIFY(rapporter > 0);
        TreeCount ingen;
        // A missing root makes countTree return false.
        QVERIFY(!countTree("C:\\Findes ikke", ingen));
    }

    void deleteTreeNeverFollowsLinks()
    {
        TestEnv env;
        TestEnv::writeFile("D:\\Ude\\vigtig.txt", "behold");
        TestEnv::writeFile("C:\\Slet\\Under\\fil.txt");
        QVERIFY(::symlink(toHost("D:\\Ude").constData(), toHost("C:\\Slet\\Under\\link til ude").constData()) == 0);
        QVERIFY(::symlink(toHost("D:\\Ude\\vigtig.txt").constData(), toHost("C:\\Slet\\fillink").constData()) == 0);
        QCOMPARE(deleteTree("C:\\Slet"), FsResult::Ok);
        QVERIFY(!pathExists("C:\\Slet"));
        QCOMPARE(TestEnv::readFile("D:\\Ude\\vigtig.txt"), QByteArray("behold"));
        QCOMPARE(deleteTree("C:\\Slet"), FsResult::NotFound);
        // A drive root is refused as InvalidPath, for deleteTree and for moveToTrash alike.
        QCOMPARE(deleteTree("C:\\"), FsResult::InvalidPath);
        QCOMPARE(moveToTrash("D:"), FsResult::InvalidPath);
        QVERIFY(folderExists("C:\\")); // a drive root is never removed
    }

    void trashKeepsFileAndOrigin()
    {
        TestEnv env;
        TestEnv::writeFile("C:\\Papir\\notat.txt", "gem mig");
        TestEnv::writeFile("C:\\Andet\\notat.txt", "mig med");
        QCOMPARE(moveToTrash("C:\\Papir\\notat.txt"), FsResult::Ok);
        QCOMPARE(moveToTrash("C:\\Andet\\notat.txt"), FsResult::Ok);
        QVERIFY(!pathExists("C:\\Papir\\notat.txt"));
        const QString trash = env.root() + "/trash";
        // The second notat.txt cannot take the first one's name in files, so it is stored as
        // "notat.txt 2".
        QFile first(trash + "/files/notat.txt"), second(trash + "/files/notat.txt 2");
        QVERIFY(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
        QCOMPARE(first.readAll(), QByteArray("gem mig"));
        QCOMPARE(second.readAll(), QByteArray("mig med"));
        // Only the first file's info is read, under the unsuffixed name.
        QFile info(trash + "/info/notat.txt.trashinfo");
        QVERIFY(info.open(QIODevice::ReadOnly));
        const QByteArray text = info.readAll();
        QVERIFY(text.startsWith("[Trash Info]\nPath="));
        // The Path value holds the original host folder percent-encoded, with '/' left unencoded.
        QVERIFY(text.contains(QUrl::toPercentEncoding(QString::fromUtf8(toHost("C:\\Papir")), "/")));
        QVERIFY(text.contains("DeletionDate="));
        QCOMPARE(moveToTrash("C:\\Papir\\mangler.txt"), FsResult::NotFound);
    }

    void hiddenAndReadOnlyAttributes()
    {
        TestEnv env;
        TestEnv::writeFile("C:\\Mappe\\a.txt");
        TestEnv::writeFile("C:\\Mappe\\b.txt");
        QVERIFY(!isHidden("C:\\Mappe\\a.txt"));
        QCOMPARE(setHidden("C:\\Mappe\\a.txt", true), FsResult::Ok);
        QCOMPARE(setHidden("C:\\Mappe\\b.txt", true), FsResult::Ok);
        QVERIFY(isHidden("C:\\Mappe\\a.txt"));
        QCOMPARE(setHidden("C:\\Mappe\\a.txt", false), FsResult::Ok);
        QVERIFY(!isHidden("C:\\Mappe\\a.txt"));
        QVERIFY(isHidden("C:\\Mappe\\b.txt"));
        // After a.txt is unhidden, .hidden lists only b.txt, one name per line.
        QCOMPARE(TestEnv::readFile("C:\\Mappe\\.hidden"), QByteArray("b.txt\n"));

        QCOMPARE(setReadOnly("C:\\Mappe\\a.txt", true), FsResult::Ok);
        QVERIFY(isReadOnly("C:\\Mappe\\a.txt"));
        QCOMPARE(setReadOnly("C:\\Mappe\\a.txt", false), FsResult::Ok);
        QVERIFY(!isReadOnly("C:\\Mappe\\a.txt"));
        // A missing path reports NotFound instead of creating anything.
        QCOMPARE(setReadOnly("C:\\Mappe\\mangler", true), FsResult::NotFound);
    }

    void walkFollowsLinksButEndsLoops()
    {
        TestEnv env;
        TestEnv::writeFile("C:\\Rod\\A\\a.txt");
        TestEnv::writeFile("D:\\Ude\\u.txt");
        // This link points back at the root, making a loop that the walk must end instead of
        // descending forever.
        QVERIFY(::symlink(toHost("C:\\Rod").constData(), toHost("C:\\Rod\\A\\tilbage").constData()) == 0);
        QVERIFY(::symlink(toHost("D:\\Ude").constData(), toHost("C:\\Rod\\ude").constData()) == 0);
        QStringList files;
        QVERIFY(walk("C:\\Rod", [&](const QString &folder, const EntryInfo &e) {
            if (e.kind == EntryKind::File)
                files << folder + "\\" + e.name;
            return WalkStep::Continue;
        }));
        files.sort();
        QCOMPARE(files, QStringList({"C:\\Rod\\A\\a.txt", "C:\\Rod\\ude\\u.txt"}));
        int visits = 0;
        // Returning Stop on the second entry makes walk return false, with no further callbacks.
        QVERIFY(!walk("C:\\Rod", [&](const QString &, const EntryInfo &) {
            return ++visits == 2 ? WalkStep::Stop : WalkStep::Continue;
        }));
        QCOMPARE(visits, 2);
    }
};

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
