/*
 * Each public method either forwards unchanged to one part or reads or writes one field of the
 * single TreeState that all parts hold by reference. The window binds its trees, copy lists and
 * menus through the setters. It sets AktiveStruktur to choose which tree the selection and paste
 * calls act on. state(), trees(), info() and copyLists() hand out the parts themselves for
 * whatever the forwards do not cover.
 */
#pragma once
// The engine an explorer window creates: the one object the window calls, which hands each
// call to the part that does that work (known folders, tree building, selection,
// properties, copy lists and paste, delete, rename, new files, name search). The parts
// share the state of the window's trees, which this object owns.
#include "FilMappeInfo.h"
#include "Funktioner.h"
#include "KopierPaste.h"
#include "MakeStrukturer.h"
#include "deletepart.h"
#include "namesearchpart.h"
#include "newfilepart.h"
#include "renamepart.h"
#include "treestate.h"

#include "engine/Mapper.h"
#include "engine/engineui.h"

#include <QObject>

class THandlinger : public QObject
{
    Q_OBJECT
public:
    // AOwner becomes the QObject parent, so destroying the owner also destroys this engine and
    // every part it holds.
    explicit THandlinger(QObject *AOwner = nullptr);
    // Members are destroyed in reverse declaration order: m_nameSearch goes first and m_state
    // last, after every part that refers to it.
    ~THandlinger() override;

    // The parts, for what the calls below do not reach (their work lists and counters).
    TreeState &state() { return m_state; }
    // This is the same TMakeStrukturer the other parts were given, so anything changed through it
    // is seen by all of them.
    TMakeStrukturer &trees() { return m_trees; }
    TFilMappeInfo &info() { return m_info; }
    TKopierPaste &copyLists() { return m_copyLists; }
    // Const overload for read-only use such as notCopied().
    const TKopierPaste &copyLists() const { return m_copyLists; }

    // --- Known folders ---------------------------------------------------------------------
    QString GetMyDesktop() const { return m_mapper.GetMyDesktop(); }
    // Known-folder lookups are answered by m_mapper alone and read none of the tree state.
    QString GetMyDocuments() const { return m_mapper.GetMyDocuments(); }
    QString GetMyFavorit() const { return m_mapper.GetMyFavorit(); }
    QString GetMyPictures() const { return m_mapper.GetMyPictures(); }
    QString GetMyMusic() const { return m_mapper.GetMyMusic(); }
    QString GetMyVideo() const { return m_mapper.GetMyVideo(); }
    QString GetMyApp() const { return m_mapper.GetMyApp(); }
    QString GetStartMenuPrograms() const { return m_mapper.GetStartMenuPrograms(); }
    QString GetCommonDocuments() const { return m_mapper.GetCommonDocuments(); }
    QString GetCommonMusic() const { return m_mapper.GetCommonMusic(); }
    QString GetCommonPictures() const { return m_mapper.GetCommonPictures(); }
    QString GetCommonVideo() const { return m_mapper.GetCommonVideo(); }
    // The user name comes from the caller; Brugernavn() is not consulted here.
    QString GetMyDownLoad(const QString &TheUsername) const { return m_mapper.GetMyDownLoad(TheUsername); }
    QString GetAllUsers() const { return m_mapper.GetAllUsers(); }

