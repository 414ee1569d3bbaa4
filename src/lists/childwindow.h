#pragma once
// A window that lives in the main window's MDI area. The hints of its controls go to the
// main window's status bar, not to a status bar of its own, and its own activation step runs
// when it comes to the front.
#include <QWidget>

class ChildWindow : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    bool event(QEvent *event) override;
    virtual void showHint(const QString &hint) = 0;
    virtual void activated() = 0;
};
