#pragma once
// The drive table: which host folder each drive letter stands for, and what kind of drive
// it is. Read from drives.ini; completed by the defaults (C: under the user's data folder,
// Z: as the host root) and by the volumes of the system's mount table.
#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace platform {

// Codes as the engine's drive type function reports them.
enum class DriveType
{
    Unknown = 0,
    Removable = 1,
    Fixed = 2,
    CdRom = 3,
    RamDisk = 4,
    Remote = 5
};

struct Drive
{
    QChar letter; // upper case
    DriveType type = DriveType::Fixed;
    QByteArray hostRoot; // absolute host folder, no trailing slash (except "/")
    QString label;       // volume label, may be empty
    QString fileSystem;  // file-system name, e.g. "ext4"
};

struct MountEntry
{
    QByteArray device;
    QByteArray mountPoint;
    QString fsType;
};

// Parses /proc/self/mounts (octal escapes such as \040 decoded).
QList<MountEntry> parseMountTable(const QByteArray &text);
// The mount points /etc/fstab names (comments and blank lines left out).
QList<QByteArray> parseFstabMountPoints(const QByteArray &text);

// The desktop's own network shares (what `gio mount` makes) are folders inside the desktop's
// FUSE mount (/run/user/UID/gvfs), one per share: each is added as a mount of its own, with
// the file-system name "gvfs". listNames gives a folder's entry names; only names are read,
// so a share that does not answer cannot hold up the start.
QList<MountEntry> withDesktopShares(const QList<MountEntry> &mounts,
                                    const std::function<QList<QByteArray>(const QByteArray &)> &listNames);
// The names in a host folder, unsorted; empty when it cannot be read.
QList<QByteArray> listFolderNames(const QByteArray &hostFolder);
// True for the kernel's own file systems (proc, sysfs, cgroup, ...), which hold no user files.
bool isKernelFileSystem(const QString &fsType);
// True for file systems that reach a server over the network (NFS, SMB, sshfs, the desktop's shares).
bool isNetworkFileSystem(const QString &fs);

// The drive type a mounted volume appears as; nullopt-like Unknown for mounts that are
// part of the system (proc, sysfs, the root, ...) and get no letter.
DriveType classifyMount(const MountEntry &m, bool removableDevice);

QString driveTypeName(DriveType t); // "fixed", "cdrom", ... as in drives.ini
DriveType driveTypeFromName(const QString &name);

class DriveTable
{
public:
    // Drives sorted by letter.
    const QList<Drive> &drives() const { return m_drives; }
    const Drive *find(QChar letter) const;
    // The drive whose host root is the longest prefix of hostPath.
    const Drive *driveForHostPath(const QByteArray &hostPath) const;
    void add(const Drive &d); // replaces a drive with the same letter
    QChar nextFreeLetter(QChar from = QLatin1Char('D')) const;

    // Reads an INI file of [X] groups with type, path, label. Unknown keys are ignored;
    // groups without a usable path are skipped.
    static DriveTable readIni(const QString &hostIniPath);
    bool writeIni(const QString &hostIniPath) const;

private:
    QList<Drive> m_drives;
};

// Builds the table the program runs with: the INI file, then C: and Z: when the file does
// not name them, then every mounted volume that has no letter yet. Letters given to volumes
// are written back to the file so that stored paths keep working.
DriveTable buildDriveTable(const QString &hostIniPath, const QByteArray &defaultCRoot, const QList<MountEntry> &mounts,
                           bool writeBack);

// File-system type of the mount that holds hostPath (longest mount-point prefix). A path no
// entry covers is on the root file system, whose entry a chroot's table may lack: empty then.
QString fileSystemOf(const QByteArray &hostPath, const QList<MountEntry> &mounts);

} // namespace platform
