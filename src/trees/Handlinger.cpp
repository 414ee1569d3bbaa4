#include "Handlinger.h"

THandlinger::THandlinger(QObject *AOwner) : TKopierPaste(AOwner) {}
