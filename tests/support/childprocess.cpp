/*
 * Runs external programs with posix_spawnp and reaps them with waitpid. spawn builds an argv from
 * the file-system encodings of the program and its arguments. It connects standard input to
 * /dev/null and standard output and error to given paths, or to /dev/null when none is given.
 * runChild sends the output to temporary files and polls the child every 2 ms until it ends or the
 * time runs out. On a timeout it kills the child through endChild and returns -1. startChild and
 * endChild are the pair for programs a test keeps running in the background.
 */
#include "childprocess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryFile>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

pid_t spawn(const QString &program, const QStringList &args, const QByteArray &outPath, const QByteArray &errPath)
{
    // argv holds pointers into these arrays, so they must live until posix_spawnp returns.
    QList<QByteArray> bytes{QFile::encodeName(program)};
    for (const QString &a : args)
        bytes << QFile::encodeName(a);
    std::vector<char *> argv;
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The flags have no O_CREAT, so a given path must already exist. runChild opens its temporary
    // files first to make sure of this.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.isEmpty() ? "/dev/null" : outPath.constData(),
                                     O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.isEmpty() ? "/dev/null" : errPath.constData(),
                                     O_WRONLY | O_TRUNC, 0);
    pid_t pid = -1;
    // posix_spawnp looks argv[0] up in PATH and returns an error number instead of setting errno;
    // any nonzero result gives -1.
    const int result = posix_spawnp(&pid, argv.front(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return result == 0 ? pid : -1;
}

} // namespace

int runChild(const QString &program, const QStringList &args, QByteArray *out, QByteArray *err, int msecs)
{
    // Files, not pipes: a program that writes much to both never waits for the test.
    QTemporaryFile outFile, errFile;
    if ((out && !outFile.open()) || (err && !errFile.open()))
        return -1;
    const pid_t pid = spawn(program, args, out ? QFile::encodeName(outFile.fileName()) : QByteArray(),
                            err ? QFile::encodeName(errFile.fileName()) : QByteArray());
    if (pid < 0)
        return -1;
    int status = 0;
    QElapsedTimer clock;
    clock.start();
    pid_t done;
    // The loop goes on while the child is still running (0) or the wait was interrupted, and stops
    // once msecs have passed.
    while (((done = ::waitpid(pid, &status, WNOHANG)) == 0 || (done < 0 && errno == EINTR)) && clock.elapsed() < msecs)
        QThread::msleep(2);
    // If the child is still running after the timeout, it is killed and reaped, and its output is
    // not read.
    if (done == 0) {
        endChild(pid);
        return -1;
    }
    if (out)
        *out = outFile.readAll();
    if (err)
        *err = errFile.readAll();
    // Only a normal exit gives a code; for example exit(3) returns 3, while death by a signal or a
    // failed wait returns -1.
    return done == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

pid_t startChild(const QString &program, const QStringList &args) { return spawn(program, args, {}, {}); }

void endChild(pid_t pid)
{
    // A pid of 0 or -1 would make kill signal a whole process group or every process, so such ids
    // are ignored.
    if (pid <= 0)
        return;
    ::kill(pid, SIGKILL);
    // Waiting reaps the killed child so that it does not stay behind as a zombie.
    int status = 0;
    ::waitpid(pid, &status, 0);
}
