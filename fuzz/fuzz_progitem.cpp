// ProgItem.txt: only whole, readable records come out, and they are written back as read.
#include "fuzzsupport.h"

#include "platform/textfile.h"
#include "rules/progitem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const TProg entries = progitem::parseLines(fuzz::lines(data, size));
    for (const TProgRec &r : entries) {
        FUZZ_CHECK(!r.Filnavn.isEmpty());
        FUZZ_CHECK(r.ShowType == progitem::ShowNormal || r.ShowType == progitem::ShowMaximized);
    }
    const QStringList written = progitem::toLines(entries, [](const QString &) { return true; });
    FUZZ_CHECK(progitem::parseLines(written) == entries);

    // Typed values: path and parameters come back exactly, the menu text with blanks for
    // its line breaks and tabs, and no record is lost or moved.
    const QStringList values = fuzz::values(data, size);
    TProg typed;
    for (qsizetype i = 0; i + 2 < values.size(); i += 3)
        if (!values[i + 1].trimmed().isEmpty())
            typed.append({values[i], values[i + 1], values[i + 2], progitem::ShowMaximized});
    const TProg back =
        progitem::parseLines(fuzz::throughFile(progitem::toLines(typed, [](const QString &) { return true; })));
    FUZZ_CHECK(back.size() == typed.size());
    for (qsizetype i = 0; i < typed.size(); ++i) {
        FUZZ_CHECK(back[i].Filnavn == typed[i].Filnavn && back[i].Parameter == typed[i].Parameter);
        FUZZ_CHECK(back[i].Caption
                   == platform::lineCaption(typed[i].Caption).replace(QLatin1Char('\t'), QLatin1Char(' ')));
        FUZZ_CHECK(back[i].ShowType == progitem::ShowMaximized);
    }
    return 0;
}
