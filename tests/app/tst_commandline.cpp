// The command line: what its arguments open, and its help and version options.
#include "app/commandline.h"

#include "platform/pathmap.h"
#include "testenv.h"

#include <sys/stat.h>

#include <QCommandLineParser>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void hostPaths_data();
    void hostPaths();
    void targets();
    void outsideEveryDriveIsOnZ();
    void options();
    void pathsKeepTheirBytes();
};

// Each row gives a command-line argument and the host path it must resolve to from the current
// folder given in hostPaths; an empty byte array means the argument is not a local path.
void TestCommandLine::hostPaths_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QByteArray>("host");
    QTest::newRow("absolute") << u"/srv/a b"_s << QByteArray("/srv/a b");
    // A relative argument is joined to the current folder and its . and .. parts are removed, so
    // x/../y/./z leaves y/z.
    QTest::newRow("relative") << u"x/../y/./z"_s << QByteArray("/home/ole/y/z");
    QTest::newRow("dot") << u"."_s << QByteArray("/home/ole");
    QTest::newRow("url") << u"file:///srv/a%20b/%C3%A6.txt"_s << QByteArray("/srv/a b/\xc3\xa6.txt");
    // Percent escapes decode to raw bytes, so a name that is not valid UTF-8 keeps its byte.
    QTest::newRow("url, name not UTF-8") << u"file:///srv/%FF"_s << QByteArray("/srv/\xff");
    QTest::newRow("url, other host scheme") << u"https://example.com/x"_s << QByteArray();
    // .. at the root stays at the root, so /../../etc becomes /etc.
    QTest::newRow("above the root") << u"/../../etc"_s << QByteArray("/etc");
}

void TestCommandLine::hostPaths()
{
    QFETCH(QString, argument);
    QFETCH(QByteArray, host);
    QCOMPARE(argumentHostPath(argument, "/home/ole"), host);
}

void TestCommandLine::targets()
{
    TestEnv env;
    TestEnv::makeFolders(u"D:\\Bilag\\Æbler"_s);
    TestEnv::writeFile(u"D:\\Bilag\\brev.txt"_s);
    TestEnv::writeFile(u"C:\\rod.txt"_s);
    const QByteArray d = env.hostOf(u"D:\\"_s);
    const QString dHost = QFile::decodeName(d);
    // A file URL to the same file as the relative argument, in fully encoded form.
    const QString url = QUrl::fromLocalFile(dHost + u"/Bilag/brev.txt"_s).toString(QUrl::FullyEncoded);

    QStringList problems;
    // Of six arguments four resolve. A folder gives itself with no file name, a file gives its
    // folder and name, and the relative path is read against d. The missing folder and the web URL
    // each add a problem instead of a target.
    const QList<OpenTarget> got =
        openTargets({dHost + u"/Bilag/Æbler"_s, u"Bilag/brev.txt"_s, url, env.root() + u"/C/rod.txt"_s,
                     dHost + u"/mangler"_s, u"https://example.com/"_s},
                    d, &problems);
    const QList<OpenTarget> want{{u"D:\\Bilag\\Æbler"_s, {}},
                                 {u"D:\\Bilag"_s, u"brev.txt"_s},
                                 {u"D:\\Bilag"_s, u"brev.txt"_s},
                                 {u"C:\\"_s, u"rod.txt"_s}};
    QCOMPARE(got, want);
    QCOMPARE(problems.size(), 2);
    QVERIFY(problems.first().contains(u"mangler"_s));
}

void TestCommandLine::outsideEveryDriveIsOnZ()
{
    TestEnv env;
    QTemporaryDir elsewhere;
    QVERIFY(QDir(elsewhere.path()).mkpath(u"Ud"_s));
    QString zPath = elsewhere.path() + u"/Ud"_s;
    zPath.replace(u'/', u'\\');
    // Without a Z: drive in the table the path still names Z:, and nothing there exists.
    QCOMPARE(windowsPathOf(QFile::encodeName(elsewhere.path() + u"/Ud"_s)), u"Z:"_s + zPath);
    // Mapping Z: to the host root makes that Z: path exist, so opening the folder now gives one
    // target and no problem.
    env.addDrive(u'Z', platform::DriveType::Fixed, u"Linux"_s, "/");
    QStringList problems;
    QCOMPARE(openTargets({elsewhere.path() + u"/Ud"_s}, "/", &problems), (QList<OpenTarget>{{u"Z:"_s + zPath, {}}}));
    QVERIFY(problems.isEmpty());
}

void TestCommandLine::options()
{
    QCommandLineParser parser;
    setupCommandLine(parser);
    // Positional arguments after an option are kept in their order.
    QVERIFY(parser.parse({u"vedrolin"_s, u"--version"_s, u"/a"_s, u"/b"_s}));
    QVERIFY(parser.isSet(u"version"_s));
    QCOMPARE(parser.positionalArguments(), (QStringList{u"/a"_s, u"/b"_s}));
    QVERIFY(parser.parse({u"vedrolin"_s, u"-h"_s}));
    QVERIFY(parser.isSet(u"help"_s));
    QVERIFY(!parser.parse({u"vedrolin"_s, u"--ukendt"_s}));
}

void TestCommandLine::pathsKeepTheirBytes()
{
    // Options are left out; after "--" everything is a path, even what looks like an option.
    const char *argv[] = {"vedrolin", "--version", "/srv/\xff\xe6", "-", "rel", "--", "-h", "--x"};
    // argv[0] is dropped too, a lone - counts as a path, and the -- itself does not appear in the
    // result.
    QCOMPARE(rawPathArguments(8, const_cast<char **>(argv)),
             (QList<QByteArray>{"/srv/\xff\xe6", "-", "rel", "-h", "--x"}));

    // A folder whose name is not UTF-8 opens under that very name.
    TestEnv env;
    const QByteArray d = env.hostOf(u"D:\\"_s);
    const QByteArray odd = d + "/Gammel \346ble";
    // The folder is made with POSIX mkdir from the raw bytes, so the non-UTF-8 byte in its name
    // reaches the file system unchanged.
    QCOMPARE(::mkdir(odd.constData(), 0755), 0);
    QStringList problems;
    const QList<OpenTarget> got = openTargets(QList<QByteArray>{"Gammel \346ble"}, d, &problems);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'|')));
    QCOMPARE(got.size(), 1);
    // Mapping the resulting Windows-style folder back to the host gives exactly the bytes created
    // above.
    QCOMPARE(platform::toHost(got.first().folder), odd);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
