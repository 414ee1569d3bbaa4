// Shortcuts as desktop entries: reading an entry's values and command line, and the
// installation's shortcut script writing entries that the program then opens by target.
#include "platform/desktopentry.h"
#include "platform/environment.h"
#include "platform/pathmap.h"
#include "platform/shell.h"
#include "testenv.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using namespace Qt::StringLiterals;

namespace {

// Windows path of the shortcut script. The shell is expected to run it through /bin/sh, and it
// takes two quoted arguments: the target, then the entry to write.
const QString kScript = u"C:\\Vedrolin\\Program\\scripts\\createShortcut.vbs"_s;
// The variant of the shortcut script that is run when the target is a folder.
const QString kFolderScript = u"C:\\Vedrolin\\Program\\scripts\\createShortcutMappe.vbs"_s;

// Makes a file or folder by its host bytes (names that are not text included).
[[nodiscard]] bool makeHost(const QByteArray &path, bool folder, bool program)
{
    // mkdir fails on a name that already exists, so each row needs a target that is not there yet.
    if (folder)
        return ::mkdir(path.constData(), 0755) == 0;
    // There is no O_EXCL, so an existing file is opened, not refused. The mode applies only on
    // creation and is reduced by the umask.
    const int fd = ::open(path.constData(), O_CREAT | O_WRONLY, program ? 0755 : 0644);
    if (fd < 0)
        return false;
    // A program notes that it ran, in a file beside it.
    static const char body[] = "#!/bin/sh\n: > \"$0.ran\"\n";
    // For a non-program the write is skipped and counts as done. For a program, every byte but the
    // terminating NUL must be written.
    const bool written = !program || ::write(fd, body, sizeof body - 1) == ssize_t(sizeof body - 1);
    // close comes first in the && so the descriptor is closed even when the write fell short.
    return ::close(fd) == 0 && written;
}

// Runs what the shell would have started, for real, and gives its exit status.
int runRecorded(RecordingLauncher &rec)
{
    // Takes the most recent recorded start, so a shellExecute that recorded something must come
    // before this call.
    const RecordingLauncher::Start s = rec.starts.last();
    // QProcess::execute blocks. It returns the exit code, or -2 if the program could not start and
    // -1 if it crashed.
    return QProcess::execute(s.program, s.args);
}

QString addressOf(const QByteArray &host) { return u"file://"_s + QString::fromLatin1(host.toPercentEncoding("/")); }

} // namespace

// A QtTest fixture: each private slot is a test, and a slot ending in _data supplies rows to the
// test of the same name.
class TestDesktopEntry : public QObject
{
    Q_OBJECT

private slots:
    void valuesAndCommandLines_data()
    {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QStringList>("args");
        QTest::newRow("plain") << u"gedit --new-window"_s << QStringList{u"gedit"_s, u"--new-window"_s};
        // With no files given, field codes disappear from the argument list instead of leaving
        // empty arguments.
        QTest::newRow("field codes dropped") << u"vlc %U --fullscreen %f"_s << QStringList{u"vlc"_s, u"--fullscreen"_s};
        // A doubled percent sign stands for one literal percent sign.
        QTest::newRow("percent") << u"echo 100%%"_s << QStringList{u"echo"_s, u"100%"_s};
        QTest::newRow("quoted blanks") << u"\"/opt/Mine programmer/vis\" a"_s
                                       << QStringList{u"/opt/Mine programmer/vis"_s, u"a"_s};
        // Inside double quotes a backslash escapes ", $, ` and \, and %% still gives a single %,
        // so the whole line is one argument.
        QTest::newRow("quoted specials") << u"\"/x/a\\\"b\\$c\\`d\\\\e%%f\""_s << QStringList{u"/x/a\"b$c`d\\e%f"_s};
        // Empty quotes make an empty argument, not a missing one.
        QTest::newRow("empty quoted") << u"prog \"\""_s << QStringList{u"prog"_s, QString()};
        // An empty list is the refusal: this row and the three after it are malformed lines that
        // must give no command at all.
        QTest::newRow("open quote") << u"\"/x/prog"_s << QStringList{};
        // An unquoted shell character is refused, never expanded or passed on as text.
        QTest::newRow("unquoted dollar") << u"prog $HOME"_s << QStringList{};
        QTest::newRow("unquoted semicolon") << u"prog; rm -rf /"_s << QStringList{};
        QTest::newRow("unknown field code") << u"prog %z"_s << QStringList{};
    }
    void valuesAndCommandLines()
    {
        QFETCH(QString, exec);
        QFETCH(QStringList, args);
        QCOMPARE(desktopentry::execArguments(exec), args);
    }

