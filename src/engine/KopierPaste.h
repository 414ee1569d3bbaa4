#pragma once
// Fifth level of the engine: the work lists and counters of copy and delete.
#include "FilMappeInfo.h"

#include <QStringList>

class TKopierPaste : public TFilMappeInfo
{
    Q_OBJECT
public:
    explicit TKopierPaste(QObject *AOwner = nullptr);

    QString MappeInfo;
    int antalFiler = 0;
    int antalMapper = 0;
    qint64 totalSize = 0;
    qint64 posSize = 0;
    QStringList listeMapper;
    QStringList listeFiler;
};
