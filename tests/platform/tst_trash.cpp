// The recycle bin on the freedesktop trash: the info file records the original path byte
// for byte, names at the file system's limit can be trashed, and a standard tool restores
// what the program trashed under its own name.
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/hostname.h"
#include "platform/pathmap.h"
#include "platform/trash.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

using namespace platform;

namespace {

// Creates C:\Papir\<name bytes> on the host and returns its Windows path.
QString makeFile(const QByteArray &name, const QByteArray &data = "indhold")
{
    // The folder must exist on the host before open can create the file in it.
    TestEnv::makeFolders("C:\\Papir");
    // The name is appended as raw bytes, so names that are not valid UTF-8 reach the file system
    // unchanged.
    const QByteArray host = toHost("C:\\Papir") + '/' + name;
    // O_EXCL makes open fail on an existing file; the helper then returns an empty path, which
    // callers test with isEmpty.
    const int fd = ::open(host.constData(), O_CREAT | O_EXCL | O_WRONLY, 0644);
    if (fd < 0)
        return {};
    // A short write counts as a failure too.
    const bool ok = ::write(fd, data.constData(), size_t(data.size())) == data.size();
    ::close(fd);
    // decodeHostName turns the host bytes into the Windows name that moveToTrash and pathExists
    // take.
    return ok ? "C:\\Papir\\" + decodeHostName(name) : QString();
}

// The Path key of an info file, as written.
QByteArray pathKey(const QByteArray &infoFile)
{
    const int fd = ::open(infoFile.constData(), O_RDONLY);
    if (fd < 0)
        return {};
    // Only the first 4096 bytes of the info file are read.
    char buf[4096];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    ::close(fd);
    // A failed read gives n below zero, treated as no data, so the function returns an empty key.
    for (const QByteArray &line : QByteArray(buf, n > 0 ? n : 0).split('\n'))
        if (line.startsWith("Path="))
            return line.mid(5);
    return {};
}

QStringList names(const QString &dir)
{
    // Hidden and system entries are included so no name in the trash folders is missed; the list
    // is sorted by name.
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

class TestTrash : public QObject
{
    Q_OBJECT
private slots:
    void infoPathIsTheHostBytes_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("encodedName");
        // The space becomes %20 and each byte of the UTF-8 letters becomes its own %XX.
        QTest::newRow("danish") << QByteArray("rapport \xc3\xa6\xc3\xb8\xc3\xa5.txt")
                                << QByteArray("rapport%20%C3%A6%C3%B8%C3%A5.txt");
        // 0xE9 alone is not UTF-8; the key keeps that byte as %E9 rather than a replacement
        // character.
        QTest::newRow("not utf-8") << QByteArray("caf\xe9.txt") << QByteArray("caf%E9.txt");
        // Percent, hash and question mark are encoded so the key decodes back to exactly the same
        // name.
        QTest::newRow("url characters") << QByteArray("a%b#c?d.txt") << QByteArray("a%25b%23c%3Fd.txt");
        QTest::newRow("backslash") << QByteArray("a\\b.txt") << QByteArray("a%5Cb.txt");
    }
    void infoPathIsTheHostBytes()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, encodedName);
        TestEnv env;
        const QString path = makeFile(name);
        QVERIFY(!path.isEmpty());
        const QByteArray host = toHost(path);
        QCOMPARE(moveToTrash(path), FsResult::Ok);
        QVERIFY(!pathExists(path));

