/*
 * Holds the process-wide Environment (drive table, mounts, user name, folders) and builds it from
 * the host. environment() builds one from systemEnvironment() on first use, and setEnvironment
 * swaps in another while raising a generation counter; both publish through an atomic pointer, and
 * each Environment made stays owned by g_envs. systemEnvironment reads the mount table and fstab,
 * then builds the drive table twice so drives.ini is written only once C:'s folder exists.
 * prepareUserLayout reads that environment to lay out the user's folders and the program link on
 * C:.
 */
#include "environment.h"
#include "fsdetail.h"
#include "userfolders.h"

#include <atomic>

#include "files.h"
#include "hostname.h"
#include "pathmap.h"
#include "winpath.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>

#include <cerrno>
#include <memory>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

// A job or a watch thread may still read the environment it was handed while a new one is
// put in place (the tests do that between cases): every environment made is kept until the
// program ends, so such a reader never reads freed memory. The program itself makes one.
std::mutex g_envMutex;
// g_env points at the last element once set; readers load it without taking the mutex.
std::vector<std::unique_ptr<const Environment>> g_envs; // guarded by g_envMutex
std::atomic<const Environment *> g_env{nullptr};
// An invalid QDateTime means no fixed time, so localTime reads the clock.
QDateTime g_fixedTime;
// Holds the text setClipboardText stored, read back when no GUI application exists.
QString g_clipboardFallback;

// Converts to the local 8-bit file-name encoding the POSIX calls here take.
QByteArray local(const QString &s) { return QFile::encodeName(s); }

} // namespace

const Environment &environment()
{
    // Once published, the acquire load sees a fully built Environment without locking.
    if (const Environment *env = g_env.load(std::memory_order_acquire))
        return *env;
    // The first caller builds it; one on another thread meanwhile waits for that one.
    const std::lock_guard lock(g_envMutex);
    // Checked again under the lock, so two first callers build only one environment.
    if (!g_env.load(std::memory_order_relaxed)) {
        g_envs.push_back(std::make_unique<const Environment>(systemEnvironment()));
        g_env.store(g_envs.back().get(), std::memory_order_release);
    }
    return *g_env.load(std::memory_order_relaxed);
}

namespace {
std::atomic<quint64> g_generation{1};
}

// Starts at 1 and goes up by one on each setEnvironment, so a caller holding an older number can
// tell the environment has been replaced.
quint64 detail::environmentGeneration() { return g_generation.load(std::memory_order_acquire); }

void setEnvironment(const Environment &env)
{
    {
        const std::lock_guard lock(g_envMutex);
        // The copy is owned by g_envs before the pointer is published; the generation is raised
        // only after the new pointer is visible.
        g_envs.push_back(std::make_unique<const Environment>(env));
        g_env.store(g_envs.back().get(), std::memory_order_release);
    }
    g_generation.fetch_add(1, std::memory_order_acq_rel);
}

