/*
 * Builds a platform environment over a temporary folder and installs it with setEnvironment;
 * apply() installs it again, so a change made through env() counts only once apply() runs. The
 * other types are test doubles: RecordingLauncher keeps each start instead of running it,
 * runAsOrdinaryUser runs one such start for real with every id dropped, and AsOrdinaryUser
 * switches only the effective ids for the length of a scope.
 */
#include "testenv.h"

#include "childprocess.h"

#include "platform/driveprobe.h"
#include "platform/files.h"
#include "platform/pathmap.h"
#include "platform/thumbcache.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>

#include <grp.h>
#include <unistd.h>

using namespace platform;

TestEnv::TestEnv(const QString &userName)
{
    QStandardPaths::setTestModeEnabled(true);
    // A loaded test machine may take longer than a window waits to start the threads that
    // ask the drives; the tests compare what every drive shows. The tests of a drive that
    // does not answer set the wait back.
    platform::driveWaitMs() = 5000;
    // Every QLocale built with the default constructor from here on is Danish, whatever the
    // machine's own locale is.
    QLocale::setDefault(QLocale(QLocale::Danish, QLocale::Denmark));
    QDir(m_dir.path()).mkpath(QStringLiteral("C"));
    QDir(m_dir.path()).mkpath(QStringLiteral("D"));
    m_env.drives.add({QLatin1Char('C'), DriveType::Fixed, QFile::encodeName(m_dir.path() + QStringLiteral("/C")),
                      QStringLiteral("System"), QStringLiteral("ext4")});
    m_env.drives.add({QLatin1Char('D'), DriveType::Fixed, QFile::encodeName(m_dir.path() + QStringLiteral("/D")),
                      QStringLiteral("Data"), QStringLiteral("ext4")});
    m_env.userName = userName;
    m_env.specialFolders = defaultSpecialFolders(userName);
    m_env.installProgram = sourceProgramDir();
    m_env.trashHome = QFile::encodeName(m_dir.path() + QStringLiteral("/trash"));
    // The desktop's shared thumbnails of a test stay in the test's own folder.
    setThumbnailRoot(QFile::encodeName(m_dir.path() + QStringLiteral("/thumbnails")));
    apply();
}

// The body runs before the m_dir member is destroyed, so its removal of the folder sees the rights
// given back here.
TestEnv::~TestEnv()
{
    // Leave no read-only folder behind that would stop the temporary folder's removal.
    runChild(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("u+rwx"), m_dir.path()});
    setFixedLocalTime({});
    setThumbnailRoot({});
}

QByteArray TestEnv::sourceProgramDir() { return QByteArray(VEDROLIN_SOURCE_DATA_DIR "/Program"); }

void TestEnv::apply() { setEnvironment(m_env); }

// With no hostRoot the drive gets a new folder named by its letter under the test root, e.g.
// letter E gives <root>/E; a given hostRoot is used as it is. The file system name is always ext4.
void TestEnv::addDrive(QChar letter, DriveType type, const QString &label, const QByteArray &hostRoot)
{
    QByteArray root = hostRoot;
    if (root.isEmpty()) {
        const QString folder = m_dir.path() + QLatin1Char('/') + letter;
        QDir().mkpath(folder);
        root = QFile::encodeName(folder);
    }
    m_env.drives.add({letter, type, root, label, QStringLiteral("ext4")});
    apply();
}

void TestEnv::useOwnInstallation()
{
    // target does not exist yet, so cp -r creates it as the copy of Program rather than a folder
    // inside it; its parent is made first.
    const QString target = m_dir.path() + QStringLiteral("/install/Program");
    QDir().mkpath(QFileInfo(target).path());
    runChild(QStringLiteral("cp"), {QStringLiteral("-r"), QFile::decodeName(sourceProgramDir()), target});
    m_env.installProgram = QFile::encodeName(target);
    apply();
}

void TestEnv::setUserName(const QString &name)
{
    m_env.userName = name;
    m_env.specialFolders = defaultSpecialFolders(name);
    apply();
}

// Capital X adds execute only to folders and to files that already have it, so every folder
// becomes enterable without making every file executable.
void TestEnv::openToOthers() const
{
    runChild(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("a+rwX"), m_dir.path()});
}

