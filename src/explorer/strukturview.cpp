/*
 * A tree widget that turns its input into signals and hook calls for the window, plus helpers for
 * a node's record and the paths of a drop. Drags carry the source root as the StrukturMime payload
 * and the selected elements as local file URLs. A drop from a tree emits elementsDropped; files
 * from another program emit filesDropped. In-place edits pass through edit, commitData and
 * closeEditor, which share m_committed and m_editItem, so a started edit reports edited or
 * editCancelled but never both.
 */
#include "strukturview.h"

#include "themeicon.h"

#include "platform/pathmap.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

StrukturRec nodeRecord(const QTreeWidgetItem *node)
{
    // The record is stored under StrukturRole in column 0; a null node yields a
    // default-constructed record.
    return node ? node->data(0, StrukturRole).value<StrukturRec>() : StrukturRec{};
}

QStringList droppedPaths(const QMimeData *mime)
{
    QStringList out;
    // Only local-file URLs count, and a path that toWindows turns into an empty string is dropped,
    // so the list can be shorter than the URLs or empty.
    for (const QUrl &url : mime->urls())
        if (url.isLocalFile()) {
            const QString win = platform::toWindows(QFile::encodeName(url.toLocalFile()));
            if (!win.isEmpty())
                out << win;
        }
    return out;
}

bool isTreeDrag(const QDropEvent *event)
{
    // Both tests are needed: a drag from another program has no StrukturView source even if it
    // carries the same format.
    return event->mimeData()->hasFormat(QLatin1String(StrukturMime)) && qobject_cast<StrukturView *>(event->source());
}

StrukturView::StrukturView(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    // Edits start only through redigerNode, and a double click goes to leftDoubleClicked instead
    // of folding the node.
    setEditTriggers(NoEditTriggers);
    setExpandsOnDoubleClick(false);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(DragDrop);
    setDefaultDropAction(Qt::CopyAction);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The flag lets keyPressEvent see a key that changes the selection but leaves the current item
    // where it was.
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { m_selectionChanged = true; });
}

void StrukturView::redigerNode(QTreeWidgetItem *node)
{
    if (!node)
        return;
    // The editable flag is added for this one edit only; closeEditor takes it away again.
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    setCurrentItem(node);
    editItem(node);
}

void StrukturView::setShowLines(bool on)
{
    m_showLines = on;
    viewport()->update();
}

void StrukturView::drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    if (m_showLines && rect.width() > 0) {
        painter->save();
        QPen pen(palette().color(QPalette::Mid));
        pen.setStyle(Qt::DotLine);
        painter->setPen(pen);
        const int ind = indentation();
        // The branch rect spans the indentation of every level down to this node, so its last ind
        // pixels are this node's column: with ind 20 and rect.right() 59, x is 40, the vertical
        // line runs at cx 50 and the elbow ends at 58.
        const int x = rect.right() + 1 - ind; // the column of this node's own branch
        const int midY = rect.center().y();
        const int cx = x + ind / 2;
        // With a next sibling the vertical line goes on to the row's bottom; the last child stops
        // it at the middle, leaving an L.
        const bool flere = index.sibling(index.row() + 1, 0).isValid();
        painter->drawLine(cx, rect.top(), cx, flere ? rect.bottom() : midY);
        painter->drawLine(cx, midY, x + ind - 2, midY);
        // Each ancestor that still has a sibling below gets a full-height line one column further
        // left; the walk stops at the top level or at the rect's left edge.
        int ax = x - ind;
        for (QModelIndex a = index.parent(); a.isValid() && ax >= rect.left(); a = a.parent(), ax -= ind)
            if (a.sibling(a.row() + 1, 0).isValid())
                painter->drawLine(ax + ind / 2, rect.top(), ax + ind / 2, rect.bottom());
        painter->restore();
    }
    // The style's own expand indicators are painted after, over the dotted lines.
    QTreeWidget::drawBranches(painter, rect, index);
}

void StrukturView::focusInEvent(QFocusEvent *event)
{
    QTreeWidget::focusInEvent(event);
    // The repaint is needed because drawRow paints the selection and the frame differently with
    // and without focus.
    viewport()->update();
    emit focusEntered();
}

