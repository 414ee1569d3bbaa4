#include "textfile.h"

#include "files.h"
#include "pathmap.h"

#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(text.mid(start, i - start));
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

// Length of the incomplete UTF-8 letter that ends bytes (a lead byte followed by fewer
// continuation bytes than it announces); 0 when bytes end on a whole letter or garbage.
qsizetype cutLetterAtEnd(QByteArrayView bytes)
{
    const qsizetype n = bytes.size();
    for (qsizetype k = 1; k <= 3 && k <= n; ++k) {
        const auto b = static_cast<unsigned char>(bytes[n - k]);
        if ((b & 0xC0) == 0x80)
            continue; // a continuation byte: look further back for its lead
        const int need = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        return need > k ? k : 0;
    }
    return 0;
}

// Decodes a file that is not valid UTF-8 as a whole, one line at a time. Line ends are the
// same bytes in UTF-8 and Windows-1252, so the lines can be cut before decoding.
QString decodeByLine(const QByteArray &bytes, bool &cut)
{
    QString text;
    text.reserve(bytes.size());
    const qsizetype n = bytes.size();
    bool earlierUtf8Letters = false;
    bool allEarlierUtf8 = true;
    qsizetype start = 0;
    while (start < n) {
        qsizetype end = start;
        while (end < n && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        const QByteArrayView line = QByteArrayView(bytes).sliced(start, end - start);
        if (isUtf8(line)) {
            text += QString::fromUtf8(line);
            if (!earlierUtf8Letters)
                earlierUtf8Letters = std::any_of(line.begin(), line.end(), [](char c) { return c & 0x80; });
        } else {
            text += fromWindows1252(line);
            // Cut short: the file's last line, without a line end, is UTF-8 up to an
            // incomplete last letter, and the file is otherwise a UTF-8 file.
            if (end == n && allEarlierUtf8) {
                const qsizetype tail = cutLetterAtEnd(line);
                const QByteArrayView before = line.first(line.size() - tail);
                cut = tail > 0 && isUtf8(before)
                      && (earlierUtf8Letters
                          || std::any_of(before.begin(), before.end(), [](char c) { return c & 0x80; }));
            }
            allEarlierUtf8 = false;
        }
        if (end < n) {
            text += QLatin1Char(bytes[end]);
            if (bytes[end] == '\r' && end + 1 < n && bytes[end + 1] == '\n') {
                text += QLatin1Char('\n');
                ++end;
            }
        }
        start = end + 1;
    }
    return text;
}

} // namespace

bool isLineBreaking(QChar c)
{
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\t') || u == 0x7F;
}

namespace {
constexpr char16_t kValueEscape = 0xF6FF;
bool isControl(char16_t u) { return u < 0x20 || u == 0x7F; }
} // namespace

QString escapeLineValue(const QString &value)
{
    if (std::none_of(value.begin(), value.end(),
                     [](QChar c) { return isControl(c.unicode()) || c.unicode() == kValueEscape; }))
        return value;
    QString out;
    out.reserve(value.size() + 8);
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        if (u == kValueEscape) {
            out += QChar(kValueEscape);
            out += QChar(kValueEscape);
        } else if (u == 0x7F) {
            out += QChar(kValueEscape);
            out += QLatin1Char('?');
        } else if (u < 0x20) {
            out += QChar(kValueEscape);
            out += QChar(char16_t(0x40 + u)); // '@' for NUL, 'J' for LF, 'M' for CR ...
        } else {
            out += c;
        }
    }
    return out;
}

QString unescapeLineValue(const QString &line)
{
    if (!line.contains(QChar(kValueEscape)))
        return line;
    QString out;
    out.reserve(line.size());
    const qsizetype n = line.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = line.at(i).unicode();
        if (u == kValueEscape && i + 1 < n) {
            const char16_t next = line.at(i + 1).unicode();
            if (next == kValueEscape || next == u'?' || (next >= 0x40 && next < 0x60)) {
                out += QChar(next == kValueEscape ? kValueEscape
                             : next == u'?'       ? char16_t(0x7F)
                                                  : char16_t(next - 0x40));
                ++i;
                continue;
            }
        }
        // An escape the program does not write stays as it stands.
        out += QChar(u);
    }
    return out;
}

