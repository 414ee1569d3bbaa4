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
    return 0;
}
