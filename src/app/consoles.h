#pragma once
// The two console buttons: "Dos" opens the system terminal in the current folder,
// "PowerShell" opens it on drive C: running pwsh when it is installed.
#include <QString>

class Tmainform;

// The folder a console opens in for the text of the path field: the text if it is a
// folder, else its parent if that exists, else "C:".
QString consoleFolder(const QString &editSti);

void konsolDosKnapClick(Tmainform &main);
void konsolPowerShellKnapClick(Tmainform &main);

// What the user is told when there is no terminal program to open, or it ended at once.
QString noTerminalText();
QString terminalFailedText();

// Opens a web address in the browser. A browser that is missing or ends at once with a
// fault is reported in words, as a missing terminal is.
void openWebAddress(Tmainform &main, const QString &url);
QString noBrowserText();
