/*
 * Mounts a FUSE file system served by a python child whose every operation sleeps, so any look at
 * a path under the mount point blocks until the child is ended and the mount removed. mount()
 * starts the child, waits up to five seconds for the point to show in the mount table, then starts
 * a watch thread that lets the share go after releaseAfterMs unless release() wakes it first.
 * release() and that thread both end in letGo(), and only the first caller acts.
 */
#include "hungshare.h"

#include "childprocess.h"

#include <QFile>
#include <QTest>

#include <chrono>

#include <unistd.h>

namespace {

// True when the mount table holds point as a whole space-separated field, so a longer path that
// merely starts with point does not match.
bool mounted(const QString &point)
{
    QFile mounts(QStringLiteral("/proc/self/mounts"));
    return mounts.open(QIODevice::ReadOnly) && mounts.readAll().contains(' ' + QFile::encodeName(point) + ' ');
}

} // namespace

QString HungShare::mount(int releaseAfterMs)
{
    if (::geteuid() != 0 || ::access("/dev/fuse", R_OK | W_OK) != 0)
        return QStringLiteral("mounting FUSE needs root and /dev/fuse");
    // The system's python, which has fusepy; every call sleeps.
    m_server = startChild(QStringLiteral("/usr/bin/python3"),
                          {QStringLiteral("-c"),
                           QStringLiteral("import sys, time\n"
                                          "from fusepy import FUSE, Operations\n"
                                          "class Hang(Operations):\n"
                                          "    def __call__(self, op, *args):\n"
                                          "        time.sleep(1e6)\n"
                                          "FUSE(Hang(), sys.argv[1], foreground=True, nothreads=False)\n"),
                           path()});
    if (m_server < 0 || !QTest::qWaitFor([this] { return mounted(path()); }, 5000)) {
        letGo();
        return QStringLiteral("no FUSE mount (python3-fusepy, fuse3)");
    }
    m_watch = std::thread([this, releaseAfterMs] {
        std::unique_lock lock(m_mutex);
        if (!m_released.wait_for(lock, std::chrono::milliseconds(releaseAfterMs), [this] { return m_releasing; })) {
            lock.unlock();
            letGo();
        }
    });
    return {};
}

void HungShare::release()
{
    {
        const std::lock_guard lock(m_mutex);
        m_releasing = true;
    }
    m_released.notify_all();
    if (m_watch.joinable())
        m_watch.join();
    letGo();
}

void HungShare::letGo()
{
    const pid_t server = m_server.exchange(-1);
    if (server < 0)
        return;
    // Killed, the server takes the connection with it: the waiting calls fail at once.
    endChild(server);
    runChild(QStringLiteral("fusermount3"), {QStringLiteral("-u"), QStringLiteral("-z"), path()});
}
