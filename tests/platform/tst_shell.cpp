// Shell execute: what is started for each kind of target, and the result codes.
#include "platform/pathmap.h"
#include "platform/shell.h"
#include "terminals.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using namespace Qt::StringLiterals;

namespace {

// A file that cannot be opened reads as empty. The QTRY_ checks that use this keep polling until
// the file appears with the expected content.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A process that has ended (a zombie waiting for its parent counts as ended).
bool alive(pid_t pid)
{
    // Signal 0 delivers nothing; it only tests whether the process exists and may be signalled.
    if (::kill(pid, 0) != 0)
        return false;
    const QByteArray stat = readAll(QStringLiteral("/proc/%1/stat").arg(pid));
    // The state letter follows the last ')' and a space; the last one is used because a command
    // name may itself hold ')'. For "1234 (sh) Z ...", close is 8 and mid(10, 1) is "Z", so the
    // process counts as ended. An unreadable stat has no ')' and counts as alive.
    const qsizetype close = stat.lastIndexOf(')');
    return close < 0 || stat.mid(close + 2, 1) != "Z";
}

} // namespace

// The host() helper turns a Windows path into the host path as text, for comparing with what a
// launcher recorded.
class TestShell : public QObject
{
    Q_OBJECT
    static QString host(const QString &win) { return QFile::decodeName(toHost(win)); }

private slots:
    void parametersSplitAsWindowsDoes_data()
    {
        QTest::addColumn<QString>("params");
        QTest::addColumn<QStringList>("args");
        // The rows follow Windows command-line splitting. Backslashes are literal unless they come
        // before a quote. In "\"x\\\\\"" the two backslashes before the closing quote give one
        // backslash and the quote closes the argument, so the result is x\. A doubled quote inside
        // quotes gives one literal quote.
        QTest::newRow("plain") << "a b  c" << QStringList{"a", "b", "c"};
        QTest::newRow("quoted path") << "/K cd /D \"C:\\Mine filer\""
                                     << QStringList{"/K", "cd", "/D", "C:\\Mine filer"};
        QTest::newRow("escaped quote") << "\"a\\\"b\" c" << QStringList{"a\"b", "c"};
        QTest::newRow("backslashes kept") << "C:\\a\\\\b" << QStringList{"C:\\a\\\\b"};
        QTest::newRow("even backslashes before quote") << "\"x\\\\\"" << QStringList{"x\\"};
        QTest::newRow("empty quotes") << "\"\" b" << QStringList{"", "b"};
        QTest::newRow("doubled quote inside") << "\"a\"\"b\"" << QStringList{"a\"b"};
    }
    void parametersSplitAsWindowsDoes()
    {
        QFETCH(QString, params);
        QFETCH(QStringList, args);
        QCOMPARE(splitWindowsArgs(params), args);
    }

