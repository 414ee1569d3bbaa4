#pragma once
// Tree operations the window needs before the engine offers them: selecting a folder or a
// file, the elements a drag carries and their paste, and renaming a node in place. Each
// follows the rule the engine will implement, in its simplest safe form: nothing is ever
// overwritten, a folder is never moved into itself, and a move across drives deletes a
// source only after its copy is complete.
#include <QString>
#include <QStringList>

class THandlinger;
class QTreeWidgetItem;

namespace interim {

// Selects the root-level node of the active tree whose folder is aNewMappe (any case).
bool SelectMappe(THandlinger *engine, const QString &aNewMappe);
// Shows the folder of an existing file in the file tree (with history entry) and selects it.
bool SelectFil(THandlinger *engine, const QString &fName);

// The elements of the active tree's selection: folders and files, full paths.
QStringList valgteElementer(THandlinger *engine);

struct PasteResultat
{
    bool ok = false;          // every element reached the destination
    int kopieret = 0;         // elements copied or moved
    int sprunget = 0;         // elements left out because the name was taken
};
// Copies (flyt false) or moves (flyt true) the elements into the folder destination.
PasteResultat pasteElementer(const QStringList &elementer, const QString &destination, bool flyt);

// Renames the folder or file of a node to aNewName in the same folder; returns the name
// the node shall show (aOldName when nothing was renamed, with a message when it failed).
QString renameNode(THandlinger *engine, const QString &aOldName, const QString &aNewName, QTreeWidgetItem *aNode);

} // namespace interim
