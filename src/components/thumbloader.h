#pragma once
// Makes the thumbnails of a list of pictures on worker threads and keeps them in a bounded
// cache: the page on screen first, then the pages after and before it, as many as the
// memory budget allows. A new load or a cancel drops everything at once; results of an
// older load that arrive late are thrown away. The workers belong to one pool for the
// whole program: a loader that goes away tells its workers to stop and never waits for
// them, so closing a window is never held up by a picture being decoded.
#include "thumbnail.h"

#include <QHash>
#include <QObject>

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
    // How many of the pool's workers this loader uses at once.
    void setThreads(int n) { m_maxWorkers = qMax(n, 1); }

    // Starts making thumbnails of these pictures (Windows paths) at this inner size (in
    // device pixels). The same pictures at the same size keep what is made; at a new size
    // what is made stays as a stand-in (stale) until its new thumbnail arrives.
    void start(const QStringList &paths, QSize inner, int margin, int first, int pageCells);
    // The page on screen moved: what is wanted is decided again.
    void setPage(int first, int pageCells);
    // Stops the load; what is cached is dropped.
    void cancel();

    // Null when the thumbnail is not made (yet, or no longer).
    const Thumbnail *thumb(int index) const;
    // A thumbnail made at an earlier size, until the one at the current size is made.
    const Thumbnail *staleThumb(int index) const;
    int count() const { return m_paths.size(); }
    QSize innerSize() const { return m_inner; }
    // How many items the cache holds at most at this size.
    int capacity() const { return m_capacity; }
    int wantedFirst() const { return m_lo; }
    int wantedEnd() const { return m_hi; }
    bool busy() const;
    // Blocks until none of this loader's workers runs (for benches and tests).
    void waitForWorkers() const;
    // Workers of all loaders that are still running, those of loaders gone included.
    static int runningWorkers();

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
        // Cleared when the loader goes; workers deliver nothing after that.
        ThumbLoader *owner = nullptr;
    };
    void requeue();
    void startWorkers();
    void deliver(int generation, int index, const Thumbnail &t);
    void reportProgress();

    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
    QStringList m_paths;
    QSize m_inner;
    int m_margin = -1;
    QHash<int, Thumbnail> m_cache;
    QHash<int, Thumbnail> m_stale;
    qint64 m_budget = 64ll * 1024 * 1024;
    int m_maxWorkers = 1;
    int m_capacity = 0;
    int m_first = 0, m_page = 0;
    int m_lo = 0, m_hi = 0;
    int m_lastPercent = -1;
};
