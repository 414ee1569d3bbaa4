#include "listingjob.h"

#include "platform/files.h"

#include <utility>

FolderListingJob::FolderListingJob(const QString &folder, bool foldersOnly)
    : m_folder(folder), m_foldersOnly(foldersOnly), m_options(batchOptions())
{}

platform::BatchOptions &FolderListingJob::batchOptions()
{
    static platform::BatchOptions options;
    return options;
}

bool FolderListingJob::work(std::stop_token stop)
{
    if (!platform::folderExists(m_folder)) {
        m_missing = true;
        return false;
    }
    platform::BatchOptions opt = m_options;
    opt.foldersOnly = m_foldersOnly;
    return platform::listFolderInBatches(
        m_folder, opt,
        [&](QList<platform::ListedEntry> &batch) {
            // Taken, not copied: with a copy the worker's next clear could free the entries
            // after the window thread has read them, ordered only inside Qt, which the thread
            // sanitizer cannot see.
            emitOnWindowThread([this, batch = std::exchange(batch, {})] { emit batchReady(batch); });
            return !stop.stop_requested();
        },
        stop);
}
