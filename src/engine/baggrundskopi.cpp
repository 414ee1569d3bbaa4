#include "baggrundskopi.h"

#include <chrono>

BackgroundCopy::BackgroundCopy(std::unique_ptr<platform::PendingCopy> kopi, const QString &source,
                               const QString &target, const QString &kilde)
    : source(source), target(target), kilde(kilde), m_kopi(std::move(kopi)), m_size(m_kopi->size())
{
    m_traad = std::thread([this] {
        // The cancel flag the copy reads belongs to this thread; stop() reaches it
        // between two chunks.
        bool afbryd = m_stop.load();
        const platform::FsResult r = m_kopi->run(
            [this, &afbryd](qint64 done, qint64) {
                m_kopieret.store(done);
                afbryd = m_stop.load();
            },
            &afbryd);
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_result = r;
            m_faerdig.store(true);
        }
        m_slut.notify_all();
    });
}

BackgroundCopy::~BackgroundCopy()
{
    stop();
    if (m_traad.joinable())
        m_traad.join();
}

platform::FsResult BackgroundCopy::vent(const std::function<void()> &pumpe)
{
    for (;;) {
        // Pump first: a "Stop" pressed just before must reach the copy now.
        if (pumpe)
            pumpe();
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_slut.wait_for(lock, std::chrono::milliseconds(25), [this] { return m_faerdig.load(); }))
            break;
    }
    if (m_traad.joinable())
        m_traad.join();
    return m_result;
}
