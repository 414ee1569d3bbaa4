/*
 * Runs searchNames below a folder and wires its callbacks to the find panel. The count sets the
 * bar's range, progress moves the bar and the percentage text, and each hit is emitted through
 * engineEvents(). The stop callback gives keepAlive a turn at most once per keepAliveMs. When the
 * search ends, the folder and file headings are set from the counts.
 */
#include "namesearchpart.h"

#include "engine/enginecontext.h"
#include "engine/engineerror.h"
#include "engine/enginehost.h"
#include "engine/helpers.h"
#include "engine/namesearch.h"
#include "findpanel.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

#include <algorithm>

void NameSearchPart::findElement(const QString &iMappe, const QString &elementS)
{
    TFindPanel &panel = m_panel;
    // The walk hands the windows a moment now and then; the clock is read only every few
    // hundred entries, as an entry costs about a microsecond.
    QElapsedTimer clock;
    clock.start();
    bool stopped = false;
    qint64 total = 0;
    NameSearchSink sink;
    sink.stop = [&] {
        // Before keepAliveMs has passed, or with no keepAlive set, the last answer is returned
        // without a call; once stopped is true it stays true, because it is or'ed.
        if (!panel.keepAlive || clock.elapsed() < panel.keepAliveMs)
            return stopped;
        clock.restart();
        stopped = stopped || panel.keepAlive();
        return stopped;
    };
    sink.counted = [&](qint64 n) {
        total = n;
        if (panel.findBar) {
            // The total is clamped to INT_MAX because QProgressBar takes an int range.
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
        // False means the search could run nowhere; a message is shown and the headings stay as
        // they were.
        if (!searchNames(iMappe, elementS, panel.maxElementer, sink, counts)) {
            engineMessage(m_context, nameSearchNowhere());
            return;
        }
        if (!counts.searched)
            return;
        if (panel.mapperOverskrift && counts.foldersExamined > 0)
            panel.mapperOverskrift->setText(nameSearchFolderHeading(counts));
        if (panel.filerOverskrift && counts.filesExamined > 0)
            panel.filerOverskrift->setText(nameSearchFileHeading(counts));
        vis();
    } catch (const EngineError &) {
        engineMessage(m_context, unknownError());
    }
}
