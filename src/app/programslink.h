#pragma once
// The program list's place in the main window: the programs window and the handling of
// the program menu's reports.
class Tmainform;
#include <QString>

class QAction;

// Opens the programs window "Programmer" (Ctrl+4), creating it when there is none.
void progInsertExecute(Tmainform &main);
// A report of the program menu: a change of its list, or a program chosen in its menu.
void programMenuClick(Tmainform &main, QAction *item, const QString &caption, bool found);
