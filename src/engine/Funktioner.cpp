/*
 * Only passes the owner on to TMakeStrukturer; this level does no setup of its own.
 */
#include "Funktioner.h"

TFunktioner::TFunktioner(QObject *AOwner) : TMakeStrukturer(AOwner) {}
