#include "textfile.h"

#include "files.h"
#include "pathmap.h"

#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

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

QString fromWindows1252(const QByteArray &bytes)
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
