#include "livetrees.h"

#include "commandscope.h"
#include "win.h"

#include "engine/helpers.h"
#include "engine/job.h"
#include "engine/listingjob.h"
#include "platform/files.h"
#include "platform/listorder.h"
#include "platform/winpath.h"
#include "trees/strukturnode.h"
#include "trees/treeicons.h"

#include <QGuiApplication>
#include <QScrollBar>
#include <QTreeWidget>

#include <memory>

namespace {

// New entries go in as runs, one change of the model per run of neighbours, and gone ones
// one by one; past this many such steps the children are taken out and put back in their
// new order instead, in two steps whatever the change.
constexpr int kRegroupAt = 64;

QString keyOf(bool folder, const QString &name) { return (folder ? QLatin1Char('D') : QLatin1Char('F')) + name; }

bool isFolderNode(const QTreeWidgetItem *node)
{
    if (node->type() == TStrukturNode::NodeType)
        return static_cast<const TStrukturNode *>(node)->record().filnavn.isEmpty();
    return TStrukturNode::recordOf(node).filnavn.isEmpty();
}

bool listedNode(const QTreeWidgetItem *node) { return node->data(0, ListedAtRole).isValid(); }

std::int64_t listedAt(const QTreeWidgetItem *node) { return node->data(0, ListedAtRole).toLongLong(); }

// The expanded nodes whose children are a listing, depth first.
void listedExpanded(QTreeWidgetItem *parent, QList<QTreeWidgetItem *> &out)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem *node = parent->child(i);
        if (!node->isExpanded())
            continue;
        if (listedNode(node))
            out << node;
        listedExpanded(node, out);
    }
}

} // namespace

LiveTrees::LiveTrees(Twinform *window)
    : QObject(window), m_window(window), m_folderTree(window->controls().MappeStruktur),
      m_fileTree(window->controls().FilStruktur)
{
    m_refresh.setSingleShot(true);
    m_refresh.setInterval(0);
    connect(&m_refresh, &QTimer::timeout, this, &LiveTrees::refreshWatched);
    m_retry.setSingleShot(true);
    m_retry.setInterval(100);
    connect(&m_retry, &QTimer::timeout, this, &LiveTrees::processPending);

    connect(&m_watcher, &platform::FolderWatcher::changed, this, &LiveTrees::changed);
    connect(&m_watcher, &platform::FolderWatcher::gone, this, &LiveTrees::gone);
    connect(&m_watcher, &platform::FolderWatcher::stateChanged, this,
            [this](const QString &folder, platform::WatchState s) {
                if (!platform::needsCheck(s))
                    return;
                recordTimes({folder});
                if ((s == platform::WatchState::NoNotifications || s == platform::WatchState::LimitReached)
                    && folder == m_window->funkX->FilMappe() && !m_told.contains(folder)) {
                    m_told.insert(folder);
                    m_window->showHint(s == platform::WatchState::LimitReached
                                           ? QStringLiteral("Systemets grænse for overvågede mapper er nået: mappen "
                                                            "opdateres, når vinduet får fokus, eller med F5")
                                           : QStringLiteral("Ændringer i en netværksmappe meldes ikke: mappen "
                                                            "opdateres, når vinduet får fokus, eller med F5"));
                }
            });

    // What is shown changes with every listing and every expansion: the watched folders are
    // worked out again once the window has handled what it is doing.
    connect(m_folderTree, &QTreeWidget::itemExpanded, this, &LiveTrees::scheduleRefresh);
    connect(m_folderTree, &QTreeWidget::itemCollapsed, this, &LiveTrees::scheduleRefresh);
    for (QTreeWidget *tree : {m_folderTree, m_fileTree}) {
        QAbstractItemModel *model = tree->model();
        connect(model, &QAbstractItemModel::modelReset, this, &LiveTrees::scheduleRefresh);
        connect(model, &QAbstractItemModel::rowsInserted, this, &LiveTrees::scheduleRefresh);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &LiveTrees::scheduleRefresh);
    }
    // Coming back from another program: what could not be watched is checked.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s == Qt::ApplicationActive)
            checkUnwatched();
    });
}

