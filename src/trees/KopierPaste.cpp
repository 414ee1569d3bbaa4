#include "KopierPaste.h"

#include "engine/engineerror.h"
#include "engine/enginehost.h"
#include "engine/engineui.h"
#include "engine/helpers.h"
#include "kopielement.h"

#include "platform/winpath.h"

#include <QLocale>
#include <QTreeWidget>

CopyListOptions &copyListOptions()
{
    static CopyListOptions link;
    return link;
}

qint64 &baggrundsGraense()
{
    static qint64 graense = 64 * 1024 * 1024;
    return graense;
}

TKopiFunktion &kopiFunktion()
{
    static TKopiFunktion f = [](const QString &, const QString &, const std::function<platform::FsResult()> &kopi) {
        return kopi();
    };
    return f;
}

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

QString tal(qint64 n) { return QLocale().toString(n); }

} // namespace

TKopierPaste::TKopierPaste(QObject *AOwner) : TFilMappeInfo(AOwner) { m_pumpUr.start(); }

CopyProgressView *TKopierPaste::progress() const
{
    if (m_queuedProgress && Job::current())
        return m_queuedProgress.get();
    return engineUi().copyProgress(const_cast<TKopierPaste *>(this));
}

DeleteProgressView *TKopierPaste::deleteView() const
{
    if (m_queuedDelete && Job::current())
        return m_queuedDelete.get();
    return engineUi().deleteProgress(const_cast<TKopierPaste *>(this));
}

void TKopierPaste::cancelJob()
{
    if (m_queuedProgress)
        m_queuedProgress->requestStop();
    if (m_job)
        m_job->cancel();
}

bool TKopierPaste::runPasteJob(const std::function<bool()> &body)
{
    m_queuedProgress = std::make_unique<QueuedCopyProgress>(engineUi().copyProgress(this));
    const bool ok = runAsJob([&](std::stop_token) { return body(); }, &m_job);
    m_queuedProgress.reset();
    return ok;
}

void TKopierPaste::pump(bool altid)
{
    // The long work of the engine runs as jobs, and the window keeps itself live while
    // they run; here a cancel only becomes a Stop.
    if (Job *job = Job::current()) {
        if (job->cancelled() && m_queuedProgress)
            m_queuedProgress->requestStop();
        if (m_baggrund && progress()->stopRequested())
            m_baggrund->stop();
        m_pumpUr.restart();
        return;
    }
    if (!altid && !pumpNu())
        return;
    m_pumpUr.restart();
    if (m_baggrund) {
        const CopyProgressView *p = engineUi().existingCopyProgress();
        if (p && p->stopRequested())
            m_baggrund->stop();
    }
}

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

qint64 TKopierPaste::FilSize(const QString &file)
{
    // From the directory entry: opening a pipe to measure it would wait for a writer.
    platform::EntryInfo info;
    const qint64 size = platform::entryInfo(file, info) ? info.size : 0;
    return size > 0 ? size : 1;
}

bool TKopierPaste::taelMappe(const QString &folder)
{
    try {
        if (!platform::folderExists(folder)) {
            engineMessage(QStringLiteral("Mappen ") + folder + QStringLiteral(" eksisterer ikke."));
            return false;
        }
        // The folders counted show in the paste window while a paste counts; a count of
        // the copy lists alone shows only its totals.
        Job *job = Job::current();
        CopyProgressView *p = job && m_queuedProgress ? m_queuedProgress.get() : nullptr;
        platform::walk(folder, [&](const QString &, const platform::EntryInfo &e) {
            if (job && job->cancelled())
                return platform::WalkStep::Stop;
            // Links are copied as links, so the count does not enter them either.
            if (e.isFolder() && !e.isLink) {
                ++antalMapper;
                // Shown as often as the window is repainted; setting it more often
                // would cost more than the counting.
                if (p && pumpNu()) {
                    p->setFoldersCounted(antalMapper, false);
                    pump(true);
                }
                return platform::WalkStep::Continue;
            }
            if (e.isFolder()) {
                ++antalFiler; // a link to a folder is copied as one entry, the link
                return platform::WalkStep::SkipFolder;
            }
            if (e.kind == platform::EntryKind::File || e.isLink) {
                totalSize += e.size;
                ++antalFiler;
            }
            return platform::WalkStep::Continue;
        });
        return true;
    } catch (const EngineError &) {
        engineMessage(unknownError());
        return false;
    }
}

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

bool TKopierPaste::visProgress(qint64 aSize) const
{
    const int n = antalFiler;
    if (n < 10 || aSize > 1048576)
        return true;
    const int del = n > 100 ? n / 20 : n / 10;
    return del > 0 && n % del == 0;
}

// ---------------------------------------------------------------------------------------
// The copy progress dialog

