#pragma once
// Starting documents, folders, programs, scripts and consoles the way the Windows shell
// does, with its result codes: above 32 is success.
#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

namespace ShellResult {
constexpr int Ok = 42;
constexpr int FileNotFound = 2;
constexpr int PathNotFound = 3;
constexpr int AccessDenied = 5;
constexpr int NoAssociation = 31;
} // namespace ShellResult

// Every process the program starts goes through the launcher. Tests install a recording
// one, so that no test ever starts a real program.
class Launcher
{
public:
    virtual ~Launcher() = default;
    // Starts a program detached; host program path, arguments and working folder.
    virtual bool start(const QString &program, const QStringList &args, const QString &workDir);
    // The full path of a program found in PATH, or empty.
    virtual QString findExecutable(const QString &name);
};

Launcher &launcher();
void setLauncher(std::unique_ptr<Launcher> l); // null restores the real one

// True when a terminal program is installed, so that "CMD" and "PowerShell" can open.
bool hasTerminal();

// Splits a parameter string as Windows programs split their command line: blanks separate,
// double quotes group, backslashes escape a quote.
QStringList splitWindowsArgs(const QString &params);

// verb "open" (or empty) or "edit"; file is a Windows path, a URL, "CMD" or "PowerShell";
// params as one string; dir the working folder (Windows path) or empty.
int shellExecute(const QString &verb, const QString &file, const QString &params = {},
                 const QString &dir = {});

} // namespace platform
