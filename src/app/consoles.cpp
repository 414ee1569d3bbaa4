/*
 * Starts a console or a web browser through the desktop's opener and turns failures into messages
 * for the user. Each start gets a process watch whose finished handler deletes it and reports a
 * nonzero exit status in words. When the opener itself refuses, with a result of 32 or less, the
 * watch is deleted at once and the result goes to the main window's error report instead. The
 * console's folder comes from the path field, falling back to its parent and then to drive C:.
 */
#include "consoles.h"
#include "MAIN.h"

#include "dialogs/infUnit.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "platform/winpath.h"

#include <QLineEdit>

namespace {

// A watch that tells the user, in words, when what was started ended at once with a fault.
platform::ProcessWatch *reportingWatch(Tmainform &main, QString (*text)())
{
    // Parented to the main window, so it outlives this function until its finished handler deletes
    // it.
    auto *watch = new platform::ProcessWatch(&main);
    QObject::connect(watch, &platform::ProcessWatch::finished, &main, [watch, text](int status) {
        // deleteLater rather than delete, since the watch is still emitting the signal this lambda
        // runs in.
        watch->deleteLater();
        if (status != 0)
            Tinfform::showMessage(text());
    });
    return watch;
}

void openConsole(Tmainform &main, const QString &program, const QString &params)
{
    // Checked before starting, so a missing terminal gets its own message rather than the generic
    // error report.
    if (!platform::hasTerminal(main.launcher())) {
        Tinfform::showMessage(noTerminalText());
        return;
    }
    platform::ProcessWatch *watch = reportingWatch(main, &terminalFailedText);
    const int result = platform::shellExecute(main.launcher(), QStringLiteral("open"), program, params, {}, watch);
    // On a failed start the watch is deleted here, not by its finished handler.
    if (result <= 32) {
        delete watch;
        main.ErrorInfo(result);
    }
}

} // namespace

QString consoleFolder(const QString &editSti)
{
    // An empty or unknown path falls through both tests to "C:"; a file path such as
    // "C:\Data\x.txt" is not a folder, so its parent is tried next.
    if (!editSti.isEmpty() && platform::folderExists(editSti))
        return editSti;
    if (!editSti.isEmpty()) {
        const QString parent = winpath::parent(editSti);
        if (!parent.isEmpty() && platform::folderExists(parent))
            return parent;
    }
    return QStringLiteral("C:");
}

QString noTerminalText()
{
    return QStringLiteral("Der er ikke installeret noget terminalprogram.\r"
                          "Installer for eksempel pakken xterm (sudo apt install xterm) og prøv igen.");
}

QString terminalFailedText()
{
    return QStringLiteral("Terminalprogrammet lukkede, straks det blev startet.\r"
                          "Installer for eksempel pakken xterm (sudo apt install xterm) og prøv igen.");
}

QString noBrowserText()
{
    return QStringLiteral("Der kunne ikke åbnes nogen webbrowser.\r"
                          "Installer for eksempel pakken firefox-esr (sudo apt install firefox-esr) og prøv igen.");
}

void openWebAddress(Tmainform &main, const QString &url)
{
    platform::ProcessWatch *watch = reportingWatch(main, &noBrowserText);
    const int result = platform::shellExecute(main.launcher(), QStringLiteral("open"), url, {}, {}, watch);
    if (result > 32)
        return;
    delete watch;
    // Without the desktop's opener there is no way to a browser either.
    if (result == platform::ShellResult::NoAssociation)
        Tinfform::showMessage(noBrowserText());
    else
        main.ErrorInfo(result);
}

void konsolDosKnapClick(Tmainform &main)
{
    QString folder = consoleFolder(main.controls().EditSti ? main.controls().EditSti->text() : QString());
    // "C:\" before the closing quote would read as an escaped quote.
    if (folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    // For the folder "C:\Data" the parameters become /K cd /D "C:\Data"; /K keeps the console open
    // after the cd, and /D lets cd change drive too.
    openConsole(main, QStringLiteral("CMD"), QStringLiteral("/K cd /D \"") + folder + QLatin1Char('"'));
}

void konsolPowerShellKnapClick(Tmainform &main)
{
    openConsole(main, QStringLiteral("PowerShell"), QStringLiteral("-NoExit -ExecutionPolicy Unrestricted cd C:"));
}
