/*
 * Implements the recycle bin window, with free helpers for the paste rule and the label texts.
 * Every slow step goes through job, which runs a lambda on the global thread pool and hands its
 * result back on the window's thread; while one runs, m_optaget keeps the commands disabled.
 * Reading the bin goes hentPapirkurv, then visListe, then startOptaelling, whose streamed folder
 * sizes reach visSize and the count label. A restore goes GendanExecute (first job), gendanFase2
 * (questions, second job), then gendanSlut, all adding to one Resultat. Permanent delete and
 * emptying both end in sletElementer, and each finished restore or delete reads the bin again.
 */
#include "papirkurv.h"

#include "dialogs/hintedbuttons.h"
#include "dialogs/infUnit.h"
#include "dialogs/spmUnit.h"
#include "engine/engineui.h"
#include "engine/helpers.h"
#include "platform/files.h"
#include "platform/hostname.h"
#include "platform/winpath.h"
#include "trees/KopierPaste.h"

#include <QAction>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPromise>
#include <QSet>
#include <QStyle>
#include <QThreadPool>
#include <QToolButton>
#include <QTreeWidget>

using platform::FsResult;
using platform::TrashEntry;

namespace papirkurv {

// Turns the paste rule into a choice for one taken name. policy is passed by reference so an
// answer to the question holds for the rest of the restore.
Valg valgFor(int &policy, const std::function<Svar()> &ask)
{
    bool denne = false;
    // Only rule 3 asks. Example: the answer {1, false} sets policy to 1, so this entry and every
    // later one are overwritten without another question. The answer {3, true} keeps the rule at
    // 3, overwrites this entry, and asks again for the next.
    if (policy == 3) {
        const Svar svar = ask();
        policy = svar.policy;
        denne = svar.overwriteThis;
    }
    switch (policy) {
    case 1: return Valg::Overskriv;
    case 2: return Valg::Kopi;
    // Still 3 after asking means the answer applies to this entry alone, so overwriteThis decides.
    case 3: return denne ? Valg::Overskriv : Valg::Spring;
    // Rule 0 and any unknown value leave the entry in the trash.
    default: return Valg::Spring;
    }
}

QString antalTekst(int antal, qint64 bytes)
{
    // Only a count of exactly 1 takes the singular: 1 gives "1 element (", 0 and 2 give "elementer
    // (".
    return QLocale().toString(antal) + (antal == 1 ? QStringLiteral(" element (") : QStringLiteral(" elementer ("))
           + SizeKort(bytes) + QLatin1Char(')');
}

QString datoTekst(const QDateTime &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy hh:mm:ss")) : QString();
}

} // namespace papirkurv

namespace {

using namespace papirkurv;

// Runs work on the thread pool; the future carries what it reports.
template <typename T, typename Work>
QFuture<T> startJob(Work work)
{
    // The promise is shared so that both the pool lambda and this function can reach it. start()
    // runs before the future is returned, so watchers see the job as running from the beginning.
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, work]() mutable {
        // Cancellation never stops work from outside; the work itself has to check isCanceled on
        // the promise.
        work(*promise);
        promise->finish();
    });
    return future;
}

// Runs work on the thread pool and hands its one result to done on context's thread;
// nothing is handed on when context has gone.
template <typename T, typename Work, typename Done>
void job(QObject *context, Work work, Done done)
{
    // The watcher is a child of context. If context is destroyed first, the watcher goes with it
    // and the connection to context is dropped, so done never runs on a dead object.
    auto *watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context, [watcher, done] {
        const QFuture<T> f = watcher->future();
        // Deleted later rather than now, because this lambda is still running inside the watcher's
        // own signal.
        watcher->deleteLater();
        // done runs only when work added a result.
        if (f.resultCount() > 0)
            done(f.result());
    });
    watcher->setFuture(startJob<T>([work](QPromise<T> &p) { p.addResult(work()); }));
}

// The name the list shows: the original's own name, else the name in the trash.
QString navnAf(const TrashEntry &e)
{
    // A known original Windows path gives the name. Otherwise the last part of the host path is
    // used; with no '/', lastIndexOf gives -1 and mid(0) keeps the whole string.
    if (!e.originalPath.isEmpty())
        return winpath::fileName(e.originalPath);
    if (!e.originalHost.isEmpty())
        return platform::decodeHostName(e.originalHost.mid(e.originalHost.lastIndexOf('/') + 1));
    return platform::decodeHostName(e.name);
}

