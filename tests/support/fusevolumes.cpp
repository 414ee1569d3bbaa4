/*
 * Makes two 64 MiB image files in a temporary folder, formats one as exFAT and one as FAT32, and
 * mounts them through FUSE: the exFAT image through a loop device, the FAT image directly.
 * readyForTest runs mount once, keeps any failure, and empties both mount points before each test.
 * install then publishes them in a TestEnv as drives E and F, with a matching mount table.
 * unmountAll, which the destructor also calls, unmounts, detaches the loop device and clears the
 * three paths, so a second call does nothing.
 */
#include "fusevolumes.h"

#include "childprocess.h"
#include "platform/files.h"

#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

using namespace platform;

// Characters that Windows names may not contain, a byte that is not UTF-8, and a trailing dot and
// a trailing blank, which onStick maps to look-alikes.
const QList<QByteArray> FuseVolumes::refusedNames = {
    "hvad?.txt", "a:b.txt", "stjerne*.txt", "citat\".txt", "<>|", "back\\slash.txt", "x\xff.txt", "punktum.", "blank ",
};

// Returns empty on success. On a nonzero code it returns the command line, then the error output
// and the standard output, with a note when runChild gave a negative code. out receives the
// trimmed standard output only on success.
QString runProgram(const QString &program, const QStringList &args, QByteArray *out)
{
    QByteArray output, errors;
    const int code = runChild(program, args, &output, &errors);
    if (code != 0)
        return program + QLatin1Char(' ') + args.join(QLatin1Char(' ')) + QStringLiteral(": ")
               + QString::fromLocal8Bit(errors + output)
               + (code < 0 ? QStringLiteral("(did not start or did not end in time)") : QString());
    if (out)
        *out = output.trimmed();
    return {};
}

