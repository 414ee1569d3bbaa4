/*
 * Builds and stores the letter-to-folder drive table. Mount-table text is parsed into MountEntry
 * records, the desktop's gvfs shares are expanded into entries of their own, and classifyMount
 * decides for each whether it gets a letter and of which type. buildDriveTable starts from
 * DriveTable::readIni, adds the C: and Z: defaults, gives each qualifying volume the next free
 * letter from D: up, fills in file-system names with fileSystemOf and can write the letters back
 * with writeIni. DriveTable keeps one drive per upper-case letter in letter order, which add
 * restores on every insert.
 */
#include "drivetable.h"

#include "hostname.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSettings>
#include <QStringList>

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

namespace platform {
namespace {

// Decodes the backslash-plus-three-octal-digit escapes the kernel writes for spaces and other
// awkward bytes in mount fields, so "/mnt/my\040disk" becomes "/mnt/my disk"; a backslash not
// followed by three octal digits is copied as it is.
QByteArray unescapeMountField(const QByteArray &f)
{
    QByteArray out;
    out.reserve(f.size());
    for (qsizetype i = 0; i < f.size(); ++i) {
        if (f.at(i) == '\\' && i + 3 < f.size()) {
            const QByteArray oct = f.mid(i + 1, 3);
            bool ok = false;
            const int v = oct.toInt(&ok, 8);
            // A digit outside 0 to 7 makes ok false, so "\09x" is copied unchanged.
            if (ok && oct.size() == 3) {
                out.append(char(v));
                // Skips the three digits; the loop's ++i then moves on to the byte after them.
                i += 3;
                continue;
            }
        }
        out.append(f.at(i));
    }
    return out;
}

// True when path is dir itself or lies inside it, matching whole components: with dir "/run",
// "/run/media" matches but "/running" does not.
bool startsWithDir(const QByteArray &path, const QByteArray &dir)
{
    // "/" needs its own case, since dir + '/' would be "//" and match nothing.
    if (dir == "/")
        return path.startsWith('/');
    return path == dir || path.startsWith(dir + '/');
}

} // namespace

QList<MountEntry> parseMountTable(const QByteArray &text)
{
    QList<MountEntry> out;
    for (const QByteArray &line : text.split('\n')) {
        // simplified() folds runs of whitespace so fields split on single spaces; a blank or short
        // line yields fewer than three fields and is skipped, and fields past the third (options
        // and the rest) are dropped.
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() < 3)
            continue;
        out.append({unescapeMountField(f.at(0)), unescapeMountField(f.at(1)), QString::fromLatin1(f.at(2))});
    }
    return out;
}

// fstab shares its first three columns with the mount table, so the same parser is used; a first
// field starting with '#' marks a comment, and entries whose mount point is not absolute, such as
// swap, are left out.
QList<QByteArray> parseFstabMountPoints(const QByteArray &text)
{
    QList<QByteArray> out;
    for (const MountEntry &m : parseMountTable(text))
        if (!m.device.startsWith('#') && m.mountPoint.startsWith('/'))
            out.append(m.mountPoint);
    return out;
}

// The result keeps every original entry and appends the share folders after them. For a gvfs mount
// at "/run/user/1000/gvfs" holding "smb-share:server=nas,share=foto", the added entry has that
// folder as mount point and fsType "gvfs"; names are sorted so letters are handed out in the same
// order from start to start.
QList<MountEntry> withDesktopShares(const QList<MountEntry> &mounts,
                                    const std::function<QList<QByteArray>(const QByteArray &)> &listNames)
{
    QList<MountEntry> out = mounts;
    for (const MountEntry &m : mounts) {
        if (m.fsType != QLatin1String("fuse.gvfsd-fuse") || !m.mountPoint.startsWith('/'))
            continue;
        QList<QByteArray> names = listNames(m.mountPoint);
        std::sort(names.begin(), names.end());
        for (const QByteArray &n : std::as_const(names))
            if (!n.isEmpty() && n != "." && n != ".." && !n.contains('/'))
                out.append({"gvfsd-fuse", m.mountPoint + '/' + n, QStringLiteral("gvfs")});
    }
    return out;
}

