/*
 * Asks drives whether they answer, each on a detached thread, with one Probe per host folder in a
 * map guarded by g_mutex. startProbe reuses an open probe or starts a thread that runs the current
 * question. That thread stores the answer, wakes every waiter on g_answered and then calls the
 * queued callbacks. The public functions only start probes, wait on them for a bounded time, read
 * their answers or queue callbacks on them.
 */
#include "driveprobe.h"

#include "drives.h"
#include "environment.h"

#include <QHash>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <sys/stat.h>

namespace platform {

namespace {

struct Probe
{
    bool done = false;
    bool waitedFor = false; // a wait for it has run out once
    DriveAnswer answer = DriveAnswer::NotAnswering;
    std::vector<std::function<void(DriveAnswer)>> waiting;
};

std::mutex g_mutex;
std::condition_variable g_answered;
// The open (or last) question per host folder.
QHash<QByteArray, std::shared_ptr<Probe>> &probes()
{
    static auto *const all = new QHash<QByteArray, std::shared_ptr<Probe>>; // threads may outlive main
    return *all;
}

DriveAnswer statFolder(const QByteArray &host)
{
    struct stat st;
    // Any stat failure counts as Missing, and so does a path that exists but is not a folder.
    if (::stat(host.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return DriveAnswer::Missing;
    // The mount folder of a stick that was pulled or unmounted is still there, empty, on
    // the disk below: that is no volume to show or write to.
    for (const Drive &d : environment().drives.drives())
        if (d.hostRoot == host && d.type == DriveType::Removable && !driveReady(d.letter))
            return DriveAnswer::NoVolume;
    return DriveAnswer::Ready;
}

std::function<DriveAnswer(const QByteArray &)> &question()
{
    static auto *const q = new std::function<DriveAnswer(const QByteArray &)>(statFolder);
    return *q;
}

// Starts a question unless one is open; under g_mutex.
std::shared_ptr<Probe> startProbe(const QByteArray &host)
{
    std::shared_ptr<Probe> &slot = probes()[host];
    // An open question is shared, so a silent drive never gets a second thread. An answered one is
    // replaced, so each later call asks again instead of reusing the old answer.
    if (slot && !slot->done)
        return slot;
    auto probe = std::make_shared<Probe>();
    slot = probe;
    // A thread of its own, never joined: a drive that never answers keeps it for good,
    // and leaving the program must not wait for it.
    std::thread([host, probe, ask = question()] {
        const DriveAnswer answer = ask(host);
        std::vector<std::function<void(DriveAnswer)>> waiting;
        {
            const std::lock_guard lock(g_mutex);
            probe->answer = answer;
            probe->done = true;
            // The callbacks are taken out under the lock and run after it is released, so a
            // callback may call back into these functions without waiting on g_mutex.
            waiting.swap(probe->waiting);
        }
        g_answered.notify_all();
        for (const auto &f : waiting)
            f(answer);
    }).detach();
    return probe;
}

const Drive *driveOfLetter(QChar letter) { return environment().drives.find(letter.toUpper()); }

} // namespace

QStringList answeringDrives(int waitMs, QStringList *notAnswering)
{
    // One deadline serves all drives. With waitMs 100 and a silent first drive, that wait takes
    // the whole 100 ms, and every later drive is only checked, not waited for.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    struct Asked
    {
        QString root;
        std::shared_ptr<Probe> probe;
    };
    QList<Asked> asked;
    {
        const std::lock_guard lock(g_mutex);
        for (const Drive &d : environment().drives.drives()) {
            const QString root = QString(d.letter) + QStringLiteral(":\\");
            asked.append({root, startProbe(d.hostRoot)});
        }
    }
    QStringList out;
    std::unique_lock lock(g_mutex);
    for (const Asked &a : std::as_const(asked)) {
        // A probe that already ran out of a wait is reported at once: as not answering, unless its
        // answer has come in by now.
        if (!a.probe->waitedFor)
            g_answered.wait_until(lock, deadline, [&] { return a.probe->done; });
        if (!a.probe->done) {
            a.probe->waitedFor = true;
            if (notAnswering)
                notAnswering->append(a.root);
        } else if (a.probe->answer == DriveAnswer::Ready) {
            out.append(a.root);
        } else if (a.probe->answer == DriveAnswer::NoVolume && notAnswering) {
            notAnswering->append(a.root);
        }
    }
    return out;
}

int &driveWaitMs()
{
    static int ms = 100;
    return ms;
}

DriveAnswer probeDrive(QChar letter, int waitMs)
{
    const Drive *d = driveOfLetter(letter);
    if (!d)
        return DriveAnswer::Missing;
    std::unique_lock lock(g_mutex);
    const std::shared_ptr<Probe> probe = startProbe(d->hostRoot);
    g_answered.wait_for(lock, std::chrono::milliseconds(waitMs), [&] { return probe->done; });
    return probe->done ? probe->answer : DriveAnswer::NotAnswering;
}

void whenDriveAnswers(QChar letter, std::function<void(DriveAnswer)> done)
{
    const Drive *d = driveOfLetter(letter);
    if (!d) {
        done(DriveAnswer::Missing);
        return;
    }
    std::unique_lock lock(g_mutex);
    // value() starts no question, so a drive that was never asked is reported Missing at once.
    const std::shared_ptr<Probe> probe = probes().value(d->hostRoot);
    if (probe && !probe->done) {
        probe->waiting.push_back(std::move(done));
        return;
    }
    const DriveAnswer answer = probe ? probe->answer : DriveAnswer::Missing;
    lock.unlock();
    done(answer);
}

void setDriveQuestion(std::function<DriveAnswer(const QByteArray &host)> ask)
{
    const std::lock_guard lock(g_mutex);
    // An empty function puts back the default status call.
    question() = ask ? std::move(ask) : std::function<DriveAnswer(const QByteArray &)>(statFolder);
}

QString tableLabel(QChar letter)
{
    const Drive *d = driveOfLetter(letter);
    return d ? d->label : QString();
}

} // namespace platform
