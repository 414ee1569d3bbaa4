/*
 * Constructor of an engine level that only passes its owner on to TFunktioner.
 */
#include "FilMappeInfo.h"

TFilMappeInfo::TFilMappeInfo(QObject *AOwner) : TFunktioner(AOwner) {}
