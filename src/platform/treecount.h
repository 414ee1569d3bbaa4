#pragma once
// Counting what a delete will remove: one pass over a folder tree that never follows a
// link nor enters another device, costs one status call per file for its size and nothing
// per name, and keeps a single folder open at a time.
#include <QString>

#include <functional>

namespace platform {

struct TreeCount
{
    qint64 files = 0;   // everything that is not a folder: files, links, pipes, ...
    qint64 bytes = 0;   // sizes of the regular files
    qint64 folders = 0; // folders below the root
};

// Adds what lies below root to count. perFolder is called after each folder below the
// root has been read, so that a caller can show progress and keep its window alive.
// False when root is no readable folder.
bool countTree(const QString &root, TreeCount &count, const std::function<void(const TreeCount &)> &perFolder = {});

} // namespace platform
