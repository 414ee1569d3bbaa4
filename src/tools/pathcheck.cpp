#include "pathcheck.h"

#include "engine/job.h"
#include "platform/files.h"

#include <QHash>
#include <QList>
#include <QPointer>

#include <memory>

namespace {

// At most this many paths are looked at together: a look at a share that does not answer
// holds its worker until the share answers.
constexpr int MaxLooks = 2;

// The checks that wait for each path being looked at (window thread only).
QHash<QString, QList<QPointer<PathCheck>>> &waiting()
{
    static QHash<QString, QList<QPointer<PathCheck>>> checks;
    return checks;
}

} // namespace

int PathCheck::looksUnderWay() { return int(waiting().size()); }

void PathCheck::look(const QString &path)
{
    if (path.isEmpty() || path == m_waitingFor)
        return;
    auto &checks = waiting();
    if (auto it = checks.find(path); it != checks.end()) {
        it->append(this);
        m_waitingFor = path;
        return;
    }
    if (checks.size() >= MaxLooks)
        return; // asked again later
    checks.insert(path, {this});
    m_waitingFor = path;
    struct Answer
    {
        bool folder = false, file = false;
    };
    auto answer = std::make_shared<Answer>();
    Job *job = startJob([answer, path](std::stop_token) {
        answer->folder = platform::folderExists(path);
        answer->file = !answer->folder && platform::fileExists(path);
        return true;
    });
    connect(job, &Job::finished, job, [answer, path](bool completed) {
        for (const QPointer<PathCheck> &check : waiting().take(path)) {
            // A check that has gone on to another path waits for that one.
            if (!check || check->m_waitingFor != path)
                continue;
            check->m_waitingFor.clear();
            if (!completed)
                continue;
            check->m_path = path;
            check->m_folder = answer->folder;
            check->m_file = answer->file;
            emit check->answered(path);
        }
    });
}
