#pragma once
// Copying the entries of one folder into another with both folders held open, so that
// every entry is read and written relative to its folder: no path is looked up again per
// file, and a tree of small files costs about what `cp -r` costs.
#include "files.h"

#include <QHash>
#include <QStringList>

#include <memory>

#include <sys/stat.h>

namespace platform {

// One file copy with its source open and its target created: the data can be written on
// any thread. Dropped without being run, it removes the target it created.
class PendingCopy
{
public:
    ~PendingCopy();
    PendingCopy(const PendingCopy &) = delete;
    PendingCopy &operator=(const PendingCopy &) = delete;

    // Opens sourceName in sourceDir and makes an unnamed file in targetDir that takes
    // targetName when whole. Where the file system has no unnamed files (FAT, exFAT, most
    // FUSE volumes) a new target is made under its own name at once, exclusively, and a
    // replacement under a hidden temporary name; either is removed when the copy fails.
    // When the file system says the name exists: Exists without overwrite, else the whole
    // copy replaces it. A name that appears meanwhile is never replaced (Exists). A link
    // is copied as a link at once (with its own times) and gives no pending copy. For the
    // platform's copy functions.
    // targetFs: the target's file system where it is a Windows one (hostname.h), whose
    // limits are checked before anything is written: a file too large for it is
    // FileTooLarge, a name it refuses NameNotAllowed.
    static FsResult prepare(int sourceDir, const QByteArray &sourceName, int targetDir, const QByteArray &targetName,
                            bool overwrite, std::unique_ptr<PendingCopy> *pending, const QString &targetFs = {});

    qint64 size() const { return qint64(m_source.st_size); }
    // Copies the data and puts the target in place (once); the same answers as copyFile.
    FsResult run(const ChunkCallback &chunk = {}, const bool *cancel = nullptr);

private:
    PendingCopy() = default;
    void removeTarget();
    // Gives the whole copy its name: a new one only while the name is free.
    FsResult putInPlace();

    int m_in = -1;
    int m_out = -1;
    int m_dir = -1; // the target's folder, held for the final rename or removal
    struct stat m_source = {};
    QByteArray m_host;      // the target's name in its folder
    QByteArray m_temp;      // the temporary name written to, empty while the target is unnamed
    bool m_replace = false; // an existing target is replaced
    bool m_direct = false;  // a new target written under its own name (no unnamed files here)
    bool m_windows = false; // the target is on a Windows file system
    bool m_ran = false;
};

class FolderCopy
{
public:
    // Opens the source and the target folder (Windows paths; both must exist). created:
    // the target was made for this copy, so it takes the source's permissions and times
    // when the copy is done with it.
    FolderCopy(const QString &source, const QString &target, bool created = false);
    ~FolderCopy();
    FolderCopy(const FolderCopy &) = delete;
    FolderCopy &operator=(const FolderCopy &) = delete;

    // The names this copy (with every subfolder it entered) wrote differently than they are
    // in the source, because the target is a Windows file system (as the user sees them).
    QStringList namesChanged() const { return *m_changed; }

    // Ok when both folders are open; otherwise why not.
    FsResult status() const { return m_status; }
    // Device and inode of the target folder, for walks that must not loop.
    quint64 targetDevice() const { return m_targetDevice; }
    quint64 targetInode() const { return m_targetInode; }

    // Lists the source folder in the file system's order, hidden entries included; the
    // entries are what copyEntry and enter refer to by index. Kinds come from the folder
    // itself where it tells them; a file's size is not filled in (see entrySize).
    bool list(QList<EntryInfo> &entries);
    // The size of source entry i: what its copy found, else looked up now.
    qint64 entrySize(qsizetype i);

    // True when the target's file system holds an entry of this name (exactly as written on
    // a volume that keeps case apart, in any case on one that ignores it).
    bool targetHas(const QString &name);

    // Copies source entry i (a file, or a link as a link) to name in the target, as
    // copyFile does: Exists when the target is there and overwrite is false; NameTaken when
    // the volume ignores case and an entry this copy wrote holds the name; a new target
    // is removed again if the copy does not finish; an existing one is replaced only by a
    // whole copy.
    // handOff may take a prepared file copy to run it elsewhere (it then answers true and
    // the copy counts as done here).
    using HandOff = std::function<bool(std::unique_ptr<PendingCopy> &)>;
    FsResult copyEntry(qsizetype i, const QString &name, const ChunkCallback &chunk = {}, const bool *cancel = nullptr,
                       bool overwrite = true, const HandOff &handOff = {});
    // copyEntry in two steps: everything up to the data. A file gives its pending copy,
    // which may then run on another thread; a link is copied at once (pending stays empty).
    FsResult prepareEntry(qsizetype i, const QString &name, bool overwrite, std::unique_ptr<PendingCopy> *pending);

    // The copy of source subfolder i into the target's subfolder name, created when it is
    // missing and merged into when it is there (NameTaken as for copyEntry). result says
    // why it is null.
    std::unique_ptr<FolderCopy> enter(qsizetype i, const QString &name, FsResult *result);

private:
    FolderCopy() = default;
    // NameTaken when another spelling of name was written by this copy and the file system
    // takes name for it; else Ok. Costs a look only when such a spelling exists.
    FsResult checkTwin(const QString &folded, const QByteArray &host) const;

    int m_source = -1;
    int m_target = -1;
    FsResult m_status = FsResult::NotFound;
    quint64 m_targetDevice = 0;
    quint64 m_targetInode = 0;
    QList<QByteArray> m_sourceNames;      // host bytes of the listed entries
    QList<qint64> m_sizes;                // their sizes, -1 until known
    bool m_created = false;               // the target was made for this copy
    bool m_handedOff = false;             // a file copy was handed off to run elsewhere
    QHash<QString, QByteArray> m_written; // folded name -> host name of what this copy wrote
    bool m_sourceWindows = false;         // the source is on a Windows file system
    QString m_targetFs;                   // the target's Windows file system, else empty
    std::shared_ptr<QStringList> m_changed = std::make_shared<QStringList>(); // shared with subfolders
};

} // namespace platform
