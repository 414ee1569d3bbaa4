// Delete: the ticked entries of the copy lists go to the recycle bin or are deleted, with
// the delete dialog showing what goes.
#include "Handlinger.h"

#include "engine/engineerror.h"
#include "engine/enginehost.h"
#include "engine/engineui.h"
#include "engine/helpers.h"
#include "engine/job.h"

#include "platform/files.h"
#include "platform/winpath.h"

#include <QTreeWidget>

namespace {

bool erDrevrod(const QString &path) { return winpath::normalize(path).size() <= 3; }

bool listerTomme(const QTreeWidget *mapper, const QTreeWidget *filer)
{
    return (!mapper || mapper->topLevelItemCount() == 0) && (!filer || filer->topLevelItemCount() == 0);
}

} // namespace

bool THandlinger::DeleteElementer(bool tilPapirkurv)
{
    const int aktiv = FAktiveStruktur;
    bool begyndt = false; // something may have been deleted: the trees must follow
    try {
        // A "Stop" pressed in an earlier paste does not reach into this delete.
        if (CopyProgressView *p = engineUi().existingCopyProgress())
            p->clearStop();
        listeMapper.clear();
        listeFiler.clear();
        if (listerTomme(FMappeList, FFilList)) {
            CopyElementer();
            if (listerTomme(FMappeList, FFilList)) {
                engineMessage(QStringLiteral("Der mangler elementer til funktionen."));
                return false;
            }
        }
        laesKopilister();

        // A whole drive is never deleted, whatever the lists hold.
        QStringList drev;
        for (qsizetype i = listeMapper.size() - 1; i >= 0; --i)
            if (erDrevrod(listeMapper.at(i)))
                drev.prepend(listeMapper.takeAt(i));
        if (!drev.isEmpty())
            engineMessage(QStringLiteral("Et drev kan ikke slettes:\r") + drev.join(QLatin1Char('\r')));

        if (listeMapper.isEmpty() && listeFiler.isEmpty()) {
            engineMessage(QStringLiteral("Der mangler elementer til sletning."));
            return false;
        }

        const int spm = copyListOptions().getSpmBox();
        if (spm == 0 || (spm == 1 && !tilPapirkurv)) {
            if (!engineUi().confirmDelete(listeFiler, listeMapper, tilPapirkurv))
                return false;
        }

        // The options are read here: the delete runs on a worker, which never reads the window.
        m_lukCheck = copyListOptions().getLukCheck();
        begyndt = true;
        QString besked;
        m_queuedDelete = std::make_unique<QueuedDeleteProgress>(engineUi().deleteProgress(this));
        // The folder the file tree goes back to is found on the worker too: on a share each
        // level asked costs a round trip.
        const QString fra = FFilMappe;
        QString tilbage;
        const bool ok = runAsJob(
            [&](std::stop_token stop) {
                const bool slettet = sletPaaWorker(tilPapirkurv, stop, besked);
                tilbage = nearestExistingFolder(fra);
                return slettet;
            },
            &m_job);
        m_queuedDelete.reset();
        // The trees show what is left before the message tells what could not go.
        opdaterEfterSletning(aktiv, tilbage);
        if (!besked.isEmpty())
            engineMessage(besked);
        return ok;
    } catch (const EngineError &) {
        if (begyndt)
            opdaterEfterSletning(aktiv, FFilMappe); // a folder gone is met by the listing
        engineMessage(unknownError());
        return false;
    }
}

void THandlinger::opdaterEfterSletning(int aktiv, const QString &mappe)
{
    // The file tree ends on the nearest folder that is still there, both trees listed by
    // jobs: a share folder of thousands of entries never holds the window.
    if (mappe.isEmpty())
        return;
    FFilMappe = mappe;
    showPathInFolderTree(FFilMappe);
    FAktiveStruktur = aktiv;
    showFolderInFileTree(FFilMappe, false);
}
