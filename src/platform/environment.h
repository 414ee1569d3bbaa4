#pragma once
// What the platform layer knows about the host it runs on: the drive table, the user,
// the special folders, the installation data. The program builds it once from the system;
// tests build it from temporary folders and install it instead.
#include "drivetable.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

namespace platform {

enum class SpecialFolder
{
    Desktop,
    Documents,
    Favorites,
    Pictures,
    Music,
    Videos,
    LocalAppData,
    StartMenuPrograms,
    CommonDocuments,
    CommonMusic,
    CommonPictures,
    CommonVideos,
};

struct Environment
{
    DriveTable drives;
    QString userName;                             // empty when it cannot be read
    QHash<SpecialFolder, QString> specialFolders; // Windows paths
    QByteArray installProgram;                    // host folder shown as C:\Vedrolin\Program
    QByteArray trashHome;                         // host folder of the home trash
    // The mount tables, read once by systemEnvironment() and nowhere else, so that tests
    // hand in their own: what is mounted now, and the mount points /etc/fstab names.
    QList<MountEntry> mounts;
    QList<QByteArray> fstabMountPoints;
};

// The environment in use. Before anything is installed it is built from the system.
const Environment &environment();
void setEnvironment(const Environment &env);

// Builds the environment of the real system: drives.ini under the XDG config folder,
// C: under the XDG data folder, the mount table, the user name of the process.
Environment systemEnvironment();

// Where the drive table is kept: drives.ini under the XDG config folder.
QString drivesIniPath();

// The process's working folder as the host names it, bytes and all.
QByteArray currentHostFolder();

// The host folder of a drive in the table whose folder does not exist (a disk that is not
// mounted, say); empty when the folder is there or the letter is not in the table.
QByteArray missingDriveFolder(const DriveTable &drives, QChar letter);

// Default special folders of a user, as Windows paths on C:.
QHash<SpecialFolder, QString> defaultSpecialFolders(const QString &userName);

// Makes C:\Users\<user> with links to the user's real folders and C:\Vedrolin\Program
// as a link to the installation data, where missing. hostUserDirs maps the link names
// ("Desktop", "Documents", ...) to host folders; folders already present are kept.
void prepareUserLayout(const QHash<QString, QByteArray> &hostUserDirs);

// The host's own XDG user folders by link name.
QHash<QString, QByteArray> systemUserDirs();

// Where the installation data is: next to the installed program, else the source tree.
QByteArray findInstallData();

// User name of the process; empty when the system cannot tell.
QString systemUserName();

// Local time; tests may fix it.
QDateTime localTime();
void setFixedLocalTime(const QDateTime &t); // an invalid time returns to the clock

// The text clipboard.
QString clipboardText();
void setClipboardText(const QString &text);

} // namespace platform
