#include "pathmap.h"

#include "environment.h"
#include "fsdetail.h"
#include "hostname.h"
#include "listorder.h"
#include "winpath.h"

#include <QHash>

#include <algorithm>
#include <mutex>

#include <dirent.h>
#include <sys/stat.h>

namespace platform {

QString detail::windowsFileSystemAt(const QByteArray &hostPath)
{
    // The Windows volumes are few and change only with the environment: remembered per
    // thread, so that the usual machine without one pays one comparison per path.
    struct Roots
    {
        quint64 generation = 0;
        QList<std::pair<QByteArray, QString>> roots;
    };
    thread_local Roots cache;
    const quint64 generation = environmentGeneration();
    if (cache.generation != generation) {
        const Environment &env = environment();
        cache.roots.clear();
        for (const MountEntry &m : env.mounts)
            if (isWindowsFileSystem(m.fsType) && m.mountPoint != "/")
                cache.roots.append({m.mountPoint, m.fsType});
        for (const Drive &d : env.drives.drives())
            if (isWindowsFileSystem(d.fileSystem) && d.hostRoot != "/")
                cache.roots.append({d.hostRoot, d.fileSystem});
        cache.generation = generation;
    }
    const std::pair<QByteArray, QString> *best = nullptr;
    for (const auto &r : std::as_const(cache.roots)) {
        if (hostPath.startsWith(r.first) && (hostPath.size() == r.first.size() || hostPath.at(r.first.size()) == '/')
            && (!best || r.first.size() > best->first.size()))
            best = &r;
    }
    return best ? best->second : QString();
}

namespace {

// The names of a folder, folded for comparison without case, remembered with the folder's
// modification time so that a changed folder is read again. Creating many files in one
// folder would otherwise read the whole folder once for every new name.
struct FolderNames
{
    qint64 mtimeNs = -1;
    QHash<QString, QList<QByteArray>> byFolded; // folded name -> entries, in listing order
};

void insertInListOrder(QList<QByteArray> &twins, const QByteArray &name)
{
    twins.insert(std::upper_bound(twins.begin(), twins.end(), name,
                                  [](const QByteArray &a, const QByteArray &b) { return compareListOrder(a, b) < 0; }),
                 name);
}

QHash<QByteArray, FolderNames> &folderCache()
{
    static QHash<QByteArray, FolderNames> cache;
    return cache;
}

// Paths are mapped on the window thread and on the jobs' workers at once. The cache is
// only touched under this lock; a folder is read without it, so that a slow drive never
// holds another thread's lookup.
std::mutex &folderCacheLock()
{
    static std::mutex lock;
    return lock;
}

qint64 mtimeOf(const QByteArray &dir, bool *ok)
{
    struct stat st;
    *ok = ::stat(dir.isEmpty() ? "/" : dir.constData(), &st) == 0;
    return *ok ? qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec : -1;
}

// The entries of hostDir whose name equals name ignoring case, in listing order (more
// than one where names differ only in case, as Linux allows).
QList<QByteArray> matchesIgnoringCase(const QByteArray &hostDir, const QString &name,
                                      const struct stat *dirSt = nullptr)
{
    bool ok = dirSt != nullptr;
    const qint64 mtime =
        dirSt ? qint64(dirSt->st_mtim.tv_sec) * 1000000000 + dirSt->st_mtim.tv_nsec : mtimeOf(hostDir, &ok);
    if (!ok)
        return {};
    const QString folded = name.toCaseFolded();
    {
        const std::lock_guard lock(folderCacheLock());
        auto &cache = folderCache();
        const auto it = cache.constFind(hostDir);
        if (it != cache.constEnd() && it->mtimeNs == mtime)
            return it->byFolded.value(folded);
    }
    DIR *dir = ::opendir(hostDir.isEmpty() ? "/" : hostDir.constData());
    if (!dir)
        return {};
    FolderNames names;
    names.mtimeNs = mtime;
    const bool windows = detail::windowsNamesAt(hostDir);
    while (dirent *e = ::readdir(dir)) {
        const QByteArray entry(e->d_name);
        if (entry == "." || entry == "..")
            continue;
        insertInListOrder(names.byFolded[decodeHostName(entry, windows).toCaseFolded()], entry);
    }
    ::closedir(dir);
    const QList<QByteArray> found = names.byFolded.value(folded);
    const std::lock_guard lock(folderCacheLock());
    auto &cache = folderCache();
    if (cache.size() > 256)
        cache.clear();
    cache.insert(hostDir, std::move(names));
    return found;
}

QByteArray matchIgnoringCase(const QByteArray &hostDir, const QString &name, const struct stat *dirSt = nullptr)
{
    return matchesIgnoringCase(hostDir, name, dirSt).value(0);
}

// Resolves comps from index i on below host. Where names differ only in case, the first
// in listing order under which the rest of the path exists is taken, else the first.
QByteArray resolveFrom(QByteArray host, const QByteArray &root, const QStringList &comps, qsizetype i, bool resolving)
{
    struct stat st;
    for (; i < comps.size(); ++i) {
        const QString &comp = comps.at(i);
        if (comp == QLatin1String("."))
            continue;
        if (comp == QLatin1String("..")) {
            const int cut = host.lastIndexOf('/');
            if (cut >= 0 && host.size() > root.size())
                host.truncate(cut);
            continue;
        }
        const QByteArray candidate = host + '/' + encodeHostName(comp, detail::windowsNamesAt(host));
        if (!resolving || ::lstat(candidate.constData(), &st) == 0) {
            host = candidate;
            continue;
        }
        const QList<QByteArray> matches = matchesIgnoringCase(host, comp);
        if (matches.isEmpty()) {
            resolving = false; // missing altogether: the rest is kept as written
            host = candidate;
            continue;
        }
        if (matches.size() == 1) {
            host += '/' + matches.first();
            continue;
        }
        QByteArray first;
        for (const QByteArray &m : matches) {
            const QByteArray tried = resolveFrom(host + '/' + m, root, comps, i + 1, true);
            if (::lstat(tried.constData(), &st) == 0)
                return tried;
            if (first.isEmpty())
                first = tried;
        }
        return first;
    }
    return host;
}

} // namespace

void noteCreated(const QByteArray &hostPath)
{
    const int cut = hostPath.lastIndexOf('/');
    if (cut < 0)
        return;
    const QByteArray dir = hostPath.left(cut);
    {
        const std::lock_guard lock(folderCacheLock());
        if (!folderCache().contains(dir))
            return;
    }
    bool ok = false;
    const qint64 mtime = mtimeOf(dir, &ok);
    const QString folded = decodeHostName(hostPath.mid(cut + 1), detail::windowsNamesAt(dir)).toCaseFolded();
    const std::lock_guard lock(folderCacheLock());
    auto &cache = folderCache();
    auto it = cache.find(dir);
    if (it == cache.end())
        return;
    if (!ok) {
        cache.erase(it);
        return;
    }
    const QByteArray name = hostPath.mid(cut + 1);
    QList<QByteArray> &twins = it->byFolded[folded];
    if (!twins.contains(name))
        insertInListOrder(twins, name);
    it->mtimeNs = mtime;
}

QByteArray toHost(const QString &winPath)
{
    struct stat st;
    bool exists = false;
    return resolveHost(winPath, &st, &exists);
}

QByteArray resolveHost(const QString &winPath, struct stat *found, bool *exists)
{
    *exists = false;
    const QChar letter = winpath::driveLetter(winPath);
    // A NUL would end the host path early, so that another entry would be meant.
    if (letter.isNull() || winPath.contains(QChar(0)))
        return {};
    const Drive *drive = environment().drives.find(letter);
    if (!drive)
        return {};
    const QByteArray root = drive->hostRoot == "/" ? QByteArray() : drive->hostRoot;
    const QStringList comps = winpath::components(winPath);

    // The ordinary case: the path exists exactly as written, which one status call tells.
    bool plain = true;
    QByteArray exact = root;
    for (const QString &comp : comps) {
        if (comp == QLatin1String(".") || comp == QLatin1String("..")) {
            plain = false;
            break;
        }
        exact += '/' + encodeHostName(comp, detail::windowsNamesAt(exact));
    }
    struct stat st;
    if (plain && (comps.isEmpty() || ::lstat(exact.constData(), found) == 0)) {
        *exists = !comps.isEmpty();
        return exact.isEmpty() ? QByteArray("/") : exact;
    }
    // A new entry in a folder that exists as written: only the last name needs a look.
    if (plain) {
        const int cut = exact.lastIndexOf('/');
        const QByteArray parent = exact.left(cut);
        if (::stat(parent.isEmpty() ? "/" : parent.constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
            const QByteArray match = matchIgnoringCase(parent, comps.last(), &st);
            if (match.isEmpty())
                return exact;
            const QByteArray path = parent + '/' + match;
            *exists = ::lstat(path.constData(), found) == 0;
            return path;
        }
    }

    const QByteArray host = resolveFrom(root, root, comps, 0, true);
    if (host.isEmpty())
        return QByteArray("/");
    *exists = ::lstat(host.constData(), found) == 0;
    return host;
}

QString toWindows(const QByteArray &hostPath)
{
    const Drive *drive = environment().drives.driveForHostPath(hostPath);
    if (!drive)
        return {};
    QByteArray rest = hostPath.mid(drive->hostRoot == "/" ? 0 : drive->hostRoot.size());
    QString out = QString(drive->letter) + QLatin1Char(':');
    QByteArray prefix = drive->hostRoot == "/" ? QByteArray() : drive->hostRoot;
    for (const QByteArray &comp : rest.split('/')) {
        if (comp.isEmpty())
            continue;
        out += QLatin1Char('\\') + decodeHostName(comp, detail::windowsNamesAt(prefix));
        prefix += '/' + comp;
    }
    if (out.size() == 2)
        out += QLatin1Char('\\');
    return out;
}

} // namespace platform
