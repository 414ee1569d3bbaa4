#include "folderwatch.h"

#include "drives.h"
#include "drivetable.h"
#include "fsdetail.h"
#include "hostname.h"
#include "pathmap.h"

#include <QFile>
#include <QHash>
#include <QMetaObject>
#include <QPointer>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr uint32_t kMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE | IN_ATTRIB
                           | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_EXCL_UNLINK;

std::atomic<quint64> g_nextId{1};
std::atomic<int> g_kernelWatches{0};
std::atomic<int> g_coalesceMs{200};

} // namespace

// The one reader of the kernel's notifications. It is made once and never deleted: leaving
// the program must not wait for a thread that may be held by a drive that does not answer.
class WatchHub
{
public:
    struct Command
    {
        bool add;
        quint64 id;
        QString folder;
    };

    static WatchHub &instance()
    {
        static WatchHub *hub = new WatchHub;
        return *hub;
    }

    void subscribe(FolderWatcher *w)
    {
        const std::lock_guard lock(m_mutex);
        m_subscribers.insert(w->m_id, w);
    }
    void unsubscribe(FolderWatcher *w)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_subscribers.remove(w->m_id);
        }
        for (const QString &f : std::as_const(w->m_folders))
            command(Command{false, w->m_id, f});
    }
    void command(Command c);

private:
    WatchHub();
    void run();
    void handleCommands();
    void addFolder(quint64 id, const QString &folder);
    void removeFolder(quint64 id, const QString &folder);
    // On a thread of its own: a folder on a drive that does not answer holds that thread,
    // never the reading of the notifications of the others.
    void resolve(const QStringList &folders);
    void resolved();
    void readEvents();
    void markGone(int wd);
    void markDirty(int wd);
    int reportDue(); // ms until the next report is due, -1 for none
    void post(quint64 id, std::function<void(FolderWatcher *)> f);
    void postState(quint64 id, const QString &folder, WatchState s);
    void release(int wd, const QString &folder);

    struct Resolved
    {
        QString folder;
        int wd = -1;
        WatchState state = WatchState::Missing;
        bool windowsNames = false;
    };

    // Shared with the window thread and the resolving threads.
    std::mutex m_mutex;
    std::vector<Command> m_commands;
    std::vector<Resolved> m_resolved;
    QHash<quint64, FolderWatcher *> m_subscribers;
    int m_inotify = -1;
    int m_wake = -1;

    // The watch thread's own.
    struct Entry
    {
        int wd = -1;
        bool resolving = false;
        bool windowsNames = false;
        WatchState state = WatchState::Pending;
        QHash<quint64, int> refs;
    };
    struct Pending
    {
        bool dirty = false;
        std::int64_t lastReportNs = 0;
        std::int64_t lastChangeNs = 0;
        QList<QPair<QString, QString>> renames;
    };
    QHash<QString, Entry> m_entries;                  // by folder
    QHash<int, QStringList> m_folders;                // the folders of a kernel watch
    QHash<int, Pending> m_pending;                    // by kernel watch
    QHash<uint32_t, QPair<int, QString>> m_movedFrom; // cookie -> watch, old name
    QStringList m_toResolve;
};

WatchHub::WatchHub()
{
    m_inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    m_wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    std::thread([this] { run(); }).detach();
}

void WatchHub::command(Command c)
{
    {
        const std::lock_guard lock(m_mutex);
        m_commands.push_back(std::move(c));
    }
    const uint64_t one = 1;
    if (m_wake >= 0) [[maybe_unused]]
        const auto n = ::write(m_wake, &one, sizeof one);
}

void WatchHub::post(quint64 id, std::function<void(FolderWatcher *)> f)
{
    // Under the lock, so that a watcher being destroyed is either still there to receive
    // (its destruction then drops what was posted) or already gone from the table.
    const std::lock_guard lock(m_mutex);
    FolderWatcher *w = m_subscribers.value(id);
    if (!w)
        return;
    // What this thread wrote before posting is seen by f: the hand-over is ordered by an atomic
    // of our own as well as by Qt's event queue, whose lock the thread sanitizer cannot see.
    static std::atomic<quint64> order{0};
    order.fetch_add(1, std::memory_order_release);
    QMetaObject::invokeMethod(
        w,
        [w, f = std::move(f)] {
            order.load(std::memory_order_acquire);
            f(w);
        },
        Qt::QueuedConnection);
}

void WatchHub::postState(quint64 id, const QString &folder, WatchState s)
{
    post(id, [folder, s](FolderWatcher *w) {
        if (!w->m_folders.contains(folder))
            return;
        w->m_states.insert(folder, s);
        emit w->stateChanged(folder, s);
    });
}

