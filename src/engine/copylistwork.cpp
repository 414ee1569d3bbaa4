#include "copylistwork.h"

#include "engineerror.h"
#include "enginehost.h"
#include "helpers.h"

#include "platform/hiddenlist.h"
#include "platform/hostname.h"
#include "platform/treecount.h"
#include "platform/winpath.h"

#include <QHash>
#include <QLocale>
#include <QScopeGuard>

namespace {

QString localeNumber(qint64 n) { return QLocale().toString(n); }

QString join(const QString &dir, const QString &name)
{
    return dir.endsWith(QLatin1Char('\\')) ? dir + name : dir + QLatin1Char('\\') + name;
}

QPair<quint64, quint64> identity(const platform::EntryInfo &e) { return {e.device, e.inode}; }

// A refusal that concerns this one entry only: the rest of the paste can still arrive.
bool refusedByDrive(platform::FsResult r)
{
    return r == platform::FsResult::NameNotAllowed || r == platform::FsResult::FileTooLarge;
}

// Calls counted(size) for each entry below folder that the counting before the paste
// counted as a file, so that a folder the drive refused still moves the progress as far as
// its copy would have.
void countAsCopied(const QString &folder, const std::function<void(qint64)> &counted)
{
    platform::walk(folder, [&](const QString &, const platform::EntryInfo &e) {
        if (e.isFolder() && !e.isLink)
            return platform::WalkStep::Continue;
        if (e.isFolder()) {
            counted(0);
            return platform::WalkStep::SkipFolder;
        }
        if (e.kind == platform::EntryKind::File || e.isLink)
            counted(e.size);
        return platform::WalkStep::Continue;
    });
}

// At most this many paths are named in a message; the rest are counted.
constexpr int kMostNamed = 25;

QString pathLines(const QStringList &l)
{
    QString out;
    for (qsizetype i = 0; i < l.size() && i < kMostNamed; ++i)
        out += l.at(i) + QStringLiteral("\r");
    if (l.size() > kMostNamed)
        out += QStringLiteral("... og ") + QString::number(l.size() - kMostNamed) + QStringLiteral(" flere.\r");
    return out;
}

bool isDriveRoot(const QString &path) { return winpath::normalize(path).size() <= 3; }

// A list of paths for a message, cut so the box stays on the screen.
QString pathList(const QStringList &pathLines)
{
    constexpr int MaxLinjer = 10;
    QStringList linjer = pathLines.mid(0, MaxLinjer);
    if (pathLines.size() > MaxLinjer)
        linjer << QStringLiteral("... og ") + localeNumber(pathLines.size() - MaxLinjer) + QStringLiteral(" mere");
    return linjer.join(QLatin1Char('\r'));
}

// What did not go, as one message; mounted volumes that were left alone are named apart.
QString notDeletedText(const QStringList &tilbage, const QStringList &monteret)
{
    QString tekst = (tilbage.size() == 1 ? QStringLiteral("Følgende element kunne ikke slettes:\r")
                                         : QStringLiteral("Følgende elementer kunne ikke slettes:\r"))
                    + pathList(tilbage);
    if (monteret.isEmpty())
        return tekst + QStringLiteral("\rMåske mangler der rettigheder dertil.");
    return tekst
           + (monteret.size() == 1 ? QStringLiteral("\rFølgende mappe er et andet drev og blev ikke rørt:\r")
                                   : QStringLiteral("\rFølgende mapper er andre drev og blev ikke rørt:\r"))
           + pathList(monteret);
}

} // namespace

CopyListWork::CopyListWork(QObject *owner, EngineContext &context) : m_owner(owner), m_context(context)
{
    m_pumpUr.start();
}

CopyListWork::~CopyListWork() = default;

void CopyListWork::startPaste()
{
    listeMapper.clear();
    listeFiler.clear();
    ikkePastede = 0;
    neverCopied = 0;
    namesTaken = 0;
    foldersLeftOut = 0;
    incompleteSources.clear();
    refusedNames.clear();
    tooLargeFiles.clear();
    changedNames.clear();
    m_targetFolders.clear();
    m_looseTargets.clear();
    m_source.clear();
    conflictRule = conflictRuleOf(m_context.copyOptions.getResultBox());
}

CopyProgressView *CopyListWork::progress() const
{
    if (m_queuedProgress && Job::current())
        return m_queuedProgress.get();
    return m_context.usedUi().copyProgress(m_owner);
}

DeleteProgressView *CopyListWork::deleteView() const
{
    if (m_queuedDelete && Job::current())
        return m_queuedDelete.get();
    return m_context.usedUi().deleteProgress(m_owner);
}