    // --- What the trees are bound to and where they stand ------------------------------------
    QTreeWidget *Struktur1() const { return m_state.FStruktur1; }
    // The setters only store the pointer and rebuild nothing. The selection calls shown return
    // early on a null or empty tree, so bind the tree before using them.
    void SetStruktur1(QTreeWidget *v) { m_state.FStruktur1 = v; }
    QTreeWidget *Struktur2() const { return m_state.FStruktur2; }
    void SetStruktur2(QTreeWidget *v) { m_state.FStruktur2 = v; }
    QTreeWidget *Struktur3() const { return m_state.FStruktur3; }
    void SetStruktur3(QTreeWidget *v) { m_state.FStruktur3 = v; }
    const TonDirectoryChange &onDirectoryChange() const { return m_state.FonDirectoryChange; }
    // Taken by value and moved into the state.
    void SetonDirectoryChange(TonDirectoryChange v) { m_state.FonDirectoryChange = std::move(v); }
    int AktiveStruktur() const { return m_state.FAktiveStruktur; }
    // The selection calls treat 1 as the folder tree and 2 as the file tree. SelectMapperFiler and
    // makeParamString act only when it is 2. The paste handles 1 and treats every other value as
    // the file tree.
    void SetAktiveStruktur(int v) { m_state.FAktiveStruktur = v; }
    QTreeWidget *MappeList() const { return m_state.FMappeList; }
    // The copy lists. A paste stops with a message when both are missing or empty. The unticking
    // pass reads column 1 as the path, with trailing line breaks removed.
    void SetMappeList(QTreeWidget *v) { m_state.FMappeList = v; }
    QTreeWidget *FilList() const { return m_state.FFilList; }
    void SetFilList(QTreeWidget *v) { m_state.FFilList = v; }
    QString DirMappe() const { return m_state.FDirMappe; }
    // The folder whose files makeStrukturFil filters by type.
    void setDirMappe(const QString &v) { m_state.FDirMappe = v; }
    QString FilMappe() const { return m_state.FFilMappe; }
    // The folder the file tree lists. makeParamString joins node names onto it, and a paste into
    // the file tree with no folder node selected lands here.
    void setFilMappe(const QString &v) { m_state.FFilMappe = v; }
    QString Filnavn() const { return m_state.FFilnavn; }
    // Cleared when SelectMapperFiler selects none, or when an invert leaves nothing selected.
    void setFilnavn(const QString &v) { m_state.FFilnavn = v; }
    QString FilMappeMappe() const { return m_state.FFilMappeMappe; }
    void setFilMappeMappe(const QString &v) { m_state.FFilMappeMappe = v; }
    QString Brugernavn() const { return m_state.FBrugernavn; }
    void SetBrugernavn(const QString &v) { m_state.FBrugernavn = v; }
    bool MedtagPrivat() const { return m_state.FMedtagPrivat; }
    void SetMedtagPrivat(bool v) { m_state.FMedtagPrivat = v; }
    bool PrivatTop() const { return m_state.FPrivatTop; }
    void SetPrivatTop(bool v) { m_state.FPrivatTop = v; }
    QString LastStruktur() const { return m_state.FLastStruktur; }
    void SetLastStruktur(const QString &v) { m_state.FLastStruktur = v; }
    // These have no setters here; they change only through state() or through the parts.
    QString Mappe3() const { return m_state.FMappe3; }
    QString Mappe3LD() const { return m_state.FMappe3LD; }
    QString MappeValgt3() const { return m_state.FMappeValgt3; }
    QMenu *MappePu1() const { return m_state.FMappePu1; }
    void SetMappePu1(QMenu *v) { m_state.FMappePu1 = v; }
    QMenu *MappePu2() const { return m_state.FMappePu2; }
    void SetMappePu2(QMenu *v) { m_state.FMappePu2 = v; }
    QMenu *MappePu3() const { return m_state.FMappePu3; }
    void SetMappePu3(QMenu *v) { m_state.FMappePu3 = v; }
    QMenu *FilPu1() const { return m_state.FFilPu1; }
    void SetFilPu1(QMenu *v) { m_state.FFilPu1 = v; }
    QMenu *FilPu2() const { return m_state.FFilPu2; }
    void SetFilPu2(QMenu *v) { m_state.FFilPu2 = v; }