QString stedAf(const TrashEntry &e)
{
    if (!e.originalPath.isEmpty())
        return winpath::parent(e.originalPath);
    if (!e.originalHost.isEmpty())
        return platform::decodeHostPath(e.originalHost.left(std::max<qsizetype>(1, e.originalHost.lastIndexOf('/'))));
    return QStringLiteral("(ukendt)");
}

QString sizeAf(const TrashEntry &e)
{
    if (!e.hasFile)
        return QStringLiteral("mangler");
    // A negative size means the folder has not been counted yet.
    return e.size < 0 ? QStringLiteral("tælles ...") : SizeKort(e.size);
}

// A restore needs the entry to allow it and a Windows path to go back to; the rest count as
// ukendt.
bool kanGendannes(const TrashEntry &e) { return e.canRestore() && !e.originalPath.isEmpty(); }

// Drops the directorysizes lines of the entries that left their trash folders.
void glemStoerrelser(const QList<TrashEntry> &gone)
{
    // Names are grouped by trash folder so that forgetDirectorySizes is called once per folder.
    // Only folders are collected, and the set drops duplicate names.
    QHash<QByteArray, QSet<QByteArray>> byFolder;
    for (const TrashEntry &e : gone)
        if (e.isFolder)
            byFolder[e.folder.path].insert(e.name);
    for (auto it = byFolder.cbegin(); it != byFolder.cend(); ++it)
        platform::forgetDirectorySizes(it.key(), it.value());
}

QString flertal(int n, const char *en, const char *flere)
{
    // The singular text is used only for exactly 1.
    return QLocale().toString(n) + QLatin1Char(' ') + QString::fromUtf8(n == 1 ? en : flere);
}

} // namespace

// What a restore came to, gathered over its two jobs.
struct Tpapirkurvform::Resultat
{
    QStringList gendannet; // the Windows paths the entries came back to
    // Entries whose name was taken at their original place, left for the second phase.
    QList<TrashEntry> konflikter;
    QList<TrashEntry> ud; // left the trash (for directorysizes)
    QStringList fejl;     // could not be restored
    int sprunget = 0;     // name taken, left in the trash
    int ukendt = 0;       // no known place
    int overskrevet = 0;  // the entry at the place went to the trash first
};

