#pragma once
// A tree of an explorer window, and what its drags carry.
#include "engine/StrukturRec.h"

#include <QStringList>
#include <QTreeWidget>

#include <functional>

class QDropEvent;
class QMimeData;

// Mime type of elements dragged from a tree of an explorer window.
inline constexpr char StrukturMime[] = "application/x-vedrolin-elementer";

// A tree of the window. Reports the events the window handles instead of acting on them:
// its own drag and drop, Enter, Tab, mouse buttons and the end of an in-place edit.
class StrukturView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit StrukturView(QWidget *parent = nullptr);

    // What the window answers: whether the tree goes on with its own handling.
    std::function<bool(QMouseEvent *)> onMouseDown; // true: handled, skip the default
    std::function<bool()> onStartDrag;              // false cancels the drag
    std::function<QString()> dragSourceRoot;        // travels with the drag
    std::function<bool()> onEditStart;              // false refuses the edit

    // Starts the in-place edit of a node even while the tree is read-only.
    void redigerNode(QTreeWidgetItem *node);
    // Dotted lines between the nodes ("Mappestruktur med linjer").
    void setShowLines(bool on);
    bool showsLines() const { return m_showLines; }

signals:
    void focusEntered();
    // Enter pressed; without a receiver Enter keeps its ordinary meaning.
    void enterPressed();
    // The current node moved by a key (arrows, Home, End, pages, Space).
    void keyMoved(Qt::KeyboardModifiers modifiers);
    void tabReleased();
    void leftClicked(); // left button released
    void leftDoubleClicked();
    void mouseReleased(QMouseEvent *event); // after the default and leftClicked
    void dragEnded();
    void elementsDropped(const QPoint &viewportPoint, const QString &sourceRoot);
    void filesDropped(const QStringList &paths); // from another program
    void edited(QTreeWidgetItem *node, const QString &text);
    void editCancelled();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void commitData(QWidget *editor) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;

private:
    bool m_committed = false;
    bool m_showLines = false;
    bool m_selectionChanged = false; // the selection changed during a key press
    QTreeWidgetItem *m_editItem = nullptr;
};

// The record a node stands for; empty for none.
StrukturRec nodeRecord(const QTreeWidgetItem *node);
// The paths of the files another program drops, as Windows paths.
QStringList droppedPaths(const QMimeData *mime);
// A drop of elements dragged from a tree of an explorer window.
bool isTreeDrag(const QDropEvent *event);
