/*
 * Works out how a document's bytes are encoded and turns them into text with single "\n" line
 * ends. kodningAf checks for RTF first, then the byte-order marks, then whether gyldigUtf8 accepts
 * the bytes, falling back to Windows-1252. dekodTekst decodes by that choice, while dokumentTekst
 * sends RTF through rtfTekst instead. Both enkeltLinjeskift versions rewrite in place, turning
 * each "\r\n" and each lone "\r" into one "\n".
 */
#include "dokumenttekst.h"

#include "rtftekst.h"

#include "platform/textfile.h"

#include <QStringDecoder>

#include <cstring>

namespace {

// Reader and writer share one buffer, and the writer never passes the reader, since each CR or
// CRLF gives exactly one character. E.g. "a\r\nb\rc" becomes "a\nb\nc", and the string is cut to
// the written length. Without a CR it returns before data(), so a shared string is not detached.
void enkeltLinjeskift(QString &text)
{
    if (!text.contains(QLatin1Char('\r')))
        return;
    QChar *out = text.data();
    const QChar *in = out;
    const QChar *end = in + text.size();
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
    // Everything before the first CR stays in place; writing starts there.
    auto *cr = static_cast<char *>(std::memchr(d, '\r', size_t(bytes.size())));
    if (!cr)
        return;
    char *w = cr;
    const char *p = cr;
    while (p < end) {
        *w++ = '\n';
        ++p;
        if (p < end && *p == '\n')
            ++p;
        // The bytes up to the next CR move as one block; memmove because source and target overlap
        // once a CRLF has shortened the output.
        const auto *next = static_cast<const char *>(std::memchr(p, '\r', size_t(end - p)));
        if (!next)
            next = end;
        std::memmove(w, p, size_t(next - p));
        w += next - p;
        p = next;
    }
    bytes.truncate(w - d);
}

// Accepts only well-formed UTF-8: lead bytes C2–DF, E0–EF and F0–F4 with one, two or three
// continuation bytes, the second byte's range narrowed after E0, ED, F0 and F4. An empty view is
// valid.
bool gyldigUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const unsigned char *const end = p + bytes.size();
    while (p < end) {
        // Plain ASCII eight bytes at a time.
        while (end - p >= 8) {
            quint64 v;
            std::memcpy(&v, p, 8);
            // A word with any top bit set leaves the fast path, and its bytes are then checked one
            // by one.
            if (v & 0x8080808080808080ULL)
                break;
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
            // Continuation bytes as leads, C0, C1 and F5–FF are never valid lead bytes.
            return false;
        }
        // end - p <= n means fewer than n bytes follow the lead, e.g. a lone E2 as the last byte
        // fails.
        if (end - p <= n || p[1] < lo || p[1] > hi)
            return false;
        for (int i = 2; i <= n; ++i)
            if ((p[i] & 0xC0) != 0x80)
                return false;
        p += n + 1;
    }
    return true;
}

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
        // Line ends are fixed after decoding, because in UTF-16 a CR is two bytes.
        QStringDecoder dec(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                           QStringDecoder::Flag::Stateless);
        text = dec(QByteArrayView(bytes).sliced(2));
        enkeltLinjeskift(text);
        return text;
    }
    case TekstKodning::Utf8Bom:
        // Line ends can be fixed on the bytes here because in UTF-8 and Windows-1252 a 0x0D or
        // 0x0A byte is never part of another character.
        enkeltLinjeskift(bytes);
        return QString::fromUtf8(QByteArrayView(bytes).sliced(3));
    // RTF that is valid UTF-8 is read as UTF-8; any other RTF falls through to Windows-1252 below.
    case TekstKodning::Rtf: // read as plain text here
        if (!gyldigUtf8(bytes))
            break;
        [[fallthrough]];
    case TekstKodning::Utf8:
        enkeltLinjeskift(bytes);
        return QString::fromUtf8(bytes);
    case TekstKodning::Windows1252:
        break;
    }
    enkeltLinjeskift(bytes);
    return platform::fromWindows1252(bytes);
}

QString dokumentTekst(QByteArray bytes)
{
    // The RTF test is made before the bytes are moved away; text from rtfTekst gets the same
    // line-end cleaning.
    if (!erRtf(bytes))
        return dekodTekst(std::move(bytes));
    QString text = rtfTekst(bytes);
    enkeltLinjeskift(text);
    return text;
}
