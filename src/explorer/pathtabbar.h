#pragma once
#include <QString>
#include <QTabBar>

#include <functional>

// The path tabs: a tab bar that takes drops of tree elements onto a tab.
class PathTabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit PathTabBar(QWidget *parent = nullptr);

signals:
    void leftPressed();
    void elementsDropped(int tab, const QString &sourceRoot);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};