QString FuseVolumes::mount()
{
    // Root is checked first, so a non-root run stops before any tool is searched for or any file
    // is made.
    if (::geteuid() != 0)
        return QStringLiteral("the test needs root to mount FUSE volumes");
    if (::access("/dev/fuse", R_OK | W_OK) != 0)
        return QStringLiteral("/dev/fuse is missing or closed: FUSE cannot be mounted here");
    // Each tool is looked for on PATH and then in /sbin and /usr/sbin, since those need not be on
    // PATH; the first missing one is named.
    for (const char *tool : {"mkfs.exfat", "mkfs.vfat", "mount.exfat-fuse", "fusefat", "losetup", "fusermount"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()
            && QStandardPaths::findExecutable(QString::fromLatin1(tool),
                                              {QStringLiteral("/sbin"), QStringLiteral("/usr/sbin")})
                   .isEmpty())
            return QStringLiteral("%1 is missing (packages exfatprogs, dosfstools, exfat-fuse, fusefat, fuse3)")
                .arg(QLatin1String(tool));
    const QString base = m_dir.path();
    exfat = QFile::encodeName(base + QStringLiteral("/exfat"));
    fat = QFile::encodeName(base + QStringLiteral("/fat"));
    QDir().mkpath(QFile::decodeName(exfat));
    QDir().mkpath(QFile::decodeName(fat));
    const QString exImg = base + QStringLiteral("/exfat.img"), fatImg = base + QStringLiteral("/fat.img");
    for (const QString &img : {exImg, fatImg}) {
        QFile f(img);
        // Opening with WriteOnly truncates an existing image before it is resized to 64 MiB.
        if (!f.open(QIODevice::WriteOnly) || !f.resize(64 * 1024 * 1024))
            return QStringLiteral("cannot make ") + img;
    }
    QString e;
    // The || chain stops at the first failing mkfs, and e then holds its message.
    if (!(e = runProgram(QStringLiteral("mkfs.exfat"), {exImg})).isEmpty()
        || !(e = runProgram(QStringLiteral("mkfs.vfat"), {QStringLiteral("-F"), QStringLiteral("32"), fatImg}))
                .isEmpty())
        return e;
    // exfat-fuse wants a block device.
    QByteArray dev;
    // losetup -f --show attaches the image to a free loop device and prints its name, which
    // reaches loop through dev.
    if (!(e = runProgram(QStringLiteral("losetup"), {QStringLiteral("-f"), QStringLiteral("--show"), exImg}, &dev))
             .isEmpty())
        return e;
    loop = QString::fromLocal8Bit(dev);
    if (!(e = runProgram(QStringLiteral("mount.exfat-fuse"), {loop, QFile::decodeName(exfat)})).isEmpty())
        return e;
    if (!(e = runProgram(QStringLiteral("fusefat"),
                         {QStringLiteral("-o"), QStringLiteral("rw+"), fatImg, QFile::decodeName(fat)}))
             .isEmpty())
        return e;
    return {};
}

QString FuseVolumes::readyForTest()
{
    // m_tried is set before mounting, so a failed mount is never retried and every later call
    // returns the same m_failure.
    if (!m_tried) {
        m_tried = true;
        if (const QString why = mount(); !why.isEmpty())
            m_failure = QStringLiteral("FUSE volumes could not be mounted: ") + why;
    }
    if (!m_failure.isEmpty())
        return m_failure;
    // A FUSE server handles a close after the call has returned; one that still counts a
    // removed file open keeps it as .fuse_hidden* until it has. Each test starts on volumes
    // that are really empty.
    for (const QByteArray &root : {exfat, fat}) {
        // Only one clear per volume: entries still held by a FUSE server vanish by themselves, and
        // the wait below counts hidden and system entries so that it sees them.
        clear(root);
        // qWaitFor keeps processing events while it polls, for at most 20000 ms.
        const bool empty = QTest::qWaitFor(
            [&] {
                return QDir(QFile::decodeName(root))
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                    .isEmpty();
            },
            20000);
        if (!empty)
            return QStringLiteral("%1 could not be emptied").arg(QFile::decodeName(root));
    }
    return {};
}

QStringList FuseVolumes::names(const QString &winFolder)
{
    // Sorted, so tests can compare the names whatever order the listing returns.
    QList<EntryInfo> entries;
    listFolder(winFolder, entries);
    QStringList out;
    for (const EntryInfo &e : entries)
        out << e.name;
    out.sort();
    return out;
}

QString FuseVolumes::unmount(const QByteArray &mountPoint)
{
    return runProgram(QStringLiteral("fusermount"), {QStringLiteral("-u"), QFile::decodeName(mountPoint)});
}

// Uses the loop device recorded by mount; after unmountAll that string is empty.
QString FuseVolumes::remountExfat() const
{
    return runProgram(QStringLiteral("mount.exfat-fuse"), {loop, QFile::decodeName(exfat)});
}

void FuseVolumes::unmountAll()
{
    // Uses umount, not fusermount, and ignores the results; empty members are skipped, so this
    // also runs after a mount that never started.
    for (const QByteArray &m : {exfat, fat})
        if (!m.isEmpty())
            runChild(QStringLiteral("umount"), {QFile::decodeName(m)});
    if (!loop.isEmpty())
        runChild(QStringLiteral("losetup"), {QStringLiteral("-d"), loop});
    exfat.clear();
    fat.clear();
    loop.clear();
}

void FuseVolumes::install(TestEnv &env) const
{
    // The mount table gives the loop device as the source of the exFAT volume and "fat.img" as the
    // source of the FAT volume.
    env.env().drives.add(
        {QLatin1Char('E'), DriveType::Removable, exfat, QStringLiteral("EXSTICK"), QStringLiteral("fuseblk")});
    env.env().drives.add(
        {QLatin1Char('F'), DriveType::Removable, fat, QStringLiteral("FATSTICK"), QStringLiteral("fuse.fusefat")});
    env.env().mounts = {{loop.toLocal8Bit(), exfat, QStringLiteral("fuseblk")},
                        {"fat.img", fat, QStringLiteral("fuse.fusefat")}};
    env.apply();
}

void FuseVolumes::clear(const QByteArray &root)
{
    QDir d(QFile::decodeName(root));
    // Folders go recursively and other entries singly; failures are ignored here, and
    // readyForTest's wait catches what remains.
    for (const QString &n : d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        QFileInfo(d.filePath(n)).isDir() ? (void)QDir(d.filePath(n)).removeRecursively() : (void)d.remove(n);
}

bool FuseVolumes::writeRefusedNames(const QByteArray &dir)
{
    QList<QByteArray> all = refusedNames;
    all << "normal.txt";
    bool ok = true;
    for (const QByteArray &n : all) {
        // O_EXCL fails on a name that already exists, which makes the result false. The loop still
        // writes the remaining names.
        const int fd = ::open((dir + '/' + n).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ok = ok && fd >= 0 && ::write(fd, n.constData(), size_t(n.size())) == n.size();
        if (fd >= 0)
            ::close(fd);
    }
    return ok;
}

QString FuseVolumes::onStick(QString n)
{
    // Walks back from the end over trailing dots and blanks only: "punktum." becomes "punktum"
    // plus U+2024, "x. " has both of its last characters replaced, and "a. b" is unchanged.
    for (qsizetype i = n.size() - 1; i >= 0 && (n.at(i) == QLatin1Char('.') || n.at(i) == QLatin1Char(' ')); --i)
        n[i] = n.at(i) == QLatin1Char('.') ? QChar(0x2024) : QChar(0x00A0);
    return n;
}
