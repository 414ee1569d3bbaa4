/*
 * Turns a document's bytes into searchable text with "\n" as the only line break. kodningAf
 * chooses by erRtf, the UTF-16 and UTF-8 byte-order marks, and whole-file UTF-8 validity.
 * dekodTekst decodes by that choice and, where the bytes are not valid UTF-8, decodes each line
 * with platform::decodeLine, while dokumentTekst hands RTF to rtfTekst. The two enkeltLinjeskift
 * overloads fold CR LF and a lone CR into one LF, on text or on bytes.
 */
#include "dokumenttekst.h"

#include "rtftekst.h"

#include "platform/textfile.h"

#include <QStringDecoder>

#include <cstring>

namespace {

void enkeltLinjeskift(QString &text)
{
    if (!text.contains(QLatin1Char('\r')))
        return;
    QChar *out = text.data();
    const QChar *in = out;
    const QChar *end = in + text.size();
    // The write pointer trails the read pointer, so the work is done in place: "x\r\ny\rz" gives
    // "x\ny\nz" and is truncated to the written length.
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
void enkeltLinjeskift(QByteArray &bytes)
{
    char *const d = bytes.data();
    const char *const end = d + bytes.size();
    auto *cr = static_cast<char *>(std::memchr(d, '\r', size_t(bytes.size())));
    if (!cr)
        return;
    // Bytes before the first CR are untouched. Each run up to the next CR is moved down over the
    // LFs already dropped.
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

bool gyldigUtf8(QByteArrayView bytes) { return platform::isUtf8(bytes); }

TekstKodning kodningAf(const QByteArray &bytes)
{
    if (erRtf(bytes))
        return TekstKodning::Rtf;
    if (bytes.startsWith("\xFF\xFE"))
        return TekstKodning::Utf16LE;
    if (bytes.startsWith("\xFE\xFF"))
        return TekstKodning::Utf16BE;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return TekstKodning::Utf8Bom;
    return gyldigUtf8(bytes) ? TekstKodning::Utf8 : TekstKodning::Windows1252;
}

QString dekodTekst(QByteArray bytes)
{
    QString text;
    switch (kodningAf(bytes)) {
    case TekstKodning::Utf16LE:
    case TekstKodning::Utf16BE: {
        // Two bytes of mark are sliced off before decoding. CR folding happens on the decoded text
        // because in UTF-16 a CR is not a single byte.
        QStringDecoder dec(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                           QStringDecoder::Flag::Stateless);
        text = dec(QByteArrayView(bytes).sliced(2));
        enkeltLinjeskift(text);
        return text;
    }
    case TekstKodning::Utf8Bom:
        // The mark goes before validation; invalid remaining bytes reach the per-line decoding
        // without it.
        bytes.remove(0, 3);
        if (!gyldigUtf8(bytes))
            break;
        enkeltLinjeskift(bytes);
        return QString::fromUtf8(bytes);
    case TekstKodning::Rtf: // read as plain text here
        if (!gyldigUtf8(bytes))
            break;
        [[fallthrough]];
    case TekstKodning::Utf8: enkeltLinjeskift(bytes); return QString::fromUtf8(bytes);
    case TekstKodning::Windows1252: break;
    }
    // Some line is not UTF-8: each line is decoded on its own.
    enkeltLinjeskift(bytes);
    text.reserve(bytes.size());
    qsizetype start = 0;
    // <= lets the piece after the last LF be decoded, even when empty, so a trailing LF is kept
    // and empty input yields one empty piece.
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

QString dokumentTekst(QByteArray bytes)
{
    if (!erRtf(bytes))
        return dekodTekst(std::move(bytes));
    QString text = rtfTekst(bytes);
    enkeltLinjeskift(text);
    return text;
}
