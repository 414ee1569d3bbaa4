#pragma once
// Opens the shortcut, applet and WMI windows and gives them the main window's folders and
// services.
class Tmainform;
class Tgenvejform;

Tgenvejform *visGenveje(Tmainform &main);
void visApplets(Tmainform &main);
void visWmi(Tmainform &main);
