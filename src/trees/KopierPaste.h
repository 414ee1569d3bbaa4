#pragma once
// Fifth level of the engine: the copy lists (the program's visible clipboard), filled from
// the trees and read into the work lists of CopyListWork, which counts, copies and
// pastes their entries.
#include "FilMappeInfo.h"

#include "engine/copylistwork.h"

#include <QStringList>

// Image index of a folder entry in the copy lists.
constexpr int KopiMappeImage = 4;

class TKopierPaste : public TFilMappeInfo, public CopyListWork
{
    Q_OBJECT
public:
    explicit TKopierPaste(QObject *AOwner = nullptr);

    // Puts the selection of the active tree into the copy lists; -> how many.
    int CopyElementer();
    // Puts an existing folder or file into its copy list; false when it exists as neither.
    bool RegisterElements(const QString &aElement);
    // Counts the ticked entries of the copy lists and shows the totals.
    bool getSizeOfMF();

    // Reads the ticked entries that still exist into listeMapper (last entry first) and
    // listeFiler (in list order); entries whose path vanished leave their list.
    void laesKopilister();

protected:
    void addKopiElement(int kind, int image, const QString &path, bool checked);
    static QTreeWidgetItem *nytKopiElement(int kind, int image, const QString &path, bool checked);
};
