/*
 * Keeps a folder watcher pointed at the parent folders of every entry in the folder and file
 * trees, and removes entries whose paths have vanished. Row changes in either tree schedule
 * refresh, which recomputes the watched folders. A watcher report marks its folder dirty and calls
 * check. check gathers the entries in dirty folders, tests them in a job and hands the missing
 * paths back to the window thread, where they leave the trees and are counted in m_removed.
 */
#include "copylistwatch.h"

#include "engine/job.h"
#include "platform/files.h"
#include "platform/winpath.h"

#include <QTreeWidget>

namespace {

// The path an entry stands for (its second column).
QString pathOf(const QTreeWidgetItem *item) { return item->text(1); }

QString folderOf(const QString &path) { return winpath::withoutTrailingSeparator(winpath::parent(path)); }

} // namespace

CopyListWatch::CopyListWatch(QTreeWidget *folders, QTreeWidget *files, QObject *parent)
    : QObject(parent), m_folders(folders), m_files(files)
{
    // A zero-interval single shot merges a burst of row signals into one refresh once the event
    // loop runs.
    m_refresh.setSingleShot(true);
    m_refresh.setInterval(0);
    connect(&m_refresh, &QTimer::timeout, this, &CopyListWatch::refresh);
    m_retry.setSingleShot(true);
    m_retry.setInterval(200);
    connect(&m_retry, &QTimer::timeout, this, &CopyListWatch::check);
    for (QTreeWidget *t : {m_folders, m_files}) {
        QAbstractItemModel *model = t->model();
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(model, signal, this, [this] {
                // A refresh that is already pending is not restarted.
                if (!m_refresh.isActive())
                    m_refresh.start();
            });
        connect(model, &QAbstractItemModel::modelReset, this, [this] {
            if (!m_refresh.isActive())
                m_refresh.start();
        });
    }
    connect(&m_watcher, &platform::FolderWatcher::changed, this, [this](const QString &folder) { changed(folder); });
    connect(&m_watcher, &platform::FolderWatcher::gone, this, &CopyListWatch::changed);
}

CopyListWatch::~CopyListWatch()
{
    // A running check is asked to stop so that it ends early.
    if (m_job)
        m_job->cancel();
}

void CopyListWatch::refresh()
{
    QStringList folders;
    QSet<QString> seen;
    for (QTreeWidget *t : {m_folders, m_files}) {
        for (int i = 0; i < t->topLevelItemCount(); ++i) {
            const QString folder = folderOf(pathOf(t->topLevelItem(i)));
            // Each folder is watched once, in order of first appearance.
            if (!folder.isEmpty() && !seen.contains(folder)) {
                seen.insert(folder);
                folders << folder;
            }
        }
    }
    m_watcher.setFolders(folders);
}

void CopyListWatch::changed(const QString &folder)
{
    m_dirty.insert(folder);
    check();
}

void CopyListWatch::check()
{
    if (m_dirty.isEmpty())
        return;
    // A paste or delete of the program reads the lists meanwhile: they stay as they are.
    if (m_job || Job::alive() > 0) {
        m_retry.start();
        return;
    }
    struct Entry
    {
        QString path;
        bool folder;
    };
    QList<Entry> entries;
    for (QTreeWidget *t : {m_folders, m_files})
        for (int i = 0; i < t->topLevelItemCount(); ++i) {
            const QString path = pathOf(t->topLevelItem(i));
            if (m_dirty.contains(folderOf(path)))
                entries.append({path, t == m_folders});
        }
    // Cleared before the job starts, so reports that arrive during the job mark folders for the
    // next check.
    m_dirty.clear();
    if (entries.isEmpty())
        return;
    // Through the QPointer, the result is dropped if the watcher is gone by the time it arrives.
    QPointer<CopyListWatch> self(this);
    m_job = startJob([self, entries](std::stop_token stop) {
        QSet<QString> goneFolders, goneFiles;
        for (const Entry &e : entries) {
            if (stop.stop_requested())
                return false;
            // Folder entries are tested as folders and file entries as files, so a file at a
            // folder entry's path still counts as gone.
            if (e.folder && !platform::folderExists(e.path))
                goneFolders.insert(e.path);
            else if (!e.folder && !platform::fileExists(e.path))
                goneFiles.insert(e.path);
        }
        // Moved, never shared: a copy would leave the worker to free the sets after the
        // window thread has read them, ordered only inside Qt, where the thread sanitizer
        // cannot see it.
        Job::toWindowThread([self, goneFolders = std::move(goneFolders), goneFiles = std::move(goneFiles)] {
            if (!self)
                return;
            for (QTreeWidget *t : {self->m_folders, self->m_files}) {
                const QSet<QString> &gone = t == self->m_folders ? goneFolders : goneFiles;
                if (gone.isEmpty())
                    continue;
                // Fewer than 64 items are taken out one by one, walking backwards so that the
                // indexes still to be visited stay valid.
                if (gone.size() < 64) {
                    for (int i = t->topLevelItemCount() - 1; i >= 0; --i)
                        if (gone.contains(pathOf(t->topLevelItem(i)))) {
                            delete t->takeTopLevelItem(i);
                            ++self->m_removed;
                        }
                    continue;
                }
                // Many at once (the sources of a move made elsewhere): the list is taken out
                // and put back without them, one change of the list each way.
                const QList<QTreeWidgetItem *> selected = t->selectedItems();
                QList<QTreeWidgetItem *> all = t->invisibleRootItem()->takeChildren();
                QList<QTreeWidgetItem *> kept;
                QSet<QTreeWidgetItem *> removed;
                kept.reserve(all.size());
                for (QTreeWidgetItem *item : std::as_const(all)) {
                    if (gone.contains(pathOf(item)))
                        removed.insert(item);
                    else
                        kept << item;
                }
                t->addTopLevelItems(kept);
                for (QTreeWidgetItem *item : selected)
                    if (!removed.contains(item))
                        item->setSelected(true);
                self->m_removed += int(removed.size());
                // The removed items are freed only after the kept ones are back in the tree.
                qDeleteAll(removed);
            }
        });
        return true;
    });
}
