#include "foldercopy.h"

#include "fsdetail.h"
#include "hostname.h"
#include "pathmap.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <utility>

namespace platform {

using namespace detail;

namespace {

// The device number in the form the listings give it.
quint64 deviceOf(const struct stat &st) { return (quint64(major(st.st_dev)) << 32) | minor(st.st_dev); }

} // namespace

FolderCopy::FolderCopy(const QString &source, const QString &target, bool created) : m_created(created)
{
    const QByteArray src = toHost(source);
    const QByteArray dst = toHost(target);
    if (src.isEmpty() || dst.isEmpty()) {
        m_status = FsResult::InvalidPath;
        return;
    }
    m_source = openFolder(src);
    if (m_source < 0) {
        m_status = fromErrno(errno);
        return;
    }
    m_target = openFolder(dst);
    struct stat st;
    if (m_target < 0 || ::fstat(m_target, &st) != 0) {
        m_status = fromErrno(errno);
        return;
    }
    m_targetDevice = deviceOf(st);
    m_targetInode = st.st_ino;
    m_sourceWindows = windowsNamesAt(src);
    m_targetFs = windowsFileSystemAt(dst);
    m_status = FsResult::Ok;
}

FolderCopy::~FolderCopy()
{
    // A folder made by the copy ends like its source (as `cp -a` leaves it): permissions and
    // times are set last, after everything inside was written.
    struct stat st;
    if (m_created && m_status == FsResult::Ok && ::fstat(m_source, &st) == 0) {
        // A copy handed off may still have to name or remove its file in here.
        const mode_t mode = (st.st_mode & 07777) | (m_handedOff ? S_IWUSR : 0);
        if (mode != (0777 & ~processUmask()))
            ::fchmod(m_target, mode);
        const timespec times[2] = {st.st_atim, st.st_mtim};
        ::futimens(m_target, times);
    }
    if (m_source >= 0)
        ::close(m_source);
    if (m_target >= 0)
        ::close(m_target);
}

bool FolderCopy::list(QList<EntryInfo> &entries)
{
    entries.clear();
    m_sourceNames.clear();
    m_sizes.clear();
    if (m_status != FsResult::Ok)
        return false;
    const int fd = ::dup(m_source);
    DIR *dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!dir) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    ::rewinddir(dir);
    while (dirent *d = ::readdir(dir)) {
        const char *n = d->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        EntryInfo e;
        // Files need no status call here: the copy learns their size when it opens them.
        // Folders get one, for the identity that keeps a walk from looping.
        switch (d->d_type) {
        case DT_REG: break;
        case DT_LNK: e.isLink = true; break;
        case DT_FIFO:
        case DT_SOCK:
        case DT_CHR:
        case DT_BLK: e.kind = EntryKind::Special; break;
        default:
            if (!statEntry(m_source, n, d->d_type == DT_DIR ? DT_DIR : DT_UNKNOWN, e))
                continue; // vanished while listing
        }
        const QByteArray raw(n);
        e.name = decodeHostName(raw, m_sourceWindows);
        e.hidden = n[0] == '.';
        m_sizes.append(e.kind == EntryKind::Folder || d->d_type == DT_UNKNOWN ? e.size : -1);
        m_sourceNames.append(raw);
        entries.append(std::move(e));
    }
    ::closedir(dir);
    return true;
}

qint64 FolderCopy::entrySize(qsizetype i)
{
    if (i < 0 || i >= m_sizes.size())
        return 0;
    if (m_sizes.at(i) < 0) {
        struct stat st;
        m_sizes[i] = ::fstatat(m_source, m_sourceNames.at(i).constData(), &st, 0) == 0 && !S_ISDIR(st.st_mode)
                         ? qint64(st.st_size)
                         : 0;
    }
    return m_sizes.at(i);
}

bool FolderCopy::targetHas(const QString &name)
{
    struct stat st;
    return m_status == FsResult::Ok
           && ::fstatat(m_target, encodeHostName(name, !m_targetFs.isEmpty()).constData(), &st, AT_SYMLINK_NOFOLLOW)
                  == 0;
}