void CopyListWork::cancelJob()
{
    if (m_queuedProgress)
        m_queuedProgress->requestStop();
    if (m_job)
        m_job->cancel();
}

bool CopyListWork::runPasteJob(const std::function<bool()> &body)
{
    m_queuedProgress = std::make_unique<QueuedCopyProgress>(m_context.usedUi().copyProgress(m_owner));
    const bool ok = runAsJob([&](std::stop_token) { return body(); }, &m_job);
    m_queuedProgress.reset();
    return ok;
}

void CopyListWork::pump(bool altid)
{
    // The long work of the engine runs as jobs, and the window keeps itself live while
    // they run; here a cancel only becomes a Stop.
    if (Job *job = Job::current()) {
        if (job->cancelled() && m_queuedProgress)
            m_queuedProgress->requestStop();
        if (m_background && progress()->stopRequested())
            m_background->stop();
        m_pumpUr.restart();
        return;
    }
    if (!altid && !pumpNu())
        return;
    m_pumpUr.restart();
    if (m_background) {
        const CopyProgressView *p = m_context.usedUi().existingCopyProgress();
        if (p && p->stopRequested())
            m_background->stop();
    }
}

qint64 CopyListWork::FilSize(const QString &file)
{
    // From the directory entry: opening a pipe to measure it would wait for a writer.
    platform::EntryInfo info;
    const qint64 size = platform::entryInfo(file, info) ? info.size : 0;
    return size > 0 ? size : 1;
}

