#pragma once
// The hidden attribute travels with an entry that is renamed or moved. On this host it is
// a line in the folder's ".hidden" list, which a plain rename leaves behind under the old
// name; and that list is data of the folder, never a user's file to rename or move.
#include "files.h"

namespace platform {

// True when the path's last component is the folder's ".hidden" list.
bool isHiddenList(const QString &path);

// moveEntry that keeps the entry hidden or visible as it was: the source folder's list
// drops the old name, the target folder's list gets the new one (or drops a stale line of
// that name when the entry was visible). The ".hidden" list itself is refused
// (AccessDenied). The lists are only touched after the move succeeded.
FsResult moveEntryKeepHidden(const QString &source, const QString &target);

// After source was copied to target: the target's folder lists the copy as hidden exactly
// when the source was hidden by its folder's list (a copy inside a copied folder takes the
// copied folder's own list along).
void copyHiddenAttribute(const QString &source, const QString &target);

} // namespace platform
