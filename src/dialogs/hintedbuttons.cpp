/*
 * Makes push and tool buttons whose hint is set as both tooltip and status tip through one shared
 * helper.
 */
#include "hintedbuttons.h"

#include <QPushButton>
#include <QToolButton>

namespace {

// Returns b so each caller can wrap it around new.
template <class Button>
Button *withHint(Button *b, const QString &hint)
{
    b->setToolTip(hint);
    b->setStatusTip(hint);
    return b;
}

} // namespace

QToolButton *hintedToolButton(const QString &text, const QString &hint, QWidget *parent)
{
    auto *b = withHint(new QToolButton(parent), hint);
    b->setText(text);
    return b;
}

QPushButton *hintedPushButton(const QString &caption, const QString &hint, QWidget *parent)
{
    return withHint(new QPushButton(caption, parent), hint);
}
