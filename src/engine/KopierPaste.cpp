/*
 * Only passes the owner on to TFilMappeInfo; the counters and lists keep their declared starting
 * values.
 */
#include "KopierPaste.h"

TKopierPaste::TKopierPaste(QObject *AOwner) : TFilMappeInfo(AOwner) {}
