#pragma once
// The text of a document as the text search sees it: an RTF document gives its visible
// text; any other file is text in UTF-8 with a byte-order mark, UTF-16 with a byte-order
// mark, or else line by line UTF-8 where the line is valid UTF-8 and Windows-1252 where it
// is not (platform::decodeLine). Every line break (CR LF, LF or a lone CR) is one
// "\n", so a position counts each line break as one character.
#include <QByteArray>
#include <QString>

QString documentText(QByteArray bytes);

enum class TextEncoding
{
    Rtf,
    Utf16LE,
    Utf16BE,
    Utf8Bom,
    Utf8,
    Windows1252
};
// How documentText reads the bytes (Windows1252: some line is not UTF-8, each line decides).
TextEncoding encodingOf(const QByteArray &bytes);
bool validUtf8(QByteArrayView bytes);
// CR LF and a lone CR become LF, in an encoding where they are bytes of their own.
void singleLineBreak(QByteArray &bytes);

// Plain text only (no RTF), decoded as above.
QString decodeText(QByteArray bytes);