LiveTrees::~LiveTrees()
{
    if (m_check)
        m_check->cancel();
}

bool LiveTrees::busy() const
{
    if (!m_pending.isEmpty() || m_refresh.isActive() || m_check)
        return true;
    for (const Folder &f : m_folders)
        if (f.running)
            return true;
    return false;
}

void LiveTrees::scheduleRefresh()
{
    if (!m_refresh.isActive())
        m_refresh.start();
}

void LiveTrees::refreshWatched()
{
    if (m_window->isClosed()) {
        m_watcher.setFolders({});
        return;
    }
    QStringList folders;
    const QString fileFolder = m_window->funkX->FilMappe();
    if (!fileFolder.isEmpty())
        folders << fileFolder;
    QList<QTreeWidgetItem *> nodes;
    listedExpanded(m_folderTree->invisibleRootItem(), nodes);
    for (QTreeWidgetItem *node : std::as_const(nodes))
        folders << TStrukturNode::recordOf(node).mappe;
    m_watcher.setFolders(folders);
    const QStringList now = m_watcher.folders();
    for (auto it = m_folders.begin(); it != m_folders.end();) {
        if (!now.contains(it.key()) && !it->running) {
            m_pending.remove(it.key());
            it = m_folders.erase(it);
        } else {
            ++it;
        }
    }
}

QList<QTreeWidgetItem *> LiveTrees::folderNodes(const QString &folder) const
{
    QList<QTreeWidgetItem *> nodes, out;
    listedExpanded(m_folderTree->invisibleRootItem(), nodes);
    for (QTreeWidgetItem *node : std::as_const(nodes))
        if (TStrukturNode::recordOf(node).mappe == folder)
            out << node;
    return out;
}

void LiveTrees::changed(const QString &folder, std::int64_t lastNs, const QList<QPair<QString, QString>> &renames)
{
    Folder &f = m_folders[folder];
    f.seenNs = std::max(f.seenNs, lastNs);
    f.renames += renames;
    if (f.running)
        f.again = true;
    else
        m_pending.insert(folder);
    processPending();
}

bool LiveTrees::windowBusy() const
{
    // A command of the window (a paste, a rename being typed): the trees are its own until
    // it has ended.
    return CommandScope::running(m_window) || !m_window->funkReady;
}

bool LiveTrees::blocked(const QString &folder) const
{
    // The engine lists a tree that shows the folder: that tree is its own until the listing
    // has ended (a listing that hangs on a drive holds that tree only).
    return (m_window->funkX->FilMappe() == folder && m_window->funkX->fileListingRunning())
           || (m_window->funkX->folderListingRunning() && !folderNodes(folder).isEmpty());
}

bool LiveTrees::covered(const QString &folder, const Folder &f) const
{
    // Every place that shows the folder was listed after its last change (also true when
    // nothing shows it any more).
    if (m_window->funkX->FilMappe() == folder
        && std::max<std::int64_t>(m_window->funkX->fileTreeListedNs(), f.fileTreeNs) < f.seenNs)
        return false;
    for (QTreeWidgetItem *node : folderNodes(folder))
        if (listedAt(node) < f.seenNs)
            return false;
    return true;
}

void LiveTrees::processPending()
{
    if (m_pending.isEmpty() || m_window->isClosed())
        return;
    if (windowBusy()) {
        m_retry.start();
        return;
    }
    const QSet<QString> pending = std::exchange(m_pending, {});
    for (const QString &folder : pending) {
        auto it = m_folders.find(folder);
        if (it == m_folders.end())
            continue;
        if (blocked(folder)) {
            m_pending.insert(folder);
            m_retry.start();
        } else if (it->running) {
            it->again = true;
        } else if (covered(folder, *it)) {
            it->renames.clear();
        } else {
            relist(folder);
        }
    }
}

