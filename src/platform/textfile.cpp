#include "textfile.h"

#include "files.h"
#include "pathmap.h"

#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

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

} // namespace

QString fromWindows1252(QByteArrayView bytes)
{
    // 0x80..0x9F differ from Latin-1; the rest maps one to one.
    static const char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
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

QString decodeLine(QByteArrayView line)
{
    return isUtf8(line) ? QString::fromUtf8(line) : fromWindows1252(line);
}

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
        QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = dec(bytes);
        if (dec.hasError())
            text = fromWindows1252(bytes);
    }
    // A NUL byte would end the line in the original reader; keep the text readable instead.
    if (text.contains(QChar(0))) {
        text.replace(QChar(0), QChar(0xFFFD));
        list.whole = false;
    }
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
    case TextEncoding::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case TextEncoding::Utf16LE: {
        QStringEncoder enc(QStringEncoder::Utf16LE);
        return QByteArray("\xFF\xFE") + QByteArray(enc(text));
    }
    case TextEncoding::Utf16BE: {
        QStringEncoder enc(QStringEncoder::Utf16BE);
        return QByteArray("\xFE\xFF") + QByteArray(enc(text));
    }
    case TextEncoding::CodePage:
        break;
    }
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

bool writeTextList(const QString &path, const TextList &list)
{
    return writeWholeFile(path, encodeTextList(list));
}

bool writeLines(const QString &path, const QStringList &lines, TextEncoding encoding)
{
    return writeTextList(path, TextList{lines, encoding});
}

} // namespace platform
