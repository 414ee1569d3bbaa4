#pragma once
// The home-made structures the main window hands to the active explorer: the menu of
// named structures (one file each in the user's structure folder), the rebuild of the one
// chosen last, structures from the side lists and from the user's special folders, and
// the hand-over of the current folder to the folder-structure window.
#include <QObject>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;
class Tmainform;
class Twinform;

class HomeStructures : public QObject
{
    Q_OBJECT
public:
    explicit HomeStructures(Tmainform &main);
    ~HomeStructures() override;

    QMenu *PuMappeStruk = nullptr;
    QAction *aInsertMappe = nullptr;
    QAction *hStruktur = nullptr, *hStruktur2 = nullptr;                   // history: point, level
    QAction *fStruktur = nullptr, *fStruktur1 = nullptr;                   // favourite folders
    QAction *fxStruktur = nullptr, *fxStruktur1 = nullptr;                 // favourite files
    QAction *mappePunktstruktur = nullptr, *mappeNiveaustruktur = nullptr; // found folders
    QAction *filPunktstruktur = nullptr, *filNiveaustruktur = nullptr;     // found files
    QAction *aStrukPunkt = nullptr, *aStrukNiveau = nullptr;               // special folders

    // Rebuilds the menu from the structure folder; the names go to fillWindow too when set
    // (the folder-structure window's list). Returns the names listed.
    QStringList loadMappeStruktur(const std::function<void(const QStringList &)> &fillWindow = {});
    void makeMappeMenu(const QString &name);
    void mMsOnClick(QAction *item);
    void CallOnClick();

    // The folder-structure window, opened on its editing page with the folder added.
    std::function<void(const QString &folder)> insertIntoStructureWindow;

    void updateActions();

private:
    void fromList(QAction *action);
    void specialFolders(bool level);
    // The front explorer for a structure; a new one when asked and none is active.
    Twinform *explorerFor(bool openNew);
    void show(Twinform *w, QStringList folders, bool level);

    Tmainform &m;
};
