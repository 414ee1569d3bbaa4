// The explorer's state files (winOpt.txt, gemHent.txt): a damaged file never points the
// engine at a file of the user's, and what is written back reads as the same state.
#include "fuzzsupport.h"

#include "explorer/winstate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    WinState current;
    current.LastStruktur = QStringLiteral("C:\\Vedrolin\\LastStruktur.txt");
    const WinState s = parseWinState(fuzz::lines(data, size), current);
    FUZZ_CHECK(s.LastStrukturNo >= 0 && s.LastStrukturNo <= 3);
    FUZZ_CHECK(
        s.LastStruktur.section(QLatin1Char('\\'), -1).compare(QLatin1String("LastStruktur.txt"), Qt::CaseInsensitive)
        == 0);
    const QStringList written = winStateLines(s);
    FUZZ_CHECK(winStateLines(parseWinState(written, current)) == written);
    return 0;
}