void LiveTrees::relist(const QString &folder)
{
    Folder &f = m_folders[folder];
    f.running = true;
    f.again = false;
    const QList<QPair<QString, QString>> renames = std::exchange(f.renames, {});
    const std::int64_t startNs = platform::FolderWatcher::nowNs();
    // The folder tree needs the subfolders only; the file tree everything.
    const bool foldersOnly = m_window->funkX->FilMappe() != folder;
    auto *job = new FolderListingJob(folder, foldersOnly);
    auto entries = std::make_shared<QList<platform::ListedEntry>>();
    auto files = std::make_shared<QList<platform::ListedEntry>>();
    connect(job, &FolderListingJob::batchReady, this, [entries, files](const QList<platform::ListedEntry> &batch) {
        // Each batch brings folders and files each in listing order, after those before.
        for (const platform::ListedEntry &e : batch)
            (e.folder ? *entries : *files) << e;
    });
    connect(job, &Job::finished, this, [this, job, folder, startNs, entries, files, renames](bool completed) {
        *entries += *files;
        listed(folder, startNs, *entries, renames, job->missing(), completed);
    });
    job->start();
}

void LiveTrees::listed(const QString &folder, std::int64_t startNs, const QList<platform::ListedEntry> &entries,
                       const QList<QPair<QString, QString>> &renames, bool missing, bool completed)
{
    auto it = m_folders.find(folder);
    if (it == m_folders.end() || m_window->isClosed())
        return;
    it->running = false;
    if (missing) {
        gone(folder);
        return;
    }
    if (windowBusy() || blocked(folder)) {
        // Listed in vain: the window's own command or listing came between; tried again
        // when it has ended (and dropped then if that showed the change already).
        it->renames = renames + it->renames;
        m_pending.insert(folder);
        processPending();
        return;
    }
    if (!completed) {
        // The folder cannot be read now: the tree keeps what it shows until it can.
        if (it->again) {
            m_pending.insert(folder);
            processPending();
        }
        return;
    }
    bool any = false;
    if (m_window->funkX->FilMappe() == folder && m_window->funkX->fileTreeListedNs() < startNs) {
        any = apply(m_fileTree, m_fileTree->invisibleRootItem(), folder, entries, renames) || any;
        it->fileTreeNs = startNs;
    }
    QList<platform::ListedEntry> subfolders;
    for (const platform::ListedEntry &e : entries)
        if (e.folder)
            subfolders << e;
    for (QTreeWidgetItem *node : folderNodes(folder)) {
        if (listedAt(node) >= startNs)
            continue;
        any = apply(m_folderTree, node, folder, subfolders, renames) || any;
        node->setData(0, ListedAtRole, qint64(startNs));
    }
    if (any)
        ++m_updates;
    if (it->again) {
        m_pending.insert(folder);
        processPending();
    }
}

