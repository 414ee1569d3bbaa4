#include "shell.h"

#include "desktopentry.h"
#include "environment.h"
#include "hostname.h"
#include "pathmap.h"
#include "programs.h"
#include "winpath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace platform {
namespace {

QString hostString(const QByteArray &host) { return QFile::decodeName(host); }

// What the desktop's opener is given for a host path: the path itself, or, when its bytes
// are not text (a name that is not UTF-8), a file address that carries them exactly.
QString desktopTarget(const QByteArray &host)
{
    const QString plain = hostString(host);
    if (QFile::encodeName(plain) == host)
        return plain;
    return QString::fromLatin1("file://" + host.toPercentEncoding("/"));
}

// A Windows path argument becomes the host path a Linux program can open; a name that is
// not text travels as a file address, which carries its bytes where a plain argument
// would lose them.
QString translateArg(const QString &arg)
{
    if (winpath::driveLetter(arg).isNull() || arg.size() < 3
        || (arg.at(2) != QLatin1Char('\\') && arg.at(2) != QLatin1Char('/')))
        return arg;
    const QByteArray host = toHost(arg);
    return host.isEmpty() ? arg : desktopTarget(host);
}

// A parameter for a program that takes paths: a Windows path becomes the host path's own
// bytes, whatever they are; anything else is text.
QByteArray hostArg(const QString &arg)
{
    if (winpath::driveLetter(arg).isNull() || arg.size() < 3
        || (arg.at(2) != QLatin1Char('\\') && arg.at(2) != QLatin1Char('/')))
        return QFile::encodeName(arg);
    const QByteArray host = toHost(arg);
    return host.isEmpty() ? QFile::encodeName(arg) : host;
}

bool isText(const QByteArray &bytes) { return QFile::encodeName(QFile::decodeName(bytes)) == bytes; }

// Starts a program detached (its parent gone, in a session of its own, input and output the
// null device) with argument bytes as they are. Only calls that are safe after fork() run in
// the child; a failed exec comes back through a pipe that the exec closes.
bool spawnDetached(const QByteArray &program, const QList<QByteArray> &args, const QByteArray &workDir)
{
    QList<QByteArray> store{program};
    store += args;
    std::vector<char *> argv;
    for (QByteArray &a : store)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipefd[2];
    if (::pipe2(pipefd, O_CLOEXEC) != 0)
        return false;
    const pid_t middle = ::fork();
    if (middle < 0) {
        ::close(pipefd[0]);
        ::close(pipefd[1]);
        return false;
    }
    if (middle == 0) {
        ::setsid();
        const pid_t child = ::fork();
        if (child != 0)
            ::_exit(child < 0 ? 1 : 0);
        int err = 0;
        if (!workDir.isEmpty() && ::chdir(workDir.constData()) != 0) {
            err = errno;
        } else {
            const int nul = ::open("/dev/null", O_RDWR);
            if (nul >= 0) {
                ::dup2(nul, 0);
                ::dup2(nul, 1);
                if (nul > 2)
                    ::close(nul);
            }
            ::execv(argv[0], argv.data());
            err = errno;
        }
        [[maybe_unused]] const ssize_t w = ::write(pipefd[1], &err, sizeof err);
        ::_exit(127);
    }
    ::close(pipefd[1]);
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    int err = 0;
    ssize_t n;
    while ((n = ::read(pipefd[0], &err, sizeof err)) < 0 && errno == EINTR) {
    }
    ::close(pipefd[0]);
    return n == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

QString terminalProgram(Launcher &l)
{
    for (const char *name : {"x-terminal-emulator", "gnome-terminal", "konsole", "xfce4-terminal", "lxterminal",
                             "mate-terminal", "qterminal", "xterm"}) {
        const QString found = l.findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return {};
}

int openConsole(Launcher &l, bool powerShell, const QString &params, const QString &dir, ProcessWatch *watch)
{
    // The folder is the last argument that names a drive: "/K cd /D "C:\Data"" or "cd C:".
    QString folder = dir;
    const QStringList args = splitWindowsArgs(params);
    for (auto it = args.rbegin(); it != args.rend(); ++it) {
        if (!winpath::driveLetter(*it).isNull()) {
            folder = *it;
            break;
        }
    }
    QString work = folder.isEmpty() ? QDir::homePath() : hostString(toHost(folder));
    if (work.isEmpty() || !QFileInfo(work).isDir())
        work = QDir::homePath();
    const QString terminal = terminalProgram(l);
    if (terminal.isEmpty())
        return ShellResult::NoAssociation;
    QStringList termArgs;
    if (powerShell) {
        const QString pwsh = l.findExecutable(QStringLiteral("pwsh"));
        if (!pwsh.isEmpty())
            termArgs << QStringLiteral("-e") << pwsh;
    }
    const bool started = watch ? l.startChecked(terminal, termArgs, work, watch) : l.start(terminal, termArgs, work);
    return started ? ShellResult::Ok : ShellResult::FileNotFound;
}

bool isUrl(const QString &s)
{
    static const char *schemes[] = {"http://", "https://", "ftp://", "mailto:", "file://"};
    for (const char *sch : schemes) {
        if (s.startsWith(QLatin1String(sch), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

int openWithDesktop(Launcher &l, const QString &target, ProcessWatch *watch = nullptr)
{
    const QString opener = l.findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return ShellResult::NoAssociation;
    const bool started = watch ? l.startChecked(opener, {target}, {}, watch) : l.start(opener, {target}, {});
    return started ? ShellResult::Ok : ShellResult::NoAssociation;
}

// The program's own scripts: those of the installation and those they write into the
// user's folders (the WMI window runs the scripts its writer made).
bool isInstallationScript(const QString &file)
{
    const QString ext = QFileInfo(file).suffix().toLower();
    return (ext == QLatin1String("vbs") || ext == QLatin1String("wsf") || ext == QLatin1String("bat"))
           && winpath::isSameOrBelow(file, QStringLiteral("C:\\Vedrolin"));
}

// A file the system can run: marked executable, and a machine program or a script that
// names its interpreter. The name says nothing: "python3.11", "gimp-2.10" and "vim.gtk3"
// are programs, while a document copied from a FAT stick may carry the execute bit.
bool isProgram(const QByteArray &host, const struct stat &st)
{
    if (!S_ISREG(st.st_mode) || ::access(host.constData(), X_OK) != 0)
        return false;
    const int fd = ::open(host.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    char head[4] = {};
    const ssize_t n = ::read(fd, head, sizeof head);
    ::close(fd);
    return (n >= 2 && head[0] == '#' && head[1] == '!')
           || (n == 4
               && std::memcmp(head,
                              "\x7f"
                              "ELF",
                              4)
                      == 0);
}

// Entries in the applications folders were put there by the system or the user's own
// desktop, which run them without asking; any other entry must be marked executable.
bool trustedApplication(const QByteArray &entryHost)
{
    if (::access(entryHost.constData(), X_OK) == 0)
        return true;
    const QString folder = QFileInfo(hostString(entryHost)).canonicalPath();
    if (folder.isEmpty())
        return false;
    for (const QString &dir : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        const QString canonical = QFileInfo(dir).canonicalFilePath();
        if (!canonical.isEmpty() && (folder == canonical || folder.startsWith(canonical + QLatin1Char('/'))))
            return true;
    }
    return false;
}

// A desktop entry opens by what it leads to: a link by its address, an application by its
// command. An application entry runs only when it is marked executable, as the desktops
// require of launchers they have not made themselves; otherwise the desktop decides.
int openDesktopEntry(Launcher &l, const QByteArray &entryHost, const QList<QByteArray> &hostArgs, const QString &work)
{
    // The files as the entry's field codes take them: text as it is, a name that is not
    // text as a file address, which a program that takes paths gets back as the bytes.
    QStringList params;
    QHash<QString, QByteArray> bytesOf;
    for (const QByteArray &a : hostArgs) {
        const QString p = isText(a) ? QFile::decodeName(a) : desktopTarget(a);
        bytesOf.insert(p, a);
        params << p;
    }
    QFile f(hostString(entryHost));
    if (!f.open(QIODevice::ReadOnly))
        return ShellResult::AccessDenied;
    const desktopentry::Entry e = desktopentry::parse(f.read(1 << 20));
    if (e.type == QLatin1String("Link")) {
        if (e.url.isEmpty())
            return ShellResult::NoAssociation;
        const QByteArray target = desktopentry::localPath(e.url);
        if (target.isEmpty())
            return isUrl(e.url) ? openWithDesktop(l, e.url) : ShellResult::NoAssociation;
        struct stat st;
        if (::stat(target.constData(), &st) != 0)
            return ShellResult::FileNotFound;
        if (isProgram(target, st))
            return l.startBytes(target, {}, {}) ? ShellResult::Ok : ShellResult::AccessDenied;
        return openWithDesktop(l, desktopTarget(target));
    }
    if (e.type == QLatin1String("Application")) {
        if (!trustedApplication(entryHost))
            return openWithDesktop(l, desktopTarget(entryHost));
        // The files take the places of the field codes; one start per file for a program
        // that takes one.
        const QList<QStringList> commands = desktopentry::execCommands(e, hostString(entryHost), params);
        if (commands.isEmpty())
            return ShellResult::NoAssociation;
        QString program = commands.first().first();
        if (!program.startsWith(QLatin1Char('/')))
            program = l.findExecutable(program);
        if (program.isEmpty() || ::access(QFile::encodeName(program).constData(), X_OK) != 0)
            return ShellResult::FileNotFound;
        const bool takesAddresses = e.exec.contains(QLatin1String("%u")) || e.exec.contains(QLatin1String("%U"));
        for (const QStringList &command : commands) {
            QList<QByteArray> args;
            for (const QString &a : command.mid(1))
                args << (!takesAddresses && bytesOf.contains(a) ? bytesOf.value(a) : QFile::encodeName(a));
            if (!l.startBytes(QFile::encodeName(program), args, QFile::encodeName(work)))
                return ShellResult::AccessDenied;
        }
        return ShellResult::Ok;
    }
    return ShellResult::NoAssociation;
}

} // namespace

void ProcessWatch::finish(int status, const QString &message)
{
    if (m_done)
        return;
    m_done = true;
    m_message = message;
    emit finished(status);
}

void ProcessWatch::stop()
{
    if (!m_done)
        emit stopRequested();
}

bool Launcher::run(const QString &program, const QStringList &args, const QString &workDir, ProcessWatch *watch)
{
    auto *p = new QProcess(watch);
    p->setProgram(program);
    p->setArguments(args);
    p->setWorkingDirectory(workDir);
    p->setStandardInputFile(QProcess::nullDevice());
    p->setStandardOutputFile(QProcess::nullDevice());
    // A session of its own: no terminal, and one process group that a stop ends whole, the
    // programs the script started included.
    p->setChildProcessModifier([] { ::setsid(); });
    QObject::connect(p, &QProcess::finished, watch, [watch, p](int code, QProcess::ExitStatus how) {
        const QString message = QString::fromLocal8Bit(p->readAllStandardError().left(4096)).trimmed();
        watch->finish(how == QProcess::NormalExit ? code : -1, message);
    });
    QObject::connect(watch, &ProcessWatch::stopRequested, p, [p] {
        const qint64 pid = p->processId();
        if (pid > 0)
            ::kill(-static_cast<pid_t>(pid), SIGKILL);
        p->kill();
    });
    p->start();
    return p->waitForStarted(5000);
}

bool Launcher::start(const QString &program, const QStringList &args, const QString &workDir)
{
    // Started from a terminal, the program's output would otherwise be the terminal, and a
    // script that looks for one would print there instead of opening its window.
    QProcess p;
    p.setProgram(program);
    p.setArguments(args);
    p.setWorkingDirectory(workDir);
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    return p.startDetached();
}

bool Launcher::startBytes(const QByteArray &program, const QList<QByteArray> &args, const QByteArray &workDir)
{
    bool text = isText(program) && isText(workDir);
    QStringList textArgs;
    for (const QByteArray &a : args) {
        text = text && isText(a);
        textArgs << QFile::decodeName(a);
    }
    if (text)
        return start(QFile::decodeName(program), textArgs, QFile::decodeName(workDir));
    return spawnDetached(program, args, workDir);
}

bool Launcher::startChecked(const QString &program, const QStringList &args, const QString &workDir,
                            ProcessWatch *watch)
{
    // A small shell starts the program in the background and waits a second for it: a
    // program still there then goes on alone (its parent is gone), one that ended gives
    // its status. So nothing the user keeps open is tied to this program.
    static const QString script = QStringLiteral(
        "\"$@\" & pid=$!; i=0; while [ $i -lt 10 ]; do kill -0 $pid 2>/dev/null || { wait $pid; exit $?; }; "
        "sleep 0.1; i=$((i+1)); done; exit 0");
    return run(QStringLiteral("/bin/sh"),
               QStringList{QStringLiteral("-c"), script, QStringLiteral("sh"), program} + args, workDir, watch);
}

QString Launcher::findExecutable(const QString &name) { return QStandardPaths::findExecutable(name); }

Launcher &systemLauncher()
{
    static Launcher system;
    return system;
}

bool hasTerminal(Launcher &launcher) { return !terminalProgram(launcher).isEmpty(); }

QStringList splitWindowsArgs(const QString &params)
{
    QStringList out;
    QString cur;
    bool inQuotes = false, haveArg = false;
    const qsizetype n = params.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = params.at(i);
        if (c == QLatin1Char('\\')) {
            qsizetype slashes = 0;
            while (i < n && params.at(i) == QLatin1Char('\\')) {
                ++slashes;
                ++i;
            }
            if (i < n && params.at(i) == QLatin1Char('"')) {
                cur += QString(slashes / 2, QLatin1Char('\\'));
                if (slashes % 2) {
                    cur += QLatin1Char('"');
                } else {
                    inQuotes = !inQuotes;
                }
            } else {
                cur += QString(slashes, QLatin1Char('\\'));
                --i;
            }
            haveArg = true;
        } else if (c == QLatin1Char('"')) {
            if (inQuotes && i + 1 < n && params.at(i + 1) == QLatin1Char('"')) {
                cur += QLatin1Char('"');
                ++i;
            } else {
                inQuotes = !inQuotes;
            }
            haveArg = true;
        } else if ((c == QLatin1Char(' ') || c == QLatin1Char('\t')) && !inQuotes) {
            if (haveArg)
                out.append(cur);
            cur.clear();
            haveArg = false;
        } else {
            cur += c;
            haveArg = true;
        }
    }
    if (haveArg)
        out.append(cur);
    return out;
}

int shellExecute(Launcher &launcher, const QString &verb, const QString &file, const QString &params,
                 const QString &dir, ProcessWatch *watch)
{
    const QString v = verb.trimmed().toLower();
    const bool edit = v == QLatin1String("edit");
    if (!edit && !v.isEmpty() && v != QLatin1String("open"))
        return ShellResult::NoAssociation;
    // A file name is used as it is: leading and trailing blanks are part of it.
    const QString name = file;
    if (name.isEmpty())
        return ShellResult::FileNotFound;
    const QString lower = name.trimmed().toLower();
    if (lower == QLatin1String("cmd") || lower == QLatin1String("cmd.exe"))
        return edit ? ShellResult::NoAssociation : openConsole(launcher, false, params, dir, watch);
    if (lower == QLatin1String("powershell") || lower == QLatin1String("powershell.exe"))
        return edit ? ShellResult::NoAssociation : openConsole(launcher, true, params, dir, watch);
    if (isUrl(name))
        return edit ? ShellResult::NoAssociation : openWithDesktop(launcher, name, watch);

    QString path = name;
    if (winpath::driveLetter(path).isNull()) {
        if (dir.isEmpty())
            return ShellResult::FileNotFound;
        path = winpath::join(dir, path);
    }
    const QByteArray host = toHost(path);
    struct stat st;
    if (host.isEmpty() || ::stat(host.constData(), &st) != 0) {
        const QByteArray parent = toHost(winpath::parent(path));
        struct stat pst;
        return !parent.isEmpty() && ::stat(parent.constData(), &pst) == 0 ? ShellResult::FileNotFound
                                                                          : ShellResult::PathNotFound;
    }
    if (::access(host.constData(), R_OK) != 0)
        return ShellResult::AccessDenied;
    const QString hostPath = hostString(host);
    const QString work = dir.isEmpty() ? QString() : hostString(toHost(dir));

    if (S_ISDIR(st.st_mode))
        return edit ? ShellResult::NoAssociation : openWithDesktop(launcher, desktopTarget(host));
    if (edit) {
        const QMimeType mime = QMimeDatabase().mimeTypeForFile(hostPath);
        if (!mime.inherits(QStringLiteral("text/plain")))
            return ShellResult::NoAssociation;
        return openWithDesktop(launcher, desktopTarget(host));
    }
    QStringList args;
    QList<QByteArray> hostArgs;
    for (const QString &a : splitWindowsArgs(params)) {
        args.append(translateArg(a));
        hostArgs.append(hostArg(a));
    }
    if (isInstallationScript(path)) {
        return launcher.start(QStringLiteral("/bin/sh"), QStringList{hostPath} + args,
                              work.isEmpty() ? QFileInfo(hostPath).absolutePath() : work)
                   ? ShellResult::Ok
                   : ShellResult::FileNotFound;
    }
    if (S_ISREG(st.st_mode) && hostPath.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive))
        return openDesktopEntry(launcher, host, hostArgs, work);
    if (isProgram(host, st)) {
        // A program takes paths: each one as the disk names it, not as an address.
        return launcher.startBytes(host, hostArgs, dir.isEmpty() ? QByteArray() : toHost(dir))
                   ? ShellResult::Ok
                   : ShellResult::AccessDenied;
    }
    return openWithDesktop(launcher, desktopTarget(host));
}

int runScript(Launcher &launcher, const QString &file, const QStringList &args, const QString &dir, ProcessWatch *watch)
{
    if (!isInstallationScript(file))
        return ShellResult::NoAssociation;
    const QByteArray host = toHost(file);
    struct stat st;
    if (host.isEmpty() || ::stat(host.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return ShellResult::FileNotFound;
    if (::access(host.constData(), R_OK) != 0)
        return ShellResult::AccessDenied;
    QStringList hostArgs{hostString(host)};
    for (const QString &a : args)
        hostArgs.append(translateArg(a));
    const QString work = dir.isEmpty() ? QFileInfo(hostString(host)).absolutePath() : hostString(toHost(dir));
    return launcher.run(QStringLiteral("/bin/sh"), hostArgs, work, watch) ? ShellResult::Ok : ShellResult::FileNotFound;
}

} // namespace platform
