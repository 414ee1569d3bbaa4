/*
 * Decodes a document's bytes into the text the search sees. encodingOf picks the reading from RTF
 * detection and the byte-order marks, or else from whole-file UTF-8 validity. decodeText follows
 * that choice and falls back to platform::decodeLine line by line when the bytes are not valid
 * UTF-8, while documentText hands RTF to rtfText. Both singleLineBreak overloads turn CR LF and a
 * lone CR into one LF.
 */
#include "documenttext.h"

#include "rtftext.h"

#include "platform/textfile.h"

#include <QStringDecoder>

#include <cstring>

namespace {

void singleLineBreak(QString &text)
{
    if (!text.contains(QLatin1Char('\r')))
        return;
    QChar *out = text.data();
    const QChar *in = out;
    const QChar *end = in + text.size();
    // The text is compacted in place with a write pointer that never passes the read pointer:
    // "a\r\nb\rc" becomes "a\nb\nc", and the leftover tail is cut off.
    QChar *w = out;
    while (in < end) {
        if (*in == u'\r') {
            *w++ = u'\n';
            ++in;
            if (in < end && *in == u'\n')
                ++in;
        } else {
            *w++ = *in++;
        }
    }
    text.truncate(w - out);
}

} // namespace

// One pass that jumps from CR to CR.
void singleLineBreak(QByteArray &bytes)
{
    char *const d = bytes.data();
    const char *const end = d + bytes.size();
    auto *cr = static_cast<char *>(std::memchr(d, '\r', size_t(bytes.size())));
    if (!cr)
        return;
    // Everything before the first CR stays where it is. Each later run up to the next CR moves
    // down by the number of LFs dropped so far.
    char *w = cr;
    const char *p = cr;
    while (p < end) {
        *w++ = '\n';
        ++p;
        if (p < end && *p == '\n')
            ++p;
        const auto *next = static_cast<const char *>(std::memchr(p, '\r', size_t(end - p)));
        if (!next)
            next = end;
        std::memmove(w, p, size_t(next - p));
        w += next - p;
        p = next;
    }
    bytes.truncate(w - d);
}

bool validUtf8(QByteArrayView bytes) { return platform::isUtf8(bytes); }

TextEncoding encodingOf(const QByteArray &bytes)
{
    if (isRtf(bytes))
        return TextEncoding::Rtf;
    if (bytes.startsWith("\xFF\xFE"))
        return TextEncoding::Utf16LE;
    if (bytes.startsWith("\xFE\xFF"))
        return TextEncoding::Utf16BE;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return TextEncoding::Utf8Bom;
    return validUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

QString decodeText(QByteArray bytes)
{
    QString text;
    switch (encodingOf(bytes)) {
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        // The byte-order mark is skipped by slicing off two bytes. Line breaks are folded after
        // decoding, because in UTF-16 a CR is not a byte of its own.
        QStringDecoder dec(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                           QStringDecoder::Flag::Stateless);
        text = dec(QByteArrayView(bytes).sliced(2));
        singleLineBreak(text);
        return text;
    }
    case TextEncoding::Utf8Bom:
        // The mark is removed before the validity check, so when the rest is not UTF-8 the
        // line-by-line decoding below gets the bytes without it.
        bytes.remove(0, 3);
        if (!validUtf8(bytes))
            break;
        singleLineBreak(bytes);
        return QString::fromUtf8(bytes);
    case TextEncoding::Rtf: // read as plain text here
        if (!validUtf8(bytes))
            break;
        [[fallthrough]];
    case TextEncoding::Utf8: singleLineBreak(bytes); return QString::fromUtf8(bytes);
    case TextEncoding::Windows1252: break;
    }
    // Some line is not UTF-8: each line is decoded on its own.
    singleLineBreak(bytes);
    text.reserve(bytes.size());
    qsizetype start = 0;
    // The <= test decodes the piece after the last LF too: "a\n" gives "a", "\n" and an empty last
    // piece, and empty input gives one empty piece.
    while (start <= bytes.size()) {
        qsizetype slut = bytes.indexOf('\n', start);
        if (slut < 0)
            slut = bytes.size();
        text += platform::decodeLine(QByteArrayView(bytes).sliced(start, slut - start));
        if (slut < bytes.size())
            text += QLatin1Char('\n');
        start = slut + 1;
    }
    return text;
}

QString documentText(QByteArray bytes)
{
    if (!isRtf(bytes))
        return decodeText(std::move(bytes));
    QString text = rtfText(bytes);
    singleLineBreak(text);
    return text;
}