    void documentsFoldersAndResultCodes()
    {
        TestEnv env;
        // RecordingLauncher records each start instead of running it. Success follows the
        // ShellExecute rule that a result above 32 means success.
        RecordingLauncher rec;
        TestEnv::writeFile("C:\\Data\\brev.txt", "Kære Ole");
        TestEnv::writeFile("C:\\Data\\billede.png", "\x89PNG\r\n\x1a\n");

        QVERIFY(shellExecute(rec, "open", "C:\\Data\\brev.txt") > 32);
        QCOMPARE(rec.starts.last().program, QStringLiteral("/usr/bin/xdg-open"));
        QCOMPARE(rec.starts.last().args, QStringList{host("C:\\Data\\brev.txt")});
        QVERIFY(shellExecute(rec, "open", "C:\\Data") > 32);
        QCOMPARE(rec.starts.last().args, QStringList{host("C:\\Data")});
        QVERIFY(shellExecute(rec, "edit", "C:\\Data\\brev.txt") > 32);
        QVERIFY(shellExecute(rec, "open", "https://www.dr.dk") > 32);
        QCOMPARE(rec.starts.last().args, QStringList{"https://www.dr.dk"});
        // An empty verb and a bare name resolve against the given directory, "C:\\Data".
        QVERIFY(shellExecute(rec, "", "brev.txt", "", "C:\\Data") > 32);
        // A name that is not UTF-8 reaches the opener byte for byte, as a file address.
        const QByteArray latin1 = toHost("C:\\Data") + "/caf\xe9.txt";
        QVERIFY(::close(::open(latin1.constData(), O_CREAT | O_WRONLY, 0644)) == 0);
        QVERIFY(shellExecute(rec, "open", toWindows(latin1)) > 32);
        QCOMPARE(
            rec.starts.last().args,
            QStringList{"file://" + QString::fromLatin1(toHost("C:\\Data").toPercentEncoding("/")) + "/caf%E9.txt"});
        // The count is taken so the failures below can be shown to start nothing.
        const int started = rec.starts.size();

        // "edit" worked for the .txt above but finds no association for the .png, and "print"
        // finds none even for the .txt.
        QCOMPARE(shellExecute(rec, "edit", "C:\\Data\\billede.png"), ShellResult::NoAssociation);
        // A missing file in an existing folder gives FileNotFound; a missing folder gives
        // PathNotFound.
        QCOMPARE(shellExecute(rec, "open", "C:\\Data\\mangler.txt"), ShellResult::FileNotFound);
        QCOMPARE(shellExecute(rec, "open", "C:\\Mangler\\brev.txt"), ShellResult::PathNotFound);
        QCOMPARE(shellExecute(rec, "print", "C:\\Data\\brev.txt"), ShellResult::NoAssociation);
        // The recorder now acts as if xdg-open were not installed, so even an opened document has
        // no association.
        rec.missingPrograms << "xdg-open";
        QCOMPARE(shellExecute(rec, "open", "C:\\Data\\brev.txt"), ShellResult::NoAssociation);
        QCOMPARE(rec.starts.size(), started);
    }

    void programsScriptsAndConsoles()
    {
        TestEnv env;
        RecordingLauncher rec;
        TestEnv::writeFile("C:\\Programmer\\vis", "#!/bin/sh\n");
        ::chmod(toHost("C:\\Programmer\\vis").constData(), 0755);
        TestEnv::writeFile("C:\\Data\\a b.txt");

        // The executable script is started directly. The quoted parameter stays one argument and
        // is translated to its host path, while "-v" passes unchanged.
        QVERIFY(shellExecute(rec, "open", "C:\\Programmer\\vis", "\"C:\\Data\\a b.txt\" -v") > 32);
        QCOMPARE(rec.starts.last().program, host("C:\\Programmer\\vis"));
        QCOMPARE(rec.starts.last().args, QStringList({host("C:\\Data\\a b.txt"), "-v"}));

        TestEnv::writeFile("C:\\Vedrolin\\Program\\scripts\\lav.vbs", "echo hej\n");
        // A .vbs under the scripts folder runs through /bin/sh, with its path argument translated
        // as well.
        QVERIFY(shellExecute(rec, "open", "C:\\Vedrolin\\Program\\scripts\\lav.vbs", "D:\\ud.txt") > 32);
        QCOMPARE(rec.starts.last().program, QStringLiteral("/bin/sh"));
        QCOMPARE(rec.starts.last().args,
                 QStringList({host("C:\\Vedrolin\\Program\\scripts\\lav.vbs"), host("D:\\ud.txt")}));

        // "CMD" with "/K cd /D" opens a terminal emulator working in the given folder.
        // PowerShell's "cd C:" gives the host root of C.
        QVERIFY(shellExecute(rec, "open", "CMD", "/K cd /D \"C:\\Data\"") > 32);
        QCOMPARE(rec.starts.last().program, QStringLiteral("/usr/bin/x-terminal-emulator"));
        QCOMPARE(rec.starts.last().workDir, host("C:\\Data"));
        QVERIFY(shellExecute(rec, "open", "PowerShell", "-NoExit -ExecutionPolicy Unrestricted cd C:") > 32);
        QCOMPARE(rec.starts.last().workDir, host("C:\\"));
        // With every terminal program reported missing, a console has no association.
        rec.missingPrograms << terminalPrograms;
        QCOMPARE(shellExecute(rec, "open", "CMD", ""), ShellResult::NoAssociation);
    }

