#pragma once
// The history kind of reopen list: a new entry goes last, a path already present is
// ignored, the list holds at most Filantal entries (the last is overwritten when full),
// and nothing is saved until the owner says so.
#include "ReopenFiler.h"

class TReopenFilerY : public TReopenFiler
{
    Q_OBJECT
public:
    explicit TReopenFilerY(QObject *owner = nullptr);

    void InsertItem(const QString &FNavn, const QString &MenuCaption) override;
};
