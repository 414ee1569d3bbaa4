#include "job.h"

#include <QThread>
#include <QThreadPool>

#include <atomic>

#include <QEventLoop>

namespace {

std::atomic<int> g_alive{0};
thread_local Job *t_current = nullptr;
std::atomic<quint64> g_handOver{0};

class FunctionJob : public Job
{
public:
    explicit FunctionJob(std::function<bool(std::stop_token)> body) : m_body(std::move(body)) {}

protected:
    bool work(std::stop_token stop) override { return m_body(stop); }

private:
    std::function<bool(std::stop_token)> m_body;
};

} // namespace

Job *Job::current() { return t_current; }

void Job::toWindowThread(std::function<void()> f)
{
    if (Job *job = current())
        job->runOnWindowThread(std::move(f));
    else
        f();
}

Job *startJob(std::function<bool(std::stop_token)> body)
{
    auto *job = new FunctionJob(std::move(body));
    job->start();
    return job;
}

bool runAsJob(const std::function<bool(std::stop_token)> &body, QPointer<Job> *running)
{
    auto *job = new FunctionJob(body);
    if (running)
        *running = job;
    bool result = false;
    QEventLoop loop;
    QObject::connect(job, &Job::finished, &loop, [&](bool completed) {
        result = completed;
        loop.quit();
    });
    job->start();
    loop.exec();
    if (running)
        *running = nullptr;
    return result;
}

Job::Job() { ++g_alive; }

Job::~Job() { --g_alive; }

int Job::alive() { return g_alive.load(); }

QThreadPool &Job::pool()
{
    // Jobs mostly wait for drives, so a few more workers than cores; one hung drive then
    // holds one worker and the others go on.
    static QThreadPool *const workers = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(qMax(4, QThread::idealThreadCount() * 2));
        return p;
    }();
    return *workers;
}

void Job::start()
{
    Q_ASSERT(!m_started);
    m_started = true;
    g_handOver.fetch_add(1, std::memory_order_release); // what the caller set up reaches the worker
    pool().start([this] {
        g_handOver.load(std::memory_order_acquire);
        bool completed = false;
        if (!m_stop.stop_requested()) {
            t_current = this;
            try {
                completed = work(m_stop.get_token());
            } catch (...) {
                completed = false; // a job never takes the program down
            }
            t_current = nullptr;
        }
        // The last thing the worker does with the job: after this the window thread owns it.
        handOver(this, [this, completed] {
            emit finished(completed);
            delete this;
        });
    });
}

void Job::cancel()
{
    // request_stop wakes a wait on the stop token; the lock makes sure the waiter is either
    // still before its check or already waiting.
    const std::lock_guard lock(m_waits->mutex);
    m_stop.request_stop();
}

void Job::runOnWindowThread(std::function<void()> f) { handOver(this, std::move(f)); }

void handOver(QObject *context, std::function<void()> f)
{
    g_handOver.fetch_add(1, std::memory_order_release);
    QMetaObject::invokeMethod(
        context,
        [f = std::move(f)] {
            g_handOver.load(std::memory_order_acquire);
            f();
        },
        Qt::QueuedConnection);
}
