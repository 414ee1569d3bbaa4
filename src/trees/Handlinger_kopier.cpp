// Paste: the ticked entries of the copy lists into a destination folder, under the
// conflict policy of the main window, with progress, Stop and a summary. A paste never
// moves or renames a source; a cut is a paste followed by a delete of what arrived whole.
#include "Handlinger.h"

#include "engine/engineerror.h"
#include "engine/enginehost.h"
#include "engine/engineui.h"
#include "engine/helpers.h"
#include "engine/job.h"
#include "workerquestion.h"

#include "platform/hiddenlist.h"
#include "platform/hostname.h"
#include "platform/winpath.h"

#include <QTreeWidget>

#include <QScopeGuard>

#include <functional>
#include <memory>

namespace {

QString join(const QString &dir, const QString &name)
{
    return dir.endsWith(QLatin1Char('\\')) ? dir + name : dir + QLatin1Char('\\') + name;
}

bool erDrevrod(const QString &path) { return winpath::normalize(path).size() <= 3; }

} // namespace

bool THandlinger::PasteElementer()
{
    try {
        // A "Stop" of an earlier paste is over, whether or not its box was closed since.
        progress()->clearStop();
        startPaste();

        const bool tommeLister =
            (!FMappeList || FMappeList->topLevelItemCount() == 0) && (!FFilList || FFilList->topLevelItemCount() == 0);
        if (tommeLister) {
            engineMessage(QStringLiteral("Der mangler elementer til funktionen."));
            return false;
        }

        QString destination;
        if (FAktiveStruktur == 1) {
            const QTreeWidgetItem *node = selectedNode(FStruktur1);
            if (!node) {
                engineMessage(QStringLiteral("Der mangler en destination."));
                return false;
            }
            destination = recOf(node).mappe;
        } else {
            const QTreeWidgetItem *node = selectedNode(FStruktur2);
            const StrukturRec rec = recOf(node);
            destination = node && rec.filnavn.isEmpty() && !rec.mappe.isEmpty() ? rec.mappe : FFilMappe;
        }
        if (destination.isEmpty() || !askedOnWorker([destination] { return platform::folderExists(destination); })) {
            engineMessage(QStringLiteral("Der mangler en destination."));
            return false;
        }

        laesKopilister();
        // A folder is not pasted into itself, into one of its own subfolders or onto
        // itself in its own parent; a drive is never pasted as a folder.
        for (qsizetype i = listeMapper.size() - 1; i >= 0; --i) {
            const QString &folder = listeMapper.at(i);
            const QString target = join(destination, getLastDirectory(folder));
            if (erDrevrod(folder) || winpath::isSameOrBelow(destination, folder) || winpath::equal(target, folder)) {
                ++udeladteMapper;
                ufuldstaendige << folder;
                listeMapper.removeAt(i);
            }
        }
        if (listeMapper.isEmpty() && listeFiler.isEmpty()) {
            engineMessage(
                QStringLiteral("Der mangler elementer til kopiering.\rKilde og destination er muligvist den samme."));
            return false;
        }

        if (copyListOptions().getSpmBox() == 0) {
            if (!engineUi().confirmCopy(destination, listeFiler, listeMapper))
                return false;
        }

        // The options are read here: the copy runs on a worker, which never reads the window.
        m_lukCheck = copyListOptions().getLukCheck();
        const bool opdater = copyListOptions().getOpdaterCheck();
        const bool hel = runPasteJob([this, destination] { return kopierTilDestination(destination); });
        engineEvents().lastNamesChanged = aendredeNavne;
        emit engineEvents().namesChangedForDrive(aendredeNavne);
        if (!hel)
            return false;
        // The trees are listed by jobs: a destination on a share may hold thousands of entries.
        if (opdater)
            showPathInFolderTree(destination);
        showFolderInFileTree(destination, false);
        return true;
    } catch (const EngineError &) {
        engineMessage(unknownError());
        return false;
    }
}

int THandlinger::fravaelgUfuldstaendige()
{
    int n = 0;
    for (QTreeWidget *list : {FMappeList, FFilList}) {
        if (!list)
            continue;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = list->topLevelItem(i);
            QString path = item->text(1);
            while (path.endsWith(QLatin1Char('\n')) || path.endsWith(QLatin1Char('\r')))
                path.chop(1);
            if (item->checkState(0) == Qt::Checked && ufuldstaendige.contains(path, Qt::CaseInsensitive)) {
                item->setCheckState(0, Qt::Unchecked);
                ++n;
            }
        }
    }
    return n;
}

void THandlinger::showWhatArrived()
{
    // Listed by jobs: the destination may be a share folder of thousands of entries.
    showPathInFolderTree(FFilMappe);
    showFolderInFileTree(FFilMappe, false);
}
