#include "trash.h"

#include "environment.h"
#include "files.h"
#include "fsdetail.h"
#include "pathmap.h"
#include "winpath.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

using namespace detail;

namespace {

constexpr qsizetype kNameMax = 255;
constexpr char kInfoSuffix[] = ".trashinfo";
constexpr qsizetype kInfoSuffixSize = sizeof kInfoSuffix - 1;

// The mount point holding host (the highest ancestor on the same device).
QByteArray topDirOf(const QByteArray &host, dev_t dev)
{
    QByteArray dir = dirName(host);
    for (;;) {
        if (dir == "/")
            return dir;
        const QByteArray up = dirName(dir);
        struct stat st;
        if (::stat(up.constData(), &st) != 0 || st.st_dev != dev)
            return dir;
        dir = up;
    }
}

bool ensureDir(const QByteArray &dir, mode_t mode)
{
    struct stat st;
    if (::stat(dir.constData(), &st) == 0)
        return S_ISDIR(st.st_mode);
    for (int i = 1; i <= dir.size(); ++i) {
        if (i == dir.size() || dir.at(i) == '/')
            ::mkdir(dir.left(i).constData(), mode);
    }
    return ::stat(dir.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Cuts bytes to at most max without splitting a UTF-8 sequence.
QByteArray cutAt(const QByteArray &bytes, qsizetype max)
{
    if (bytes.size() <= max)
        return bytes;
    qsizetype n = max;
    while (n > 0 && (static_cast<unsigned char>(bytes.at(n)) & 0xC0) == 0x80)
        --n;
    return bytes.left(n);
}

// Renames without ever replacing an entry; 0 or the error number.
int renameNoReplace(const QByteArray &from, const QByteArray &to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // The file system cannot refuse to replace; check first instead.
    struct stat st;
    if (::lstat(to.constData(), &st) == 0)
        return EEXIST;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

bool isDriveRoot(const QString &path) { return winpath::normalize(path).size() <= 3; }

} // namespace

QByteArray trashEntryName(const QByteArray &name, int n)
{
    const QByteArray number = n <= 1 ? QByteArray() : ' ' + QByteArray::number(n);
    const qsizetype room = kNameMax - kInfoSuffixSize - number.size();
    if (name.size() <= room)
        return name + number;
    // Keep a short extension, so the trashed file still opens with its program.
    const qsizetype dot = name.lastIndexOf('.');
    const QByteArray ext = dot > 0 && name.size() - dot <= 16 ? name.mid(dot) : QByteArray();
    return cutAt(name.left(name.size() - ext.size()), room - ext.size()) + ext + number;
}

FsResult moveToTrash(const QString &path)
{
    const QByteArray host = toHost(path);
    if (host.isEmpty() || host == "/" || isDriveRoot(path))
        return FsResult::InvalidPath;
    struct stat st;
    if (::lstat(host.constData(), &st) != 0)
        return fromErrno(errno);

    // The home trash when the entry is on its device, else the volume's own trash.
    QByteArray trash = environment().trashHome;
    QByteArray infoPath = host;
    struct stat tst;
    ensureDir(trash, 0700);
    if (::stat(trash.constData(), &tst) != 0 || tst.st_dev != st.st_dev) {
        const QByteArray top = topDirOf(host, st.st_dev);
        trash = (top == "/" ? QByteArray() : top) + "/.Trash-" + QByteArray::number(::getuid());
        infoPath = host.mid(top == "/" ? 1 : top.size() + 1);
    }
    if (!ensureDir(trash + "/files", 0700) || !ensureDir(trash + "/info", 0700))
        return FsResult::AccessDenied;

    // The path's own bytes, percent-encoded, so that any desktop restores the very name.
    const QByteArray text = "[Trash Info]\nPath=" + infoPath.toPercentEncoding("/") + "\nDeletionDate="
                            + localTime().toString(Qt::ISODate).left(19).toLatin1() + "\n";
    const QByteArray name = baseName(host);
    for (int n = 1; n < 10000; ++n) {
        const QByteArray candidate = trashEntryName(name, n);
        const QByteArray info = trash + "/info/" + candidate + kInfoSuffix;
        const int fd = ::open(info.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return fromErrno(errno);
        }
        const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
        const bool closed = ::close(fd) == 0;
        const int err = written && closed ? renameNoReplace(host, trash + "/files/" + candidate) : EIO;
        if (err == 0)
            return FsResult::Ok;
        ::unlink(info.constData());
        if (err != EEXIST) // else a file without its info file holds the name: try the next
            return fromErrno(err);
    }
    return FsResult::IoError;
}

} // namespace platform
