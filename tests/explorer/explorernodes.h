#pragma once
// Finding tree nodes by the path they stand for, shared by the explorer window tests.
#include "engine/StrukturRec.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

inline const QString opt = QStringLiteral("C:\\Vedrolin\\ole");

inline StrukturRec rec(const QTreeWidgetItem *node) { return node->data(0, StrukturRole).value<StrukturRec>(); }

inline QTreeWidgetItem *nodeFor(QTreeWidget *tree, const QString &path)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const StrukturRec r = rec(*it);
        if (r.mappe.compare(path, Qt::CaseInsensitive) == 0 || r.filnavn.compare(path, Qt::CaseInsensitive) == 0)
            return *it;
    }
    return nullptr;
}
