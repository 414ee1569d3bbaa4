// The reopen lists: entries come out in pairs and are written back as read.
#include "fuzzsupport.h"

#include "lists/ReopenFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList lines = fuzz::lines(data, size);
    const TReopen entries = reopen::parseLines(lines);
    FUZZ_CHECK(entries.size() == (lines.size() + 1) / 2);
    FUZZ_CHECK(reopen::parseLines(reopen::toLines(entries)) == entries);
    for (const TReopenRec &e : entries) {
        reopen::folderCaption(e.Filnavn);
        reopen::fileCaption(e.Filnavn);
    }
    return 0;
}
