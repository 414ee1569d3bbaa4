#pragma once
// Third level of the engine: questions about the trees and the selection, expanding a
// path, reload, highlight and isolate by type, select all/none/invert, parameter string.
#include "MakeStrukturer.h"

class TFunktioner : public TMakeStrukturer
{
    Q_OBJECT
public:
    explicit TFunktioner(QObject *AOwner = nullptr);
};
