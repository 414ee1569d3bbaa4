// Windows paths as the list and state files hold them, and their way to host paths.
#include "fuzzsupport.h"

#include "platform/hostname.h"
#include "platform/pathmap.h"
#include "platform/winpath.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString cRoot = fuzz::setUpDrives();
    (void)cRoot;
    const QByteArray input = fuzz::bytes(data, size);
    const QString path = QString::fromUtf8(input);

    const QString norm = winpath::normalize(path);
    winpath::driveLetter(path);
    winpath::components(path);
    winpath::fileName(path);
    winpath::isValidFileName(path);
    winpath::withoutTrailingSeparator(path);
    winpath::equal(path, norm);
    // Every parent chain ends at a root.
    QString p = path;
    for (int i = 0; i < 1000; ++i) {
        const QString up = winpath::parent(p);
        if (up == p)
            break;
        FUZZ_CHECK(i < 999);
        p = up;
    }

    FUZZ_CHECK(platform::encodeHostName(platform::decodeHostName(input)) == input);
    FUZZ_CHECK(platform::encodeHostPath(platform::decodeHostPath(input)) == input);

    const QByteArray host = platform::toHost(path);
    FUZZ_CHECK(!host.contains('\0'));
    return 0;
}
