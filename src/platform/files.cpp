/*
 * Carries out the platform layer's file operations on the host. Windows-style paths are mapped to
 * host byte paths (toHost, or exactHost for a name being created), handled with POSIX and Linux
 * calls, and errno values are turned into FsResult. Listing goes readNames → statEntry → listAt,
 * which sorts with listOrderOfNames; listFolder and walk build on it. Copies go through
 * PendingCopy and copyData, and file rewrites go through a temporary name and a rename. Create and
 * copy failures are kept per host path in one mutex-guarded table, which copyFailureReason reads
 * later.
 */
#include "files.h"

#include "drives.h"
#include "environment.h"
#include "foldercopy.h"
#include "fsdetail.h"
#include "hostname.h"
#include "listorder.h"
#include "pathmap.h"
#include "winpath.h"

#include <QHash>
#include <QSet>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform {
namespace detail {

// Translates an errno into FsResult. ENOENT and ENOTDIR become NotFound, permission and read-only
// volume errors become AccessDenied, and errors of a device that has gone away become DriveGone.
// Zero gives Ok, and any errno not listed gives IoError.
FsResult fromErrno(int e)
{
    switch (e) {
    case 0: return FsResult::Ok;
    case ENOENT:
    case ENOTDIR: return FsResult::NotFound;
    case EEXIST: return FsResult::Exists;
    case EACCES:
    case EPERM:
    case EROFS: return FsResult::AccessDenied;
    case ENOSPC:
    case EDQUOT: return FsResult::NoSpace;
    case EXDEV: return FsResult::CrossDevice;
    case ENOTEMPTY: return FsResult::NotEmpty;
    case EILSEQ: return FsResult::NameNotAllowed;
    case EFBIG: return FsResult::FileTooLarge;
    case ENODEV:
    case ENXIO:
    case ENOTCONN:
    case ESTALE: return FsResult::DriveGone;
    default: return FsResult::IoError;
    }
}

// Used for errors from making a new name: an invalid, badly encoded or overlong name gives
// NameNotAllowed. On a folder that keeps Windows names, EPERM also counts as a refused name. For
// example, createError(EPERM, true) gives NameNotAllowed, while createError(EPERM, false) gives
// AccessDenied.
FsResult createError(int e, bool windows)
{
    if (e == EINVAL || e == EILSEQ || e == ENAMETOOLONG || (windows && e == EPERM))
        return FsResult::NameNotAllowed;
    return fromErrno(e);
}

// Whole milliseconds from a statx time. For example, tv_sec 2 with tv_nsec 345678901 gives 2345,
// and the sub-millisecond part is dropped.
qint64 ms(const statx_timestamp &t) { return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000; }

// Everything after the last slash. With no slash, lastIndexOf gives -1, so the whole name comes
// back; "/a/b/" gives an empty name.
QByteArray baseName(const QByteArray &host) { return host.mid(host.lastIndexOf('/') + 1); }

// Reads until size bytes are in or the file ends, retrying on EINTR. Returns the count read, which
// is below size only at end of file, or -1 on an error even if some bytes were read.
qsizetype readFull(int fd, char *buf, qsizetype size)
{
    qsizetype got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, buf + got, size_t(size - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        got += n;
    }
    return got;
}

// Loops over short writes and EINTR. A write of zero bytes sets errno to EIO, so the caller's
// fromErrno sees a real error rather than an errno left over from an earlier call.
bool writeFull(int fd, const char *data, qsizetype size)
{
    for (qsizetype off = 0; off < size;) {
        const ssize_t w = ::write(fd, data + off, size_t(size - off));
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0) {
            if (w == 0)
                errno = EIO;
            return false;
        }
        off += w;
    }
    return true;
}

// "/a/b" gives "/a". "/a" gives "/" because cut is 0, and a name without any slash (cut -1) also
// gives "/".
QByteArray dirName(const QByteArray &host)
{
    const int cut = host.lastIndexOf('/');
    return cut <= 0 ? QByteArray("/") : host.left(cut);
}

// Returns false only when .hidden cannot be opened. The loop stops once 1 MiB is held, so at most
// one 4096-byte chunk more is kept. A read error ends the loop but still returns true with what
// was read.
bool readHiddenListData(int dirfd, QByteArray &data)
{
    data.clear();
    const int fd = ::openat(dirfd, ".hidden", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    Fd guard(fd);
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0 && data.size() < 1024 * 1024)
        data.append(buf, n);
    return true;
}

// One name per line. A trailing CR is dropped so CRLF files match, and empty lines are skipped.
QSet<QByteArray> hiddenNames(const QByteArray &data)
{
    QSet<QByteArray> names;
    for (QByteArray line : data.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            names.insert(line);
    }
    return names;
}

// An empty set when the folder has no .hidden file that can be opened.
QSet<QByteArray> hiddenListAt(int dirfd)
{
    QByteArray data;
    return readHiddenListData(dirfd, data) ? hiddenNames(data) : QSet<QByteArray>();
}

