#include "KopierPaste.h"

#include "MakeStrukturer.h"
#include "engine/engineerror.h"
#include "engine/enginehost.h"
#include "engine/engineui.h"
#include "engine/helpers.h"
#include "engine/job.h"
#include "kopielement.h"
#include "treenodes.h"
#include "workerquestion.h"

#include "platform/files.h"
#include "platform/winpath.h"

#include <QTreeWidget>

namespace {

// The path an entry of a copy list stands for: its second column without a trailing
// line feed and then without a trailing carriage return.
QString entryPath(const QTreeWidgetItem *item)
{
    QString s = item->text(1);
    if (s.endsWith(QLatin1Char('\n')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('\r')))
        s.chop(1);
    return s;
}

} // namespace

using namespace treeNodes;

TKopierPaste::TKopierPaste(TreeState &state, TMakeStrukturer &trees, QObject *owner, EngineContext &context)
    : CopyListWork(owner, context), m_state(state), m_trees(trees)
{}

// ---------------------------------------------------------------------------------------
// The copy lists

namespace {

// Adds the entries to a list in one insertion: one change for the list and its window,
// however many entries (a copy of a whole folder of files must not freeze the program).
void insertTogether(QTreeWidget *list, QList<QTreeWidgetItem *> &items)
{
    if (!list || items.isEmpty())
        return;
    const bool opdaterer = list->updatesEnabled();
    list->setUpdatesEnabled(false);
    list->addTopLevelItems(items);
    list->setUpdatesEnabled(opdaterer);
    items.clear();
}

} // namespace

void TKopierPaste::addKopiElement(int kind, int image, const QString &path, bool checked)
{
    QTreeWidget *list = kind == 1 ? m_state.FMappeList : m_state.FFilList;
    if (list)
        list->addTopLevelItem(nytKopiElement(kind, image, path, checked));
}

QTreeWidgetItem *TKopierPaste::nytKopiElement(int kind, int image, const QString &path, bool checked)
{
    return new TKopiElement(path, kind == 1, image, checked);
}

int TKopierPaste::CopyElementer()
{
    try {
        if (m_state.FAktiveStruktur == 1) {
            QTreeWidgetItem *node = selectedNode(m_state.FStruktur1);
            if (!node)
                return 0;
            addKopiElement(1, KopiMappeImage, recordOf(node).mappe, true);
            return 1;
        }
        if (!m_state.FStruktur2 || m_state.FStruktur2->topLevelItemCount() == 0) {
            engineMessage(m_context, QStringLiteral("Der skal vælges elementer til kopiering."));
            return 0;
        }
        int n = 0;
        QList<QTreeWidgetItem *> mapper, filer;
        for (QTreeWidgetItemIterator it(m_state.FStruktur2, QTreeWidgetItemIterator::Selected); *it; ++it) {
            const StrukturRec rec = recordOf(*it);
            ++n;
            if (!rec.filnavn.isEmpty()) {
                if (m_state.FFilList)
                    filer << nytKopiElement(2, nodeImage(*it), rec.filnavn, true);
            } else if (m_state.FMappeList) {
                mapper << nytKopiElement(1, KopiMappeImage, rec.mappe, true);
            }
        }
        insertTogether(m_state.FMappeList, mapper);
        insertTogether(m_state.FFilList, filer);
        return n;
    } catch (const EngineError &) {
        engineMessage(m_context, unknownError());
        return 0;
    }
}

bool TKopierPaste::RegisterElements(const QString &aElement)
{
    if (platform::folderExists(aElement)) {
        addKopiElement(1, KopiMappeImage, aElement, true);
        return true;
    }
    if (platform::fileExists(aElement)) {
        addKopiElement(2, FileImg::Other, aElement, true);
        return true;
    }
    return false;
}

void TKopierPaste::readCopyLists()
{
    listeMapper.clear();
    listeFiler.clear();
    if (QTreeWidget *list = m_state.FMappeList) {
        for (int i = list->topLevelItemCount() - 1; i >= 0; --i) {
            QTreeWidgetItem *item = list->topLevelItem(i);
            if (item->checkState(0) != Qt::Checked)
                continue;
            const QString path = entryPath(item);
            if (platform::folderExists(path))
                listeMapper << path;
            else
                delete list->takeTopLevelItem(i);
        }
    }
    if (QTreeWidget *list = m_state.FFilList) {
        for (int i = 0; i < list->topLevelItemCount();) {
            QTreeWidgetItem *item = list->topLevelItem(i);
            if (item->checkState(0) == Qt::Checked) {
                const QString path = entryPath(item);
                if (!platform::fileExists(path)) {
                    delete list->takeTopLevelItem(i);
                    continue;
                }
                listeFiler << path;
            }
            ++i;
        }
    }
}

// ---------------------------------------------------------------------------------------
// Counting