Tpapirkurvform::Tpapirkurvform(PapirkurvHost &host, QWidget *parent) : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("papirkurvform"));
    setWindowTitle(QStringLiteral("Papirkurv"));
    auto *l = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    ui.overskrift = new QLabel(QStringLiteral("Papirkurv"), this);
    ui.overskrift->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt"));
    top->addWidget(ui.overskrift);
    top->addStretch();
    // The second text is the hint shown for the button.
    ui.infoKnap = hintedToolButton(QStringLiteral("Information"), QStringLiteral("Information: Papirkurv"), this);
    ui.infoKnap->setIcon(QIcon::fromTheme(QStringLiteral("dialog-information"),
                                          style()->standardIcon(QStyle::SP_MessageBoxInformation)));
    ui.infoKnap->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    top->addWidget(ui.infoKnap);
    ui.lukKnap = hintedToolButton(QStringLiteral("Luk"), QStringLiteral("Luk Papirkurv"), this);
    top->addWidget(ui.lukKnap);
    l->addLayout(top);

    auto *tekst =
        new QLabel(QStringLiteral("Slettede filer og mapper fra alle drev. De senest slettede står øverst."), this);
    tekst->setWordWrap(true);
    l->addWidget(tekst);

    ui.papirListe = new QTreeWidget(this);
    ui.papirListe->setObjectName(QStringLiteral("papirListe"));
    ui.papirListe->setHeaderLabels({QStringLiteral("Navn"), QStringLiteral("Oprindelig placering"),
                                    QStringLiteral("Slettet"), QStringLiteral("Størrelse")});
    ui.papirListe->setRootIsDecorated(false);
    ui.papirListe->setUniformRowHeights(true);
    ui.papirListe->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // With ActionsContextMenu, the list's right-click menu shows the actions added to it below:
    // Gendan and Slet permanent.
    ui.papirListe->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The place takes the width there is; the others keep theirs, so the size column is
    // always in view. (Fitting columns to their contents would measure every row.)
    QHeaderView *header = ui.papirListe->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(StedKolonne, QHeaderView::Stretch);
    header->resizeSection(NavnKolonne, 200);
    header->resizeSection(DatoKolonne, 140);
    header->resizeSection(SizeKolonne, 90);
    ui.papirListe->setToolTip(QStringLiteral("Vælg elementer: Ctrl+A vælger alle"));
    ui.papirListe->setStatusTip(ui.papirListe->toolTip());
    l->addWidget(ui.papirListe, 1);

    ui.antalLabel = new QLabel(this);
    ui.antalLabel->setObjectName(QStringLiteral("antalLabel"));
    l->addWidget(ui.antalLabel);

    const auto action = [this](const QString &caption, const QString &hint, const QString &icon,
                               QStyle::StandardPixmap reserve) {
        auto *a = new QAction(caption, this);
        a->setStatusTip(hint);
        a->setToolTip(hint);
        a->setIcon(QIcon::fromTheme(icon, style()->standardIcon(reserve)));
        return a;
    };
    ui.Gendan =
        action(QStringLiteral("Gendan"), QStringLiteral("Gendan valgte elementer på deres oprindelige placering"),
               QStringLiteral("edit-undo"), QStyle::SP_ArrowBack);
    ui.SletPermanent = action(QStringLiteral("Slet permanent"), QStringLiteral("Slet valgte elementer permanent: Del"),
                              QStringLiteral("edit-delete"), QStyle::SP_DialogDiscardButton);
    // WidgetWithChildrenShortcut lets Del and F5 act only while focus is inside this window, not
    // in other windows of the application.
    ui.SletPermanent->setShortcut(QKeySequence::Delete);
    ui.SletPermanent->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    ui.Toem = action(QStringLiteral("Tøm papirkurven"), QStringLiteral("Slet alle elementer i papirkurven permanent"),
                     QStringLiteral("trash-empty"), QStyle::SP_TrashIcon);
    ui.Opdater = action(QStringLiteral("Opdater"), QStringLiteral("Læs papirkurven igen: F5"),
                        QStringLiteral("view-refresh"), QStyle::SP_BrowserReload);
    ui.Opdater->setShortcut(Qt::Key_F5);
    ui.Opdater->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    auto *knapper = new QHBoxLayout;
    for (QAction *a : {ui.Gendan, ui.SletPermanent, ui.Toem, ui.Opdater}) {
        // The actions are added to the form itself so their shortcuts work anywhere in it. The
        // tool buttons only show the same actions.
        addAction(a);
        auto *b = new QToolButton(this);
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        knapper->addWidget(b);
    }
    ui.papirListe->addActions({ui.Gendan, ui.SletPermanent});
    knapper->addStretch();
    l->addLayout(knapper);

    connect(ui.infoKnap, &QToolButton::clicked, this,
            [this] { m_host.InfoHelp(QStringLiteral("Papirkurv.html"), QStringLiteral("Papirkurv")); });
    connect(ui.lukKnap, &QToolButton::clicked, this, [this] {
        // Inside an MDI area the subwindow is closed, not just this widget, so no empty frame is
        // left behind.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
    });
    connect(ui.Gendan, &QAction::triggered, this, &Tpapirkurvform::GendanExecute);
    connect(ui.SletPermanent, &QAction::triggered, this, &Tpapirkurvform::SletPermanentExecute);
    connect(ui.Toem, &QAction::triggered, this, &Tpapirkurvform::ToemExecute);
    connect(ui.Opdater, &QAction::triggered, this, &Tpapirkurvform::hentPapirkurv);
    connect(ui.papirListe, &QTreeWidget::itemSelectionChanged, this, &Tpapirkurvform::updateActions);

    // The window is at least 720 by 580, larger if its contents ask for more.
    resize(sizeHint().expandedTo(QSize(720, 580)));
    // Reading starts right away; the commands stay disabled until the list has arrived.
    hentPapirkurv();
}

Tpapirkurvform::~Tpapirkurvform()
{
    // Stops the size count before its next entry; the worker checks for cancellation only between
    // entries.
    if (m_sizeWatcher)
        m_sizeWatcher->cancel();
}

void Tpapirkurvform::setOptaget(bool optaget)
{
    m_optaget = optaget;
    updateActions();
}

