/*
 * Constructs the level with FMedtagPrivat off and FPrivatTop on. The destructor is defaulted.
 */
#include "MakeStrukturer.h"

TMakeStrukturer::TMakeStrukturer(QObject *AOwner) : TMapper(AOwner)
{
    FMedtagPrivat = false;
    FPrivatTop = true;
}

TMakeStrukturer::~TMakeStrukturer() = default;
