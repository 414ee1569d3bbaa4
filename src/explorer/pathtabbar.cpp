/*
 * A tab bar for the parts of a path that scrolls rather than shrinking or eliding its captions. It
 * accepts only drops of elements dragged from a StrukturView. It acts on nothing itself: a left
 * press and a drop onto a tab are passed on as signals.
 */
#include "pathtabbar.h"

#include "strukturview.h"

#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

PathTabBar::PathTabBar(QWidget *parent) : QTabBar(parent)
{
    setAcceptDrops(true);
    setExpanding(false);
    setDrawBase(false);
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideNone);
}

void PathTabBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit leftPressed();
    QTabBar::mousePressEvent(event);
}

void PathTabBar::dragEnterEvent(QDragEnterEvent *event)
{
    isTreeDrag(event) ? event->acceptProposedAction() : event->ignore();
}

void PathTabBar::dragMoveEvent(QDragMoveEvent *event)
{
    isTreeDrag(event) ? event->acceptProposedAction() : event->ignore();
}

void PathTabBar::dropEvent(QDropEvent *event)
{
    if (!isTreeDrag(event)) {
        event->ignore();
        return;
    }
    // Forcing a copy means the drag's source never sees a move; what the drop leads to is left to
    // the receiver of elementsDropped.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    const int tab = tabAt(event->position().toPoint());
    // A drop beside the tabs gives -1 from tabAt; it is still accepted but reports nothing.
    if (tab >= 0)
        emit elementsDropped(tab, QString::fromUtf8(event->mimeData()->data(QLatin1String(StrukturMime))));
}
