#pragma once
// Every terminal program a desktop may offer: a launcher that finds none of them stands for
// a machine with no terminal installed.
#include <QStringList>

inline const QStringList terminalPrograms = {"x-terminal-emulator", "gnome-terminal", "konsole",   "xfce4-terminal",
                                             "lxterminal",          "mate-terminal",  "qterminal", "xterm"};
