#pragma once
// Fourth level of the engine: properties of a file, a folder and a drive.
#include "Funktioner.h"

class TFilMappeInfo : public TFunktioner
{
    Q_OBJECT
public:
    explicit TFilMappeInfo(QObject *AOwner = nullptr);
};
