#pragma once
// A large file copied on a thread of its own while the paste goes on with the entries
// after it, so that a big file and many small ones are written at the same time. Its
// source is open and its target created before it starts; only the data moves here.
#include "platform/foldercopy.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class BackgroundCopy
{
public:
    // source and target are the file's Windows paths; listedEntry is the listed entry it
    // belongs to (what a cut must keep when the file does not arrive).
    BackgroundCopy(std::unique_ptr<platform::PendingCopy> copy, const QString &source, const QString &target,
                   const QString &listedEntry);
    // Stops a copy still running and waits for it; an unfinished target is removed.
    ~BackgroundCopy();
    BackgroundCopy(const BackgroundCopy &) = delete;
    BackgroundCopy &operator=(const BackgroundCopy &) = delete;

    bool done() const { return m_done.load(); }
    qint64 copied() const { return m_copied.load(); }
    qint64 size() const { return m_size; }
    // Asks the copy to stop after the chunk it is writing.
    void stop() { m_stop.store(true); }
    // Waits until the copy has ended, calling pump first and then about every 25 ms.
    platform::FsResult wait(const std::function<void()> &pump);

    const QString source;
    const QString target;
    const QString listedEntry;

private:
    std::unique_ptr<platform::PendingCopy> m_copy;
    qint64 m_size = 0;
    std::atomic<qint64> m_copied{0};
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_done{false};
    platform::FsResult m_result = platform::FsResult::Ok;
    std::mutex m_mutex;
    std::condition_variable m_ended;
    std::thread m_thread;
};
