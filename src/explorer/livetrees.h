#pragma once
// The trees of an explorer window follow what other programs change in the folders they
// show: the file tree's folder and the expanded folders of the folder tree are watched
// (platform/folderwatch.h), a changed folder is listed again on a worker, and the
// difference goes into the tree in place: new entries where the listing order puts them,
// gone ones taken out, renamed ones moved. The selection, the current node, the expanded
// nodes and the scroll position stay.
//
// Nothing is changed while the window runs a command of its own or the engine is listing
// a tree: the change waits, and one that the engine's own listing began after is dropped,
// so the program's own paste or delete is not followed by a second update.
#include "platform/batchlisting.h"
#include "platform/folderwatch.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

class Job;
class QTreeWidget;
class QTreeWidgetItem;
class Twinform;

class LiveTrees : public QObject
{
    Q_OBJECT
public:
    explicit LiveTrees(Twinform *window);
    ~LiveTrees() override;

    // Where changes may go unreported (a network share, the watch limit reached): the
    // folders whose time of change moved since they were listed are listed again. Called
    // when the window gets the focus.
    void checkUnwatched();
    // Lets every watch go (the window closes).
    void release() { m_watcher.setFolders({}); }
    // The folders watched now, and the changes applied to a tree so far (for the tests).
    QStringList watched() const { return m_watcher.folders(); }
    platform::WatchState state(const QString &folder) const { return m_watcher.state(folder); }
    int updates() const { return m_updates; }
    // A change was seen and its listing or update is still to come, or the times of the
    // folders whose changes go unreported are being noted.
    bool busy() const;

private:
    struct Folder
    {
        std::int64_t seenNs = 0;     // the last change reported
        std::int64_t fileTreeNs = 0; // the file tree was updated from a listing begun then
        bool running = false;
        bool again = false;  // changed again while being listed
        qint64 mtimeMs = -1; // for the check where changes go unreported
        QList<QPair<QString, QString>> renames;
    };

    void scheduleRefresh();
    void refreshWatched();
    QList<QTreeWidgetItem *> folderNodes(const QString &folder) const;
    void changed(const QString &folder, std::int64_t lastNs, const QList<QPair<QString, QString>> &renames);
    void processPending();
    bool windowBusy() const;
    bool blocked(const QString &folder) const;
    bool covered(const QString &folder, const Folder &f) const;
    void relist(const QString &folder);
    void listed(const QString &folder, std::int64_t startNs, const QList<platform::ListedEntry> &entries,
                const QList<QPair<QString, QString>> &renames, bool missing, bool completed);
    // Brings the children of parent to entries; true when anything changed.
    bool apply(QTreeWidget *tree, QTreeWidgetItem *parent, const QString &folder,
               const QList<platform::ListedEntry> &entries, const QList<QPair<QString, QString>> &renames);
    void gone(const QString &folder);
    // The engine and the window's fields follow a tree whose current node went or was renamed.
    void followCurrent(QTreeWidget *tree);
    void recordTimes(const QStringList &folders);

    Twinform *m_window;
    QTreeWidget *m_folderTree;
    QTreeWidget *m_fileTree;
    platform::FolderWatcher m_watcher;
    QTimer m_refresh;
    QTimer m_retry;
    QHash<QString, Folder> m_folders;
    QSet<QString> m_pending;
    QSet<QString> m_told; // folders whose lack of notifications the user was told of
    QPointer<Job> m_check;
    int m_updates = 0;
};
