/*
 * Selects a file or a folder in the engine's trees and runs the find panel's name search.
 * SelectFil fills FStruktur2 from the file's folder and selects the matching node, or else the
 * first node. SelectMappe looks among the top-level nodes of the active tree. findElement counts
 * the entries first, keeping the listing in a WalkRecord, so that the search pass can replay it
 * instead of reading the disk again. It walks a second time when the record grew too large. The
 * matches go to the callbacks of the one static find panel.
 */
#include "Handlinger.h"

#include "engineerror.h"
#include "enginehost.h"
#include "findpanel.h"
#include "helpers.h"
#include "platform/files.h"
#include "platform/scan.h"
#include "platform/winpath.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTreeWidget>

#include <cmath>
#include <vector>

namespace {

// What a walk listed, in the order it listed it: the folders once each time the walk
// comes to them, the names in one buffer. Beyond a few million entries nothing more is
// kept (complete is false) and the caller walks again.
struct WalkRecord
{
    // One listed entry: its folder is an index into folders, and its name is the slice
    // offset..offset+size of the names buffer, so no string is kept per entry.
    struct Entry
    {
        qint32 folderIndex;
        qint32 size;
        qsizetype offset;
        bool folder;
        bool hidden;
    };
    // Past this many entries the record gives up. The count pass still goes on counting every
    // entry.
    static constexpr qsizetype kMostEntries = 2'000'000;
    QStringList folders;
    QByteArray names;
    std::vector<Entry> entries;
    bool complete = true;

    void add(const platform::Scan &scan, const platform::ScanEntry &e)
    {
        if (!complete)
            return;
        if (qsizetype(entries.size()) >= kMostEntries) {
            // The record is emptied rather than only stopped. A partial record is never replayed,
            // and its memory is freed at once.
            complete = false;
            entries = {};
            names = {};
            folders = {};
            return;
        }
        const QString folder = scan.currentFolder();
        // The walk hands the same string for every entry of a folder: comparing where the
        // characters lie is enough, mostly.
        if (folders.isEmpty() || (folders.last().constData() != folder.constData() && folders.last() != folder))
            folders.append(folder);
        // The index is that of the last folder appended, so it relies on a folder's entries coming
        // together. A folder the walk returns to after its subfolders is appended again.
        entries.push_back({qint32(folders.size() - 1), qint32(e.hostName.size()), names.size(), e.folder, e.hidden});
        // offset was taken before this append, so it marks where these raw host bytes begin.
        names.append(e.hostName.data(), e.hostName.size());
    }
};

} // namespace

TFindPanel &findPanel()
{
    // Built on first use and shared by every call. findElement checks each of its callbacks and
    // widgets before use, since any of them may be unset.
    static TFindPanel panel;
    return panel;
}

bool THandlinger::SelectFil(const QString &fName)
{
    // Checked before the tree is touched, so a missing file leaves FStruktur2 as it was.
    if (!platform::fileExists(fName))
        return false;
    makeStruktur2(winpath::parent(fName), true);
    if (!FStruktur2 || FStruktur2->topLevelItemCount() == 0)
        return false;
    // Normalized once and compared without regard to case. A node that matches but whose file has
    // gone since is passed over.
    const QString wanted = winpath::normalize(fName);
    for (int i = 0; i < FStruktur2->topLevelItemCount(); ++i) {
        QTreeWidgetItem *node = FStruktur2->topLevelItem(i);
        const StrukturRec rec = recOf(node);
        if (!rec.filnavn.isEmpty() && rec.filnavn.compare(wanted, Qt::CaseInsensitive) == 0
            && platform::fileExists(rec.filnavn)) {
            FStruktur2->clearSelection();
            selectNode(FStruktur2, node);
            FFilnavn = rec.filnavn;
            return true;
        }
    }
    // When no node matches, the first node is still selected and the call returns true. FFilnavn
    // changes only if that node names an existing file.
    QTreeWidgetItem *first = firstNode(FStruktur2);
    FStruktur2->clearSelection();
    selectNode(FStruktur2, first);
    const StrukturRec rec = recOf(first);
    if (!rec.filnavn.isEmpty() && platform::fileExists(rec.filnavn))
        FFilnavn = rec.filnavn;
    return true;
}

