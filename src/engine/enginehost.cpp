#include "enginehost.h"

#include "engineui.h"

TMainLink &mainLink()
{
    static TMainLink link;
    return link;
}

void engineMessage(const QString &text) { engineUi().inform(text); }