void StrukturView::focusOutEvent(QFocusEvent *event)
{
    QTreeWidget::focusOutEvent(event);
    viewport()->update();
}

namespace {

QColor mixed(const QColor &a, const QColor &b, double andelA)
{
    // Each channel is blended by the share andelA: 0.3 takes 30% of a and 70% of b. Alpha is not
    // carried over and stays opaque.
    return QColor::fromRgbF(float(a.redF() * andelA + b.redF() * (1 - andelA)),
                            float(a.greenF() * andelA + b.greenF() * (1 - andelA)),
                            float(a.blueF() * andelA + b.blueF() * (1 - andelA)));
}

} // namespace

// Which of the window's two trees the keys go to must show at a glance: the tree without
// the focus paints its selection muted, and the tree with it frames its current node.
void StrukturView::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // An in-place edit keeps the focus in the tree's own editor.
    const bool fokus = hasFocus() || (QApplication::focusWidget() && isAncestorOf(QApplication::focusWidget()));
    // Colours come from the Active group even in an inactive window, so the look depends on the
    // tree's focus alone.
    const QColor base = option.palette.color(QPalette::Active, QPalette::Base);
    const QColor markering = option.palette.color(QPalette::Active, QPalette::Highlight);
    if (fokus) {
        QTreeWidget::drawRow(painter, option, index);
        // Only the current row gets a frame, and never while an editor is open.
        if (index != currentIndex() || state() == EditingState)
            return;
        // The whole row: asking the view for the node's own place here could lay the view
        // out again in the middle of an in-place edit.
        const QRect ramme = option.rect;
        painter->save();
        // A dark base (value below 128) gets a lightened highlight as frame colour, a light base a
        // darkened one, so the frame stands out from the background.
        QPen pen(base.value() < 128 ? markering.lighter(170) : markering.darker(180));
        pen.setWidth(2);
        pen.setJoinStyle(Qt::MiterJoin);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        // Inset by one pixel so the two-pixel pen stays within the row.
        painter->drawRect(ramme.adjusted(1, 1, -1, -1));
        painter->restore();
        return;
    }
    QStyleOptionViewItem opt(option);
    const QColor tekst = option.palette.color(QPalette::Active, QPalette::Text);
    // Both groups get the pale mix, so the unfocused tree looks the same whether the window is
    // active or not; the text keeps the plain text colour on it.
    for (const auto gruppe : {QPalette::Active, QPalette::Inactive}) {
        opt.palette.setColor(gruppe, QPalette::Highlight, mixed(markering, base, 0.3));
        opt.palette.setColor(gruppe, QPalette::HighlightedText, tekst);
    }
    QTreeWidget::drawRow(painter, opt, index);
}

void StrukturView::keyPressEvent(QKeyEvent *event)
{
    // Enter is taken over only outside an edit, where it would commit the editor, and only when a
    // receiver is connected.
    if (state() != EditingState && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && isSignalConnected(QMetaMethod::fromSignal(&StrukturView::enterPressed))) {
        event->accept();
        emit enterPressed();
        return;
    }
    // During an edit every key goes to the default handling and no keyMoved follows.
    if (state() == EditingState) {
        QTreeWidget::keyPressEvent(event);
        return;
    }
    const QTreeWidgetItem *foer = currentItem();
    // The flag is cleared so that only a selection change caused by this key counts.
    m_selectionChanged = false;
    QTreeWidget::keyPressEvent(event);
    // A selection moved by the keyboard must reach the engine as a click does, or the
    // commands act on the node that was clicked last.
    if (state() != EditingState && (currentItem() != foer || m_selectionChanged))
        emit keyMoved(event->modifiers());
}

void StrukturView::keyReleaseEvent(QKeyEvent *event)
{
    QTreeWidget::keyReleaseEvent(event);
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        emit tabReleased();
}

void StrukturView::mousePressEvent(QMouseEvent *event)
{
    // When the window's hook handles the press, the default never runs, so neither selection nor
    // current item moves.
    if (onMouseDown && onMouseDown(event))
        return;
    QTreeWidget::mousePressEvent(event);
}

void StrukturView::mouseReleaseEvent(QMouseEvent *event)
{
    // The default runs first so the selection is settled when leftClicked and mouseReleased
    // arrive.
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit leftClicked();
    emit mouseReleased(event);
}

