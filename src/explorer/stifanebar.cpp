/*
 * A scrolling tab bar whose captions are never cut short, taking drops only when isTreeDrag says
 * they come from a tree of an explorer window. A left press emits leftPressed before the ordinary
 * press handling. A drop emits elementsDropped with the tab under the pointer and the drag's
 * StrukturMime payload as text.
 */
#include "stifanebar.h"

#include "strukturview.h"

#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

StiFaneBar::StiFaneBar(QWidget *parent) : QTabBar(parent)
{
    setAcceptDrops(true);
    setExpanding(false);
    setDrawBase(false);
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideNone);
}

void StiFaneBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit leftPressed();
    QTabBar::mousePressEvent(event);
}

void StiFaneBar::dragEnterEvent(QDragEnterEvent *event)
{
    isTreeDrag(event) ? event->acceptProposedAction() : event->ignore();
}

void StiFaneBar::dragMoveEvent(QDragMoveEvent *event)
{
    isTreeDrag(event) ? event->acceptProposedAction() : event->ignore();
}

void StiFaneBar::dropEvent(QDropEvent *event)
{
    if (!isTreeDrag(event)) {
        event->ignore();
        return;
    }
    // The action is set to a copy whatever the source proposed, so the source is never told to
    // remove its elements.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    const int tab = tabAt(event->position().toPoint());
    // Where no tab lies under the pointer, tabAt gives -1 and the accepted drop reports nothing.
    if (tab >= 0)
        emit elementsDropped(tab, QString::fromUtf8(event->mimeData()->data(QLatin1String(StrukturMime))));
}
