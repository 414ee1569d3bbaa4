// Copying onto real Windows file systems: an exFAT and a FAT32 image, mounted through FUSE
// (exfat-fuse, fusefat) as a USB stick is. Needs root and /dev/fuse; without them the test
// fails and says why, since what it checks cannot be checked on a Linux file system.
#include "fusevolumes.h"
#include "platform/files.h"
#include "platform/foldercopy.h"
#include "platform/pathmap.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

class TestWindowsDrive : public QObject
{
    Q_OBJECT

    FuseVolumes m_volumes;

    static QStringList onStick(const QStringList &names)
    {
        QStringList out;
        for (const QString &n : names)
            out << FuseVolumes::onStick(n);
        out.sort();
        return out;
    }

    // The name that is not UTF-8 is one QTemporaryDir cannot remove.
    static auto removedAtEnd(const TestEnv &env)
    {
        return qScopeGuard([root = env.root()] {
            QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), root});
        });
    }

    // Makes the source folder C:\Kilde with every refused name and normal.txt; the names
    // as the user is shown them.
    static QStringList makeSource(TestEnv &env)
    {
        TestEnv::makeFolders(QStringLiteral("C:\\Kilde"));
        if (!FuseVolumes::writeRefusedNames(env.hostOf(QStringLiteral("C:\\Kilde"))))
            qWarning() << "cannot write the names";
        return FuseVolumes::names(QStringLiteral("C:\\Kilde"));
    }
    void install(TestEnv &env) { m_volumes.install(env); }

