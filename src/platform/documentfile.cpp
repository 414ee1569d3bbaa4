/*
 * Reads regular files for a search, either whole up to a byte limit or piece by piece through
 * DocumentStream. DocumentStream owns one descriptor and closes it on reopen or destruction. Both
 * ways open through openDocument, without blocking.
 */
#include "documentfile.h"

#include "fsdetail.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

// Non-blocking: opening a pipe for reading would otherwise wait for a writer.
detail::Fd openDocument(const QString &path, struct stat &st)
{
    return detail::openRegularFile(path, O_NONBLOCK | O_NOCTTY, st);
}

} // namespace

DocumentRead readDocument(const QString &path, QByteArray &out, qint64 maxBytes)
{
    out.clear();
    struct stat st;
    const detail::Fd fd = openDocument(path, st);
    if (fd.fd < 0)
        return DocumentRead::Unreadable;
    // The stated size is checked before any byte is read. The reading below checks again, because
    // the file can grow meanwhile.
    if (st.st_size > maxBytes)
        return DocumentRead::TooLarge;
    out.resize(qsizetype(st.st_size));
    qsizetype done = 0;
    for (;;) {
        // A file that states a size of 0 but has content starts here with 65536 bytes of room.
        // Each time the buffer fills, another 65536 bytes are added, until read returns 0.
        if (done == out.size())
            out.resize(done + 65536); // the file grew while it was read
        const ssize_t n = ::read(fd.fd, out.data() + done, size_t(out.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            out.clear();
            return DocumentRead::Unreadable;
        }
        if (n == 0)
            break;
        done += n;
        if (done > maxBytes) {
            out.clear();
            return DocumentRead::TooLarge;
        }
    }
    out.truncate(done);
    return DocumentRead::Ok;
}

DocumentStream::~DocumentStream()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

DocumentRead DocumentStream::open(const QString &path)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    struct stat st;
    detail::Fd fd = openDocument(path, st);
    if (fd.fd < 0)
        return DocumentRead::Unreadable;
    // release() takes the descriptor out of the detail::Fd, so it stays open and belongs to the
    // stream.
    m_fd = fd.release();
    return DocumentRead::Ok;
}

qint64 DocumentStream::read(QByteArray &out, qint64 n)
{
    if (m_fd < 0)
        return -1;
    const qsizetype foer = out.size();
    out.resize(foer + qsizetype(n));
    for (;;) {
        const ssize_t r = ::read(m_fd, out.data() + foer, size_t(n));
        if (r < 0 && errno == EINTR)
            continue;
        // At the end of the file, or on an error, out returns to the size it had before the call.
        out.truncate(foer + (r > 0 ? qsizetype(r) : 0));
        return r;
    }
}

} // namespace platform
