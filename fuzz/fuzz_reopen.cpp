// The reopen lists: entries come out in pairs and are written back as read.
#include "fuzzsupport.h"

#include "platform/textfile.h"
#include "rules/ReopenFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList lines = fuzz::lines(data, size);
    const TReopen entries = reopen::parseLines(lines);
    FUZZ_CHECK(entries.size() == (lines.size() + 1) / 2);
    // Written back as read; a control character that a caption read from a damaged file
    // holds becomes a blank (the list keeps that file aside before it writes).
    TReopen expected = entries;
    for (TReopenRec &e : expected)
        e.Caption = platform::lineCaption(e.Caption);
    FUZZ_CHECK(reopen::parseLines(reopen::toLines(entries)) == expected);
    // Typed values: a path comes back exactly, a caption with blanks for its line breaks,
    // and no entry moves.
    const QStringList values = fuzz::values(data, size);
    TReopen typed;
    for (qsizetype i = 0; i + 1 < values.size(); i += 2)
        typed.append({values[i], values[i + 1]});
    const TReopen back = reopen::parseLines(fuzz::throughFile(reopen::toLines(typed)));
    FUZZ_CHECK(back.size() == typed.size());
    for (qsizetype i = 0; i < typed.size(); ++i) {
        FUZZ_CHECK(back[i].Filnavn == typed[i].Filnavn);
        FUZZ_CHECK(back[i].Caption == platform::lineCaption(typed[i].Caption));
    }
    for (const TReopenRec &e : entries) {
        reopen::folderCaption(e.Filnavn);
        reopen::fileCaption(e.Filnavn);
    }
    return 0;
}
