#include "mountwatch.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

MountWatch &MountWatch::instance()
{
    static MountWatch *const watch = new MountWatch; // lives as long as the program
    return *watch;
}

MountWatch::MountWatch()
{
    // The kernel reports a change of the table as an exceptional condition (POLLPRI) on
    // the open file, once per change; the file itself need not be read again for that.
    m_fd = ::open("/proc/self/mounts", O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        return;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Exception, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &MountWatch::changed);
}

MountWatch::~MountWatch()
{
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace platform