QString systemUserName()
{
    // Prefers the password-database name of the real user id; a missing or empty name falls back
    // to $USER, which may itself be empty.
    if (const passwd *pw = ::getpwuid(::getuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

// Windows-style paths on C:, per user under C:\Users\<name> and shared ones under C:\Users\Public;
// nothing is created here.
QHash<SpecialFolder, QString> defaultSpecialFolders(const QString &userName)
{
    const QString home = QStringLiteral("C:\\Users\\") + userName;
    const QString pub = QStringLiteral("C:\\Users\\Public");
    return {
        {SpecialFolder::Desktop, home + QStringLiteral("\\Desktop")},
        {SpecialFolder::Documents, home + QStringLiteral("\\Documents")},
        {SpecialFolder::Favorites, home + QStringLiteral("\\Favorites")},
        {SpecialFolder::Pictures, home + QStringLiteral("\\Pictures")},
        {SpecialFolder::Music, home + QStringLiteral("\\Music")},
        {SpecialFolder::Videos, home + QStringLiteral("\\Videos")},
        {SpecialFolder::LocalAppData, home + QStringLiteral("\\AppData\\Local")},
        {SpecialFolder::StartMenuPrograms,
         home + QStringLiteral("\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs")},
        {SpecialFolder::CommonDocuments, pub + QStringLiteral("\\Documents")},
        {SpecialFolder::CommonMusic, pub + QStringLiteral("\\Music")},
        {SpecialFolder::CommonPictures, pub + QStringLiteral("\\Pictures")},
        {SpecialFolder::CommonVideos, pub + QStringLiteral("\\Videos")},
    };
}

QByteArray findInstallData()
{
    // The installed data folder next to the executable is used, canonicalised, only when an
    // application object can say where that is; otherwise the source tree's folder is returned
    // unchecked.
    if (QCoreApplication::instance()) {
        const QString installed =
            QCoreApplication::applicationDirPath() + QStringLiteral("/" VEDROLIN_INSTALL_DATA_REL "/Program");
        if (QFileInfo(installed).isDir())
            return local(QFileInfo(installed).canonicalFilePath());
    }
    return local(QStringLiteral(VEDROLIN_SOURCE_DATA_DIR "/Program"));
}

Environment systemEnvironment()
{
    Environment env;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString driveC = data + QStringLiteral("/vedrolin/drive_c");
    QFile mountsFile(QStringLiteral("/proc/self/mounts"));
    if (mountsFile.open(QIODevice::ReadOnly))
        env.mounts = withDesktopShares(parseMountTable(mountsFile.readAll()), listFolderNames);
    QFile fstab(QStringLiteral("/etc/fstab"));
    if (fstab.open(QIODevice::ReadOnly))
        env.fstabMountPoints = parseFstabMountPoints(fstab.readAll());
    const QString ini = drivesIniPath();
    // This first build passes writeBack false, so nothing is written before C:'s folder is known
    // to exist.
    env.drives = buildDriveTable(ini, local(driveC), env.mounts, false);
    // Only the default C: is made here. A C: the user placed elsewhere (a disk that is not
    // mounted, say) is never created: the program says so and writes nothing at all.
    if (env.drives.find(QLatin1Char('C'))->hostRoot == local(driveC))
        QDir().mkpath(driveC);
    // The find above is never null, since buildDriveTable adds C: when missing. Only with C:'s
    // folder in place is the table rebuilt with writeBack, so new letters reach drives.ini.
    if (missingDriveFolder(env.drives, QLatin1Char('C')).isEmpty())
        env.drives = buildDriveTable(ini, local(driveC), env.mounts, true);
    env.userName = systemUserName();
    env.specialFolders = defaultSpecialFolders(env.userName);
    env.installProgram = findInstallData();
    env.trashHome = local(data + QStringLiteral("/Trash"));
    return env;
}

QString drivesIniPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/vedrolin/drives.ini");
}

QByteArray currentHostFolder()
{
    QByteArray buf(4096, '\0');
    // Starts with 4096 bytes and doubles the buffer while getcwd reports ERANGE; any other failure
    // gives "/".
    while (::getcwd(buf.data(), buf.size()) == nullptr) {
        if (errno != ERANGE)
            return QByteArrayLiteral("/");
        buf.resize(buf.size() * 2);
    }
    return QByteArray(buf.constData());
}

// Empty when the letter has no drive or its root is an existing directory; otherwise the root that
// is missing or not a directory, for the caller to report.
QByteArray missingDriveFolder(const DriveTable &drives, QChar letter)
{
    const Drive *d = drives.find(letter);
    struct stat st;
    if (!d || (::stat(d->hostRoot.constData(), &st) == 0 && S_ISDIR(st.st_mode)))
        return {};
    return d->hostRoot;
}

QHash<QString, QByteArray> systemUserDirs()
{
    const std::pair<const char *, QStandardPaths::StandardLocation> dirs[] = {
        {"Desktop", QStandardPaths::DesktopLocation},   {"Documents", QStandardPaths::DocumentsLocation},
        {"Pictures", QStandardPaths::PicturesLocation}, {"Music", QStandardPaths::MusicLocation},
        {"Videos", QStandardPaths::MoviesLocation},     {"Downloads", QStandardPaths::DownloadLocation},
    };
    // Keys are the Windows-side folder names such as "Documents"; values are the host folders in
    // local encoding.
    QHash<QString, QByteArray> out;
    const QString home = QDir::homePath();
    for (const auto &[name, loc] : dirs) {
        const QString path = QStandardPaths::writableLocation(loc);
        // Without a desktop set-up the locations fall back to the home folder itself;
        // a link to the whole home folder would be a surprise, so leave those out.
        if (!path.isEmpty() && path != home && QFileInfo(path).isDir())
            out.insert(QString::fromLatin1(name), local(path));
    }
    return out;
}

void prepareUserLayout(const QHash<QString, QByteArray> &hostUserDirs)
{
    const Environment &env = environment();
    // A fixed placeholder name stands in when the user name is empty, so the path never ends in a
    // bare backslash.
    const QString userName = env.userName.isEmpty() ? QStringLiteral("Brugernavn") : env.userName;
    const QString home = QStringLiteral("C:\\Users\\") + userName;
    // The home folder is made before the links that go inside it.
    createFolders(home);
    for (auto it = hostUserDirs.constBegin(); it != hostUserDirs.constEnd(); ++it)
        syncUserLink(it.key(), it.value());
    // The rest of the known folders are ordinary folders on C:.
    for (const QString &folder : env.specialFolders) {
        if (!pathExists(folder))
            createFolders(folder);
    }
    const QString program = QStringLiteral("C:\\Vedrolin\\Program");
    const QByteArray hostProgram = toHost(program);
    if (!env.installProgram.isEmpty()) {
        struct stat st;
        // lstat looks at the link itself rather than its target, so a link whose target is gone
        // still counts as present.
        const bool present = ::lstat(hostProgram.constData(), &st) == 0;
        if (present && S_ISLNK(st.st_mode)) {
            // A link left by an older installation is pointed at the current one.
            char buf[4096];
            const ssize_t n = ::readlink(hostProgram.constData(), buf, sizeof buf);
            // readlink adds no NUL, so the byte count n bounds the text; a failed read also leads
            // to the link being replaced.
            if (n < 0 || QByteArray(buf, int(n)) != env.installProgram) {
                ::unlink(hostProgram.constData());
                createLink(env.installProgram, program);
            }
        } else if (!present) {
            // Only when nothing is there are the parent and link created; a real folder in that
            // place is left as it is.
            createFolders(QStringLiteral("C:\\Vedrolin"));
            createLink(env.installProgram, program);
        }
    }
}

// A valid fixed time replaces the clock for every caller until an invalid QDateTime is set again.
QDateTime localTime() { return g_fixedTime.isValid() ? g_fixedTime : QDateTime::currentDateTime(); }

void setFixedLocalTime(const QDateTime &t) { g_fixedTime = t; }

QString clipboardText()
{
    // The system clipboard needs a QGuiApplication; under a plain QCoreApplication or none, the
    // stored fallback text is used.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QGuiApplication::clipboard()->text();
    return g_clipboardFallback;
}

void setClipboardText(const QString &text)
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::clipboard()->setText(text);
    // Stored in every case, so a later read without a GUI returns what was last set.
    g_clipboardFallback = text;
}

} // namespace platform
