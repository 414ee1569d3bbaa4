#pragma once
// Questions about the trees and the selection, expanding a path, reload, highlight and
// isolate by type, select all/none/invert, selecting a file or folder, parameter string.
#include "treestate.h"

#include <QString>

class TMakeStrukturer;
struct EngineContext;

class TFunktioner
{
public:
    // context: whether several files may be selected (its link to the main window) and
    // what messages are shown through.
    TFunktioner(TreeState &state, TMakeStrukturer &trees, const EngineContext &context);

    // Rebuilds the drives and opens the folder tree down to aDirectory; false when the
    // path could not be reached (the deepest folder reached is shown).
    bool udfoldStruktur1(const QString &aDirectory, bool medtagOpkald = false);
    // Shows a folder as a level structure of its ancestors; -> the folder with "\".
    QString udfoldMappe(const QString &aDirectory);
    // Tells the user that aMappe vanished and rebuilds both trees.
    void reloadStrukturer(const QString &aMappe);

    // Marks the files of one type in the file tree; -> how many.
    int fremvisFiltype(const QString &aExt);
    // Shows only the files of one type of DirMappe (all files when aExt is empty).
    int makeStrukturFil(const QString &aExt);

    // Questions about the selection of the active tree.
    bool getDirectory();
    QString getFocusDirectory(int X, int Y);
    QString getFocusFilDirectory(int X, int Y);
    QString getSelected();
    QString getMappe();
    int getID() const;
    int getNodeId() const;
    QString getNodeInfo() const;

    // --- Selection of the file tree and the parameter string (Funktioner_select.cpp) ---
    // 1 selects every node of the file tree, 2 none, 3 the inverse.
    void SelectMapperFiler(int actionNumber);
    // The selected files of the file tree, each quoted, separated by one blank.
    QString makeParamString() const;
    // Shows the file's folder in the file tree, listed by a job, the file selected when its
    // node comes; false when the file is not there.
    bool SelectFil(const QString &fName);
    // Selects a root-level node of the active tree whose folder is aNewMappe.
    bool SelectMappe(const QString &aNewMappe);
    // -----------------------------------------------------------------------------------

private:
    TreeState &m_state;
    TMakeStrukturer &m_trees;
    const EngineContext &m_context;
};
