#pragma once
// The environment every benchmark runs in: drive C: on the given host folder, user "ole".
#include "platform/environment.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <functional>

inline platform::Environment benchEnvironment(const QByteArray &systemDrive)
{
    platform::Environment env;
    env.drives.add(
        {QLatin1Char('C'), platform::DriveType::Fixed, systemDrive, QStringLiteral("System"), QStringLiteral("ext4")});
    env.userName = QStringLiteral("ole");
    return env;
}

// Lets the event loop run until done holds or ms have passed; whether it holds. The short
// sleep leaves the cores to the workers being timed.
inline bool waitFor(const std::function<bool()> &done, int ms = 600000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
    return true;
}

// The rest of what the whole program needs, set and laid out: the user's special folders,
// a trash below tmp and the installation of the source tree (the bench is build/bench/X).
inline void useProgramEnvironment(platform::Environment &env, const QString &tmp)
{
    env.specialFolders = platform::defaultSpecialFolders(env.userName);
    env.trashHome = QFile::encodeName(tmp + QStringLiteral("/trash"));
    env.installProgram =
        QFile::encodeName(QCoreApplication::applicationDirPath() + QStringLiteral("/../../data/Program"));
    platform::setEnvironment(env);
    platform::prepareUserLayout({});
}
