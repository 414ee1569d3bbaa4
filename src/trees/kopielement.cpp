/*
 * Keeps the path, image index and check state of a copy-list entry in its own members and answers
 * the base item's data() and setData() calls for those roles from them, so column 0 and column 1
 * read like an ordinary item. All other roles and columns fall through to the storage of
 * QTreeWidgetItem.
 */
#include "kopielement.h"

TKopiElement::TKopiElement(const QString &sti, bool mappe, int image, bool checked)
    : QTreeWidgetItem(ElementType), m_path(sti), m_image(image), m_mappe(mappe),
      m_check(checked ? Qt::Checked : Qt::Unchecked)
{
    // With the user-checkable flag the view toggles the box itself, and that toggle arrives as
    // setData with CheckStateRole, which lands in m_check.
    setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
}

QVariant TKopiElement::data(int column, int role) const
{
    if (column == 0) {
        switch (role) {
        case ImageIndexRole: return m_image;
        case Qt::CheckStateRole: return int(m_check);
        case Qt::DecorationRole:
            if (!m_ownIcon)
                return m_mappe ? treeIcon(TreeImages::Folders, FolderImg::Folder)
                               : treeIcon(TreeImages::Files, m_image);
            break;
        default: break;
        }
    } else if (column == 1 && (role == Qt::DisplayRole || role == Qt::EditRole)) {
        return m_path;
    }
    return QTreeWidgetItem::data(column, role);
}

void TKopiElement::setData(int column, int role, const QVariant &value)
{
    if (column == 0) {
        switch (role) {
        case ImageIndexRole:
            m_image = value.toInt();
            emitDataChanged();
            return;
        case Qt::CheckStateRole:
            m_check = Qt::CheckState(value.toInt());
            emitDataChanged();
            return;
        // The decoration is still stored by the base class below; m_ownIcon only records whether
        // data() must defer to it, and an invalid QVariant sets it back to the folder or file
        // icon.
        case Qt::DecorationRole: m_ownIcon = value.isValid(); break;
        default: break;
        }
    } else if (column == 1 && (role == Qt::DisplayRole || role == Qt::EditRole)) {
        m_path = value.toString();
        emitDataChanged();
        return;
    }
    QTreeWidgetItem::setData(column, role, value);
}