    // --- Building the trees (TMakeStrukturer) -----------------------------------------------
    void addSL(const QString &dir) { m_trees.addSL(dir); }
    void addSLfil(const QString &dir) { m_trees.addSLfil(dir); }
    // medtagOpkald is passed through unchanged and defaults to false, as in udfoldStruktur1.
    QString makeStruktur1(bool medtagOpkald = false) { return m_trees.makeStruktur1(medtagOpkald); }
    void makePreDrives() { m_trees.makePreDrives(); }
    void makePreStruktur() { m_trees.makePreStruktur(); }
    void makeDrive(const QString &aDrive) { m_trees.makeDrive(aDrive); }
    QString udfoldDirectory() { return m_trees.udfoldDirectory(); }
    void makeDrevMenu(QMenu *PU) { m_trees.makeDrevMenu(PU); }
    void DrevMenuClick(QAction *Sender) { m_trees.DrevMenuClick(Sender); }
    void makeStruktur2(const QString &aDirectory, bool insertMSL) { m_trees.makeStruktur2(aDirectory, insertMSL); }
    bool udfoldFilDirectory() { return m_trees.udfoldFilDirectory(); }
    // After a paste it is called with insertMSL false on the destination.
    void showFolderInFileTree(const QString &aDirectory, bool insertMSL)
    {
        m_trees.showFolderInFileTree(aDirectory, insertMSL);
    }
    // SelectFil calls this only after the file was found to exist.
    void showFileInFileTree(const QString &file) { m_trees.showFileInFileTree(file); }
    void showFolderInFileTreeUnselected(const QString &aDirectory)
    {
        m_trees.showFolderInFileTreeUnselected(aDirectory);
    }
    bool openSelectedFileNode() { return m_trees.openSelectedFileNode(); }
    void expandSelectedFolder() { m_trees.expandSelectedFolder(); }
    // After a paste this runs only when the update option was ticked when the paste started.
    void showPathInFolderTree(const QString &aDirectory) { m_trees.showPathInFolderTree(aDirectory); }
    // These report the listing jobs of m_trees; cancelListings stops them.
    bool listingRunning() const { return m_trees.listingRunning(); }
    bool fileListingRunning() const { return m_trees.fileListingRunning(); }
    bool folderListingRunning() const { return m_trees.folderListingRunning(); }
    qint64 fileTreeListedNs() const { return m_trees.fileTreeListedNs(); }
    void cancelListings() { m_trees.cancelListings(); }
    void followRemovableDrives() { m_trees.followRemovableDrives(); }
    // The list is passed by non-const reference, so the part may change the caller's list.
    void makeHistoryStruktur(QStringList &aList) { m_trees.makeHistoryStruktur(aList); }
    void makePunktStruktur(QStringList &aList) { m_trees.makePunktStruktur(aList); }

    // --- Selection and questions about the trees (TFunktioner) ------------------------------
    bool udfoldStruktur1(const QString &aDirectory, bool medtagOpkald = false)
    {
        return m_functions.udfoldStruktur1(aDirectory, medtagOpkald);
    }
    QString udfoldMappe(const QString &aDirectory) { return m_functions.udfoldMappe(aDirectory); }
    void reloadStrukturer(const QString &aMappe) { m_functions.reloadStrukturer(aMappe); }
    int fremvisFiltype(const QString &aExt) { return m_functions.fremvisFiltype(aExt); }
    int makeStrukturFil(const QString &aExt) { return m_functions.makeStrukturFil(aExt); }
    bool getDirectory() { return m_functions.getDirectory(); }
    QString getFocusDirectory(int X, int Y) { return m_functions.getFocusDirectory(X, Y); }
    QString getFocusFilDirectory(int X, int Y) { return m_functions.getFocusFilDirectory(X, Y); }
    QString getSelected() { return m_functions.getSelected(); }
    QString getMappe() { return m_functions.getMappe(); }
    int getID() const { return m_functions.getID(); }
    int getNodeId() const { return m_functions.getNodeId(); }
    QString getNodeInfo() const { return m_functions.getNodeInfo(); }
    // 1 selects all, 2 none, 3 the inverse; any other number does nothing.
    void SelectMapperFiler(int actionNumber) { m_functions.SelectMapperFiler(actionNumber); }
    // Empty when the file tree is not active, when nothing is selected, or when no selected file
    // still exists.
    QString makeParamString() const { return m_functions.makeParamString(); }
    bool SelectFil(const QString &fName) { return m_functions.SelectFil(fName); }
    // Only root-level nodes of the active tree are matched.
    bool SelectMappe(const QString &aNewMappe) { return m_functions.SelectMappe(aNewMappe); }

