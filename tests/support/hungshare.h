#pragma once
// A share whose server has gone: a FUSE file system that answers no call but the mount
// itself, as an NFS or SMB mount of a server that is down. Every look at a path on it
// waits until the share is let go (the server is killed and the mount removed), which the
// destructor does. Needs root, /dev/fuse, python3-fusepy and fuse3.
#include <QString>
#include <QTemporaryDir>

#include <sys/types.h>

class HungShare
{
public:
    HungShare() = default;
    ~HungShare() { release(); }
    HungShare(const HungShare &) = delete;
    HungShare &operator=(const HungShare &) = delete;

    // Mounts the share; empty when it is mounted, else why not.
    QString mount();
    // Ends the server (every waiting call then fails) and removes the mount.
    void release();
    QString path() const { return m_point.path(); }

private:
    QTemporaryDir m_point;
    pid_t m_server = -1;
};