    void entryParsed()
    {
        // The text mixes a comment before the group, a CRLF line end, blanks around "=", the
        // escapes \s \n \t \\, a localized key, and keys in an action group that must not override
        // the main group.
        const desktopentry::Entry e = desktopentry::parse(
            "# kommentar\n[Desktop Entry]\r\nType=Application\nName = \\sTo\\nlinjer\\tog\\\\ \nName[da]=Dansk\n"
            "Exec=\"/a\\\\\\\\b\" %f\n[Desktop Action Ny]\nExec=andet\nURL=file:///forkert\n");
        QCOMPARE(e.type, u"Application"_s);
        // \s keeps the leading blank, the trailing blank survives, and Name[da] does not replace
        // Name.
        QCOMPARE(e.name, u" To\nlinjer\tog\\ "_s);
        QCOMPARE(e.exec, u"\"/a\\\\b\" %f"_s);
        QCOMPARE(desktopentry::execArguments(e.exec), QStringList{u"/a\\b"_s});
        // URL appears only in the action group, so the entry itself has none.
        QVERIFY(e.url.isEmpty());
        // Percent-decoding gives raw bytes: %E9 becomes the single byte 0xE9, not a UTF-8
        // sequence.
        QCOMPARE(desktopentry::localPath(u"file:///tmp/caf%E9%20x"_s), QByteArray("/tmp/caf\xe9 x"));
        QCOMPARE(desktopentry::localPath(u"file://localhost/tmp"_s), QByteArray("/tmp"));
        // Only the file scheme, with no host or with localhost, gives a path. Another scheme or
        // another host gives an empty result.
        QVERIFY(desktopentry::localPath(u"https://www.dr.dk/"_s).isEmpty());
        QVERIFY(desktopentry::localPath(u"file://server/share"_s).isEmpty());
        // A NUL, encoded or not, would cut the path short: no path at all.
        QVERIFY(desktopentry::localPath(u"file:///tmp/a%00b"_s).isEmpty());
        // The explicit length of 33 keeps three literal NUL characters after "%C3" in the string;
        // they too give an empty path.
        QVERIFY(desktopentry::localPath(QString::fromUtf8(QByteArray("file://localhost/home/ole/a%C3\0\0\0", 33)))
                    .isEmpty());
    }

