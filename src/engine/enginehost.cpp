#include "enginehost.h"

#include "dialogs/infUnit.h"

TMainLink &mainLink()
{
    static TMainLink link;
    return link;
}

void engineMessage(const QString &text) { Tinfform::vis(text); }
