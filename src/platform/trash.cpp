/*
 * Moves host entries into a trash made of a files folder and an info folder holding one
 * ".trashinfo" record per entry, and reads those trashes back to list, size, restore and delete
 * entries and to prune the directorysizes cache. moveToTrash uses the home trash when it lies on
 * the entry's device, else a per-volume .Trash/UID or .Trash-UID below the mount point found by
 * topDirOf. It claims a free info name with O_EXCL before renaming the entry, so the entry under
 * files always bears the same name as its record. trashPlaces and trashFolders gather the trashes,
 * listTrash joins records and entries by name, and every path read from a record passes through
 * trashOriginalHost before restoreTrashEntry may use it.
 */
#include "trash.h"

#include "environment.h"
#include "files.h"
#include "foldercopy.h"
#include "fsdetail.h"
#include "pathmap.h"
#include "winpath.h"

#include "hostname.h"

#include <QHash>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

using namespace detail;

namespace {

// Longest file name in bytes; trashEntryName keeps the info file's name, suffix included, within
// it.
constexpr qsizetype kNameMax = 255;
constexpr char kInfoSuffix[] = ".trashinfo";
// sizeof counts the terminating zero, so this is 10.
constexpr qsizetype kInfoSuffixSize = sizeof kInfoSuffix - 1;

// The mount point holding host (the highest ancestor on the same device).
QByteArray topDirOf(const QByteArray &host, dev_t dev)
{
    // Climbs one parent at a time and stops below the first parent that is on another device or
    // cannot be stat'ed. For /mnt/usb/a/b.txt on a volume mounted at /mnt/usb: /mnt/usb/a, then
    // /mnt/usb, then /mnt differs in st_dev, so /mnt/usb is returned.
    QByteArray dir = dirName(host);
    for (;;) {
        // "/" is its own parent, so the climb must end here.
        if (dir == "/")
            return dir;
        const QByteArray up = dirName(dir);
        struct stat st;
        if (::stat(up.constData(), &st) != 0 || st.st_dev != dev)
            return dir;
        dir = up;
    }
}

// An existing path gives true only when it is a folder. Otherwise every prefix is made with mode,
// mkdir errors ignored, and the final stat alone decides.
bool ensureDir(const QByteArray &dir, mode_t mode)
{
    struct stat st;
    if (::stat(dir.constData(), &st) == 0)
        return S_ISDIR(st.st_mode);
    // Starting at 1 skips the empty prefix before an absolute path's leading slash; existing
    // levels simply fail with EEXIST.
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
    // bytes.at(max) exists because the size exceeds max. Continuation bytes (10xxxxxx) are stepped
    // back over, so the cut lands before a lead byte: "abc" followed by the two bytes of "é" with
    // max 4 gives "abc".
    while (n > 0 && (static_cast<unsigned char>(bytes.at(n)) & 0xC0) == 0x80)
        --n;
    return bytes.left(n);
}

// Renames without ever replacing an entry; 0 or the error number.
int renameNoReplace(const QByteArray &from, const QByteArray &to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL or ENOSYS means the flag is unsupported; any other error is final.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // The file system cannot refuse to replace; check first instead.
    struct stat st;
    // Without the flag the name is checked first; a link or any entry already there counts as
    // taken.
    if (::lstat(to.constData(), &st) == 0)
        return EEXIST;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

// A path whose normalized form has three characters or fewer is taken as a drive root.
bool isDriveRoot(const QString &path) { return winpath::normalize(path).size() <= 3; }

} // namespace

QByteArray trashEntryName(const QByteArray &name, int n)
{
    // The first try keeps the bare name; later tries append " 2", " 3" and so on.
    const QByteArray number = n <= 1 ? QByteArray() : ' ' + QByteArray::number(n);
    const qsizetype room = kNameMax - kInfoSuffixSize - number.size();
    if (name.size() <= room)
        return name + number;
    // Keep a short extension, so the trashed file still opens with its program.
    const qsizetype dot = name.lastIndexOf('.');
    // A dot at index 0 (a hidden name) is no extension, and extensions longer than 16 bytes, dot
    // included, are dropped. A 300-byte name ending ".jpeg" with n 1 has room 245: the stem is cut
    // to 240 bytes and ".jpeg" added, 255 bytes with the suffix.
    const QByteArray ext = dot > 0 && name.size() - dot <= 16 ? name.mid(dot) : QByteArray();
    return cutAt(name.left(name.size() - ext.size()), room - ext.size()) + ext + number;
}

FsResult moveToTrash(const QString &path)
{
    if (!detail::driveTakesWrites(path))
        return FsResult::NotFound;
    const QByteArray host = toHost(path);
    // The file system root and drive roots are never trashed.
    if (host.isEmpty() || host == "/" || isDriveRoot(path))
        return FsResult::InvalidPath;
    struct stat st;
    // lstat, so a link is trashed as itself and its own device picks the trash.
    if (::lstat(host.constData(), &st) != 0)
        return fromErrno(errno);

    // The home trash when the entry is on its device, else the volume's own trash.
    QByteArray trash = environment().trashHome;
    // Stays absolute for the home trash; becomes relative to the volume's top for a volume trash.
    QByteArray infoPath = host;
    struct stat tst;
    // Made first so a missing home trash is created and then compared by device; if it cannot be
    // made the stat fails and the volume trash is used.
    ensureDir(trash, 0700);
    if (::stat(trash.constData(), &tst) != 0 || tst.st_dev != st.st_dev) {
        const QByteArray top = topDirOf(host, st.st_dev);
        // An empty base for "/" keeps paths from starting with "//".
        const QByteArray base = top == "/" ? QByteArray() : top;
        const QByteArray uid = QByteArray::number(::getuid());
        // The volume's shared .Trash when the administrator made one (a real folder with
        // the sticky bit), else the user's own .Trash-UID.
        struct stat shared;
        const bool useShared = ::lstat((base + "/.Trash").constData(), &shared) == 0 && S_ISDIR(shared.st_mode)
                               && (shared.st_mode & S_ISVTX);
        trash = useShared ? base + "/.Trash/" + uid : base + "/.Trash-" + uid;
        // When the per-user folder inside the shared .Trash cannot be made, the private .Trash-UID
        // is used.
        if (useShared && !ensureDir(trash, 0700))
            trash = base + "/.Trash-" + uid;
        // Top /mnt/usb and host /mnt/usb/a/b.txt give "a/b.txt"; with top "/" only the leading
        // slash is dropped.
        infoPath = host.mid(top == "/" ? 1 : top.size() + 1);
    }
    if (!ensureDir(trash + "/files", 0700) || !ensureDir(trash + "/info", 0700))
        return FsResult::AccessDenied;

    // The path's own bytes, percent-encoded, so that any desktop restores the very name.
    const QByteArray text = "[Trash Info]\nPath=" + infoPath.toPercentEncoding("/")
                            + "\nDeletionDate=" + localTime().toString(Qt::ISODate).left(19).toLatin1() + "\n";
    // left(19) keeps exactly "YYYY-MM-DDThh:mm:ss", the form parseDeletionDate reads back.
    const QByteArray name = baseName(host);
    for (int n = 1; n < 10000; ++n) {
        const QByteArray candidate = trashEntryName(name, n);
        const QByteArray info = trash + "/info/" + candidate + kInfoSuffix;
        // O_EXCL claims the name atomically against another program trashing the same name at
        // once.
        const int fd = ::open(info.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return fromErrno(errno);
        }
        const bool written = writeFull(fd, text.constData(), text.size());
        const bool closed = ::close(fd) == 0;
        // The entry moves only after its record is fully written and closed; a write failure
        // counts as EIO.
        const int err = written && closed ? renameNoReplace(host, trash + "/files/" + candidate) : EIO;
        if (err == 0)
            return FsResult::Ok;
        ::unlink(info.constData());
        if (err != EEXIST) // else a file without its info file holds the name: try the next
            return fromErrno(err);
    }
    // All 9999 candidate names were taken.
    return FsResult::IoError;
}

// ---- Seeing, restoring and emptying the trash ----

namespace {

// Upper bound for any file read by readSmall: info records and directorysizes.
constexpr qint64 kMaxInfoBytes = 64 * 1024;

bool isRealFolder(const QByteArray &path, struct stat *st)
{
    // lstat, so a link to a folder is not taken as a folder.
    return ::lstat(path.constData(), st) == 0 && S_ISDIR(st->st_mode);
}

// "YYYY-MM-DDThh:mm:ss" in local time.
QDateTime parseDeletionDate(const QByteArray &v)
{
    // Separators are checked at fixed positions and anything after the 19th byte is ignored.
    if (v.size() < 19 || v.at(4) != '-' || v.at(7) != '-' || v.at(10) != 'T' || v.at(13) != ':' || v.at(16) != ':')
        return {};
    int f[6];
    const int at[6] = {0, 5, 8, 11, 14, 17}, len[6] = {4, 2, 2, 2, 2, 2};
    for (int i = 0; i < 6; ++i) {
        int n = 0;
        for (int k = 0; k < len[i]; ++k) {
            const char c = v.at(at[i] + k);
            if (c < '0' || c > '9')
                return {};
            n = n * 10 + (c - '0');
        }
        f[i] = n;
    }
    const QDate d(f[0], f[1], f[2]);
    const QTime t(f[3], f[4], f[5]);
    // Digits alone do not make a date: a month 13 or an hour 24 fails isValid here.
    if (!d.isValid() || !t.isValid())
        return {};
    // Built without a zone, so the fields are read as local time.
    return QDateTime(d, t);
}

bool readSmall(int dirfd, const char *name, QByteArray &out)
{
    // O_NOFOLLOW refuses a link and O_NONBLOCK keeps a FIFO in the folder from blocking the open;
    // the fstat then rejects both.
    Fd fd(::openat(dirfd, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (fd.fd < 0)
        return false;
    struct stat st;
    if (::fstat(fd.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxInfoBytes)
        return false;
    char buf[4096];
    out.clear();
    for (;;) {
        const ssize_t n = ::read(fd.fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true;
        out.append(buf, n);
        if (out.size() > kMaxInfoBytes)
            return false;
        // A regular file that gives less than was asked for has ended: an info file is
        // read with one call.
        if (size_t(n) < sizeof buf && out.size() >= st.st_size)
            return true;
    }
}

// The names of an open folder, "." and ".." left out; types gets each one's d_type.
QList<QByteArray> namesIn(int dirfd, QList<unsigned char> *types = nullptr)
{
    QList<QByteArray> names;
    // fdopendir takes the descriptor and closedir closes it, so a duplicate is used and the
    // caller's descriptor stays open.
    const int dupfd = ::dup(dirfd);
    if (dupfd < 0)
        return names;
    DIR *dir = ::fdopendir(dupfd);
    if (!dir) {
        ::close(dupfd);
        return names;
    }
    ::rewinddir(dir);
    while (dirent *d = ::readdir(dir)) {
        const char *n = d->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        names.append(QByteArray(n));
        if (types)
            types->append(d->d_type);
    }
    ::closedir(dir);
    return names;
}

// Sums st_size of everything that is not a folder, recursing into folders on the same device.
// Entries that vanish or cannot be opened are skipped, and -1 means stop was seen, passed up
// through every level.
qint64 sizeBelow(int dirfd, dev_t device, const std::atomic<bool> *stop)
{
    qint64 total = 0;
    for (const QByteArray &name : namesIn(dirfd)) {
        if (stop && stop->load(std::memory_order_relaxed))
            return -1;
        struct stat st;
        if (::fstatat(dirfd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (!S_ISDIR(st.st_mode)) {
            total += st.st_size;
            continue;
        }
        // A folder on another device is a mount inside the tree and is not counted.
        if (st.st_dev != device)
            continue;
        Fd sub(::openat(dirfd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (sub.fd < 0)
            continue;
        const qint64 below = sizeBelow(sub.fd, device, stop);
        if (below < 0)
            return -1;
        total += below;
    }
    return total;
}

} // namespace

// Lines may end in CRLF; blank and "#" lines are skipped. Any group header after the first "[Trash
// Info]" closes it, and the first Path and first DeletionDate win.
TrashInfo parseTrashInfo(const QByteArray &data)
{
    TrashInfo info;
    bool inGroup = false, sawGroup = false, havePath = false, haveDate = false;
    qsizetype pos = 0;
    while (pos < data.size()) {
        qsizetype end = data.indexOf('\n', pos);
        if (end < 0)
            end = data.size();
        QByteArray line = data.mid(pos, end - pos);
        pos = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            // Only the first "[Trash Info]" group counts.
            inGroup = !sawGroup && line == "[Trash Info]";
            sawGroup = sawGroup || inGroup;
            continue;
        }
        if (!inGroup)
            continue;
        const qsizetype eq = line.indexOf('=');
        // A line without "=" or with an empty key is ignored.
        if (eq <= 0)
            continue;
        const QByteArray key = line.left(eq).trimmed();
        const QByteArray value = line.mid(eq + 1);
        if (key == "Path" && !havePath) {
            havePath = true;
            info.path = QByteArray::fromPercentEncoding(value);
        } else if (key == "DeletionDate" && !haveDate) {
            haveDate = true;
            info.deletionDate = parseDeletionDate(value.trimmed());
        }
    }
    // An unreadable date leaves the record valid; only the group and a non-empty decoded Path are
    // required.
    info.valid = sawGroup && havePath && !info.path.isEmpty();
    return info;
}

QByteArray trashOriginalHost(const QByteArray &path, const QByteArray &topDir, bool homeTrash)
{
    // The top folder must be absolute, and an embedded zero byte is refused.
    if (path.isEmpty() || path.contains('\0') || topDir.isEmpty() || !topDir.startsWith('/'))
        return {};
    const bool absolute = path.startsWith('/');
    QByteArray result;
    // A relative path is joined to the top folder; empty and "." parts are dropped, so "a/./b"
    // under /mnt/usb gives /mnt/usb/a/b.
    for (const QByteArray &part : (absolute ? path : topDir + '/' + path).split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        if (part == "..")
            return {}; // never walks up: a crafted path could leave the volume
        result += '/' + part;
    }
    if (result.isEmpty())
        return {};
    // Only an absolute path from the home trash may point anywhere; any other must lie strictly
    // below the top folder, so "/etc/x" from a trash with top /mnt/usb is refused.
    if (!absolute || !homeTrash) {
        const QByteArray top = topDir == "/" ? QByteArray() : (topDir.endsWith('/') ? topDir.chopped(1) : topDir);
        if (!result.startsWith(top + '/') || result.size() <= top.size() + 1)
            return {};
    }
    return result;
}

TrashPlaces trashPlaces()
{
    TrashPlaces p;
    const Environment &env = environment();
    p.home = env.trashHome;
    // Relative mount points, kernel file systems and repeated mount points are left out; the first
    // order is kept.
    for (const MountEntry &m : env.mounts)
        if (m.mountPoint.startsWith('/') && !isKernelFileSystem(m.fsType) && !p.mountPoints.contains(m.mountPoint))
            p.mountPoints.append(m.mountPoint);
    return p;
}

QList<TrashFolder> trashFolders(const TrashPlaces &places)
{
    QList<TrashFolder> out;
    QSet<QPair<quint64, quint64>> seen;
    // Keyed by device and inode, so one trash reached through several mount entries or as the home
    // trash is listed once.
    const auto add = [&](const QByteArray &path, const QByteArray &top, bool home) {
        struct stat st;
        if (!isRealFolder(path, &st) || seen.contains({quint64(st.st_dev), quint64(st.st_ino)}))
            return;
        seen.insert({quint64(st.st_dev), quint64(st.st_ino)});
        out.append({path, top, home});
    };
    struct stat st;
    if (!places.home.isEmpty() && ::stat(places.home.constData(), &st) == 0)
        add(places.home, topDirOf(places.home + "/files", st.st_dev), true);
    const QByteArray uid = QByteArray::number(::getuid());
    for (const QByteArray &top : places.mountPoints) {
        const QByteArray base = top == "/" ? QByteArray() : top;
        // A shared .Trash counts only when it is a real folder with the sticky bit.
        struct stat shared;
        if (isRealFolder(base + "/.Trash", &shared) && (shared.st_mode & S_ISVTX))
            add(base + "/.Trash/" + uid, top, false);
        // The private .Trash-UID is listed as well, whether or not a shared .Trash exists.
        add(base + "/.Trash-" + uid, top, false);
    }
    return out;
}

QString TrashEntry::shownPath() const
{
    // The mapped Windows path first, then the decoded host path, then the bare entry name.
    if (!originalPath.isEmpty())
        return originalPath;
    if (!originalHost.isEmpty())
        return decodeHostPath(originalHost);
    return decodeHostName(name);
}

QList<TrashEntry> listTrash(const QList<TrashFolder> &folders, bool fileSizes)
{
    QList<TrashEntry> out;
    for (const TrashFolder &folder : folders) {
        // Either folder may be missing; the entries of the other are still listed.
        Fd info(openFolder(folder.path + "/info"));
        Fd files(openFolder(folder.path + "/files"));
        QHash<QByteArray, qsizetype> byName;
        if (info.fd >= 0) {
            QByteArray data;
            for (const QByteArray &infoName : namesIn(info.fd)) {
                // A file named just ".trashinfo" would give an empty entry name.
                if (!infoName.endsWith(kInfoSuffix) || infoName.size() == kInfoSuffixSize)
                    continue;
                TrashEntry e;
                e.folder = folder;
                e.name = infoName.chopped(kInfoSuffixSize);
                e.hasInfo = true;
                if (readSmall(info.fd, infoName.constData(), data)) {
                    const TrashInfo ti = parseTrashInfo(data);
                    e.deletionDate = ti.deletionDate;
                    if (ti.valid)
                        e.originalHost = trashOriginalHost(ti.path, folder.topDir, folder.home);
                    if (!e.originalHost.isEmpty())
                        e.originalPath = toWindows(e.originalHost);
                }
                // byName is per trash folder, so equal names in two trashes stay separate entries.
                byName.insert(e.name, out.size());
                out.append(e);
            }
        }
        if (files.fd < 0)
            continue;
        QList<unsigned char> types;
        const QList<QByteArray> fileNames = namesIn(files.fd, &types);
        for (qsizetype k = 0; k < fileNames.size(); ++k) {
            const QByteArray &fileName = fileNames[k];
            const auto it = byName.constFind(fileName);
            if (it == byName.constEnd()) {
                // No info file: listed under its own name, never restored (no place known).
                TrashEntry e;
                e.folder = folder;
                e.name = fileName;
                byName.insert(fileName, out.size());
                out.append(e);
            }
            TrashEntry &e = out[byName.value(fileName)];
            // Without sizes the directory type from readdir is enough; DT_UNKNOWN, which some file
            // systems report, still needs fstatat.
            if (!fileSizes && types[k] != DT_UNKNOWN) {
                e.hasFile = true;
                e.isFolder = types[k] == DT_DIR;
                continue;
            }
            struct stat st;
            // An entry gone since the listing stays without hasFile.
            if (::fstatat(files.fd, fileName.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            e.hasFile = true;
            e.isFolder = S_ISDIR(st.st_mode);
            // Folders get -1; their size is summed by trashEntrySize on demand.
            e.size = e.isFolder ? -1 : qint64(st.st_size);
        }
    }
    // Each date is turned into a number once: comparing local times converts them anew
    // on every comparison, which a sort of many entries would pay for many times over.
    std::vector<std::pair<qint64, qsizetype>> order;
    order.reserve(size_t(out.size()));
    for (qsizetype i = 0; i < out.size(); ++i)
        order.emplace_back(out[i].deletionDate.isValid() ? out[i].deletionDate.toMSecsSinceEpoch()
                                                         : std::numeric_limits<qint64>::min(),
                           i);
    // Newest first; stable, so equal keys keep the order in which folders and names were read.
    std::stable_sort(order.begin(), order.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QList<TrashEntry> sorted;
    sorted.reserve(out.size());
    // Each index appears once, so every entry is moved out exactly once.
    for (const auto &[key, i] : order)
        sorted.append(std::move(out[i]));
    return sorted;
}

// 0 when the entry is gone, the file's size for anything but a folder, else the sum below it on
// its device, or -1 when stopped.
qint64 trashEntrySize(const TrashEntry &entry, const std::atomic<bool> *stop)
{
    struct stat st;
    const QByteArray path = entry.filePath();
    if (!entry.hasFile || ::lstat(path.constData(), &st) != 0)
        return 0;
    if (!S_ISDIR(st.st_mode))
        return st.st_size;
    Fd fd(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    return fd.fd < 0 ? 0 : sizeBelow(fd.fd, st.st_dev, stop);
}

namespace {

// Copies name from one open folder into another (a folder with all it holds, a link as a
// link), never replacing anything; special files are refused.
FsResult copyInto(int fromDir, const QByteArray &name, int toDir, const QByteArray &targetName)
{
    struct stat st;
    if (::fstatat(fromDir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return fromErrno(errno);
    if (S_ISDIR(st.st_mode)) {
        // Made 0700 so the copy stays private while filled; EEXIST here is what keeps an existing
        // entry from being replaced.
        if (::mkdirat(toDir, targetName.constData(), 0700) != 0)
            return fromErrno(errno);
        Fd from(::openat(fromDir, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        Fd to(::openat(toDir, targetName.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (from.fd < 0 || to.fd < 0)
            return fromErrno(errno);
        for (const QByteArray &child : namesIn(from.fd)) {
            const FsResult r = copyInto(from.fd, child, to.fd, child);
            if (r != FsResult::Ok)
                return r;
        }
        ::fchmod(to.fd, st.st_mode & 07777);
        const timespec times[2] = {st.st_atim, st.st_mtim};
        ::futimens(to.fd, times);
        return FsResult::Ok;
    }
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
        return FsResult::SpecialFile;
    std::unique_ptr<PendingCopy> pending;
    const FsResult r = PendingCopy::prepare(fromDir, name, toDir, targetName, false, &pending);
    // Ok without a pending copy is returned as it is.
    return r != FsResult::Ok || !pending ? r : pending->run();
}

// An entry kept in a trash on another device than its place: copied whole, and only then
// taken out of the trash. A copy that fails is removed again; the entry stays.
FsResult restoreAcrossDevices(const TrashEntry &entry, const QByteArray &target)
{
    Fd from(openFolder(entry.folder.path + "/files"));
    Fd to(openFolder(dirName(target)));
    if (from.fd < 0 || to.fd < 0)
        return fromErrno(errno);
    const QByteArray name = baseName(target);
    struct stat st;
    // Checked before copying so nothing is written beside or into an entry already at the target.
    if (::fstatat(to.fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return FsResult::Exists;
    const FsResult r = copyInto(from.fd, entry.name, to.fd, name);
    if (r != FsResult::Ok) {
        // Exists means another entry took the name meanwhile; it is not this copy and is left
        // alone.
        if (r != FsResult::Exists)
            removeHostTree(target);
        return r;
    }
    // The entry is back whole; should the trash's copy resist removal, it stays listed
    // under its own name and can be removed later.
    removeHostTree(entry.filePath());
    return FsResult::Ok;
}

} // namespace

FsResult restoreTrashEntry(const TrashEntry &entry, const QByteArray &target)
{
    if (!entry.hasFile)
        return FsResult::NotFound;
    if (!target.startsWith('/') || target == "/")
        return FsResult::InvalidPath;
    // The result is ignored; a missing parent shows up as the rename's error.
    ensureDir(dirName(target), 0777);
    FsResult r = detail::renameNoReplace(AT_FDCWD, entry.filePath().constData(), AT_FDCWD, target.constData());
    // Only a cross-device failure falls back to copying; any other error is returned as it is.
    if (r == FsResult::CrossDevice)
        r = restoreAcrossDevices(entry, target);
    if (r != FsResult::Ok)
        return r;
    // The record goes only after the entry is back, so a failed restore leaves the entry listed.
    if (entry.hasInfo)
        ::unlink(entry.infoPath().constData());
    return FsResult::Ok;
}

FsResult restoreTrashEntry(const TrashEntry &entry, const QString &target)
{
    const QByteArray host = exactHost(target);
    // A target with no exact host path is refused as InvalidPath.
    return host.isEmpty() ? FsResult::InvalidPath : restoreTrashEntry(entry, host);
}

FsResult deleteTrashEntry(const TrashEntry &entry)
{
    if (entry.hasFile) {
        const FsResult r = removeHostTree(entry.filePath());
        // NotFound counts as done, so an entry whose file already vanished still loses its record.
        if (r != FsResult::Ok && r != FsResult::NotFound)
            return r; // the info file stays, so the entry stays listed with what is left
    }
    if (entry.hasInfo && ::unlink(entry.infoPath().constData()) != 0 && errno != ENOENT)
        return fromErrno(errno);
    return FsResult::Ok;
}

bool forgetDirectorySizes(const QByteArray &trashFolder, const QSet<QByteArray> &names)
{
    const QByteArray file = trashFolder + "/directorysizes";
    Fd dir(openFolder(trashFolder));
    QByteArray data;
    // readSmall also fails for a link, a non-regular file or one over 64 KiB; those give false,
    // since lstat finds them.
    if (dir.fd < 0 || !readSmall(dir.fd, "directorysizes", data)) {
        struct stat st;
        return ::lstat(file.constData(), &st) != 0; // none there is fine
    }
    QByteArray kept;
    bool changed = false;
    for (const QByteArray &line : data.split('\n')) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> fields = line.split(' ');
        // Only the third space-separated field, percent-decoded, is compared with names; shorter
        // lines are kept.
        if (fields.size() >= 3 && names.contains(QByteArray::fromPercentEncoding(fields.at(2)))) {
            changed = true;
            continue;
        }
        kept += line + '\n';
    }
    // Nothing matched: the file is not rewritten.
    if (!changed)
        return true;
    // Written whole under another name and renamed, so a reader never sees half a file.
    const QByteArray temp = tempNameFor(file);
    Fd out(::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (out.fd < 0)
        return false;
    // fsync before the rename, so the new name never points at data not yet on disk.
    const bool ok = writeFull(out.fd, kept.constData(), kept.size()) && ::fsync(out.fd) == 0;
    if (!ok || ::rename(temp.constData(), file.constData()) != 0) {
        ::unlink(temp.constData());
        return false;
    }
    return true;
}

} // namespace platform
