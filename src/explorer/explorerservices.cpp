/*
 * Reads and writes the last structure number and the multi-select flag straight through the fields
 * of mainLink(), keeping no copy of its own.
 */
#include "explorerservices.h"

#include "engine/enginehost.h"

int ExplorerSettings::LastStrukturNo() const { return mainLink().LastStrukturNo; }
void ExplorerSettings::setLastStrukturNo(int v) { mainLink().LastStrukturNo = v; }
bool ExplorerSettings::multiSel() const { return mainLink().multiSel; }
void ExplorerSettings::setMultiSel(bool v) { mainLink().multiSel = v; }
