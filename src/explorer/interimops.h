#pragma once
// Tree operations the window needs before the engine offers them: selecting a folder or a
// file and renaming a node in place, each in its simplest safe form.
#include <QString>

class THandlinger;
class QTreeWidgetItem;

namespace interim {

// Selects the root-level node of the active tree whose folder is aNewMappe (any case).
bool SelectMappe(THandlinger *engine, const QString &aNewMappe);
// Shows the folder of an existing file in the file tree (with history entry) and selects it.
bool SelectFil(THandlinger *engine, const QString &fName);

// Renames the folder or file of a node to aNewName in the same folder; returns the name
// the node shall show (aOldName when nothing was renamed, with a message when it failed).
QString renameNode(THandlinger *engine, const QString &aOldName, const QString &aNewName, QTreeWidgetItem *aNode);

} // namespace interim
