#include "thumbloader.h"

#include <QThread>
#include <QThreadPool>

namespace {

// One pool for every loader of the program. It is never destroyed: a worker still decoding
// when the program ends is stopped by its loader, and nobody waits for it.
QThreadPool &workers()
{
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool;
        // Decoding is bounded by its memory budget, not by the cores; more workers than
        // this only wait for it.
        p->setMaxThreadCount(qBound(2, QThread::idealThreadCount(), 8));
        return p;
    }();
    return *pool;
}

std::atomic<int> g_running{0};

} // namespace

int ThumbLoader::runningWorkers() { return g_running; }

ThumbLoader::ThumbLoader(QObject *parent) : QObject(parent)
{
    prepareDecoding();
    m_maxWorkers = workers().maxThreadCount();
    m_shared->owner = this;
}

ThumbLoader::~ThumbLoader()
{
    // The workers are told to stop and left to finish on their own.
    std::lock_guard lock(m_shared->mutex);
    m_shared->owner = nullptr;
    ++m_shared->generation;
    m_shared->queue.clear();
    m_shared->making.clear();
}

void ThumbLoader::cancel()
{
    {
        std::lock_guard lock(m_shared->mutex);
        ++m_shared->generation;
        m_shared->queue.clear();
        m_shared->making.clear();
    }
    m_paths.clear();
    m_cache.clear();
    m_stale.clear();
    m_inner = QSize();
    m_margin = -1;
    m_lo = m_hi = 0;
    m_lastPercent = -1;
}

void ThumbLoader::start(const QStringList &paths, QSize inner, int margin, int first, int pageCells)
{
    if (!paths.isEmpty() && paths == m_paths && inner == m_inner && margin == m_margin) {
        // Nothing changed that the thumbnails depend on: they are kept.
        setPage(first, pageCells);
        return;
    }
    // The same pictures at another size: what is made stands in until the new ones come.
    QHash<int, Thumbnail> stale;
    if (paths == m_paths) {
        stale = m_stale;
        for (auto it = m_cache.cbegin(); it != m_cache.cend(); ++it)
            stale.insert(it.key(), it.value());
    }
    cancel();
    m_stale = stale;
    m_paths = paths;
    m_inner = inner;
    m_margin = margin;
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->paths = paths;
        m_shared->inner = inner;
        m_shared->margin = margin;
    }
    const qint64 perThumb = qMax<qint64>(qint64(inner.width()) * inner.height() * 4, 1);
    m_capacity = int(qMin<qint64>(qMax<qint64>(m_budget / perThumb, 3ll * pageCells), paths.size()));
    m_first = first;
    m_page = pageCells;
    requeue();
}

void ThumbLoader::setPage(int first, int pageCells)
{
    if (m_paths.isEmpty() || (first == m_first && pageCells == m_page))
        return;
    m_first = first;
    m_page = pageCells;
    requeue();
}

const Thumbnail *ThumbLoader::thumb(int index) const
{
    auto it = m_cache.constFind(index);
    return it == m_cache.constEnd() ? nullptr : &it.value();
}

const Thumbnail *ThumbLoader::staleThumb(int index) const
{
    auto it = m_stale.constFind(index);
    return it == m_stale.constEnd() ? nullptr : &it.value();
}

bool ThumbLoader::busy() const
{
    std::lock_guard lock(m_shared->mutex);
    return !m_shared->queue.empty() || m_shared->running > 0;
}

void ThumbLoader::waitForWorkers() const
{
    for (;;) {
        {
            std::lock_guard lock(m_shared->mutex);
            if (m_shared->running == 0)
                return;
        }
        QThread::msleep(2);
    }
}

void ThumbLoader::requeue()
{
    const int n = m_paths.size();
    const int page = qMax(m_page, 1);
    const int first = qBound(0, m_first, qMax(n - 1, 0));
    m_lo = qMax(0, first - page);
    m_hi = qMin(n, m_lo + m_capacity);
    if (m_hi - m_lo < m_capacity)
        m_lo = qMax(0, m_hi - m_capacity);
    // What left the range is dropped, so memory stays within the budget.
    for (QHash<int, Thumbnail> *h : {&m_cache, &m_stale})
        for (auto it = h->begin(); it != h->end();) {
            if (it.key() < m_lo || it.key() >= m_hi)
                it = h->erase(it);
            else
                ++it;
        }
    {
        // The page on screen in cell order, then the pages after it, then those before.
        std::lock_guard lock(m_shared->mutex);
        std::deque<int> &order = m_shared->queue;
        order.clear();
        auto want = [&](int i) {
            if (i >= m_lo && i < m_hi && !m_cache.contains(i) && !m_shared->making.count(i))
                order.push_back(i);
        };
        for (int i = first; i < qMin(first + page, m_hi); ++i)
            want(i);
        for (int i = first + page; i < m_hi; ++i)
            want(i);
        for (int i = first - 1; i >= m_lo; --i)
            want(i);
    }
    reportProgress();
    startWorkers();
}

void ThumbLoader::startWorkers()
{
    std::shared_ptr<Shared> shared = m_shared;
    std::lock_guard lock(shared->mutex);
    while (shared->running < m_maxWorkers && size_t(shared->running) < shared->queue.size()) {
        ++shared->running;
        // The worker holds the shared state only, never the loader, which may go first.
        ++g_running;
        workers().start([shared] {
            for (;;) {
                int index, generation, margin;
                QString path;
                QSize inner;
                {
                    std::lock_guard l(shared->mutex);
                    if (shared->queue.empty() || !shared->owner) {
                        --shared->running;
                        --g_running;
                        return;
                    }
                    index = shared->queue.front();
                    shared->queue.pop_front();
                    shared->making.insert(index);
                    generation = shared->generation;
                    path = shared->paths.value(index);
                    inner = shared->inner;
                    margin = shared->margin;
                }
                const StopFn stopped = [&shared, generation] { return shared->generation != generation; };
                const Thumbnail t = makeThumbnailFromFile(path, inner, margin, stopped);
                std::lock_guard l(shared->mutex);
                if (generation != shared->generation || !shared->owner)
                    continue;
                // Posted under the lock: the loader cannot go away in between, and what is
                // posted to it is dropped with it.
                ThumbLoader *owner = shared->owner;
                QMetaObject::invokeMethod(
                    owner, [owner, generation, index, t] { owner->deliver(generation, index, t); },
                    Qt::QueuedConnection);
            }
        });
    }
}

void ThumbLoader::deliver(int generation, int index, const Thumbnail &t)
{
    {
        std::lock_guard lock(m_shared->mutex);
        if (generation != m_shared->generation)
            return;
        m_shared->making.erase(index);
    }
    if (index < m_lo || index >= m_hi)
        return;
    m_cache.insert(index, t);
    m_stale.remove(index);
    emit ready(index);
    reportProgress();
}

void ThumbLoader::reportProgress()
{
    const int wanted = m_hi - m_lo;
    int made = 0;
    for (auto it = m_cache.cbegin(); it != m_cache.cend(); ++it)
        made += it.key() >= m_lo && it.key() < m_hi;
    const int percent = wanted > 0 ? made * 100 / wanted : 100;
    if (percent != m_lastPercent) {
        m_lastPercent = percent;
        emit progress(percent);
        if (percent == 100 && wanted > 0)
            emit finished();
    }
}
