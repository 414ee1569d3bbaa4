// The documents the text search reads: RTF and plain text in any encoding.
#include "fuzzsupport.h"

#include "rules/documenttext.h"
#include "rules/rtftext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    if (isRtf(input)) {
        const QString text = rtfText(input);
        // The visible text of a document is never larger than what the bytes can spell.
        FUZZ_CHECK(text.size() <= input.size() * 2 + 16);
    }
    encodingOf(input);
    const QString text = documentText(input);
    FUZZ_CHECK(!text.contains(QLatin1Char('\r')) || encodingOf(input) == TextEncoding::Rtf);
    return 0;
}
