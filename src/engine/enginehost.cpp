#include "enginehost.h"

#include "engineui.h"

TMainLink &mainLink()
{
    static TMainLink link;
    return link;
}

EngineEvents &engineEvents()
{
    static EngineEvents events;
    return events;
}

void engineMessage(const QString &text) { engineUi().inform(text); }
