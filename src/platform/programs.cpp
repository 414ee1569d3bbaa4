/*
 * Answers three questions about Windows paths: whether a file is a program, which icon it shows,
 * and which desktop entry is the default for a MIME type. Each Windows path is mapped to a host
 * path first. An icon comes from the desktop entry's icon, else the theme icon named after the
 * executable, else the generic executable icon, else a painted one. Icons are kept in g_icons
 * under the host path together with the file's modification time. The first stored icon registers
 * clearProgramIcons to run when the application ends.
 */
#include "programs.h"

#include "desktopentry.h"

#include "files.h"
#include "pathmap.h"
#include "winpath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

struct KeptIcon
{
    // Nanoseconds since the epoch, as computed in programIcon; a kept icon is reused only while
    // this value is unchanged.
    qint64 mtime = 0;
    QIcon icon;
};
QHash<QByteArray, KeptIcon> g_icons;
// Counts calls to lookUpIcon; clearProgramIcons leaves it as it is.
int g_lookups = 0;

// The suffix test ignores case, so "App.DESKTOP" counts as a desktop file.
bool isDesktopFile(const QString &path) { return path.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive); }

// Desktop files are small; anything large is not one.
DesktopEntry readEntry(const QString &path)
{
    QByteArray bytes;
    // On failure an empty entry comes back, with application false and no icon, so isProgramFile
    // answers false and lookUpIcon falls through to the generic icon.
    if (!readWholeFile(path, bytes, 256 * 1024))
        return {};
    return parseDesktopEntry(bytes);
}

// Without a desktop session Qt may not look in the system's icon folders at all; they
// are added to the search path (a theme chosen elsewhere is kept, none gets breeze).
void ensureIconFolders()
{
    // Runs once per process, so a later change to XDG_DATA_DIRS is not seen.
    static bool done = false;
    if (done)
        return;
    done = true;
    QStringList paths = QIcon::themeSearchPaths();
    QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dataDirs.isEmpty())
        dataDirs = QStringLiteral("/usr/local/share:/usr/share");
    bool breeze = false;
    for (const QString &dir : dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString icons = dir + QStringLiteral("/icons");
        if (!QFileInfo::exists(icons))
            continue;
        if (!paths.contains(icons))
            paths << icons;
        breeze = breeze || QFileInfo::exists(icons + QStringLiteral("/breeze/index.theme"));
    }
    QIcon::setThemeSearchPaths(paths);
    // An already chosen theme other than hicolor is left alone.
    if (breeze && (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor")))
        QIcon::setThemeName(QStringLiteral("breeze"));
}

QIcon themeIcon(const QString &name)
{
    ensureIconFolders();
    if (name.isEmpty())
        return {};
    if (QDir::isAbsolutePath(name))
        return QFileInfo::exists(name) ? QIcon(name) : QIcon();
    // The hasThemeIcon test makes an unknown name give a null icon, which lookUpIcon checks to try
    // the next choice.
    return QIcon::hasThemeIcon(name) ? QIcon::fromTheme(name) : QIcon();
}

// Without an icon theme a program still shows as one: a window with a title bar.
QIcon plainProgramIcon()
{
    QIcon out;
    for (int size : {16, 32}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        // For size 16 the frame is 13 by 11 at (1,2) and the title bar is max(2, 16/6) = 2 pixels
        // high; for size 32 the frame is 29 by 27 and the bar is 5 high.
        const QRect frame(1, 2, size - 3, size - 5);
        p.setPen(QColor(60, 60, 60));
        p.setBrush(QColor(245, 245, 245));
        p.drawRect(frame);
        p.fillRect(QRect(frame.left() + 1, frame.top() + 1, frame.width() - 1, std::max(2, size / 6)),
                   QColor(52, 101, 164));
        p.end();
        out.addPixmap(pm);
    }
    return out;
}

QIcon lookUpIcon(const QString &path)
{
    ++g_lookups;
    QIcon icon;
    if (isDesktopFile(path)) {
        icon = themeIcon(readEntry(path).icon);
    } else {
        // "C:\Tools\My.App.exe" gives the base name "My.App", which is looked up as "my.app"; only
        // the last suffix is dropped.
        icon = themeIcon(QFileInfo(winpath::fileName(path)).completeBaseName().toLower());
    }
    if (icon.isNull())
        icon = themeIcon(QStringLiteral("application-x-executable"));
    return icon.isNull() ? plainProgramIcon() : icon;
}

} // namespace

