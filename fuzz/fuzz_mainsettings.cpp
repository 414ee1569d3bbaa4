// MainEgenskaber.txt: any file gives settings within their ranges, and what is written back
// reads as the same settings.
#include "fuzzsupport.h"

#include "rules/mainsettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const MainSettings s = MainSettings::fromLines(fuzz::lines(data, size));
    FUZZ_CHECK(s.LastStrukturNo >= 0 && s.LastStrukturNo <= 3);
    FUZZ_CHECK(s.fontIndex >= 0 && s.fontIndex <= 2);
    // The gallery lays out every cell of its grid.
    FUZZ_CHECK(s.GBoxV >= 1 && s.GBoxV <= 999 && s.GBoxL >= 1 && s.GBoxL <= 999);
    FUZZ_CHECK(s.slotCaptions.size() == 5);
    FUZZ_CHECK(!s.designName.trimmed().isEmpty());
    const QStringList written = s.toLines();
    FUZZ_CHECK(written.size() == MainSettings::LineCount);
    FUZZ_CHECK(MainSettings::fromLines(written).toLines() == written);

    // Typed texts come back exactly, whatever they hold, and the numbers around them stay.
    const QStringList values = fuzz::values(data, size);
    MainSettings typed;
    typed.opstart = 1;
    typed.exeProgram = values.value(0);
    typed.OnClickCaption = values.value(1);
    for (int i = 0; i < 5; ++i)
        typed.slotCaptions[i] = values.value(2 + i);
    typed.BgPanel = 77;
    const MainSettings back = MainSettings::fromLines(fuzz::throughFile(typed.toLines()));
    FUZZ_CHECK(back.exeProgram == typed.exeProgram && back.OnClickCaption == typed.OnClickCaption);
    FUZZ_CHECK(back.slotCaptions == typed.slotCaptions && back.BgPanel == 77);
    return 0;
}
