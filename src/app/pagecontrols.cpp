/*
 * Builds page actions that carry their hint as both status tip and tooltip, and plain hinted tool
 * buttons.
 */
#include "pagecontrols.h"

#include "dialogs/hintedbuttons.h"

#include <QAction>
#include <QToolButton>

QAction *pageAction(QWidget *owner, const char *name, const QString &caption, const QString &hint,
                    const QKeySequence &key)
{
    auto *a = new QAction(caption, owner);
    a->setObjectName(QString::fromLatin1(name));
    a->setStatusTip(hint);
    a->setToolTip(hint);
    // Only an action with a key is added to the owner. An action's shortcut works only while it
    // belongs to a widget, and WindowShortcut makes it work anywhere in the owner's window.
    if (!key.isEmpty()) {
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        owner->addAction(a);
    }
    return a;
}

// Given an empty caption, so the caller sets text or an icon.
QToolButton *hintedButton(const QString &hint, QWidget *parent) { return hintedToolButton(QString(), hint, parent); }