// Fills an entry from statx of name in dirfd. followLinks describes the target of a link.
bool statEntry(int dirfd, const char *name, unsigned char dtype, EntryInfo &e)
{
    struct statx sx;
    const unsigned mask =
        STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_MTIME | STATX_ATIME | STATX_CTIME | STATX_BTIME | STATX_INO;
    // With a known d_type, one statx is enough, and a link is followed at once. With DT_UNKNOWN, a
    // first call without following tells whether the entry is a link; a non-link is then complete
    // and jumps straight to filling.
    bool isLink = dtype == DT_LNK;
    if (dtype == DT_UNKNOWN) {
        if (::statx(dirfd, name, AT_SYMLINK_NOFOLLOW, mask, &sx) != 0)
            return false;
        isLink = S_ISLNK(sx.stx_mode);
        if (!isLink)
            goto filled;
    }
    // Following the link describes its target, so a link to a folder is listed as a folder with
    // isLink set.
    if (::statx(dirfd, name, 0, mask, &sx) != 0) {
        if (!isLink)
            return false;
        // A dangling link: present, but neither file nor folder.
        e.isLink = true;
        e.kind = EntryKind::Special;
        return true;
    }
filled:
    e.isLink = isLink;
    if (S_ISDIR(sx.stx_mode))
        e.kind = EntryKind::Folder;
    else if (S_ISREG(sx.stx_mode))
        e.kind = EntryKind::File;
    else
        e.kind = EntryKind::Special;
    // Read-only means no write bit for anyone: mode 0444 is read-only, 0644 is not.
    e.readOnly = (sx.stx_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    e.size = e.kind == EntryKind::Folder ? 0 : qint64(sx.stx_size);
    e.modifiedMs = ms(sx.stx_mtime);
    e.accessedMs = ms(sx.stx_atime);
    // Birth time when the file system reports it; otherwise the status-change time is used.
    e.createdMs = (sx.stx_mask & STATX_BTIME) ? ms(sx.stx_btime) : ms(sx.stx_ctime);
    // Major number in the high 32 bits, minor in the low. Together with the inode, walk uses this
    // key to spot a folder it has already entered.
    e.device = (quint64(sx.stx_dev_major) << 32) | sx.stx_dev_minor;
    e.inode = sx.stx_ino;
    return true;
}

// Lists the open folder fd in listing order. Entries get their name in host bytes
// through hostNames.
bool readNames(int dirfd, bool includeHidden, bool foldersOnly,
               const std::function<bool(const char *name, unsigned char type, bool hidden)> &each)
{
    // fdopendir takes over the fd it is given, and closedir closes it. The duplicate keeps the
    // caller's dirfd open, and it is still used for the .hidden read and by the callback's statx.
    const int dupfd = ::dup(dirfd);
    if (dupfd < 0)
        return false;
    DIR *dir = ::fdopendir(dupfd);
    if (!dir) {
        ::close(dupfd);
        return false;
    }
    const QSet<QByteArray> hiddenList = hiddenListAt(dirfd);
    while (dirent *d = ::readdir(dir)) {
        const char *n = d->d_name;
        // Skips "." and "..".
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        // Hidden by a leading dot or by the .hidden list. fromRawData looks the name up without
        // copying it.
        const bool hidden = n[0] == '.' || hiddenList.contains(QByteArray::fromRawData(n, qsizetype(std::strlen(n))));
        if (hidden && !includeHidden)
            continue;
        const unsigned char t = d->d_type;
        // With foldersOnly, entries whose d_type is surely not a folder are dropped before any
        // stat. Links and DT_UNKNOWN pass through and are checked after statx.
        if (foldersOnly && (t == DT_REG || t == DT_FIFO || t == DT_SOCK || t == DT_CHR || t == DT_BLK))
            continue;
        // A callback returning false stops the listing early, yet readNames still returns true.
        if (!each(n, t, hidden))
            break;
    }
    ::closedir(dir);
    // True once the folder could be opened, even if readdir ended on an error.
    return true;
}

// Collects entries and raw names first, then appends both in listOrderOfNames order, so out[i] and
// (*hostNames)[i] stay paired. Anything already in out or hostNames is kept, and the new entries
// follow it.
bool listAt(int dirfd, QList<EntryInfo> &out, const ListOptions &opt, QList<QByteArray> *hostNames, bool windows)
{
    QList<EntryInfo> found;
    QList<QByteArray> raws;
    const bool read =
        readNames(dirfd, opt.includeHidden, opt.foldersOnly, [&](const char *n, unsigned char t, bool hidden) {
            EntryInfo e;
            // An entry that vanished or cannot be stat'ed is skipped, and the listing goes on.
            if (!statEntry(dirfd, n, t, e))
                return true; // vanished while listing
            // This second check catches links to files and entries whose d_type was unknown.
            if (opt.foldersOnly && e.kind != EntryKind::Folder)
                return true;
            const QByteArray raw(n);
            // The shown name is decoded; raw keeps the exact bytes, so walk can open the child
            // without re-encoding.
            e.name = decodeHostName(raw, windows);
            e.hidden = hidden;
            found.append(std::move(e));
            if (hostNames)
                raws.append(raw);
            return true;
        });
    if (!read)
        return false;
    out.reserve(out.size() + found.size());
    if (hostNames)
        hostNames->reserve(hostNames->size() + raws.size());
    QList<QString> names;
    names.reserve(found.size());
    for (const EntryInfo &e : found)
        names.append(e.name);
    // listOrderOfNames gives indexes into names, which are also indexes into found and raws.
    for (const qsizetype i : listOrderOfNames(names)) {
        out.append(std::move(found[i]));
        if (hostNames)
            hostNames->append(raws.at(i));
    }
    return true;
}

// O_DIRECTORY makes the open fail on anything but a folder. Returns -1 with errno set on failure.
int openFolder(const QByteArray &host) { return ::open(host.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

// The parent goes through toHost, but the last name is encoded exactly as given, using the
// parent's Windows-names rule. The result therefore names that spelling and no other. An empty
// name, "." or ".." (for instance a drive root) is mapped whole by toHost.
QByteArray exactHost(const QString &winPath)
{
    const QString name = winpath::fileName(winPath);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return toHost(winPath);
    const QByteArray dir = toHost(winpath::parent(winPath));
    if (dir.isEmpty())
        return {};
    // A parent of "/" is replaced by an empty prefix, so the name "x" gives "/x" rather than
    // "//x".
    return (dir == "/" ? QByteArray() : dir) + '/' + encodeHostName(name, windowsNamesAt(dir));
}

// Uses lstat, so a dangling link counts as present. An empty path never does.
bool lexists(const QByteArray &host)
{
    struct stat st;
    return !host.isEmpty() && ::lstat(host.constData(), &st) == 0;
}

// The process id as text, built once and reused in every temporary name.
QByteArray processTag()
{
    static const QByteArray tag = QByteArray::number(::getpid());
    return tag;
}

// Atomic, so copies running on several threads each get their own number. The first call returns
// 1.
int copyCounter()
{
    static std::atomic<int> counter{0};
    return ++counter;
}

// Copies from the current offsets until end of file or until total bytes are done. Each step moves
// at most 8 MiB through copy_file_range, or 1 MiB through read and write after a fallback. cancel
// is checked before each step. chunk gets (done, max(total, done)), so the total shown never falls
// below done when the source grew.
FsResult copyData(int in, int out, qint64 total, const ChunkCallback &chunk, const bool *cancel)
{
    constexpr qint64 kChunk = 8 * 1024 * 1024;
    qint64 done = 0;
    bool useCopyRange = true;
    std::vector<char> buffer;
    for (;;) {
        if (cancel && *cancel)
            return FsResult::Cancelled;
        ssize_t n = -1;
        if (useCopyRange) {
            n = ::copy_file_range(in, nullptr, out, nullptr, size_t(kChunk), 0);
            // The switch to read and write happens only when copy_file_range is refused before any
            // byte has moved. After data has gone through, an error is returned instead of
            // changing method partway through the file.
            if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP || errno == EPERM)
                && done == 0) {
                useCopyRange = false;
                continue;
            }
        } else {
            if (buffer.empty())
                buffer.resize(1024 * 1024);
            n = ::read(in, buffer.data(), buffer.size());
            // A read chunk is written in full before it is counted.
            if (n > 0 && !writeFull(out, buffer.data(), n))
                return fromErrno(errno);
        }
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fromErrno(errno);
        }
        // Some file systems (FUSE, procfs, older kernels across file systems) answer a copy
        // range with 0 before the end: the end is confirmed by an ordinary read.
        if (n == 0 && useCopyRange) {
            useCopyRange = false;
            continue;
        }
        if (n == 0)
            break;
        done += n;
        if (chunk)
            chunk(done, std::max(total, done));
        if (total > 0 && done == total)
            break; // the size taken at the start is copied; no extra call to find the end
    }
    // An empty copy still reports once, with (0, 0), so progress reaches its end.
    if (chunk && done == 0)
        chunk(0, 0);
    return FsResult::Ok;
}