bool LiveTrees::apply(QTreeWidget *tree, QTreeWidgetItem *parent, const QString &folder,
                      const QList<platform::ListedEntry> &entries, const QList<QPair<QString, QString>> &renames)
{
    const bool fileTree = tree == m_fileTree;
    const QString base = MedSkilletegn(folder);
    const auto makeNode = [&](const platform::ListedEntry &e) -> QTreeWidgetItem * {
        if (!fileTree)
            return new TStrukturNode(e.name, TreeImages::Folders, FolderImg::Folder,
                                     StrukturRec{base + e.name, QString(), kindFolder});
        if (e.folder)
            return new TStrukturNode(e.name, TreeImages::Files, FileImg::Folder,
                                     StrukturRec{base + e.name, QString(), kindFolder});
        return new TStrukturNode(e.name, TreeImages::Files, fileImageIndex(fileExtension(e.name)),
                                 StrukturRec{QString(), base + e.name, kindFile});
    };

    // The node that each entry of the listing keeps (null: a new node), and the nodes that
    // go. Both sides are in listing order, folders first, so one walk through them pairs
    // them; a tree not in that order (a node renamed in place) is paired by name instead.
    const int count = parent->childCount();
    QList<QTreeWidgetItem *> keep(entries.size(), nullptr);
    QList<QTreeWidgetItem *> remove;
    const auto compare = [](bool folderA, const QString &a, bool folderB, const QString &b) {
        if (folderA != folderB)
            return folderA ? -1 : 1;
        return platform::compareListOrder(a, b);
    };
    bool paired = true;
    {
        qsizetype j = 0;
        bool prevFolder = true;
        QString prev;
        for (int i = 0; i < count && paired; ++i) {
            QTreeWidgetItem *node = parent->child(i);
            const bool folderNode = isFolderNode(node);
            const QString name = node->text(0);
            const bool same = j < entries.size() && entries.at(j).folder == folderNode && entries.at(j).name == name;
            // Most nodes stay as they are: only where the two sides part is the order
            // looked at, and whether the tree is in listing order there.
            if (!same && i > 0 && compare(prevFolder, prev, folderNode, name) >= 0) {
                paired = false;
                break;
            }
            prevFolder = folderNode;
            prev = name;
            if (same) {
                keep[j++] = node;
                continue;
            }
            int c = 1;
            while (j < entries.size() && (c = compare(folderNode, name, entries.at(j).folder, entries.at(j).name)) > 0)
                ++j;
            if (c == 0 && j < entries.size())
                keep[j++] = node;
            else
                remove << node;
        }
    }
    if (!paired) {
        keep.fill(nullptr);
        remove.clear();
        QHash<QString, QTreeWidgetItem *> shown;
        for (int i = 0; i < count; ++i) {
            QTreeWidgetItem *node = parent->child(i);
            const QString key = keyOf(isFolderNode(node), node->text(0));
            if (shown.contains(key))
                remove << node;
            else
                shown.insert(key, node);
        }
        for (qsizetype j = 0; j < entries.size(); ++j)
            keep[j] = shown.take(keyOf(entries.at(j).folder, entries.at(j).name));
        remove += shown.values();
    }

    // A node renamed outside stays the same node (and so selected) under its new name.
    QSet<QTreeWidgetItem *> renamedNodes;
    if (!renames.isEmpty() && !remove.isEmpty()) {
        QHash<QString, qsizetype> added;
        for (qsizetype j = 0; j < entries.size(); ++j)
            if (!keep.at(j))
                added.insert(keyOf(entries.at(j).folder, entries.at(j).name), j);
        for (const auto &[from, to] : renames) {
            for (qsizetype r = 0; r < remove.size(); ++r) {
                QTreeWidgetItem *node = remove.at(r);
                if (node->text(0) != from)
                    continue;
                const bool folderKind = isFolderNode(node);
                const qsizetype j = added.value(keyOf(folderKind, to), -1);
                if (j < 0)
                    continue;
                std::unique_ptr<QTreeWidgetItem> fresh(makeNode(entries.at(j)));
                node->setText(0, to);
                node->setData(0, StrukturRole, fresh->data(0, StrukturRole));
                node->setData(0, ImageIndexRole, fresh->data(0, ImageIndexRole));
                // Its listed children stood for the old path.
                qDeleteAll(node->takeChildren());
                node->setData(0, ListedAtRole, QVariant());
                keep[j] = node;
                added.remove(keyOf(folderKind, to));
                remove.removeAt(r);
                renamedNodes.insert(node);
                break;
            }
        }
    }
    int added = 0, runs = 0;
    for (qsizetype j = 0; j < keep.size(); ++j)
        if (!keep.at(j)) {
            ++added;
            if (j == 0 || keep.at(j - 1))
                ++runs;
        }
    if (remove.isEmpty() && added == 0 && renamedNodes.isEmpty())
        return false;
    const QSet<QTreeWidgetItem *> goes(remove.cbegin(), remove.cend());
    const auto gone = [&](QTreeWidgetItem *node) {
        for (QTreeWidgetItem *n = node; n && n != parent; n = n->parent())
            if (goes.contains(n))
                return true;
        return false;
    };

    // What the user sees of the tree, to be kept.
    QTreeWidgetItem *current = tree->currentItem();
    const int currentRow = current && current->parent() == parent ? parent->indexOfChild(current) : -1;
    const bool currentGoes = current && gone(current);
    // Sorted before any node is deleted: a selected node that goes may be freed below.
    QList<QTreeWidgetItem *> selectedKept;
    bool selectionChanged = false;
    for (QTreeWidgetItem *node : tree->selectedItems()) {
        if (gone(node))
            selectionChanged = true;
        else
            selectedKept << node;
    }
    QList<QTreeWidgetItem *> expanded;
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem *node = parent->child(i);
        if (node->childCount() > 0 && node->isExpanded() && !goes.contains(node))
            expanded << node;
    }
    QScrollBar *bar = tree->verticalScrollBar();
    const int scroll = bar->value();
    QTreeWidgetItem *anchor = scroll > 0 ? tree->itemAt(0, 0) : nullptr;
    if (anchor && gone(anchor))
        anchor = nullptr;

    const bool signalsWere = tree->blockSignals(true);
    const bool updatesWere = tree->updatesEnabled();
    tree->setUpdatesEnabled(false);
    if (int(remove.size()) + runs + int(renamedNodes.size()) >= kRegroupAt) {
        // Out all at once, back in the new order: one change of the model each way.
        parent->takeChildren();
        QList<QTreeWidgetItem *> order;
        order.reserve(entries.size());
        for (qsizetype j = 0; j < entries.size(); ++j)
            order << (keep.at(j) ? keep.at(j) : makeNode(entries.at(j)));
        qDeleteAll(remove);
        parent->addChildren(order);
        for (QTreeWidgetItem *node : std::as_const(expanded))
            node->setExpanded(true);
    } else {
        qDeleteAll(remove);
        // The kept nodes are in listing order already (unless renamed): new ones go into
        // the gaps, a renamed one moves to its place.
        int row = 0;
        QList<QTreeWidgetItem *> run;
        const auto flush = [&] {
            if (run.isEmpty())
                return;
            parent->insertChildren(row, run);
            row += int(run.size());
            run.clear();
        };
        for (qsizetype j = 0; j < entries.size(); ++j) {
            QTreeWidgetItem *node = keep.at(j);
            if (!node) {
                run << makeNode(entries.at(j));
                continue;
            }
            flush();
            if (parent->child(row) != node) {
                const bool wasExpanded = node->isExpanded();
                parent->takeChild(parent->indexOfChild(node));
                parent->insertChild(row, node);
                node->setExpanded(wasExpanded);
            }
            ++row;
        }
        flush();
    }
    // The selection and the current node as they were; a current node that went is
    // followed by its neighbour (in the file tree) or by the folder it was in.
    for (QTreeWidgetItem *node : std::as_const(selectedKept)) {
        if (!node->isSelected())
            node->setSelected(true);
    }
    if (currentGoes) {
        QTreeWidgetItem *next = nullptr;
        if (fileTree && parent->childCount() > 0)
            next = parent->child(std::clamp(currentRow, 0, parent->childCount() - 1));
        else if (!fileTree)
            next = parent;
        if (next) {
            const bool none = tree->selectedItems().isEmpty();
            tree->setCurrentItem(next, 0, none ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate);
        }
        selectionChanged = true;
    } else if (current && tree->currentItem() != current) {
        tree->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    }
    if (anchor)
        tree->scrollToItem(anchor, QAbstractItemView::PositionAtTop);
    else
        bar->setValue(scroll);
    tree->setUpdatesEnabled(updatesWere);
    tree->blockSignals(signalsWere);

    if (currentGoes || (current && renamedNodes.contains(current)))
        followCurrent(tree);
    if (selectionChanged)
        emit tree->itemSelectionChanged();
    return true;
}