// Returns every entry name, "." and ".." included; withDesktopShares drops those.
QList<QByteArray> listFolderNames(const QByteArray &hostFolder)
{
    QList<QByteArray> out;
    DIR *dir = ::opendir(hostFolder.constData());
    if (!dir)
        return out;
    while (dirent *e = ::readdir(dir))
        out.append(QByteArray(e->d_name));
    ::closedir(dir);
    return out;
}

// Decides by file-system name only: any "nfs" prefix (nfs, nfs4) and a fixed list of others,
// including the "gvfs" name withDesktopShares gives the desktop's shares.
bool isNetworkFileSystem(const QString &fs)
{
    return fs.startsWith(QLatin1String("nfs")) || fs == QLatin1String("cifs") || fs == QLatin1String("smb3")
           || fs == QLatin1String("smbfs") || fs == QLatin1String("fuse.sshfs") || fs == QLatin1String("9p")
           || fs == QLatin1String("afs") || fs == QLatin1String("ceph") || fs == QLatin1String("glusterfs")
           || fs == QLatin1String("fuse.rclone") || fs == QLatin1String("fuse.s3fs") || fs == QLatin1String("davfs")
           || fs == QLatin1String("fuse.davfs2") || fs == QLatin1String("gvfs");
}

bool isKernelFileSystem(const QString &fsType)
{
    // Built once on first call; the lookup is exact and case-sensitive.
    static const QSet<QString> types{
        QStringLiteral("proc"),     QStringLiteral("sysfs"),      QStringLiteral("devpts"),
        QStringLiteral("cgroup"),   QStringLiteral("cgroup2"),    QStringLiteral("securityfs"),
        QStringLiteral("debugfs"),  QStringLiteral("tracefs"),    QStringLiteral("pstore"),
        QStringLiteral("bpf"),      QStringLiteral("mqueue"),     QStringLiteral("hugetlbfs"),
        QStringLiteral("configfs"), QStringLiteral("fusectl"),    QStringLiteral("binfmt_misc"),
        QStringLiteral("autofs"),   QStringLiteral("devtmpfs"),   QStringLiteral("nsfs"),
        QStringLiteral("efivarfs"), QStringLiteral("rpc_pipefs"), QStringLiteral("selinuxfs"),
    };
    return types.contains(fsType);
}

// The tests run in order and the first that fits decides. Example: "/run/media/u/STICK", ext4 on
// /dev/sdb1, passes the system-folder tests because /run/media is exempt, is not optical, RAM or
// network, has a /dev/ source, and so is Removable even when removableDevice is false.
DriveType classifyMount(const MountEntry &m, bool removableDevice)
{
    // Besides the kernel's own: read-only system images, a container's root, the desktop's
    // portal and share folders (its shares are added one by one, see withDesktopShares).
    static const QStringList pseudo = {QStringLiteral("squashfs"), QStringLiteral("overlay"),
                                       QStringLiteral("fuse.portal"), QStringLiteral("fuse.gvfsd-fuse")};
    const QByteArray &mp = m.mountPoint;
    // Only an absolute folder the host can be asked about as written can be a drive.
    if (!mp.startsWith('/') || mp.contains('\0'))
        return DriveType::Unknown;
    if (mp == "/" || isKernelFileSystem(m.fsType) || pseudo.contains(m.fsType))
        return DriveType::Unknown;
    // A share of the desktop's own lives under /run/user, which is otherwise the system's.
    if (m.fsType == QLatin1String("gvfs"))
        return DriveType::Remote;
    // The system's own mounts get no letter; removable media under /run/media do.
    for (const char *sys : {"/proc", "/sys", "/dev", "/boot", "/snap", "/var/lib", "/etc", "/usr"}) {
        if (startsWithDir(mp, sys))
            return DriveType::Unknown;
    }
    // Everything else under /run belongs to the system, which is why the gvfs test has to come
    // before this one.
    if (startsWithDir(mp, "/run") && !startsWithDir(mp, "/run/media"))
        return DriveType::Unknown;
    const QString fs = m.fsType;
    if (fs == QLatin1String("iso9660") || fs == QLatin1String("udf"))
        return DriveType::CdRom;
    if (fs == QLatin1String("tmpfs") || fs == QLatin1String("ramfs"))
        return DriveType::RamDisk;
    if (isNetworkFileSystem(fs))
        return DriveType::Remote;
    // Any other mount whose source is not a /dev device gets no letter.
    if (!m.device.startsWith("/dev/"))
        return DriveType::Unknown;
    // Fixed is what a /dev-backed volume gets when the kernel does not flag it removable and it is
    // not under /media or /run/media.
    return removableDevice || startsWithDir(mp, "/run/media") || startsWithDir(mp, "/media") ? DriveType::Removable
                                                                                             : DriveType::Fixed;
}