    // A program and the files it is given whose names are not text (not UTF-8) reach the
    // process byte for byte, the files as plain paths, not as addresses.
    void namesThatAreNotTextReachProgramsExactly()
    {
        TestEnv env;
        const QByteArray program = toHost("C:\\Programmer") + "/vis\xff";
        const QByteArray file = toHost("C:\\Data") + "/caf\xe9 x.txt";
        const QByteArray out = toHost("C:\\Data") + "/ud.txt";
        TestEnv::makeFolders("C:\\Programmer");
        TestEnv::makeFolders("C:\\Data");
        // printf '%s' adds no newline, so the check after the real start can compare the output
        // with the file's bytes exactly.
        TestEnv::writeFile(toWindows(program), "#!/bin/sh\nprintf '%s' \"$1\" > \"$2\"\n");
        QCOMPARE(::chmod(program.constData(), 0755), 0);
        TestEnv::writeFile(toWindows(file), "Kære Ole");
        // Each path is quoted because the file name holds a blank.
        const QString params = u'"' + toWindows(file) + u"\" \""_s + toWindows(out) + u'"';
        RecordingLauncher rec;
        QVERIFY(shellExecute(rec, "open", toWindows(program), params, "C:\\Data") > 32);
        // The raw fields carry the host bytes that the text fields could not hold exactly.
        QCOMPARE(rec.starts.last().rawProgram, program);
        QCOMPARE(rec.starts.last().rawArgs, (QList<QByteArray>{file, out}));
        // So through an application entry whose program takes paths; one that takes
        // addresses gets the file's address.
        for (const char *kode : {"%f", "%u"}) {
            const QByteArray entry = toHost("C:\\Programmer") + "/vis.desktop";
            TestEnv::writeFile(toWindows(entry), "[Desktop Entry]\nType=Application\nName=Vis\nExec=/bin/true "
                                                     + QByteArray(kode) + "\n");
            QCOMPARE(::chmod(entry.constData(), 0755), 0);
            QVERIFY(shellExecute(rec, "open", toWindows(entry), u'"' + toWindows(file) + u'"') > 32);
            QCOMPARE(rec.starts.last().rawProgram, QByteArray("/bin/true"));
            QCOMPARE(rec.starts.last().rawArgs,
                     QList<QByteArray>{qstrcmp(kode, "%f") == 0 ? file : "file://" + file.toPercentEncoding("/")});
        }
        // And for real: the program starts and gets the file's name as the disk has it.
        Launcher real;
        QVERIFY(shellExecute(real, "open", toWindows(program), params, "C:\\Data") > 32);
        // QTRY polls, because the real program writes its output after the call returns.
        QTRY_COMPARE(readAll(QFile::decodeName(out)), file);
        // A program that is gone before it runs is not reported as started.
        QCOMPARE(::chmod(program.constData(), 0644), 0);
        // Without the execute bit, the start fails and startBytes reports false instead of
        // claiming a start.
        QVERIFY(!real.startBytes(program, {}, {}));
    }

    // The real launcher's checked start: a program that ends at once gives its status, one
    // still running after a second gives 0 and goes on by itself.
    void checkedStartsReportEarlyEnds()
    {
        Launcher real;
        for (const auto &[args, expected] :
             {std::pair{QStringList{QStringLiteral("-c"), QStringLiteral("exit 3")}, 3},
              std::pair{QStringList{QStringLiteral("-c"), QStringLiteral("sleep 3")}, 0}}) {
            // A fresh watch and spy for each case, so the first case's result cannot satisfy the
            // second.
            ProcessWatch watch;
            QSignalSpy ended(&watch, &ProcessWatch::finished);
            QVERIFY(real.startChecked(QStringLiteral("/bin/sh"), args, QDir::tempPath(), &watch));
            QVERIFY(ended.wait(5000));
            // "exit 3" ends at once and reports 3. "sleep 3" is still running after a second and
            // reports 0, well within the 5 s wait.
            QCOMPARE(ended.first().first().toInt(), expected);
        }
    }

