#include "treenodes.h"

#include "strukturnode.h"

#include <QItemSelectionModel>
#include <QTreeWidget>

namespace treeNodes {

StrukturRec recordOf(const QTreeWidgetItem *node) { return TStrukturNode::recordOf(node); }

QTreeWidgetItem *newNode(const QString &caption, TreeImages images, int image, const StrukturRec &rec)
{
    return new TStrukturNode(caption, images, image, rec);
}

QTreeWidgetItem *selectedNode(const QTreeWidget *tree)
{
    if (!tree)
        return nullptr;
    QTreeWidgetItem *current = tree->currentItem();
    if (current && current->isSelected())
        return current;
    // The first selected node, found from the selection's first range: asked after every
    // change of selection, it must not list a whole tree of selected nodes.
    const QItemSelection selection = tree->selectionModel()->selection();
    if (selection.isEmpty())
        return nullptr;
    QList<int> rows;
    for (QModelIndex i = selection.first().topLeft(); i.isValid(); i = i.parent())
        rows.prepend(i.row());
    QTreeWidgetItem *node = tree->topLevelItem(rows.value(0, -1));
    for (qsizetype k = 1; node && k < rows.size(); ++k)
        node = node->child(rows.at(k));
    return node;
}

void selectNode(QTreeWidget *tree, QTreeWidgetItem *node)
{
    if (tree && node)
        tree->setCurrentItem(node);
}

QTreeWidgetItem *firstNode(const QTreeWidget *tree)
{
    return tree && tree->topLevelItemCount() > 0 ? tree->topLevelItem(0) : nullptr;
}

} // namespace treeNodes