bool TKopierPaste::getSizeOfMF()
{
    readCopyLists();
    totalSize = 0;
    antalFiler = 0;
    antalMapper = int(listeMapper.size());
    // Counting walks every folder of the lists, which a slow drive may make long: it runs
    // as a job, and a Stop or the window closing ends it without totals.
    const bool counted = runAsJob(
        [this](std::stop_token stop) {
            for (const QString &folder : std::as_const(listeMapper)) {
                if (stop.stop_requested())
                    return false;
                taelMappe(folder);
            }
            for (const QString &file : std::as_const(listeFiler)) {
                if (stop.stop_requested())
                    return false;
                totalSize += FilSize(file);
                ++antalFiler;
            }
            return !stop.stop_requested();
        },
        &m_job);
    if (!counted)
        return false;
    emit engineEvents().copyListSizes(totalSize, antalMapper, antalFiler);
    return true;
}

// ---------------------------------------------------------------------------------------

// ---------------------------------------------------------------------------------------
// Paste: the ticked entries of the copy lists into a destination folder, under the
// conflict policy of the main window, with progress, Stop and a summary. A paste never
// moves or renames a source; a cut is a paste followed by a delete of what arrived whole.

namespace {

QString join(const QString &dir, const QString &name)
{
    return dir.endsWith(QLatin1Char('\\')) ? dir + name : dir + QLatin1Char('\\') + name;
}

bool isDriveRoot(const QString &path) { return winpath::normalize(path).size() <= 3; }

} // namespace

bool TKopierPaste::PasteElementer()
{
    try {
        // A "Stop" of an earlier paste is over, whether or not its box was closed since.
        progress()->clearStop();
        startPaste();

        const bool tommeLister = (!m_state.FMappeList || m_state.FMappeList->topLevelItemCount() == 0)
                                 && (!m_state.FFilList || m_state.FFilList->topLevelItemCount() == 0);
        if (tommeLister) {
            engineMessage(m_context, QStringLiteral("Der mangler elementer til funktionen."));
            return false;
        }

        QString destination;
        if (m_state.FAktiveStruktur == 1) {
            const QTreeWidgetItem *node = selectedNode(m_state.FStruktur1);
            if (!node) {
                engineMessage(m_context, QStringLiteral("Der mangler en destination."));
                return false;
            }
            destination = recordOf(node).mappe;
        } else {
            const QTreeWidgetItem *node = selectedNode(m_state.FStruktur2);
            const StrukturRec rec = recordOf(node);
            destination = node && rec.filnavn.isEmpty() && !rec.mappe.isEmpty() ? rec.mappe : m_state.FFilMappe;
        }
        if (destination.isEmpty() || !askedOnWorker([destination] { return platform::folderExists(destination); })) {
            engineMessage(m_context, QStringLiteral("Der mangler en destination."));
            return false;
        }

        readCopyLists();
        // A folder is not pasted into itself, into one of its own subfolders or onto
        // itself in its own parent; a drive is never pasted as a folder.
        for (qsizetype i = listeMapper.size() - 1; i >= 0; --i) {
            const QString &folder = listeMapper.at(i);
            const QString target = join(destination, getLastDirectory(folder));
            if (isDriveRoot(folder) || winpath::isSameOrBelow(destination, folder) || winpath::equal(target, folder)) {
                ++foldersLeftOut;
                incompleteSources << folder;
                listeMapper.removeAt(i);
            }
        }
        if (listeMapper.isEmpty() && listeFiler.isEmpty()) {
            engineMessage(
                m_context,
                QStringLiteral("Der mangler elementer til kopiering.\rKilde og destination er muligvist den samme."));
            return false;
        }

        if (m_context.copyOptions.getSpmBox() == 0) {
            if (!m_context.usedUi().confirmCopy(destination, listeFiler, listeMapper))
                return false;
        }

        // The options are read here: the copy runs on a worker, which never reads the window.
        m_lukCheck = m_context.copyOptions.getLukCheck();
        const bool opdater = m_context.copyOptions.getOpdaterCheck();
        const bool hel = runPasteJob([this, destination] { return copyToDestination(destination); });
        engineEvents().lastNamesChanged = changedNames;
        emit engineEvents().namesChangedForDrive(changedNames);
        if (!hel)
            return false;
        // The trees are listed by jobs: a destination on a share may hold thousands of entries.
        if (opdater)
            m_trees.showPathInFolderTree(destination);
        m_trees.showFolderInFileTree(destination, false);
        return true;
    } catch (const EngineError &) {
        engineMessage(m_context, unknownError());
        return false;
    }
}

int TKopierPaste::untickIncomplete()
{
    int n = 0;
    for (QTreeWidget *list : {m_state.FMappeList, m_state.FFilList}) {
        if (!list)
            continue;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = list->topLevelItem(i);
            QString path = item->text(1);
            while (path.endsWith(QLatin1Char('\n')) || path.endsWith(QLatin1Char('\r')))
                path.chop(1);
            if (item->checkState(0) == Qt::Checked && incompleteSources.contains(path, Qt::CaseInsensitive)) {
                item->setCheckState(0, Qt::Unchecked);
                ++n;
            }
        }
    }
    return n;
}

void TKopierPaste::showWhatArrived()
{
    // Listed by jobs: the destination may be a share folder of thousands of entries.
    m_trees.showPathInFolderTree(m_state.FFilMappe);
    m_trees.showFolderInFileTree(m_state.FFilMappe, false);
}
