// drives.ini: any file gives a table whose drives all stand on absolute host folders, and
// the table written back (as the program does when it gives a volume a letter) reads as
// the same drives.
#include "fuzzsupport.h"

#include "platform/drivetable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString ini = fuzz::hostFileWith(fuzz::bytes(data, size), QStringLiteral("drives.ini"));
    const platform::DriveTable table = platform::buildDriveTable(ini, "/tmp", {}, false);
    for (const platform::Drive &d : table.drives()) {
        FUZZ_CHECK(d.letter.isUpper() && d.letter.unicode() < 128);
        FUZZ_CHECK(d.hostRoot.startsWith('/') && !d.hostRoot.contains('\0'));
        FUZZ_CHECK(d.hostRoot == "/" || !d.hostRoot.endsWith('/'));
        FUZZ_CHECK(table.find(d.letter) == &d);
    }
    FUZZ_CHECK(table.find(QLatin1Char('C')) && table.find(QLatin1Char('Z')));

    const QString again = fuzz::hostFileWith({}, QStringLiteral("again.ini"));
    FUZZ_CHECK(table.writeIni(again));
    const platform::DriveTable back = platform::DriveTable::readIni(again);
    FUZZ_CHECK(back.drives().size() == table.drives().size());
    for (const platform::Drive &d : table.drives()) {
        const platform::Drive *b = back.find(d.letter);
        FUZZ_CHECK(b && b->hostRoot == d.hostRoot && b->type == d.type && b->label == d.label);
    }
    return 0;
}
