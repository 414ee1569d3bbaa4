#include "pathcheck.h"

#include "engine/job.h"
#include "platform/files.h"

#include <memory>

PathCheck::PathCheck(QObject *parent) : QObject(parent) {}

PathCheck::~PathCheck()
{
    if (m_look)
        m_look->cancel();
}

void PathCheck::look(const QString &path)
{
    if (path.isEmpty())
        return;
    if (m_look) {
        if (m_lookPath == path || m_lostLooks > 0)
            return;
        // The look under way waits for its drive: let it go and look at the newer path.
        ++m_lostLooks;
    }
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
    connect(job, &Job::finished, this, [this, job, answer, path](bool completed) {
        if (job != m_look) {
            --m_lostLooks;
            return;
        }
        m_look = nullptr;
        if (!completed)
            return;
        m_path = path;
        m_folder = answer->folder;
        m_file = answer->file;
        emit answered(path);
    });
    m_look = job;
    m_lookPath = path;
}
