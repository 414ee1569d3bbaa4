// ProgItem.txt: only whole, readable records come out, and they are written back as read.
#include "fuzzsupport.h"

#include "lists/progitem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const TProg entries = progitem::parseLines(fuzz::lines(data, size));
    for (const TProgRec &r : entries) {
        FUZZ_CHECK(!r.Filnavn.isEmpty());
        FUZZ_CHECK(r.ShowType == progitem::ShowNormal || r.ShowType == progitem::ShowMaximized);
    }
    const QStringList written = progitem::toLines(entries, [](const QString &) { return true; });
    FUZZ_CHECK(progitem::parseLines(written) == entries);
    return 0;
}
