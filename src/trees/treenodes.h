#pragma once
// Reading and choosing the nodes of the engine's trees, as every part of the engine does.
#include "engine/StrukturRec.h"
#include "treeicons.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace treeNodes {

// The record of any node (a null node gives an empty record).
StrukturRec recordOf(const QTreeWidgetItem *node);
QTreeWidgetItem *newNode(const QString &caption, TreeImages images, int image, const StrukturRec &rec);
// The selected node: the current one when it is selected, else the first selected.
QTreeWidgetItem *selectedNode(const QTreeWidget *tree);
void selectNode(QTreeWidget *tree, QTreeWidgetItem *node);
QTreeWidgetItem *firstNode(const QTreeWidget *tree);

} // namespace treeNodes
