/*
 * Sends status tips to showHint instead of handling them here, and runs activated when a top-level
 * window becomes active.
 */
#include "childwindow.h"

#include <QStatusTipEvent>

bool ChildWindow::event(QEvent *event)
{
    if (event->type() == QEvent::StatusTip) {
        showHint(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    if (event->type() == QEvent::WindowActivate && isWindow())
        activated();
    return QWidget::event(event);
}
