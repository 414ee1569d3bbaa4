#pragma once
// Makes the thumbnails of a list of pictures on worker threads and keeps them in a bounded
// cache: the page on screen first, then the pages after and before it, as many as the
// memory budget allows. A new load or a cancel drops everything at once; results of an
// older load that arrive late are thrown away.
#include "thumbnail.h"

#include <QHash>
#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_set>

class ThumbLoader : public QObject
{
    Q_OBJECT
public:
    explicit ThumbLoader(QObject *parent = nullptr);
    ~ThumbLoader() override;

    // Bytes the cache may hold; the page on screen and its neighbours are kept whatever it says.
    void setBudget(qint64 bytes) { m_budget = bytes; }
    void setThreads(int n) { m_pool.setMaxThreadCount(qMax(n, 1)); }

    // Starts making thumbnails of these pictures (Windows paths) at this inner size.
    void start(const QStringList &paths, QSize inner, int margin, int first, int pageCells);
    // The page on screen moved: what is wanted is decided again.
    void setPage(int first, int pageCells);
    // Stops the load; what is cached is dropped.
    void cancel();

    // Null when the thumbnail is not made (yet, or no longer).
    const Thumbnail *thumb(int index) const;
    int count() const { return m_paths.size(); }
    // How many items the cache holds at most at this size.
    int capacity() const { return m_capacity; }
    int wantedFirst() const { return m_lo; }
    int wantedEnd() const { return m_hi; }
    bool busy() const;
    // Blocks until no worker runs (for shutting down and tests).
    void waitForWorkers() { m_pool.waitForDone(); }

signals:
    void ready(int index);
    // Made of what is wanted, 0-100.
    void progress(int percent);
    // Everything wanted is made.
    void finished();

private:
    struct Shared
    {
        std::mutex mutex;
        std::deque<int> queue;
        // Taken by a worker and not yet delivered: never queued a second time.
        std::unordered_set<int> making;
        std::atomic<int> generation{0};
        QStringList paths;
        QSize inner;
        int margin = 0;
        int running = 0;
    };
    void requeue();
    void startWorkers();
    void deliver(int generation, int index, const Thumbnail &t);
    void reportProgress();

    QThreadPool m_pool;
    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
    QStringList m_paths;
    QHash<int, Thumbnail> m_cache;
    qint64 m_budget = 128ll * 1024 * 1024;
    int m_capacity = 0;
    int m_first = 0, m_page = 0;
    int m_lo = 0, m_hi = 0;
    int m_lastPercent = -1;
};
