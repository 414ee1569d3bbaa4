/*
 * Shows a one-column tree that is read from a structure file and, when FDataOn is set, paired line
 * by line with a data file in tree order. Each node's data string holds a picture number in its
 * first character and a key after it (mid(1)). HentStruktur loads both files and GemStruktur
 * writes them back. NyNode, RedigerNode, SletNode and MoveNode edit the tree and set FModified. A
 * press and release pair through MusDown and MusUp to move a node by dragging, and a plain click
 * on the current node, Return, Enter or Space emits nodeActivated.
 */
#include "Struktur.h"
#include "rules/structurefile.h"

#include "platform/files.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>

namespace {

// The data string is kept under this role in column 0, apart from the caption; hasData tells a
// node that has data from one without by whether the role holds a valid value.
constexpr int kDataRole = Qt::UserRole + 1;

} // namespace

TStruktur::TStruktur(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

// Each slot is looked up once, from the icon theme or else the style's standard icon, and is then
// cached for the process. Negative numbers also map to slot 1, so 7 or -2 both give "text-html" or
// SP_FileIcon.
QIcon TStruktur::picture(int index)
{
    // The picture digits of the data file: 0 a book of pages, 1 a page, 2 a folder,
    // 3 a program window, higher digits a page as well.
    static const char *const names[] = {"help-contents", "text-html", "folder", "preferences-system-windows"};
    const QStyle::StandardPixmap fallback[] = {QStyle::SP_FileDialogContentsView, QStyle::SP_FileIcon,
                                               QStyle::SP_DirIcon, QStyle::SP_ComputerIcon};
    const int i = index >= 0 && index < 4 ? index : 1;
    static QIcon cache[4];
    if (cache[i].isNull()) {
        QIcon fromTheme = QIcon::fromTheme(QString::fromLatin1(names[i]));
        cache[i] = fromTheme.isNull() ? QApplication::style()->standardIcon(fallback[i]) : fromTheme;
    }
    return cache[i];
}

// Pre-order walk, so each node's place in the list is its line number in the data file;
// HentStruktur, GemStruktur and the key lookups all depend on this order.
QList<QTreeWidgetItem *> TStruktur::nodesInTreeOrder() const
{
    QList<QTreeWidgetItem *> out;
    for (QTreeWidgetItemIterator it(const_cast<TStruktur *>(this)); *it; ++it)
        out.append(*it);
    return out;
}

QString TStruktur::nodeData(const QTreeWidgetItem *item)
{
    return item ? item->data(0, kDataRole).toString() : QString();
}

bool TStruktur::hasData(const QTreeWidgetItem *item) { return item && item->data(0, kDataRole).isValid(); }

// When the data line does not read, the node still stores the string but gets picture 0.
void TStruktur::setNodeData(QTreeWidgetItem *item, const QString &data)
{
    item->setData(0, kDataRole, data);
    const DataLine d = readDataLine(data);
    item->setIcon(0, picture(d.ok ? d.image : 0));
}

// Returns false with an empty tree when the structure file is missing or unreadable. Otherwise the
// nodes are always shown, and true comes only when the data fit and no error was recorded.
bool TStruktur::HentStruktur()
{
    m_error.clear();
    platform::TextList struktur;
    if (!platform::fileExists(FStrukturfile) || !platform::readTextList(FStrukturfile, struktur)) {
        clear();
        return false;
    }
    m_structureCode = struktur.encoding;
    // Every line that reads is shown, but a file cut short or holding bytes that are no
    // letters is reported, not loaded as if it were sound.
    const auto beskadiget = [this](const QString &fil, const platform::TextList &list) {
        // Only the first problem is kept, so a damaged structure file hides a damaged data file.
        if (m_error.isEmpty() && (list.cut || !list.whole))
            m_error = QStringLiteral("Filen ") + fil
                      + (list.cut ? QStringLiteral(" slutter midt i et bogstav og er ikke hel.")
                                  : QStringLiteral(" indeholder andet end tekst."));
    };
    beskadiget(FStrukturfile, struktur);
    clear();
    setUpdatesEnabled(false);
    // A line's parent is the last node one level up: for depths 0,1,2,1 the third node hangs under
    // the second, and resize(1) makes the fourth hang under the first. A depth more than one above
    // the line before would index past the spine.
    QList<QTreeWidgetItem *> spine; // the last node at each depth
    for (const StructureLine &n : readStructureLines(struktur.lines)) {
        auto *item = n.depth == 0 ? new QTreeWidgetItem(this) : new QTreeWidgetItem(spine[n.depth - 1]);
        item->setText(0, n.caption);
        item->setIcon(0, picture(0));
        spine.resize(n.depth);
        spine.append(item);
    }
    setUpdatesEnabled(true);

    bool ok = true; // the data fit the nodes
    if (FDataOn) {
        const QList<QTreeWidgetItem *> nodes = nodesInTreeOrder();
        // A missing data file is first written with "0" plus the caption for each node, in the
        // structure's encoding, so a new structure gets a data file of matching length.
        if (!platform::fileExists(FDatafile)) {
            QStringList lines;
            for (const QTreeWidgetItem *item : nodes)
                lines.append(QLatin1Char('0') + item->text(0));
            platform::writeLines(FDatafile, lines, m_structureCode);
        }
        platform::TextList data;
        if (!platform::readTextList(FDatafile, data)) {
            m_error = QStringLiteral("Datafilen ") + FDatafile + QStringLiteral(" kunne ikke læses.");
            ok = false;
        } else if (data.lines.size() < nodes.size()) {
            m_error = QStringLiteral("Datafilen ") + FDatafile
                      + QStringLiteral(" har færre linjer end strukturen har elementer.");
            ok = false;
        } else {
            m_dataCode = data.encoding;
            beskadiget(FDatafile, data);
            // Every line is checked before any is applied, so a single bad line leaves all nodes
            // with the picture-0 icon and no data.
            for (int i = 0; i < nodes.size() && ok; ++i) {
                if (!readDataLine(data.lines[i]).ok) {
                    m_error = QStringLiteral("Linje ") + QString::number(i + 1) + QStringLiteral(" i datafilen ")
                              + FDatafile + QStringLiteral(" begynder ikke med et ciffer.");
                    ok = false;
                }
            }
            if (ok) {
                for (int i = 0; i < nodes.size(); ++i)
                    setNodeData(nodes[i], data.lines[i]);
            }
        }
    }
    FModified = false;
    viewport()->update();
    return ok && m_error.isEmpty();
}

// Depth is counted by walking up the parents, and a node without data is written as "0". The data
// file is written first, and if it fails the structure file is left as it was and FModified stays
// set.
bool TStruktur::GemStruktur()
{
    const QList<QTreeWidgetItem *> nodes = nodesInTreeOrder();
    QList<StructureLine> linjer;
    QStringList data;
    for (const QTreeWidgetItem *item : nodes) {
        int depth = 0;
        for (const QTreeWidgetItem *p = item->parent(); p; p = p->parent())
            ++depth;
        linjer.append({depth, item->text(0)});
        data.append(hasData(item) ? nodeData(item) : QStringLiteral("0"));
    }
    if (FDataOn && !platform::writeTextList(FDatafile, {data, m_dataCode}))
        return false;
    if (!platform::writeTextList(FStrukturfile, {writeStructureLines(linjer), m_structureCode}))
        return false;
    FModified = false;
    return true;
}

// Compares keyOfPath(DataUrl) with the data after the picture number. The first match in tree
// order is made current unless it is already selected, and its caption is returned.
QString TStruktur::getNodeTekst(const QString &DataUrl)
{
    if (!FDataOn)
        return {};
    const QString key = keyOfPath(DataUrl);
    for (QTreeWidgetItem *item : nodesInTreeOrder()) {
        if (hasData(item) && nodeData(item).mid(1) == key) {
            if (!item->isSelected())
                setCurrentItem(item);
            return item->text(0);
        }
    }
    return {};
}

// True only when the selection actually changed; a node that is already selected gives false.
bool TStruktur::setSelected(const QString &DataUrl)
{
    if (!FDataOn)
        return false;
    const QString key = keyOfPath(DataUrl);
    for (QTreeWidgetItem *item : nodesInTreeOrder()) {
        if (hasData(item) && nodeData(item).mid(1) == key) {
            if (item->isSelected())
                return false;
            setCurrentItem(item);
            return true;
        }
    }
    return false;
}

QString TStruktur::SelectedData() const
{
    const QList<QTreeWidgetItem *> sel = selectedItems();
    if (!FDataOn || sel.isEmpty() || !hasData(sel.first()))
        return {};
    return nodeData(sel.first()).mid(1);
}

// -1 for an empty tree; when nothing is selected, the last index in tree order.
int TStruktur::getTheSelectedIndex() const
{
    const QList<QTreeWidgetItem *> nodes = nodesInTreeOrder();
    if (nodes.isEmpty())
        return -1;
    for (int i = 0; i < nodes.size(); ++i) {
        if (nodes[i]->isSelected())
            return i;
    }
    return nodes.size() - 1;
}

// Takes the node out of its parent or the top level without deleting it, and the caller then owns
// it.
QTreeWidgetItem *TStruktur::detachFrom(QTreeWidgetItem *node)
{
    if (QTreeWidgetItem *p = node->parent())
        return p->takeChild(p->indexOfChild(node));
    QTreeWidget *tree = node->treeWidget();
    return tree->takeTopLevelItem(tree->indexOfTopLevelItem(node));
}

// With no target, the First modes put the node at the top and the others at the end. Otherwise Add
// and AddFirst place it among the target's siblings, the Child modes place it under the target,
// and Insert takes the target's own index: for a target at 2 of 5 siblings, Add gives index 5 and
// Insert gives 2.
void TStruktur::placer(QTreeWidgetItem *node, QTreeWidgetItem *target)
{
    if (!target) {
        if (FFlytmode == Flytmode::AddFirst || FFlytmode == Flytmode::AddChildFirst)
            insertTopLevelItem(0, node);
        else
            addTopLevelItem(node);
        return;
    }
    QTreeWidgetItem *parent = target->parent();
    auto insertAt = [this, parent](int index, QTreeWidgetItem *n) {
        if (parent)
            parent->insertChild(index, n);
        else
            insertTopLevelItem(index, n);
    };
    const int at = parent ? parent->indexOfChild(target) : indexOfTopLevelItem(target);
    const int count = parent ? parent->childCount() : topLevelItemCount();
    switch (FFlytmode) {
    case Flytmode::Add: insertAt(count, node); break;
    case Flytmode::AddFirst: insertAt(0, node); break;
    case Flytmode::AddChild: target->addChild(node); break;
    case Flytmode::AddChildFirst: target->insertChild(0, node); break;
    case Flytmode::Insert: insertAt(at, node); break;
    }
}

void TStruktur::sortLevel(QTreeWidgetItem *item)
{
    if (QTreeWidgetItem *p = item->parent())
        p->sortChildren(0, Qt::AscendingOrder);
    else
        sortItems(0, Qt::AscendingOrder);
}

// On a nodeError message, m_error keeps it and nothing is added. Otherwise the node is placed
// relative to the current node and becomes current.
QTreeWidgetItem *TStruktur::NyNode(const QString &caption, const QString &data, int index, bool sorter, bool gem)
{
    m_error = nodeError(caption, data, index);
    if (!m_error.isEmpty())
        return nullptr;
    auto *item = new QTreeWidgetItem;
    item->setText(0, caption);
    setNodeData(item, QString::number(index) + data);
    placer(item, currentItem());
    if (sorter)
        sortLevel(item);
    setCurrentItem(item);
    FModified = true;
    if (gem)
        GemStruktur();
    return item;
}

bool TStruktur::RedigerNode(const QString &caption, const QString &data, int index, bool sorter, bool gem)
{
    QTreeWidgetItem *item = currentItem();
    if (!item)
        return false;
    m_error = nodeError(caption, data, index);
    if (!m_error.isEmpty())
        return false;
    item->setText(0, caption);
    setNodeData(item, QString::number(index) + data);
    if (sorter)
        sortLevel(item);
    FModified = true;
    if (gem)
        GemStruktur();
    return true;
}

// The .html pages in FInfomappe are trashed for the node and its direct children, skipping empty
// keys. Then the whole subtree is deleted. Nothing is saved here.
bool TStruktur::SletNode()
{
    QTreeWidgetItem *item = currentItem();
    if (!item)
        return false;
    auto page = [this](const QTreeWidgetItem *n) {
        const QString key = nodeData(n).mid(1);
        if (!key.isEmpty()) {
            const QString path = FInfomappe + key + QStringLiteral(".html");
            if (platform::fileExists(path))
                platform::moveToTrash(path);
        }
    };
    for (int i = 0; i < item->childCount(); ++i)
        page(item->child(i));
    page(item);
    delete detachFrom(item);
    FModified = true;
    return true;
}

// Refuses a null node, the target itself, the first top-level node, or a target inside the node's
// own subtree, which the walk up target's parents finds. A null target puts the node first at the
// top level, and the expanded state it had is put back after the move.
bool TStruktur::MoveNode(QTreeWidgetItem *node, QTreeWidgetItem *target)
{
    if (!node || node == target || node == topLevelItem(0))
        return false;
    for (QTreeWidgetItem *p = target; p; p = p->parent()) {
        if (p == node)
            return false;
    }
    const bool expanded = node->isExpanded();
    QTreeWidgetItem *taken = detachFrom(node);
    if (target)
        placer(taken, target);
    else
        insertTopLevelItem(0, taken);
    node->setExpanded(expanded);
    setCurrentItem(node);
    FModified = true;
    return true;
}

void TStruktur::MusDown(QTreeWidgetItem *node)
{
    MouseDown = node != nullptr;
    NodeDown = node;
}

// Releasing over empty space gives a null NodeUp, which MoveNode takes as the top of the tree.
void TStruktur::MusUp(QTreeWidgetItem *node)
{
    NodeUp = node;
    if (MouseDown && NodeDown && NodeDown != NodeUp)
        MoveNode(NodeDown, NodeUp);
    MouseDown = false;
    NodeDown = nullptr;
}

void TStruktur::mousePressEvent(QMouseEvent *event)
{
    QTreeWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && MoveWithMouse)
        MusDown(itemAt(event->position().toPoint()));
}

// dragged is worked out before MusUp clears NodeDown, so a release that moved a node never also
// activates it.
void TStruktur::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeWidgetItem *under = itemAt(event->position().toPoint());
    const bool dragged = MouseDown && NodeDown && NodeDown != under;
    if (MouseDown)
        MusUp(under);
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && !dragged && under && under == currentItem())
        emit nodeActivated();
}

// These keys are consumed even with no current node, so the base class never sees them.
void TStruktur::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        if (currentItem())
            emit nodeActivated();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}
