#include "pathmap.h"

#include "environment.h"
#include "hostname.h"
#include "winpath.h"

#include <dirent.h>
#include <sys/stat.h>

namespace platform {
namespace {

// Finds an entry of hostDir whose name equals name ignoring case.
QByteArray matchIgnoringCase(const QByteArray &hostDir, const QString &name)
{
    DIR *dir = ::opendir(hostDir.isEmpty() ? "/" : hostDir.constData());
    if (!dir)
        return {};
    QByteArray found;
    while (dirent *e = ::readdir(dir)) {
        const QByteArray entry(e->d_name);
        if (entry == "." || entry == "..")
            continue;
        if (decodeHostName(entry).compare(name, Qt::CaseInsensitive) == 0) {
            found = entry;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

} // namespace

QByteArray toHost(const QString &winPath)
{
    const QChar letter = winpath::driveLetter(winPath);
    if (letter.isNull())
        return {};
    const Drive *drive = environment().drives.find(letter);
    if (!drive)
        return {};
    QByteArray host = drive->hostRoot == "/" ? QByteArray() : drive->hostRoot;
    bool resolving = true; // stop matching once a component is missing altogether
    for (const QString &comp : winpath::components(winPath)) {
        if (comp == QLatin1String("."))
            continue;
        if (comp == QLatin1String("..")) {
            const int cut = host.lastIndexOf('/');
            if (cut >= 0 && host.size() > drive->hostRoot.size())
                host.truncate(cut);
            continue;
        }
        const QByteArray exact = encodeHostName(comp);
        const QByteArray candidate = host + '/' + exact;
        struct stat st;
        if (!resolving || ::lstat(candidate.constData(), &st) == 0) {
            host = candidate;
            continue;
        }
        const QByteArray match = matchIgnoringCase(host, comp);
        if (match.isEmpty()) {
            resolving = false;
            host = candidate;
        } else {
            host += '/' + match;
        }
    }
    return host.isEmpty() ? QByteArray("/") : host;
}

QString toWindows(const QByteArray &hostPath)
{
    const Drive *drive = environment().drives.driveForHostPath(hostPath);
    if (!drive)
        return {};
    QByteArray rest = hostPath.mid(drive->hostRoot == "/" ? 0 : drive->hostRoot.size());
    QString out = QString(drive->letter) + QLatin1Char(':');
    for (const QByteArray &comp : rest.split('/')) {
        if (comp.isEmpty())
            continue;
        out += QLatin1Char('\\') + decodeHostName(comp);
    }
    if (out.size() == 2)
        out += QLatin1Char('\\');
    return out;
}

} // namespace platform
