#pragma once
// A folder listed in batches, for a tree that should show its first entries while a slow
// file system (a network share) still answers for the rest.
#include "files.h"

#include <QList>
#include <QString>

#include <functional>
#include <stop_token>

namespace platform {

// The entries of one folder as a tree shows them: name and kind, no times or sizes.
struct ListedEntry
{
    QString name;
    bool folder = false;
};

// Receives the next batch; false ends the listing.
using BatchSink = std::function<bool(QList<ListedEntry> &batch)>;

// Lists folder as listFolder does (hidden entries left out unless asked for, foldersOnly
// honoured), in listing order: every batch holds folders and files each in listing order,
// and what a later batch brings sorts after what an earlier one brought of the same kind
// (so a tree places folders after the folders it has and files after the files). The
// names are all read first; the kinds cost one status call per entry the folder does not
// name the kind of, and a batch goes as soon as firstBatchMs (then batchMs) have passed
// or maxBatch entries are ready. False when the folder cannot be read or the listing
// was stopped.
struct BatchOptions
{
    bool includeHidden = false;
    bool foldersOnly = false;
    int firstBatchMs = 30;
    int batchMs = 100;
    int maxBatch = 4096;
};
bool listFolderInBatches(const QString &folder, const BatchOptions &opt, const BatchSink &sink,
                         std::stop_token stop = {});

} // namespace platform
