#include "drives.h"

#include "environment.h"
#include "winpath.h"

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

} // namespace platform
