#pragma once
// A share whose server has gone: a FUSE file system that answers no call, as an NFS or SMB
// mount of a server that is down. Every look at a path on it waits until the share is let
// go (its server ended and the mount removed). Needs root, /dev/fuse, python3-fusepy and
// fuse3.
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <sys/types.h>

class HungShare
{
public:
    HungShare() = default;
    ~HungShare() { release(); }
    HungShare(const HungShare &) = delete;
    HungShare &operator=(const HungShare &) = delete;

    // Mounts the share; empty when it is mounted, else why not. The share lets itself go
    // after releaseAfterMs at the latest, so that a test whose window waits for it fails
    // instead of hanging.
    QString mount(int releaseAfterMs = 20000);
    // Lets the share go: every call waiting for it then fails.
    void release();
    QString path() const { return m_point.path(); }

private:
    void letGo();

    QTemporaryDir m_point;
    std::atomic<pid_t> m_server = -1;
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_releasing = false;
    std::thread m_watch;
};
