#include "backgroundcopy.h"

#include <chrono>

BackgroundCopy::BackgroundCopy(std::unique_ptr<platform::PendingCopy> copy, const QString &source,
                               const QString &target, const QString &listedEntry)
    : source(source), target(target), listedEntry(listedEntry), m_copy(std::move(copy)), m_size(m_copy->size())
{
    m_thread = std::thread([this] {
        // The cancel flag the copy reads belongs to this thread; stop() reaches it
        // between two chunks.
        bool afbryd = m_stop.load();
        const platform::FsResult r = m_copy->run(
            [this, &afbryd](qint64 done, qint64) {
                m_copied.store(done);
                afbryd = m_stop.load();
            },
            &afbryd);
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_result = r;
            m_done.store(true);
        }
        m_ended.notify_all();
    });
}

BackgroundCopy::~BackgroundCopy()
{
    stop();
    if (m_thread.joinable())
        m_thread.join();
}

platform::FsResult BackgroundCopy::wait(const std::function<void()> &pump)
{
    for (;;) {
        // Pump first: a "Stop" pressed just before must reach the copy now.
        if (pump)
            pump();
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_ended.wait_for(lock, std::chrono::milliseconds(25), [this] { return m_done.load(); }))
            break;
    }
    if (m_thread.joinable())
        m_thread.join();
    return m_result;
}
