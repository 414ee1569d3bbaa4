// Copying entries between two open folders, on real temporary folders.
#include "platform/files.h"
#include "platform/foldercopy.h"
#include "platform/pathmap.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

class TestFolderCopy : public QObject
{
    Q_OBJECT

    static QString host(const QString &win) { return QFile::decodeName(toHost(win)); }
    // Every name in a host folder, dot files included (a left-over temporary would show).
    static QStringList allNames(const QString &win)
    {
        QStringList names =
            QDir(host(win)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    }
    static qsizetype indexOf(const QList<EntryInfo> &entries, const QString &name)
    {
        for (qsizetype i = 0; i < entries.size(); ++i)
            if (entries.at(i).name == name)
                return i;
        return -1;
    }

private slots:
    // Files keep content, times and read-only state; links stay links; a pipe is refused
    // without being opened; a name that is not UTF-8 arrives byte for byte; subfolders are
    // made and entered.
    void copiesEveryKindOfEntry()
    {
        TestEnv env;
        TestEnv::writeFile("C:\\Kilde\\a.txt", "12345");
        ::chmod(toHost("C:\\Kilde\\a.txt").constData(), 0444);
        QVERIFY(::symlink("a.txt", toHost("C:\\Kilde\\link").constData()) == 0);
        QVERIFY(::mkfifo(toHost("C:\\Kilde\\rør").constData(), 0644) == 0);
        TestEnv::writeFile("C:\\Kilde\\Under\\b.txt", "b");
        const QByteArray raw = env.hostOf("C:\\Kilde") + "/l\xe6s.txt"; // Latin-1, not UTF-8
        QFile f(QFile::decodeName(raw));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("latin") == 5);
        f.close();
        TestEnv::makeFolders("D:\\Mål");

        FolderCopy copy("C:\\Kilde", "D:\\Mål");
        QCOMPARE(copy.status(), FsResult::Ok);
        QList<EntryInfo> entries;
        QVERIFY(copy.list(entries));
        QCOMPARE(entries.size(), 5);
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const EntryInfo &e = entries.at(i);
            if (e.isFolder()) {
                FsResult r;
                const std::unique_ptr<FolderCopy> under = copy.enter(i, e.name, &r);
                QVERIFY(under && r == FsResult::Ok);
                QList<EntryInfo> inner;
                QVERIFY(under->list(inner));
                QCOMPARE(under->copyEntry(0, inner.at(0).name), FsResult::Ok);
                continue;
            }
            const FsResult expected = e.kind == EntryKind::Special && !e.isLink ? FsResult::SpecialFile : FsResult::Ok;
            QCOMPARE(copy.copyEntry(i, e.name), expected);
        }
        QCOMPARE(TestEnv::readFile("D:\\Mål\\a.txt"), QByteArray("12345"));
        QFileInfo a(host("C:\\Kilde\\a.txt")), b(host("D:\\Mål\\a.txt"));
        QCOMPARE(b.lastModified(), a.lastModified());
        QVERIFY(isReadOnly("D:\\Mål\\a.txt"));
        char buf[64] = {};
        QVERIFY(::readlink(toHost("D:\\Mål\\link").constData(), buf, sizeof buf - 1) > 0);
        QCOMPARE(QByteArray(buf), QByteArray("a.txt"));
        QVERIFY(!pathExists("D:\\Mål\\rør"));
        QCOMPARE(TestEnv::readFile("D:\\Mål\\Under\\b.txt"), QByteArray("b"));
        QFile latin(QFile::decodeName(env.hostOf("D:\\Mål") + "/l\xe6s.txt"));
        QVERIFY(latin.open(QIODevice::ReadOnly));
        QCOMPARE(latin.readAll(), QByteArray("latin"));
        QCOMPARE(copy.entrySize(indexOf(entries, "a.txt")), 5);
    }

    // Whether a target exists is the file system's answer for the exact name: on this
    // volume a name in another case is another entry. An existing one is refused without
    // overwrite, replaced with it, and never replaced by itself.
    void existingTargetsAsTheFileSystemSees()
    {
        TestEnv env;
        TestEnv::writeFile("C:\\Kilde\\a.txt", "ny");
        TestEnv::writeFile("D:\\Mål\\A.TXT", "gammel");
        {
            // Beside its twin only on the host: a Windows path would find A.TXT for it.
            QFile twin(host("D:\\Mål") + "/a.txt");
            QVERIFY(twin.open(QIODevice::WriteOnly) && twin.write("gammel a") == 8);
        }
        FolderCopy copy("C:\\Kilde", "D:\\Mål");
        QList<EntryInfo> entries;
        QVERIFY(copy.list(entries));
        QVERIFY(copy.targetHas("a.txt"));
        QVERIFY(!copy.targetHas("A.txt"));
        QVERIFY(!copy.targetHas("b.txt"));
        QCOMPARE(copy.copyEntry(0, "a.txt", {}, nullptr, false), FsResult::Exists);
        QCOMPARE(TestEnv::readFile("D:\\Mål\\a.txt"), QByteArray("gammel a"));
        QCOMPARE(copy.copyEntry(0, "a.txt"), FsResult::Ok);
        QCOMPARE(TestEnv::readFile("D:\\Mål\\a.txt"), QByteArray("ny"));
        QCOMPARE(copy.copyEntry(0, "A.txt", {}, nullptr, false), FsResult::Ok);
        QCOMPARE(allNames("D:\\Mål"), (QStringList{"A.TXT", "A.txt", "a.txt"}));
        QCOMPARE(TestEnv::readFile("D:\\Mål\\A.TXT"), QByteArray("gammel"));

        FolderCopy self("C:\\Kilde", "C:\\Kilde");
        QVERIFY(self.list(entries));
        QCOMPARE(self.copyEntry(0, "a.txt"), FsResult::Exists);
        QCOMPARE(TestEnv::readFile("C:\\Kilde\\a.txt"), QByteArray("ny"));
    }

    // A copy that does not finish leaves no new target and no temporary name, and an
    // existing target as it was; a source gone since the listing creates nothing.
    void unfinishedCopiesLeaveNothingPartial()
    {
        TestEnv env;
        TestEnv::writeFile("C:\\Kilde\\stor.bin", QByteArray(24 * 1024 * 1024, 's'));
        TestEnv::writeFile("C:\\Kilde\\væk.txt", "v");
        TestEnv::writeFile("D:\\Mål\\gammel.bin", "gammelt indhold");
        FolderCopy copy("C:\\Kilde", "D:\\Mål");
        QList<EntryInfo> entries;
        QVERIFY(copy.list(entries));
        const qsizetype stor = indexOf(entries, "stor.bin");
        bool cancel = false;
        auto stopHalfway = [&](qint64 done, qint64 total) { cancel = done * 2 >= total; };
        QCOMPARE(copy.copyEntry(stor, "ny.bin", stopHalfway, &cancel), FsResult::Cancelled);
        cancel = false;
        QCOMPARE(copy.copyEntry(stor, "gammel.bin", stopHalfway, &cancel), FsResult::Cancelled);
        QCOMPARE(TestEnv::readFile("D:\\Mål\\gammel.bin"), QByteArray("gammelt indhold"));
        QCOMPARE(deleteFile("C:\\Kilde\\væk.txt"), FsResult::Ok);
        QCOMPARE(copy.copyEntry(indexOf(entries, "væk.txt"), "væk.txt"), FsResult::NotFound);
        QCOMPARE(allNames("D:\\Mål"), QStringList{"gammel.bin"});
        QVERIFY(!copy.targetHas("ny.bin"));
    }

    // A prepared copy shows no name at all until its data is whole, so a killed paste
    // leaves nothing under a user's name; a name that appears meanwhile is never replaced,
    // a target that existed is; a name near the length limit is replaced all the same.
    void copiesAreNamedOnlyWhenWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("existed"); // the target was there before the prepare
        QTest::addColumn<bool>("appears"); // another program makes it before the data is written
        QTest::addColumn<int>("result");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("new") << "ny.txt" << false << false << int(FsResult::Ok) << QByteArray("kilde");
        QTest::newRow("replaced") << "ny.txt" << true << false << int(FsResult::Ok) << QByteArray("kilde");
        QTest::newRow("appears meanwhile")
            << "ny.txt" << false << true << int(FsResult::Exists) << QByteArray("fremmed");
        QTest::newRow("long name replaced")
            << QString(250, 'l') << true << false << int(FsResult::Ok) << QByteArray("kilde");
    }
    void copiesAreNamedOnlyWhenWhole()
    {
        QFETCH(QString, name);
        QFETCH(bool, existed);
        QFETCH(bool, appears);
        QFETCH(int, result);
        QFETCH(QByteArray, content);
        TestEnv env;
        TestEnv::writeFile("C:\\Kilde\\a.txt", "kilde");
        TestEnv::makeFolders("D:\\Mål");
        const QString target = "D:\\Mål\\" + name;
        if (existed)
            TestEnv::writeFile(target, "gammel");
        FolderCopy copy("C:\\Kilde", "D:\\Mål");
        QList<EntryInfo> entries;
        QVERIFY(copy.list(entries));
        std::unique_ptr<PendingCopy> pending;
        QCOMPARE(copy.prepareEntry(0, name, true, &pending), FsResult::Ok);
        QVERIFY(pending);
        QCOMPARE(allNames("D:\\Mål"), existed ? QStringList{name} : QStringList{});
        if (appears)
            TestEnv::writeFile(target, "fremmed");
        QCOMPARE(int(pending->run()), result);
        QCOMPARE(TestEnv::readFile(target), content);
        QCOMPARE(allNames("D:\\Mål"), QStringList{name});
    }

    // A subfolder is made when missing (also beside one spelled in another case), merged
    // into when present, refused when a file has its name, and its identity is that of the
    // real folder.
    void enteringSubfolders()
    {
        TestEnv env;
        TestEnv::makeFolders("C:\\Kilde\\Ny");
        TestEnv::makeFolders("C:\\Kilde\\Under");
        TestEnv::makeFolders("C:\\Kilde\\Fil");
        TestEnv::makeFolders("C:\\Kilde\\Findes");
        TestEnv::makeFolders("D:\\Mål\\UNDER");
        TestEnv::makeFolders("D:\\Mål\\Findes");
        TestEnv::writeFile("D:\\Mål\\Findes\\gammel.txt", "g");
        TestEnv::writeFile("D:\\Mål\\Fil", "ikke en mappe");
        FolderCopy copy("C:\\Kilde", "D:\\Mål");
        QList<EntryInfo> entries;
        QVERIFY(copy.list(entries));
        FsResult r;
        const auto ny = copy.enter(indexOf(entries, "Ny"), "Ny", &r);
        QVERIFY(ny && r == FsResult::Ok);
        EntryInfo made;
        QVERIFY(entryInfo("D:\\Mål\\Ny", made));
        QCOMPARE(ny->targetInode(), made.inode);
        QCOMPARE(ny->targetDevice(), made.device);
        QVERIFY(copy.enter(indexOf(entries, "Under"), "Under", &r) && r == FsResult::Ok);
        const auto findes = copy.enter(indexOf(entries, "Findes"), "Findes", &r);
        QVERIFY(findes && r == FsResult::Ok);
        QVERIFY(findes->targetHas("gammel.txt"));
        QVERIFY(!copy.enter(indexOf(entries, "Fil"), "Fil", &r));
        QCOMPARE(r, FsResult::Exists);
        QCOMPARE(allNames("D:\\Mål"), (QStringList{"Fil", "Findes", "Ny", "UNDER", "Under"}));
        QCOMPARE(TestEnv::readFile("D:\\Mål\\Fil"), QByteArray("ikke en mappe"));

        FolderCopy missing("C:\\Findes ikke", "D:\\Mål");
        QCOMPARE(missing.status(), FsResult::NotFound);
        QVERIFY(!missing.list(entries));
    }
};

QTEST_GUILESS_MAIN(TestFolderCopy)
#include "tst_foldercopy.moc"
