#pragma once
// Rename in place, the name builders of the rename dialog and the file-type rename.
// Nothing here overwrites: a name already taken gets a number.
#include "treestate.h"

struct EngineContext;
class TMakeStrukturer;
class QTreeWidget;
class QTreeWidgetItem;

class RenamePart
{
public:
    RenamePart(TreeState &state, TMakeStrukturer &trees, const EngineContext &context);

    // Starts the in-place rename of the active tree's selected node, or says why not.
    void editSelected();
    // End of an in-place rename: renames the folder or file of aNode and returns the
    // caption the node shall show (aOldName when nothing was renamed).
    QString RenameMappe(const QString &aOldName, const QString &aNewName, QTreeWidgetItem *aNode);
    QString RenameFil(const QString &aOldName, const QString &aNewName, QTreeWidgetItem *aNode);
    // Full path to rename a file to: the new name in the file's folder, keeping the old
    // type unless the user agrees to the new one, numbered when taken. Empty when newName
    // cannot be a file name.
    QString getNewFilename(const QString &oldFilename, const QString &newName, const QString &subTekst = {});
    // A folder path that does not exist yet: aDirectory, else numbered after subTekst.
    static QString getNewDirectoryName(const QString &aDirectory, const QString &subTekst = {});
    // Gives every file of type oldExt in aMappe (and its subfolders) the type newExt; ->
    // the number of files of the old type found, -1 on error.
    int RenameFilExt(const QString &aMappe, const QString &oldExt, const QString &newExt, bool alleMapper);

private:
    QString renameFolder(const QString &old, const QString &aNewName);

    TreeState &m_state;
    TMakeStrukturer &m_trees;
    const EngineContext &m_context;
};
