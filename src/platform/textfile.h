#pragma once
// Settings and list files: a list of lines, each ending CR LF (the last one too).
//
// Reading: a byte-order mark (UTF-8, UTF-16 LE/BE) selects the encoding and is kept when
// the list is written back. Without one the file is read as UTF-8, the platform's code
// page; a file that is not valid UTF-8 is read as Windows-1252 (files brought from a
// Windows installation) and written back as UTF-8 so that no letter can be lost.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

enum class TextEncoding { CodePage, Utf8Bom, Utf16LE, Utf16BE };

struct TextList
{
    QStringList lines;
    TextEncoding encoding = TextEncoding::CodePage;
    // False when some bytes were no whole character of the encoding or a NUL: they read as
    // U+FFFD, so writing the lines back would not give the same bytes.
    bool whole = true;
};

// Decodes file bytes into lines (CR LF, LF or a lone CR end a line).
TextList decodeTextList(const QByteArray &bytes);
// Encodes lines with CR LF after each, in the list's encoding.
QByteArray encodeTextList(const TextList &list);

// Reads a Windows path. False (and an empty list) when the file is missing or unreadable.
bool readTextList(const QString &path, TextList &out);
// Convenience: the lines only; empty when missing.
QStringList readLines(const QString &path);
// Writes the whole list, replacing the file safely (never a half-written file).
bool writeTextList(const QString &path, const TextList &list);
bool writeLines(const QString &path, const QStringList &lines,
                TextEncoding encoding = TextEncoding::CodePage);

// Decodes bytes as Windows-1252.
QString fromWindows1252(QByteArrayView bytes);
// True when the bytes are whole, valid UTF-8 (no overlong forms, surrogates or values
// above U+10FFFF).
bool isUtf8(QByteArrayView bytes);
// One line of a text without a byte-order mark: UTF-8 when the line is valid UTF-8, else
// Windows-1252. Deciding by line keeps a file's Danish letters when one stray byte from
// another editor sits on some other line.
QString decodeLine(QByteArrayView line);

} // namespace platform