FsResult FolderCopy::checkTwin(const QString &folded, const QByteArray &host) const
{
    const auto it = m_written.constFind(folded);
    struct stat st;
    if (it == m_written.constEnd() || *it == host
        || ::fstatat(m_target, host.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return FsResult::Ok;
    return FsResult::NameTaken;
}

PendingCopy::~PendingCopy()
{
    if (!m_ran)
        removeTarget();
    for (int fd : {m_in, m_out, m_dir})
        if (fd >= 0)
            ::close(fd);
}

void PendingCopy::removeTarget()
{
    if (m_out >= 0) {
        ::close(m_out); // an unnamed target goes with its last descriptor
        m_out = -1;
    }
    if (m_direct)
        ::unlinkat(m_dir, m_host.constData(), 0);
    else if (!m_temp.isEmpty())
        ::unlinkat(m_dir, m_temp.constData(), 0);
}

FsResult PendingCopy::putInPlace()
{
    if (m_direct)
        return FsResult::Ok; // it has had its name from the start
    // An unnamed target gets its name by a link, which never replaces; a replacement is
    // linked under a temporary name first and renamed over the old entry.
    if (m_temp.isEmpty()) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_out);
        if (!m_replace)
            return ::linkat(AT_FDCWD, self.constData(), m_dir, m_host.constData(), AT_SYMLINK_FOLLOW) == 0
                       ? FsResult::Ok
                       : createError(errno, m_windows);
        const QByteArray temp = tempName(m_host);
        if (::linkat(AT_FDCWD, self.constData(), m_dir, temp.constData(), AT_SYMLINK_FOLLOW) != 0)
            return fromErrno(errno);
        m_temp = temp;
    }
    if (m_replace)
        return ::renameat(m_dir, m_temp.constData(), m_dir, m_host.constData()) == 0 ? FsResult::Ok : fromErrno(errno);
    // A new target never takes a name that appeared since the copy began.
    const FsResult r = renameNoReplace(m_dir, m_temp.constData(), m_dir, m_host.constData());
    return r == FsResult::AccessDenied || r == FsResult::IoError ? createError(errno, m_windows) : r;
}

FsResult PendingCopy::run(const ChunkCallback &chunk, const bool *cancel)
{
    if (m_ran)
        return FsResult::InvalidPath;
    m_ran = true;
    FsResult result = copyData(m_in, m_out, size(), chunk, cancel);
    if (result == FsResult::Ok)
        result = finishTarget(m_out, m_source);
    // A named file is closed before it takes (or keeps) the real name, so a late write
    // error never leaves a damaged file under it; an unnamed one needs its descriptor to be named.
    if (result == FsResult::Ok && (!m_temp.isEmpty() || m_direct)) {
        const int out = std::exchange(m_out, -1);
        if (::close(out) != 0)
            result = fromErrno(errno);
    }
    if (result == FsResult::Ok)
        result = putInPlace();
    if (result == FsResult::Ok && m_out >= 0) {
        const int out = std::exchange(m_out, -1);
        if (::close(out) != 0) {
            result = fromErrno(errno);
            if (!m_replace)
                ::unlinkat(m_dir, m_host.constData(), 0);
        }
    }
    if (result != FsResult::Ok) {
        removeTarget();
        noteFailure(m_dir, m_host, result);
    }
    return result;
}

FsResult FolderCopy::copyEntry(qsizetype i, const QString &name, const ChunkCallback &chunk, const bool *cancel,
                               bool overwrite, const HandOff &handOff)
{
    std::unique_ptr<PendingCopy> pending;
    const QString folded = name.toCaseFolded();
    const bool known = m_written.contains(folded);
    FsResult result = prepareEntry(i, name, overwrite, &pending);
    if (result != FsResult::Ok || !pending) {
        if (result == FsResult::Ok && chunk)
            chunk(0, 0);
        return result;
    }
    if (handOff && handOff(pending)) {
        m_handedOff = true;
        return FsResult::Ok;
    }
    result = pending->run(chunk, cancel);
    if (result != FsResult::Ok && !known)
        m_written.remove(folded); // the new target was removed again
    return result;
}