namespace {

QStringList eachLine(const QStringList &lines, QString (*change)(const QString &))
{
    QStringList out;
    out.reserve(lines.size());
    for (const QString &l : lines)
        out.append(change(l));
    return out;
}

} // namespace

QStringList escapeLineValues(const QStringList &values) { return eachLine(values, escapeLineValue); }

QStringList unescapeLineValues(const QStringList &lines) { return eachLine(lines, unescapeLineValue); }

QString lineCaption(const QString &caption)
{
    if (std::none_of(caption.begin(), caption.end(), isLineBreaking))
        return caption;
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c == QLatin1Char('\r') && i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('\n'))
            continue; // CR LF is one break, so one blank
        out += isLineBreaking(c) ? QChar(u' ') : c;
    }
    return out;
}

bool textReadsBackSame(const QString &text)
{
    return std::none_of(text.begin(), text.end(),
                        [](QChar c) { return isLineBreaking(c) && c != QLatin1Char('\n') && c != QLatin1Char('\r'); });
}

QString controlCharFault(const QString &text, const QString &subject)
{
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return isControl(c.unicode()); }))
        return {};
    return subject
           + QStringLiteral(" kan ikke bruges,\rfordi den indeholder et linjeskift eller et andet kontroltegn.");
}

QString fromWindows1252(QByteArrayView bytes)
{
    // 0x80..0x9F differ from Latin-1; the rest maps one to one.
    static const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        out.append(QChar(b >= 0x80 && b < 0xA0 ? high[b - 0x80] : char16_t(b)));
    }
    return out;
}

bool isUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const unsigned char *const end = p + bytes.size();
    while (p < end) {
        // Eight bytes at a time while they are ASCII, or ASCII and two-byte characters
        // (as Danish text mostly is): a lead C2..DF before every continuation byte and
        // none at the end.
        constexpr quint64 h = 0x8080808080808080ULL;
        constexpr quint64 en = 0x0101010101010101ULL;
        while (end - p >= 8) {
            quint64 v;
            std::memcpy(&v, p, 8);
            if (v & h) {
                const quint64 c01 = (v & (en * 0xFE)) ^ (en * 0xC0);
                if (((c01 - en) & ~c01 & h) || (v & (v << 1) & (v << 2) & h))
                    break;
                const quint64 fort = v & ~(v << 1) & h;
                const quint64 foer = v & (v << 1) & h;
                if (fort != ((foer << 8) & h) || (foer >> 63))
                    break;
            }
            p += 8;
        }
        if (p >= end)
            break;
        const unsigned char b = *p;
        if (b < 0x80) {
            ++p;
            continue;
        }
        int n = 0;
        unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
        if (b >= 0xC2 && b <= 0xDF) {
            n = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            n = 2;
            if (b == 0xE0)
                lo = 0xA0; // no overlong forms
            else if (b == 0xED)
                hi = 0x9F; // no surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            n = 3;
            if (b == 0xF0)
                lo = 0x90;
            else if (b == 0xF4)
                hi = 0x8F; // nothing above U+10FFFF
        } else {
            return false;
        }
        if (end - p <= n || p[1] < lo || p[1] > hi)
            return false;
        for (int i = 2; i <= n; ++i)
            if ((p[i] & 0xC0) != 0x80)
                return false;
        p += n + 1;
    }
    return true;
}

QString decodeLine(QByteArrayView line) { return isUtf8(line) ? QString::fromUtf8(line) : fromWindows1252(line); }

