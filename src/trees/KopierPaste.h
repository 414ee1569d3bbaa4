#pragma once
// The copy lists (the program's visible clipboard), filled from the trees and read into the
// work lists of CopyListWork, which counts, copies and pastes their entries; and the paste
// of the ticked entries into the folder chosen in the trees.
#include "treestate.h"

#include "engine/copylistwork.h"

#include <QStringList>

class TMakeStrukturer;
class QTreeWidgetItem;

// Image index of a folder entry in the copy lists.
constexpr int KopiMappeImage = 4;

class TKopierPaste : public CopyListWork
{
public:
    // owner: the engine whose progress windows these are.
    TKopierPaste(TreeState &state, TMakeStrukturer &trees, QObject *owner);

    // Puts the selection of the active tree into the copy lists; -> how many.
    int CopyElementer();
    // Puts an existing folder or file into its copy list; false when it exists as neither.
    bool RegisterElements(const QString &aElement);
    // Counts the ticked entries of the copy lists and shows the totals.
    bool getSizeOfMF();

    // Reads the ticked entries that still exist into listeMapper (last entry first) and
    // listeFiler (in list order); entries whose path vanished leave their list.
    void readCopyLists();

    // Pastes the ticked entries of the copy lists into the destination; true when the
    // whole paste ran (files kept back by the policy are listed in incompleteSources).
    bool PasteElementer();
    // Unticks the copy-list entries of the last paste that did not arrive whole, so that
    // the delete of a cut keeps them; -> how many.
    int untickIncomplete();

protected:
    void showWhatArrived() override;

private:
    void addKopiElement(int kind, int image, const QString &path, bool checked);
    static QTreeWidgetItem *nytKopiElement(int kind, int image, const QString &path, bool checked);

    TreeState &m_state;
    TMakeStrukturer &m_trees;
};