    // Every awkward target gets an entry that the desktop's validator accepts and that the
    // program opens as the target itself: a program is started, anything else is opened.
    void scriptEntriesOpenByTarget_data()
    {
        QTest::addColumn<QByteArray>("target"); // name in C:\Data, host bytes
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("program");
        QTest::addColumn<QString>("name"); // the shortcut's name
        QTest::newRow("folder with blanks") << QByteArray("Mine filer") << true << false << u"Mine filer"_s;
        QTest::newRow("document with quotes")
            << QByteArray("citat \"x\" 'y'.txt") << false << false << u"Citat 'y' & co"_s;
        QTest::newRow("percent and dollar") << QByteArray("100% $HOME.txt") << false << false << u"100% færdig"_s;
        QTest::newRow("line break") << QByteArray("to\nlinjer.txt") << false << false << u"to linjer"_s;
        // Backslash, colon and question mark are ordinary bytes in a host name but carry meaning
        // in the Windows-style path handed to the script.
        QTest::newRow("backslash and colon") << QByteArray("a\\b:c?.txt") << false << false << u"Sti-tegn"_s;
        QTest::newRow("not UTF-8") << QByteArray("caf\xe9.txt") << false << false << u"café"_s;
        // A program name holding a quote, $, a backtick, a backslash and a field code, all of
        // which Exec must escape.
        QTest::newRow("program with specials") << QByteArray("vis \"$x\" `y` \\z %f") << false << true << u"Vis"_s;
        // The "%" in this program name selects the /usr/bin/env branch further down.
        QTest::newRow("program with percent") << QByteArray("100%") << false << true << u"Hundrede"_s;
        QTest::newRow("program with line break") << QByteArray("kør\nnu") << false << true << u"Kør nu"_s;
        QTest::newRow("program not UTF-8") << QByteArray("k\xf8r") << false << true << u"Kør"_s;
    }
    void scriptEntriesOpenByTarget()
    {
        QFETCH(QByteArray, target);
        QFETCH(bool, folder);
        QFETCH(bool, program);
        QFETCH(QString, name);
        TestEnv env;
        platform::prepareUserLayout({});
        TestEnv::makeFolders(u"C:\\Data"_s);
        TestEnv::makeFolders(u"C:\\Genveje"_s);
        // The target bytes are appended raw, so names that are not text reach the disk unchanged.
        const QByteArray targetHost = toHost(u"C:\\Data"_s) + '/' + target;
        QVERIFY(makeHost(targetHost, folder, program));
        RecordingLauncher rec;

        const QString entry = u"C:\\Genveje\\"_s + name + u".desktop"_s;
        // The two script arguments, each in double quotes: the target in Windows form, then the
        // entry's path.
        const QString params = u"\""_s + toWindows(targetHost) + u"\" \""_s + entry + u"\""_s;
        // As with the Windows ShellExecute convention, a result above 32 means success.
        QVERIFY(shellExecute(rec, u"open"_s, folder ? kFolderScript : kScript, params) > 32);
        QCOMPARE(rec.starts.last().program, u"/bin/sh"_s);
        // The recording launcher does not run anything, so the script is run here, and exit status
        // 0 means the entry was written.
        QCOMPARE(runRecorded(rec), 0);
        const QByteArray entryHost = toHost(entry);
        QVERIFY(QFile::exists(QFile::decodeName(entryHost)));

        // The desktops' own tools accept the entry: desktop-file-utils validates it, and a
        // GLib desktop launches a program through it.
        const QString validator = QStandardPaths::findExecutable(u"desktop-file-validate"_s);
        // A missing tool fails the test instead of skipping it.
        QVERIFY2(!validator.isEmpty(), "desktop-file-validate (desktop-file-utils) is missing");
        QProcess v;
        v.start(validator, {QFile::decodeName(entryHost)});
        QVERIFY(v.waitForFinished());
        // Any output at all, warning or error, counts as a failure.
        QCOMPARE(QString::fromUtf8(v.readAllStandardOutput() + v.readAllStandardError()), QString());
        QCOMPARE(v.exitCode(), 0);
        // A name counts as text when decoding and re-encoding it in the local encoding gives back
        // the same bytes. In a UTF-8 locale, "caf\xe9.txt" does not.
        const bool textTarget = QFile::encodeName(QFile::decodeName(targetHost)) == targetHost;
        if (program && textTarget) {
            const QString gio = QStandardPaths::findExecutable(u"gio"_s);
            QVERIFY2(!gio.isEmpty(), "gio (libglib2.0-bin) is missing");
            QProcess g;
            g.start(gio, {u"launch"_s, QFile::decodeName(entryHost)});
            QVERIFY(g.waitForFinished());
            QCOMPARE(QString::fromUtf8(g.readAllStandardError()), QString());
            QCOMPARE(g.exitCode(), 0);
            // The launched program runs on its own, so the check polls until the ".ran" file
            // written by its body appears.
            QTRY_VERIFY(QFile::exists(QFile::decodeName(targetHost + ".ran")));
        }
        QFile f(QFile::decodeName(entryHost));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Reading the entry back must give the shortcut's exact name, so the script's escaping of
        // Name round-trips.
        QCOMPARE(desktopentry::parse(f.readAll()).name, name);

        // This opens the entry itself, as a user double-clicking the shortcut would.
        QVERIFY(shellExecute(rec, u"open"_s, entry) > 32);
        const RecordingLauncher::Start opened = rec.starts.last();
        const bool text = QFile::encodeName(QFile::decodeName(targetHost)) == targetHost;
        // Only a program whose name is text and contains "%" is expected to start through
        // /usr/bin/env, with that name as its one argument.
        if (program && text && targetHost.contains('%')) {
            QCOMPARE(opened.program, u"/usr/bin/env"_s);
            QCOMPARE(opened.args, QStringList{QFile::decodeName(targetHost)});
        } else if (program) {
            // Started itself, by its name as the disk has it, text or not.
            QCOMPARE(opened.rawProgram, targetHost);
            QVERIFY(opened.args.isEmpty());
        } else {
            // Non-programs go to xdg-open: a text name as a path, and any other name as a
            // percent-encoded file address.
            QCOMPARE(opened.program, u"/usr/bin/xdg-open"_s);
            QCOMPARE(opened.args, QStringList{text ? QFile::decodeName(targetHost) : addressOf(targetHost)});
        }
        // Names that are not text are left to no one else to clear away.
        if (!text)
            QCOMPARE(::unlink(targetHost.constData()), 0);
    }

