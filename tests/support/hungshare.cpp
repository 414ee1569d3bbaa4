#include "hungshare.h"

#include "childprocess.h"

#include <QFile>
#include <QTest>

#include <unistd.h>

namespace {

bool mounted(const QString &point)
{
    QFile mounts(QStringLiteral("/proc/self/mounts"));
    return mounts.open(QIODevice::ReadOnly) && mounts.readAll().contains(' ' + QFile::encodeName(point) + ' ');
}

} // namespace

QString HungShare::mount()
{
    if (::geteuid() != 0 || ::access("/dev/fuse", R_OK | W_OK) != 0)
        return QStringLiteral("mounting FUSE needs root and /dev/fuse");
    // The system's python, which has fusepy; every call sleeps.
    m_server = startChild(QStringLiteral("/usr/bin/python3"),
                          {QStringLiteral("-c"),
                           QStringLiteral("import sys, time\n"
                                          "from fusepy import FUSE, Operations\n"
                                          "class Hang(Operations):\n"
                                          "    def __call__(self, op, *args):\n"
                                          "        time.sleep(1e6)\n"
                                          "FUSE(Hang(), sys.argv[1], foreground=True, nothreads=False)\n"),
                           path()});
    if (m_server < 0 || !QTest::qWaitFor([this] { return mounted(path()); }, 5000)) {
        release();
        return QStringLiteral("no FUSE mount (python3-fusepy, fuse3)");
    }
    return {};
}

void HungShare::release()
{
    if (m_server < 0)
        return;
    endChild(m_server);
    m_server = -1;
    runChild(QStringLiteral("fusermount3"), {QStringLiteral("-u"), QStringLiteral("-z"), path()});
}