QString driveTypeName(DriveType t)
{
    switch (t) {
    case DriveType::Removable: return QStringLiteral("removable");
    case DriveType::Fixed: return QStringLiteral("fixed");
    case DriveType::CdRom: return QStringLiteral("cdrom");
    case DriveType::RamDisk: return QStringLiteral("ramdisk");
    case DriveType::Remote: return QStringLiteral("network");
    case DriveType::Unknown: break;
    }
    return QStringLiteral("unknown");
}

// Case and surrounding spaces are ignored; an empty or unrecognised name gives Fixed, so a drive
// with a missing or misspelt type still loads.
DriveType driveTypeFromName(const QString &name)
{
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("remote")) // the name older tables were written with
        return DriveType::Remote;
    for (DriveType t :
         {DriveType::Removable, DriveType::Fixed, DriveType::CdRom, DriveType::RamDisk, DriveType::Remote}) {
        if (driveTypeName(t) == n)
            return t;
    }
    return DriveType::Fixed;
}

// The letter is upper-cased as add stores it, so find('d') finds D:.
const Drive *DriveTable::find(QChar letter) const
{
    const QChar l = letter.toUpper();
    for (const Drive &d : m_drives) {
        if (d.letter == l)
            return &d;
    }
    return nullptr;
}

// Picks the longest matching root: "/media/usb/a.txt" with Z: at "/" and D: at "/media/usb" gives
// D:. Any absolute path matches a drive at "/"; null comes back only when no root matches.
const Drive *DriveTable::driveForHostPath(const QByteArray &hostPath) const
{
    const Drive *best = nullptr;
    for (const Drive &d : m_drives) {
        if (startsWithDir(hostPath, d.hostRoot) && (!best || d.hostRoot.size() > best->hostRoot.size()))
            best = &d;
    }
    return best;
}

// Normalises before storing: "/mnt/data//" becomes "/mnt/data", while "/" stays "/" so the root is
// never emptied. Sorting after each insert keeps drives() in letter order.
void DriveTable::add(const Drive &d)
{
    Drive copy = d;
    copy.letter = d.letter.toUpper();
    while (copy.hostRoot.size() > 1 && copy.hostRoot.endsWith('/'))
        copy.hostRoot.chop(1);
    // An existing drive with the same letter is overwritten in place rather than duplicated.
    auto it = std::find_if(m_drives.begin(), m_drives.end(), [&](const Drive &x) { return x.letter == copy.letter; });
    if (it != m_drives.end())
        *it = copy;
    else
        m_drives.append(copy);
    std::sort(m_drives.begin(), m_drives.end(), [](const Drive &a, const Drive &b) { return a.letter < b.letter; });
}

// Scans upward from from (D: by default) to Y: and returns a null QChar when all are taken; Z: is
// never handed out here, and a from past Y gives null at once.
QChar DriveTable::nextFreeLetter(QChar from) const
{
    for (char16_t c = from.toUpper().unicode(); c <= u'Y'; ++c) {
        if (!find(QChar(c)))
            return QChar(c);
    }
    return {};
}

