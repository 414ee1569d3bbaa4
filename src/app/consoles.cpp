#include "consoles.h"
#include "MAIN.h"

#include "dialogs/infUnit.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "platform/winpath.h"

#include <QLineEdit>

namespace {

void openConsole(Tmainform &main, const QString &program, const QString &params)
{
    if (!platform::hasTerminal()) {
        Tinfform::vis(noTerminalText());
        return;
    }
    const int result = platform::shellExecute(QStringLiteral("open"), program, params);
    if (result <= 32)
        main.ErrorInfo(result);
}

} // namespace

QString consoleFolder(const QString &editSti)
{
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

void konsolDosKnapClick(Tmainform &main)
{
    QString folder = consoleFolder(main.controls().EditSti ? main.controls().EditSti->text() : QString());
    // "C:\" before the closing quote would read as an escaped quote.
    if (folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    openConsole(main, QStringLiteral("CMD"), QStringLiteral("/K cd /D \"") + folder + QLatin1Char('"'));
}

void konsolPowerShellKnapClick(Tmainform &main)
{
    openConsole(main, QStringLiteral("PowerShell"), QStringLiteral("-NoExit -ExecutionPolicy Unrestricted cd C:"));
}
