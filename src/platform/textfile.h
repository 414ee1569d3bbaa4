#pragma once
// Settings and list files: a list of lines, each ending CR LF (the last one too).
//
// Reading: a byte-order mark (UTF-8, UTF-16 LE/BE) selects the encoding and is kept when
// the list is written back. Without one the file is read as UTF-8, the platform's code
// page; in a file that is not valid UTF-8 as a whole each line is read by itself: a line
// that is valid UTF-8 as UTF-8, any other as Windows-1252 (lines brought from a Windows
// installation, perhaps appended to a newer file). It is written back as UTF-8, so that
// no letter can be lost.
//
// A value in a line must not hold a line break or another control character: the line
// would split, or the file would no longer read as text. Paths keep such characters as
// escapes (escapeLineValue); captions lose them (lineCaption); typed texts are refused
// (controlCharFault).
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

enum class TextEncoding
{
    CodePage,
    Utf8Bom,
    Utf16LE,
    Utf16BE
};

struct TextList
{
    QStringList lines;
    TextEncoding encoding = TextEncoding::CodePage;
    // False when some bytes were no whole character of the encoding or a NUL (they read as
    // U+FFFD), or a control character other than a tab: writing the lines back would not
    // give the same bytes, or the text is not one a user can edit as letters.
    bool whole = true;
    // True when the file ends inside a UTF-8 letter (it was cut short): every line before
    // it is UTF-8, and its last letter is incomplete.
    bool cut = false;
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
// With the code page as encoding, a byte-order mark of the file it replaces is kept (the
// file is written in the mark's encoding), so that no file loses its mark.
bool writeLines(const QString &path, const QStringList &lines, TextEncoding encoding = TextEncoding::CodePage);

// Moves a list file that could not be read whole out of the way before it is replaced, as
// path + ".bak" (or ".bak1" ... when that exists), so that no byte of it is lost.
bool setAside(const QString &path);

// Decodes bytes as Windows-1252.
QString fromWindows1252(QByteArrayView bytes);
// True when the bytes are whole, valid UTF-8 (no overlong forms, surrogates or values
// above U+10FFFF).
bool isUtf8(QByteArrayView bytes);
// One line of a text without a byte-order mark: UTF-8 when the line is valid UTF-8, else
// Windows-1252. Deciding by line keeps a file's Danish letters when one stray byte from
// another editor sits on some other line.
QString decodeLine(QByteArrayView line);

// True for a character that a text-list line cannot hold as it is: every C0 control
// character except the tab (CR and LF end the line, NUL and the rest make the file
// unreadable as text) and DEL.
bool isLineBreaking(QChar c);

// A value kept exactly in one line (a path, a parameter string): each control character,
// the tab included, is stored as an escape of two private-use characters, and the escape
// character itself is doubled, so unescapeLineValue(escapeLineValue(v)) == v for every v.
// A value without control characters or U+F6FF is stored as it is.
QString escapeLineValue(const QString &value);
QString unescapeLineValue(const QString &line);

// The same for every line of a list of values (a list of folders).
QStringList escapeLineValues(const QStringList &values);
QStringList unescapeLineValues(const QStringList &lines);

// A caption made safe for one line: each line break (CR LF counts once) and each other
// line-breaking character becomes a blank. Nothing else changes, blanks are not trimmed.
QString lineCaption(const QString &caption);

// True when a text of several lines (a note) can be written and read back the same: no
// control character other than a tab or a line break (LF, CR LF or CR).
bool textReadsBackSame(const QString &text);

// Empty when a text the user typed can be kept in a list file; otherwise the Danish
// message that says why not. subject is the text's name with a capital ("Teksten").
QString controlCharFault(const QString &text, const QString &subject = QStringLiteral("Teksten"));

} // namespace platform
