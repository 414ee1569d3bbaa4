#pragma once
// Work that may keep the window waiting (a slow or hung drive, a large folder) runs as a
// job on a worker thread. A job reports what it finds through signals, which reach the
// window thread queued; it asks its questions on the window thread and waits for the
// answer there; and it ends as soon as it is cancelled: Stop, another folder chosen in
// place of the one being listed, or its window closed.
//
// A job has no parent: it lives until its work has returned and then deletes itself, so
// whoever started it keeps a QPointer and may let go of it at any time. The window thread
// never waits for a job.
#include <QObject>
#include <QPointer>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>

class QThreadPool;

class Job : public QObject
{
    Q_OBJECT
public:
    Job();
    ~Job() override;

    // Runs work() on a worker. Call once, on the window thread.
    void start();
    // Ends the job as soon as it looks: at its next entry, or at once while it waits for
    // an answer. Any thread.
    void cancel();
    bool cancelled() const { return m_stop.stop_requested(); }

    // The workers jobs run on. Never deleted: leaving the program must not wait for a job
    // stuck on a drive that does not answer.
    static QThreadPool &pool();
    // Jobs started and not yet deleted (for the tests and the benchmarks).
    static int alive();

    // The job whose work runs on this thread; null on the window thread.
    static Job *current();
    // Runs f on the window thread and returns its result: at once when called there, else
    // by the current job's ask (whenCancelled when the job is cancelled meanwhile). f must
    // own what it uses: a cancelled job does not wait for it.
    template <class T>
    static T onWindowThread(std::function<T()> f, T whenCancelled)
    {
        Job *job = current();
        return job ? job->ask<T>(std::move(f), whenCancelled) : f();
    }
    // Runs f on the window thread without waiting; at once when called there.
    static void toWindowThread(std::function<void()> f);

signals:
    // Once, on the window thread, after the work returned: what work() returned (false
    // when it was cancelled before it began).
    void finished(bool completed);

protected:
    // From work(): emits on the window thread, after everything handed over before (a
    // signal of a job is best emitted this way, so that its receivers run there).
    void emitOnWindowThread(std::function<void()> emitter) { runOnWindowThread(std::move(emitter)); }

protected:
    // The work, on the worker. True when it completed; a work that stops on a cancel
    // returns false.
    virtual bool work(std::stop_token stop) = 0;

    // From work(): runs question on the window thread and returns its answer, or
    // whenCancelled as soon as the job is cancelled, even while the question is still open
    // (and when it was cancelled while the answer was given).
    template <class T>
    T ask(std::function<T()> question, T whenCancelled)
    {
        // The question may still be open (a dialog runs its own loop) when the cancelled
        // job is gone: the answer and its lock are shared, never the job's own.
        auto answer = std::make_shared<std::optional<T>>();
        runOnWindowThread([waits = m_waits, question = std::move(question), answer] {
            T value = question();
            const std::lock_guard lock(waits->mutex);
            *answer = std::move(value);
            waits->answered.notify_all();
        });
        std::unique_lock lock(m_waits->mutex);
        m_waits->answered.wait(lock, m_stop.get_token(), [&] { return answer->has_value(); });
        // An answer that came with the cancel, or after it, is not acted on.
        return answer->has_value() && !m_stop.stop_requested() ? std::move(**answer) : whenCancelled;
    }

private:
    void runOnWindowThread(std::function<void()> f);

    struct Waits
    {
        std::mutex mutex;
        std::condition_variable_any answered;
    };
    std::stop_source m_stop;
    std::shared_ptr<Waits> m_waits = std::make_shared<Waits>();
    bool m_started = false;
};

// Runs f on the thread of context, queued after what was handed there before. Everything
// a worker wrote before handing f over is seen by f: the hand-over is ordered by an
// atomic of our own as well as by Qt's event queue, so that the thread checker sees it.
void handOver(QObject *context, std::function<void()> f);

// Starts body as a job nobody waits for; it reports through toWindowThread. The job
// deletes itself when done (hold it in a QPointer).
Job *startJob(std::function<bool(std::stop_token)> body);

// Work of a command that the window must not wait for: body runs as a job while the
// window goes on handling its events, the way a modal dialog lets it; returns body's
// result (a body that stops on a cancel returns false). running (when given) names the
// job while it runs, so the window can cancel it.
bool runAsJob(const std::function<bool(std::stop_token)> &body, QPointer<Job> *running = nullptr);
