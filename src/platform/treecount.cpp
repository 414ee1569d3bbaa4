#include "treecount.h"

#include "pathmap.h"

#include <QByteArray>

#include <atomic>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include <vector>

namespace platform {
namespace {

// Totals that a helper thread adds to while the caller's thread reads them for progress.
struct SharedCount
{
    std::atomic<qint64> files{0};
    std::atomic<qint64> bytes{0};
    std::atomic<qint64> folders{0};
};

// Reads one open folder: files and bytes into c, subfolders onto pending. False when the
// folder cannot be read.
bool readFolder(int fd, const QByteArray &folder, SharedCount &c, std::vector<QByteArray> &pending)
{
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    qint64 files = 0, bytes = 0, folders = 0;
    while (const dirent *d = ::readdir(dir)) {
        const char *n = d->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        unsigned char type = d->d_type;
        struct stat st;
        bool haveStat = false;
        if (type == DT_UNKNOWN || type == DT_REG) {
            if (::fstatat(::dirfd(dir), n, &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue; // gone meanwhile
            haveStat = true;
            type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_LNK;
        }
        if (type == DT_DIR) {
            ++folders;
            pending.push_back(folder + '/' + n);
            continue;
        }
        ++files;
        if (type == DT_REG && haveStat)
            bytes += st.st_size;
    }
    ::closedir(dir);
    c.files += files;
    c.bytes += bytes;
    c.folders += folders;
    return true;
}

// Opens a folder below the root; -1 when it cannot be read or lies on another device
// (the delete leaves such a folder alone, so it is not counted either).
int openBelow(const QByteArray &folder, dev_t device, SharedCount &c)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1; // unreadable: what it holds stays uncounted
    struct stat st;
    if (::fstat(fd, &st) != 0 || st.st_dev != device) {
        ::close(fd);
        --c.folders;
        return -1;
    }
    return fd;
}

} // namespace

bool countTree(const QString &root, TreeCount &count, const std::function<void(const TreeCount &)> &perFolder)
{
    const QByteArray rootHost = toHost(root);
    if (rootHost.isEmpty())
        return false;
    const int rootFd = ::open(rootHost.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat rootSt;
    if (rootFd < 0)
        return false;
    if (::fstat(rootFd, &rootSt) != 0) {
        ::close(rootFd);
        return false;
    }
    SharedCount c;
    std::vector<QByteArray> tops;
    if (!readFolder(rootFd, rootHost, c, tops))
        return false;

    // The status call per file for its size is most of the cost: with a core to spare, a
    // helper thread counts some of the top subfolders while this thread counts the rest
    // and reports the progress.
    std::atomic<size_t> next{0};
    bool reported = false;
    const auto work = [&](bool report) {
        for (size_t j; (j = next.fetch_add(1)) < tops.size();) {
            std::vector<QByteArray> pending{tops[j]};
            while (!pending.empty()) {
                const QByteArray folder = std::move(pending.back());
                pending.pop_back();
                const int fd = openBelow(folder, rootSt.st_dev, c);
                if (fd < 0 || !readFolder(fd, folder, c, pending))
                    continue;
                if (report && perFolder) {
                    TreeCount hidtil = count;
                    hidtil.files += c.files;
                    hidtil.bytes += c.bytes;
                    hidtil.folders += c.folders;
                    perFolder(hidtil);
                    reported = true;
                }
            }
        }
    };
    std::thread helper;
    if (tops.size() >= 2 && std::thread::hardware_concurrency() >= 2) {
        try {
            helper = std::thread(work, false);
        } catch (const std::system_error &) {
            // No thread to be had: this one counts it all.
        }
    }
    work(true);
    if (helper.joinable())
        helper.join();
    count.files += c.files;
    count.bytes += c.bytes;
    count.folders += c.folders;
    // The helper may have taken every subfolder before this thread took one: the totals
    // are still shown once.
    if (!reported && perFolder && !tops.empty())
        perFolder(count);
    return true;
}

} // namespace platform
