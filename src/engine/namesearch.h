#pragma once
// The name search: the folders and files below a folder whose names contain a word. The
// walk is one function, run by the explorer's engine where a caller waits for it, and by
// NameSearchJob on a worker for the main window's search page, which must go on
// answering while a large or slow drive is walked.
#include "job.h"

#include <QStringList>

#include <functional>

struct NameSearchCounts
{
    qint64 foldersExamined = 0, foldersFound = 0, filesExamined = 0, filesFound = 0;
    bool searched = false; // the counting pass ended and the search pass ran
};

// What the walk tells; null members are left out.
struct NameSearchSink
{
    std::function<void(qint64 total)> counted;       // the count pass's whole
    std::function<void(qint64 position)> progressed; // after each entry found
    std::function<void(const QString &path, const QString &caption)> folderFound;
    std::function<void(const QString &path, const QString &name)> fileFound;
    std::function<bool()> stop; // asked every pollEvery entries; true stops the walk there
    unsigned pollEvery = 256;
};

// Walks below folder (count pass, then the search pass, which ends when most folders or
// most files are found). False when the folder is not there; nothing is walked then.
bool searchNames(const QString &folder, const QString &word, qint64 most, const NameSearchSink &sink,
                 NameSearchCounts &counts);

// The texts the search shows: the question for a folder that is not there, the progress
// as a percentage, and the two list headings "examined:found".
QString nameSearchNowhere();
QString nameSearchPercent(qint64 position, qint64 total);
QString nameSearchFolderHeading(const NameSearchCounts &counts);
QString nameSearchFileHeading(const NameSearchCounts &counts);

class NameSearchJob : public Job
{
    Q_OBJECT
public:
    NameSearchJob(const QString &folder, const QString &word, qint64 most);

    // After finished(): the folder was not there; what was examined and found.
    bool missing() const { return m_missing; }
    NameSearchCounts counts() const { return m_counts; }

signals:
    // On the window thread, in walking order; found entries come gathered, a few times a
    // second, each batch followed by the position reached.
    void counted(qint64 total);
    void found(const QStringList &folders, const QStringList &folderCaptions, const QStringList &files,
               const QStringList &fileNames);
    void progressed(qint64 position);

protected:
    bool work(std::stop_token stop) override;

private:
    const QString m_folder, m_word;
    const qint64 m_most;
    bool m_missing = false;
    NameSearchCounts m_counts;
};