private slots:
    void cleanupTestCase() { m_volumes.unmountAll(); }

    void init()
    {
        const QString failure = m_volumes.readyForTest();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    // A folder of names exFAT refuses, pasted onto it whole: every file arrives (normal.txt
    // too) under the name the user was shown, reads back under it with its content, and
    // the copy names each name it changed; a subfolder with such a name is made and filled.
    void folderArrivesUnderShownNames()
    {
        TestEnv env;
        const auto gone = removedAtEnd(env);
        install(env);
        const QStringList shown = makeSource(env);
        TestEnv::writeFile(QStringLiteral("C:\\Kilde\\under?\\inde.txt"), "inde");
        QCOMPARE(shown.size(), FuseVolumes::refusedNames.size() + 1);
        TestEnv::makeFolders(QStringLiteral("E:\\Mål"));

        FolderCopy copy(QStringLiteral("C:\\Kilde"), QStringLiteral("E:\\Mål"));
        QCOMPARE(copy.status(), FsResult::Ok);
        QList<EntryInfo> entries;
        QVERIFY(copy.list(entries));
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const EntryInfo &e = entries.at(i);
            if (e.isFolder()) {
                FsResult r;
                const auto under = copy.enter(i, e.name, &r);
                QCOMPARE(r, FsResult::Ok);
                QList<EntryInfo> inner;
                QVERIFY(under->list(inner));
                QCOMPARE(under->copyEntry(0, inner.at(0).name), FsResult::Ok);
                continue;
            }
            QCOMPARE(copy.copyEntry(i, e.name), FsResult::Ok);
        }
        QStringList expected = onStick(shown);
        expected << QStringLiteral("underʔ");
        expected.sort();
        QCOMPARE(FuseVolumes::names(QStringLiteral("E:\\Mål")), expected);
        for (const QString &n : onStick(shown)) {
            const QByteArray data = TestEnv::readFile(QStringLiteral("E:\\Mål\\") + n);
            QVERIFY2(!data.isEmpty(), qPrintable(n));
        }
        QCOMPARE(TestEnv::readFile(QStringLiteral("E:\\Mål\\underʔ\\inde.txt")), QByteArray("inde"));
        QVERIFY2(copy.namesChanged().size() == FuseVolumes::refusedNames.size() + 1,
                 qPrintable(copy.namesChanged().join(u"|"))); // the subfolder too
        QVERIFY(!copy.namesChanged().contains(QStringLiteral("normal.txt")));
        // The trailing dot and blank became look-alikes Windows keeps.
        QVERIFY(QFile::exists(QFile::decodeName(m_volumes.exfat) + QStringLiteral("/Mål/punktum\u2024")));
        QVERIFY(QFile::exists(QFile::decodeName(m_volumes.exfat) + QStringLiteral("/Mål/blank\u00a0")));
    }

    // One file at a time, a new folder and a rename: the same names as a folder copy gives.
    void singleFilesNewFolderAndRename()
    {
        TestEnv env;
        const auto gone = removedAtEnd(env);
        install(env);
        const QStringList shown = makeSource(env);
        for (const QString &n : shown) {
            QCOMPARE(copyFile(QStringLiteral("C:\\Kilde\\") + n, QStringLiteral("E:\\") + n), FsResult::Ok);
            QVERIFY2(nameAdaptedForDrive(QStringLiteral("E:\\") + n) == (n != QLatin1String("normal.txt")),
                     qPrintable(n));
        }
        QCOMPARE(FuseVolumes::names(QStringLiteral("E:\\")), onStick(shown));
        // A second paste of the same name collides as any name does.
        QCOMPARE(copyFile(QStringLiteral("C:\\Kilde\\hvadʔ.txt"), QStringLiteral("E:\\hvadʔ.txt"), {}, nullptr, false),
                 FsResult::Exists);
        QCOMPARE(createFolder(QStringLiteral("E:\\ny mappe∶ʔ.")), FsResult::Ok);
        QVERIFY(folderExists(QStringLiteral("E:\\ny mappe∶ʔ.")));
        QCOMPARE(moveEntry(QStringLiteral("E:\\normal.txt"), QStringLiteral("E:\\omdøbt∗.")), FsResult::Ok);
        QVERIFY(fileExists(QStringLiteral("E:\\omdøbt∗.")));
        QVERIFY(FuseVolumes::names(QStringLiteral("E:\\")).contains(QStringLiteral("omdøbt∗\u2024")));
    }

    // FAT through fusefat takes no characters outside ASCII: a name it cannot hold even as
    // the user sees it is refused with that reason, and the names it can hold still arrive.
    void refusedNameHasItsReason()
    {
        TestEnv env;
        const auto gone = removedAtEnd(env);
        install(env);
        makeSource(env);
        QCOMPARE(copyFile(QStringLiteral("C:\\Kilde\\hvadʔ.txt"), QStringLiteral("F:\\hvadʔ.txt")),
                 FsResult::NameNotAllowed);
        QCOMPARE(copyFailureReason(QStringLiteral("C:\\Kilde\\hvadʔ.txt"), QStringLiteral("F:\\hvadʔ.txt")),
                 FsResult::NameNotAllowed);
        QCOMPARE(createFolder(QStringLiteral("F:\\ʔ")), FsResult::NameNotAllowed);
        QCOMPARE(copyFile(QStringLiteral("C:\\Kilde\\normal.txt"), QStringLiteral("F:\\normal.txt")), FsResult::Ok);
        QCOMPARE(FuseVolumes::names(QStringLiteral("F:\\")), QStringList{QStringLiteral("normal.txt")});
    }

    // A full volume: NoSpace, said as such, and no partial or temporary file left; nor after
    // a copy that is stopped.
    void fullVolume()
    {
        TestEnv env;
        install(env);
        TestEnv::makeFolders(QStringLiteral("C:\\Kilde"));
        {
            QFile f(QFile::decodeName(env.hostOf(QStringLiteral("C:\\Kilde")) + "/stor.bin"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            const QByteArray block(1024 * 1024, 'v');
            for (int i = 0; i < 80; ++i)
                QCOMPARE(f.write(block), block.size());
        }
        QCOMPARE(copyFile(QStringLiteral("C:\\Kilde\\stor.bin"), QStringLiteral("E:\\stor.bin")), FsResult::NoSpace);
        QCOMPARE(copyFailureReason(QStringLiteral("C:\\Kilde\\stor.bin"), QStringLiteral("E:\\stor.bin")),
                 FsResult::NoSpace);
        // A FUSE server ends a close after the call returns, and one that has not yet seen it
        // hides the removed file as .fuse_hidden* until it does (a busy machine shows this):
        // what is checked is what is left once the volume has caught up.
        const auto leftOn = [](const QByteArray &root) {
            return QDir(QFile::decodeName(root))
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        };
        QTRY_COMPARE_WITH_TIMEOUT(leftOn(m_volumes.exfat), QStringList(), 20000);
        // A copy stopped midway leaves nothing either.
        bool stop = false;
        QCOMPARE(copyFile(
                     QStringLiteral("C:\\Kilde\\stor.bin"), QStringLiteral("F:\\stor.bin"),
                     [&](qint64 done, qint64) { stop = done > 0; }, &stop),
                 FsResult::Cancelled);
        QTRY_COMPARE_WITH_TIMEOUT(leftOn(m_volumes.fat), QStringList(), 20000);
    }

    // A file over 4 GiB onto FAT32 is refused before anything is written (a sparse source,
    // so the test costs no disk).
    void tooLargeForFat()
    {
        TestEnv env;
        install(env);
        TestEnv::makeFolders(QStringLiteral("C:\\Kilde"));
        const QByteArray big = env.hostOf(QStringLiteral("C:\\Kilde")) + "/fem.bin";
        const int fd = ::open(big.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::ftruncate(fd, 5LL * 1024 * 1024 * 1024), 0);
        ::close(fd);
        QCOMPARE(copyFile(QStringLiteral("C:\\Kilde\\fem.bin"), QStringLiteral("F:\\fem.bin")), FsResult::FileTooLarge);
        QCOMPARE(copyFailureReason(QStringLiteral("C:\\Kilde\\fem.bin"), QStringLiteral("F:\\fem.bin")),
                 FsResult::FileTooLarge);
        TestEnv::makeFolders(QStringLiteral("F:\\Maal"));
        FolderCopy copy(QStringLiteral("C:\\Kilde"), QStringLiteral("F:\\Maal"));
        QList<EntryInfo> entries;
        QVERIFY(copy.list(entries));
        QCOMPARE(copy.copyEntry(0, entries.at(0).name), FsResult::FileTooLarge);
        QDir stick(QFile::decodeName(m_volumes.fat));
        QCOMPARE(stick.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Maal")});
        QCOMPARE(QDir(stick.filePath(QStringLiteral("Maal")))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList());
    }
};

QTEST_GUILESS_MAIN(TestWindowsDrive)
#include "tst_windowsdrive.moc"
