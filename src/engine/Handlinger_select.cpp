#include "Handlinger.h"

#include "engineerror.h"
#include "enginehost.h"
#include "findpanel.h"
#include "helpers.h"
#include "platform/files.h"
#include "platform/scan.h"
#include "platform/winpath.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTreeWidget>

#include <cmath>

TFindPanel &findPanel()
{
    static TFindPanel panel;
    return panel;
}

bool THandlinger::SelectFil(const QString &fName)
{
    if (!platform::fileExists(fName))
        return false;
    makeStruktur2(winpath::parent(fName), true);
    if (!FStruktur2 || FStruktur2->topLevelItemCount() == 0)
        return false;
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
    if (!platform::folderExists(iMappe)) {
        engineMessage(QStringLiteral("Vælg et drev eller en mappe,\rder skal søges i."));
        return;
    }
    TFindPanel &panel = findPanel();
    try {
        qint64 filerUndersoegt = 0, mapperUndersoegt = 0, filerFundet = 0, mapperFundet = 0;
        const platform::NameMatch match(elementS);

        // Count pass: the progress bar's whole.
        qint64 total = 0;
        platform::Scan scan;
        scan.run(iMappe, [&](const platform::ScanEntry &) {
            ++total;
            return platform::ScanStep::Continue;
        });
        if (panel.findBar) {
            panel.findBar->setMaximum(int(std::min<qint64>(total, INT_MAX)));
            panel.findBar->setValue(0);
        }
        qint64 position = 0;
        auto procent = [&] {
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

        // Search pass, depth first; reaching the limit ends every folder at its next entry.
        scan.run(iMappe, [&](const platform::ScanEntry &e) {
            if (filerFundet >= maks || mapperFundet >= maks)
                return platform::ScanStep::Stop;
            ++position;
            if (e.folder) {
                ++mapperUndersoegt;
                if (!e.hidden && match(e.hostName)) {
                    const QString path = scan.pathOf(e);
                    if (platform::folderExists(path)) {
                        QString caption = getLastDirectory(path);
                        if (caption.size() > 1 && caption.at(1) == QLatin1Char(':'))
                            caption = QStringLiteral("Drev ") + caption;
                        emit engineEvents().folderFound(path, caption);
                        ++mapperFundet;
                    }
                    vis();
                }
            } else {
                ++filerUndersoegt;
                if (!e.hidden && match(e.hostName)) {
                    const QString path = scan.pathOf(e);
                    if (platform::fileExists(path)) {
                        emit engineEvents().fileFound(path, e.name());
                        ++filerFundet;
                    }
                    vis();
                }
            }
            return platform::ScanStep::Continue;
        });

        if (mapperUndersoegt > 0 && panel.mapperOverskrift)
            panel.mapperOverskrift->setText(QStringLiteral("Der er undersøgt ") + QString::number(mapperUndersoegt)
                                            + QLatin1Char(':') + QString::number(mapperFundet)
                                            + QStringLiteral(" mappenavne"));
        if (filerUndersoegt > 0 && panel.filerOverskrift)
            panel.filerOverskrift->setText(QStringLiteral("Der er undersøgt ") + QString::number(filerUndersoegt)
                                           + QLatin1Char(':') + QString::number(filerFundet)
                                           + QStringLiteral(" filnavne"));
        vis();
    } catch (const EngineError &) {
        engineMessage(ukendtFejl());
    }
}
