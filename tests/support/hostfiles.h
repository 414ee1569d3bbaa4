#pragma once
// Files named by their host path in bytes, for names that are not text (not UTF-8), which
// TestEnv's helpers on Windows paths cannot name.
#include <QByteArray>
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

// Writes the file anew, with the folders on its way; false on a failure.
[[nodiscard]] inline bool writeHost(const QByteArray &host, const QByteArray &data)
{
    QDir().mkpath(QFile::decodeName(host.left(host.lastIndexOf('/'))));
    const int fd = ::open(host.constData(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, data.constData(), size_t(data.size())) == ssize_t(data.size());
    return ::close(fd) == 0 && written;
}

// The first 256 bytes of a file; "<mangler>" when it cannot be opened.
inline QByteArray readHost(const QByteArray &host)
{
    const int fd = ::open(host.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "<mangler>";
    char buf[256];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    ::close(fd);
    return QByteArray(buf, n > 0 ? n : 0);
}

inline bool hostExists(const QByteArray &host) { return ::access(host.constData(), F_OK) == 0; }