    // --- Properties (TFilMappeInfo) -------------------------------------------------------
    bool countRunning() const { return m_info.countRunning(); }
    void showFileInfo(const QString &aFilename) { m_info.showFileInfo(aFilename); }
    void showMappeInfo() { m_info.showMappeInfo(); }
    void showDriveInfo(const QString &aDriveTekst) { m_info.showDriveInfo(aDriveTekst); }

    // --- Copy lists and paste (TKopierPaste) ------------------------------------------------
    int CopyElementer() { return m_copyLists.CopyElementer(); }
    bool RegisterElements(const QString &aElement) { return m_copyLists.RegisterElements(aElement); }
    bool getSizeOfMF() { return m_copyLists.getSizeOfMF(); }
    void readCopyLists() { m_copyLists.readCopyLists(); }
    // false on empty copy lists, a missing or unreachable destination, nothing left to copy, a
    // declined confirmation, an incomplete job or an EngineError. Only a complete paste refreshes
    // the trees.
    bool PasteElementer() { return m_copyLists.PasteElementer(); }
    int untickIncomplete() { return m_copyLists.untickIncomplete(); }
    QStringList notCopied() const { return m_copyLists.notCopied(); }
    bool jobRunning() const { return m_copyLists.jobRunning(); }
    void cancelJob() { m_copyLists.cancelJob(); }

    // --- Delete, rename, new files and folders, name search ---------------------------------
    bool DeleteElementer(bool tilPapirkurv) { return m_delete.DeleteElementer(tilPapirkurv); }
    void editSelected() { m_rename.editSelected(); }
    QString RenameMappe(const QString &aOldName, const QString &aNewName, QTreeWidgetItem *aNode)
    {
        return m_rename.RenameMappe(aOldName, aNewName, aNode);
    }
    QString RenameFil(const QString &aOldName, const QString &aNewName, QTreeWidgetItem *aNode)
    {
        return m_rename.RenameFil(aOldName, aNewName, aNode);
    }
    QString getNewFilename(const QString &oldFilename, const QString &newName, const QString &subTekst = {})
    {
        return m_rename.getNewFilename(oldFilename, newName, subTekst);
    }
    // Static: it uses no engine state and forwards straight to RenamePart.
    static QString getNewDirectoryName(const QString &aDirectory, const QString &subTekst = {})
    {
        return RenamePart::getNewDirectoryName(aDirectory, subTekst);
    }
    int RenameFilExt(const QString &aMappe, const QString &oldExt, const QString &newExt, bool alleMapper)
    {
        return m_rename.RenameFilExt(aMappe, oldExt, newExt, alleMapper);
    }
    bool SkrivTekstfil(const QString &aFilename, int aFiltype) { return m_newFiles.SkrivTekstfil(aFilename, aFiltype); }
    QString NyMappe(const QString &mappeNavn) { return m_newFiles.NyMappe(mappeNavn); }
    void findElement(const QString &iMappe, const QString &elementS) { m_nameSearch.findElement(iMappe, elementS); }

private:
    // In the order they are made; each gets what it works with, and goes (its jobs
    // cancelled) before what it was given.
    TreeState m_state;
    TMapper m_mapper;
    // It is built from m_state and the context, so it must stay declared after m_state; a
    // reordered list would hand a part a reference to a member not yet constructed.
    TMakeStrukturer m_trees;
    // It takes m_trees, so it must follow it.
    TFunktioner m_functions;
    TFilMappeInfo m_info;
    // It gets this engine as well as the state and the trees.
    TKopierPaste m_copyLists;
    // It is given m_copyLists, so it must stay declared after it.
    DeletePart m_delete;
    RenamePart m_rename;
    NewFilePart m_newFiles;
    NameSearchPart m_nameSearch;
};
