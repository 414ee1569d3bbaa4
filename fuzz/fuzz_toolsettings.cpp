// The tools' settings and result files: Filtertyper.txt and Findoptions.txt of the text
// search, the calendar's date difference result and the WMI window's classes.txt.
#include "fuzzsupport.h"

#include "platform/textfile.h"
#include "rules/calendarrules.h"
#include "rules/filtertyper.h"
#include "rules/wmiclasses.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList lines = fuzz::lines(data, size);

    const QList<FilType> typer = fileTypesFromLines(lines);
    // Written back as read; a control character in a text read from a damaged file
    // becomes a blank.
    QList<FilType> expected = typer;
    for (FilType &t : expected)
        t.text = platform::lineCaption(t.text);
    FUZZ_CHECK(fileTypesFromLines(fileTypesToLines(typer)) == expected);

    // Typed filter types: the mask comes back exactly, the text with blanks for its line
    // breaks, and no type moves.
    const QStringList values = fuzz::values(data, size);
    QList<FilType> typed;
    for (qsizetype i = 0; i + 1 < values.size(); i += 2)
        typed.append({values[i], values[i + 1], i % 4 == 0});
    const QList<FilType> back = fileTypesFromLines(fuzz::throughFile(fileTypesToLines(typed)));
    FUZZ_CHECK(back.size() == typed.size());
    for (qsizetype i = 0; i < typed.size() && back.size() == typed.size(); ++i)
        FUZZ_CHECK(back[i].mask == typed[i].mask && back[i].text == platform::lineCaption(typed[i].text)
                   && back[i].selected == typed[i].selected);
    const QStringList indgange = filterEntries(typer);
    for (int i = -1; i <= indgange.size(); ++i) {
        if (i < 0 || i == indgange.size())
            FUZZ_CHECK(maskForFilter(typer, i).isEmpty());
        else
            FUZZ_CHECK(tickedIndex(typer, maskForFilter(typer, i)) <= i);
    }
    for (const FilType &t : typer)
        normaliseType(t.mask);

    const int index = filterIndexFromFindOptions(lines);
    const QStringList options = medFilterIndex(lines, std::max(0, index));
    FUZZ_CHECK(options.size() >= 4 && options.at(3) == QString::number(std::max(0, index)));

    calendarrules::ResultTexts texts;
    calendarrules::dateDiffTexts(lines, texts);

    for (const QString &klasse : wmiclasses::classList(lines)) {
        FUZZ_CHECK(wmiclasses::isClassName(klasse));
        wmiclasses::scriptFileName(klasse, true);
    }
    return 0;
}
