/*
 * The history kind's InsertItem: after admits and a duplicate check that itAndet skips, it appends
 * while under FFilantal, otherwise replaces the last entry, then patches or rebuilds the list box
 * and ends on its last row.
 */
#include "HisDirUnit.h"

#include <QListWidget>

TReopenFilerY::TReopenFilerY(QObject *owner) : TReopenFiler(owner) {}

void TReopenFilerY::InsertItem(const QString &FNavn, const QString &MenuCaption)
{
    if (!admits(FNavn))
        return;
    if (FItemtype != itAndet && isDuplicate(FNavn))
        return;
    const TReopenRec entry{MenuCaption, FNavn};
    const bool inStep = boxInStep();
    bool appended = true;
    if (FRopen.size() < FFilantal) {
        appendEntry(entry);
    } else if (!FRopen.isEmpty()) {
        // Full list: with FFilantal 3 and three entries, index 2 is overwritten and the count
        // stays 3.
        replaceEntry(int(FRopen.size()) - 1, entry);
        appended = false;
    } else {
        return; // a list with no room at all
    }
    if (!FListeBoks)
        return;
    if (!inStep) {
        MakeListeMenu();
    } else if (appended) {
        FListeBoks->addItem(MenuCaption);
    } else {
        FListeBoks->item(FListeBoks->count() - 1)->setText(MenuCaption);
    }
    FListeBoks->setCurrentRow(FListeBoks->count() - 1);
}
