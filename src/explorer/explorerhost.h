#pragma once
// What an explorer window needs of the main window: the option values it reads, the fields
// it keeps current, the services it calls and the main-window actions it places on its own
// bars. The main window implements this; the tests have a stand-in of their own.
#include <QString>

class QAction;
class QMenu;
class QTreeWidget;

class ExplorerHost
{
public:
    virtual ~ExplorerHost() = default;

    // --- Folder layout and per-run counters ---------------------------------------------
    virtual QString OptMappe() const = 0;    // per-user settings folder, no trailing "\"
    virtual QString Abrugernavn() const = 0; // the Windows user name
    virtual int NewCount() const = 0;        // number of the window being created

    // --- Options (main settings) --------------------------------------------------------
    virtual int Fontbox() const = 0;              // "Fontstørrelse": 0 Lille, 1 Mellem, 2 Stor
    virtual bool CheckStrukturLinjer() const = 0; // "Mappestruktur med linjer"
    virtual void setCheckStrukturLinjer(bool v) = 0;
    virtual int strukFunk() const = 0;    // "Redskabslinje": 0 Tekst, 1 Oppe, 2 Nede, 3 Ude
    virtual bool Vistoppanel() const = 0; // command bar shown
    virtual void setVistoppanel(bool v) = 0;
    virtual int strukturWidth() const = 0; // folder-tree width in pixels
    virtual void setStrukturWidth(int v) = 0;
    virtual bool medtagPrivatCheck() const = 0; // "Medtag privatmapper"
    virtual void setMedtagPrivatCheck(bool v) = 0;
    virtual bool placerPrivatCheck() const = 0;  // "Placer øverst"
    virtual bool sfOpstartsCheck() const = 0;    // "Ny uden betingelser"
    virtual bool DragDropCheck() const = 0;      // "Slet aldrig efter Drag-Drop"
    virtual bool DelAfterPasteCheck() const = 0; // "Elementer slettes efter Sæt-ind"
    virtual void setDelAfterPasteCheck(bool v) = 0;

    // --- Shared fields ------------------------------------------------------------------
    // Kind of home-made folder tree shown. The engine writes it through its own link to
    // the main window (mainLink()), so by default the host reads and writes that one.
    virtual int LastStrukturNo() const;
    virtual void setLastStrukturNo(int v);
    // "Several elements may be selected in the file tree"; also kept in mainLink().
    virtual bool multiSel() const;
    virtual void setMultiSel(bool v);

    virtual bool fokusEnabled() const = 0; // an explorer is the active child
    virtual void setFokusEnabled(bool v) = 0;
    virtual int ProgramNo() const = 0; // kind of the child activated last, -1 none
    virtual void setProgramNo(int v) = 0;
    virtual void setFunkNo(int v) = 0;        // node kind of the active selection
    virtual void setFavChanged(bool v) = 0;   // the current folder or file changed
    virtual void setActionDone(bool v) = 0;   // the file system was changed
    virtual void setFileRunNumber(int v) = 0; // 0 run, 1 edit; read by runFilname

    // The path fields of the main window.
    virtual void setEditSti(const QString &v) = 0;
    virtual void setAktiveStrukturEdit(const QString &v) = 0;
    virtual void setAktuelleElementEdit(const QString &v) = 0;
    virtual void setNavnEdit(const QString &v) = 0;

    // --- Services -----------------------------------------------------------------------
    // The tab strip: InsertTab adds a tab for the active child, SetTCindex selects it,
    // fokusTab selects the tab with exactly this text, CloseTab removes it (any case).
    virtual void InsertTab(const QString &caption) = 0;
    virtual void SetTCindex(const QString &caption) = 0;
    virtual void fokusTab(const QString &caption) = 0;
    virtual void CloseTab(const QString &caption) = 0;
    virtual void setTheBooks(int code) = 0;            // automatic left-page switch
    virtual void HintInfo(const QString &hint) = 0;    // a hint for the status bar
    virtual void UdskrivInfo(const QString &text) = 0; // a result for the status bar
    virtual void runFilname(const QString &path) = 0;  // run or edit by fileRunNumber
    // The text search window's folder, when that window exists.
    virtual void setSearchFolder(const QString &mappe) { Q_UNUSED(mappe); }

    // The copy-lists window's two lists; null while that window does not exist.
    virtual QTreeWidget *kopiMappeList() const { return nullptr; }
    virtual QTreeWidget *kopiFilList() const { return nullptr; }
    // Creates the copy-lists window when it does not exist; vis brings it forward.
    virtual void createCopyLists(bool vis) { Q_UNUSED(vis); }
    // "Annuller kopiering": both copy lists emptied.
    virtual void sletBeggeLister() {}
    // After a paste: the ticked entries go when "Ryd kopieringslister" is ticked.
    virtual void ClearCopyLister() {}
    virtual bool kopiCheck() const { return false; }     // "Vis kopieringslister"
    virtual bool papirkurvCheck() const { return true; } // "Slet til papirkurv"

    // Starting files and programs. OpenFilen opens a file (edit: for editing);
    // OpenFilMedProgram starts a program with a parameter string; ErrorInfo explains a
    // failed shell start (a result of 32 or less).
    virtual void OpenFilen(const QString &filnavn, bool edit)
    {
        Q_UNUSED(filnavn);
        Q_UNUSED(edit);
    }
    virtual void OpenFilMedProgram(const QString &program, const QString &params)
    {
        Q_UNUSED(program);
        Q_UNUSED(params);
    }
    virtual void ErrorInfo(int result) { Q_UNUSED(result); }
    virtual QString exeProgram() const { return {}; } // the active program, empty: none
    // The home-made structure activated last: its index in the structure menu (-1 none)
    // and the rebuild of it.
    virtual int OnClickIndex() const { return -1; }
    virtual void CallOnClick() {}

    // --- Main-window actions the explorer places on its bars (null: not placed) ---------
    virtual QAction *navTilbage() const = 0;
    virtual QAction *navFrem() const = 0;
    virtual QAction *aInsertFavoritmappe() const = 0;
    virtual QAction *aBilledGal() const = 0;
    virtual QAction *OpretSmappe() const = 0;
    virtual QMenu *PuMappeStruk() const = 0; // menu of home-made structures
};
