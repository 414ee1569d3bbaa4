// The main window's explorer windows: creating, numbering, bringing forward, refreshing.
#include "MAIN.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

QList<QWidget *> Tmainform::explorers() const
{
    QList<QWidget *> out;
    for (QWidget *w : childWidgets()) {
        if (w->inherits("Twinform"))
            out.append(w);
    }
    return out;
}

void Tmainform::makeNewStifinder()
{
    if (explorers().isEmpty())
        NewCount = 0;
    ++NewCount;
    QCoreApplication::processEvents();
}

void Tmainform::openStifinder()
{
    const QList<QWidget *> list = explorers();
    if (list.isEmpty()) {
        makeNewStifinder();
        return;
    }
    for (QMdiSubWindow *sub : mdiArea()->subWindowList()) {
        if (sub->widget() == list.first()) {
            mdiArea()->setActiveSubWindow(sub);
            sub->showMaximized();
        }
    }
}

void Tmainform::aktiverWinform(bool opdater, const QString &mappe)
{
    Q_UNUSED(opdater)
    Q_UNUSED(mappe)
    if (explorers().isEmpty()) {
        makeNewStifinder();
        return;
    }
    openStifinder();
}

void Tmainform::openFirstExplorer() { makeNewStifinder(); }

void Tmainform::refreshExplorersAfterAction(QWidget *active)
{
    Q_UNUSED(active)
    if (!ActionDone)
        return;
    const int count = int(explorers().size());
    if (count == 1)
        return; // with one explorer the flag waits for a second one
    ActionDone = false;
}