void StrukturView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit leftDoubleClicked();
}

void StrukturView::startDrag(Qt::DropActions)
{
    // A hook answering false stops the drag before any data is made, and no dragEnded follows.
    if (onStartDrag && !onStartDrag())
        return;
    const QList<QTreeWidgetItem *> valgte = selectedItems();
    auto *mime = new QMimeData;
    // Without a dragSourceRoot hook the payload is empty, but the format is set, so isTreeDrag
    // still knows the drag.
    mime->setData(QLatin1String(StrukturMime), (dragSourceRoot ? dragSourceRoot() : QString()).toUtf8());
    // Other programs get the elements as files; they are offered for copying only.
    QList<QUrl> urls;
    for (const QTreeWidgetItem *node : valgte) {
        const StrukturRec rec = nodeRecord(node);
        // A node with a file name is offered as that file, otherwise as its folder; a path toHost
        // cannot map gives no URL.
        const QByteArray host = platform::toHost(rec.filnavn.isEmpty() ? rec.mappe : rec.filnavn);
        if (!host.isEmpty())
            urls << QUrl::fromLocalFile(QFile::decodeName(host));
    }
    mime->setUrls(urls);
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    // One element shows its own picture, several the picture of a stack.
    const QIcon picture =
        valgte.size() == 1 ? valgte.first()->icon(0) : themeIcon({"edit-copy"}, QStyle::SP_FileDialogListView);
    drag->setPixmap(picture.pixmap(32, 32));
    // Copy is both the only action offered and the default, so no target can turn the drag into a
    // move. exec returns only when the drag has ended, and dragEnded follows whatever the target
    // did.
    drag->exec(Qt::CopyAction, Qt::CopyAction);
    emit dragEnded();
}

void StrukturView::dragEnterEvent(QDragEnterEvent *event)
{
    // Tree drags and URLs from other programs are accepted, always as a copy; anything else is
    // refused.
    if (isTreeDrag(event) || event->mimeData()->hasUrls()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void StrukturView::dragMoveEvent(QDragMoveEvent *event)
{
    if (isTreeDrag(event) || event->mimeData()->hasUrls()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void StrukturView::dropEvent(QDropEvent *event)
{
    // The window decides what a drop does; the source never deletes anything itself.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (isTreeDrag(event)) {
        emit elementsDropped(event->position().toPoint(),
                             QString::fromUtf8(event->mimeData()->data(QLatin1String(StrukturMime))));
    } else if (event->mimeData()->hasUrls()) {
        emit filesDropped(droppedPaths(event->mimeData()));
    }
}

bool StrukturView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // Only AllEditTriggers, which editItem uses for redigerNode, passes through the window's hook;
    // any other trigger takes the default path without setting m_editItem.
    if (trigger != AllEditTriggers)
        return QTreeWidget::edit(index, trigger, event);
    if (onEditStart && !onEditStart())
        return false;
    // Cleared before the editor opens, so a commit from an earlier edit cannot silence this one's
    // edited.
    m_committed = false;
    m_editItem = itemFromIndex(index);
    if (QTreeWidget::edit(index, trigger, event))
        return true;
    // A default edit that fails to open counts as cancelled, so the receiver can undo what
    // onEditStart changed.
    emit editCancelled();
    return false;
}

void StrukturView::commitData(QWidget *editor)
{
    // The node's caption is set by the window from the name the rename gives.
    auto *line = qobject_cast<QLineEdit *>(editor);
    // Only the first commit of an edit emits edited; an editor that is not a QLineEdit emits
    // nothing.
    if (m_committed || !line)
        return;
    m_committed = true;
    emit edited(m_editItem, line->text());
}

void StrukturView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint)
{
    // The commit state is read and cleared before the default close, and editCancelled comes last,
    // once the editable flag is gone.
    const bool committed = m_committed;
    m_committed = false;
    if (m_editItem)
        m_editItem->setFlags(m_editItem->flags() & ~Qt::ItemIsEditable);
    m_editItem = nullptr;
    // NoHint stops the close from moving to and editing the next or previous item.
    QTreeWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (!committed)
        emit editCancelled();
}
