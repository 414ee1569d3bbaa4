#pragma once
// Tells at once when the system's mount table changes (a volume mounted, unmounted or
// pulled): the kernel marks /proc/self/mounts then, and a notifier on the window thread
// sees the mark, so nothing polls.
#include <QObject>

class QSocketNotifier;

namespace platform {

class MountWatch : public QObject
{
    Q_OBJECT
public:
    // The one watch, made on first use on the thread that asks (the window thread).
    static MountWatch &instance();
    ~MountWatch() override;

signals:
    void changed();

private:
    MountWatch();
    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace platform
