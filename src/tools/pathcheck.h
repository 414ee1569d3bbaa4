#pragma once
// What a path names (a folder, a file, nothing), looked at by a job: the path box of the main
// window may name a folder on a share that does not answer, and the window must not wait for
// it. One look at a time, and one more for a newer path while a look waits for its drive; a
// window that follows the path box asks again now and then.
#include <QObject>
#include <QPointer>
#include <QString>

class Job;

class PathCheck : public QObject
{
    Q_OBJECT
public:
    explicit PathCheck(QObject *parent = nullptr);
    ~PathCheck() override;

    // Starts a look at path, unless one at it is under way (or two looks wait for their
    // drives); an empty path is nothing to look at.
    void look(const QString &path);

    // The last answer, for the path it was given for.
    bool knows(const QString &path) const { return !path.isEmpty() && path == m_path; }
    bool isFolder(const QString &path) const { return knows(path) && m_folder; }
    bool isFile(const QString &path) const { return knows(path) && m_file; }

signals:
    // A look has answered, for path.
    void answered(const QString &path);

private:
    QString m_path; // of the last answer
    bool m_folder = false, m_file = false;
    QPointer<Job> m_look; // the look under way
    QString m_lookPath;   // and what it looks at
    int m_lostLooks = 0;  // looks let go of for a newer path, still waiting for their drive
};
