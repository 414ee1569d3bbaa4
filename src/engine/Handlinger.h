#pragma once
// The engine an explorer window creates: the actions on files and folders.
#include "KopierPaste.h"

class THandlinger : public TKopierPaste
{
    Q_OBJECT
public:
    explicit THandlinger(QObject *AOwner = nullptr);

    int resultBoxIndex = 0;
    QStringList ikkePastede;
};
