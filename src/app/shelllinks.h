#pragma once
// Opens the shortcut, applet and WMI windows and gives them the main window's folders and
// services.
class Tmainform;
class Tgenvejform;

Tgenvejform *showShortcuts(Tmainform &main);
void showApplets(Tmainform &main);
void showWmi(Tmainform &main);
