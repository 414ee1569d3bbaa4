// drives.ini: any file gives a table whose drives all stand on absolute host folders.
#include "fuzzsupport.h"

#include "platform/drivetable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString ini = fuzz::hostFileWith(fuzz::bytes(data, size), QStringLiteral("drives.ini"));
    const platform::DriveTable table = platform::buildDriveTable(ini, "/tmp", {}, false);
    for (const platform::Drive &d : table.drives()) {
        FUZZ_CHECK(d.letter.isUpper() && d.letter.unicode() < 128);
        FUZZ_CHECK(d.hostRoot.startsWith('/') && !d.hostRoot.contains('\0'));
        FUZZ_CHECK(table.find(d.letter) == &d);
    }
    FUZZ_CHECK(table.find(QLatin1Char('C')) && table.find(QLatin1Char('Z')));
    return 0;
}
