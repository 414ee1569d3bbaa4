#pragma once
// The freedesktop trash: the names an entry gets inside it. moveToTrash itself is
// declared with the other file services in files.h.
#include <QByteArray>

namespace platform {

// The name under which the n-th candidate (from 1) of an entry called name is kept in the
// trash: the name itself, then "name 2", "name 3", ... Names too long to carry the info
// file's ".trashinfo" within the file system's 255-byte limit are shortened, keeping a
// short extension and never cutting a UTF-8 character; the info file keeps the whole
// original path, so a restore brings back the full name.
QByteArray trashEntryName(const QByteArray &name, int n);

} // namespace platform