void LiveTrees::followCurrent(QTreeWidget *tree)
{
    // The engine names the selected element by its path: it follows the node now current,
    // and the main window's fields follow once this update is through.
    THandlinger *funk = m_window->funkX;
    const StrukturRec rec = TStrukturNode::recordOf(tree->currentItem());
    if (tree == m_fileTree) {
        funk->setFilnavn(rec.filnavn);
        funk->setFilMappeMappe(rec.mappe);
    } else if (!rec.mappe.isEmpty()) {
        funk->setDirMappe(rec.mappe);
    }
    const int which = tree == m_fileTree ? 2 : 1;
    QTimer::singleShot(0, this, [this, which] {
        if (!m_window->isClosed() && !windowBusy() && m_window->funkX->AktiveStruktur() == which)
            m_window->DirectoryChange(which == 1);
    });
}

void LiveTrees::gone(const QString &folder)
{
    // The folder tree follows through the folder's parent, whose listing loses it. The file
    // tree shows the nearest folder above that is still there; looked for on a worker, as a
    // drive that has just gone may not answer at once.
    for (QTreeWidgetItem *node : folderNodes(folder)) {
        QTreeWidgetItem *parent = node->parent();
        if (parent && listedNode(parent))
            continue; // the parent's listing takes it out
        // A drive or a folder of a home-made structure stays, without what it held.
        QTreeWidgetItem *current = m_folderTree->currentItem();
        bool within = false;
        for (QTreeWidgetItem *n = current ? current->parent() : nullptr; n && !within; n = n->parent())
            within = n == node;
        qDeleteAll(node->takeChildren());
        node->setData(0, ListedAtRole, QVariant());
        if (within) {
            m_folderTree->setCurrentItem(node);
            followCurrent(m_folderTree);
        }
    }
    if (m_window->funkX->FilMappe() != folder)
        return;
    QPointer<LiveTrees> self(this);
    startJob([self, folder](std::stop_token stop) {
        QString above = folder;
        while (!stop.stop_requested()) {
            const QString up = winpath::parent(above);
            if (up == above || up.isEmpty())
                break;
            above = winpath::withoutTrailingSeparator(up);
            if (platform::folderExists(above))
                break;
        }
        // The worker's own values are moved, never shared, into what the window thread runs:
        // a copy would leave the worker to free them after the window thread has read them,
        // ordered only inside Qt, where the thread sanitizer cannot see it.
        Job::toWindowThread([self, folder, above = std::move(above)] {
            if (!self || self->m_window->isClosed() || self->m_window->funkX->FilMappe() != folder)
                return;
            if (self->windowBusy()) {
                // Told again once the window's own work has ended.
                QTimer::singleShot(100, self, [self, folder] {
                    if (self)
                        self->gone(folder);
                });
                return;
            }
            Twinform *w = self->m_window;
            w->funkX->showFolderInFileTree(above, false);
            if (w->funkX->AktiveStruktur() == 2)
                w->DirectoryChange(true);
        });
        return true;
    });
}

