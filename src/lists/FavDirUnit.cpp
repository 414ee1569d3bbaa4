/*
 * The favourites kind of reopen list: InsertItem drops any entry with the same path and puts the
 * new one first, patching the list box in step or rebuilding it with MakeListeMenu, while
 * SetCaption and changed rebuild the box and then call GemReopenFiler.
 */
#include "FavDirUnit.h"

#include <QListWidget>

TReopenFilerX::TReopenFilerX(QObject *owner) : TReopenFiler(owner) {}

void TReopenFilerX::InsertItem(const QString &FNavn, const QString &MenuCaption)
{
    if (!admits(FNavn))
        return;
    // Asked before the entries change, since whether the box matched them before this insert
    // decides between touching two rows and a full rebuild.
    const bool inStep = boxInStep();
    const int old = indexOfPath(FNavn);
    if (old >= 0)
        removeEntry(old);
    insertEntry(0, TReopenRec{MenuCaption, FNavn});
    if (!FListeBoks)
        return;
    // A name search inserts thousands of entries; touching two rows gives the same list
    // box as refilling it.
    if (inStep) {
        // Box row old mirrors the entry just removed, so it goes too before the new caption takes
        // row 0.
        if (old >= 0)
            delete FListeBoks->takeItem(old);
        FListeBoks->insertItem(0, MenuCaption);
    } else {
        MakeListeMenu();
    }
    FListeBoks->clearSelection();
    FListeBoks->setCurrentRow(-1);
}

void TReopenFilerX::SetCaption(int Index, const QString &NewCaption)
{
    if (Index < 0 || Index >= FRopen.size())
        return;
    FRopen[Index].Caption = NewCaption;
    MakeListeMenu();
    GemReopenFiler();
}

void TReopenFilerX::changed(bool opdater)
{
    if (!opdater)
        return;
    MakeListeMenu();
    GemReopenFiler();
}
