#pragma once
// Lossless translation between host file-name bytes and program strings.
//
// Linux file names are arbitrary bytes. Valid UTF-8 decodes as usual; every byte that is
// not part of a valid sequence becomes one character of the private range U+F780..U+F7FF,
// and a name that really contains such characters has their bytes escaped the same way,
// so encode(decode(x)) == x for every byte string.
#include <QByteArray>
#include <QString>

namespace platform {

QString decodeHostName(const QByteArray &bytes);
QByteArray encodeHostName(const QString &name);

} // namespace platform
