#pragma once
// A platform environment for tests: drives over temporary folders, an explicit user and
// special folders, a private trash. Installing it replaces the real environment, so no
// test touches the machine's own home folder.
#include "platform/environment.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TestEnv
{
public:
    // C: and D: as fixed drives, the user "ole"; the installation data is the source tree's.
    explicit TestEnv(const QString &userName = QStringLiteral("ole"));
    ~TestEnv();

    // Another drive over a new temporary folder (or an existing host folder).
    void addDrive(QChar letter, platform::DriveType type, const QString &label = {}, const QByteArray &hostRoot = {});
    // A private copy of the installation data that a test may change.
    void useOwnInstallation();
    void setUserName(const QString &name);

    QString root() const { return m_dir.path(); }    // host folder of everything
    QByteArray hostOf(const QString &winPath) const; // through the drive table
    QByteArray installProgram() const;
    // The installation data of the source tree ("<source>/data/Program").
    static QByteArray sourceProgramDir();

    // Small file helpers on Windows paths.
    static void writeFile(const QString &winPath, const QByteArray &data = "x");
    static QByteArray readFile(const QString &winPath);
    static void makeFolders(const QString &winPath);

    // Lets every user into the test's folders, for a part of a test run as an ordinary user.
    void openToOthers() const;
    // The test's folders open to every user, and the own installation (useOwnInstallation)
    // read-only, as a package installs it.
    void protectInstallation() const;

    platform::Environment &env() { return m_env; }
    void apply(); // re-installs m_env after a change

private:
    QTemporaryDir m_dir;
    platform::Environment m_env;
};

// Records what would have been started instead of starting it.
#include "platform/shell.h"
#include <QList>
#include <QPointer>

class RecordingLauncher : public platform::Launcher
{
public:
    // watch: set for a process whose end is followed; the test reports the end with finish().
    // rawProgram, rawArgs: the bytes the process gets (for names that are not text).
    struct Start
    {
        QString program;
        QStringList args;
        QString workDir;
        QPointer<platform::ProcessWatch> watch;
        QByteArray rawProgram = {};
        QList<QByteArray> rawArgs = {};
    };
    QList<Start> starts;
    bool succeed = true;
    QStringList missingPrograms; // names findExecutable does not find
    bool start(const QString &program, const QStringList &args, const QString &workDir) override;
    bool startBytes(const QByteArray &program, const QList<QByteArray> &args, const QByteArray &workDir) override;
    bool run(const QString &program, const QStringList &args, const QString &workDir,
             platform::ProcessWatch *watch) override;
    bool startChecked(const QString &program, const QStringList &args, const QString &workDir,
                      platform::ProcessWatch *watch) override;
    QString findExecutable(const QString &name) override;
};

// Runs what a window asked the launcher to start, for real and to its end, as an ordinary
// user (nobody); the exit status (-1 when it did not end) and its error output.
struct OrdinaryRun
{
    int status = -1;
    QString error;
};
// path: the PATH it runs with (empty: the test's own).
OrdinaryRun runAsOrdinaryUser(const RecordingLauncher::Start &start, int msecs = 60000, const QString &path = {});

// Runs its scope as an ordinary user (nobody), so that permissions stop the program as
// they stop a user; the tests themselves run as root, whom no permission stops.
class AsOrdinaryUser
{
public:
    AsOrdinaryUser();
    ~AsOrdinaryUser();
    AsOrdinaryUser(const AsOrdinaryUser &) = delete;
    AsOrdinaryUser &operator=(const AsOrdinaryUser &) = delete;
    bool ok() const { return m_ok; }

private:
    bool m_ok = false;
};