// Order matters: openToOthers' a+rwX would give write back, so it runs before write is taken from
// everyone on the installation.
void TestEnv::protectInstallation() const
{
    openToOthers();
    runChild(QStringLiteral("chmod"),
             {QStringLiteral("-R"), QStringLiteral("a-w"), QFile::decodeName(m_env.installProgram)});
}

OrdinaryRun runAsOrdinaryUser(const RecordingLauncher::Start &start, int msecs, const QString &path)
{
    QProcess p;
    if (!path.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PATH"), path);
        p.setProcessEnvironment(env);
    }
    p.setProgram(start.program);
    p.setArguments(start.args);
    p.setWorkingDirectory(start.workDir);
    // Input is the null device, so a program that reads input gets end of file instead of waiting.
    p.setStandardInputFile(QProcess::nullDevice());
    // The whole process, not only its effective user: a shell would otherwise take root back.
    p.setChildProcessModifier([] {
        // Runs in the child between fork and exec: supplementary groups and the group go before
        // the user, since without root the process can no longer change them; exit code 126 means
        // the program never ran.
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(126);
    });
    p.start();
    // A timeout and a crash both give status -1; the process is killed and reaped before its error
    // output is read.
    if (!p.waitForFinished(msecs) || p.exitStatus() != QProcess::NormalExit) {
        p.kill();
        p.waitForFinished();
        return {-1, QString::fromLocal8Bit(p.readAllStandardError()).trimmed()};
    }
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError()).trimmed()};
}

AsOrdinaryUser::AsOrdinaryUser()
{
    // The group first: once the user is nobody, the group can no longer be changed.
    m_ok = ::getuid() == 0 && ::setegid(65534) == 0 && ::seteuid(65534) == 0;
}

AsOrdinaryUser::~AsOrdinaryUser()
{
    // Undoes both switches; if either fails, qFatal stops the whole run rather than let later
    // tests go on without root.
    if (::seteuid(0) != 0 || ::setegid(0) != 0)
        qFatal("the test could not become root again");
}

QByteArray TestEnv::hostOf(const QString &winPath) const { return toHost(winPath); }
QByteArray TestEnv::installProgram() const { return m_env.installProgram; }

void TestEnv::writeFile(const QString &winPath, const QByteArray &data)
{
    // Makes the folder of the host path (everything before its last slash) first, so a file may go
    // into a folder that does not exist yet.
    QByteArray host = toHost(winPath);
    QDir().mkpath(QFile::decodeName(host.left(host.lastIndexOf('/'))));
    writeWholeFile(winPath, data);
}

QByteArray TestEnv::readFile(const QString &winPath)
{
    QByteArray out;
    readWholeFile(winPath, out);
    return out;
}

void TestEnv::makeFolders(const QString &winPath) { createFolders(winPath); }

// Keeps both forms of each start, the text and its file-name encoding, so tests can check either;
// nothing is started and the result is succeed.
bool RecordingLauncher::start(const QString &program, const QStringList &args, const QString &workDir)
{
    QList<QByteArray> raw;
    for (const QString &a : args)
        raw << QFile::encodeName(a);
    starts.append({program, args, workDir, {}, QFile::encodeName(program), raw});
    return succeed;
}

bool RecordingLauncher::startBytes(const QByteArray &program, const QList<QByteArray> &args, const QByteArray &workDir)
{
    QStringList text;
    for (const QByteArray &a : args)
        text << QFile::decodeName(a);
    starts.append({QFile::decodeName(program), text, QFile::decodeName(workDir), {}, program, args});
    return succeed;
}

bool RecordingLauncher::run(const QString &program, const QStringList &args, const QString &workDir,
                            platform::ProcessWatch *watch)
{
    starts.append({program, args, workDir, watch});
    return succeed;
}

bool RecordingLauncher::startChecked(const QString &program, const QStringList &args, const QString &workDir,
                                     platform::ProcessWatch *watch)
{
    starts.append({program, args, workDir, watch});
    return succeed;
}

QString RecordingLauncher::findExecutable(const QString &name)
{
    // Any name not in missingPrograms is found under /usr/bin, e.g. xterm gives /usr/bin/xterm.
    return missingPrograms.contains(name) ? QString() : QStringLiteral("/usr/bin/") + name;
}