void TKopierPaste::forberedKopiering(const QString &destination)
{
    totalSize = 0;
    posSize = 0;
    antalFiler = 0;
    antalMapper = int(listeMapper.size());
    CopyProgressView *p = progress();
    p->prepare(QStringLiteral("Kopiering af elementer"),
               antalMapper == 1 ? QStringLiteral("Der kopieres 1 mappe:")
                                : QStringLiteral("Der kopieres ") + tal(antalMapper) + QStringLiteral(" mapper:"),
               destination, antalMapper);
    pump(true);
    for (const QString &folder : std::as_const(listeMapper)) {
        p->addFolder(folder);
        taelMappe(folder);
    }
    for (const QString &file : std::as_const(listeFiler)) {
        totalSize += FilSize(file);
        ++antalFiler;
    }
    p->setFoldersCounted(antalMapper, true);
    pump(true);
    visTotal(true);
}

void TKopierPaste::visTotal(bool kopiering)
{
    if (kopiering)
        progress()->setTotals(QStringLiteral("Der kopieres ") + tal(antalFiler)
                                  + (antalFiler == 1 ? QStringLiteral(" fil: ") : QStringLiteral(" filer: "))
                                  + SizeCifre(totalSize),
                              tal(antalFiler));
    else
        deleteView()->setTotals(QStringLiteral("Der slettes ") + tal(antalFiler)
                                    + (antalFiler == 1 ? QStringLiteral(" element: ") : QStringLiteral(" elementer: "))
                                    + SizeCifre(totalSize),
                                tal(antalFiler));
    pump(true);
}

int TKopierPaste::visKopiProgress(qint64 aSize)
{
    posSize += aSize;
    --antalFiler;
    // What is set between two repaints is never seen, and a progress bar repaints at once
    // on every change: a paste of many small files would spend much of its time on it.
    if (pumpNu()) {
        visKopiTal();
        pump(true);
    }
    return kopiProcent();
}

int TKopierPaste::kopiProcent() const
{
    return totalSize <= 0 ? 100 : int(qMin<qint64>(100, kopieretIAlt() * 100 / totalSize));
}

void TKopierPaste::visKopiTal()
{
    const int procent = kopiProcent();
    CopyProgressView *p = progress();
    p->setBar(procent);
    p->setPercent(procent, tal(antalFiler) + QStringLiteral(" (")
                               + SizeKort(qMax<qint64>(0, totalSize - kopieretIAlt())) + QLatin1Char(')'));
}

platform::FsResult TKopierPaste::KopierFil(const QString &source, const QString &target, bool overwrite,
                                           platform::FolderCopy *mappe, qsizetype index,
                                           const platform::FolderCopy::HandOff &overtag)
{
    try {
        CopyProgressView *p = progress();
        // The copy reads a flag of its own thread, brought up to date after every chunk.
        bool stop = p->stopRequested();
        const platform::ChunkCallback chunk = [this, p, &stop](qint64 done, qint64 total) {
            if (total > 0) { // an empty file leaves the bar as it is
                const int procent = int(qRound64(double(done) * 100.0 / double(total)));
                if (procent != p->filePercent() && (procent == 100 || pumpNu()))
                    p->setFilePercent(procent);
            }
            pump();
            stop = p->stopRequested();
        };
        const bool *cancel = &stop;
        return kopiFunktion()(source, target, [&] {
            stop = p->stopRequested();
            return mappe ? mappe->copyEntry(index, nameInPath(target), chunk, cancel, overwrite, overtag)
                         : platform::copyFile(source, target, chunk, cancel, overwrite);
        });
    } catch (const EngineError &) {
        engineMessage(unknownError());
        return platform::FsResult::IoError;
    }
}

// ---------------------------------------------------------------------------------------

QString TKopierPaste::getNewCopyName(const QString &path, const QString &subTekst,
                                     const std::function<bool(const QString &)> &findes)
{
    const int skel = path.lastIndexOf(QLatin1Char('\\'));
    const QString folder = path.left(skel + 1);
    const QString navn = path.mid(skel + 1);
    const int punkt = navn.lastIndexOf(QLatin1Char('.'));
    const QString ext = punkt > 0 ? navn.mid(punkt) : QString();
    QString base = punkt > 0 ? navn.left(punkt) : navn;
    QString result = path;
    const QStringList ord = base.split(QLatin1Char(' '));
    if (ord.size() >= 2) {
        for (int i = 0; i < ord.size(); ++i) {
            if (ord.at(i).trimmed().compare(subTekst, Qt::CaseInsensitive) == 0) {
                QStringList foer;
                for (int j = 0; j < i; ++j)
                    if (!ord.at(j).trimmed().isEmpty())
                        foer << ord.at(j).trimmed();
                // A name that would be left with nothing before the word keeps its words.
                if (!foer.isEmpty()) {
                    base = foer.join(QLatin1Char(' ')).trimmed();
                    result = folder + base + ext;
                }
                break;
            }
        }
    }
    const auto taget = [&](const QString &p) { return findes ? findes(p) : platform::nameTaken(p); };
    for (int n = 1; taget(result); ++n)
        result = folder + base + QLatin1Char(' ') + subTekst + QStringLiteral(" (") + QString::number(n)
                 + QLatin1Char(')') + ext;
    return result;
}
