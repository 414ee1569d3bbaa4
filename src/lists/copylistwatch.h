#pragma once
// The copy lists follow their entries: the folders the entries live in are watched, and an
// entry that another program deletes or moves away leaves the list, as a paste leaves out
// an entry that is no longer there. Whether an entry is still there is looked at on a
// worker; nothing changes in the lists while a job of the program runs (a paste or delete
// reads them).
#include "platform/folderwatch.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

class Job;
class QTreeWidget;

class CopyListWatch : public QObject
{
    Q_OBJECT
public:
    CopyListWatch(QTreeWidget *folders, QTreeWidget *files, QObject *parent);
    ~CopyListWatch() override;

    QStringList watched() const { return m_watcher.folders(); }
    platform::WatchState state(const QString &folder) const { return m_watcher.state(folder); }
    // Entries were removed because they had gone (for the tests).
    int removed() const { return m_removed; }

private:
    void refresh();
    void changed(const QString &folder);
    void check();

    QTreeWidget *m_folders;
    QTreeWidget *m_files;
    platform::FolderWatcher m_watcher;
    QTimer m_refresh;
    QTimer m_retry;
    QSet<QString> m_dirty;
    QPointer<Job> m_job;
    int m_removed = 0;
};
