/*
 * Implements the TFunktioner calls that act on the top level of the file tree (FStruktur2) and on
 * the active tree. These calls select all, none or the inverse, build a quoted parameter string
 * from the selected nodes whose files still exist, and locate a file or a root folder node. All of
 * them read and write the shared TreeState. SelectFil leaves the listing itself to
 * TMakeStrukturer.
 */
#include "Funktioner.h"

#include "MakeStrukturer.h"
#include "treenodes.h"
#include "workerquestion.h"

#include "engine/helpers.h"
#include "platform/files.h"

#include <QItemSelection>
#include <QTreeWidget>

void TFunktioner::SelectMapperFiler(int actionNumber)
{
    // With tree 1 active, with no file tree bound or with an empty tree, every action number is
    // ignored.
    if (m_state.FAktiveStruktur != 2 || !m_state.FStruktur2 || m_state.FStruktur2->topLevelItemCount() == 0)
        return;
    QItemSelectionModel *model = m_state.FStruktur2->selectionModel();
    const QAbstractItemModel *items = m_state.FStruktur2->model();
    const int count = m_state.FStruktur2->topLevelItemCount();
    // One selection change for the whole tree, however many nodes it holds.
    auto selectRows = [&](const QList<int> &rows) {
        QItemSelection selection;
        // The rows must be ascending, and each consecutive run becomes one range: rows 0,1,2,5,6
        // give 0–2 and 5–6. prev starts at -2 so that the first row always opens a run.
        int start = -1, prev = -2;
        // Adds the pending run across all columns. While start is still -1 nothing is added, so an
        // empty row list adds no range.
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
        // ClearAndSelect drops the old selection and applies the new one in a single call.
        model->select(selection, QItemSelectionModel::ClearAndSelect);
    };
    auto selectNone = [&] {
        model->clearSelection();
        // Also clears the current index, without touching the selection, and empties FFilnavn, so
        // no file stays recorded as chosen.
        model->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        m_state.FFilnavn.clear();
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
            if (!m_state.FStruktur2->topLevelItem(i)->isSelected())
                rows << i;
        // When every row was already selected the inverse is empty, so selectNone runs and clears
        // FFilnavn and the current index as well.
        if (rows.isEmpty())
            selectNone();
        else
            selectRows(rows);
        break;
    }
    // Any action number other than 1, 2 or 3 does nothing.
    default: break;
    }
}

QString TFunktioner::makeParamString() const
{
    if (m_state.FAktiveStruktur != 2 || !m_state.FStruktur2)
        return {};
    QString text;
    // Each node's text is taken as a name inside FFilMappe; the path is MedSkilletegn(FFilMappe)
    // followed by that text.
    const QString base = MedSkilletegn(m_state.FFilMappe);
    for (int i = 0; i < m_state.FStruktur2->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *node = m_state.FStruktur2->topLevelItem(i);
        if (!node->isSelected())
            continue;
        const QString path = base + node->text(0);
        // Selected nodes whose file is no longer on disk are dropped silently.
        if (!platform::fileExists(path))
            continue;
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        // With two selected files a.txt and b.txt the result is "<base>a.txt" "<base>b.txt", each
        // quoted and separated by one blank.
        text += QLatin1Char('"') + path + QLatin1Char('"');
    }
    return text;
}

bool TFunktioner::SelectFil(const QString &fName)
{
    // An empty name returns false without asking the worker; otherwise the existence check goes
    // through askedOnWorker.
    if (fName.isEmpty() || !askedOnWorker([fName] { return platform::fileExists(fName); }))
        return false;
    // Its folder is listed by a job: on a share it may hold thousands of entries.
    m_trees.showFileInFileTree(fName);
    // true means only that the listing was handed over; the node gets selected later, when it
    // arrives.
    return true;
}

bool TFunktioner::SelectMappe(const QString &aNewMappe)
{
    QTreeWidget *tree = m_state.activeTree();
    // Works on whichever tree activeTree() returns. Only root-level nodes are compared,
    // case-insensitively, so a folder below a root is never found.
    if (!tree || tree->topLevelItemCount() == 0)
        return false;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *node = tree->topLevelItem(i);
        if (treeNodes::recordOf(node).mappe.compare(aNewMappe, Qt::CaseInsensitive) == 0) {
            // Clearing first leaves the matched node as the sole selection; the first match wins.
            tree->clearSelection();
            treeNodes::selectNode(tree, node);
            tree->setFocus();
            return true;
        }
    }
    return false;
}