// Kept in a function-local static, so the mask is read on first use; a later umask change in the
// process is not seen.
mode_t processUmask()
{
    // Read once: the call that reads the mask also sets it, so it is put straight back.
    static const mode_t mask = [] {
        const mode_t m = ::umask(022);
        ::umask(m);
        return m;
    }();
    return mask;
}

// The mode is the source's permission bits, which the umask narrows. O_EXCL makes an existing name
// fail with EEXIST instead of being truncated.
int createTarget(int dirfd, const char *name, const struct stat &source)
{
    return ::openat(dirfd, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, source.st_mode & 0777);
}

FsResult finishTarget(int out, const struct stat &source)
{
    // Copies access and modification times. The futimens result is not checked, so times that
    // cannot be set do not fail the copy.
    const timespec times[2] = {source.st_atim, source.st_mtim};
    ::futimens(out, times);
    // The mode asked for at creation lost what the umask takes; put that back, so a copy
    // keeps its permissions (and its read-only state) without a call in the usual case.
    const mode_t wanted = source.st_mode & 0777;
    // For example, source 0664 with umask 022 is created as 0644. Since 0664 & ~022 is 0644, not
    // 0664, fchmod restores 0664; a 0644 source needs no call.
    if ((wanted & ~processUmask()) != wanted && ::fchmod(out, wanted) != 0)
        return fromErrno(errno);
    return FsResult::Ok;
}

// Never replaces an existing target: Exists comes back when the name is taken. Where
// RENAME_NOREPLACE is unsupported (EINVAL or ENOSYS), the target is checked without following
// links, and then a plain rename is done.
FsResult renameNoReplace(int fromDir, const char *from, int toDir, const char *to)
{
    if (::renameat2(fromDir, from, toDir, to, RENAME_NOREPLACE) == 0)
        return FsResult::Ok;
    if (errno == EEXIST)
        return FsResult::Exists;
    if (errno != EINVAL && errno != ENOSYS)
        return fromErrno(errno);
    // The file system cannot refuse to replace; check first instead.
    struct stat st;
    if (::fstatat(toDir, to, &st, AT_SYMLINK_NOFOLLOW) == 0)
        return FsResult::Exists;
    return ::renameat(fromDir, from, toDir, to) == 0 ? FsResult::Ok : fromErrno(errno);
}

QByteArray tempName(const QByteArray &name)
{
    // A long name is cut so the temporary name still fits the 255 bytes a name may hold.
    const QByteArray tail = ".vedrolin-" + processTag() + '-' + QByteArray::number(copyCounter()) + ".part";
    // The leading dot hides the temporary file from listings. For example, with a 20-byte tail,
    // the name keeps 234 bytes, so 1 + 234 + 20 = 255.
    return "." + name.left(254 - tail.size()) + tail;
}

// Placed in the target's own folder, so the final rename stays within one file system.
QByteArray tempNameFor(const QByteArray &host) { return dirName(host) + '/' + tempName(baseName(host)); }

namespace {
// The last failure per host target path, shared by all threads under lock.
struct Failures
{
    std::mutex lock;
    QHash<QByteArray, FsResult> byHost;
};
Failures &failures()
{
    static Failures f;
    return f;
}
} // namespace

FsResult noteFailure(const QByteArray &host, FsResult r)
{
    // Ok, Cancelled, Exists and empty paths are not stored. r comes back unchanged, so calls can
    // wrap a return value.
    if (r == FsResult::Ok || r == FsResult::Cancelled || r == FsResult::Exists || host.isEmpty())
        return r;
    Failures &f = failures();
    const std::lock_guard guard(f.lock);
    // Once more than 64 paths are held, the table is cleared all at once, which keeps it small
    // without tracking age.
    if (f.byHost.size() > 64)
        f.byHost.clear();
    f.byHost.insert(host, r);
    return r;
}