void Tpapirkurvform::updateActions()
{
    const bool valgt = !ui.papirListe->selectedItems().isEmpty();
    // Emptying needs no selection, only a non-empty list; every command waits while a job runs.
    ui.Gendan->setEnabled(!m_optaget && valgt);
    ui.SletPermanent->setEnabled(!m_optaget && valgt);
    ui.Toem->setEnabled(!m_optaget && !m_entries.isEmpty());
    ui.Opdater->setEnabled(!m_optaget);
}

void Tpapirkurvform::hentPapirkurv()
{
    // An older count is cancelled and disconnected so that late results cannot write sizes by
    // index into the new list.
    if (m_sizeWatcher) {
        m_sizeWatcher->cancel();
        m_sizeWatcher->disconnect(this);
        m_sizeWatcher->deleteLater();
        m_sizeWatcher = nullptr;
    }
    // Each read takes a new generation. A listing that finishes after a newer read has started is
    // thrown away, so only the newest read is shown.
    const int generation = ++m_generation;
    setOptaget(true);
    // Set before the read, so the label reports counting until startOptaelling finishes or finds
    // nothing to count.
    m_taeller = true;
    ui.antalLabel->setText(QStringLiteral("Papirkurven læses ..."));
    // The places are looked up here, on the window's thread; only the folder listing runs in the
    // job.
    const platform::TrashPlaces places = platform::trashPlaces();
    job<QList<TrashEntry>>(
        // Sizes come after the list is shown, from the counting job.
        this, [places] { return platform::listTrash(platform::trashFolders(places), false); },
        [this, generation](const QList<TrashEntry> &entries) {
            if (generation != m_generation)
                return;
            visListe(entries);
            setOptaget(false);
            startOptaelling();
        });
}

void Tpapirkurvform::visListe(const QList<TrashEntry> &entries)
{
    // Row i of the list always shows m_entries[i]. visSize and valgte rely on this order, and the
    // item's UserRole holds the same index.
    m_entries = entries;
    m_total = 0;
    for (const TrashEntry &e : entries)
        m_total += std::max<qint64>(0, e.size);
    ui.papirListe->clear();
    const QIcon mappe = QIcon::fromTheme(QStringLiteral("folder"), style()->standardIcon(QStyle::SP_DirIcon));
    const QIcon fil = QIcon::fromTheme(QStringLiteral("text-x-generic"), style()->standardIcon(QStyle::SP_FileIcon));
    QList<QTreeWidgetItem *> items;
    items.reserve(entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        const TrashEntry &e = entries[i];
        auto *item = new QTreeWidgetItem({navnAf(e), stedAf(e), datoTekst(e.deletionDate), sizeAf(e)});
        item->setData(NavnKolonne, Qt::UserRole, i);
        item->setIcon(NavnKolonne, e.isFolder ? mappe : fil);
        item->setTextAlignment(SizeKolonne, Qt::AlignRight | Qt::AlignVCenter);
        item->setToolTip(NavnKolonne, e.shownPath());
        items.append(item);
    }
    // All rows are added in one call rather than one at a time.
    ui.papirListe->addTopLevelItems(items);
    visAntal();
    emit listeVist();
}

void Tpapirkurvform::startOptaelling()
{
    QList<QPair<int, TrashEntry>> mapper;
    // Only entries that have a file and no known size are counted. Each one is copied with its
    // index so the worker never touches m_entries.
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].hasFile && m_entries[i].size < 0)
            mapper.append({i, m_entries[i]});
    // Nothing to count: the list is already complete, so klar is emitted at once.
    if (mapper.isEmpty()) {
        m_taeller = false;
        visAntal();
        emit klar();
        return;
    }
    m_sizeWatcher = new QFutureWatcher<QPair<int, qint64>>(this);
    auto *watcher = m_sizeWatcher;
    // Results arrive in batches. Each batch updates its rows first and the count label once at the
    // end.
    connect(watcher, &QFutureWatcherBase::resultsReadyAt, this, [this, watcher](int begin, int end) {
        for (int k = begin; k < end; ++k) {
            const QPair<int, qint64> r = watcher->resultAt(k);
            visSize(r.first, r.second);
        }
        visAntal();
    });
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        // A watcher that is no longer current must not clear m_sizeWatcher or emit klar for the
        // new list.
        if (watcher != m_sizeWatcher)
            return;
        m_sizeWatcher = nullptr;
        watcher->deleteLater();
        m_taeller = false;
        visAntal();
        emit klar();
    });
    watcher->setFuture(startJob<QPair<int, qint64>>([mapper](QPromise<QPair<int, qint64>> &p) {
        std::atomic<bool> stop{false};
        for (const auto &[index, entry] : mapper) {
            // Checked before each entry, so a cancel takes effect once the entry being counted is
            // done.
            if (p.isCanceled())
                return;
            const qint64 size = platform::trashEntrySize(entry, &stop);
            p.addResult(QPair<int, qint64>(index, size));
        }
    }));
}

