#pragma once
// Small builders for the controls of the side-panel pages: actions and buttons that carry
// their hint both as tooltip and as status-bar text.
#include <QKeySequence>
#include <QString>

class QAction;
class QToolButton;
class QWidget;

// An action of the page, named for lookup; its key works while the page is shown.
QAction *pageAction(QWidget *owner, const char *name, const QString &caption, const QString &hint,
                    const QKeySequence &key = {});
// A button with a hint; the caller gives it a caption or an icon.
QToolButton *hintedButton(const QString &hint, QWidget *parent);