void WatchHub::run()
{
    for (;;) {
        pollfd fds[2] = {{m_wake, POLLIN, 0}, {m_inotify, POLLIN, 0}};
        const int timeout = reportDue();
        const int n = ::poll(fds, m_inotify >= 0 ? 2 : 1, timeout);
        if (n < 0 && errno != EINTR)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (fds[0].revents & POLLIN) {
            uint64_t count;
            [[maybe_unused]] const auto r = ::read(m_wake, &count, sizeof count);
        }
        handleCommands();
        if (m_inotify >= 0 && (fds[1].revents & POLLIN))
            readEvents();
    }
}

void WatchHub::handleCommands()
{
    std::vector<Command> commands;
    {
        const std::lock_guard lock(m_mutex);
        commands.swap(m_commands);
    }
    for (const Command &c : commands) {
        if (c.add)
            addFolder(c.id, c.folder);
        else
            removeFolder(c.id, c.folder);
    }
    resolved();
    if (!m_toResolve.isEmpty())
        std::thread([this, folders = std::exchange(m_toResolve, {})] { resolve(folders); }).detach();
}

void WatchHub::addFolder(quint64 id, const QString &folder)
{
    Entry &e = m_entries[folder];
    ++e.refs[id];
    if (e.resolving)
        return; // every watcher of it hears when it is known
    // A folder that was not there may be by now: it is looked for again.
    if (e.state != WatchState::Pending && e.state != WatchState::Missing) {
        postState(id, folder, e.state);
        return;
    }
    e.state = WatchState::Pending;
    e.resolving = true;
    m_toResolve << folder;
}

void WatchHub::resolve(const QStringList &folders)
{
    QList<MountEntry> mounts;
    QFile f(QStringLiteral("/proc/self/mounts"));
    if (f.open(QIODevice::ReadOnly))
        mounts = parseMountTable(f.readAll());
    for (const QString &folder : folders) {
        Resolved r;
        r.folder = folder;
        // A network drive is never touched: its server may not answer.
        if (driveType(folder.left(2)) == DriveType::Remote) {
            r.state = WatchState::NoNotifications;
        } else if (const QByteArray host = toHost(folder); host.isEmpty()) {
            r.state = WatchState::Missing;
        } else if (const QString fs = fileSystemOf(host, mounts); isNetworkFileSystem(fs)) {
            r.state = WatchState::NoNotifications;
        } else if (m_inotify < 0) {
            r.state = WatchState::LimitReached;
        } else {
            r.wd = inotify_add_watch(m_inotify, host.constData(), kMask);
            if (r.wd < 0) {
                r.state = errno == ENOSPC || errno == ENOMEM ? WatchState::LimitReached : WatchState::Missing;
            } else {
                r.windowsNames = detail::windowsNamesAt(host);
                // A file system in user space reports what this machine does through it,
                // not what its server or another machine does.
                r.state = fs.startsWith(QLatin1String("fuse")) ? WatchState::Partial : WatchState::Watching;
            }
        }
        {
            const std::lock_guard lock(m_mutex);
            m_resolved.push_back(std::move(r));
        }
        const uint64_t one = 1;
        [[maybe_unused]] const auto n = ::write(m_wake, &one, sizeof one);
    }
}

void WatchHub::resolved()
{
    std::vector<Resolved> results;
    {
        const std::lock_guard lock(m_mutex);
        results.swap(m_resolved);
    }
    for (Resolved &r : results) {
        auto it = m_entries.find(r.folder);
        if (it == m_entries.end() || !it->resolving) {
            // Let go meanwhile: its watch goes unless another folder shares it.
            if (r.wd >= 0 && !m_folders.contains(r.wd))
                inotify_rm_watch(m_inotify, r.wd);
            continue;
        }
        it->resolving = false;
        it->state = r.state;
        it->windowsNames = r.windowsNames;
        if (r.wd >= 0) {
            it->wd = r.wd;
            QStringList &names = m_folders[r.wd];
            if (names.isEmpty())
                g_kernelWatches.fetch_add(1);
            names.append(r.folder);
        }
        for (auto ref = it->refs.cbegin(); ref != it->refs.cend(); ++ref)
            postState(ref.key(), r.folder, r.state);
    }
}

void WatchHub::release(int wd, const QString &folder)
{
    auto it = m_folders.find(wd);
    if (it == m_folders.end())
        return;
    it->removeOne(folder);
    if (!it->isEmpty())
        return;
    m_folders.erase(it);
    m_pending.remove(wd);
    inotify_rm_watch(m_inotify, wd);
    g_kernelWatches.fetch_sub(1);
}

void WatchHub::removeFolder(quint64 id, const QString &folder)
{
    auto it = m_entries.find(folder);
    if (it == m_entries.end())
        return;
    auto ref = it->refs.find(id);
    if (ref != it->refs.end() && --*ref <= 0)
        it->refs.erase(ref);
    if (!it->refs.isEmpty())
        return;
    if (it->wd >= 0)
        release(it->wd, folder);
    m_entries.erase(it);
}

