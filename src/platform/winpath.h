#pragma once
// Pure helpers for Windows paths as the program writes them ("C:\Data\Bilag").
// Nothing here touches the file system.
#include <QString>
#include <QStringList>

namespace winpath {

// Forward slashes become backslashes, repeated separators collapse, the drive letter is
// upper-cased and a trailing separator is dropped except after a bare drive ("C:\").
QString normalize(const QString &path);

// The drive letter of "C:..." (upper case), or a null QChar when the path has none.
QChar driveLetter(const QString &path);

// The components after the drive: "C:\Data\Bilag" -> {"Data", "Bilag"}.
QStringList components(const QString &path);

// dir + "\" + name, without doubling a separator.
QString join(const QString &dir, const QString &name);

// "C:\Data\Bilag" -> "C:\Data"; "C:\Data" -> "C:\"; a root gives itself.
QString parent(const QString &path);

// The path without trailing backslashes; a drive root becomes its bare drive ("C:").
QString withoutTrailingSeparator(QString path);

// Last component: "C:\Data\Bilag" -> "Bilag"; a root gives "".
QString fileName(const QString &path);

// True when both name the same place, ignoring case and a trailing separator.
bool equal(const QString &a, const QString &b);

// True when inner is outer itself or lies below it (ignoring case).
bool isSameOrBelow(const QString &inner, const QString &outer);

// True when the name can be a Windows file name: not empty, none of \ / : * ? " < > |,
// no control characters, not ending in a dot or a space, not "." or "..".
bool isValidFileName(const QString &name);

} // namespace winpath
