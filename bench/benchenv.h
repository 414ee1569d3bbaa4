#pragma once
// The environment every benchmark runs in: drive C: on the given host folder, user "ole".
#include "platform/environment.h"

#include <QByteArray>

inline platform::Environment benchEnvironment(const QByteArray &systemDrive)
{
    platform::Environment env;
    env.drives.add({QLatin1Char('C'), platform::DriveType::Fixed, systemDrive, QStringLiteral("System"),
                    QStringLiteral("ext4")});
    env.userName = QStringLiteral("ole");
    return env;
}
