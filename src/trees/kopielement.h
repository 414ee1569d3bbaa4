#pragma once
// An entry of a copy list (check box and image in column 0, the full path in column 1). It
// keeps path, image and check state as plain members and answers for them through data(),
// so that a copy of a folder of 100 000 files fills the list in a blink and little
// memory. Code that reads or writes the entry through text(), checkState(), data() and
// setData() sees an ordinary item.
#include "treeicons.h"

#include <QTreeWidgetItem>

class TKopiElement : public QTreeWidgetItem
{
public:
    static constexpr int ElementType = QTreeWidgetItem::UserType + 2;

    // A folder shows the folder icon, a file the icon of its image index.
    TKopiElement(const QString &sti, bool mappe, int image, bool checked);

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant &value) override;

private:
    QString m_path;
    int m_image;
    bool m_mappe;
    Qt::CheckState m_check;
    bool m_ownIcon = false; // an icon was set from outside and is kept by the base class
};
