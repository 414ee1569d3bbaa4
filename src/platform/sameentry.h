#pragma once
// Whether two Windows paths name one entry, as the host file system tells names apart:
// names that differ only in case are one entry on a volume that ignores case and two on
// one that keeps case apart (ext4). Paths that differ in more than case never are one.
#include <QString>

namespace platform {

bool sameEntry(const QString &a, const QString &b);

} // namespace platform
