#include "namesearch.h"

#include "helpers.h"
#include "platform/files.h"
#include "platform/scan.h"
#include "platform/winpath.h"

#include <QElapsedTimer>

#include <cmath>
#include <utility>
#include <vector>

namespace {

// What a walk listed, in the order it listed it: the folders once each time the walk
// comes to them, the names in one buffer. Beyond a few million entries nothing more is
// kept (complete is false) and the caller walks again.
struct WalkRecord
{
    struct Entry
    {
        qint32 folderIndex;
        qint32 size;
        qsizetype offset;
        bool folder;
        bool hidden;
    };
    static constexpr qsizetype kMostEntries = 2'000'000;
    QStringList folders;
    QByteArray names;
    std::vector<Entry> entries;
    bool complete = true;

    void add(const platform::Scan &scan, const platform::ScanEntry &e)
    {
        if (!complete)
            return;
        if (qsizetype(entries.size()) >= kMostEntries) {
            complete = false;
            entries = {};
            names = {};
            folders = {};
            return;
        }
        const QString folder = scan.currentFolder();
        // The walk hands the same string for every entry of a folder: comparing where the
        // characters lie is enough, mostly.
        if (folders.isEmpty() || (folders.last().constData() != folder.constData() && folders.last() != folder))
            folders.append(folder);
        entries.push_back({qint32(folders.size() - 1), qint32(e.hostName.size()), names.size(), e.folder, e.hidden});
        names.append(e.hostName.data(), e.hostName.size());
    }
};

} // namespace

QString nameSearchNowhere() { return QStringLiteral("Vælg et drev eller en mappe,\rder skal søges i."); }

QString nameSearchPercent(qint64 position, qint64 total)
{
    const qint64 p = total > 0 ? std::llround(double(position) * 100.0 / double(total)) : 100;
    return QString::number(p) + QLatin1Char('%');
}

QString nameSearchFolderHeading(const NameSearchCounts &c)
{
    return QStringLiteral("Der er undersøgt ") + QString::number(c.foldersExamined) + QLatin1Char(':')
           + QString::number(c.foldersFound) + QStringLiteral(" mappenavne");
}

QString nameSearchFileHeading(const NameSearchCounts &c)
{
    return QStringLiteral("Der er undersøgt ") + QString::number(c.filesExamined) + QLatin1Char(':')
           + QString::number(c.filesFound) + QStringLiteral(" filnavne");
}

bool searchNames(const QString &iMappe, const QString &elementS, qint64 most, const NameSearchSink &sink,
                 NameSearchCounts &counts)
{
    if (!platform::folderExists(iMappe))
        return false;
    counts = NameSearchCounts{};
    const platform::NameMatch match(elementS);
    bool stopped = false;
    unsigned tick = 0;
    const unsigned every = std::max(1u, sink.pollEvery);
    const auto stop = [&] {
        if (stopped || !sink.stop || ++tick % every != 0)
            return stopped;
        stopped = sink.stop();
        return stopped;
    };

    // Count pass: the progress bar's whole. It keeps what it lists, in walking order, so
    // that the search pass need not read the folders again; a tree too large to keep is
    // walked a second time instead.
    qint64 total = 0;
    platform::Scan scan;
    WalkRecord record;
    scan.run(iMappe, [&](const platform::ScanEntry &e) {
        ++total;
        record.add(scan, e);
        return stop() ? platform::ScanStep::Stop : platform::ScanStep::Continue;
    });
    if (stopped)
        return true;
    if (sink.counted)
        sink.counted(total);
    counts.searched = true;
    qint64 position = 0;

    // Search pass, depth first; reaching the limit ends the walk at its next entry.
    const auto examine = [&](const QString &folder, const platform::ScanEntry &e) {
        if (counts.filesFound >= most || counts.foldersFound >= most || stop())
            return false;
        ++position;
        if (e.folder) {
            ++counts.foldersExamined;
            if (!e.hidden && match(e.hostName)) {
                const QString path = winpath::join(folder, e.name());
                if (platform::folderExists(path)) {
                    QString caption = getLastDirectory(path);
                    if (caption.size() > 1 && caption.at(1) == QLatin1Char(':'))
                        caption = QStringLiteral("Drev ") + caption;
                    if (sink.folderFound)
                        sink.folderFound(path, caption);
                    ++counts.foldersFound;
                }
                if (sink.progressed)
                    sink.progressed(position);
            }
        } else {
            ++counts.filesExamined;
            if (!e.hidden && match(e.hostName)) {
                const QString path = winpath::join(folder, e.name());
                if (platform::fileExists(path)) {
                    if (sink.fileFound)
                        sink.fileFound(path, e.name());
                    ++counts.filesFound;
                }
                if (sink.progressed)
                    sink.progressed(position);
            }
        }
        return true;
    };
    if (record.complete) {
        for (const WalkRecord::Entry &r : record.entries) {
            platform::ScanEntry e;
            e.hostName = QByteArrayView(record.names.constData() + r.offset, r.size);
            e.folder = r.folder;
            e.hidden = r.hidden;
            if (!examine(record.folders.at(r.folderIndex), e))
                break;
        }
    } else {
        scan.run(iMappe, [&](const platform::ScanEntry &e) {
            return examine(scan.currentFolder(), e) ? platform::ScanStep::Continue : platform::ScanStep::Stop;
        });
    }
    if (sink.progressed)
        sink.progressed(position);
    return true;
}

NameSearchJob::NameSearchJob(const QString &folder, const QString &word, qint64 most)
    : m_folder(folder), m_word(word), m_most(most)
{}

bool NameSearchJob::work(std::stop_token stop)
{
    // Found entries are gathered and handed over a few times a second: one hand-over per
    // entry would flood the window with events on a search that finds thousands.
    QStringList folders, folderCaptions, files, fileNames;
    qint64 position = 0;
    QElapsedTimer clock;
    clock.start();
    const auto handOver = [&] {
        if (!folders.isEmpty() || !files.isEmpty())
            // Taken, not copied (see FolderListingJob::work).
            emitOnWindowThread(
                [this, folders = std::exchange(folders, {}), folderCaptions = std::exchange(folderCaptions, {}),
                 files = std::exchange(files, {}),
                 fileNames = std::exchange(fileNames, {})] { emit found(folders, folderCaptions, files, fileNames); });
        emitOnWindowThread([this, position] { emit progressed(position); });
        folders.clear();
        folderCaptions.clear();
        files.clear();
        fileNames.clear();
        clock.restart();
    };
    bool counting = true;
    NameSearchSink sink;
    sink.pollEvery = 1; // a slow drive gives few entries a second: Stop is heard at the next
    sink.stop = [&] {
        if (!counting && (clock.elapsed() >= 100 || folders.size() + files.size() >= 1000))
            handOver();
        return stop.stop_requested();
    };
    sink.counted = [&](qint64 total) {
        counting = false;
        emitOnWindowThread([this, total] { emit counted(total); });
    };
    sink.progressed = [&](qint64 p) { position = p; };
    sink.folderFound = [&](const QString &path, const QString &caption) {
        folders << path;
        folderCaptions << caption;
    };
    sink.fileFound = [&](const QString &path, const QString &name) {
        files << path;
        fileNames << name;
    };
    NameSearchCounts counts;
    m_missing = !searchNames(m_folder, m_word, m_most, sink, counts);
    if (counts.searched)
        handOver();
    m_counts = counts;
    return !m_missing && !stop.stop_requested();
}
