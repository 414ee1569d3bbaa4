#pragma once
// Reading a document whole for a search: only a regular file is read. A pipe or device
// that a mask happens to match is never waited on, and a file above the limit is not
// loaded at all.
#include <QByteArray>
#include <QString>

namespace platform {

enum class DokumentLaesning { Ok, IkkeLaesbar, ForStor };

DokumentLaesning laesDokument(const QString &path, QByteArray &out, qint64 maxBytes);

} // namespace platform