void Tpapirkurvform::visSize(int index, qint64 size)
{
    // An index outside the list or a failed count (negative) changes nothing.
    if (index < 0 || index >= m_entries.size() || size < 0)
        return;
    // The total changes by the difference. Example: an entry held at -1, counting as 0, becomes
    // 4096, so the total grows by 4096; if a size of 100 becomes 150, it grows by 50.
    m_total += size - std::max<qint64>(0, m_entries[index].size);
    m_entries[index].size = size;
    // topLevelItem returns null when no row has that index.
    if (QTreeWidgetItem *item = ui.papirListe->topLevelItem(index))
        item->setText(SizeKolonne, SizeKort(size));
}

void Tpapirkurvform::visAntal()
{
    if (m_entries.isEmpty()) {
        ui.antalLabel->setText(QStringLiteral("Papirkurven er tom."));
        return;
    }
    ui.antalLabel->setText(QStringLiteral("Papirkurven: ") + antalTekst(int(m_entries.size()), m_total)
                           + (m_taeller ? QStringLiteral(", størrelserne tælles ...") : QString()));
}

QList<int> Tpapirkurvform::valgte() const
{
    QList<int> out;
    for (QTreeWidgetItem *item : ui.papirListe->selectedItems())
        out.append(item->data(NavnKolonne, Qt::UserRole).toInt());
    // Sorted indices keep restore and delete in list order, whatever order the rows were clicked
    // in.
    std::sort(out.begin(), out.end());
    return out;
}

void Tpapirkurvform::GendanExecute()
{
    // The command does nothing while a job runs, even if called without the disabled action.
    if (m_optaget)
        return;
    const QList<int> idx = valgte();
    if (idx.isEmpty()) {
        Tinfform::vis(QStringLiteral("Der skal vælges elementer, der skal gendannes."));
        return;
    }
    // The count of entries that cannot be restored is kept here and copied into the first job as
    // base, so it reaches the final report.
    auto r = std::make_shared<Resultat>();
    QList<TrashEntry> kan;
    for (int i : idx) {
        if (kanGendannes(m_entries[i]))
            kan.append(m_entries[i]);
        else
            ++r->ukendt;
    }
    // When none of the selected entries can be restored, only a message is shown and no job
    // starts.
    if (kan.isEmpty()) {
        Tinfform::vis(
            idx.size() == 1
                ? QStringLiteral(
                    "Elementet kan ikke gendannes.\rDets oprindelige placering er ukendt, eller filen mangler.")
                : QStringLiteral(
                    "Elementerne kan ikke gendannes.\rDeres oprindelige placering er ukendt, eller filerne mangler."));
        return;
    }
    setOptaget(true);
    // First every entry goes back where its name is free; the taken names wait for the
    // paste rule and its question on this thread.
    job<Resultat>(
        this,
        [kan, base = *r] {
            Resultat res = base;
            for (const TrashEntry &e : kan) {
                // The first attempt goes to the entry's original host path. Exists means the name
                // is taken; those entries wait for the questions.
                const FsResult fr = platform::restoreTrashEntry(e, e.originalHost);
                if (fr == FsResult::Ok) {
                    res.gendannet.append(e.originalPath);
                    res.ud.append(e);
                } else if (fr == FsResult::Exists) {
                    res.konflikter.append(e);
                } else {
                    res.fejl.append(e.originalPath);
                }
            }
            // Runs on the worker thread, only for the entries that really left the trash.
            glemStoerrelser(res.ud);
            return res;
        },
        [this](const Resultat &res) {
            // A shared copy that the questions in phase 2 add to and whose copy goes into its job.
            auto r = std::make_shared<Resultat>(res);
            const QList<TrashEntry> konflikter = r->konflikter;
            gendanFase2(konflikter, r);
        });
}

