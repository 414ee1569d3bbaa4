#pragma once
// What the parts of an explorer's engine share: the window's trees, copy lists and menus
// they are bound to, which tree is active, the folders and file the trees stand at, and the
// work lists a listing fills. The engine's facade owns it and hands it to each part.
#include <QString>
#include <QStringList>

#include <functional>

class QMenu;
class QTreeWidget;

// Called with true after the engine moved a tree to another folder on its own.
using TonDirectoryChange = std::function<void(bool makeSti)>;

struct TreeState
{
    QTreeWidget *FStruktur1 = nullptr; // the folder tree
    QTreeWidget *FStruktur2 = nullptr; // the file tree
    QTreeWidget *FStruktur3 = nullptr;
    TonDirectoryChange FonDirectoryChange;
    int FAktiveStruktur = 0;           // 1 the folder tree, 2 the file tree
    QTreeWidget *FMappeList = nullptr; // the copy lists
    QTreeWidget *FFilList = nullptr;
    QString FDirMappe;
    QString FFilMappe;
    QString FFilnavn;
    QString FFilMappeMappe;
    QString FBrugernavn;
    bool FMedtagPrivat = false;
    bool FPrivatTop = true;
    QString FLastStruktur;
    QString FMappe3, FMappe3LD, FMappeValgt3;
    QMenu *FMappePu1 = nullptr;
    QMenu *FMappePu2 = nullptr;
    QMenu *FMappePu3 = nullptr;
    QMenu *FFilPu1 = nullptr;
    QMenu *FFilPu2 = nullptr;

    // Work lists of a folder listing, four lines per entry: caption, mappe, filnavn, ID.
    QStringList SL;
    QStringList SLfil;
    int StartNo = 0; // root nodes of the folder tree placed so far

    // The tree the user works in: the folder tree (1), the file tree (2), else none.
    QTreeWidget *activeTree() const
    {
        return FAktiveStruktur == 1 ? FStruktur1 : FAktiveStruktur == 2 ? FStruktur2 : nullptr;
    }
};