DesktopEntry parseDesktopEntry(const QByteArray &bytes)
{
    const desktopentry::Entry parsed = desktopentry::parse(bytes);
    // The type is compared with case, so only exactly "Application" counts.
    return {parsed.type == QLatin1String("Application"), parsed.name, parsed.exec, parsed.icon};
}

QStringList desktopExecArgs(const QString &exec) { return desktopentry::execArguments(exec); }

bool isProgramFile(const QString &path)
{
    bool exists = false;
    struct stat st;
    // resolveHost gives the lstat of a link itself, so a second stat follows links: a link to a
    // regular file counts, and a dangling one does not.
    const QByteArray host = resolveHost(path, &st, &exists);
    if (!exists)
        return false;
    struct stat target;
    if (::stat(host.constData(), &target) != 0 || !S_ISREG(target.st_mode))
        return false;
    if (isDesktopFile(path)) {
        const DesktopEntry e = readEntry(path);
        // A desktop entry needs no execute bit here, only Type=Application and at least one word
        // in its Exec line.
        return e.application && !desktopExecArgs(e.exec).isEmpty();
    }
    return ::access(host.constData(), X_OK) == 0;
}

QIcon programIcon(const QString &path)
{
    const QByteArray host = toHost(path);
    struct stat st;
    // A missing file or one that is not regular gets a null icon and leaves the cache untouched.
    if (host.isEmpty() || ::stat(host.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    // For example, tv_sec 1 and tv_nsec 5 give 1000000005.
    const qint64 mtime = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    auto it = g_icons.find(host);
    if (it != g_icons.end() && it->mtime == mtime)
        return it->icon;
    const QIcon icon = lookUpIcon(path);
    // Registration is tried only while the cache is empty, before the first insert or after a
    // clear, and the static flag keeps it to a single registration.
    if (g_icons.isEmpty()) {
        // Icons hold pixmaps, which must go before the application does.
        static bool registered = false;
        if (!registered && QCoreApplication::instance()) {
            qAddPostRoutine(clearProgramIcons);
            registered = true;
        }
    }
    g_icons.insert(host, {mtime, icon});
    return icon;
}

void clearProgramIcons() { g_icons.clear(); }

int programIconLookups() { return g_lookups; }

QString defaultApplication(const QString &mimeType)
{
    QStringList lists;
    for (const QString &dir : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        lists << dir + QStringLiteral("/mimeapps.list");
    const QStringList appDirs = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    for (const QString &dir : appDirs)
        lists << dir + QStringLiteral("/mimeapps.list") << dir + QStringLiteral("/defaults.list");
    for (const QString &file : lists) {
        QFile f(file);
        if (f.size() > 1024 * 1024 || !f.open(QIODevice::ReadOnly))
            continue;
        bool inGroup = false;
        // The "=" keeps "text/plain" from matching a line for "text/plain2".
        const QString key = mimeType + QLatin1Char('=');
        for (const QByteArray &raw : f.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.startsWith(QLatin1Char('['))) {
                // Only the [Default Applications] group is read; every other group turns inGroup
                // off.
                inGroup = line == QLatin1String("[Default Applications]");
                continue;
            }
            if (!inGroup || !line.startsWith(key))
                continue;
            // The first entry of the list that exists wins.
            for (const QString &id : line.mid(key.size()).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                for (const QString &dir : appDirs) {
                    const QString entry = QDir::cleanPath(dir + QLatin1Char('/') + id.trimmed());
                    if (QFileInfo(entry).isFile()) {
                        // An entry that no drive holds yields an empty path, and the search goes
                        // on with the next folder or id.
                        const QString win = toWindows(QFile::encodeName(entry));
                        if (!win.isEmpty())
                            return win;
                    }
                }
            }
        }
    }
    return {};
}

} // namespace platform
