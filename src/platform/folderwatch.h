#pragma once
// Folders watched for changes that other programs make, so that the trees showing them can
// follow. The kernel's notifications (inotify) are read on a thread of their own, which is
// also the only one that resolves a folder's host path and adds the watch: a drive that
// does not answer holds that thread, never the window.
//
// One kernel watch per folder, however many watchers ask for it; it is released when the
// last of them lets the folder go. Changes are coalesced: a folder is reported at once after
// a quiet spell, and then at most once every coalesceMs while changes go on.
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace platform {

enum class WatchState
{
    Pending,         // asked for, the watch thread has not come to it yet
    Watching,        // every change is reported
    Partial,         // changes made on this machine are reported, not those made elsewhere (FUSE)
    NoNotifications, // a network file system: changes are not reported at all
    LimitReached,    // the system's limit of watches is used up
    Missing,         // the folder is not there (or cannot be read)
};

// True when a change may go unreported, so that the folder is to be checked by other means.
inline bool needsCheck(WatchState s) { return s != WatchState::Watching && s != WatchState::Pending; }

class FolderWatcher : public QObject
{
    Q_OBJECT
public:
    explicit FolderWatcher(QObject *parent = nullptr);
    ~FolderWatcher() override;

    // The folders (Windows paths) to watch from now on; those no longer named are released.
    void setFolders(const QStringList &folders);
    QStringList folders() const { return m_folders; }
    WatchState state(const QString &folder) const;

    // The time a report's changes were seen by, on the clock of nowNs(): a listing begun
    // after it shows them.
    static std::int64_t nowNs();
    // The least time between two reports of one folder (200 ms; the tests may shorten it).
    static int coalesceMs();
    static void setCoalesceMs(int ms);
    // Kernel watches held now, by all watchers together (for the tests).
    static int kernelWatches();

signals:
    // Entries of the folder were created, deleted, renamed or written. lastChangeNs is when
    // the last of them was seen; renames are the (old, new) names moved within the folder.
    void changed(const QString &folder, std::int64_t lastChangeNs, const QList<QPair<QString, QString>> &renames);
    // The folder itself was deleted, moved away or unmounted.
    void gone(const QString &folder);
    void stateChanged(const QString &folder, platform::WatchState state);

private:
    friend class WatchHub;
    const quint64 m_id;
    QStringList m_folders;
    QHash<QString, WatchState> m_states;
};

} // namespace platform
