#pragma once
// Reading a document whole for a search: only a regular file is read. A pipe or device
// that a mask happens to match is never waited on, and a file above the limit is not
// loaded at all.
#include <QByteArray>
#include <QString>

namespace platform {

enum class DocumentRead
{
    Ok,
    Unreadable,
    TooLarge
};

DocumentRead readDocument(const QString &path, QByteArray &out, qint64 maxBytes);

// A regular file read piece by piece, so that a file of any size can be searched with
// little memory. Pipes and devices are refused as above.
class DocumentStream
{
public:
    DocumentStream() = default;
    DocumentStream(const DocumentStream &) = delete;
    DocumentStream &operator=(const DocumentStream &) = delete;
    ~DocumentStream();
    // Ok or Unreadable.
    DocumentRead open(const QString &path);
    // Up to n bytes appended to out; 0 at the end of the file, -1 on a read error.
    qint64 read(QByteArray &out, qint64 n);

private:
    int m_fd = -1;
};

} // namespace platform
