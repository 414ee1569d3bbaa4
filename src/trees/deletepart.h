#pragma once
// Delete: the ticked entries of the copy lists (else the selection of the active tree) go
// to the recycle bin or are deleted, with the delete window showing what goes; the trees
// then show what is left.
#include "treestate.h"

class TKopierPaste;
class TMakeStrukturer;

class DeletePart
{
public:
    DeletePart(TreeState &state, TMakeStrukturer &trees, TKopierPaste &copyLists);

    // Deletes the ticked entries of the copy lists (the selection of the active tree when
    // both lists are empty) to the recycle bin or permanently, with the delete dialog.
    // True when everything listed is gone; never raises.
    bool DeleteElementer(bool tilPapirkurv);

private:
    void showWhatIsLeft(int active, const QString &folder);

    TreeState &m_state;
    TMakeStrukturer &m_trees;
    TKopierPaste &m_copyLists;
};