    void scriptRefusals()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        TestEnv::writeFile(u"C:\\Data\\brev.txt"_s);
        TestEnv::writeFile(u"C:\\Genveje\\Brev.desktop"_s, "mit eget indhold");
        RecordingLauncher rec;
        // Expected script exit statuses: 1 for a missing target; 2 for a wrong argument count, a
        // relative target or a name not ending in .desktop; 3 for a missing entry folder; 4 for an
        // existing entry.
        const struct
        {
            QString params;
            int status;
        } cases[] = {
            {u"\"C:\\Data\\mangler.txt\" \"C:\\Genveje\\Ny.desktop\""_s, 1},
            {u"\"C:\\Data\\brev.txt\""_s, 2},
            {u"relativ \"C:\\Genveje\\Ny.desktop\""_s, 2},
            {u"\"C:\\Data\\brev.txt\" \"C:\\Genveje\\Ny.lnk\""_s, 2},
            {u"\"C:\\Data\\brev.txt\" \"C:\\Mangler\\Ny.desktop\""_s, 3},
            // A file already there is never replaced.
            {u"\"C:\\Data\\brev.txt\" \"C:\\Genveje\\Brev.desktop\""_s, 4},
        };
        for (const auto &c : cases) {
            QVERIFY(shellExecute(rec, u"open"_s, kScript, c.params) > 32);
            QCOMPARE(runRecorded(rec), c.status);
        }
        // The refused run left the existing entry's bytes untouched.
        QCOMPARE(TestEnv::readFile(u"C:\\Genveje\\Brev.desktop"_s), QByteArray("mit eget indhold"));
        // No failed run left a partly written entry behind.
        QVERIFY(!QFile::exists(QFile::decodeName(toHost(u"C:\\Genveje\\Ny.desktop"_s))));
    }

    // The files take the places of the field codes: paths for %f %F, addresses for %u %U,
    // one start per file for a line that takes one.
    void commandsWithFiles_data()
    {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QList<QStringList>>("commands");
        const QStringList two{u"/f/a b.mp4"_s, u"/f/c.mp4"_s};
        // %F puts every file into one command.
        QTest::newRow("%F") << u"totem --play %F"_s << two
                            << QList<QStringList>{{u"totem"_s, u"--play"_s, u"/f/a b.mp4"_s, u"/f/c.mp4"_s}};
        // %U gives file addresses, and the blank in "a b" becomes %20.
        QTest::newRow("%U") << u"vlc %U"_s << two
                            << QList<QStringList>{{u"vlc"_s, u"file:///f/a%20b.mp4"_s, u"file:///f/c.mp4"_s}};
        // %f repeats the whole command once per file.
        QTest::newRow("%f twice") << u"mpv %f --x"_s << two
                                  << QList<QStringList>{{u"mpv"_s, u"/f/a b.mp4"_s, u"--x"_s},
                                                        {u"mpv"_s, u"/f/c.mp4"_s, u"--x"_s}};
        // With no files, %u drops out but the program is still started once.
        QTest::newRow("%u with no files") << u"mpv %u"_s << QStringList{} << QList<QStringList>{{u"mpv"_s}};
        // A line without a field code gets the files appended at its end.
        QTest::newRow("no code appends") << u"prog -v"_s << two
                                         << QList<QStringList>{{u"prog"_s, u"-v"_s, u"/f/a b.mp4"_s, u"/f/c.mp4"_s}};
        // %i becomes two arguments, "--icon" and the icon; %c becomes the name and %k the entry's
        // own path.
        QTest::newRow("icon name entry") << u"p %i %c %k %F"_s << QStringList{u"/f/c.mp4"_s}
                                         << QList<QStringList>{{u"p"_s, u"--icon"_s, u"ikon"_s, u"Afspiller"_s,
                                                                u"/e.desktop"_s, u"/f/c.mp4"_s}};
        // Inside a word, %f is replaced in place, while %i leaves only the rest of the word.
        QTest::newRow("code inside a word")
            << u"p --file=%f --x%i"_s << QStringList{u"/f/a"_s, u"/f/c.mp4"_s}
            << QList<QStringList>{{u"p"_s, u"--file=/f/a"_s, u"--x"_s}, {u"p"_s, u"--file=/f/c.mp4"_s, u"--x"_s}};
        // An address given as a file is passed on as it is, with %E9 not encoded again.
        QTest::newRow("address kept") << u"p %U"_s << QStringList{u"file:///f/caf%E9"_s}
                                      << QList<QStringList>{{u"p"_s, u"file:///f/caf%E9"_s}};
        QTest::newRow("malformed") << u"p; rm %F"_s << two << QList<QStringList>{};
    }
    void commandsWithFiles()
    {
        QFETCH(QString, exec);
        QFETCH(QStringList, files);
        QFETCH(QList<QStringList>, commands);
        desktopentry::Entry e;
        e.exec = exec;
        e.name = u"Afspiller"_s;
        e.icon = u"ikon"_s;
        // The second argument is the entry's own path, which %k stands for.
        QCOMPARE(desktopentry::execCommands(e, u"/e.desktop"_s, files), commands);
    }

    // "Program" with selected files: the desktop's own players (installed in an
    // applications folder, not marked executable) and programs with a dot in their name
    // get the files; a document that merely carries the execute bit is opened, not run.
    void programsGetTheirFiles()
    {
        TestEnv env;
        RecordingLauncher rec;
        TestEnv::writeFile(u"C:\\Film\\a b.mp4"_s);
        TestEnv::writeFile(u"C:\\Film\\c.mp4"_s);
        const QString film = QFile::decodeName(toHost(u"C:\\Film"_s));
        const QString files = u"\"C:\\Film\\a b.mp4\" \"C:\\Film\\c.mp4\""_s;

        // The entry is not marked executable; it counts as a program because it lies in an
        // applications folder of a data directory.
        TestEnv::writeFile(u"D:\\share\\applications\\player.desktop"_s,
                           "[Desktop Entry]\nType=Application\nName=Player\nExec=/bin/true --play %f\n");
        // XDG_DATA_DIRS points at D:'s host share folder so the entry is found there. It is unset
        // straight after the call so that later cases are not affected.
        qputenv("XDG_DATA_DIRS", env.hostOf(u"D:\\"_s) + "/share");
        QVERIFY(shellExecute(rec, u"open"_s, u"D:\\share\\applications\\player.desktop"_s, files) > 32);
        qunsetenv("XDG_DATA_DIRS");
        // Exec uses %f, so the two files give two starts.
        QCOMPARE(rec.starts.size(), 2);
        QCOMPARE(rec.starts[0].program, u"/bin/true"_s);
        QCOMPARE(rec.starts[0].args, (QStringList{u"--play"_s, film + u"/a b.mp4"_s}));
        QCOMPARE(rec.starts[1].args, (QStringList{u"--play"_s, film + u"/c.mp4"_s}));

        // Dots in these names look like file extensions, yet the execute bit still makes each one
        // run with the files.
        for (const char *name : {"python3.11", "gimp-2.10", "vim.gtk3"}) {
            const QString path = u"C:\\Programmer\\"_s + QLatin1String(name);
            TestEnv::writeFile(path, "#!/bin/sh\n");
            ::chmod(toHost(path).constData(), 0755);
            QVERIFY(shellExecute(rec, u"open"_s, path, files) > 32);
            QCOMPARE(rec.starts.last().program, QFile::decodeName(toHost(path)));
            QCOMPARE(rec.starts.last().args, (QStringList{film + u"/a b.mp4"_s, film + u"/c.mp4"_s}));
        }
        // The ".sh" name and the execute bit together still give xdg-open, not a run.
        TestEnv::writeFile(u"C:\\Data\\noter.sh"_s, "echo hej\n");
        ::chmod(toHost(u"C:\\Data\\noter.sh"_s).constData(), 0755);
        QVERIFY(shellExecute(rec, u"open"_s, u"C:\\Data\\noter.sh"_s) > 32);
        QCOMPARE(rec.starts.last().program, u"/usr/bin/xdg-open"_s);
    }

    void entriesThatDoNotRun()
    {
        TestEnv env;
        RecordingLauncher rec;
        // An application entry that is not marked executable goes to the desktop, which asks.
        TestEnv::writeFile(u"C:\\Data\\fremmed.desktop"_s,
                           "[Desktop Entry]\nType=Application\nName=x\nExec=rm -rf /tmp/x\n");
        // Without the execute bit, the entry goes to xdg-open as a file even though its type is
        // Application.
        QVERIFY(shellExecute(rec, u"open"_s, u"C:\\Data\\fremmed.desktop"_s) > 32);
        QCOMPARE(rec.starts.last().program, u"/usr/bin/xdg-open"_s);
        QCOMPARE(rec.starts.last().args, QStringList{QFile::decodeName(toHost(u"C:\\Data\\fremmed.desktop"_s))});
        // The count before the loop: the executable entries below must start nothing.
        const int started = rec.starts.size();
        // Each body is paired with its expected result: a link to a missing file, an Exec that is
        // refused, an Exec naming a missing program, and the Directory type.
        const struct
        {
            QByteArray body;
            int result;
        } cases[] = {
            {"[Desktop Entry]\nType=Link\nName=x\nURL=file:///findes/ikke\n", ShellResult::FileNotFound},
            {"[Desktop Entry]\nType=Application\nName=x\nExec=prog; rm -rf /\n", ShellResult::NoAssociation},
            {"[Desktop Entry]\nType=Application\nName=x\nExec=/findes/ikke\n", ShellResult::FileNotFound},
            {"[Desktop Entry]\nType=Directory\nName=x\n", ShellResult::NoAssociation},
        };
        for (const auto &c : cases) {
            TestEnv::writeFile(u"C:\\Data\\e.desktop"_s, c.body);
            ::chmod(toHost(u"C:\\Data\\e.desktop"_s).constData(), 0755);
            // The result is compared directly with ShellResult instead of being checked as above
            // 32.
            QCOMPARE(shellExecute(rec, u"open"_s, u"C:\\Data\\e.desktop"_s), c.result);
        }
        QCOMPARE(rec.starts.size(), started);
    }
};

// This expands to main, which runs every private slot of the fixture.
QTEST_MAIN(TestDesktopEntry)
#include "tst_desktopentry.moc"
