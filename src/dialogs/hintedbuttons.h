#pragma once
// Buttons that carry their hint both as tooltip and as status-bar text, as every button
// of the program does.
#include <QString>

class QPushButton;
class QToolButton;
class QWidget;

QToolButton *hintedToolButton(const QString &text, const QString &hint, QWidget *parent);
QPushButton *hintedPushButton(const QString &caption, const QString &hint, QWidget *parent);
