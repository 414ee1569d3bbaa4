#pragma once
// What a path names (a folder, a file, nothing), looked at by a job: the path box of the main
// window may name a folder on a share that does not answer, and the window must not wait for
// it. The looks under way are shared by every window: windows that follow the same path box
// wait for one look, and looks that wait for their drives hold two workers at the most (a
// look at a further path waits until one of them has answered). A window that follows the
// path box asks again now and then.
#include <QObject>
#include <QString>

class PathCheck : public QObject
{
    Q_OBJECT
public:
    explicit PathCheck(QObject *parent = nullptr) : QObject(parent) {}

    // Has path looked at, unless this check already waits for it; an empty path is nothing
    // to look at. The answer comes as answered(path).
    void look(const QString &path);

    // The last answer, for the path it was given for.
    bool knows(const QString &path) const { return !path.isEmpty() && path == m_path; }
    bool isFolder(const QString &path) const { return knows(path) && m_folder; }
    bool isFile(const QString &path) const { return knows(path) && m_file; }

    // Distinct paths being looked at now, by every check.
    static int looksUnderWay();

signals:
    void answered(const QString &path);

private:
    QString m_waitingFor; // the path of the look this check waits for
    QString m_path;       // of the last answer
    bool m_folder = false, m_file = false;
};
