#include "drives.h"

#include "environment.h"
#include "fsdetail.h"
#include "winpath.h"

#include <QFile>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace platform {
namespace {

const Drive *driveOf(const QString &root)
{
    const QChar letter = winpath::driveLetter(root);
    return letter.isNull() ? nullptr : environment().drives.find(letter);
}

bool isReadableFolder(const QByteArray &host)
{
    struct stat st;
    return ::stat(host.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A folder meant to have a volume mounted on it: one the system's tables name as a mount
// point, or a folder directly in /media, /mnt or a user's /run/media folder.
bool isMountFolder(const QByteArray &dir)
{
    const QByteArray parent = dir.left(dir.lastIndexOf('/'));
    if (parent == "/media" || parent == "/mnt" || (parent.startsWith("/run/media/") && parent.count('/') == 3))
        return true;
    for (const MountEntry &m : environment().mounts)
        if (m.mountPoint == dir)
            return true;
    return environment().fstabMountPoints.contains(dir);
}

// True when host, or a folder above it, is a mount folder with nothing mounted on it:
// the folder is then on the same volume as its parent, the disk below.
bool onEmptyMountFolder(const QByteArray &host)
{
    // Each step drops one component, so the climb ends whatever the path holds.
    for (QByteArray dir = host; dir.size() > 1 && dir.startsWith('/'); dir = detail::dirName(dir)) {
        if (!isMountFolder(dir))
            continue;
        const QByteArray parent = detail::dirName(dir);
        struct stat self, up;
        return ::stat(dir.constData(), &self) != 0 || ::stat(parent.constData(), &up) != 0 || self.st_dev == up.st_dev;
    }
    return false;
}

} // namespace

QStringList logicalDrives()
{
    QStringList out;
    for (const Drive &d : environment().drives.drives()) {
        if (d.type == DriveType::CdRom || isReadableFolder(d.hostRoot))
            out.append(QString(d.letter) + QStringLiteral(":\\"));
    }
    return out;
}

DriveType driveType(const QString &root)
{
    const Drive *d = driveOf(root);
    return d ? d->type : DriveType::Unknown;
}

bool driveReady(QChar letter)
{
    const Drive *d = environment().drives.find(letter);
    if (!d || !isReadableFolder(d->hostRoot))
        return false;
    if (d->type == DriveType::Removable)
        return !onEmptyMountFolder(d->hostRoot);
    if (d->type != DriveType::CdRom)
        return true;
    // An optical drive without a disc is an empty mount folder.
    DIR *dir = ::opendir(d->hostRoot.constData());
    if (!dir)
        return false;
    bool any = false;
    while (dirent *e = ::readdir(dir)) {
        if (qstrcmp(e->d_name, ".") != 0 && qstrcmp(e->d_name, "..") != 0) {
            any = true;
            break;
        }
    }
    ::closedir(dir);
    return any;
}

QString volumeLabel(QChar letter)
{
    const Drive *d = environment().drives.find(letter);
    return d && driveReady(letter) ? d->label : QString();
}

QString fileSystemName(QChar letter)
{
    const Drive *d = environment().drives.find(letter);
    return d && driveReady(letter) ? d->fileSystem : QString();
}

bool diskSpace(const QString &root, qint64 &totalBytes, qint64 &freeBytes)
{
    totalBytes = freeBytes = 0;
    const Drive *d = driveOf(root);
    struct statvfs vs;
    if (!d || !driveReady(d->letter) || ::statvfs(d->hostRoot.constData(), &vs) != 0)
        return false;
    totalBytes = qint64(vs.f_blocks) * qint64(vs.f_frsize);
    freeBytes = qint64(vs.f_bavail) * qint64(vs.f_frsize);
    return true;
}

bool diskUsage(const QString &root, DiskUsage &out)
{
    out = {};
    const Drive *d = driveOf(root);
    struct statvfs vs;
    if (!d || !driveReady(d->letter) || ::statvfs(d->hostRoot.constData(), &vs) != 0)
        return false;
    const qint64 unit = qint64(vs.f_frsize);
    out.total = qint64(vs.f_blocks) * unit;
    out.used = qint64(vs.f_blocks - vs.f_bfree) * unit;
    out.available = qint64(vs.f_bavail) * unit;
    return true;
}

} // namespace platform
