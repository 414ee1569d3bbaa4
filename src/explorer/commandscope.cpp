#include "commandscope.h"

#include <QHash>
#include <QList>
#include <QMdiSubWindow>
#include <QMetaObject>

namespace {

struct Running
{
    QHash<const QWidget *, int> perWindow;
    int total = 0;
    QList<QPointer<QWidget>> waitOwn; // closes waiting for their window's commands
    QList<QPointer<QWidget>> waitAll; // closes waiting for every command
};

Running &registry()
{
    static Running r;
    return r;
}

// A window inside a main window's MDI area is closed through its frame, so the frame goes too.
void closeLater(QWidget *window)
{
    QWidget *target = qobject_cast<QMdiSubWindow *>(window->parentWidget()) ? window->parentWidget() : window;
    // Queued: the close comes from the event loop, never from inside the caller's frame.
    QMetaObject::invokeMethod(target, "close", Qt::QueuedConnection);
}

void closeWaiting(QList<QPointer<QWidget>> &list, const QWidget *only)
{
    for (auto it = list.begin(); it != list.end();) {
        if (it->isNull()) {
            it = list.erase(it);
        } else if (!only || *it == only) {
            closeLater(*it);
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

void remember(QList<QPointer<QWidget>> &list, QWidget *window)
{
    for (const QPointer<QWidget> &p : std::as_const(list))
        if (p == window)
            return;
    list.append(window);
}

} // namespace

CommandScope::CommandScope(QWidget *window) : m_key(window), m_window(window)
{
    Running &r = registry();
    ++r.perWindow[m_key];
    ++r.total;
}

CommandScope::~CommandScope()
{
    Running &r = registry();
    --r.total;
    auto it = r.perWindow.find(m_key);
    if (it != r.perWindow.end() && --it.value() == 0) {
        r.perWindow.erase(it);
        if (m_window)
            closeWaiting(r.waitOwn, m_window);
    }
    if (r.total == 0)
        closeWaiting(r.waitAll, nullptr);
}

bool CommandScope::running(const QWidget *window) { return registry().perWindow.value(window) > 0; }

bool CommandScope::anyRunning() { return registry().total > 0; }

bool CommandScope::deferClose(QWidget *window, Whose whose)
{
    Running &r = registry();
    if (whose == Whose::All ? r.total == 0 : !running(window))
        return false;
    remember(whose == Whose::All ? r.waitAll : r.waitOwn, window);
    return true;
}
