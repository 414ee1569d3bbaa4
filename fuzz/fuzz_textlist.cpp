// List files in every encoding the list reader takes: decoding never fails, and what is
// written back reads as the same lines in the same encoding.
#include "fuzzsupport.h"

#include "platform/textfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const platform::TextList list = platform::decodeTextList(fuzz::bytes(data, size));
    for (const QString &line : list.lines)
        FUZZ_CHECK(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')));
    const platform::TextList again = platform::decodeTextList(platform::encodeTextList(list));
    FUZZ_CHECK(again.encoding == list.encoding);
    FUZZ_CHECK(again.lines == list.lines);

    // A value kept in a line: written, it reads back as the value; a caption comes back
    // with blanks for its line breaks, and never splits its line.
    const QStringList values = fuzz::values(data, size);
    QStringList escaped;
    QStringList captions;
    for (const QString &v : values) {
        escaped << platform::escapeLineValue(v);
        captions << platform::lineCaption(v);
        FUZZ_CHECK(platform::unescapeLineValue(escaped.last()) == v);
    }
    FUZZ_CHECK(platform::unescapeLineValues(fuzz::throughFile(escaped)) == values);
    const QStringList captionsBack = fuzz::throughFile(captions);
    FUZZ_CHECK(captionsBack.size() == captions.size());
    for (qsizetype i = 0; i < captions.size(); ++i)
        FUZZ_CHECK(captionsBack[i] == captions[i]);
    return 0;
}
