#pragma once
// Counting what a delete will remove: one pass over a folder tree that never follows a
// link nor enters another device, costs one status call per file for its size and nothing
// per name, and keeps one folder open per thread (a helper thread shares the top
// subfolders where a core is free).
#include <QString>

#include <functional>

namespace platform {

struct TreeCount
{
    qint64 files = 0;   // everything that is not a folder: files, links, pipes, ...
    qint64 bytes = 0;   // sizes of the regular files
    qint64 folders = 0; // folders below the root
};

// Adds what lies below root to count. perFolder is called on the caller's thread after
// folders below the root have been read, so that it can show progress and keep its window
// alive.
// False when root is no readable folder.
bool countTree(const QString &root, TreeCount &count, const std::function<void(const TreeCount &)> &perFolder = {});

} // namespace platform