void WatchHub::markGone(int wd)
{
    const QStringList folders = m_folders.value(wd);
    for (const QString &folder : folders) {
        Entry &e = m_entries[folder];
        e.state = WatchState::Missing;
        for (auto it = e.refs.cbegin(); it != e.refs.cend(); ++it) {
            postState(it.key(), folder, e.state);
            post(it.key(), [folder](FolderWatcher *w) {
                if (w->m_folders.contains(folder))
                    emit w->gone(folder);
            });
        }
        release(wd, folder);
        e.wd = -1;
    }
}

void WatchHub::markDirty(int wd)
{
    Pending &p = m_pending[wd];
    p.dirty = true;
    p.lastChangeNs = FolderWatcher::nowNs();
}

void WatchHub::readEvents()
{
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(m_inotify, buffer, sizeof buffer);
        if (n <= 0)
            break;
        for (char *p = buffer; p < buffer + n;) {
            const auto *ev = reinterpret_cast<const inotify_event *>(p);
            p += sizeof(inotify_event) + ev->len;
            if (ev->mask & IN_Q_OVERFLOW) {
                // Events were lost: every folder may have changed.
                for (auto it = m_folders.cbegin(); it != m_folders.cend(); ++it)
                    markDirty(it.key());
                continue;
            }
            if (!m_folders.contains(ev->wd))
                continue;
            if (ev->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED)) {
                markGone(ev->wd);
                continue;
            }
            if (!(ev->mask & (IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO)) && ev->len > 0
                && qstrcmp(ev->name, ".hidden") != 0) {
                // A file written or touched: the trees show names, and its name stays. Only
                // the folder's list of hidden names changes what is shown.
                continue;
            }
            if (ev->mask & (IN_MOVED_FROM | IN_MOVED_TO)) {
                const QString folder = m_folders.value(ev->wd).value(0);
                const QString name = decodeHostName(QByteArray(ev->name), m_entries.value(folder).windowsNames);
                if (ev->mask & IN_MOVED_FROM) {
                    m_movedFrom.insert(ev->cookie, {ev->wd, name});
                } else if (auto from = m_movedFrom.find(ev->cookie); from != m_movedFrom.end()) {
                    if (from->first == ev->wd && m_pending[ev->wd].renames.size() < 1000)
                        m_pending[ev->wd].renames.append({from->second, name});
                    m_movedFrom.erase(from);
                }
            }
            markDirty(ev->wd);
        }
    }
    // A move whose other half did not come is a plain delete or create.
    if (m_movedFrom.size() > 1000)
        m_movedFrom.clear();
}

int WatchHub::reportDue()
{
    const std::int64_t now = FolderWatcher::nowNs();
    const std::int64_t gap = std::int64_t(FolderWatcher::coalesceMs()) * 1'000'000;
    std::int64_t next = -1;
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
        Pending &p = *it;
        if (!p.dirty)
            continue;
        const std::int64_t due = p.lastReportNs + gap;
        if (due > now) {
            if (next < 0 || due - now < next)
                next = due - now;
            continue;
        }
        p.dirty = false;
        p.lastReportNs = now;
        const std::int64_t last = p.lastChangeNs;
        const QList<QPair<QString, QString>> renames = std::exchange(p.renames, {});
        for (const QString &folder : m_folders.value(it.key())) {
            const Entry e = m_entries.value(folder);
            for (auto r = e.refs.cbegin(); r != e.refs.cend(); ++r)
                post(r.key(), [folder, last, renames](FolderWatcher *w) {
                    if (w->m_folders.contains(folder))
                        emit w->changed(folder, last, renames);
                });
        }
    }
    return next < 0 ? -1 : int((next + 999'999) / 1'000'000);
}

// ---------------------------------------------------------------------------------------

FolderWatcher::FolderWatcher(QObject *parent) : QObject(parent), m_id(g_nextId.fetch_add(1))
{
    WatchHub::instance().subscribe(this);
}

FolderWatcher::~FolderWatcher() { WatchHub::instance().unsubscribe(this); }

void FolderWatcher::setFolders(const QStringList &folders)
{
    QStringList wanted;
    for (const QString &f : folders)
        if (!f.isEmpty() && !wanted.contains(f))
            wanted << f;
    WatchHub &hub = WatchHub::instance();
    for (const QString &f : std::as_const(m_folders)) {
        if (!wanted.contains(f)) {
            hub.command({false, m_id, f});
            m_states.remove(f);
        }
    }
    for (const QString &f : std::as_const(wanted)) {
        if (!m_folders.contains(f)) {
            hub.command({true, m_id, f});
            m_states.insert(f, WatchState::Pending);
        }
    }
    m_folders = wanted;
}

WatchState FolderWatcher::state(const QString &folder) const { return m_states.value(folder, WatchState::Missing); }

std::int64_t FolderWatcher::nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int FolderWatcher::coalesceMs() { return g_coalesceMs.load(); }

void FolderWatcher::setCoalesceMs(int ms) { g_coalesceMs.store(ms); }

int FolderWatcher::kernelWatches() { return g_kernelWatches.load(); }

} // namespace platform
