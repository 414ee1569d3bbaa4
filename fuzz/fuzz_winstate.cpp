// The explorer's state files (winOpt.txt, gemHent.txt): a damaged file never points the
// engine at a file of the user's, and what is written back reads as the same state.
#include "fuzzsupport.h"

#include "rules/winstatefile.h"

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

    // Typed or found paths, whatever they hold, come back exactly.
    const QStringList values = fuzz::values(data, size);
    WinState typed;
    typed.DirMappe = values.value(0);
    typed.FilMappe = values.value(1);
    typed.LastStrukturNo = 1;
    typed.LastStruktur = QStringLiteral("C:\\") + values.value(2) + QStringLiteral("\\LastStruktur.txt");
    typed.treeLines = false;
    typed.Filnavn = values.value(3);
    const WinState back = parseWinState(fuzz::throughFile(winStateLines(typed)), current);
    FUZZ_CHECK(back.DirMappe == typed.DirMappe && back.FilMappe == typed.FilMappe && back.Filnavn == typed.Filnavn);
    FUZZ_CHECK(back.LastStruktur == typed.LastStruktur
               || typed.LastStruktur.section(QLatin1Char('\\'), -1)
                          .compare(QLatin1String("LastStruktur.txt"), Qt::CaseInsensitive)
                      != 0);
    FUZZ_CHECK(back.LastStrukturNo == 1 && !back.treeLines);
    return 0;
}
