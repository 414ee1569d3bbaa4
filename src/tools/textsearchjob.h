#pragma once
// The text search of the "Find tekst" box as a job: the documents of a folder on a slow or
// hung drive must not keep the window waiting. Found rows reach the window in batches, a
// few times a second; Stop or a closed window cancels the job at its next look.
#include "textsearch.h"

#include "engine/job.h"

#include <QFont>
#include <QList>
#include <QString>

class TextSearchJob : public Job
{
    Q_OBJECT
public:
    // An empty word or mask searches nothing, once the folder is found to be there.
    TextSearchJob(const QString &folder, const QString &mask, const QString &word, SearchOptions options,
                  const QFont &font, qreal lineWidth);

    // After finished(): the folder was not there (nothing else was reported), and what the
    // search found and left out.
    bool missing() const { return m_missing; }
    // The word was searched for: the folder was there and neither word nor mask was empty.
    bool searched() const { return m_searched; }
    SearchResult result() const { return m_result; }

signals:
    // On the window thread: the folder is there and the search begins.
    void begun();
    // On the window thread, in finding order.
    void found(const QList<TextMatch> &batch);

protected:
    bool work(std::stop_token stop) override;

private:
    const QString m_folder, m_mask, m_word;
    const SearchOptions m_options;
    const QFont m_font;
    const qreal m_lineWidth;
    bool m_missing = false;
    bool m_searched = false;
    SearchResult m_result;
};
