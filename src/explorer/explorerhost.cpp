/*
 * The default shared fields pass straight through to mainLink(), so the host and the engine always
 * see one value.
 */
#include "explorerhost.h"

#include "engine/enginehost.h"

int ExplorerHost::LastStrukturNo() const { return mainLink().LastStrukturNo; }
void ExplorerHost::setLastStrukturNo(int v) { mainLink().LastStrukturNo = v; }
bool ExplorerHost::multiSel() const { return mainLink().multiSel; }
void ExplorerHost::setMultiSel(bool v) { mainLink().multiSel = v; }