        const QByteArray trash = env.env().trashHome;
        const QByteArray key = pathKey(trash + "/info/" + name + ".trashinfo");
        // The key must end in the exact expected encoding and also decode byte for byte to the
        // file's host path.
        QVERIFY(key.endsWith("/Papir/" + encodedName));
        QCOMPARE(QByteArray::fromPercentEncoding(key), host);
        // Nothing in the trash clashes here, so the file keeps its own name under files.
        QCOMPARE(::access((trash + "/files/" + name).constData(), F_OK), 0);
    }

    // The name inside the trash plus ".trashinfo" must fit in 255 bytes.
    void trashEntryNames_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("n");
        QTest::addColumn<QByteArray>("expected");
        // 245 bytes plus the 10 of .trashinfo make 255, the longest name that fits.
        const QByteArray a245(245, 'a'), a250(250, 'a');
        const QByteArray ae = QByteArray("\xc3\xa6").repeated(125); // 250 bytes
        QTest::newRow("short") << QByteArray("notat.txt") << 1 << QByteArray("notat.txt");
        // The second entry for the same name gets a space and its number appended.
        QTest::newRow("short, second") << QByteArray("notat.txt") << 2 << QByteArray("notat.txt 2");
        QTest::newRow("fits exactly") << a245 << 1 << a245;
        QTest::newRow("too long") << a250 << 1 << a245;
        // The suffix space and 3 take two bytes, so the stem shrinks to 243 and the total stays
        // 245.
        QTest::newRow("too long, third") << a250 << 3 << QByteArray(243, 'a') + " 3";
        // The extension is kept whole: 241 + 4 = 245.
        QTest::newRow("keeps extension") << a250 + ".pdf" << 1 << QByteArray(241, 'a') + ".pdf";
        // The stem is made of two-byte letters, so 241 bytes would split one; it stops at 240,
        // giving 244 in all.
        QTest::newRow("never cuts a letter") << ae + ".txt" << 1 << ae.left(240) + ".txt";
    }
    void trashEntryNames()
    {
        QFETCH(QByteArray, name);
        QFETCH(int, n);
        QFETCH(QByteArray, expected);
        const QByteArray got = trashEntryName(name, n);
        QCOMPARE(got, expected);
        // 10 is the length of .trashinfo.
        QVERIFY(got.size() + 10 <= 255);
    }

    // Two names of 250 bytes that differ only at the end both go to the trash, as separate
    // entries, and each info file keeps its whole original path.
    void longNamesCanBeTrashed()
    {
        TestEnv env;
        // 122 two-byte letters make 244 bytes, so with en.txt or to.txt each name is 250 bytes and
        // both need shortening.
        const QByteArray stem = QByteArray("\xc3\xa6").repeated(122);
        const QByteArray first = stem + "en.txt", second = stem + "to.txt";
        const QString p1 = makeFile(first, "1"), p2 = makeFile(second, "2");
        QVERIFY(!p1.isEmpty() && !p2.isEmpty());
        QCOMPARE(moveToTrash(p1), FsResult::Ok);
        QCOMPARE(moveToTrash(p2), FsResult::Ok);
        QVERIFY(!pathExists(p1) && !pathExists(p2));

        const QString trash = QFile::decodeName(env.env().trashHome);
        const QStringList files = names(trash + "/files"), infos = names(trash + "/info");
        QCOMPARE(files.size(), 2);
        QCOMPARE(infos.size(), 2);
        QSet<QByteArray> originals;
        for (const QString &info : infos) {
            QVERIFY(QFile::encodeName(info).size() <= 255);
            // chopped(10) removes .trashinfo, giving the matching entry under files.
            const QString file = info.chopped(10);
            QVERIFY(files.contains(file));
            const QByteArray original =
                QByteArray::fromPercentEncoding(pathKey(QFile::encodeName(trash + "/info/" + info)));
            QFile f(trash + "/files/" + file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // The content written by makeFile tells which original the entry came from.
            QCOMPARE(original, toHost("C:\\Papir") + '/' + (f.readAll() == "1" ? first : second));
            originals.insert(original);
        }
        // Two different originals show that neither entry took the other's path.
        QCOMPARE(originals.size(), 2);
    }

    // trash-restore (trash-cli) reads the info file as any desktop does: the file comes back
    // under its own name.
    void standardToolRestoresTheName_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("danish") << QByteArray("rapport \xc3\xa6\xc3\xb8\xc3\xa5.txt");
        QTest::newRow("long") << QByteArray("\xc3\xb8").repeated(124) + ".txt";
    }
    void standardToolRestoresTheName()
    {
        QFETCH(QByteArray, name);
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("trash-restore"));
        if (tool.isEmpty())
            QSKIP("trash-restore (trash-cli) is not installed");
        TestEnv env;
        // The trash is placed under root/xdg so trash-restore finds it through XDG_DATA_HOME;
        // apply makes the program use it too.
        const QString data = env.root() + "/xdg";
        env.env().trashHome = QFile::encodeName(data + "/Trash");
        env.apply();
        const QString path = makeFile(name, "tilbage");
        QVERIFY(!path.isEmpty());
        QCOMPARE(moveToTrash(path), FsResult::Ok);
        QVERIFY(!pathExists(path));

        QProcess restore;
        QProcessEnvironment penv = QProcessEnvironment::systemEnvironment();
        penv.insert(QStringLiteral("XDG_DATA_HOME"), data);
        // A UTF-8 locale makes the tool read the names as UTF-8.
        penv.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        restore.setProcessEnvironment(penv);
        restore.start(tool, {QFile::decodeName(toHost("C:\\Papir"))});
        QVERIFY(restore.waitForStarted());
        // Answers the tool's prompt with 0, the first entry listed, the only one in this trash.
        restore.write("0\n");
        restore.closeWriteChannel();
        QVERIFY(restore.waitForFinished(30000));
        // On failure, the tool's output is shown as the message.
        QVERIFY2(pathExists(path), restore.readAll().constData());
        QCOMPARE(TestEnv::readFile(path), QByteArray("tilbage"));
    }
};

QTEST_GUILESS_MAIN(TestTrash)
#include "tst_trash.moc"
