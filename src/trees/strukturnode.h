#pragma once
// The node the engine puts into its trees. It keeps its StrukturRec and image index as
// plain members and answers for them through data(), so that filling a tree with many
// thousands of nodes costs one allocation per node instead of one per role.
// Code that reads or writes the roles (StrukturRole, ImageIndexRole, the icon) through
// QTreeWidgetItem::data/setData sees no difference.
#include "engine/StrukturRec.h"
#include "treeicons.h"

#include <QTreeWidgetItem>

// A folder node whose children are its listed subfolders (not a home-made choice of them)
// carries when that listing began (platform::FolderWatcher::nowNs, a qint64), so that a
// change seen before then is known to be shown already. Nothing shown depends on it, so
// setting it tells the view nothing (a name being edited in the node stays as typed).
constexpr int ListedAtRole = 0x0100 + 3; // Qt::UserRole + 3

class TStrukturNode : public QTreeWidgetItem
{
public:
    static constexpr int NodeType = QTreeWidgetItem::UserType + 1;

    TStrukturNode(const QString &caption, TreeImages images, int image, const StrukturRec &rec);

    const StrukturRec &record() const { return m_record; }
    int image() const { return m_image; }
    void setImage(int image);

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant &value) override;

    // The record of any node (a null node gives an empty record).
    static StrukturRec recordOf(const QTreeWidgetItem *node);

private:
    StrukturRec m_record;
    int m_image;
    TreeImages m_images;
    bool m_ownIcon = false; // an icon was set from outside and is kept by the base class
    qint64 m_listedAt = -1; // ListedAtRole; none below 0
};
