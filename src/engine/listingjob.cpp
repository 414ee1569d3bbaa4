#include "listingjob.h"

#include "platform/files.h"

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
            emitOnWindowThread([this, batch] { emit batchReady(batch); });
            return !stop.stop_requested();
        },
        stop);
}