TextList decodeTextList(const QByteArray &bytes)
{
    TextList list;
    QString text;
    // Only the first mark is the file's: a mark repeated after it is a character of the
    // first line (the decoder would drop it, and the line would change when written back).
    // A last byte that is half a UTF-16 letter shows as U+FFFD rather than going unseen.
    const auto afterMark = [&bytes, &list](QStringDecoder::Encoding encoding, qsizetype markSize) {
        QStringDecoder dec(encoding, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        const QString decoded = dec(bytes.mid(markSize));
        // The decoder reports damaged letters, not a last half letter of UTF-16.
        const bool halfLetter = encoding != QStringDecoder::Utf8 && (bytes.size() - markSize) % 2 != 0;
        list.whole = !dec.hasError() && !halfLetter;
        return decoded;
    };
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        list.encoding = TextEncoding::Utf8Bom;
        text = afterMark(QStringDecoder::Utf8, 3);
    } else if (bytes.startsWith("\xFF\xFE")) {
        list.encoding = TextEncoding::Utf16LE;
        text = afterMark(QStringDecoder::Utf16LE, 2);
    } else if (bytes.startsWith("\xFE\xFF")) {
        list.encoding = TextEncoding::Utf16BE;
        text = afterMark(QStringDecoder::Utf16BE, 2);
    } else {
        if (isUtf8(bytes))
            text = QString::fromUtf8(bytes);
        else
            text = decodeByLine(bytes, list.cut);
    }
    // A NUL byte would end the line in the original reader; keep the text readable instead.
    if (text.contains(QChar(0))) {
        text.replace(QChar(0), QChar(0xFFFD));
        list.whole = false;
    }
    // Other control characters (CR and LF end lines) are no letters a user edits.
    if (list.whole && std::any_of(text.begin(), text.end(), [](QChar c) {
            return isLineBreaking(c) && c != QLatin1Char('\r') && c != QLatin1Char('\n');
        }))
        list.whole = false;
    list.lines = splitLines(text);
    return list;
}

QByteArray encodeTextList(const TextList &list)
{
    QString text;
    for (const QString &line : list.lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    switch (list.encoding) {
    case TextEncoding::Utf8Bom: return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case TextEncoding::Utf16LE: {
        QStringEncoder enc(QStringEncoder::Utf16LE);
        return QByteArray("\xFF\xFE") + QByteArray(enc(text));
    }
    case TextEncoding::Utf16BE: {
        QStringEncoder enc(QStringEncoder::Utf16BE);
        return QByteArray("\xFE\xFF") + QByteArray(enc(text));
    }
    case TextEncoding::CodePage: break;
    }
    // A first line that starts with U+FEFF would read as a mark: with a mark in front it
    // reads back as it is.
    if (text.startsWith(QChar(0xFEFF)))
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    return text.toUtf8();
}

bool readTextList(const QString &path, TextList &out)
{
    out = TextList();
    QByteArray bytes;
    if (!readWholeFile(path, bytes))
        return false;
    out = decodeTextList(bytes);
    return true;
}

QStringList readLines(const QString &path)
{
    TextList list;
    readTextList(path, list);
    return list.lines;
}

bool setAside(const QString &path)
{
    for (int n = 0; n < 100; ++n) {
        const QString aside = path + (n == 0 ? QStringLiteral(".bak") : QStringLiteral(".bak%1").arg(n));
        if (pathExists(aside))
            continue;
        return moveEntry(path, aside) == FsResult::Ok;
    }
    return false;
}

bool writeTextList(const QString &path, const TextList &list) { return writeWholeFile(path, encodeTextList(list)); }

bool writeLines(const QString &path, const QStringList &lines, TextEncoding encoding)
{
    QByteArray head;
    if (encoding == TextEncoding::CodePage && readFileHead(path, head, 3))
        encoding = decodeTextList(head.left(head.startsWith("\xEF\xBB\xBF") ? 3 : 2)).encoding;
    return writeTextList(path, TextList{lines, encoding});
}

} // namespace platform
