#pragma once
// One folder listed on a worker for a tree: its entries arrive in batches (see
// platform/batchlisting.h), so the first screenful shows while a slow drive still answers.
#include "job.h"

#include "platform/batchlisting.h"

class FolderListingJob : public Job
{
    Q_OBJECT
public:
    FolderListingJob(const QString &folder, bool foldersOnly);

    QString folder() const { return m_folder; }
    // How the jobs made from now on hand over their batches (the tests make them small).
    static platform::BatchOptions &batchOptions();
    // After the job: the folder was not there at all (not merely unreadable).
    bool missing() const { return m_missing; }

signals:
    // On the window thread, in listing order (see listFolderInBatches).
    void batchReady(const QList<platform::ListedEntry> &batch);

protected:
    bool work(std::stop_token stop) override;

private:
    const QString m_folder;
    const bool m_foldersOnly;
    const platform::BatchOptions m_options;
    bool m_missing = false;
};