DriveTable DriveTable::readIni(const QString &hostIniPath)
{
    DriveTable table;
    // A missing file or empty path gives an empty table, which buildDriveTable then fills with
    // defaults.
    if (hostIniPath.isEmpty() || !QFile::exists(hostIniPath))
        return table;
    QSettings ini(hostIniPath, QSettings::IniFormat);
    for (const QString &group : ini.childGroups()) {
        // Only groups named by a single ASCII letter are drives; a group such as "CD" or a
        // non-ASCII letter is skipped.
        if (group.size() != 1 || !group.at(0).isLetter() || group.at(0).unicode() > 127)
            continue;
        ini.beginGroup(group);
        Drive d;
        // A group "[d]" becomes D:; a later group with the same letter replaces an earlier one
        // through add.
        d.letter = group.at(0).toUpper();
        d.type = driveTypeFromName(ini.value(QStringLiteral("type")).toString());
        d.hostRoot = encodeHostPath(ini.value(QStringLiteral("path")).toString());
        d.label = ini.value(QStringLiteral("label")).toString();
        d.fileSystem = ini.value(QStringLiteral("filesystem")).toString();
        ini.endGroup();
        // A NUL would cut the folder short wherever the host is asked about it.
        if (d.hostRoot.startsWith('/') && !d.hostRoot.contains('\0'))
            table.add(d);
    }
    return table;
}

// The file's folder is created first so QSettings can write there; clear() drops every old group,
// so the file ends up holding exactly the table's drives, without their file-system names.
bool DriveTable::writeIni(const QString &hostIniPath) const
{
    QDir().mkpath(QFileInfo(hostIniPath).absolutePath());
    QSettings ini(hostIniPath, QSettings::IniFormat);
    ini.clear();
    for (const Drive &d : m_drives) {
        ini.beginGroup(QString(d.letter));
        ini.setValue(QStringLiteral("type"), driveTypeName(d.type));
        ini.setValue(QStringLiteral("path"), decodeHostPath(d.hostRoot));
        if (!d.label.isEmpty())
            ini.setValue(QStringLiteral("label"), d.label);
        ini.endGroup();
    }
    ini.sync();
    // sync() flushes to disk; status() then reports a failed write or a format error.
    return ini.status() == QSettings::NoError;
}

// With ">=", of two entries on the same folder the later one in the list wins, as a later mount on
// a folder covers an earlier one. Example: "/home/u/x" with entries for "/" (ext4) and "/home"
// (btrfs) gives "btrfs".
QString fileSystemOf(const QByteArray &hostPath, const QList<MountEntry> &mounts)
{
    const MountEntry *best = nullptr;
    for (const MountEntry &m : mounts) {
        if (startsWithDir(hostPath, m.mountPoint) && (!best || m.mountPoint.size() >= best->mountPoint.size()))
            best = &m;
    }
    return best ? best->fsType : QString();
}

namespace {

// Reads the kernel's removable flag under /sys/class/block. A link such as a by-uuid path is
// followed to its target's name first; for a partition like "sdb1" the flag sits on the parent
// disk, hence the "/../removable" path. The first file that opens decides; none opening means not
// removable.
bool isRemovableBlockDevice(const QByteArray &device)
{
    if (!device.startsWith("/dev/"))
        return false;
    QByteArray name = device.mid(5);
    const QByteArray real = QFile::symLinkTarget(QString::fromLocal8Bit(device)).toLocal8Bit();
    if (!real.isEmpty())
        name = real.mid(real.lastIndexOf('/') + 1);
    for (const QByteArray &p : {QByteArray("/sys/class/block/") + name + "/removable",
                                QByteArray("/sys/class/block/") + name + "/../removable"}) {
        QFile f(QString::fromLocal8Bit(p));
        if (f.open(QIODevice::ReadOnly))
            return f.readAll().trimmed() == "1";
    }
    return false;
}

// Matches the device's canonical path against the links in /dev/disk/by-label; udev writes a space
// in those names as "\x20", which is turned back into a space. Empty when no link points at the
// device.
QString labelOfDevice(const QByteArray &device)
{
    QDir byLabel(QStringLiteral("/dev/disk/by-label"));
    const QString dev = QFileInfo(QString::fromLocal8Bit(device)).canonicalFilePath();
    for (const QFileInfo &fi : byLabel.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        if (fi.canonicalFilePath() == dev)
            return fi.fileName().replace(QStringLiteral("\\x20"), QStringLiteral(" "));
    }
    return {};
}

// A share's label: its name on the server ("foto" of "nas:/srv/foto", "//nas/foto" or the
// desktop's "smb-share:server=nas,share=foto"), as Windows labels a mapped drive by its share.
QString shareLabel(const MountEntry &m)
{
    const QString dev = QString::fromUtf8(m.device);
    if (m.fsType == QLatin1String("gvfs")) {
        const QString folder = QString::fromUtf8(m.mountPoint.mid(m.mountPoint.lastIndexOf('/') + 1));
        // Keys are tried in this order, so share= wins over server= in
        // "smb-share:server=nas,share=foto"; the value runs to the next comma. A folder with none
        // of the keys is its own label.
        for (const QString &key : {QStringLiteral("share="), QStringLiteral("host="), QStringLiteral("server=")}) {
            const qsizetype at = folder.indexOf(key);
            if (at >= 0)
                return folder.mid(at + key.size()).section(QLatin1Char(','), 0, 0);
        }
        return folder;
    }
    // For "nas:/srv/foto/" the text after the last ':' is "/srv/foto/", trailing slashes are cut
    // and the last component "foto" is returned; "//nas/foto" has no ':' so the whole string is
    // used.
    QString tail = dev.section(QLatin1Char(':'), -1);
    while (tail.endsWith(QLatin1Char('/')))
        tail.chop(1);
    return tail.section(QLatin1Char('/'), -1);
}

} // namespace

