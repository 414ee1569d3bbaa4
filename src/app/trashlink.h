#pragma once
// The recycle bin window "Papirkurv" and what it asks of the main window.
class QString;
class Tmainform;
class TrashForm;

// Shows the window, creating it when there is none.
TrashForm *showTrash(Tmainform &main);

// Its internal/external choice lives as the fourth line of its position file
// "Papirkurv.txt": read once at start, written whenever the user changes it.
void loadTrashChoice(Tmainform &main);
QString trashFile(const Tmainform &main);
