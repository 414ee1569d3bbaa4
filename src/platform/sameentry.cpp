#include "sameentry.h"

#include "pathmap.h"
#include "winpath.h"

#include <sys/stat.h>

namespace platform {

bool sameEntry(const QString &a, const QString &b)
{
    if (!winpath::equal(a, b))
        return false;
    if (winpath::normalize(a) == winpath::normalize(b))
        return true;
    // Only case differs: the host says. A path with no entry is matched ignoring case, as
    // a stored path is.
    struct stat sa, sb;
    const QByteArray ha = toHost(a), hb = toHost(b);
    if (ha.isEmpty() || hb.isEmpty() || ::stat(ha.constData(), &sa) != 0 || ::stat(hb.constData(), &sb) != 0)
        return true;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

} // namespace platform