DriveTable buildDriveTable(const QString &hostIniPath, const QByteArray &defaultCRoot, const QList<MountEntry> &mounts,
                           bool writeBack)
{
    // INI entries come first so their letters stick; C:, Z: and then the mounts in table order
    // fill in around them.
    DriveTable table = DriveTable::readIni(hostIniPath);
    // Set whenever something the file lacks is added, the C: and Z: defaults included, so those
    // get written back too.
    bool changed = false;
    if (!table.find(QLatin1Char('C'))) {
        table.add({QLatin1Char('C'), DriveType::Fixed, defaultCRoot, QStringLiteral("System"), {}});
        changed = true;
    }
    if (!table.find(QLatin1Char('Z'))) {
        table.add({QLatin1Char('Z'), DriveType::Fixed, "/", QStringLiteral("Linux"), {}});
        changed = true;
    }
    for (const MountEntry &m : mounts) {
        const DriveType type = classifyMount(m, isRemovableBlockDevice(m.device));
        if (type == DriveType::Unknown)
            continue;
        // A share is never asked at start: a server that has gone would hold the program up
        // for good. Whether it answers is found out later, off the window thread.
        struct stat st;
        // A local volume whose folder cannot be stat'ed as a directory is skipped.
        if (type != DriveType::Remote && (::stat(m.mountPoint.constData(), &st) != 0 || !S_ISDIR(st.st_mode)))
            continue;
        // A volume whose folder already has a drive, from the INI or an earlier mount entry, keeps
        // that letter; the comparison is exact bytes on the normalised root.
        const bool known = std::any_of(table.drives().begin(), table.drives().end(),
                                       [&](const Drive &d) { return d.hostRoot == m.mountPoint; });
        if (known)
            continue;
        const QChar letter = table.nextFreeLetter();
        // Once D: to Y: are all taken, the remaining mounts get no letter.
        if (letter.isNull())
            break;
        const QString label = type == DriveType::Remote ? shareLabel(m) : labelOfDevice(m.device);
        table.add({letter, type, m.mountPoint, label, m.fsType});
        changed = true;
    }
    // The file-system name is read fresh each start; the file keeps letters, not facts.
    DriveTable result;
    for (Drive d : table.drives()) {
        // Drives whose INI group gave a filesystem key keep it; the rest take the type of the
        // mount that holds their root, empty when none does.
        if (d.fileSystem.isEmpty())
            d.fileSystem = fileSystemOf(d.hostRoot, mounts);
        result.add(d);
    }
    // Writes only when asked, when something was added and when there is a file path; a failed
    // write is ignored and the built table is returned regardless.
    if (writeBack && changed && !hostIniPath.isEmpty())
        table.writeIni(hostIniPath);
    return result;
}

} // namespace platform