// Same as above for a name inside an open folder. The folder's path is read from the /proc/self/fd
// link, and nothing is stored when readlink fails.
FsResult noteFailure(int dirfd, const QByteArray &name, FsResult r)
{
    if (r == FsResult::Ok || r == FsResult::Cancelled || r == FsResult::Exists)
        return r;
    QByteArray dir(4096, Qt::Uninitialized);
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(dirfd);
    const ssize_t n = ::readlink(self.constData(), dir.data(), size_t(dir.size()));
    if (n > 0) {
        dir.truncate(n);
        noteFailure((dir == "/" ? QByteArray() : dir) + '/' + name, r);
    }
    return r;
}

} // namespace detail

using namespace detail;

// Explains a failed copy to target by checking, in order: a failure noted for the exact target
// path; a drive whose root folder is missing or whose removable medium is not ready; a source
// larger than 0xFFFFFFFF bytes on a FAT file system; too little free space. Returns Ok when none
// of these applies.
FsResult copyFailureReason(const QString &source, const QString &target)
{
    const QByteArray host = exactHost(target);
    {
        Failures &f = failures();
        const std::lock_guard guard(f.lock);
        const auto it = f.byHost.constFind(host);
        if (it != f.byHost.constEnd())
            return *it;
    }
    const QChar letter = winpath::driveLetter(target);
    const Drive *d = letter.isNull() ? nullptr : environment().drives.find(letter);
    struct stat st;
    if (d && (::stat(d->hostRoot.constData(), &st) != 0 || (d->type == DriveType::Removable && !driveReady(letter))))
        return FsResult::DriveGone;
    if (host.isEmpty())
        return FsResult::Ok;
    EntryInfo e;
    // Folders and sources that cannot be read count as size 0, which skips both size checks.
    const qint64 size = entryInfo(source, e) && !e.isFolder() ? e.size : 0;
    if (size > qint64(0xFFFFFFFF) && isFatFileSystem(windowsFileSystemAt(dirName(host))))
        return FsResult::FileTooLarge;
    struct statvfs vfs;
    // Space free to unprivileged users is f_bavail blocks times f_frsize. For example, 1000 blocks
    // of 4096 bytes is 4096000, so a 5000000-byte source gives NoSpace.
    if (size > 0 && ::statvfs(dirName(host).constData(), &vfs) == 0
        && qint64(vfs.f_bavail) * qint64(vfs.f_frsize) < size)
        return FsResult::NoSpace;
    return FsResult::Ok;
}

// Only removable drives can refuse writes here. Paths without a letter, letters not in the table
// and non-removable drives always return true.
bool detail::driveTakesWrites(const QString &path)
{
    const QChar letter = winpath::driveLetter(path);
    const Drive *d = letter.isNull() ? nullptr : environment().drives.find(letter);
    if (!d || d->type != DriveType::Removable)
        return true;
    return driveReady(letter);
}

// host is set even when it is empty; the Fd then holds -1.
Fd detail::openFolderAt(const QString &folder, QByteArray &host)
{
    host = toHost(folder);
    return Fd(host.isEmpty() ? -1 : openFolder(host));
}

