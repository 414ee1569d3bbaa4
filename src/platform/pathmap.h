#pragma once
// Translation between Windows paths and host paths through the drive table.
#include <QByteArray>
#include <QString>

struct stat;

namespace platform {

// The host path of a Windows path. Components missing with their exact case are matched
// against the folder's entries ignoring case (first match wins); what cannot be matched is
// kept as written, so the result also serves for creating new entries. Empty when the
// drive is unknown or the path has no drive.
QByteArray toHost(const QString &winPath);

// toHost that also says whether the entry exists and, when it does, gives its lstat.
QByteArray resolveHost(const QString &winPath, struct stat *found, bool *exists);

// Tells the name lookup that the program itself created this entry, so that a folder
// being filled need not be read again for every new name.
void noteCreated(const QByteArray &hostPath);

// The Windows path of a host path, through the drive with the longest matching root.
// Empty when no drive holds it.
QString toWindows(const QByteArray &hostPath);

} // namespace platform
