/*
 * Selection and search for the trees. SelectFil checks on a worker that a file exists before
 * showing it in the file tree. SelectMappe picks a top-level node of the active tree by its folder
 * path. findElement runs a name search whose sink reports progress to the shared find panel and
 * passes the folders and files it finds on as engine events.
 */
#include "Handlinger.h"

#include "engine/engineerror.h"
#include "engine/enginehost.h"
#include "engine/helpers.h"
#include "engine/namesearch.h"
#include "findpanel.h"
#include "platform/files.h"
#include "workerquestion.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTreeWidget>

#include <algorithm>

// A function-local static: one panel, built at the first call and shared by every later search.
TFindPanel &findPanel()
{
    static TFindPanel panel;
    return panel;
}

bool THandlinger::SelectFil(const QString &fName)
{
    // An empty name is refused without asking. The existence check runs through askedOnWorker, so
    // the window's thread does not touch the file system itself.
    if (fName.isEmpty() || !askedOnWorker([fName] { return platform::fileExists(fName); }))
        return false;
    // Its folder is listed by a job: on a share it may hold thousands of entries.
    showFileInFileTree(fName);
    return true;
}

bool THandlinger::SelectMappe(const QString &aNewMappe)
{
    // Only top-level nodes are compared, ignoring case. A folder that lies deeper in the tree
    // gives false.
    QTreeWidget *tree = FAktiveStruktur == 1 ? FStruktur1 : FAktiveStruktur == 2 ? FStruktur2 : nullptr;
    if (!tree || tree->topLevelItemCount() == 0)
        return false;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *node = tree->topLevelItem(i);
        if (recOf(node).mappe.compare(aNewMappe, Qt::CaseInsensitive) == 0) {
            tree->clearSelection();
            selectNode(tree, node);
            tree->setFocus();
            return true;
        }
    }
    return false;
}

void THandlinger::findElement(const QString &iMappe, const QString &elementS)
{
    TFindPanel &panel = findPanel();
    // The walk hands the windows a moment now and then; the clock is read only every few
    // hundred entries, as an entry costs about a microsecond.
    QElapsedTimer clock;
    clock.start();
    bool stopped = false;
    qint64 total = 0;
    NameSearchSink sink;
    // Until keepAliveMs has passed since the last restart, this returns the stored answer. After
    // that it calls keepAlive, and once that answer is true it stays true for the rest of the
    // walk.
    sink.stop = [&] {
        if (!panel.keepAlive || clock.elapsed() < panel.keepAliveMs)
            return stopped;
        clock.restart();
        stopped = stopped || panel.keepAlive();
        return stopped;
    };
    sink.counted = [&](qint64 n) {
        total = n;
        if (panel.findBar) {
            // setMaximum takes an int, so a count above INT_MAX is capped.
            panel.findBar->setMaximum(int(std::min<qint64>(total, INT_MAX)));
            panel.findBar->setValue(0);
        }
    };
    qint64 position = 0;
    const auto vis = [&] {
        if (panel.findBar)
            panel.findBar->setValue(int(std::min<qint64>(position, panel.findBar->maximum())));
        if (panel.BarEdit)
            panel.BarEdit->setText(nameSearchPercent(position, total));
    };
    sink.progressed = [&](qint64 p) {
        position = p;
        vis();
    };
    sink.folderFound = [](const QString &path, const QString &caption) {
        emit engineEvents().folderFound(path, caption);
    };
    sink.fileFound = [](const QString &path, const QString &name) { emit engineEvents().fileFound(path, name); };
    try {
        NameSearchCounts counts;
        // A false result means there was nowhere to search. A search that ran with counts.searched
        // still false ends without a message.
        if (!searchNames(iMappe, elementS, panel.maxElementer, sink, counts)) {
            engineMessage(nameSearchNowhere());
            return;
        }
        if (!counts.searched)
            return;
        if (panel.mapperOverskrift && counts.foldersExamined > 0)
            panel.mapperOverskrift->setText(nameSearchFolderHeading(counts));
        if (panel.filerOverskrift && counts.filesExamined > 0)
            panel.filerOverskrift->setText(nameSearchFileHeading(counts));
        // Shows the last position reached once the headings are set.
        vis();
    } catch (const EngineError &) {
        engineMessage(unknownError());
    }
}
