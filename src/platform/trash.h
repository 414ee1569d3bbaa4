#pragma once
// The freedesktop trash: the names an entry gets inside it. moveToTrash itself is
// declared with the other file services in files.h.
#include <QByteArray>

namespace platform {

// The name under which the n-th candidate (from 1) of an entry called name is kept in the
// trash: the name itself, then "name 2", "name 3", ... Names too long to carry the info
// file's ".trashinfo" within the file system's 255-byte limit are shortened, keeping a
// short extension and never cutting a UTF-8 character; the info file keeps the whole
// original path, so a restore brings back the full name.
QByteArray trashEntryName(const QByteArray &name, int n);

} // namespace platform

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <atomic>

namespace platform {

enum class FsResult;

// What an info file says: its Path bytes (percent-decoded) and its deletion date.
struct TrashInfo
{
    bool valid = false;     // a "[Trash Info]" group with a Path
    QByteArray path;        // as decoded; may be relative
    QDateTime deletionDate; // local time; invalid when missing or unreadable
};
TrashInfo parseTrashInfo(const QByteArray &data);

// The absolute host path an info file's Path stands for. A relative path is taken from
// the trash's top folder and must stay inside it; an absolute path in a volume's trash
// must lie inside that volume's top folder too, so a stick's trash can never put a file
// elsewhere. Empty when the path is unusable (a NUL, "..", nothing left).
QByteArray trashOriginalHost(const QByteArray &path, const QByteArray &topDir, bool homeTrash);

// One trash folder of the user: the home trash or a volume's .Trash/UID or .Trash-UID.
struct TrashFolder
{
    QByteArray path;   // host folder holding files/ and info/
    QByteArray topDir; // the folder relative paths start from
    bool home = false;
};

// Where the trash folders are looked for, taken from the environment on the calling
// thread so that a worker can list without touching it.
struct TrashPlaces
{
    QByteArray home;
    QList<QByteArray> mountPoints;
};
TrashPlaces trashPlaces();

// The trash folders that exist: the home trash first, then each volume's, one per folder.
QList<TrashFolder> trashFolders(const TrashPlaces &places);

struct TrashEntry
{
    TrashFolder folder;
    QByteArray name; // in files/ (and info/<name>.trashinfo)
    bool hasInfo = false;
    bool hasFile = false;
    bool isFolder = false;   // a folder (a link is never followed)
    qint64 size = -1;        // bytes; -1 while a folder is not counted
    QByteArray originalHost; // where it goes back to; empty when unknown or unsafe
    QString originalPath;    // originalHost as a Windows path; empty when no drive holds it
    QDateTime deletionDate;  // invalid when the info file gives none

    QByteArray filePath() const { return folder.path + "/files/" + name; }
    QByteArray infoPath() const { return folder.path + "/info/" + name + ".trashinfo"; }
    // The place the list shows: the Windows path, else the host path, else the name.
    QString shownPath() const;
    bool canRestore() const { return hasFile && !originalHost.isEmpty(); }
};

// Every entry of the given trash folders, newest deletion first (undated entries last).
// Damaged info files, entries without a file and files without an info file are listed
// too, as well as they can be. Files get their size (unless fileSizes is false, which
// spares a look at each entry); folders keep -1 for trashEntrySize.
QList<TrashEntry> listTrash(const QList<TrashFolder> &folders, bool fileSizes = true);

// Bytes below a trashed folder (the entry's own size for a file), links not followed, no
// other device entered; stops early (returning -1) when stop becomes true.
qint64 trashEntrySize(const TrashEntry &entry, const std::atomic<bool> *stop = nullptr);

// Puts the entry back at target (a host path), making missing parent folders. Never
// replaces anything: Exists when the name is taken. The info file goes only when the
// entry is back.
FsResult restoreTrashEntry(const TrashEntry &entry, const QByteArray &target);
// The same to a Windows path, whose own name is taken exactly as written (the host file
// system says whether it is taken).
FsResult restoreTrashEntry(const TrashEntry &entry, const QString &target);

// Removes the entry's file or folder and then its info file.
FsResult deleteTrashEntry(const TrashEntry &entry);

// Drops the named entries from a trash folder's directorysizes cache, if it has one.
bool forgetDirectorySizes(const QByteArray &trashFolder, const QSet<QByteArray> &names);

} // namespace platform
