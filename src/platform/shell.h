#pragma once
// Starting documents, folders, programs, scripts and consoles the way the Windows shell
// does, with its result codes: above 32 is success.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace platform {

namespace ShellResult {
constexpr int Ok = 42;
constexpr int FileNotFound = 2;
constexpr int PathNotFound = 3;
constexpr int AccessDenied = 5;
constexpr int NoAssociation = 31;
} // namespace ShellResult

// How a process started with Launcher::run ended. finish() reports once; later calls are
// ignored, so a stopped process that still reports its end is not counted twice.
class ProcessWatch : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // message: what the process wrote to its error output, for the user's report.
    void finish(int status, const QString &message = {});
    bool done() const { return m_done; }
    QString message() const { return m_message; }
    // Asks the launcher to end the process and everything it started; it then reports -1.
    void stop();

signals:
    // The exit status, or -1 when the process crashed or was stopped.
    void finished(int status);
    void stopRequested();

private:
    bool m_done = false;
    QString m_message;
};

// Every process the program starts goes through a launcher, which whoever owns the window
// or tool hands in. Tests hand in a recording one, so that no test ever starts a real
// program.
class Launcher
{
public:
    virtual ~Launcher() = default;
    // Starts a program detached; host program path, arguments and working folder. It gets
    // no terminal: its input and output are the null device.
    virtual bool start(const QString &program, const QStringList &args, const QString &workDir);
    // The same with the exact bytes of the host: a program or file whose name is not text
    // (not UTF-8) reaches the process as the disk names it. Names that are text go through
    // start().
    virtual bool startBytes(const QByteArray &program, const QList<QByteArray> &args, const QByteArray &workDir);
    // Starts a program whose end is reported to watch (which owns what it needs to follow
    // the process), in a session and process group of its own, without a terminal; its
    // error output becomes the watch's message. False when it could not start.
    virtual bool run(const QString &program, const QStringList &args, const QString &workDir, ProcessWatch *watch);
    // Starts a program that goes on by itself, and reports to watch how it ended when it
    // is gone within a second: its exit status (or -1); 0 when it is still running then.
    // A program that goes on is never ended with this one.
    virtual bool startChecked(const QString &program, const QStringList &args, const QString &workDir,
                              ProcessWatch *watch);
    // The full path of a program found in PATH, or empty.
    virtual QString findExecutable(const QString &name);
};

// The launcher that starts real processes. It keeps no state, so sharing it is harmless.
Launcher &systemLauncher();

// True when a terminal program is installed, so that "CMD" and "PowerShell" can open.
bool hasTerminal(Launcher &launcher);

// Splits a parameter string as Windows programs split their command line: blanks separate,
// double quotes group, backslashes escape a quote.
QStringList splitWindowsArgs(const QString &params);

// verb "open" (or empty) or "edit"; file is a Windows path, a URL, "CMD" or "PowerShell";
// params as one string; dir the working folder (Windows path) or empty.
// With a watch, an address or a console is started checked (Launcher::startChecked): a
// browser or terminal that is missing or dies at once is reported there.
int shellExecute(Launcher &launcher, const QString &verb, const QString &file, const QString &params = {},
                 const QString &dir = {}, ProcessWatch *watch = nullptr);

// Runs one of the installation's scripts (file a Windows path) with its arguments and
// reports its exit status to watch. Returns the shell result code: above 32 when started.
int runScript(Launcher &launcher, const QString &file, const QStringList &args, const QString &dir,
              ProcessWatch *watch);

} // namespace platform
