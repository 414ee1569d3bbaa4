#include "thumbcache.h"

#include "fsdetail.h"
#include "pathmap.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::mutex rootMutex;
bool rootSet = false;
QByteArray rootFolder;
QByteArray rootReal; // where the root really lies, once it exists; asked for every picture

QByteArray defaultRoot()
{
    const QByteArray xdg = qgetenv("XDG_CACHE_HOME");
    if (xdg.startsWith('/'))
        return xdg + "/thumbnails";
    const QByteArray home = qgetenv("HOME");
    return home.startsWith('/') ? home + "/.cache/thumbnails" : QByteArray();
}

// The relative name is made by this program ("normal/<md5>.png"); anything climbing out
// of the root is refused all the same.
QByteArray hostBelowRoot(const QString &relative)
{
    const QByteArray root = thumbnailRoot();
    const QByteArray rel = QFile::encodeName(relative);
    if (root.isEmpty() || rel.isEmpty() || rel.startsWith('/') || rel.contains(".."))
        return {};
    return root + '/' + rel;
}

bool makePrivateFolders(const QByteArray &folder)
{
    struct stat st;
    if (::stat(folder.constData(), &st) == 0)
        return S_ISDIR(st.st_mode);
    const qsizetype slash = folder.lastIndexOf('/');
    if (slash > 0 && !makePrivateFolders(folder.left(slash)))
        return false;
    return ::mkdir(folder.constData(), 0700) == 0 || errno == EEXIST;
}

} // namespace

QByteArray thumbnailRoot()
{
    std::lock_guard lock(rootMutex);
    if (!rootSet) {
        rootFolder = defaultRoot();
        rootSet = true;
    }
    return rootFolder;
}

void setThumbnailRoot(const QByteArray &hostFolder)
{
    std::lock_guard lock(rootMutex);
    rootFolder = hostFolder;
    rootReal.clear();
    rootSet = true;
}

namespace {

QByteArray realRoot()
{
    const QByteArray root = thumbnailRoot();
    std::lock_guard lock(rootMutex);
    if (rootReal.isEmpty() && !root.isEmpty()) {
        char real[PATH_MAX];
        if (::realpath(root.constData(), real))
            rootReal = QByteArray(real);
        else
            return root; // not made yet: nothing can lie inside it but what its path says
    }
    return rootReal;
}

} // namespace

bool pictureStamp(const QString &winPath, PictureStamp &out)
{
    out = {};
    const QByteArray host = toHost(winPath);
    if (host.isEmpty())
        return false;
    // The URI names where the picture really lies, so that a link to it and another
    // program looking at the real folder find the same thumbnail.
    char real[PATH_MAX];
    if (!::realpath(host.constData(), real))
        return false;
    struct stat st;
    if (::stat(real, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    const QByteArray canonical(real);
    // toPercentEncoding works on the bytes; a name that is not UTF-8 keeps its own bytes.
    out.uri = "file://" + canonical.toPercentEncoding("!$&'()*+,;=:@/");
    out.mtime = qint64(st.st_mtime);
    out.size = qint64(st.st_size);
    const QByteArray root = realRoot();
    out.inThumbnailRoot = !root.isEmpty() && canonical.startsWith(root + '/');
    return true;
}

bool readThumbnailFile(const QString &relative, QByteArray &out, qint64 maxBytes)
{
    out.clear();
    const QByteArray host = hostBelowRoot(relative);
    if (host.isEmpty())
        return false;
    detail::Fd fd(::open(host.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st;
    if (fd.fd < 0 || ::fstat(fd.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxBytes)
        return false;
    out.resize(qsizetype(st.st_size));
    out.truncate(qMax<qsizetype>(0, detail::readFull(fd.fd, out.data(), out.size())));
    return !out.isEmpty();
}

bool writeThumbnailFile(const QString &relative, const QByteArray &data)
{
    const QByteArray host = hostBelowRoot(relative);
    if (host.isEmpty())
        return false;
    const QByteArray folder = host.left(host.lastIndexOf('/'));
    if (!makePrivateFolders(folder))
        return false;
    QByteArray temp = host + ".XXXXXX";
    detail::Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.fd < 0)
        return false;
    ::fchmod(fd.fd, 0600);
    const bool written = detail::writeFull(fd.fd, data.constData(), data.size());
    const bool closed = ::close(fd.release()) == 0;
    if (!written || !closed || ::rename(temp.constData(), host.constData()) != 0) {
        ::unlink(temp.constData());
        return false;
    }
    return true;
}

std::unique_ptr<QIODevice> openPictureFile(const QString &winPath)
{
    const QByteArray host = toHost(winPath);
    if (host.isEmpty())
        return nullptr;
    detail::Fd fd(::open(host.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st;
    if (fd.fd < 0 || ::fstat(fd.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return nullptr;
    auto file = std::make_unique<QFile>();
    if (!file->open(fd.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return nullptr;
    fd.release();
    return file;
}

QByteArray shrinkLargePicture(const QString &winPath, int maxWidth, int maxHeight, const std::function<bool()> &stopped)
{
    static const QString vips = QStandardPaths::findExecutable(QStringLiteral("vips"));
    const QByteArray host = toHost(winPath);
    if (vips.isEmpty() || host.isEmpty() || maxWidth <= 0 || maxHeight <= 0)
        return {};
    detail::Fd fd(::open(host.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st;
    if (fd.fd < 0 || ::fstat(fd.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    // The picture reaches vips as its standard input, opened here: its name never passes
    // through vips' own file-name syntax (options in brackets) or any text decoding.
    // Started here and not through a handed-in Launcher: this runs on a thumbnail worker
    // that blocks until the output is read and may outlive the window (and its launcher)
    // it works for.
    QProcess p;
    const int in = fd.fd;
    p.setChildProcessModifier([in] { ::dup2(in, STDIN_FILENO); });
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(vips, {QStringLiteral("thumbnail"), QStringLiteral("/dev/stdin"), QStringLiteral(".png[compression=1]"),
                   QString::number(maxWidth), QStringLiteral("--height"), QString::number(maxHeight),
                   QStringLiteral("--size"), QStringLiteral("down")});
    p.closeWriteChannel();
    if (!p.waitForStarted())
        return {};
    QByteArray out;
    while (p.state() != QProcess::NotRunning && !p.waitForFinished(50)) {
        out += p.readAllStandardOutput();
        if (stopped && stopped()) {
            p.kill();
            p.waitForFinished();
            return {};
        }
    }
    out += p.readAllStandardOutput();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return out;
}

} // namespace platform
