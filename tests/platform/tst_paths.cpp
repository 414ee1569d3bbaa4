// Windows paths, host names and their translation through the drive table.
#include "platform/files.h"
#include "platform/hostname.h"
#include "platform/pathmap.h"
#include "platform/textfile.h"
#include "platform/winpath.h"
#include "testenv.h"

#include <QFile>
#include <QThread>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

using namespace platform;

// Reads a Windows path's whole content through readWholeFile, so a test can compare the bytes in
// one expression.
static QByteArray readFileBytes(const QString &p)
{
    QByteArray b;
    readWholeFile(p, b);
    return b;
}

// Each slot that touches the disk builds its own TestEnv, which maps the drives C and D under
// env.root(). Every name*_data slot feeds the slot of the same name without the suffix, one run
// per row.
class TestPaths : public QObject
{
    Q_OBJECT
private slots:
    // The rows mix valid UTF-8, byte runs that are not UTF-8 (lone continuation, truncated,
    // overlong, encoded surrogate), and names that already hold the characters the decoder
    // produces for reserved or control characters. Every row must come back byte for byte.
    void hostNamesRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << QByteArray("Bilag 2024.txt");
        QTest::newRow("danish utf8") << QByteArray("bl\xc3\xa5"
                                                   "b\xc3\xa6r.txt");
        QTest::newRow("latin1 byte") << QByteArray("caf\xe9.txt");
        QTest::newRow("lone continuation") << QByteArray("a\x80z");
        QTest::newRow("truncated sequence") << QByteArray("x\xe2\x82");
        QTest::newRow("overlong slash") << QByteArray("\xc0\xaf");
        QTest::newRow("surrogate encoded") << QByteArray("\xed\xa0\x80");
        QTest::newRow("emoji") << QByteArray("\xf0\x9f\x98\x80");
        // A real name holding a character of the escape range must survive as well.
        QTest::newRow("escape range char") << QByteArray("\xef\x9e\x80");
        QTest::newRow("windows reserved") << QByteArray("a\\b:c*d?e\"f<g>h|i.txt");
        // A real name holding a look-alike keeps it apart from the reserved character.
        QTest::newRow("look-alike itself") << QByteArray("a\xe2\x88\x96"
                                                         "b.txt");
        QTest::newRow("line break and tab") << QByteArray("ny\nlinje\t.txt\r");
        QTest::newRow("escaped control itself") << QByteArray("\xef\x9c\x8a");
        QTest::newRow("both") << QByteArray("\\\xe2\x88\x96\xe2\x88\xa3|");
    }
    void hostNamesRoundTrip()
    {
        QFETCH(QByteArray, bytes);
        // Only the round trip is fixed here, not the decoded text. Decoding must therefore never
        // map two different host names to one string, or encoding could not restore both.
        QCOMPARE(encodeHostName(decodeHostName(bytes)), bytes);
    }

    // The counterpart to the round trip: valid UTF-8 decodes to its plain characters, so escaping
    // touches only bytes and characters that need it.
    void validUtf8DecodesAsText()
    {
        QCOMPARE(decodeHostName("bl\xc3\xa5"
                                "b\xc3\xa6r"),
                 QStringLiteral("blåbær"));
    }

    // Characters a Windows path reads as structure are shown as look-alikes: one
    // component, a valid name, and distinct from a name that holds the look-alike itself.
    void reservedCharactersBecomeLookAlikes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("backslash") << QByteArray("a\\b.txt") << QStringLiteral("a\u2216b.txt");
        QTest::newRow("colon") << QByteArray("kl. 10:30") << QStringLiteral("kl. 10\u223630");
        QTest::newRow("star") << QByteArray("*.txt") << QStringLiteral("\u2217.txt");
        QTest::newRow("question") << QByteArray("hvad?") << QStringLiteral("hvad\u0294");
        QTest::newRow("quote") << QByteArray("\"x\"") << QStringLiteral("\u2033x\u2033");
        QTest::newRow("angles") << QByteArray("<a>") << QStringLiteral("\u02C2a\u02C3");
        QTest::newRow("bar") << QByteArray("a|b") << QStringLiteral("a\u2223b");
        // Not readable, but no longer a line break that splits a list file's line in two.
        QTest::newRow("line break") << QByteArray("a\nb") << QStringLiteral("a\uF70Ab");
    }
    void reservedCharactersBecomeLookAlikes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        // The name is first checked as shown, then used as a Windows path component.
        const QString name = decodeHostName(bytes);
        QCOMPARE(name, shown);
        QVERIFY(winpath::isValidFileName(name));
        // Two components prove the look-alike for a backslash does not split the path at "Data".
        QCOMPARE(winpath::components("C:\\Data\\" + name), (QStringList{"Data", name}));
        QCOMPARE(encodeHostName(name), bytes);
        // Decoding the look-alike's own UTF-8 must give something else. Otherwise the host names
        // "a\\b.txt" and "a∖b.txt" would share one Windows name.
        QVERIFY(decodeHostName(name.toUtf8()) != name); // the look-alike's own bytes
        // That different decoded text still encodes back to the look-alike's bytes, so both host
        // names stay reachable.
        QCOMPARE(encodeHostName(decodeHostName(name.toUtf8())), name.toUtf8());
    }

    // A root is its own parent and has an empty name, and a bare "D:" normalizes to "D:\\". For
    // "C:/Data//Bilag/", the slashes become backslashes, the doubled separator collapses and the
    // trailing one goes, giving "C:\\Data\\Bilag" with parent "C:\\Data" and name "Bilag".
    void windowsPathHelpers_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("normalized");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("name");
        QTest::newRow("root") << "c:\\"
                              << "C:\\"
                              << "C:\\"
                              << "";
        QTest::newRow("bare drive") << "D:"
                                    << "D:\\"
                                    << "D:\\"
                                    << "";
        QTest::newRow("folder") << "C:\\Data\\Bilag"
                                << "C:\\Data\\Bilag"
                                << "C:\\Data"
                                << "Bilag";
        QTest::newRow("trailing") << "C:\\Data\\"
                                  << "C:\\Data"
                                  << "C:\\"
                                  << "Data";
        QTest::newRow("slashes") << "C:/Data//Bilag/"
                                 << "C:\\Data\\Bilag"
                                 << "C:\\Data"
                                 << "Bilag";
        // Blanks and dots end real names; only line breaks around a path and blanks in front
        // of its drive are not part of it.
        QTest::newRow("name ending in blank") << "C:\\Data\\blank "
                                              << "C:\\Data\\blank "
                                              << "C:\\Data"
                                              << "blank ";
        QTest::newRow("folder ending in blank") << "C:\\a \\b."
                                                << "C:\\a \\b."
                                                << "C:\\a "
                                                << "b.";
        QTest::newRow("blank only") << "C:\\Data\\ "
                                    << "C:\\Data\\ "
                                    << "C:\\Data"
                                    << " ";
        QTest::newRow("no-break blank") << "C:\\x\u00a0"
                                        << "C:\\x\u00a0"
                                        << "C:\\"
                                        << "x\u00a0";
        // Leading blanks and the CR LF are trimmed and the drive letter is raised to upper case. A
        // trailing blank inside the path, as in the rows above, stays part of the name.
        QTest::newRow("around the path") << "  c:\\Data\\Bilag\r\n"
                                         << "C:\\Data\\Bilag"
                                         << "C:\\Data"
                                         << "Bilag";
        // With no drive, the blanks are kept, and the whole string is its own parent and its own
        // name.
        QTest::newRow("bare name") << " navn "
                                   << " navn "
                                   << " navn "
                                   << " navn ";
    }
    void windowsPathHelpers()
    {
        QFETCH(QString, path);
        QFETCH(QString, normalized);
        QFETCH(QString, parent);
        QFETCH(QString, name);
        QCOMPARE(winpath::normalize(path), normalized);
        QCOMPARE(winpath::parent(path), parent);
        QCOMPARE(winpath::fileName(path), name);
    }

    void windowsPathComparisons()
    {
        // Case and a trailing backslash do not matter for equality, but a trailing blank does
        // (next lines).
        QVERIFY(winpath::equal("c:\\data\\", "C:\\Data"));
        QVERIFY(winpath::isSameOrBelow("C:\\Data\\Bilag", "c:\\data"));
        QVERIFY(!winpath::equal("C:\\Data\\a ", "C:\\Data\\a"));
        QVERIFY(!winpath::isSameOrBelow("C:\\Data\\a", "C:\\Data\\a "));
        // The match is by whole components, so "C:\\Database" is not below "C:\\Data" although it
        // starts with it.
        QVERIFY(!winpath::isSameOrBelow("C:\\Database", "C:\\Data"));
        QVERIFY(winpath::isValidFileName("Regnskab 2024.xlsx"));
        // Rejected: the empty name, reserved characters, a name ending in a dot or blank, "..",
        // and a separator inside the name.
        for (const char *bad : {"", "a|b", "a:b", "a?", "navn.", "navn ", "..", "a\\b"})
            QVERIFY2(!winpath::isValidFileName(QString::fromUtf8(bad)), bad);
    }

    void translationUsesDriveTable()
    {
        TestEnv env;
        // A drive root maps to the mapped folder itself, with no trailing slash, and the reverse
        // mapping gives the root back.
        QCOMPARE(toHost("C:\\"), QFile::encodeName(env.root() + "/C"));
        QCOMPARE(toHost("d:\\Ny mappe"), QFile::encodeName(env.root() + "/D/Ny mappe"));
        QCOMPARE(toWindows(QFile::encodeName(env.root() + "/D/a/b")), QStringLiteral("D:\\a\\b"));
        QCOMPARE(toWindows(QFile::encodeName(env.root() + "/C")), QStringLiteral("C:\\"));
        // Both return empty: a drive the table lacks, and a path with no drive.
        QVERIFY(toHost("Q:\\x").isEmpty());
        QVERIFY(toHost("relativ\\sti").isEmpty());
        // A NUL would end the host path early and name another entry.
        QVERIFY(toHost(QString::fromUtf8(QByteArray("c:/da\x8c\x9c//TilM\xc3"
                                                    "a\\gS\0\0\0r\\",
                                                    23)))
                    .isEmpty());
        // A host path outside every mapped folder has no Windows form.
        QVERIFY(toWindows("/nowhere/at/all").isEmpty());
    }

    void missingComponentsResolveIgnoringCase()
    {
        TestEnv env;
        QDir().mkpath(env.root() + "/C/Data/Bilag");
        // The typed case matches nothing on disk, so each existing component resolves to the entry
        // that matches it ignoring case. "ny.txt" does not exist and keeps its typed case.
        QCOMPARE(toHost("C:\\DATA\\bilag\\ny.txt"), QFile::encodeName(env.root() + "/C/Data/Bilag/ny.txt"));
        // An exact match wins over a case-insensitive one.
        QDir().mkpath(env.root() + "/C/DATA");
        // With both "Data" and "DATA" present, the typed "DATA" picks the exact match.
        QCOMPARE(toHost("C:\\DATA"), QFile::encodeName(env.root() + "/C/DATA"));
        QVERIFY(folderExists("c:\\data\\BILAG"));
    }

    void rememberedFolderNamesFollowChanges()
    {
        TestEnv env;
        TestEnv::makeFolders("C:\\Mappe");
        const QByteArray folder = toHost("C:\\Mappe");
        // Until an entry differing only in case exists, the typed name passes through unchanged.
        QCOMPARE(toHost("C:\\Mappe\\NY.txt"), folder + "/NY.txt"); // nothing to match yet
        QThread::msleep(20);                                       // a later change must show in the folder's time
        // The file is made with QFile, past the platform layer, so only the folder's changed time
        // can reveal it to toHost.
        QFile other(QFile::decodeName(folder + "/ny.txt"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        QCOMPARE(toHost("C:\\Mappe\\NY.txt"), folder + "/ny.txt");
        // Names the program creates itself are known at once.
        QCOMPARE(copyFile("C:\\Mappe\\ny.txt", "C:\\Mappe\\Kopi.txt"), FsResult::Ok);
        QCOMPARE(toHost("C:\\Mappe\\KOPI.TXT"), folder + "/Kopi.txt");
        // After the file is removed outside the program and the folder's time moves on, the
        // remembered "Kopi.txt" is dropped, and the typed case passes through again.
        QVERIFY(::unlink((folder + "/Kopi.txt").constData()) == 0);
        QThread::msleep(20);
        QCOMPARE(toHost("C:\\Mappe\\KOPI.TXT"), folder + "/KOPI.TXT");
    }

    // A path written to a list file of lines and read back names the same file, even when
    // the name holds a line break.
    void namesSurviveListFiles_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("line feed") << QByteArray("a\nb.txt");
        QTest::newRow("carriage return") << QByteArray("a\rb.txt");
        QTest::newRow("backslash") << QByteArray("a\\b.txt");
    }
    void namesSurviveListFiles()
    {
        QFETCH(QByteArray, name);
        TestEnv env;
        // The file is created with raw host bytes through ::open, so the name never passes the
        // encoder before the listing decodes it.
        const QByteArray host = toHost("C:\\") + '/' + name;
        QVERIFY(::close(::open(host.constData(), O_CREAT | O_WRONLY, 0644)) == 0);
        QList<EntryInfo> entries;
        QVERIFY(listFolder("C:\\", entries));
        // One entry means TestEnv gives each test an empty C drive.
        QCOMPARE(entries.size(), 1);
        const QString path = "C:\\" + entries.first().name;
        QVERIFY(writeLines("D:\\liste.txt", {path, "C:\\andet.txt"}));
        const QStringList back = readLines("D:\\liste.txt");
        QCOMPARE(back, QStringList({path, "C:\\andet.txt"}));
        // Mapping the path read back must give the original host bytes. This holds only if the
        // decoded name held no raw line break to split the list file's line.
        QCOMPARE(toHost(back.first()), host);
    }

    void nonUtf8NamesSurviveEveryOperation()
    {
        TestEnv env;
        // The name holds a byte that is not UTF-8. It is written with ::open so the platform layer
        // first meets it through the listing.
        const QByteArray hostName = QFile::encodeName(env.root()) + "/C/caf\xe9.txt";
        const int fd = ::open(hostName.constData(), O_CREAT | O_WRONLY, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, "data", 4), 4);
        ::close(fd);

        QList<EntryInfo> entries;
        QVERIFY(listFolder("C:\\", entries));
        QCOMPARE(entries.size(), 1);
        // The path comes from the listing and is never typed, so every call below gets exactly the
        // decoded form.
        const QString path = "C:\\" + entries.first().name;
        QCOMPARE(toHost(path), hostName);
        QVERIFY(fileExists(path));

        QCOMPARE(copyFile(path, path + ".kopi"), FsResult::Ok);
        // Each step is checked with ::access on the raw host bytes, not through the platform layer
        // under test.
        QCOMPARE(::access((hostName + ".kopi").constData(), F_OK), 0);
        const QString moved = "D:\\" + entries.first().name;
        // The copy moves from drive C to drive D under the same root and keeps its exact bytes
        // there.
        QCOMPARE(moveEntry(path + ".kopi", moved), FsResult::Ok);
        QCOMPARE(::access((QFile::encodeName(env.root()) + "/D/caf\xe9.txt").constData(), F_OK), 0);
        QCOMPARE(readFileBytes(moved), QByteArray("data"));
        // The original is still on C, since only the copy was moved.
        QCOMPARE(deleteFile(path), FsResult::Ok);
        QVERIFY(::access(hostName.constData(), F_OK) != 0);
    }
};

QTEST_GUILESS_MAIN(TestPaths)
#include "tst_paths.moc"