bool THandlinger::SelectMappe(const QString &aNewMappe)
{
    // Only the values 1 and 2 pick a tree; any other value makes the call return false.
    QTreeWidget *tree = FAktiveStruktur == 1 ? FStruktur1 : FAktiveStruktur == 2 ? FStruktur2 : nullptr;
    if (!tree || tree->topLevelItemCount() == 0)
        return false;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *node = tree->topLevelItem(i);
        // Only the top level is searched, against the whole mappe string, so a folder deeper in
        // the tree is not found.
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
    // Nothing is walked or reset when the folder is missing; only the message is shown.
    if (!platform::folderExists(iMappe)) {
        engineMessage(QStringLiteral("Vælg et drev eller en mappe,\rder skal søges i."));
        return;
    }
    TFindPanel &panel = findPanel();
    try {
        qint64 filerUndersoegt = 0, mapperUndersoegt = 0, filerFundet = 0, mapperFundet = 0;
        const platform::NameMatch match(elementS);

        // Both passes hand the windows a moment now and then; the clock is read only every
        // few hundred entries, as an entry costs about a microsecond.
        QElapsedTimer clock;
        clock.start();
        bool stopped = false;
        unsigned tick = 0;
        // The clock is read only when tick's low eight bits wrap, that is on calls 256, 512 and so
        // on, and keepAlive runs only once keepAliveMs has passed. Once set, stopped stays true;
        // without keepAlive it is never set.
        const auto stop = [&] {
            if (!panel.keepAlive || (++tick & 0xFF) != 0 || clock.elapsed() < panel.keepAliveMs)
                return stopped;
            clock.restart();
            stopped = stopped || panel.keepAlive();
            return stopped;
        };

        // Count pass: the progress bar's whole. It keeps what it lists, in walking order,
        // so that the search pass need not read the folders again; a tree too large to
        // keep is walked a second time instead.
        qint64 total = 0;
        platform::Scan scan;
        WalkRecord record;
        scan.run(iMappe, [&](const platform::ScanEntry &e) {
            // total counts every entry, hidden ones included, just as position does in the search
            // pass, so the bar can reach its end.
            ++total;
            record.add(scan, e);
            return stop() ? platform::ScanStep::Stop : platform::ScanStep::Continue;
        });
        // Stopped while counting: nothing is searched and no headings are set.
        if (stopped)
            return;
        if (panel.findBar) {
            // Clamped because QProgressBar takes an int.
            panel.findBar->setMaximum(int(std::min<qint64>(total, INT_MAX)));
            panel.findBar->setValue(0);
        }
        qint64 position = 0;
        auto procent = [&] {
            // For example, 150 of 600 entries gives "25%". An empty folder shows "100%".
            const qint64 p = total > 0 ? std::llround(double(position) * 100.0 / double(total)) : 100;
            return QString::number(p) + QLatin1Char('%');
        };
        auto vis = [&] {
            if (panel.findBar)
                panel.findBar->setValue(int(std::min<qint64>(position, panel.findBar->maximum())));
            if (panel.BarEdit)
                panel.BarEdit->setText(procent());
        };
        const qint64 maks = panel.maxElementer;

        // Search pass, depth first; reaching the limit ends the walk at its next entry.
        const auto examine = [&](const QString &folder, const platform::ScanEntry &e) {
            // The limit is tested before the entry counts. With maks 50, the walk ends on the
            // entry after the 50th file or the 50th folder found.
            if (filerFundet >= maks || mapperFundet >= maks || stop())
                return false;
            ++position;
            if (e.folder) {
                ++mapperUndersoegt;
                // Hidden entries count as examined but are never matched.
                if (!e.hidden && match(e.hostName)) {
                    const QString path = winpath::join(folder, e.name());
                    // The match is checked on disk again. An entry gone since the listing is not
                    // reported, but the bar still moves.
                    if (platform::folderExists(path)) {
                        QString caption = getLastDirectory(path);
                        // A caption whose second character is ':' names a drive; for example, "D:"
                        // becomes "Drev D:".
                        if (caption.size() > 1 && caption.at(1) == QLatin1Char(':'))
                            caption = QStringLiteral("Drev ") + caption;
                        if (panel.findDir)
                            panel.findDir(path, caption);
                        ++mapperFundet;
                    }
                    vis();
                }
            } else {
                ++filerUndersoegt;
                if (!e.hidden && match(e.hostName)) {
                    const QString path = winpath::join(folder, e.name());
                    if (platform::fileExists(path)) {
                        if (panel.findFiler)
                            panel.findFiler(path, e.name());
                        ++filerFundet;
                    }
                    vis();
                }
            }
            return true;
        };
        // Each Entry becomes a ScanEntry whose name views the shared buffer, so record must
        // outlive the loop.
        if (record.complete) {
            for (const WalkRecord::Entry &r : record.entries) {
                platform::ScanEntry e;
                e.hostName = QByteArrayView(record.names.constData() + r.offset, r.size);
                e.folder = r.folder;
                e.hidden = r.hidden;
                if (!examine(record.folders.at(r.folderIndex), e))
                    break;
            }
        } else {
            // The record was dropped, so the same Scan walks again, and currentFolder() gives the
            // folder of the entry in hand.
            scan.run(iMappe, [&](const platform::ScanEntry &e) {
                return examine(scan.currentFolder(), e) ? platform::ScanStep::Continue : platform::ScanStep::Stop;
            });
        }

        // A heading is set only for a kind that was examined. It shows examined:found, as in
        // "120:3".
        if (mapperUndersoegt > 0 && panel.mapperOverskrift)
            panel.mapperOverskrift->setText(QStringLiteral("Der er undersøgt ") + QString::number(mapperUndersoegt)
                                            + QLatin1Char(':') + QString::number(mapperFundet)
                                            + QStringLiteral(" mappenavne"));
        if (filerUndersoegt > 0 && panel.filerOverskrift)
            panel.filerOverskrift->setText(QStringLiteral("Der er undersøgt ") + QString::number(filerUndersoegt)
                                           + QLatin1Char(':') + QString::number(filerFundet)
                                           + QStringLiteral(" filnavne"));
        // A last update, so the bar and percentage show where the walk ended, also when the limit
        // or a stop ended it.
        vis();
    } catch (const EngineError &) {
        engineMessage(ukendtFejl());
    }
}
