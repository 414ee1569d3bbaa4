#pragma once
// The six-line window state that winOpt.txt, gemHent.txt and the five slot files share.
#include <QString>
#include <QStringList>

struct WinState
{
    QString DirMappe;       // folder selected in the folder tree (may be empty)
    QString FilMappe;       // folder shown in the file tree
    int LastStrukturNo = 0; // 0 drives, 1 level structure, 2 point structure, 3 one drive
    QString LastStruktur;   // full path of LastStruktur.txt
    bool treeLines = true;  // the folder tree draws lines
    QString Filnavn;        // selected file, empty when none
};

// The six lines as gemOpt writes them.
QStringList winStateLines(const WinState &state);

// Applies the lines of a state file onto the current state. A state file may be short,
// hand-edited or written by an older program, so each line is taken only when it is sound:
// a missing line keeps the current value; line 3 that is not a structure kind (0 to 3)
// gives 0, the plain tree of drives, because the saved structure file cannot be trusted to
// match; line 5 other than "1" or "0" keeps the current lines; line 4 is taken only when it
// names a file called LastStruktur.txt, since the engine overwrites that file whenever it
// builds a structure and must never be pointed at a file of the user's.
WinState parseWinState(const QStringList &lines, const WinState &current);
