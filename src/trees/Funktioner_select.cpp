#include "Funktioner.h"

#include "engine/helpers.h"
#include "platform/files.h"

#include <QItemSelection>
#include <QTreeWidget>

void TFunktioner::SelectMapperFiler(int actionNumber)
{
    if (FAktiveStruktur != 2 || !FStruktur2 || FStruktur2->topLevelItemCount() == 0)
        return;
    QItemSelectionModel *model = FStruktur2->selectionModel();
    const QAbstractItemModel *items = FStruktur2->model();
    const int count = FStruktur2->topLevelItemCount();
    // One selection change for the whole tree, however many nodes it holds.
    auto selectRows = [&](const QList<int> &rows) {
        QItemSelection selection;
        int start = -1, prev = -2;
        auto flush = [&] {
            if (start >= 0)
                selection.select(items->index(start, 0), items->index(prev, items->columnCount() - 1));
        };
        for (int row : rows) {
            if (row != prev + 1) {
                flush();
                start = row;
            }
            prev = row;
        }
        flush();
        model->select(selection, QItemSelectionModel::ClearAndSelect);
    };
    auto selectNone = [&] {
        model->clearSelection();
        model->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        FFilnavn.clear();
    };
    switch (actionNumber) {
    case 1: {
        QList<int> all;
        all.reserve(count);
        for (int i = 0; i < count; ++i)
            all << i;
        selectRows(all);
        break;
    }
    case 2: selectNone(); break;
    case 3: {
        QList<int> rows;
        for (int i = 0; i < count; ++i)
            if (!FStruktur2->topLevelItem(i)->isSelected())
                rows << i;
        if (rows.isEmpty())
            selectNone();
        else
            selectRows(rows);
        break;
    }
    default: break;
    }
}

QString TFunktioner::makeParamString() const
{
    if (FAktiveStruktur != 2 || !FStruktur2)
        return {};
    QString text;
    const QString base = MedSkilletegn(FFilMappe);
    for (int i = 0; i < FStruktur2->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *node = FStruktur2->topLevelItem(i);
        if (!node->isSelected())
            continue;
        const QString path = base + node->text(0);
        if (!platform::fileExists(path))
            continue;
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += QLatin1Char('"') + path + QLatin1Char('"');
    }
    return text;
}
