#pragma once
// Programs a test starts (chmod, cp, mount helpers, a FUSE server), through posix_spawn
// rather than QProcess. QProcess starts its child with a vfork-like clone whose child runs
// through the thread sanitizer's hooks in the parent's memory; the sanitizer's state in the
// test is then broken (false reports, then its own assertions). posix_spawn's child runs
// only inside the C library until it executes the program.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/types.h>

// Runs program (looked up in PATH) and waits at most msecs for it: its exit code, or -1
// when it could not start, was killed or did not end in time (it is killed then). out and
// err (when given) get what it wrote to its standard output and error.
int runChild(const QString &program, const QStringList &args, QByteArray *out = nullptr, QByteArray *err = nullptr,
             int msecs = 60000);

// Starts program without waiting for it; its id, or -1 when it could not start.
pid_t startChild(const QString &program, const QStringList &args);
// Kills a started program and waits until it is gone.
void endChild(pid_t pid);
