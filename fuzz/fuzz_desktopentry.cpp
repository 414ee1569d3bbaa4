// Desktop entries (shortcuts and the desktop's application entries): the values, the
// command line's arguments and a link's local path.
#include "fuzzsupport.h"

#include "platform/desktopentry.h"
#include "platform/programs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    const desktopentry::Entry e = desktopentry::parse(input);
    desktopentry::execArguments(e.exec);
    const QByteArray local = desktopentry::localPath(e.url);
    if (!local.isEmpty())
        FUZZ_CHECK(local.startsWith('/') && !local.contains('\0'));
    // The whole input as one address too, so that a link's URL is explored directly.
    const QByteArray direct = desktopentry::localPath(QString::fromUtf8(input));
    if (!direct.isEmpty())
        FUZZ_CHECK(direct.startsWith('/') && !direct.contains('\0'));

    const platform::DesktopEntry app = platform::parseDesktopEntry(input);
    platform::desktopExecArgs(app.exec);
    return 0;
}
