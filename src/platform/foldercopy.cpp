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
        ::close(m_out);
        m_out = -1;
    }
    ::unlinkat(m_dir, (m_temp.isEmpty() ? m_host : m_temp).constData(), 0);
}

FsResult PendingCopy::run(const ChunkCallback &chunk, const bool *cancel)
{
    if (m_ran)
        return FsResult::InvalidPath;
    m_ran = true;
    FsResult result = copyData(m_in, m_out, size(), chunk, cancel);
    if (result == FsResult::Ok) {
        result = finishTarget(m_out, m_source);
        m_out = -1;
    }
    if (result == FsResult::Ok && !m_temp.isEmpty()
        && ::renameat(m_dir, m_temp.constData(), m_dir, m_host.constData()) != 0)
        result = fromErrno(errno);
    if (result != FsResult::Ok)
        removeTarget();
    return result;
}

FsResult FolderCopy::copyEntry(qsizetype i, const QString &name, const ChunkCallback &chunk, const bool *cancel,
                               bool overwrite, const HandOff &handOff)
{
    std::unique_ptr<PendingCopy> pending;
    const bool known = targetHas(name);
    FsResult result = prepareEntry(i, name, overwrite, &pending);
    if (result != FsResult::Ok || !pending) {
        if (result == FsResult::Ok && chunk)
            chunk(0, 0);
        return result;
    }
    if (handOff && handOff(pending))
        return FsResult::Ok;
    result = pending->run(chunk, cancel);
    if (result != FsResult::Ok && !known)
        m_targetNames.remove(name.toCaseFolded()); // the new target was removed again
    return result;
}

FsResult PendingCopy::prepare(int sourceDir, const QByteArray &sourceName, int targetDir, const QByteArray &targetName,
                             bool targetExists, bool overwrite, std::unique_ptr<PendingCopy> *pending)
{
    pending->reset();
    if (targetExists) {
        if (!overwrite)
            return FsResult::Exists;
        // Never copy a file onto itself (the same file under another name or link).
        struct stat a, b;
        if (::fstatat(sourceDir, sourceName.constData(), &a, 0) == 0
            && ::fstatat(targetDir, targetName.constData(), &b, 0) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino)
            return FsResult::Exists;
    }
    bool direct = !targetExists;

    // O_NOFOLLOW makes a link fail to open, so it is copied as a link; O_NONBLOCK keeps a
    // pipe put in the file's place since it was looked at from hanging the open.
    Fd in(::openat(sourceDir, sourceName.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (in.fd < 0 && errno == ELOOP) {
        QByteArray linkTarget(4096, Qt::Uninitialized);
        const ssize_t n = ::readlinkat(sourceDir, sourceName.constData(), linkTarget.data(), size_t(linkTarget.size()));
        if (n < 0)
            return fromErrno(errno);
        linkTarget.truncate(qsizetype(n));
        if (direct && ::symlinkat(linkTarget.constData(), targetDir, targetName.constData()) != 0) {
            if (errno != EEXIST || !overwrite)
                return fromErrno(errno);
            direct = false;
        }
        if (!direct) {
            const QByteArray temp = tempName(targetName);
            if (::symlinkat(linkTarget.constData(), targetDir, temp.constData()) != 0)
                return fromErrno(errno);
            if (::renameat(targetDir, temp.constData(), targetDir, targetName.constData()) != 0) {
                const FsResult r = fromErrno(errno);
                ::unlinkat(targetDir, temp.constData(), 0);
                return r;
            }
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
    // A new target is written in place and removed again if the copy does not finish;
    // an existing one is replaced only by a whole copy under a temporary name.
    copy->m_out = direct ? createTarget(targetDir, targetName.constData(), st) : -1;
    if (copy->m_out < 0 && direct) {
        if (errno != EEXIST || !overwrite)
            return fromErrno(errno); // a name that appeared since it was looked up is never replaced unasked
        direct = false;
    }
    if (!direct) {
        copy->m_temp = tempName(targetName);
        copy->m_out = createTarget(targetDir, copy->m_temp.constData(), st);
    }
    if (copy->m_out < 0)
        return fromErrno(errno);
    copy->m_host = targetName;
    copy->m_dir = ::dup(targetDir);
    copy->m_ran = false;
    if (copy->m_dir < 0) {
        const FsResult r = fromErrno(errno);
        ::unlinkat(targetDir, (direct ? targetName : copy->m_temp).constData(), 0);
        copy->m_ran = true;
        return r;
    }
    copy->m_in = in.release();
    *pending = std::move(copy);
    return FsResult::Ok;
}

FsResult FolderCopy::prepareEntry(qsizetype i, const QString &name, bool overwrite, std::unique_ptr<PendingCopy> *pending)
{
    pending->reset();
    if (m_status != FsResult::Ok || i < 0 || i >= m_sourceNames.size())
        return FsResult::InvalidPath;
    readTargetNames();
    const QString folded = name.toCaseFolded();
    const QByteArray existing = m_targetNames.value(folded);
    const QByteArray host = existing.isEmpty() ? encodeHostName(name) : existing;
    const FsResult r = PendingCopy::prepare(m_source, m_sourceNames.at(i), m_target, host, !existing.isEmpty(),
                                            overwrite, pending);
    if (r != FsResult::Ok)
        return r;
    if (*pending)
        m_sizes[i] = (*pending)->size();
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
