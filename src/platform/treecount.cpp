#include "treecount.h"

#include "pathmap.h"

#include <QByteArray>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace platform {

bool countTree(const QString &root, TreeCount &count, const std::function<void(const TreeCount &)> &perFolder)
{
    const QByteArray rootHost = toHost(root);
    if (rootHost.isEmpty())
        return false;
    std::vector<QByteArray> pending{rootHost};
    bool first = true;
    dev_t device = 0;
    while (!pending.empty()) {
        const QByteArray folder = std::move(pending.back());
        pending.pop_back();
        const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            if (first)
                return false;
            continue; // unreadable below the root: what it holds stays uncounted
        }
        // The delete stays on the root's device; so does the count (one look per folder).
        struct stat fst;
        if (::fstat(fd, &fst) != 0 || (!first && fst.st_dev != device)) {
            ::close(fd);
            if (first)
                return false;
            --count.folders;
            continue;
        }
        device = fst.st_dev;
        DIR *dir = ::fdopendir(fd);
        if (!dir) {
            ::close(fd);
            if (first)
                return false;
            continue;
        }
        while (const dirent *d = ::readdir(dir)) {
            const char *n = d->d_name;
            if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
                continue;
            unsigned char type = d->d_type;
            struct stat st;
            bool haveStat = false;
            if (type == DT_UNKNOWN || type == DT_REG) {
                if (::fstatat(fd, n, &st, AT_SYMLINK_NOFOLLOW) != 0)
                    continue; // gone meanwhile
                haveStat = true;
                type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_LNK;
            }
            if (type == DT_DIR) {
                ++count.folders;
                pending.push_back(folder + '/' + n);
                continue;
            }
            ++count.files;
            if (type == DT_REG && haveStat)
                count.bytes += st.st_size;
        }
        ::closedir(dir);
        if (!first && perFolder)
            perFolder(count);
        first = false;
    }
    return true;
}

} // namespace platform