FsResult PendingCopy::prepare(int sourceDir, const QByteArray &sourceName, int targetDir, const QByteArray &targetName,
                              bool overwrite, std::unique_ptr<PendingCopy> *pending, const QString &targetFs)
{
    pending->reset();
    const bool windows = !targetFs.isEmpty();
    // The create below is exclusive; when it finds the name taken, this decides whether the
    // existing entry may be replaced. Never a file onto itself (the same file under another
    // name or link).
    const auto replaceable = [&] {
        if (!overwrite)
            return false;
        struct stat a, b;
        return !(::fstatat(sourceDir, sourceName.constData(), &a, 0) == 0
                 && ::fstatat(targetDir, targetName.constData(), &b, 0) == 0 && a.st_dev == b.st_dev
                 && a.st_ino == b.st_ino);
    };

    // O_NOFOLLOW makes a link fail to open, so it is copied as a link; O_NONBLOCK keeps a
    // pipe put in the file's place since it was looked at from hanging the open.
    Fd in(::openat(sourceDir, sourceName.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (in.fd < 0 && errno == ELOOP) {
        QByteArray linkTarget(4096, Qt::Uninitialized);
        const ssize_t n = ::readlinkat(sourceDir, sourceName.constData(), linkTarget.data(), size_t(linkTarget.size()));
        if (n < 0)
            return fromErrno(errno);
        linkTarget.truncate(qsizetype(n));
        QByteArray made = targetName;
        if (::symlinkat(linkTarget.constData(), targetDir, targetName.constData()) != 0) {
            if (errno != EEXIST)
                return windows && (errno == EPERM || errno == EOPNOTSUPP) ? FsResult::SpecialFile
                                                                          : createError(errno, windows);
            if (!replaceable())
                return FsResult::Exists;
            made = tempName(targetName);
            if (::symlinkat(linkTarget.constData(), targetDir, made.constData()) != 0)
                return fromErrno(errno);
        }
        // A link keeps its own times, as `cp -a` leaves it.
        struct stat ls;
        if (::fstatat(sourceDir, sourceName.constData(), &ls, AT_SYMLINK_NOFOLLOW) == 0) {
            const timespec times[2] = {ls.st_atim, ls.st_mtim};
            ::utimensat(targetDir, made.constData(), times, AT_SYMLINK_NOFOLLOW);
        }
        if (made != targetName && ::renameat(targetDir, made.constData(), targetDir, targetName.constData()) != 0) {
            const FsResult r = fromErrno(errno);
            ::unlinkat(targetDir, made.constData(), 0);
            return r;
        }
        return FsResult::Ok;
    }
    if (in.fd < 0)
        return fromErrno(errno);
    std::unique_ptr<PendingCopy> copy(new PendingCopy);
    copy->m_ran = true; // until the target exists there is nothing to remove
    struct stat &st = copy->m_source;
    if (::fstat(in.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return FsResult::SpecialFile;
    // FAT keeps a file's size in 32 bits: refused before anything is written.
    if (isFatFileSystem(targetFs) && st.st_size > qint64(0xFFFFFFFF))
        return FsResult::FileTooLarge;
    // The data is written where no one sees it and takes its name only when whole, so a
    // copy that is stopped, fails or is killed leaves nothing under a name of the user's.
    // Whether the name is taken: looked at before any data is written. Where nothing may
    // be replaced and the target is made under its own name, its exclusive create tells.
    const auto taken = [&]() -> FsResult {
        struct stat existing;
        if (::fstatat(targetDir, targetName.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
            if (!replaceable())
                return FsResult::Exists; // never replaced unasked
            copy->m_replace = true;
        } else if (errno != ENOENT) {
            return fromErrno(errno);
        }
        return FsResult::Ok;
    };
    if (overwrite) {
        if (const FsResult r = taken(); r != FsResult::Ok)
            return r;
    }
    // An unnamed file is named through its /proc link, so it needs /proc.
    static const bool procFd = ::access("/proc/self/fd", X_OK) == 0;
    copy->m_out = procFd ? ::openat(targetDir, ".", O_WRONLY | O_TMPFILE | O_CLOEXEC, st.st_mode & 0777) : -1;
    if (copy->m_out >= 0 && !overwrite) {
        if (const FsResult r = taken(); r != FsResult::Ok)
            return r; // the unnamed file goes with the pending copy
    }
    if (copy->m_out < 0) {
        if (procFd && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return fromErrno(errno);
        if (!copy->m_replace) {
            // No unnamed files here: a new target is made under its own name, exclusively,
            // as cp does, and removed again when the copy does not finish. A temporary name
            // would cost a look-up and a rename per file, which on a FUSE stick costs as
            // much as writing a small file.
            copy->m_out = createTarget(targetDir, targetName.constData(), st);
            if (copy->m_out < 0)
                return errno == EEXIST ? FsResult::Exists : createError(errno, windows); // appeared meanwhile
            copy->m_direct = true;
        } else {
            // A replacement is written beside the old entry under a hidden temporary name.
            copy->m_temp = tempName(targetName);
            copy->m_out = createTarget(targetDir, copy->m_temp.constData(), st);
            if (copy->m_out < 0)
                return createError(errno, windows);
        }
    }
    copy->m_host = targetName;
    copy->m_windows = windows;
    copy->m_dir = ::dup(targetDir);
    copy->m_ran = false;
    if (copy->m_dir < 0) {
        const FsResult r = fromErrno(errno);
        copy->m_dir = targetDir; // for the removal only
        copy->removeTarget();
        copy->m_dir = -1;
        copy->m_ran = true;
        return r;
    }
    copy->m_in = in.release();
    *pending = std::move(copy);
    return FsResult::Ok;
}

FsResult FolderCopy::prepareEntry(qsizetype i, const QString &name, bool overwrite,
                                  std::unique_ptr<PendingCopy> *pending)
{
    pending->reset();
    if (m_status != FsResult::Ok || i < 0 || i >= m_sourceNames.size())
        return FsResult::InvalidPath;
    const QString folded = name.toCaseFolded();
    const QByteArray host = encodeHostName(name, !m_targetFs.isEmpty());
    FsResult r = checkTwin(folded, host);
    if (r == FsResult::Ok)
        r = PendingCopy::prepare(m_source, m_sourceNames.at(i), m_target, host, overwrite, pending, m_targetFs);
    if (r != FsResult::Ok)
        return noteFailure(m_target, host, r);
    if (!m_targetFs.isEmpty() && host != encodeHostName(name))
        m_changed->append(name);
    if (*pending)
        m_sizes[i] = (*pending)->size();
    if (!m_written.contains(folded))
        m_written.insert(folded, host);
    return FsResult::Ok;
}

std::unique_ptr<FolderCopy> FolderCopy::enter(qsizetype i, const QString &name, FsResult *result)
{
    *result = FsResult::InvalidPath;
    if (m_status != FsResult::Ok || i < 0 || i >= m_sourceNames.size())
        return nullptr;
    std::unique_ptr<FolderCopy> child(new FolderCopy);
    child->m_source =
        ::openat(m_source, m_sourceNames.at(i).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (child->m_source < 0) {
        *result = fromErrno(errno);
        return nullptr;
    }
    const QString folded = name.toCaseFolded();
    const bool windows = !m_targetFs.isEmpty();
    const QByteArray host = encodeHostName(name, windows);
    if ((*result = checkTwin(folded, host)) != FsResult::Ok)
        return nullptr;
    bool created = false;
    if (::mkdirat(m_target, host.constData(), 0777) == 0)
        created = true;
    else if (errno != EEXIST) {
        *result = noteFailure(m_target, host, createError(errno, windows));
        return nullptr;
    }
    if (created && windows && host != encodeHostName(name))
        m_changed->append(name);
    if (!m_written.contains(folded))
        m_written.insert(folded, host);
    // An existing target that is a link to a folder is merged into, as a path would be.
    child->m_target = ::openat(m_target, host.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st;
    if (child->m_target < 0 || ::fstat(child->m_target, &st) != 0) {
        *result = errno == ENOTDIR ? FsResult::Exists : fromErrno(errno);
        return nullptr;
    }
    child->m_targetDevice = deviceOf(st);
    child->m_targetInode = st.st_ino;
    child->m_created = created;
    child->m_sourceWindows = m_sourceWindows;
    child->m_targetFs = m_targetFs;
    child->m_changed = m_changed;
    child->m_status = FsResult::Ok;
    *result = FsResult::Ok;
    return child;
}

} // namespace platform