void Tpapirkurvform::gendanFase2(const QList<TrashEntry> &konflikter, std::shared_ptr<Resultat> r)
{
    if (konflikter.isEmpty()) {
        gendanSlut(r);
        return;
    }
    // The rule is read once per restore; valgFor may change this local copy for the remaining
    // conflicts.
    int policy = m_host.pasteRule();
    QList<QPair<TrashEntry, Valg>> valg;
    for (const TrashEntry &e : konflikter) {
        // The question is asked here on the window's thread, for one taken name at a time, before
        // any more file work starts.
        const Valg v = valgFor(policy, [&e] {
            const ConflictAnswer a =
                engineUi().askConflict(winpath::parent(e.originalPath), winpath::fileName(e.originalPath));
            return Svar{int(a.policy), a.overwriteThis};
        });
        if (v == Valg::Spring)
            ++r->sprunget;
        else
            valg.append({e, v});
    }
    // When every conflict was skipped, there is no second job.
    if (valg.isEmpty()) {
        gendanSlut(r);
        return;
    }
    job<Resultat>(
        this,
        [valg, base = *r] {
            Resultat res = base;
            QList<TrashEntry> ud;
            for (const auto &[e, v] : valg) {
                QString target = e.originalPath;
                FsResult fr = FsResult::Ok;
                if (v == Valg::Overskriv) {
                    // What holds the name goes to the trash, never lost, before the entry
                    // takes its place.
                    fr = platform::moveToTrash(target);
                    if (fr == FsResult::Ok)
                        ++res.overskrevet;
                } else {
                    // A copy gets a new name at the same place, chosen with "Kopi" and checked
                    // against names already taken.
                    target = TKopierPaste::getNewCopyName(target, QStringLiteral("Kopi"),
                                                          [](const QString &p) { return platform::nameTaken(p); });
                }
                if (fr == FsResult::Ok)
                    fr = platform::restoreTrashEntry(e, target);
                if (fr == FsResult::Ok) {
                    // The path actually used, copy name included, so gendanSlut refreshes the
                    // right folder.
                    res.gendannet.append(target);
                    ud.append(e);
                } else {
                    res.fejl.append(e.originalPath);
                }
            }
            glemStoerrelser(ud);
            return res;
        },
        [this](const Resultat &res) { gendanSlut(std::make_shared<Resultat>(res)); });
}

void Tpapirkurvform::gendanSlut(const std::shared_ptr<Resultat> &r)
{
    QStringList mapper;
    for (const QString &p : std::as_const(r->gendannet)) {
        // Folders are collected without regard to case, as Windows paths are compared: C:\A\x and
        // c:\a\y give one folder.
        const QString mappe = winpath::parent(p);
        if (!mapper.contains(mappe, Qt::CaseInsensitive))
            mapper.append(mappe);
    }
    if (!mapper.isEmpty())
        m_host.opdaterStifindere(mapper);
    m_host.UdskrivInfo(QStringLiteral("Der blev gendannet ") + QLocale().toString(r->gendannet.size()));

    QStringList tekst;
    if (r->overskrevet > 0)
        tekst << flertal(r->overskrevet, "element med samme navn blev flyttet til papirkurven.",
                         "elementer med samme navn blev flyttet til papirkurven.");
    if (r->sprunget > 0)
        tekst << flertal(r->sprunget, "element blev ikke gendannet, da navnet er optaget.",
                         "elementer blev ikke gendannet, da navnene er optaget.");
    if (r->ukendt > 0)
        tekst << flertal(r->ukendt, "element kan ikke gendannes, da placeringen er ukendt.",
                         "elementer kan ikke gendannes, da placeringen er ukendt.");
    if (r->fejl.size() == 1)
        tekst << QStringLiteral("Der opstod en fejl. Elementet: \r") + r->fejl.first()
                     + QStringLiteral("\rblev ikke gendannet.\rMåske mangler der rettigheder dertil.");
    else if (r->fejl.size() > 1)
        tekst << QStringLiteral("Der opstod en fejl. ")
                     + flertal(int(r->fejl.size()), "", "elementer blev ikke gendannet.")
                     + QStringLiteral("\rMåske mangler der rettigheder dertil.");
    // Cleared first because hentPapirkurv sets it again for its own read.
    setOptaget(false);
    hentPapirkurv();
    // The texts use '\r' as the line break, so the parts show one per line.
    if (!tekst.isEmpty())
        Tinfform::vis(tekst.join(QLatin1Char('\r')));
    emit handlingSlut();
}

