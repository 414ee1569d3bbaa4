// Delete: the ticked entries of the copy lists go to the recycle bin or are deleted, with
// the delete dialog showing what goes.
#include "deletepart.h"

#include "KopierPaste.h"
#include "MakeStrukturer.h"

#include "engine/engineerror.h"
#include "engine/enginehost.h"
#include "engine/engineui.h"
#include "engine/helpers.h"
#include "engine/job.h"

#include "platform/files.h"
#include "platform/winpath.h"

#include <QTreeWidget>

namespace {

bool isDriveRoot(const QString &path) { return winpath::normalize(path).size() <= 3; }

bool listsEmpty(const QTreeWidget *mapper, const QTreeWidget *filer)
{
    return (!mapper || mapper->topLevelItemCount() == 0) && (!filer || filer->topLevelItemCount() == 0);
}

} // namespace

DeletePart::DeletePart(TreeState &state, TMakeStrukturer &trees, TKopierPaste &copyLists)
    : m_state(state), m_trees(trees), m_copyLists(copyLists)
{}

bool DeletePart::DeleteElementer(bool tilPapirkurv)
{
    const int aktiv = m_state.FAktiveStruktur;
    bool begyndt = false; // something may have been deleted: the trees must follow
    try {
        // A "Stop" pressed in an earlier paste does not reach into this delete.
        if (CopyProgressView *p = m_copyLists.context().usedUi().existingCopyProgress())
            p->clearStop();
        m_copyLists.listeMapper.clear();
        m_copyLists.listeFiler.clear();
        if (listsEmpty(m_state.FMappeList, m_state.FFilList)) {
            m_copyLists.CopyElementer();
            if (listsEmpty(m_state.FMappeList, m_state.FFilList)) {
                engineMessage(m_copyLists.context(), QStringLiteral("Der mangler elementer til funktionen."));
                return false;
            }
        }
        m_copyLists.readCopyLists();

        // A whole drive is never deleted, whatever the lists hold.
        QStringList drev;
        for (qsizetype i = m_copyLists.listeMapper.size() - 1; i >= 0; --i)
            if (isDriveRoot(m_copyLists.listeMapper.at(i)))
                drev.prepend(m_copyLists.listeMapper.takeAt(i));
        if (!drev.isEmpty())
            engineMessage(m_copyLists.context(),
                          QStringLiteral("Et drev kan ikke slettes:\r") + drev.join(QLatin1Char('\r')));

        if (m_copyLists.listeMapper.isEmpty() && m_copyLists.listeFiler.isEmpty()) {
            engineMessage(m_copyLists.context(), QStringLiteral("Der mangler elementer til sletning."));
            return false;
        }

        const int spm = m_copyLists.context().copyOptions.getSpmBox();
        if (spm == 0 || (spm == 1 && !tilPapirkurv)) {
            if (!m_copyLists.context().usedUi().confirmDelete(m_copyLists.listeFiler, m_copyLists.listeMapper,
                                                              tilPapirkurv))
                return false;
        }

        begyndt = true;
        QString besked, tilbage;
        const bool ok = m_copyLists.deleteAsJob(tilPapirkurv, m_state.FFilMappe, besked, tilbage);
        // The trees show what is left before the message tells what could not go.
        showWhatIsLeft(aktiv, tilbage);
        if (!besked.isEmpty())
            engineMessage(m_copyLists.context(), besked);
        return ok;
    } catch (const EngineError &) {
        if (begyndt)
            showWhatIsLeft(aktiv, m_state.FFilMappe); // a folder gone is met by the listing
        engineMessage(m_copyLists.context(), unknownError());
        return false;
    }
}

void DeletePart::showWhatIsLeft(int active, const QString &folder)
{
    // The file tree ends on the nearest folder that is still there, both trees listed by
    // jobs: a share folder of thousands of entries never holds the window.
    if (folder.isEmpty())
        return;
    m_state.FFilMappe = folder;
    m_trees.showPathInFolderTree(m_state.FFilMappe);
    m_state.FAktiveStruktur = active;
    m_trees.showFolderInFileTree(m_state.FFilMappe, false);
}
