#include "thumbloader.h"
#include "exifpreview.h"

#include "platform/files.h"
#include "platform/winpath.h"

#include <QSet>
#include <QThread>

namespace {
// A picture file larger than this is not read (and shows as unreadable).
constexpr qint64 kMaxPictureBytes = 512ll * 1024 * 1024;
} // namespace

ThumbLoader::ThumbLoader(QObject *parent) : QObject(parent)
{
    m_pool.setMaxThreadCount(qMax(QThread::idealThreadCount(), 1));
}

ThumbLoader::~ThumbLoader()
{
    cancel();
    m_pool.waitForDone();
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
    m_lo = m_hi = 0;
    m_lastPercent = -1;
}

void ThumbLoader::start(const QStringList &paths, QSize inner, int margin, int first, int pageCells)
{
    cancel();
    m_paths = paths;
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

bool ThumbLoader::busy() const
{
    std::lock_guard lock(m_shared->mutex);
    return !m_shared->queue.empty() || m_shared->running > 0;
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
    for (auto it = m_cache.begin(); it != m_cache.end();) {
        if (it.key() < m_lo || it.key() >= m_hi)
            it = m_cache.erase(it);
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
    while (shared->running < m_pool.maxThreadCount() && size_t(shared->running) < shared->queue.size()) {
        ++shared->running;
        m_pool.start([shared, this] {
            for (;;) {
                int index, generation, margin;
                QString path;
                QSize inner;
                {
                    std::lock_guard l(shared->mutex);
                    if (shared->queue.empty()) {
                        --shared->running;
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
                // The head alone serves a camera photo whose preview will do; the whole file
                // is read only when the picture itself must be decoded.
                QByteArray data;
                Thumbnail t;
                const QString name = winpath::fileName(path);
                std::optional<Thumbnail> quick;
                if (platform::readFileHead(path, data, kExifHeadBytes))
                    quick = thumbnailFromHead(data, name, inner, margin);
                if (quick)
                    t = *quick;
                else if (platform::readWholeFile(path, data, kMaxPictureBytes))
                    t = makeThumbnail(data, name, inner, margin);
                if (generation != shared->generation)
                    continue;
                QMetaObject::invokeMethod(
                    this, [this, generation, index, t] { deliver(generation, index, t); }, Qt::QueuedConnection);
            }
        });
    }
}

void ThumbLoader::deliver(int generation, int index, const Thumbnail &t)
{
    if (generation != m_shared->generation)
        return;
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->making.erase(index);
    }
    if (index < m_lo || index >= m_hi)
        return;
    m_cache.insert(index, t);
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
