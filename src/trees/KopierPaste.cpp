#include "KopierPaste.h"

#include "engine/engineerror.h"
#include "engine/enginehost.h"
#include "engine/engineui.h"
#include "engine/helpers.h"
#include "kopielement.h"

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

TKopierPaste::TKopierPaste(QObject *AOwner) : TFilMappeInfo(AOwner), CopyListWork(this) {}

// ---------------------------------------------------------------------------------------
// The copy lists

namespace {

// Adds the entries to a list in one insertion: one change for the list and its window,
// however many entries (a copy of a whole folder of files must not freeze the program).
void indsaetSamlet(QTreeWidget *list, QList<QTreeWidgetItem *> &items)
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
    QTreeWidget *list = kind == 1 ? FMappeList : FFilList;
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
        if (FAktiveStruktur == 1) {
            QTreeWidgetItem *node = selectedNode(FStruktur1);
            if (!node)
                return 0;
            addKopiElement(1, KopiMappeImage, recOf(node).mappe, true);
            return 1;
        }
        if (!FStruktur2 || FStruktur2->topLevelItemCount() == 0) {
            engineMessage(QStringLiteral("Der skal vælges elementer til kopiering."));
            return 0;
        }
        int n = 0;
        QList<QTreeWidgetItem *> mapper, filer;
        for (QTreeWidgetItemIterator it(FStruktur2, QTreeWidgetItemIterator::Selected); *it; ++it) {
            const StrukturRec rec = recOf(*it);
            ++n;
            if (!rec.filnavn.isEmpty()) {
                if (FFilList)
                    filer << nytKopiElement(2, nodeImage(*it), rec.filnavn, true);
            } else if (FMappeList) {
                mapper << nytKopiElement(1, KopiMappeImage, rec.mappe, true);
            }
        }
        indsaetSamlet(FMappeList, mapper);
        indsaetSamlet(FFilList, filer);
        return n;
    } catch (const EngineError &) {
        engineMessage(unknownError());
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

void TKopierPaste::laesKopilister()
{
    listeMapper.clear();
    listeFiler.clear();
    if (QTreeWidget *list = FMappeList) {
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
    if (QTreeWidget *list = FFilList) {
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
    laesKopilister();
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
// The copy progress dialog

// ---------------------------------------------------------------------------------------