// Keeps the descriptor only for a regular file. Folders, devices, links to them and failed opens
// all give -1.
Fd detail::openRegularFile(const QString &path, int extraFlags, struct stat &st)
{
    const QByteArray host = toHost(path);
    if (host.isEmpty())
        return Fd(-1);
    Fd fd(::open(host.constData(), O_RDONLY | O_CLOEXEC | extraFlags));
    if (fd.fd < 0 || ::fstat(fd.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return Fd(-1);
    return fd;
}

bool listFolder(const QString &folder, QList<EntryInfo> &out, const ListOptions &opt)
{
    // Cleared first, so a folder that cannot be opened leaves out empty.
    out.clear();
    QByteArray host;
    const Fd fd = openFolderAt(folder, host);
    if (fd.fd < 0)
        return false;
    return listAt(fd.fd, out, opt, nullptr, windowsNamesAt(host));
}

// True when the parent keeps Windows names and the Windows encoding of the name differs from the
// plain one, that is, the name is stored altered on that drive.
bool nameAdaptedForDrive(const QString &path)
{
    const QString name = winpath::fileName(path);
    if (name.isEmpty())
        return false;
    const QByteArray dir = toHost(winpath::parent(path));
    return !dir.isEmpty() && windowsNamesAt(dir) && encodeWindowsHostName(name) != encodeHostName(name);
}

// Stats the entry through its parent folder with DT_UNKNOWN, so a final link is seen as a link and
// then described by its target. The shown name is the Windows path's last part, not decoded host
// bytes. For "/", the name is the absolute "/", which statx resolves without the folder fd.
bool entryInfo(const QString &path, EntryInfo &out)
{
    const QByteArray host = toHost(path);
    if (host.isEmpty())
        return false;
    const QByteArray dir = dirName(host);
    const QByteArray name = host == "/" ? QByteArray("/") : baseName(host);
    Fd fd(openFolder(dir));
    if (fd.fd < 0)
        return false;
    out = EntryInfo();
    if (!statEntry(fd.fd, name.constData(), DT_UNKNOWN, out))
        return false;
    out.name = winpath::fileName(path);
    out.hidden = name.startsWith('.') || hiddenListAt(fd.fd).contains(name);
    return true;
}

bool pathExists(const QString &path) { return lexists(toHost(path)); }

// Resolves links in the parent folders only; the last name is kept, so a final link is not
// followed. Any failure, or a result with no Windows form, returns the given path.
QString resolvedPath(const QString &path)
{
    const QByteArray host = toHost(path);
    if (host.isEmpty() || host == "/")
        return path;
    char *real = ::realpath(dirName(host).constData(), nullptr);
    if (!real)
        return path;
    const QByteArray dir(real);
    ::free(real);
    const QString win = toWindows((dir == "/" ? QByteArray() : dir) + '/' + baseName(host));
    return win.isEmpty() ? path : win;
}

// A link counts by its target, so a link to a folder is not a file. A dangling link fails stat,
// keeps its lstat result, and counts as a file.
bool fileExists(const QString &path)
{
    const QByteArray host = toHost(path);
    struct stat st;
    if (host.isEmpty() || ::lstat(host.constData(), &st) != 0)
        return false;
    if (S_ISLNK(st.st_mode) && ::stat(host.constData(), &st) == 0)
        return !S_ISDIR(st.st_mode);
    return !S_ISDIR(st.st_mode);
}

bool folderExists(const QString &path)
{
    const QByteArray host = toHost(path);
    struct stat st;
    // stat follows links, so a link to a folder counts as a folder.
    return !host.isEmpty() && ::stat(host.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Uses exactHost, so the name is checked in exactly the spelling given.
bool nameTaken(const QString &path) { return lexists(exactHost(path)); }

FsResult createFolder(const QString &path)
{
    // A removable drive that is not ready gives NotFound.
    if (!driveTakesWrites(path))
        return FsResult::NotFound;
    const QByteArray host = exactHost(path);
    if (host.isEmpty())
        return FsResult::InvalidPath;
    // Mode 0777 is narrowed by the umask. Failures are noted for copyFailureReason.
    if (::mkdir(host.constData(), 0777) != 0)
        return noteFailure(host, createError(errno, windowsNamesAt(dirName(host))));
    noteCreated(host);
    return FsResult::Ok;
}

FsResult createFolders(const QString &path)
{
    if (!driveTakesWrites(path))
        return FsResult::NotFound;
    const QByteArray host = exactHost(path);
    if (host.isEmpty())
        return FsResult::InvalidPath;
    struct stat st;
    // An existing path gives Ok if it is a folder and Exists otherwise.
    if (::stat(host.constData(), &st) == 0)
        return S_ISDIR(st.st_mode) ? FsResult::Ok : FsResult::Exists;
    // Only folders inside the drive are made: a drive whose own folder is missing (a disk
    // that is not mounted) is not ready, and must not appear as a new folder on the disk
    // below it.
    const Drive *drive = environment().drives.find(winpath::driveLetter(path));
    const QByteArray root = drive && drive->hostRoot != "/" ? drive->hostRoot : QByteArray();
    if (!root.isEmpty() && (::stat(root.constData(), &st) != 0 || !S_ISDIR(st.st_mode)))
        return FsResult::NotFound;
    // Makes each prefix after the drive root and ignores EEXIST. For example, with root "/mnt/d"
    // and host "/mnt/d/a/b", i starts at 7; mkdir runs on "/mnt/d/a" at i 8 and on the whole path
    // at i 10. With no root, every level from the top is tried.
    for (int i = int(root.size()) + 1; i <= host.size(); ++i) {
        if (i == host.size() || host.at(i) == '/') {
            const QByteArray part = host.left(i);
            if (::mkdir(part.constData(), 0777) != 0 && errno != EEXIST)
                return noteFailure(host, createError(errno, windowsNamesAt(dirName(part))));
        }
    }
    // A prefix may already exist as a file (its EEXIST was passed over), so the result is checked
    // again and gives Exists if it is not a folder.
    return ::stat(host.constData(), &st) == 0 && S_ISDIR(st.st_mode) ? FsResult::Ok : FsResult::Exists;
}

FsResult createLink(const QByteArray &hostTarget, const QString &linkPath)
{
    if (!driveTakesWrites(linkPath))
        return FsResult::NotFound;
    const QByteArray host = toHost(linkPath);
    if (host.isEmpty())
        return FsResult::InvalidPath;
    // The link's content is stored as the given host bytes; only the link's own path is mapped.
    return ::symlink(hostTarget.constData(), host.constData()) == 0 ? FsResult::Ok : fromErrno(errno);
}

FsResult copyFile(const QString &source, const QString &target, const ChunkCallback &chunk, const bool *cancel,
                  bool overwrite)
{
    if (!driveTakesWrites(target))
        return FsResult::NotFound;
    // The target is created exclusively under exactly its own name: an existing entry is
    // found by that create, as the file system sees names.
    struct stat st;
    bool srcExists = false;
    // resolveHost may already fill st and set srcExists. Only when it did not is lstat done here.
    const QByteArray src = resolveHost(source, &st, &srcExists);
    const QByteArray dst = exactHost(target);
    if (src.isEmpty() || dst.isEmpty())
        return FsResult::InvalidPath;
    if (!srcExists && ::lstat(src.constData(), &st) != 0)
        return fromErrno(errno);
    // Folders are refused with IoError, and anything that is neither a file nor a link with
    // SpecialFile.
    if (S_ISDIR(st.st_mode))
        return FsResult::IoError;
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
        return FsResult::SpecialFile;
    Fd srcDir(openFolder(dirName(src)));
    Fd dstDir(openFolder(dirName(dst)));
    if (srcDir.fd < 0 || dstDir.fd < 0)
        return fromErrno(errno);
    std::unique_ptr<PendingCopy> pending;
    // prepare works on folder fds and base names. Ok with no pending object means the work is
    // already finished, which is the case for a link.
    FsResult result = PendingCopy::prepare(srcDir.fd, baseName(src), dstDir.fd, baseName(dst), overwrite, &pending,
                                           windowsFileSystemAt(dirName(dst)));
    if (result == FsResult::Ok && pending)
        result = pending->run(chunk, cancel);
    else if (result == FsResult::Ok && chunk)
        chunk(0, 0); // a link: done at once
    // Noted before the success check; noteFailure ignores Ok and Cancelled.
    noteFailure(dst, result);
    if (result == FsResult::Ok)
        noteCreated(dst);
    return result;
}

FsResult moveEntry(const QString &source, const QString &target)
{
    if (!driveTakesWrites(target) || !driveTakesWrites(source))
        return FsResult::NotFound;
    const QByteArray src = toHost(source);
    const QByteArray dst = exactHost(target);
    if (src.isEmpty() || dst.isEmpty())
        return FsResult::InvalidPath;
    struct stat a;
    if (::lstat(src.constData(), &a) != 0)
        return FsResult::NotFound;
    // Source and target are the same host path: nothing is done.
    if (dst == src)
        return FsResult::Ok;
    // Whether the name held by the target is the source itself: a change of case only on
    // a volume that ignores case, which goes through a temporary name.
    const auto sameEntry = [&] {
        struct stat b;
        return ::lstat(dst.constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    };
    const auto viaTemp = [&] {
        const QByteArray temp = tempNameFor(dst);
        if (::rename(src.constData(), temp.constData()) != 0)
            return fromErrno(errno);
        if (::rename(temp.constData(), dst.constData()) != 0) {
            const FsResult r = fromErrno(errno);
            ::rename(temp.constData(), src.constData());
            return r;
        }
        return FsResult::Ok;
    };
    const FsResult r = renameNoReplace(AT_FDCWD, src.constData(), AT_FDCWD, dst.constData());
    // On a folder with Windows names, the errno of a refused rename goes through createError, so
    // EPERM, EINVAL or EILSEQ read as NameNotAllowed.
    if ((r == FsResult::AccessDenied || r == FsResult::IoError) && windowsNamesAt(dirName(dst)))
        return createError(errno, true);
    // Exists with the same inode means only the letter case changes. viaTemp renames to a
    // temporary name and then to the target, and moves the entry back if the second step fails.
    return r == FsResult::Exists && sameEntry() ? viaTemp() : r;
}

FsResult deleteFile(const QString &path)
{
    if (!driveTakesWrites(path))
        return FsResult::NotFound;
    const QByteArray host = toHost(path);
    if (host.isEmpty())
        return FsResult::InvalidPath;
    // unlink also removes a link itself, never its target.
    return ::unlink(host.constData()) == 0 ? FsResult::Ok : fromErrno(errno);
}

FsResult deleteFolder(const QString &path)
{
    if (!driveTakesWrites(path))
        return FsResult::NotFound;
    const QByteArray host = toHost(path);
    if (host.isEmpty())
        return FsResult::InvalidPath;
    // rmdir removes only an empty folder; a folder with content gives NotEmpty.
    return ::rmdir(host.constData()) == 0 ? FsResult::Ok : fromErrno(errno);
}

namespace {

// Removes name inside parentfd and, when it is a real folder, everything below it.
// Links are unlinked, never followed, and no folder on another device (a mount point, also
// a bind mount of the same disk) is entered or removed: its path, made from dirPath, goes
// to kept. Returns the first failure; goes on past failures.
FsResult removeAt(int parentfd, const QByteArray &dirPath, const char *name, bool knownFolder, dev_t device,
                  QList<QByteArray> *kept, bool parallel = false)
{
    if (!knownFolder) {
        // Tries unlink first. EISDIR (Linux) or EPERM (POSIX for folders) points to a folder,
        // which fstatat confirms without following links. Anything else found there gives
        // AccessDenied.
        if (::unlinkat(parentfd, name, 0) == 0)
            return FsResult::Ok;
        if (errno != EISDIR && errno != EPERM)
            return fromErrno(errno);
        struct stat st;
        if (::fstatat(parentfd, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode))
            return FsResult::AccessDenied;
    }
    // O_NOFOLLOW keeps a link that replaced the folder from being entered.
    const int fd = ::openat(parentfd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return fromErrno(errno);
    const QByteArray path = dirPath + '/' + name;
    // One look per folder: the device, and whether the folder is the root of a mount.
    struct statx sx;
    // The mount-root flag is trusted only when stx_attributes_mask says the file system reports
    // it; a device change alone also marks a mount.
    if (::statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_TYPE, &sx) != 0
        || ::makedev(sx.stx_dev_major, sx.stx_dev_minor) != device
        || ((sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (sx.stx_attributes & STATX_ATTR_MOUNT_ROOT))) {
        ::close(fd);
        if (kept)
            kept->append(path);
        return FsResult::CrossDevice;
    }
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return FsResult::IoError;
    }
    // Read the whole folder first; removing while reading may skip entries.
    std::vector<std::pair<QByteArray, bool>> entries;
    while (dirent *d = ::readdir(dir)) {
        const char *n = d->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        entries.emplace_back(QByteArray(n), d->d_type == DT_DIR);
    }
    FsResult first = FsResult::Ok;
    const int dfd = ::dirfd(dir);
    // Removing is work in the kernel, folder by folder: with a core to spare, a helper
    // thread takes the subfolders of the top folder while this one removes its files and
    // then joins in, so a large tree goes about as fast as the disk lets it.
    std::vector<size_t> folders;
    // Only the top call asks for parallel work, since recursive calls use the default false, so
    // only the top folder's subfolders are shared out.
    if (parallel && std::thread::hardware_concurrency() >= 2)
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].second)
                folders.push_back(i);
    // With fewer than two subfolders, or a single core, everything runs in order on this thread.
    if (folders.size() >= 2) {
        std::atomic<size_t> next{0};
        const auto work = [&](QList<QByteArray> *k, FsResult *f) {
            // Both threads take indexes from the shared atomic counter, so each subfolder is
            // removed by exactly one thread. The helper keeps its own kept list and result, so
            // neither is written from two threads.
            for (size_t j; (j = next.fetch_add(1)) < folders.size();) {
                const FsResult r = removeAt(dfd, path, entries[folders[j]].first.constData(), true, device, k);
                if (r != FsResult::Ok && *f == FsResult::Ok)
                    *f = r;
            }
        };
        QList<QByteArray> helperKept;
        FsResult helperFirst = FsResult::Ok;
        std::thread helper;
        try {
            helper = std::thread(work, &helperKept, &helperFirst);
        } catch (const std::system_error &) {
            // No thread to be had: this one does it all.
        }
        // This thread first removes the top folder's non-folders (knownFolder false), then takes
        // folders from the same queue.
        for (const auto &[n, isDir] : entries) {
            if (isDir)
                continue;
            const FsResult r = removeAt(dfd, path, n.constData(), false, device, kept);
            if (r != FsResult::Ok && first == FsResult::Ok)
                first = r;
        }
        work(kept, &first);
        if (helper.joinable())
            helper.join();
        if (kept)
            kept->append(helperKept);
        // This thread's first failure wins; the helper's counts only when there was none.
        if (first == FsResult::Ok)
            first = helperFirst;
    } else {
        for (const auto &[n, isDir] : entries) {
            const FsResult r = removeAt(dfd, path, n.constData(), isDir, device, kept);
            if (r != FsResult::Ok && first == FsResult::Ok)
                first = r;
        }
    }
    ::closedir(dir);
    // Anything kept or failed below leaves the folder non-empty, so this gives NotEmpty, reported
    // only when no earlier failure was recorded.
    if (::unlinkat(parentfd, name, AT_REMOVEDIR) != 0 && first == FsResult::Ok)
        first = fromErrno(errno);
    return first;
}

} // namespace

namespace {
// A drive's root is never deleted or trashed as a whole.
bool isDriveRoot(const QString &path) { return winpath::normalize(path).size() <= 3; }
} // namespace

namespace {
FsResult removeTreeAt(const QByteArray &host, QList<QByteArray> *mounts)
{
    // The parent folder's device is the reference, so a target that is itself a mount point is
    // kept and gives CrossDevice.
    if (!lexists(host))
        return FsResult::NotFound;
    const QByteArray dir = dirName(host);
    Fd parent(openFolder(dir));
    struct stat st;
    if (parent.fd < 0 || ::fstat(parent.fd, &st) != 0)
        return fromErrno(errno);
    return removeAt(parent.fd, dir == "/" ? QByteArray() : dir, baseName(host).constData(), false, st.st_dev, mounts,
                    true);
}
} // namespace

FsResult detail::removeHostTree(const QByteArray &host)
{
    // Only absolute host paths other than "/" are accepted.
    if (host.isEmpty() || host == "/" || !host.startsWith('/'))
        return FsResult::InvalidPath;
    QList<QByteArray> mounts;
    return removeTreeAt(host, &mounts);
}

FsResult deleteTree(const QString &path, QStringList *kept)
{
    if (!driveTakesWrites(path))
        return FsResult::NotFound;
    const QByteArray host = toHost(path);
    // isDriveRoot rejects normalized paths of three characters or fewer, such as a drive root like
    // "C:\".
    if (host.isEmpty() || host == "/" || isDriveRoot(path))
        return FsResult::InvalidPath;
    QList<QByteArray> mounts;
    const FsResult r = removeTreeAt(host, &mounts);
    // Mount points left in place are handed back as Windows paths.
    if (kept)
        for (const QByteArray &m : std::as_const(mounts))
            kept->append(toWindows(m));
    return r;
}

bool isHidden(const QString &path)
{
    EntryInfo e;
    // False also when the entry cannot be stat'ed.
    return entryInfo(path, e) && e.hidden;
}

FsResult setHidden(const QString &path, bool hidden)
{
    if (!driveTakesWrites(path))
        return FsResult::NotFound;
    const QByteArray host = toHost(path);
    if (!lexists(host))
        return FsResult::NotFound;
    const QByteArray name = baseName(host);
    // A dot name cannot be unhidden, so that request gives AccessDenied.
    if (name.startsWith('.'))
        return hidden ? FsResult::Ok : FsResult::AccessDenied; // a dot name is always hidden
    Fd dir(openFolder(dirName(host)));
    if (dir.fd < 0)
        return fromErrno(errno);
    QSet<QByteArray> names = hiddenListAt(dir.fd);
    // Already in the requested state: .hidden is left untouched.
    if (names.contains(name) == hidden)
        return FsResult::Ok;
    // Keep the file's own order and lines; add or drop just this name.
    QByteArray data;
    const QByteArray hiddenFile = dirName(host) + "/.hidden";
    {
        const int fd = ::open(hiddenFile.constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            char buf[4096];
            ssize_t n;
            while ((n = ::read(fd, buf, sizeof buf)) > 0)
                data.append(buf, n);
            ::close(fd);
        }
    }
    QList<QByteArray> lines = data.split('\n');
    // Drops the empty piece after the final newline. For example, "a\nb\n" gives [a, b], and each
    // line is written back with one newline.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (hidden) {
        lines.append(name);
    } else {
        // Matches with or without a trailing CR, so CRLF files lose the name as well.
        lines.removeIf([&](const QByteArray &l) { return l == name || l == name + '\r'; });
    }
    QByteArray out;
    for (const QByteArray &l : lines)
        out += l + '\n';
    const QString hiddenWin = toWindows(hiddenFile);
    // A list left empty removes .hidden instead of writing an empty file.
    if (out.isEmpty()) {
        ::unlink(hiddenFile.constData());
        return FsResult::Ok;
    }
    // writeWholeFile writes through a temporary name and a rename, so readers see the old list or
    // the new one whole.
    return writeWholeFile(hiddenWin, out) ? FsResult::Ok : FsResult::AccessDenied;
}

bool isReadOnly(const QString &path)
{
    const QByteArray host = toHost(path);
    struct stat st;
    // stat follows links, so a link reports its target's state.
    return !host.isEmpty() && ::stat(host.constData(), &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

FsResult setReadOnly(const QString &path, bool readOnly)
{
    if (!driveTakesWrites(path))
        return FsResult::NotFound;
    const QByteArray host = toHost(path);
    struct stat st;
    if (host.isEmpty() || ::stat(host.constData(), &st) != 0)
        return FsResult::NotFound;
    // Setting read-only clears every write bit, while clearing it adds only the owner's. For
    // example, 0664 becomes 0444, and making it writable again gives 0644.
    const mode_t mode = readOnly ? (st.st_mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH)) : (st.st_mode | S_IWUSR);
    return ::chmod(host.constData(), mode & 07777) == 0 ? FsResult::Ok : fromErrno(errno);
}

// Depth-first walk in listing order, parent before children, with visit called for every entry.
// Stop ends the walk and returns false; SkipFolder leaves that folder unentered. A root that is
// missing or not a folder returns true without any visit.
bool walk(const QString &root, const WalkVisitor &visit, const ListOptions &opt)
{
    const QByteArray rootHost = toHost(root);
    struct stat st;
    if (rootHost.isEmpty() || ::stat(rootHost.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return true;
    // Folders are keyed by (device, inode) and entered at most once, so link loops end.
    QSet<QPair<quint64, quint64>> seen;
    struct Pending
    {
        QByteArray host;
        QString win;
    };
    std::vector<Pending> stack{{rootHost, winpath::normalize(root)}};
    // The root's own identity, so a link back to it is not entered again.
    {
        struct statx sx;
        // statx follows links here as statEntry does, so a root given as a link is keyed by its
        // target.
        if (::statx(AT_FDCWD, rootHost.constData(), 0, STATX_INO, &sx) == 0)
            seen.insert({(quint64(sx.stx_dev_major) << 32) | sx.stx_dev_minor, sx.stx_ino});
    }
    while (!stack.empty()) {
        const Pending folder = std::move(stack.back());
        stack.pop_back();
        Fd fd(openFolder(folder.host));
        // A folder that cannot be opened is skipped, and the walk goes on.
        if (fd.fd < 0)
            continue;
        QList<EntryInfo> entries;
        QList<QByteArray> hostNames;
        listAt(fd.fd, entries, opt, &hostNames, windowsNamesAt(folder.host));
        std::vector<Pending> children;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const EntryInfo &e = entries.at(i);
            const WalkStep step = visit(folder.win, e);
            if (step == WalkStep::Stop)
                return false;
            if (step == WalkStep::SkipFolder || e.kind != EntryKind::Folder)
                continue;
            if (seen.contains({e.device, e.inode}))
                continue;
            seen.insert({e.device, e.inode});
            // Children are opened by the raw host bytes from the listing, not by re-encoding the
            // shown name.
            children.push_back({folder.host + '/' + hostNames.at(i), winpath::join(folder.win, e.name)});
        }
        // Reverse so that the first child is walked first.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back(std::move(*it));
    }
    return true;
}

bool readFileHead(const QString &path, QByteArray &out, qint64 maxBytes)
{
    out.clear();
    struct stat st;
    const Fd fd = openRegularFile(path, 0, st);
    if (fd.fd < 0)
        return false;
    // Sized to the smaller of maxBytes and the size at open. A file shorter than stat said is cut
    // to what was read, and a read error leaves it empty but still returns true.
    out.resize(qsizetype(qMin<qint64>(maxBytes, st.st_size)));
    out.truncate(qMax<qsizetype>(0, readFull(fd.fd, out.data(), out.size())));
    return true;
}

bool readWholeFile(const QString &path, QByteArray &out, qint64 maxBytes)
{
    out.clear();
    struct stat st;
    const Fd fd = openRegularFile(path, 0, st);
    // Rejected at open when larger than maxBytes, and again if it grows past maxBytes while being
    // read.
    if (fd.fd < 0 || st.st_size > maxBytes)
        return false;
    out.reserve(qsizetype(st.st_size));
    char buf[65536];
    ssize_t n;
    while ((n = ::read(fd.fd, buf, sizeof buf)) > 0) {
        out.append(buf, n);
        if (out.size() > maxBytes)
            return false;
    }
    // True only when reading ended at end of file, not on an error.
    return n == 0;
}

FsResult createNewFile(const QString &path, const QByteArray &data)
{
    if (!driveTakesWrites(path))
        return FsResult::NotFound;
    const QByteArray host = exactHost(path);
    if (host.isEmpty())
        return FsResult::InvalidPath;
    // O_EXCL refuses an existing name, and mode 0666 is narrowed by the umask.
    Fd fd(::open(host.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd.fd < 0)
        return createError(errno, windowsNamesAt(dirName(host)));
    FsResult result = writeFull(fd.fd, data.constData(), data.size()) ? FsResult::Ok : fromErrno(errno);
    // An error from close counts as a failure. A failed write or close removes the half-made file.
    if (::close(fd.release()) != 0 && result == FsResult::Ok)
        result = fromErrno(errno);
    if (result != FsResult::Ok)
        ::unlink(host.constData());
    else
        noteCreated(host);
    return result;
}

bool writeWholeFile(const QString &path, const QByteArray &data)
{
    if (!driveTakesWrites(path))
        return false;
    const QByteArray host = toHost(path);
    if (host.isEmpty())
        return false;
    // The data goes to a temporary file in the same folder, which then replaces the target by
    // rename; on any failure the temporary file is removed and the target keeps its old content.
    const QByteArray temp = tempNameFor(host);
    struct stat old;
    const bool replacing = ::stat(host.constData(), &old) == 0;
    Fd fd(::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd.fd < 0)
        return false;
    bool ok = writeFull(fd.fd, data.constData(), data.size());
    if (ok) {
        // A replaced file keeps its old permission bits; a new one gets 0666 narrowed by the
        // umask.
        if (replacing)
            ::fchmod(fd.fd, old.st_mode & 07777);
        ok = ::close(fd.release()) == 0;
    }
    if (ok)
        ok = ::rename(temp.constData(), host.constData()) == 0;
    if (!ok)
        ::unlink(temp.constData());
    return ok;
}

} // namespace platform
