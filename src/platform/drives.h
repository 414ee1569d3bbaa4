#pragma once
// The logical drives of the drive table, as the Windows drive functions report them.
#include "drivetable.h"

#include <QList>
#include <QString>

namespace platform {

// Roots such as "C:\" in letter order. Drives whose folder is gone are left out, except a
// CD-ROM drive, which is listed without a disc.
QStringList logicalDrives();

// The type of the drive of a root ("C:\" or "C:"); Unknown for letters not in the table.
DriveType driveType(const QString &root);
QString volumeLabel(QChar letter);    // empty when none or unreadable
QString fileSystemName(QChar letter); // empty when unreadable
// False when the drive cannot be read (a CD-ROM drive without a disc, for example).
bool diskSpace(const QString &root, qint64 &totalBytes, qint64 &freeBytes);
// The sizes a drive page shows, as df counts them: used is what the volume holds (blocks
// less free blocks), available what this user can still write (without the blocks the
// file system keeps for the administrator), so used + available may be less than total.
struct DiskUsage
{
    qint64 total = 0;
    qint64 used = 0;
    qint64 available = 0;
};
bool diskUsage(const QString &root, DiskUsage &out);

// True when the drive's folder is there to be read, a CD-ROM drive holds a disc, and a
// removable drive's mount folder has a volume mounted on it.
bool driveReady(QChar letter);

} // namespace platform
