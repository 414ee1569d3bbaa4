#pragma once
// Pieces the file services share inside the platform layer: descriptors, error mapping,
// listing an open folder and copying data between open files. Not for use outside it.
#include "files.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace platform::detail {

FsResult fromErrno(int e);

// False for a removable drive with no volume in it: its mount folder belongs to the disk
// below, and nothing may be written, renamed or removed there.
bool driveTakesWrites(const QString &path);

// Changes whenever another environment is installed.
quint64 environmentGeneration();
// The file-system type of the Windows file system (isWindowsFileSystem) that holds
// hostPath, from the mount table and the drive table; empty on any other.
QString windowsFileSystemAt(const QByteArray &hostPath);
inline bool windowsNamesAt(const QByteArray &hostPath) { return !windowsFileSystemAt(hostPath).isEmpty(); }
// A failure to create name on a Windows file system: the errors those give for a name
// they cannot hold (exFAT through FUSE says ENOENT, FAT through FUSE EPERM) mean just that.
FsResult createError(int e, bool windows);
// Remembers why writing name in the open folder dirfd (or the host path) failed, for
// copyFailureReason; returns r.
FsResult noteFailure(int dirfd, const QByteArray &name, FsResult r);
FsResult noteFailure(const QByteArray &host, FsResult r);

// Closes a descriptor when it goes out of scope.
struct Fd
{
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    Fd(Fd &&other) noexcept : fd(other.release()) {}
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
    int release()
    {
        const int f = fd;
        fd = -1;
        return f;
    }
};

// Reads until size bytes are in buf or the file ends, whatever signals arrive: the count read,
// or -1 on an error (errno tells).
qsizetype readFull(int fd, char *buf, qsizetype size);
// Writes all size bytes, whatever signals arrive; false on an error (errno tells).
bool writeFull(int fd, const char *data, qsizetype size);

QByteArray baseName(const QByteArray &host);
QByteArray dirName(const QByteArray &host);

// Fills an entry from the status of name in dirfd (dtype from the directory entry, or
// DT_UNKNOWN); a link is described by its target.
bool statEntry(int dirfd, const char *name, unsigned char dtype, EntryInfo &e);
// Lists the open folder dirfd in listing order (listorder.h); hostNames gets each name's bytes.
// windows: the folder is on a Windows file system (names decoded as hostname.h says).
bool listAt(int dirfd, QList<EntryInfo> &out, const ListOptions &opt, QList<QByteArray> *hostNames = nullptr,
            bool windows = false);
int openFolder(const QByteArray &host);
// The folder at a Windows path opened, and its host path; -1 when it cannot be.
Fd openFolderAt(const QString &folder, QByteArray &host);
// The regular file at a Windows path opened for reading (extraFlags besides O_RDONLY and
// O_CLOEXEC), and its status; -1 for anything else or when it cannot be.
Fd openRegularFile(const QString &path, int extraFlags, struct stat &st);
// Reads the names of the open folder dirfd, "." and ".." left out, the hidden ones (a dot
// name or one on the ".hidden" list) unless includeHidden, and with foldersOnly those whose
// entry type says they are no folder. each(name, entry type, hidden) returns false to end
// the reading. False when the folder cannot be read.
bool readNames(int dirfd, bool includeHidden, bool foldersOnly,
               const std::function<bool(const char *name, unsigned char type, bool hidden)> &each);
// The bytes of the open folder's ".hidden" list (at most 1 MiB read); false when it has none.
bool readHiddenListData(int dirfd, QByteArray &data);
// The names a ".hidden" list holds, one a line (LF or CR LF).
QSet<QByteArray> hiddenNames(const QByteArray &data);
QSet<QByteArray> hiddenListAt(int dirfd);
// The host path for an entry to be made or named at winPath: its folder is looked up as any
// path is, its own name is taken exactly as written, so that the host file system decides
// whether it collides with an existing entry. Empty when the drive is unknown.
QByteArray exactHost(const QString &winPath);

// Copies total bytes (stopping there, or at the end of the file) with the chunk callback
// and the cancel flag.
FsResult copyData(int in, int out, qint64 total, const ChunkCallback &chunk, const bool *cancel);
// The process's file-creation mask (read once).
mode_t processUmask();
// A new target file for a copy of source: created, never replacing anything.
int createTarget(int dirfd, const char *name, const struct stat &source);
// Gives a finished copy the source's times and permissions (it stays open).
FsResult finishTarget(int out, const struct stat &source);
// Renames without ever replacing: Exists when the target name is taken (looked at first
// where the file system cannot refuse a replacement).
FsResult renameNoReplace(int fromDir, const char *from, int toDir, const char *to);
// A temporary name beside host (or for name in the same folder) for a copy that must
// not be seen before it is whole.
QByteArray tempNameFor(const QByteArray &host);
QByteArray tempName(const QByteArray &name);
// Removes the host entry and everything below it as deleteTree does (links as links, a
// mounted volume below it left alone).
FsResult removeHostTree(const QByteArray &host);

} // namespace platform::detail