void LiveTrees::recordTimes(const QStringList &folders)
{
    QPointer<LiveTrees> self(this);
    m_check = startJob([self, folders](std::stop_token stop) {
        QList<QPair<QString, qint64>> times;
        for (const QString &f : folders) {
            if (stop.stop_requested())
                return false;
            platform::EntryInfo info;
            times.append({f, platform::entryInfo(f, info) ? info.modifiedMs : -2});
        }
        Job::toWindowThread([self, times = std::move(times)] { // moved, not shared (see gone())
            if (!self)
                return;
            const std::int64_t now = platform::FolderWatcher::nowNs();
            for (const auto &[folder, ms] : times) {
                auto it = self->m_folders.find(folder);
                if (it == self->m_folders.end()) {
                    if (!self->m_watcher.folders().contains(folder))
                        continue;
                    it = self->m_folders.insert(folder, Folder{});
                }
                const bool moved = it->mtimeMs != -1 && it->mtimeMs != ms;
                it->mtimeMs = ms;
                if (moved)
                    self->changed(folder, now, {});
            }
        });
        return true;
    });
}

void LiveTrees::checkUnwatched()
{
    QStringList folders;
    for (const QString &f : m_watcher.folders())
        if (platform::needsCheck(m_watcher.state(f)))
            folders << f;
    if (!folders.isEmpty())
        recordTimes(folders);
}
