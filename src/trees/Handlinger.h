#pragma once
// The engine an explorer window creates: the actions on files and folders.
#include "KopierPaste.h"
#include "engine/engineui.h"

class DeleteProgressView; // the delete window that DeleteElementer drives

class THandlinger : public TKopierPaste
{
    Q_OBJECT
public:
    explicit THandlinger(QObject *AOwner = nullptr);

    // --- Paste (Handlinger_kopier.cpp; the copying itself is CopyListWork's) -------------
    // Pastes the ticked entries of the copy lists into the destination; true when the
    // whole paste ran (files kept back by the policy are listed in ufuldstaendige).
    bool PasteElementer();
    // Unticks the copy-list entries of the last paste that did not arrive whole, so that
    // the delete of a cut keeps them; -> how many.
    int fravaelgUfuldstaendige();

protected:
    void showWhatArrived() override;
    // --- end of paste ---------------------------------------------------------------------

    // --- New files, selection, name search (Handlinger_nyfil.cpp, Handlinger_select.cpp) --
public:
    // Creates aFilename in FilMappe (aFiltype 0: a new file, with a start content for
    // ".html", ".asp", ".wsf"; 1, 2, 3: the film, music or picture list of the selected
    // files), numbered when the name is taken, and selects it. True when written.
    bool SkrivTekstfil(const QString &aFilename, int aFiltype);
    // Shows the file's folder in the file tree, listed by a job, the file selected when its
    // node comes; false when the file is not there.
    bool SelectFil(const QString &fName);
    // Selects a root-level node of the active tree whose folder is aNewMappe.
    bool SelectMappe(const QString &aNewMappe);
    // Fills the main window's name-search panel (findPanel()) with the folders and files
    // below iMappe whose names contain elementS.
    void findElement(const QString &iMappe, const QString &elementS);
    // --- end of new files, selection, name search ------------------------------------------

    // --- Delete, rename, new folder (Handlinger_slet.cpp, Handlinger_omdoeb.cpp) ----------
public:
    // Deletes the ticked entries of the copy lists (the selection of the active tree when
    // both lists are empty) to the recycle bin or permanently, with the delete dialog.
    // True when everything listed is gone; never raises.
    bool DeleteElementer(bool tilPapirkurv);

    // Starts the in-place rename of the active tree's selected node, or says why not.
    void editSelected();
    // End of an in-place rename: renames the folder or file of aNode and returns the
    // caption the node shall show (aOldName when nothing was renamed).
    QString RenameMappe(const QString &aOldName, const QString &aNewName, QTreeWidgetItem *aNode);
    QString RenameFil(const QString &aOldName, const QString &aNewName, QTreeWidgetItem *aNode);
    // Full path to rename a file to: the new name in the file's folder, keeping the old
    // type unless the user agrees to the new one, numbered when taken. Empty when newName
    // cannot be a file name.
    QString getNewFilename(const QString &oldFilename, const QString &newName, const QString &subTekst = {});
    // A folder path that does not exist yet: aDirectory, else numbered after subTekst.
    static QString getNewDirectoryName(const QString &aDirectory, const QString &subTekst = {});
    // Gives every file of type oldExt in aMappe (and its subfolders) the type newExt; ->
    // the number of files of the old type found, -1 on error.
    int RenameFilExt(const QString &aMappe, const QString &oldExt, const QString &newExt, bool alleMapper);
    // Creates a new folder in the current folder; -> its path, empty when none was made.
    QString NyMappe(const QString &mappeNavn);

private:
    void opdaterEfterSletning(int aktiv, const QString &mappe);
    QTreeWidget *omdoebTree() const;
    QString omdoebMappe(const QString &old, const QString &aNewName);

    // --- end of delete, rename, new folder -------------------------------------------------
};
