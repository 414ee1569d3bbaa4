/*
 * Implements the tree node that answers the engine's roles from its own members. data() serves the
 * record, the image index, the listing time and, unless an icon was set from outside, the icon
 * built from the image index. setData() stores those roles back into the members and hands every
 * other role to the base class. recordOf and setNodeImage take a direct path for these nodes and
 * fall back to role data for any other item.
 */
#include "strukturnode.h"

TStrukturNode::TStrukturNode(const QString &caption, TreeImages images, int image, const StrukturRec &rec)
    : QTreeWidgetItem(NodeType), m_record(rec), m_image(image), m_images(images)
{
    setText(0, caption);
}

void TStrukturNode::setImage(int image)
{
    m_image = image;
    // An icon set earlier through setData is dropped, so the image index decides the icon again.
    if (m_ownIcon) {
        m_ownIcon = false;
        QTreeWidgetItem::setData(0, Qt::DecorationRole, QVariant());
    }
    emitDataChanged();
}

QVariant TStrukturNode::data(int column, int role) const
{
    if (column == 0) {
        switch (role) {
        case StrukturRole: return QVariant::fromValue(m_record);
        case ImageIndexRole: return m_image;
        case ListedAtRole: return m_listedAt >= 0 ? QVariant(m_listedAt) : QVariant();
        case Qt::DecorationRole:
            if (!m_ownIcon)
                return treeIcon(m_images, m_image);
            break;
        default: break;
        }
    }
    return QTreeWidgetItem::data(column, role);
}

void TStrukturNode::setData(int column, int role, const QVariant &value)
{
    if (column == 0) {
        switch (role) {
        case StrukturRole:
            m_record = value.value<StrukturRec>();
            emitDataChanged();
            return;
        case ImageIndexRole: setImage(value.toInt()); return;
        case ListedAtRole: m_listedAt = value.isValid() ? value.toLongLong() : -1; return;
        // Only marks the icon as set from outside; the break then passes the value to the base
        // class, which keeps it and notifies the view.
        case Qt::DecorationRole: m_ownIcon = value.isValid(); break;
        default: break;
        }
    }
    QTreeWidgetItem::setData(column, role, value);
}

StrukturRec TStrukturNode::recordOf(const QTreeWidgetItem *node)
{
    if (!node)
        return {};
    if (node->type() == NodeType)
        return static_cast<const TStrukturNode *>(node)->m_record;
    return node->data(0, StrukturRole).value<StrukturRec>();
}

// Beside the node it knows: a node of ours keeps its image as a member.
void setNodeImage(QTreeWidgetItem *node, TreeImages list, int index)
{
    if (node->type() == TStrukturNode::NodeType) {
        static_cast<TStrukturNode *>(node)->setImage(index);
        return;
    }
    node->setData(0, ImageIndexRole, index);
    node->setIcon(0, treeIcon(list, index));
}
