/*
 * Runs the folder search off the window thread. work() checks that the folder exists, signals
 * begun(), builds the finder and the line finder, and passes searchInFolder two callbacks. Matches
 * collect in a batch that the stop callback hands to the window thread as found() once 50 ms or
 * 1000 rows have passed, and once more at the end. missing(), searched() and result() are read
 * after finished().
 */
#include "textsearchjob.h"

#include "platform/files.h"

#include <QElapsedTimer>

#include <utility>

TextSearchJob::TextSearchJob(const QString &folder, const QString &mask, const QString &word, SearchOptions options,
                             const QFont &font, qreal lineWidth)
    : m_folder(folder), m_mask(mask), m_word(word), m_options(options), m_font(font), m_lineWidth(lineWidth)
{}

bool TextSearchJob::work(std::stop_token stop)
{
    // A missing folder ends the job before begun(), so the window hears only finished().
    if (!platform::folderExists(m_folder)) {
        m_missing = true;
        return false;
    }
    emitOnWindowThread([this] { emit begun(); });
    if (m_word.isEmpty() || m_mask.isEmpty())
        return true;
    m_searched = true;
    const TextFinder finder(m_word, m_options);
    LineFinder lines(m_font, m_lineWidth);
    // Rows are gathered and handed over every 50 ms: one hand-over per row would flood the
    // window with events on a search that finds thousands.
    QList<TextMatch> batch;
    QElapsedTimer clock;
    clock.start();
    const auto handOver = [&] {
        if (!batch.isEmpty())
            emitOnWindowThread([this, rows = std::exchange(batch, {})] { emit found(rows); });
        clock.restart();
    };
    m_result = searchInFolder(
        m_folder, m_mask, finder, lines, [&](const TextMatch &f) { batch.append(f); },
        [&] {
            // searchInFolder asks this callback often, so it also serves as the moment to hand a
            // batch over.
            if (clock.elapsed() >= 50 || batch.size() >= 1000)
                handOver();
            return stop.stop_requested();
        });
    // The rows found since the last hand-over go out before the job ends.
    handOver();
    // A stopped search ends the job as not completed.
    return !m_result.stopped;
}
