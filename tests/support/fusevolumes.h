#pragma once
// Real Windows file systems for tests: a 64 MiB exFAT and a 64 MiB FAT32 image, mounted
// through FUSE (exfat-fuse, fusefat) as a USB stick is here. Needs root and /dev/fuse.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TestEnv;

class FuseVolumes
{
public:
    FuseVolumes() = default;
    ~FuseVolumes() { unmountAll(); }
    FuseVolumes(const FuseVolumes &) = delete;
    FuseVolumes &operator=(const FuseVolumes &) = delete;

    // Makes and mounts both volumes; empty when they are mounted, else why not.
    QString mount();
    // Before each test of a test case: mounts both volumes the first time and empties them
    // (waiting until the FUSE servers have dropped what was removed); empty when they are
    // ready, else why not (the same answer each time after a mount failure).
    QString readyForTest();
    void unmountAll();
    // Unmounts one mount point the way a user does (fusermount -u); its error output.
    static QString unmount(const QByteArray &mountPoint);
    // Mounts the exFAT volume again after an unmount; its error output.
    QString remountExfat() const;

    // E: the exFAT stick, F: the FAT32 stick (removable), with the mount table that says so.
    void install(TestEnv &env) const;
    // Removes everything on a volume.
    static void clear(const QByteArray &root);

    QByteArray exfat, fat; // mount points
    QString loop;          // the loop device exfat-fuse reads

    // The names Linux allows and a Windows file system cannot hold, as host bytes.
    static const QList<QByteArray> refusedNames;
    // Writes every refused name and normal.txt into the host folder dir, each holding its
    // own name (raw bytes: QFile would turn a byte that is not UTF-8 into U+FFFD).
    static bool writeRefusedNames(const QByteArray &dir);
    // A name as a Windows file system keeps it: a trailing dot or blank as its look-alike.
    static QString onStick(QString name);
    // The names of the entries of a Windows folder as it is listed, sorted.
    static QStringList names(const QString &winFolder);

private:
    QTemporaryDir m_dir;
    bool m_tried = false;
    QString m_failure;
};

// Runs a program; its output when it fails.
QString runProgram(const QString &program, const QStringList &args, QByteArray *out = nullptr);