bool CopyListWork::taelMappe(const QString &folder)
{
    try {
        if (!platform::folderExists(folder)) {
            engineMessage(m_context, QStringLiteral("Mappen ") + folder + QStringLiteral(" eksisterer ikke."));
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
        engineMessage(m_context, unknownError());
        return false;
    }
}

bool CopyListWork::visProgress(qint64 aSize) const
{
    const int n = antalFiler;
    if (n < 10 || aSize > 1048576)
        return true;
    const int del = n > 100 ? n / 20 : n / 10;
    return del > 0 && n % del == 0;
}

void CopyListWork::forberedKopiering(const QString &destination)
{
    totalSize = 0;
    posSize = 0;
    antalFiler = 0;
    antalMapper = int(listeMapper.size());
    CopyProgressView *p = progress();
    p->prepare(QStringLiteral("Kopiering af elementer"),
               antalMapper == 1
                   ? QStringLiteral("Der kopieres 1 mappe:")
                   : QStringLiteral("Der kopieres ") + localeNumber(antalMapper) + QStringLiteral(" mapper:"),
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

void CopyListWork::visTotal(bool kopiering)
{
    if (kopiering)
        progress()->setTotals(QStringLiteral("Der kopieres ") + localeNumber(antalFiler)
                                  + (antalFiler == 1 ? QStringLiteral(" fil: ") : QStringLiteral(" filer: "))
                                  + SizeCifre(totalSize),
                              localeNumber(antalFiler));
    else
        deleteView()->setTotals(QStringLiteral("Der slettes ") + localeNumber(antalFiler)
                                    + (antalFiler == 1 ? QStringLiteral(" element: ") : QStringLiteral(" elementer: "))
                                    + SizeCifre(totalSize),
                                localeNumber(antalFiler));
    pump(true);
}

int CopyListWork::visKopiProgress(qint64 aSize)
{
    posSize += aSize;
    --antalFiler;
    // What is set between two repaints is never seen, and a progress bar repaints at once
    // on every change: a paste of many small files would spend much of its time on it.
    if (pumpNu()) {
        showCopyFigures();
        pump(true);
    }
    return copiedPercent();
}

int CopyListWork::copiedPercent() const
{
    return totalSize <= 0 ? 100 : int(qMin<qint64>(100, copiedInAll() * 100 / totalSize));
}

void CopyListWork::showCopyFigures()
{
    const int procent = copiedPercent();
    CopyProgressView *p = progress();
    p->setBar(procent);
    p->setPercent(procent, localeNumber(antalFiler) + QStringLiteral(" (")
                               + SizeKort(qMax<qint64>(0, totalSize - copiedInAll())) + QLatin1Char(')'));
}

platform::FsResult CopyListWork::KopierFil(const QString &source, const QString &target, bool overwrite,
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
        return m_context.copy(source, target, [&] {
            stop = p->stopRequested();
            return mappe ? mappe->copyEntry(index, nameInPath(target), chunk, cancel, overwrite, overtag)
                         : platform::copyFile(source, target, chunk, cancel, overwrite);
        });
    } catch (const EngineError &) {
        engineMessage(m_context, unknownError());
        return platform::FsResult::IoError;
    }
}

QString CopyListWork::getNewCopyName(const QString &path, const QString &subTekst,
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

void CopyListWork::nameChanged(const QString &name, const QString &target)
{
    const QString paaDrevet = platform::decodeWindowsHostName(platform::encodeWindowsHostName(name));
    changedNames << QString::fromUtf8(platform::encodeHostName(name)) + QStringLiteral(" \u2192 ")
                        + winpath::join(winpath::parent(target), paaDrevet);
}

void CopyListWork::tellRefused(const QString &destination)
{
    QStringList dele;
    const QString hoved =
        QStringLiteral("Disse elementer blev ikke kopieret til: \r") + destination + QStringLiteral("\r");
    if (!refusedNames.isEmpty())
        dele << hoved + pathLines(refusedNames)
                    + (refusedNames.size() == 1 ? QStringLiteral("Drevet tillader ikke navnet.")
                                                : QStringLiteral("Drevet tillader ikke navnene."));
    if (!tooLargeFiles.isEmpty())
        dele << hoved + pathLines(tooLargeFiles)
                    + (tooLargeFiles.size() == 1 ? QStringLiteral("Filen er for stor til drevets filsystem.")
                                                 : QStringLiteral("Filerne er for store til drevets filsystem."));
    if (!dele.isEmpty())
        engineMessage(m_context, dele.join(QStringLiteral("\r\r")));
}

void CopyListWork::incomplete()
{
    if (!m_source.isEmpty() && !incompleteSources.contains(m_source, Qt::CaseInsensitive))
        incompleteSources << m_source;
}

bool CopyListWork::findes(const FileToPaste &fil, const QString &target) const
{
    return fil.mappe ? fil.mappe->targetHas(nameInPath(target)) : platform::nameTaken(target);
}

CopyListWork::CopyOutcome CopyListWork::keepBack()
{
    ++ikkePastede;
    incomplete();
    return CopyOutcome::KeptBack;
}

CopyListWork::CopyOutcome CopyListWork::copyTo(const FileToPaste &fil, const QString &target, bool overwrite)
{
    // One large file at a time goes to a thread of its own while the walk goes on.
    bool startet = false;
    const auto overtag = [&](std::unique_ptr<platform::PendingCopy> &kopi) {
        // After "Stop" nothing new starts; the copy here sees the flag and ends at once.
        if (m_background || kopi->size() < m_context.backgroundCopyLimit || progress()->stopRequested())
            return false;
        m_background = std::make_unique<BackgroundCopy>(std::move(kopi), fil.source, target, m_source);
        startet = true;
        return true;
    };
    m_target = target;
    const platform::FsResult r =
        KopierFil(fil.source, target, overwrite, fil.mappe, fil.index,
                  fil.mappe ? platform::FolderCopy::HandOff(overtag) : platform::FolderCopy::HandOff());
    if (r == platform::FsResult::Ok)
        return startet ? CopyOutcome::Started : CopyOutcome::Copied;
    if (r == platform::FsResult::Exists && !overwrite)
        return CopyOutcome::Exists; // the policy decides what then
    if (r == platform::FsResult::SpecialFile) {
        // A pipe, socket or device has no content to copy; it is counted and its
        // source is kept by a cut.
        ++neverCopied;
        incomplete();
        return CopyOutcome::KeptBack;
    }
    if (r == platform::FsResult::NameTaken) {
        // Case twins on a volume that ignores case: the first one stays, the second is
        // counted and its source kept by a cut.
        ++namesTaken;
        incomplete();
        return CopyOutcome::KeptBack;
    }
    if (refusedByDrive(r)) {
        // Nothing of it was written; the rest of the paste can still arrive. Named after
        // the paste with the reason, and its source kept by a cut.
        (r == platform::FsResult::FileTooLarge ? tooLargeFiles : refusedNames) << fil.source;
        incomplete();
        return CopyOutcome::KeptBack;
    }
    m_failedSource = fil.source;
    m_failedTarget = target;
    incomplete();
    return CopyOutcome::Failed;
}

CopyListWork::CopyOutcome CopyListWork::copyAsCopy(const FileToPaste &fil)
{
    // The name is only a proposal: the exclusive create decides, and a name taken meanwhile
    // (or by a spelling the volume takes for the same) gives the next one.
    for (int forsoeg = 0; forsoeg < 8; ++forsoeg) {
        const QString navn =
            getNewCopyName(fil.target, QStringLiteral("Kopi"), [&](const QString &p) { return findes(fil, p); });
        const CopyOutcome u = copyTo(fil, navn, false);
        if (u != CopyOutcome::Exists)
            return u;
    }
    m_failedSource = fil.source;
    m_failedTarget = fil.target;
    incomplete();
    return CopyOutcome::Failed;
}

CopyListWork::CopyOutcome CopyListWork::copyByRule(const FileToPaste &fil)
{
    // Whether a target exists is what the exclusive create of the copy finds.
    switch (conflictRule) {
    case ConflictRule::KeepExisting: {
        const CopyOutcome u = copyTo(fil, fil.target, false);
        return u == CopyOutcome::Exists ? keepBack() : u;
    }
    case ConflictRule::Overwrite: return copyTo(fil, fil.target);
    case ConflictRule::MakeCopy: return copyAsCopy(fil);
    case ConflictRule::Ask: break;
    }
    const CopyOutcome u = copyTo(fil, fil.target, false);
    if (u != CopyOutcome::Exists)
        return u;
    // Asked on the window thread while the paste waits; a paste cancelled meanwhile keeps
    // the file that is there.
    const QString folder = winpath::parent(fil.target), file = winpath::fileName(fil.target);
    const ConflictAnswer svar = Job::onWindowThread<ConflictAnswer>(
        [folder, file, &ui = m_context.usedUi()] { return ui.askConflict(folder, file); }, ConflictAnswer{});
    conflictRule = svar.policy;
    switch (conflictRule) {
    case ConflictRule::KeepExisting: return keepBack();
    case ConflictRule::Overwrite: return copyTo(fil, fil.target);
    case ConflictRule::MakeCopy: return copyAsCopy(fil);
    case ConflictRule::Ask: break;
    }
    return svar.overwriteThis ? copyTo(fil, fil.target) : keepBack();
}

bool CopyListWork::KopierMappe(const QString &source, const QString &target, bool ny)
{
    try {
        if (!platform::folderExists(source)) {
            engineMessage(m_context, QStringLiteral("Mappen ") + source + QStringLiteral(" eksisterer ikke."));
            incomplete();
            return true;
        }
        platform::FolderCopy mappe(source, target, ny);
        if (mappe.status() != platform::FsResult::Ok) {
            m_failedSource = source;
            m_failedTarget = target;
            incomplete();
            return false;
        }
        return kopierMappe(mappe, source, target);
    } catch (const EngineError &) {
        engineMessage(m_context, unknownError());
        incomplete();
        return false;
    }
}

// The walk below one pair of open folders; files are read and written relative to them.
bool CopyListWork::kopierMappe(platform::FolderCopy &mappe, const QString &source, const QString &target)
{
    m_targetFolders.insert({mappe.targetDevice(), mappe.targetInode()});
    QList<platform::EntryInfo> entries;
    if (!mappe.list(entries)) {
        m_failedSource = source;
        m_failedTarget = target;
        incomplete();
        return false;
    }
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const platform::EntryInfo &e = entries.at(i);
        const QString src = join(source, e.name);
        const QString dst = join(target, e.name);
        if (e.isFolder() && !e.isLink) {
            // A folder this paste created or merges into is never copied again, so a
            // destination inside the source (also through a link) cannot recurse.
            if (m_targetFolders.contains(identity(e))) {
                ++foldersLeftOut;
                incomplete();
                continue;
            }
            platform::FsResult r;
            const qsizetype aendretFoer = mappe.namesChanged().size();
            const std::unique_ptr<platform::FolderCopy> under = mappe.enter(i, e.name, &r);
            if (r == platform::FsResult::NameTaken) {
                ++namesTaken;
                incomplete();
                continue;
            }
            if (r == platform::FsResult::NameNotAllowed) {
                refusedNames << src;
                incomplete();
                countAsCopied(src, [this](qint64 size) { visKopiProgress(size); });
                continue;
            }
            if (under && mappe.namesChanged().size() > aendretFoer)
                nameChanged(e.name, dst);
            if (!under && !platform::folderExists(src)) {
                // Gone since the listing: told, kept out, and the walk goes on.
                engineMessage(m_context, QStringLiteral("Mappen ") + src + QStringLiteral(" eksisterer ikke."));
                incomplete();
                continue;
            }
            if (!under) {
                m_failedSource = src;
                m_failedTarget = dst;
                incomplete();
                return false;
            }
            if (!kopierMappe(*under, src, dst))
                return false;
            continue;
        }
        if (e.kind == platform::EntryKind::Special && !e.isLink) {
            // A pipe, socket or device has no content to copy: counted, never opened.
            ++neverCopied;
            incomplete();
            continue;
        }
        // Files, and links of any kind, which are copied as links and never entered.
        const qsizetype aendretFoer = mappe.namesChanged().size();
        const CopyOutcome u = copyByRule({src, dst, &mappe, i});
        if (mappe.namesChanged().size() > aendretFoer && (u == CopyOutcome::Copied || u == CopyOutcome::Started))
            nameChanged(winpath::fileName(m_target), m_target);
        if (u != CopyOutcome::Started)           // a file copied beside the paste counts when it is done
            visKopiProgress(mappe.entrySize(i)); // sets pBarAll as the window is repainted
        if (u == CopyOutcome::Failed)
            return false;
        if (m_background && m_background->done() && !finishBackgroundCopy())
            return false;
    }
    return true;
}

bool CopyListWork::finishBackgroundCopy(bool somFejl)
{
    if (!m_background)
        return true;
    CopyProgressView *p = progress();
    const platform::FsResult r = m_background->wait([&] {
        const qint64 size = qMax<qint64>(1, m_background->size());
        p->setFilePercent(int(m_background->copied() * 100 / size));
        showCopyFigures();
        pump(true);
    });
    const std::unique_ptr<BackgroundCopy> kopi = std::move(m_background);
    if (r == platform::FsResult::Ok) {
        p->setFilePercent(100);
        visKopiProgress(kopi->size());
        return true;
    }
    if (somFejl) {
        m_failedSource = kopi->source;
        m_failedTarget = kopi->target;
    }
    if (!incompleteSources.contains(kopi->listedEntry, Qt::CaseInsensitive))
        incompleteSources << kopi->listedEntry;
    return false;
}

void CopyListWork::copyError(bool mappe, const QString &source, const QString &target)
{
    if (m_background) {
        // The paste ends here: a file still being copied beside it is stopped, and its
        // unfinished target removed, before the error is shown.
        m_background->stop();
        finishBackgroundCopy(false);
    }
    showCopyFigures();
    if (m_lukCheck)
        progress()->dismiss();
    const QString hvad =
        (mappe ? QStringLiteral("Der opstod en fejl. Mappen: \r") : QStringLiteral("Der opstod en fejl. Filen: \r"))
        + source + QStringLiteral("\r") + QStringLiteral("blev ikke kopieret til: ") + QStringLiteral("\r") + target
        + QStringLiteral("\r");
    // The trees show what arrived before the message tells what did not.
    Job::onWindowThread<bool>(
        [this, hvad, source, target] {
            showWhatArrived();
            // The last line says why, where the copy or the drive tells it; rights only where
            // they are the reason or nothing is known.
            QString grund;
            switch (platform::copyFailureReason(source, target)) {
            case platform::FsResult::NoSpace: grund = QStringLiteral("Der er ikke plads nok på drevet."); break;
            case platform::FsResult::NameNotAllowed: grund = QStringLiteral("Drevet tillader ikke navnet."); break;
            case platform::FsResult::FileTooLarge:
                grund = QStringLiteral("Filen er for stor til drevets filsystem.");
                break;
            case platform::FsResult::DriveGone: grund = QStringLiteral("Drevet er ikke tilgængeligt længere."); break;
            default: grund = QStringLiteral("Måske mangler der rettigheder dertil."); break;
            }
            engineMessage(m_context, hvad + grund);
            return true;
        },
        false);
}

bool CopyListWork::copyToDestination(const QString &destination)
{
    try {
        // However the paste ends, no copy runs on after it.
        const auto ingenBaggrund = qScopeGuard([this] { m_background.reset(); });
        // What the drive refused is told however the paste ends.
        const auto afviste = qScopeGuard([this, destination] { tellRefused(destination); });
        forberedKopiering(destination);
        CopyProgressView *p = progress();
        p->present();
        pump(true);

        for (int i = 0; i < listeMapper.size(); ++i) {
            const QString folder = listeMapper.at(i);
            const QString target = join(destination, getLastDirectory(folder));
            m_source = folder;
            const bool ny = !platform::nameTaken(target);
            if (platform::createFolders(target) == platform::FsResult::NameNotAllowed) {
                // The drive cannot hold the folder's name: it is named after the paste, and
                // the other folders and files still go.
                refusedNames << folder;
                incomplete();
                countAsCopied(folder, [this](qint64 size) { visKopiProgress(size); });
                p->tickFolder(i);
                continue;
            }
            if (ny) {
                platform::copyHiddenAttribute(folder, target);
                if (platform::nameAdaptedForDrive(target))
                    nameChanged(getLastDirectory(folder), target);
            }
            const bool helt = platform::folderExists(target) && KopierMappe(folder, target, ny);
            if (!platform::folderExists(target)) {
                incomplete();
                copyError(true, folder, target);
                return false;
            }
            if (!helt || !finishBackgroundCopy()) {
                // A file inside failed or was stopped: the paste is not a success.
                copyError(platform::folderExists(m_failedSource), m_failedSource, m_failedTarget);
                return false;
            }
            p->tickFolder(i);
        }

        for (const QString &file : std::as_const(listeFiler)) {
            const QString target = join(destination, winpath::fileName(file));
            m_source = file;
            // Two listed files whose names differ in case only: on a volume that ignores
            // case the second would land on the first.
            const QString foldet = target.toCaseFolded();
            CopyOutcome u;
            if (m_looseTargets.contains(foldet) && m_looseTargets.value(foldet) != target
                && platform::nameTaken(target)) {
                ++namesTaken;
                incomplete();
                u = CopyOutcome::KeptBack;
            } else {
                u = copyByRule({file, target});
            }
            visKopiProgress(FilSize(file));
            if (u == CopyOutcome::KeptBack)
                continue; // counted: kept by the policy, a pipe or device, a name taken
            // The check looks where the policy put the copy, which may be a new name.
            if (u == CopyOutcome::Failed || !platform::nameTaken(m_target)) {
                copyError(false, file, u == CopyOutcome::Failed ? m_failedTarget : m_target);
                return false;
            }
            platform::copyHiddenAttribute(file, m_target);
            if (platform::nameAdaptedForDrive(m_target))
                nameChanged(winpath::fileName(m_target), m_target);
            m_looseTargets.insert(m_target.toCaseFolded(), m_target);
        }

        p->setSummary(notCopied().join(QLatin1Char('\n')));
        showCopyFigures();
        pump(true);
        if (m_lukCheck)
            p->dismiss();
        return true;
    } catch (const EngineError &) {
        engineMessage(m_context, unknownError());
        return false;
    }
}

QStringList CopyListWork::notCopied() const
{
    QStringList linjer;
    if (ikkePastede > 0)
        linjer << (ikkePastede == 1 ? QStringLiteral("1 fil blev ikke overskrevet.")
                                    : QString::number(ikkePastede) + QStringLiteral(" filer blev ikke overskrevede."));
    if (neverCopied > 0)
        linjer << (neverCopied == 1
                       ? QStringLiteral("1 speciel fil (rør, sokkel eller enhed) blev ikke kopieret.")
                       : QString::number(neverCopied)
                             + QStringLiteral(" specielle filer (rør, sokler eller enheder) blev ikke kopieret."));
    if (namesTaken > 0)
        linjer << (namesTaken == 1 ? QStringLiteral(
                       "1 element blev ikke kopieret: navnet findes allerede med andre store og små bogstaver.")
                                   : QString::number(namesTaken)
                                         + QStringLiteral(" elementer blev ikke kopieret: navnene findes allerede med "
                                                          "andre store og små bogstaver."));
    if (foldersLeftOut > 0)
        linjer << (foldersLeftOut == 1 ? QStringLiteral("1 mappe blev udeladt, da destinationen ligger i den.")
                                       : QString::number(foldersLeftOut)
                                             + QStringLiteral(" mapper blev udeladt, da destinationen ligger i dem."));
    if (!refusedNames.isEmpty())
        linjer << (refusedNames.size() == 1
                       ? QStringLiteral("1 element blev ikke kopieret: drevet tillader ikke navnet.")
                       : QString::number(refusedNames.size())
                             + QStringLiteral(" elementer blev ikke kopieret: drevet tillader ikke navnene."));
    if (!tooLargeFiles.isEmpty())
        linjer << (tooLargeFiles.size() == 1
                       ? QStringLiteral("1 fil blev ikke kopieret: den er for stor til drevets filsystem.")
                       : QString::number(tooLargeFiles.size())
                             + QStringLiteral(" filer blev ikke kopieret: de er for store til drevets filsystem."));
    return linjer;
}

// ---------------------------------------------------------------------------------------
// Delete

bool CopyListWork::deleteAsJob(bool toRecycleBin, const QString &from, QString &message, QString &back)
{
    // The options are read here: the delete runs on a worker, which never reads the window.
    m_lukCheck = m_context.copyOptions.getLukCheck();
    m_queuedDelete = std::make_unique<QueuedDeleteProgress>(m_context.usedUi().deleteProgress(m_owner));
    // The folder the file tree goes back to is found on the worker too: on a share each
    // level asked costs a round trip.
    const bool ok = runAsJob(
        [&](std::stop_token stop) {
            const bool deleted = deleteOnWorker(toRecycleBin, stop, message);
            back = nearestExistingFolder(from);
            return deleted;
        },
        &m_job);
    m_queuedDelete.reset();
    return ok;
}

QString CopyListWork::nearestExistingFolder(QString mappe)
{
    while (!mappe.isEmpty() && !platform::folderExists(mappe)) {
        const QString op = winpath::parent(mappe);
        if (winpath::equal(op, mappe))
            return {};
        mappe = op;
    }
    return mappe;
}

bool CopyListWork::deleteOnWorker(bool tilPapirkurv, std::stop_token stop, QString &besked)
{
    try {
        DeleteProgressView *d = deleteView();
        forberedSletning(tilPapirkurv ? QStringLiteral("Der slettes til Papirkurv")
                                      : QStringLiteral("Sletningen er permanent"));
        pump(true);
        d->present();
        pump(true);

        // Cancelled (the window closes): what is gone is gone, the rest stays where it is.
        for (qsizetype i = 0; i < listeMapper.size() && !stop.stop_requested(); ++i) {
            const QString &mappe = m_folderReal.at(i);
            // A folder inside another listed folder went with that one.
            if (!m_folderCovered.at(i) && platform::pathExists(mappe)) {
                antalFiler -= m_folderFiles.at(i);
                posSize += m_folderBytes.at(i);
                SletMappeShell(mappe, tilPapirkurv);
                pump();
                if (visProgress(m_folderBytes.at(i)))
                    d->setBar(visSletProgress());
                pump();
            }
            d->tickFolder(int(i));
            pump();
        }

        for (qsizetype i = 0; i < listeFiler.size() && !stop.stop_requested(); ++i) {
            if (m_fileCovered.at(i))
                continue;
            const QString &fil = m_fileReal.at(i);
            --antalFiler;
            const qint64 size = FilSize(fil);
            posSize += size;
            if (tilPapirkurv) {
                SletFilPapirkurv(fil);
            } else {
                const platform::FsResult r = platform::deleteFile(fil);
                // Gone already is what was wanted; anything else stops the delete here.
                if (r != platform::FsResult::Ok && r != platform::FsResult::NotFound) {
                    if (m_lukCheck)
                        d->dismiss();
                    besked = unknownError();
                    return false;
                }
            }
            if (visProgress(size))
                d->setBar(visSletProgress());
            pump();
        }

        // A second pass for the folders: something that held on the first time may let go.
        for (qsizetype i = 0; i < listeMapper.size() && !stop.stop_requested(); ++i)
            if (!m_folderCovered.at(i) && platform::pathExists(m_folderReal.at(i)))
                SletMappeShell(m_folderReal.at(i), tilPapirkurv);

        if (m_lukCheck)
            d->dismiss();
        if (stop.stop_requested())
            return false;

        // The system deletes quietly; a folder or file that stayed must not pass for deleted,
        // under the path it was listed with or where it really lies.
        QStringList tilbage;
        for (const auto &[liste, virkelig] :
             {std::pair{&listeMapper, &m_folderReal}, std::pair{&listeFiler, &m_fileReal}})
            for (qsizetype i = 0; i < liste->size(); ++i) {
                const QString &path = platform::pathExists(liste->at(i)) ? liste->at(i) : virkelig->at(i);
                if (platform::pathExists(path) && !tilbage.contains(path))
                    tilbage << path;
            }
        if (!tilbage.isEmpty()) {
            besked = notDeletedText(tilbage, m_mounted);
            return false;
        }
        return true;
    } catch (const EngineError &) {
        besked = unknownError();
        return false;
    }
}

void CopyListWork::forberedSletning(const QString &tekst)
{
    totalSize = 0;
    posSize = 0;
    antalFiler = 0;
    antalMapper = int(listeMapper.size());
    DeleteProgressView *d = deleteView();
    d->prepare(tekst, antalMapper == 1 ? QStringLiteral("Følgende 1 mappe slettes:")
                                       : QStringLiteral("Følgende ") + localeNumber(antalMapper)
                                             + QStringLiteral(" mapper slettes:"));
    pump(true);

    m_mounted.clear();
    m_folderReal.clear();
    m_fileReal.clear();
    // Listed entries mostly share their folders: each folder is resolved once.
    QHash<QString, QString> virkeligeMapper;
    const auto virkelig = [&](const QString &path) {
        const QString mappe = winpath::parent(path);
        auto it = virkeligeMapper.constFind(mappe);
        if (it == virkeligeMapper.constEnd())
            it = virkeligeMapper.insert(mappe, winpath::parent(platform::resolvedPath(path)));
        return winpath::join(*it, winpath::fileName(path));
    };
    for (const QString &mappe : std::as_const(listeMapper))
        m_folderReal << virkelig(mappe);
    for (const QString &fil : std::as_const(listeFiler))
        m_fileReal << virkelig(fil);

    // Entries inside another listed folder are counted and deleted with it, so that the
    // totals end at nought and nothing is deleted twice.
    // A listed link goes as a link, one element: what it points to is neither counted
    // nor covered.
    const qsizetype nMapper = listeMapper.size();
    QList<bool> link(nMapper, false);
    for (qsizetype i = 0; i < nMapper; ++i) {
        platform::EntryInfo e;
        link[i] = !platform::entryInfo(listeMapper.at(i), e) || e.isLink;
    }
    m_folderCovered = QList<bool>(nMapper, false);
    m_folderFiles = QList<int>(nMapper, 0);
    m_folderBytes = QList<qint64>(nMapper, 0);
    for (qsizetype i = 0; i < nMapper; ++i) {
        for (qsizetype j = 0; j < nMapper && !m_folderCovered.at(i); ++j) {
            if (i == j || link.at(j) || !winpath::isSameOrBelow(m_folderReal.at(i), m_folderReal.at(j)))
                continue;
            // The same folder listed twice goes with its first entry.
            m_folderCovered[i] = !winpath::equal(m_folderReal.at(i), m_folderReal.at(j)) || j < i;
        }
    }
    m_fileCovered = QList<bool>(listeFiler.size(), false);
    for (qsizetype i = 0; i < listeFiler.size(); ++i)
        for (qsizetype j = 0; j < nMapper && !m_fileCovered.at(i); ++j)
            m_fileCovered[i] =
                !m_folderCovered.at(j) && !link.at(j) && winpath::isSameOrBelow(m_fileReal.at(i), m_folderReal.at(j));

    for (qsizetype i = 0; i < nMapper; ++i) {
        const QString &mappe = listeMapper.at(i);
        d->addFolder(mappe);
        if (m_folderCovered.at(i))
            continue;
        if (link.at(i)) {
            m_folderFiles[i] = 1; // the link itself is one element
            ++antalFiler;
            continue;
        }
        // Counted without following links, as the delete goes: a link is one element.
        platform::TreeCount c;
        const int mapperFoer = antalMapper;
        platform::countTree(m_folderReal.at(i), c, [&](const platform::TreeCount &hidtil) {
            antalMapper = mapperFoer + int(hidtil.folders);
            pump();
        });
        antalMapper = mapperFoer + int(c.folders);
        m_folderFiles[i] = int(c.files);
        m_folderBytes[i] = c.bytes;
        antalFiler += int(c.files);
        totalSize += c.bytes;
    }
    pump(true);
    for (qsizetype i = 0; i < listeFiler.size(); ++i) {
        if (m_fileCovered.at(i))
            continue;
        totalSize += FilSize(m_fileReal.at(i));
        ++antalFiler;
    }
    pump(true);
    visTotal(false);
}

int CopyListWork::visSletProgress()
{
    const int procent = totalSize <= 0 ? 0 : int(qBound(qint64(0), posSize * 100 / totalSize, qint64(100)));
    deleteView()->setPercent(procent, localeNumber(antalFiler) + QStringLiteral(" (")
                                          + SizeCifre(qMax<qint64>(0, totalSize - posSize)) + QLatin1Char(')'));
    pump();
    return procent;
}

bool CopyListWork::SletMappeShell(const QString &path, bool tilPapirkurv)
{
    if (isDriveRoot(path))
        return false;
    QStringList monteret;
    const platform::FsResult r = tilPapirkurv ? platform::moveToTrash(path) : platform::deleteTree(path, &monteret);
    for (const QString &m : std::as_const(monteret))
        if (!m_mounted.contains(m))
            m_mounted << m;
    return r == platform::FsResult::Ok;
}

bool CopyListWork::SletFilPapirkurv(const QString &file)
{
    return platform::moveToTrash(file) == platform::FsResult::Ok;
}
