#pragma once
// Lossless translation between host file-name bytes and program strings.
//
// Linux file names are arbitrary bytes. Valid UTF-8 decodes as usual; every byte that is
// not part of a valid sequence becomes one character of the private range U+F780..U+F7FF,
// and a name that really contains such characters has their bytes escaped the same way,
// so encode(decode(x)) == x for every byte string.
//
// A name may also hold characters that a Windows path reads as structure or wildcards
// (\ : * ? " < > |). They decode to look-alikes that a path cannot mistake for a separator
// (\ -> U+2216, : -> U+2236, * -> U+2217, ? -> U+0294, " -> U+2033, < -> U+02C2,
// > -> U+02C3, | -> U+2223) and encode back; a host name that really contains one of those
// look-alikes has its bytes escaped like an invalid byte. Control characters (a line
// break, say) are escaped the same way, as U+F701..U+F71F.
#include <QByteArray>
#include <QString>

namespace platform {

// One name (a single path component).
QString decodeHostName(const QByteArray &bytes);
QByteArray encodeHostName(const QString &name);

// The same for a name on a Windows file system (FAT, exFAT, NTFS), which cannot hold the
// reserved characters, control characters, a trailing dot or blank or bytes that are not
// UTF-8: a name is written as the user sees it (look-alikes and escapes as the characters
// themselves, a trailing dot as U+2024 and a trailing blank as U+00A0) and read back as
// it is, so that it keeps the name it was shown under.
QString decodeWindowsHostName(const QByteArray &bytes);
QByteArray encodeWindowsHostName(const QString &name);
inline QString decodeHostName(const QByteArray &bytes, bool windows)
{
    return windows ? decodeWindowsHostName(bytes) : decodeHostName(bytes);
}
inline QByteArray encodeHostName(const QString &name, bool windows)
{
    return windows ? encodeWindowsHostName(name) : encodeHostName(name);
}
// File-system types (as the mount table names them) that keep Windows names.
bool isWindowsFileSystem(const QString &fsType);
// Those of them with a FAT (a file there holds at most 4 GiB - 1 bytes).
bool isFatFileSystem(const QString &fsType);

// A whole host path (a drive's folder in the drive table): only bytes that are not UTF-8
// are escaped; separators and every other character stay as they are.
QString decodeHostPath(const QByteArray &bytes);
QByteArray encodeHostPath(const QString &path);

} // namespace platform