    // The real launcher, as the program runs it from a terminal: what it starts sees no
    // terminal, a followed script's error output is its message, and a stop ends every
    // process the script started.
    void startedProcessesGetNoTerminalAndStopEndsTheGroup()
    {
        QTemporaryDir dir;
        // The probe writes "ind " if stdin is a terminal and "ud " if stdout is one, then "slut",
        // into the file named by $0. A bare "slut" means neither was a terminal.
        const QString probe =
            u"o=; [ -t 0 ] && o=\"${o}ind \"; [ -t 1 ] && o=\"${o}ud \"; echo \"${o}slut\" > \"$0\""_s;
        Launcher real;
        {
            // A pseudo-terminal's slave is put on fds 0 and 1, so the test process looks as if it
            // runs in a terminal. O_NOCTTY keeps it from becoming the controlling terminal.
            const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
            QVERIFY(master >= 0);
            QVERIFY(::grantpt(master) == 0 && ::unlockpt(master) == 0);
            const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
            QVERIFY(slave >= 0);
            // The saved copies restore fds 0 and 1 before any check, since a failing QVERIFY
            // returns early and would otherwise leave them redirected.
            const int savedIn = ::dup(0), savedOut = ::dup(1);
            ::dup2(slave, 0);
            ::dup2(slave, 1);
            // start() is fire-and-forget, while run() reports to the watch, so both ways of
            // starting are probed under the same terminal.
            const bool started = real.start(u"/bin/sh"_s, {u"-c"_s, probe, dir.filePath(u"start.txt"_s)}, dir.path());
            ProcessWatch watch;
            const bool ran = real.run(u"/bin/sh"_s, {u"-c"_s, probe, dir.filePath(u"run.txt"_s)}, dir.path(), &watch);
            ::dup2(savedIn, 0);
            ::dup2(savedOut, 1);
            for (int fd : {savedIn, savedOut, slave, master})
                ::close(fd);
            QVERIFY(started && ran);
            // Polled, because nothing watches the process from start().
            QTRY_COMPARE(readAll(dir.filePath(u"start.txt"_s)), QByteArray("slut\n"));
            QTRY_VERIFY(watch.done());
            QCOMPARE(readAll(dir.filePath(u"run.txt"_s)), QByteArray("slut\n"));
        }
        {
            ProcessWatch watch;
            int status = 0;
            connect(&watch, &ProcessWatch::finished, &watch, [&status](int s) { status = s; });
            // The script's error output becomes the watch's message, and its exit status 3 comes
            // through finished.
            QVERIFY(real.run(u"/bin/sh"_s, {u"-c"_s, u"echo 'Mappen er skrivebeskyttet.' >&2; exit 3"_s}, dir.path(),
                             &watch));
            QTRY_VERIFY(watch.done());
            QCOMPARE(status, 3);
            QCOMPARE(watch.message(), u"Mappen er skrivebeskyttet."_s);
        }
        {
            ProcessWatch watch;
            int status = 0;
            connect(&watch, &ProcessWatch::finished, &watch, [&status](int s) { status = s; });
            const QString pidFile = dir.filePath(u"pid"_s);
            // The shell puts sleep in the background, writes its pid to the file named by $0, and
            // waits. Stopping the watch must end that child as well as the shell.
            QVERIFY(real.run(u"/bin/sh"_s, {u"-c"_s, u"sleep 300 & echo $! > \"$0\"; wait"_s, pidFile}, dir.path(),
                             &watch));
            // Waiting for the newline makes sure the whole pid has been written before it is
            // parsed.
            QTRY_VERIFY(readAll(pidFile).endsWith('\n'));
            const pid_t child = readAll(pidFile).trimmed().toInt();
            QVERIFY(child > 0 && alive(child));
            watch.stop();
            QTRY_VERIFY(watch.done());
            // A stopped run reports -1 rather than an exit status.
            QCOMPARE(status, -1);
            QTRY_VERIFY(!alive(child));
        }
    }
};

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
