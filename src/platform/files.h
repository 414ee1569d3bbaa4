#pragma once
// File services on Windows paths. Every function translates the path through the drive
// table at the moment the file is touched; names that are not UTF-8 survive unchanged.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

enum class FsResult
{
    Ok,
    NotFound, // the source or a parent folder does not exist
    Exists,   // the target exists already
    AccessDenied,
    NoSpace,     // the disk is full
    CrossDevice, // a rename cannot move between file systems
    Cancelled,
    SpecialFile, // a pipe, socket or device; never opened for reading
    InvalidPath, // no drive for the path
    NotEmpty,
    IoError,        // read or write error
    NameTaken,      // on a volume that ignores case, the name is an entry this same copy wrote
    NameNotAllowed, // the target's file system cannot hold the name
    FileTooLarge,   // the file is larger than the target's file system can hold
    DriveGone,      // the volume went away (unplugged, unmounted)
};

enum class EntryKind
{
    File,
    Folder,
    Special
};

struct EntryInfo
{
    QString name; // last component
    EntryKind kind = EntryKind::File;
    bool isLink = false;   // a symbolic link (kind describes its target; Special when dangling)
    bool hidden = false;   // dot name or listed in the folder's .hidden file
    bool readOnly = false; // no write permission bit
    qint64 size = 0;
    // Milliseconds since the epoch; converted only when shown (a listing of many entries
    // must not pay for time-zone work it does not need).
    qint64 createdMs = 0; // birth time where the file system keeps it, else change time
    qint64 modifiedMs = 0;
    qint64 accessedMs = 0;
    quint64 device = 0; // of the target (for walks that must not loop)
    quint64 inode = 0;

    bool isFolder() const { return kind == EntryKind::Folder; }
    QDateTime created() const { return QDateTime::fromMSecsSinceEpoch(createdMs); }
    QDateTime modified() const { return QDateTime::fromMSecsSinceEpoch(modifiedMs); }
    QDateTime accessed() const { return QDateTime::fromMSecsSinceEpoch(accessedMs); }
};

// What a folder listing should fill in. Names and kinds cost one status call per entry
// at most; times and hidden state are free with it, .hidden is read once per folder.
struct ListOptions
{
    bool includeHidden = true;
    bool foldersOnly = false;
};

// Lists a folder in the order NTFS keeps its entries (listorder.h), whatever order the
// host file system returns them in. False when the folder cannot be read.
bool listFolder(const QString &folder, QList<EntryInfo> &out, const ListOptions &opt = {});

// Status of one path (links followed, as for a listing). False when it does not exist.
bool entryInfo(const QString &path, EntryInfo &out);

// The path where the entry really lies: links among its folders resolved, the entry itself
// not followed. The path itself when it cannot be resolved or lies outside every drive.
QString resolvedPath(const QString &path);

bool pathExists(const QString &path);   // anything, a dangling link included
bool fileExists(const QString &path);   // exists and is not a folder
bool folderExists(const QString &path); // a folder, or a link to one
// Whether a new entry of this name would collide: the folder is found as any path is, the
// name is taken exactly as written and the host file system answers (so case twins are
// two names on ext4 and one on a volume that ignores case).
bool nameTaken(const QString &path);

// Names on a Windows file system (FAT, exFAT, NTFS) are written as the user sees them (see
// hostname.h): true when the entry at path gets bytes there that differ from what the same
// name would be on a Linux file system, so the caller can tell the user which names changed.
bool nameAdaptedForDrive(const QString &path);

// New entries get exactly the name written; Exists when the file system holds that name.
FsResult createFolder(const QString &path);  // one level
FsResult createFolders(const QString &path); // with missing parents (Ok when it is a folder already)
// Creates a new file with this content; never replaces anything (Exists when the name is
// taken). A file that could not be written whole is removed again.
FsResult createNewFile(const QString &path, const QByteArray &data);
// A symbolic link at linkPath (Windows) to a host target.
FsResult createLink(const QByteArray &hostTarget, const QString &linkPath);

// Why a copy to target failed, for the message that says so: what the copy itself met
// there when it is known (NoSpace, NameNotAllowed, FileTooLarge, DriveGone, AccessDenied,
// ...), else what the target tells now (its drive gone, too little room for source, a
// file too large for its file system). Ok when nothing is known.
FsResult copyFailureReason(const QString &source, const QString &target);

// Copies one file (a link is copied as a link). The callback is called after each chunk
// with the bytes done and the total; the copy stops when *cancel becomes true. A new
// target is removed again when the copy does not finish; an existing one is replaced
// only by a whole copy written under a temporary name, so a failed copy leaves it alone.
using ChunkCallback = std::function<void(qint64 done, qint64 total)>;
FsResult copyFile(const QString &source, const QString &target, const ChunkCallback &chunk = {},
                  const bool *cancel = nullptr, bool overwrite = true);

// Renames or moves an entry. Fails with Exists when the file system holds the target name
// for another entry, and CrossDevice between file systems. A change of case only is always
// allowed, also on a volume that ignores case.
FsResult moveEntry(const QString &source, const QString &target);

FsResult deleteFile(const QString &path);   // a file or a link
FsResult deleteFolder(const QString &path); // an empty folder
// Deletes a folder and everything below it; links are removed as links, never followed,
// and a folder on another device (a mounted volume) is left as it is, with all it holds,
// like `rm --one-file-system`. kept gets the path of each such folder; the folders above
// it stay too (CrossDevice or NotEmpty).
FsResult deleteTree(const QString &path, QStringList *kept = nullptr);
// Moves a file or folder to the freedesktop trash.
FsResult moveToTrash(const QString &path);

bool isHidden(const QString &path);
FsResult setHidden(const QString &path, bool hidden);
bool isReadOnly(const QString &path);
FsResult setReadOnly(const QString &path, bool readOnly);

// Walks everything below root, depth first in listing order. Links to folders are
// followed, but no folder is entered twice (device and inode remembered), so link loops
// end. The visitor gets the folder's path and the entry and says how to go on.
// Returns false when stopped.
enum class WalkStep
{
    Continue,
    SkipFolder,
    Stop
};
using WalkVisitor = std::function<WalkStep(const QString &folder, const EntryInfo &entry)>;
bool walk(const QString &root, const WalkVisitor &visit, const ListOptions &opt = {});

// Whole-file helpers for small files (settings, lists). Read refuses files above maxBytes.
bool readWholeFile(const QString &path, QByteArray &out, qint64 maxBytes = 64 * 1024 * 1024);
// The first bytes of a regular file, at most maxBytes; false when it cannot be read.
bool readFileHead(const QString &path, QByteArray &out, qint64 maxBytes);
bool writeWholeFile(const QString &path, const QByteArray &data);

} // namespace platform
