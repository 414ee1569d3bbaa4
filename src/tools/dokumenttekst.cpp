#include "dokumenttekst.h"

#include "rtftekst.h"

#include "platform/textfile.h"

#include <QStringDecoder>

namespace {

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

QString dekodTekst(const QByteArray &bytes)
{
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        text = QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder dec(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                           QStringDecoder::Flag::Stateless);
        text = dec(QByteArrayView(bytes).sliced(2));
    } else {
        QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = dec(bytes);
        if (dec.hasError())
            text = platform::fromWindows1252(bytes);
    }
    enkeltLinjeskift(text);
    return text;
}

QString dokumentTekst(const QByteArray &bytes)
{
    if (!erRtf(bytes))
        return dekodTekst(bytes);
    QString text = rtfTekst(bytes);
    enkeltLinjeskift(text);
    return text;
}
