/*
 * Points entries of the Windows-side user folder at host folders. setUserDirsSource stores one
 * process-wide source of link name to host folder; refreshUserFolder asks it anew at each call and
 * passes the target to syncUserLink. syncUserLink maps C:\Users\<user>\<name> to its host path and
 * replaces only a missing entry, a link that leads elsewhere or an empty folder.
 */
#include "userfolders.h"

#include "environment.h"
#include "files.h"
#include "pathmap.h"
#include "winpath.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

UserDirsSource &source()
{
    // A function-local static, so one source is created on first use and shared by every caller;
    // an empty function here means no source, which refreshUserFolder checks.
    static UserDirsSource s;
    return s;
}

QString userHome()
{
    // An empty user name from the environment gives the fixed folder name "Brugernavn" instead.
    const QString user = environment().userName.isEmpty() ? QStringLiteral("Brugernavn") : environment().userName;
    return QStringLiteral("C:\\Users\\") + user;
}

} // namespace

void setUserDirsSource(UserDirsSource s) { source() = std::move(s); }

UserLink syncUserLink(const QString &name, const QByteArray &target)
{
    if (target.isEmpty())
        return UserLink::Current;
    const QString place = winpath::join(userHome(), name);
    const QByteArray host = toHost(place);
    if (host.isEmpty())
        return UserLink::Failed;
    struct stat st;
    // A folder the desktop names but that is not there (yet) never replaces what the user has.
    struct stat targetSt;
    const bool targetIsFolder = ::stat(target.constData(), &targetSt) == 0 && S_ISDIR(targetSt.st_mode);
    // lstat looks at the entry itself, so a link is examined rather than what it leads to; any
    // lstat failure counts as a missing entry, which is linked whether or not the target is a
    // folder.
    if (::lstat(host.constData(), &st) == 0) {
        if (!targetIsFolder)
            return UserLink::Current;
        if (S_ISLNK(st.st_mode)) {
            char buf[4096];
            const ssize_t n = ::readlink(host.constData(), buf, sizeof buf);
            if (n >= 0 && QByteArray(buf, int(n)) == target)
                return UserLink::Current;
            if (::unlink(host.constData()) != 0)
                return UserLink::Failed;
        } else if (S_ISDIR(st.st_mode)) {
            // Only an empty placeholder goes; rmdir itself refuses a folder with entries.
            if (::rmdir(host.constData()) != 0)
                return errno == ENOTEMPTY || errno == EEXIST ? UserLink::HoldsFiles : UserLink::Failed;
        } else {
            return UserLink::HoldsFiles;
        }
    } else {
        createFolders(userHome());
    }
    return createLink(target, place) == FsResult::Ok ? UserLink::Made : UserLink::Failed;
}

UserLink refreshUserFolder(const QString &name)
{
    if (!source())
        return UserLink::Current;
    return syncUserLink(name, source()().value(name));
}

} // namespace platform
