#pragma once
// What an explorer window needs of the window it lives in, as a few small services handed
// to it when it is made: the options it reads (and the few it changes), the copy lists it
// feeds, the tabs and navigation it asks for, the starting of files and programs, the
// main-window actions it places on its bars, the launcher that opens folders, and signals
// for what it only reports. A service left out does nothing (the copy lists are then
// missing); only the options are always handed in.
#include <QObject>
#include <QString>

namespace platform {
class Launcher;
}

class QAction;
class QMenu;
class QTreeWidget;
struct EngineContext;

// The main window's option values and shared fields as they stand when read.
struct ExplorerOptions
{
    QString OptMappe;    // per-user settings folder, no trailing "\"
    QString Abrugernavn; // the Windows user name
    int NewCount = 1;    // number of the window being created

    int Fontbox = 1;                 // "Fontstørrelse": 0 Lille, 1 Mellem, 2 Stor
    bool CheckStrukturLinjer = true; // "Mappestruktur med linjer"
    int strukFunk = 0;               // "Redskabslinje": 0 Tekst, 1 Oppe, 2 Nede, 3 Ude
    bool Vistoppanel = true;         // command bar shown
    int strukturWidth = 300;         // folder-tree width in pixels
    bool medtagPrivatCheck = false;  // "Medtag privatmapper"
    bool placerPrivatCheck = true;   // "Placer øverst"
    bool sfOpstartsCheck = false;    // "Ny uden betingelser"
    bool DragDropCheck = false;      // "Slet aldrig efter Drag-Drop"
    bool DelAfterPasteCheck = false; // "Elementer slettes efter Sæt-ind"
    bool kopiCheck = false;          // "Vis kopieringslister"
    bool papirkurvCheck = true;      // "Slet til papirkurv"

    bool fokusEnabled = false; // an explorer is the active child
    int ProgramNo = -1;        // kind of the child activated last, -1 none
    QString exeProgram;        // the active program, empty: none
    int OnClickIndex = -1;     // the home-made structure activated last (-1 none)
};

// The options an explorer reads, and the ones its own menus and state change.
class ExplorerSettings
{
public:
    virtual ~ExplorerSettings() = default;
    virtual ExplorerOptions options() const = 0;
    virtual void setCheckStrukturLinjer(bool v) = 0;
    virtual void setVistoppanel(bool v) = 0;
    virtual void setStrukturWidth(int v) = 0;
    virtual void setMedtagPrivatCheck(bool v) = 0;
    virtual void setDelAfterPasteCheck(bool v) = 0;
    virtual void setFokusEnabled(bool v) = 0;
    virtual void setProgramNo(int v) = 0;
};

// Settings kept in plain fields, for a window that has no option controls.
class PlainExplorerSettings : public ExplorerSettings
{
public:
    ExplorerOptions values;

    ExplorerOptions options() const override { return values; }
    void setCheckStrukturLinjer(bool v) override { values.CheckStrukturLinjer = v; }
    void setVistoppanel(bool v) override { values.Vistoppanel = v; }
    void setStrukturWidth(int v) override { values.strukturWidth = v; }
    void setMedtagPrivatCheck(bool v) override { values.medtagPrivatCheck = v; }
    void setDelAfterPasteCheck(bool v) override { values.DelAfterPasteCheck = v; }
    void setFokusEnabled(bool v) override { values.fokusEnabled = v; }
    void setProgramNo(int v) override { values.ProgramNo = v; }
};

// The copy-lists window's two lists, which copy and cut fill and paste and delete read.
class ExplorerCopyLists
{
public:
    virtual ~ExplorerCopyLists() = default;
    // Null while the copy-lists window does not exist.
    virtual QTreeWidget *kopiMappeList() const { return nullptr; }
    virtual QTreeWidget *kopiFilList() const { return nullptr; }
    // Creates the copy-lists window when it does not exist; vis brings it forward.
    virtual void createCopyLists(bool vis) { Q_UNUSED(vis); }
    // "Annuller kopiering": both copy lists emptied.
    virtual void sletBeggeLister() {}
    // After a paste: the ticked entries go when "Ryd kopieringslister" is ticked.
    virtual void ClearCopyLister() {}
};

// The main window's tab strip and page book, and the rebuild of its home-made structure.
class ExplorerNavigation
{
public:
    virtual ~ExplorerNavigation() = default;
    // InsertTab adds a tab for the active child, SetTCindex selects it, fokusTab selects
    // the tab with exactly this text, CloseTab removes it (any case).
    virtual void InsertTab(const QString &caption) { Q_UNUSED(caption); }
    virtual void SetTCindex(const QString &caption) { Q_UNUSED(caption); }
    virtual void fokusTab(const QString &caption) { Q_UNUSED(caption); }
    virtual void CloseTab(const QString &caption) { Q_UNUSED(caption); }
    virtual void setTheBooks(int code) { Q_UNUSED(code); } // automatic left-page switch
    virtual void CallOnClick() {}                          // rebuild the home-made structure
};

// Starting files and programs through the main window.
class ExplorerStarts
{
public:
    virtual ~ExplorerStarts() = default;
    // Runs (fileRunNumber 0) or edits (1) the file.
    virtual void runFilname(const QString &path, int fileRunNumber)
    {
        Q_UNUSED(path);
        Q_UNUSED(fileRunNumber);
    }
    // Opens a file (edit: for editing).
    virtual void OpenFilen(const QString &filnavn, bool edit)
    {
        Q_UNUSED(filnavn);
        Q_UNUSED(edit);
    }
    // Starts a program with a parameter string.
    virtual void OpenFilMedProgram(const QString &program, const QString &params)
    {
        Q_UNUSED(program);
        Q_UNUSED(params);
    }
    // Explains a failed shell start (a result of 32 or less).
    virtual void ErrorInfo(int result) { Q_UNUSED(result); }
};

// What every explorer of a main window reports; one object shared by all of them, so the
// main window listens once, before the first window is made.
class ExplorerEvents : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void pathShown(const QString &path);             // the path field
    void activeTreeShown(const QString &caption);    // "Struktur 1" or "Struktur 2"
    void elementInfoShown(const QString &info);      // what the selected element is
    void nameShown(const QString &name);             // the selected element's name
    void searchFolderChanged(const QString &folder); // for the text search window
    void nodeKindChanged(int funkNo);                // node kind of the active selection
    void currentChanged();                           // the current folder or file changed
    void fileSystemChanged();                        // a command changed the file system
    void hintShown(const QString &hint);             // a hint for the status bar
    void statusShown(const QString &text);           // a result for the status bar
};

// The main-window actions an explorer places on its bars; null: not placed.
struct ExplorerBarActions
{
    QAction *navTilbage = nullptr;
    QAction *navFrem = nullptr;
    QAction *aInsertFavoritmappe = nullptr;
    QAction *aBilledGal = nullptr;
    QAction *OpretSmappe = nullptr;
    QMenu *PuMappeStruk = nullptr; // menu of home-made structures
};

// All an explorer is handed. settings and events must be set; the others may be null.
struct ExplorerServices
{
    ExplorerSettings *settings = nullptr;
    ExplorerEvents *events = nullptr;
    ExplorerCopyLists *copyLists = nullptr;
    ExplorerNavigation *navigation = nullptr;
    ExplorerStarts *starts = nullptr;
    // What opens folders with the desktop; null: the system's.
    platform::Launcher *launcher = nullptr;
    ExplorerBarActions actions;
    // What the explorer's engine is handed (null: the engine keeps its own defaults).
    EngineContext *engine = nullptr;
};
