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

namespace platform {

using namespace detail;

namespace {

// The device number in the form the listings give it.
quint64 deviceOf(const struct stat &st) { return (quint64(major(st.st_dev)) << 32) | minor(st.st_dev); }

} // namespace

FolderCopy::FolderCopy(const QString &source, const QString &target)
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
    m_status = FsResult::Ok;
}

FolderCopy::~FolderCopy()
{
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
        case DT_REG:
            break;
        case DT_LNK:
            e.isLink = true;
            break;
        case DT_FIFO:
        case DT_SOCK:
        case DT_CHR:
        case DT_BLK:
            e.kind = EntryKind::Special;
            break;
        default:
            if (!statEntry(m_source, n, d->d_type == DT_DIR ? DT_DIR : DT_UNKNOWN, e))
                continue; // vanished while listing
        }
        const QByteArray raw(n);
        e.name = decodeHostName(raw);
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

void FolderCopy::readTargetNames()
{
    if (m_namesKnown)
        return;
    m_namesKnown = true;
    const int fd = ::dup(m_target);
    DIR *dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!dir) {
        if (fd >= 0)
            ::close(fd);
        return;
    }
    ::rewinddir(dir);
    while (dirent *d = ::readdir(dir)) {
        const char *n = d->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        const QByteArray raw(n);
        const QString folded = decodeHostName(raw).toCaseFolded();
        if (!m_targetNames.contains(folded)) // the first spelling wins, as in a path lookup
            m_targetNames.insert(folded, raw);
    }
    ::closedir(dir);
}

bool FolderCopy::targetHas(const QString &name)
{
    readTargetNames();
    return m_targetNames.contains(name.toCaseFolded());
}

FsResult FolderCopy::copyEntry(qsizetype i, const QString &name, const ChunkCallback &chunk, const bool *cancel,
                               bool overwrite)
{
    if (m_status != FsResult::Ok || i < 0 || i >= m_sourceNames.size())
        return FsResult::InvalidPath;
    readTargetNames();
    const QString folded = name.toCaseFolded();
    const QByteArray existing = m_targetNames.value(folded);
    if (!existing.isEmpty() && !overwrite)
        return FsResult::Exists;
    const QByteArray &srcName = m_sourceNames.at(i);
    const QByteArray host = existing.isEmpty() ? encodeHostName(name) : existing;
    QByteArray temp;

    // O_NOFOLLOW makes a link fail to open, so it is copied as a link; O_NONBLOCK keeps a
    // pipe put in the file's place since the listing from hanging the open.
    Fd in(::openat(m_source, srcName.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    FsResult result = FsResult::Ok;
    bool direct = existing.isEmpty();
    if (in.fd < 0 && errno == ELOOP) {
        QByteArray linkTarget(4096, Qt::Uninitialized);
        const ssize_t n = ::readlinkat(m_source, srcName.constData(), linkTarget.data(), size_t(linkTarget.size()));
        if (n < 0)
            return fromErrno(errno);
        linkTarget.truncate(qsizetype(n));
        if (direct && ::symlinkat(linkTarget.constData(), m_target, host.constData()) != 0) {
            if (errno != EEXIST || !overwrite)
                return fromErrno(errno);
            direct = false;
        }
        if (!direct && ::symlinkat(linkTarget.constData(), m_target, (temp = tempName(host)).constData()) != 0)
            return fromErrno(errno);
        if (chunk)
            chunk(0, 0);
    } else {
        struct stat st;
        if (in.fd < 0)
            return fromErrno(errno);
        if (::fstat(in.fd, &st) != 0 || !S_ISREG(st.st_mode))
            return FsResult::SpecialFile;
        m_sizes[i] = qint64(st.st_size);
        if (!direct) {
            // Never copy a file onto itself (the same file under another name or link).
            struct stat old;
            if (::fstatat(m_target, host.constData(), &old, 0) == 0 && old.st_dev == st.st_dev
                && old.st_ino == st.st_ino)
                return FsResult::Exists;
        }
        Fd out(direct ? createTarget(m_target, host.constData(), st) : -1);
        if (out.fd < 0 && direct) {
            if (errno != EEXIST || !overwrite)
                return fromErrno(errno); // a name that appeared since the listing is never replaced unasked
            direct = false;
        }
        if (!direct)
            out.fd = createTarget(m_target, (temp = tempName(host)).constData(), st);
        if (out.fd < 0)
            return fromErrno(errno);
        result = copyData(in.fd, out.fd, qint64(st.st_size), chunk, cancel);
        if (result == FsResult::Ok)
            result = finishTarget(out.release(), st);
        if (direct && result != FsResult::Ok) {
            ::unlinkat(m_target, host.constData(), 0);
            return result;
        }
    }
    if (!direct) {
        if (result == FsResult::Ok && ::renameat(m_target, temp.constData(), m_target, host.constData()) != 0)
            result = fromErrno(errno);
        if (result != FsResult::Ok) {
            ::unlinkat(m_target, temp.constData(), 0);
            return result;
        }
    }
    if (!m_targetNames.contains(folded))
        m_targetNames.insert(folded, host);
    return FsResult::Ok;
}

std::unique_ptr<FolderCopy> FolderCopy::enter(qsizetype i, const QString &name, FsResult *result)
{
    *result = FsResult::InvalidPath;
    if (m_status != FsResult::Ok || i < 0 || i >= m_sourceNames.size())
        return nullptr;
    std::unique_ptr<FolderCopy> child(new FolderCopy);
    child->m_source = ::openat(m_source, m_sourceNames.at(i).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (child->m_source < 0) {
        *result = fromErrno(errno);
        return nullptr;
    }
    readTargetNames();
    const QString folded = name.toCaseFolded();
    QByteArray host = m_targetNames.value(folded);
    bool created = false;
    if (host.isEmpty()) {
        host = encodeHostName(name);
        if (::mkdirat(m_target, host.constData(), 0777) == 0)
            created = true;
        else if (errno != EEXIST) {
            *result = fromErrno(errno);
            return nullptr;
        }
        m_targetNames.insert(folded, host);
    }
    // An existing target that is a link to a folder is merged into, as a path would be.
    child->m_target = ::openat(m_target, host.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st;
    if (child->m_target < 0 || ::fstat(child->m_target, &st) != 0) {
        *result = errno == ENOTDIR ? FsResult::Exists : fromErrno(errno);
        return nullptr;
    }
    child->m_targetDevice = deviceOf(st);
    child->m_targetInode = st.st_ino;
    child->m_namesKnown = created; // a folder made just now holds nothing yet
    child->m_status = FsResult::Ok;
    *result = FsResult::Ok;
    return child;
}

} // namespace platform
