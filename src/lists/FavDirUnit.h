#pragma once
// The favourites kind of reopen list: a new entry goes first, an entry with the same path
// moves to the top, there is no maximum, and removals and caption changes are saved at
// once.
#include "ReopenFiler.h"

class TReopenFilerX : public TReopenFiler
{
    Q_OBJECT
public:
    explicit TReopenFilerX(QObject *owner = nullptr);

    void InsertItem(const QString &FNavn, const QString &MenuCaption) override;
    // Replaces the caption at Index, rebuilds the list box and saves.
    void SetCaption(int Index, const QString &NewCaption);

protected:
    void changed(bool opdater) override;
};