void Tpapirkurvform::SletPermanentExecute()
{
    if (m_optaget)
        return;
    const QList<int> idx = valgte();
    if (idx.isEmpty()) {
        Tinfform::vis(QStringLiteral("Der skal vælges elementer, der skal slettes."));
        return;
    }
    QList<TrashEntry> entries;
    QStringList filer, mapper;
    for (int i : idx) {
        entries.append(m_entries[i]);
        (m_entries[i].isFolder ? mapper : filer).append(m_entries[i].shownPath());
    }
    // The usual question before a permanent delete, unless the user chose "Aldrig".
    if (m_host.askRule() != 2 && !engineUi().confirmDelete(filer, mapper, false))
        return;
    // The entries are copied, not indices, because the list is read again before the job ends.
    sletElementer(entries, false);
}

void Tpapirkurvform::ToemExecute()
{
    if (m_optaget)
        return;
    // Set at once so no second command starts while the bin is read and counted.
    setOptaget(true);
    // The question names what is in the trash now, all counted; only that is removed.
    const platform::TrashPlaces places = platform::trashPlaces();
    job<QList<TrashEntry>>(
        this,
        [places] {
            QList<TrashEntry> entries = platform::listTrash(platform::trashFolders(places));
            // Every size is counted in the job before the question, so the total it names is
            // complete.
            for (TrashEntry &e : entries)
                if (e.size < 0 && e.hasFile)
                    e.size = platform::trashEntrySize(e);
            return entries;
        },
        [this](const QList<TrashEntry> &entries) {
            // Cleared before the question: a "no" just ends here with the commands enabled again.
            setOptaget(false);
            if (entries.isEmpty()) {
                // An already empty bin gets a message, and the list is read again so the window
                // matches.
                Tinfform::vis(QStringLiteral("Papirkurven er tom."));
                hentPapirkurv();
                return;
            }
            qint64 total = 0;
            for (const TrashEntry &e : entries)
                total += std::max<qint64>(0, e.size);
            if (!Tspform::spoerg(QStringLiteral("Skal papirkurven tømmes?\r") + antalTekst(int(entries.size()), total)
                                 + QStringLiteral(" slettes permanent.")))
                return;
            // Only the entries named in the question are removed.
            sletElementer(entries, true);
        });
}

void Tpapirkurvform::sletElementer(const QList<TrashEntry> &entries, bool toem)
{
    setOptaget(true);
    job<QStringList>(
        this,
        [entries] {
            QStringList fejl;
            QList<TrashEntry> ud;
            for (const TrashEntry &e : entries) {
                // A failed delete leaves its entry in place. Its shown path is collected for the
                // message, and its sizes are not forgotten.
                if (platform::deleteTrashEntry(e) == FsResult::Ok)
                    ud.append(e);
                else
                    fejl.append(e.shownPath());
            }
            glemStoerrelser(ud);
            return fejl;
        },
        [this, n = int(entries.size()), toem](const QStringList &fejl) {
            setOptaget(false);
            hentPapirkurv();
            // "Papirkurven blev tømt" appears only after emptying without failures; otherwise the
            // number actually deleted is reported, for example 5 entries with 2 failures gives 3.
            m_host.UdskrivInfo(toem && fejl.isEmpty() ? QStringLiteral("Papirkurven blev tømt")
                                                      : QStringLiteral("Der blev slettet permanent: ")
                                                            + QLocale().toString(n - int(fejl.size())));
            if (fejl.size() == 1)
                Tinfform::vis(QStringLiteral("Der opstod en fejl. Elementet: \r") + fejl.first()
                              + QStringLiteral("\rblev ikke slettet.\rMåske mangler der rettigheder dertil."));
            else if (fejl.size() > 1)
                Tinfform::vis(QStringLiteral("Der opstod en fejl. ")
                              + flertal(int(fejl.size()), "", "elementer blev ikke slettet.")
                              + QStringLiteral("\rMåske mangler der rettigheder dertil."));
            emit handlingSlut();
        });
}

void Tpapirkurvform::closeEvent(QCloseEvent *event)
{
    // Closing stops the count between entries, the same as the destructor does.
    if (m_sizeWatcher)
        m_sizeWatcher->cancel();
    QWidget::closeEvent(event);
}
