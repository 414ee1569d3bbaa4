#pragma once
// The folder-structure window "Mappestruktur": named, ordered lists of folders kept as
// one text file each in the user's structure folder, shown in an explorer as point or
// level structures, and created, edited, saved and deleted here.
#include <QWidget>

class PathCheck;

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTabWidget;
class QTimer;
class QToolButton;

// The name a structure is saved under: the file-name part of what was typed (after the
// last "\", "/" or ":"), cut at its last dot, blanks kept; empty when only blanks are left.
QString structureName(const QString &typed);

// What the window needs of the main window.
class FolderStructureHost
{
public:
    virtual ~FolderStructureHost() = default;
    virtual QString mappestrukturDir() const = 0; // ends in "\"
    virtual QString EditSti() const = 0;          // the main window's path box
    // Brings up an explorer window and shows the folder in its file tree, which becomes
    // the active tree.
    virtual void showFolder(const QString &folder) = 0;
    // Brings up an explorer window and builds a level or point structure of the folders
    // in its folder tree, which becomes the active tree.
    virtual void showTree(const QStringList &folders, bool level) = 0;
    // Rebuilds the structure menu and this window's list of structures.
    virtual void loadMappeStruktur() = 0;
    // The folder-browse dialog; empty when cancelled.
    virtual QString chooseFolder(const QString &caption, const QString &start) = 0;
    virtual void InfoHelp(const QString &page, const QString &title) = 0;
    // The main window's "Stifinder" action for the top bar; null: not placed.
    virtual QAction *aStifinder() const { return nullptr; }
};

class Tmappestrukturform : public QWidget
{
    Q_OBJECT
public:
    explicit Tmappestrukturform(FolderStructureHost &host, QWidget *parent = nullptr);
    ~Tmappestrukturform() override;

    struct Ui
    {
        QLabel *heading = nullptr;
        QTabWidget *Bog = nullptr;
        // "Strukturer"
        QListWidget *strukturListe = nullptr;
        QListWidget *strukturMappeListe = nullptr;
        QAction *bulletStructure = nullptr, *levelStructure = nullptr, *editSelected = nullptr,
                *deleteSelected = nullptr, *showFolder = nullptr, *opdater = nullptr;
        // "Opret og rediger strukturer"
        QLineEdit *EditGem = nullptr;
        QListWidget *strukturListeMapper = nullptr;
        QAction *addFolder = nullptr, *aktuelleMappe = nullptr, *removeFolder = nullptr, *op = nullptr, *ned = nullptr,
                *prepare = nullptr, *saveStructure = nullptr;
        QToolButton *infoButton = nullptr;
        QToolButton *closeButton = nullptr;
        QTimer *idle = nullptr;
    } ui;
    PathCheck *pathBox = nullptr; // what the main window's path box names, as a job finds it

    bool opstart = true;
    bool redigeret = false; // the structure being edited has unsaved changes

    // The names of the stored structures, as the main window lists them.
    void setStructureNames(const QStringList &names);
    // The editing page with the folder added to the structure being edited.
    void insertFolder(const QString &folder);

    void strukturListeClick();
    void strukturMappeListeDblClick();
    void showTree(bool level);
    void editSelectedClick();
    void deleteSelectedClick();
    void showFolderClick();
    void addFolderClick();
    void removeFolderClick();
    void move(int step);
    void prepareClick();
    void saveStructureClick();
    void updateActions();

private:
    QListWidgetItem *selectedStructure() const;
    QWidget *buildStructuresPage();
    QWidget *buildEditPage();
    void appendFolder(const QString &folder);

    FolderStructureHost &m_host;
};
