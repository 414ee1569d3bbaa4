/*
 * Shows the trash of all drives in a list and restores, permanently deletes or empties it. Every
 * file operation runs on the thread pool, and its result is handed back to the window thread.
 * loadTrash lists the entries, showList fills rows that each store their index into m_entries, and
 * startCount then counts unknown sizes in the background, row by row. A restore runs in two jobs:
 * free names first, then the taken ones once the paste rule or a question decides each. m_busy
 * disables the actions while a job runs, and m_generation drops a listing that a newer one has
 * overtaken.
 */
#include "trashform.h"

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

namespace trashWindow {

// policy follows the paste rule: 1 overwrite, 2 copy, 3 ask, anything else skip. On 3 the answer's
// policy replaces it for the caller's later entries, so an answer of 1 makes every later conflict
// an overwrite with no question. An answer that keeps 3 decides this entry alone by overwriteThis.
Choice choiceFor(int &policy, const std::function<Answer()> &ask)
{
    bool denne = false;
    if (policy == 3) {
        const Answer svar = ask();
        policy = svar.policy;
        denne = svar.overwriteThis;
    }
    switch (policy) {
    case 1: return Choice::Overwrite;
    case 2: return Choice::Copy;
    case 3: return denne ? Choice::Overwrite : Choice::Skip;
    default: return Choice::Skip;
    }
}

QString countText(int count, qint64 bytes)
{
    // The count is in locale form with the Danish singular or plural, followed by the byte size in
    // parentheses.
    return QLocale().toString(count) + (count == 1 ? QStringLiteral(" element (") : QStringLiteral(" elementer ("))
           + SizeKort(bytes) + QLatin1Char(')');
}

QString dateText(const QDateTime &d)
{
    // An entry without a valid deletion date shows an empty cell.
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy hh:mm:ss")) : QString();
}

} // namespace trashWindow

namespace {

using namespace trashWindow;

// Runs work on the thread pool; the future carries what it reports.
template <typename T, typename Work>
QFuture<T> startJob(Work work)
{
    // The promise is shared with the pool task, so it lives until the task finishes it although
    // this function returns at once. It is started before the future is handed out.
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, work]() mutable {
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
    // The watcher is a child of context, so it goes when context is destroyed and done is never
    // called. The connection's context also runs done on context's thread.
    auto *watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context, [watcher, done] {
        const QFuture<T> f = watcher->future();
        watcher->deleteLater();
        // Without a reported result, done is not called.
        if (f.resultCount() > 0)
            done(f.result());
    });
    watcher->setFuture(startJob<T>([work](QPromise<T> &p) { p.addResult(work()); }));
}

// The name the list shows: the original's own name, else the name in the trash.
QString nameOf(const TrashEntry &e)
{
    if (!e.originalPath.isEmpty())
        return winpath::fileName(e.originalPath);
    // Without a Windows path, the name is the part of the original host path after the last '/',
    // decoded.
    if (!e.originalHost.isEmpty())
        return platform::decodeHostName(e.originalHost.mid(e.originalHost.lastIndexOf('/') + 1));
    return platform::decodeHostName(e.name);
}

QString locationOf(const TrashEntry &e)
{
    if (!e.originalPath.isEmpty())
        return winpath::parent(e.originalPath);
    // Keeps what comes before the last '/', but at least one character, so '/a' gives '/'.
    if (!e.originalHost.isEmpty())
        return platform::decodeHostPath(e.originalHost.left(std::max<qsizetype>(1, e.originalHost.lastIndexOf('/'))));
    return QStringLiteral("(ukendt)");
}

QString sizeAf(const TrashEntry &e)
{
    if (!e.hasFile)
        return QStringLiteral("mangler");
    // A negative size means not counted yet; the counting job replaces it.
    return e.size < 0 ? QStringLiteral("tælles ...") : SizeKort(e.size);
}

// Restoring goes to originalPath, so an entry without one cannot be restored even when the entry
// itself allows it.
bool canRestore(const TrashEntry &e) { return e.canRestore() && !e.originalPath.isEmpty(); }

// Drops the directorysizes lines of the entries that left their trash folders.
void forgetSizes(const QList<TrashEntry> &gone)
{
    // Only folder entries are collected, grouped by trash folder, so forgetDirectorySizes is
    // called once per folder with all its names.
    QHash<QByteArray, QSet<QByteArray>> byFolder;
    for (const TrashEntry &e : gone)
        if (e.isFolder)
            byFolder[e.folder.path].insert(e.name);
    for (auto it = byFolder.cbegin(); it != byFolder.cend(); ++it)
        platform::forgetDirectorySizes(it.key(), it.value());
}

QString plural(int n, const char *en, const char *flere)
{
    // n equal to 1 picks the first text; the number comes first, in locale form.
    return QLocale().toString(n) + QLatin1Char(' ') + QString::fromUtf8(n == 1 ? en : flere);
}

} // namespace

// What a restore came to, gathered over its two jobs.
struct TrashForm::Result
{
    QStringList restored; // the Windows paths the entries came back to
    // Entries whose name was taken in the first job, decided in restorePhase2.
    QList<TrashEntry> conflicts;
    QList<TrashEntry> left; // left the trash (for directorysizes)
    QStringList failed;     // could not be restored
    int skipped = 0;        // name taken, left in the trash
    int unknown = 0;        // no known place
    int overwritten = 0;    // the entry at the place went to the trash first
};

TrashForm::TrashForm(RecycleBinHost &host, QWidget *parent) : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("papirkurvform"));
    setWindowTitle(QStringLiteral("Papirkurv"));
    auto *l = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    ui.heading = new QLabel(QStringLiteral("Papirkurv"), this);
    ui.heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt"));
    top->addWidget(ui.heading);
    top->addStretch();
    ui.infoButton = hintedToolButton(QStringLiteral("Information"), QStringLiteral("Information: Papirkurv"), this);
    ui.infoButton->setIcon(QIcon::fromTheme(QStringLiteral("dialog-information"),
                                            style()->standardIcon(QStyle::SP_MessageBoxInformation)));
    ui.infoButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    top->addWidget(ui.infoButton);
    ui.closeButton = hintedToolButton(QStringLiteral("Luk"), QStringLiteral("Luk Papirkurv"), this);
    top->addWidget(ui.closeButton);
    l->addLayout(top);

    auto *tekst =
        new QLabel(QStringLiteral("Slettede filer og mapper fra alle drev. De senest slettede står øverst."), this);
    tekst->setWordWrap(true);
    l->addWidget(tekst);

    ui.trashList = new QTreeWidget(this);
    ui.trashList->setObjectName(QStringLiteral("papirListe"));
    ui.trashList->setHeaderLabels({QStringLiteral("Navn"), QStringLiteral("Oprindelig placering"),
                                   QStringLiteral("Slettet"), QStringLiteral("Størrelse")});
    ui.trashList->setRootIsDecorated(false);
    ui.trashList->setUniformRowHeights(true);
    ui.trashList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ui.trashList->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The place takes the width there is; the others keep theirs, so the size column is
    // always in view. (Fitting columns to their contents would measure every row.)
    QHeaderView *header = ui.trashList->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(PlaceColumn, QHeaderView::Stretch);
    header->resizeSection(NameColumn, 200);
    header->resizeSection(DateColumn, 140);
    header->resizeSection(SizeColumn, 90);
    ui.trashList->setToolTip(QStringLiteral("Vælg elementer: Ctrl+A vælger alle"));
    ui.trashList->setStatusTip(ui.trashList->toolTip());
    l->addWidget(ui.trashList, 1);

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
    ui.Restore =
        action(QStringLiteral("Gendan"), QStringLiteral("Gendan valgte elementer på deres oprindelige placering"),
               QStringLiteral("edit-undo"), QStyle::SP_ArrowBack);
    ui.DeletePermanently =
        action(QStringLiteral("Slet permanent"), QStringLiteral("Slet valgte elementer permanent: Del"),
               QStringLiteral("edit-delete"), QStyle::SP_DialogDiscardButton);
    ui.DeletePermanently->setShortcut(QKeySequence::Delete);
    // The shortcut acts only while focus is inside this form or its children, so Del in other
    // windows does not delete from the trash.
    ui.DeletePermanently->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    ui.Empty = action(QStringLiteral("Tøm papirkurven"), QStringLiteral("Slet alle elementer i papirkurven permanent"),
                      QStringLiteral("trash-empty"), QStyle::SP_TrashIcon);
    ui.Opdater = action(QStringLiteral("Opdater"), QStringLiteral("Læs papirkurven igen: F5"),
                        QStringLiteral("view-refresh"), QStyle::SP_BrowserReload);
    ui.Opdater->setShortcut(Qt::Key_F5);
    ui.Opdater->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    auto *knapper = new QHBoxLayout;
    for (QAction *a : {ui.Restore, ui.DeletePermanently, ui.Empty, ui.Opdater}) {
        // Added to the form itself so the Del and F5 shortcuts work; the tool buttons only show
        // the actions.
        addAction(a);
        auto *b = new QToolButton(this);
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        knapper->addWidget(b);
    }
    // The list's context menu offers only restore and permanent delete.
    ui.trashList->addActions({ui.Restore, ui.DeletePermanently});
    knapper->addStretch();
    l->addLayout(knapper);

    connect(ui.infoButton, &QToolButton::clicked, this,
            [this] { m_host.InfoHelp(QStringLiteral("Papirkurv.html"), QStringLiteral("Papirkurv")); });
    connect(ui.closeButton, &QToolButton::clicked, this, [this] {
        // Inside an MDI area the subwindow is closed, otherwise the form itself.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
    });
    connect(ui.Restore, &QAction::triggered, this, &TrashForm::RestoreExecute);
    connect(ui.DeletePermanently, &QAction::triggered, this, &TrashForm::DeletePermanentlyExecute);
    connect(ui.Empty, &QAction::triggered, this, &TrashForm::EmptyExecute);
    connect(ui.Opdater, &QAction::triggered, this, &TrashForm::loadTrash);
    connect(ui.trashList, &QTreeWidget::itemSelectionChanged, this, &TrashForm::updateActions);

    resize(sizeHint().expandedTo(QSize(720, 580)));
    // The first listing starts at once; the count line shows 'Papirkurven læses ...' until it
    // arrives.
    loadTrash();
}

TrashForm::~TrashForm()
{
    // Cancelling makes the counting task stop between entries; the watcher is a child of the form
    // and goes with it.
    if (m_sizeWatcher)
        m_sizeWatcher->cancel();
}

void TrashForm::setBusy(bool busy)
{
    // Every change of m_busy passes here, so the actions follow it.
    m_busy = busy;
    updateActions();
}

void TrashForm::updateActions()
{
    const bool valgt = !ui.trashList->selectedItems().isEmpty();
    ui.Restore->setEnabled(!m_busy && valgt);
    ui.DeletePermanently->setEnabled(!m_busy && valgt);
    // Emptying needs no selection, only a listing with entries.
    ui.Empty->setEnabled(!m_busy && !m_entries.isEmpty());
    ui.Opdater->setEnabled(!m_busy);
}

void TrashForm::loadTrash()
{
    // The counting of an earlier listing is stopped and cut off, so its late sizes never land on
    // the rows of the new list, whose indices may differ.
    if (m_sizeWatcher) {
        m_sizeWatcher->cancel();
        m_sizeWatcher->disconnect(this);
        m_sizeWatcher->deleteLater();
        m_sizeWatcher = nullptr;
    }
    // Each listing takes a new number; one that finishes after a newer one has started is dropped
    // in the callback.
    const int generation = ++m_generation;
    setBusy(true);
    // Marks sizes as still being counted until startCount finishes.
    m_counter = true;
    ui.antalLabel->setText(QStringLiteral("Papirkurven læses ..."));
    const platform::TrashPlaces places = platform::trashPlaces();
    job<QList<TrashEntry>>(
        // Sizes come after the list is shown, from the counting job.
        this, [places] { return platform::listTrash(platform::trashFolders(places), false); },
        [this, generation](const QList<TrashEntry> &entries) {
            if (generation != m_generation)
                return;
            showList(entries);
            setBusy(false);
            startCount();
        });
}

void TrashForm::showList(const QList<TrashEntry> &entries)
{
    m_entries = entries;
    m_total = 0;
    // Entries of unknown size add nothing to the total; showSize adds them as they are counted.
    for (const TrashEntry &e : entries)
        m_total += std::max<qint64>(0, e.size);
    ui.trashList->clear();
    const QIcon mappe = QIcon::fromTheme(QStringLiteral("folder"), style()->standardIcon(QStyle::SP_DirIcon));
    const QIcon fil = QIcon::fromTheme(QStringLiteral("text-x-generic"), style()->standardIcon(QStyle::SP_FileIcon));
    QList<QTreeWidgetItem *> items;
    items.reserve(entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        const TrashEntry &e = entries[i];
        auto *item = new QTreeWidgetItem({nameOf(e), locationOf(e), dateText(e.deletionDate), sizeAf(e)});
        // The row keeps its index into m_entries. Rows are added in entry order, so row i is entry
        // i, which showSize relies on.
        item->setData(NameColumn, Qt::UserRole, i);
        item->setIcon(NameColumn, e.isFolder ? mappe : fil);
        item->setTextAlignment(SizeColumn, Qt::AlignRight | Qt::AlignVCenter);
        item->setToolTip(NameColumn, e.shownPath());
        items.append(item);
    }
    // All rows are added in one call instead of one at a time.
    ui.trashList->addTopLevelItems(items);
    showCount();
    emit listShown();
}

void TrashForm::startCount()
{
    // Only entries that have a file and no size yet are counted; each carries its index, so every
    // result names its row.
    QList<QPair<int, TrashEntry>> mapper;
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].hasFile && m_entries[i].size < 0)
            mapper.append({i, m_entries[i]});
    // With nothing to count, the listing is complete at once and ready() follows immediately.
    if (mapper.isEmpty()) {
        m_counter = false;
        showCount();
        emit ready();
        return;
    }
    m_sizeWatcher = new QFutureWatcher<QPair<int, qint64>>(this);
    auto *watcher = m_sizeWatcher;
    // Results arrive in ranges on the window thread; each updates its row, and the count line is
    // redrawn once per range.
    connect(watcher, &QFutureWatcherBase::resultsReadyAt, this, [this, watcher](int begin, int end) {
        for (int k = begin; k < end; ++k) {
            const QPair<int, qint64> r = watcher->resultAt(k);
            showSize(r.first, r.second);
        }
        showCount();
    });
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        // A finished signal from a watcher that is no longer current changes nothing.
        if (watcher != m_sizeWatcher)
            return;
        m_sizeWatcher = nullptr;
        watcher->deleteLater();
        m_counter = false;
        showCount();
        emit ready();
    });
    watcher->setFuture(startJob<QPair<int, qint64>>([mapper](QPromise<QPair<int, qint64>> &p) {
        std::atomic<bool> stop{false};
        for (const auto &[index, entry] : mapper) {
            // Cancel is checked between entries, so the entry being counted is counted to its end
            // first.
            if (p.isCanceled())
                return;
            const qint64 size = platform::trashEntrySize(entry, &stop);
            p.addResult(QPair<int, qint64>(index, size));
        }
    }));
}

void TrashForm::showSize(int index, qint64 size)
{
    // Ignores an index outside the current list and a size the count could not give.
    if (index < 0 || index >= m_entries.size() || size < 0)
        return;
    // The total moves by the difference: an unknown size counted as 0 before, so an entry counted
    // at 500 bytes adds 500.
    m_total += size - std::max<qint64>(0, m_entries[index].size);
    m_entries[index].size = size;
    if (QTreeWidgetItem *item = ui.trashList->topLevelItem(index))
        item->setText(SizeColumn, SizeKort(size));
}

void TrashForm::showCount()
{
    if (m_entries.isEmpty()) {
        ui.antalLabel->setText(QStringLiteral("Papirkurven er tom."));
        return;
    }
    ui.antalLabel->setText(QStringLiteral("Papirkurven: ") + countText(int(m_entries.size()), m_total)
                           + (m_counter ? QStringLiteral(", størrelserne tælles ...") : QString()));
}

QList<int> TrashForm::selectedEntries() const
{
    QList<int> out;
    for (QTreeWidgetItem *item : ui.trashList->selectedItems())
        out.append(item->data(NameColumn, Qt::UserRole).toInt());
    // Sorted, so entries are handled in list order whatever order they were selected in.
    std::sort(out.begin(), out.end());
    return out;
}

void TrashForm::RestoreExecute()
{
    if (m_busy)
        return;
    const QList<int> idx = selectedEntries();
    if (idx.isEmpty()) {
        Tinfform::showMessage(QStringLiteral("Der skal vælges elementer, der skal gendannes."));
        return;
    }
    auto r = std::make_shared<Result>();
    QList<TrashEntry> kan;
    // Entries without an original path or a restorable file are counted as unknown and never reach
    // the job.
    for (int i : idx) {
        if (canRestore(m_entries[i]))
            kan.append(m_entries[i]);
        else
            ++r->unknown;
    }
    if (kan.isEmpty()) {
        Tinfform::showMessage(
            idx.size() == 1
                ? QStringLiteral(
                    "Elementet kan ikke gendannes.\rDets oprindelige placering er ukendt, eller filen mangler.")
                : QStringLiteral(
                    "Elementerne kan ikke gendannes.\rDeres oprindelige placering er ukendt, eller filerne mangler."));
        return;
    }
    setBusy(true);
    // First every entry goes back where its name is free; the taken names wait for the
    // paste rule and its question on this thread.
    job<Result>(
        this,
        [kan, base = *r] {
            // The job starts from a copy of the count of unknown entries, so phase two and the
            // final report keep it.
            Result res = base;
            for (const TrashEntry &e : kan) {
                const FsResult fr = platform::restoreTrashEntry(e, e.originalHost);
                if (fr == FsResult::Ok) {
                    res.restored.append(e.originalPath);
                    res.left.append(e);
                } else if (fr == FsResult::Exists) {
                    res.conflicts.append(e);
                } else {
                    res.failed.append(e.originalPath);
                }
            }
            // Runs in the job, after the restores, for the entries that left the trash.
            forgetSizes(res.left);
            return res;
        },
        [this](const Result &res) {
            auto r = std::make_shared<Result>(res);
            const QList<TrashEntry> conflicts = r->conflicts;
            // Back on the window thread, where the conflict questions can be asked.
            restorePhase2(conflicts, r);
        });
}

void TrashForm::restorePhase2(const QList<TrashEntry> &conflicts, std::shared_ptr<Result> r)
{
    if (conflicts.isEmpty()) {
        restoreEnd(r);
        return;
    }
    // A local copy of the paste rule: choiceFor may change it after a question, and the change
    // holds only for the rest of this restore.
    int policy = m_host.pasteRule();
    QList<QPair<TrashEntry, Choice>> valg;
    for (const TrashEntry &e : conflicts) {
        const Choice v = choiceFor(policy, [this, &e] {
            const ConflictAnswer a =
                m_host.questions().askConflict(winpath::parent(e.originalPath), winpath::fileName(e.originalPath));
            return Answer{int(a.policy), a.overwriteThis};
        });
        // Skipped entries stay in the trash and are only counted.
        if (v == Choice::Skip)
            ++r->skipped;
        else
            valg.append({e, v});
    }
    if (valg.isEmpty()) {
        restoreEnd(r);
        return;
    }
    job<Result>(
        this,
        [valg, base = *r] {
            Result res = base;
            // A list of its own, because the entries of the first job already had their sizes
            // forgotten.
            QList<TrashEntry> left;
            for (const auto &[e, v] : valg) {
                QString target = e.originalPath;
                FsResult fr = FsResult::Ok;
                if (v == Choice::Overwrite) {
                    // What holds the name goes to the trash, never lost, before the entry
                    // takes its place.
                    fr = platform::moveToTrash(target);
                    // If moving the taken name to the trash fails, the entry is not restored and
                    // counts as failed.
                    if (fr == FsResult::Ok)
                        ++res.overwritten;
                } else {
                    // Copy: a new name built with 'Kopi' that platform::nameTaken reports as free.
                    target = TKopierPaste::getNewCopyName(target, QStringLiteral("Kopi"),
                                                          [](const QString &p) { return platform::nameTaken(p); });
                }
                if (fr == FsResult::Ok)
                    fr = platform::restoreTrashEntry(e, target);
                if (fr == FsResult::Ok) {
                    res.restored.append(target);
                    left.append(e);
                } else {
                    res.failed.append(e.originalPath);
                }
            }
            forgetSizes(left);
            return res;
        },
        [this](const Result &res) { restoreEnd(std::make_shared<Result>(res)); });
}

void TrashForm::restoreEnd(const std::shared_ptr<Result> &r)
{
    // Each folder that received an entry is named once, compared ignoring case as Windows paths
    // are, and the explorers are updated in one call.
    QStringList mapper;
    for (const QString &p : std::as_const(r->restored)) {
        const QString mappe = winpath::parent(p);
        if (!mapper.contains(mappe, Qt::CaseInsensitive))
            mapper.append(mappe);
    }
    if (!mapper.isEmpty())
        m_host.updateExplorers(mapper);
    m_host.UdskrivInfo(QStringLiteral("Der blev gendannet ") + QLocale().toString(r->restored.size()));

    QStringList tekst;
    if (r->overwritten > 0)
        tekst << plural(r->overwritten, "element med samme navn blev flyttet til papirkurven.",
                        "elementer med samme navn blev flyttet til papirkurven.");
    if (r->skipped > 0)
        tekst << plural(r->skipped, "element blev ikke gendannet, da navnet er optaget.",
                        "elementer blev ikke gendannet, da navnene er optaget.");
    if (r->unknown > 0)
        tekst << plural(r->unknown, "element kan ikke gendannes, da placeringen er ukendt.",
                        "elementer kan ikke gendannes, da placeringen er ukendt.");
    // One failure names its path; more give only their count.
    if (r->failed.size() == 1)
        tekst << QStringLiteral("Der opstod en fejl. Elementet: \r") + r->failed.first()
                     + QStringLiteral("\rblev ikke gendannet.\rMåske mangler der rettigheder dertil.");
    else if (r->failed.size() > 1)
        tekst << QStringLiteral("Der opstod en fejl. ")
                     + plural(int(r->failed.size()), "", "elementer blev ikke gendannet.")
                     + QStringLiteral("\rMåske mangler der rettigheder dertil.");
    // Busy is lifted before loadTrash, which sets it again until the new listing is shown.
    setBusy(false);
    loadTrash();
    if (!tekst.isEmpty())
        Tinfform::showMessage(tekst.join(QLatin1Char('\r')));
    emit actionEnded();
}

void TrashForm::DeletePermanentlyExecute()
{
    if (m_busy)
        return;
    const QList<int> idx = selectedEntries();
    if (idx.isEmpty()) {
        Tinfform::showMessage(QStringLiteral("Der skal vælges elementer, der skal slettes."));
        return;
    }
    QList<TrashEntry> entries;
    QStringList filer, mapper;
    for (int i : idx) {
        // Files and folders are listed apart for the delete question.
        entries.append(m_entries[i]);
        (m_entries[i].isFolder ? mapper : filer).append(m_entries[i].shownPath());
    }
    // The usual question before a permanent delete, unless the user chose "Aldrig".
    if (m_host.askRule() != 2 && !m_host.questions().confirmDelete(filer, mapper, false))
        return;
    deleteEntries(entries, false);
}

void TrashForm::EmptyExecute()
{
    if (m_busy)
        return;
    setBusy(true);
    // The question names what is in the trash now, all counted; only that is removed.
    const platform::TrashPlaces places = platform::trashPlaces();
    job<QList<TrashEntry>>(
        this,
        [places] {
            // Listed again rather than taken from m_entries, with every unknown size counted, so
            // the question gives the full total.
            QList<TrashEntry> entries = platform::listTrash(platform::trashFolders(places));
            for (TrashEntry &e : entries)
                if (e.size < 0 && e.hasFile)
                    e.size = platform::trashEntrySize(e);
            return entries;
        },
        [this](const QList<TrashEntry> &entries) {
            // Busy is lifted before the question; deleteEntries sets it again if the answer is
            // yes.
            setBusy(false);
            if (entries.isEmpty()) {
                Tinfform::showMessage(QStringLiteral("Papirkurven er tom."));
                // The shown list may be stale, so it is read again.
                loadTrash();
                return;
            }
            qint64 total = 0;
            for (const TrashEntry &e : entries)
                total += std::max<qint64>(0, e.size);
            if (!Tspform::ask(QStringLiteral("Skal papirkurven tømmes?\r") + countText(int(entries.size()), total)
                              + QStringLiteral(" slettes permanent.")))
                return;
            deleteEntries(entries, true);
        });
}

void TrashForm::deleteEntries(const QList<TrashEntry> &entries, bool toem)
{
    setBusy(true);
    job<QStringList>(
        this,
        [entries] {
            QStringList failed;
            QList<TrashEntry> left;
            for (const TrashEntry &e : entries) {
                if (platform::deleteTrashEntry(e) == FsResult::Ok)
                    left.append(e);
                else
                    failed.append(e.shownPath());
            }
            // Only the deleted entries have their directorysizes lines dropped; failed ones stay.
            forgetSizes(left);
            return failed;
        },
        [this, n = int(entries.size()), toem](const QStringList &failed) {
            setBusy(false);
            loadTrash();
            // The short text is given only for an emptying that deleted everything. Otherwise the
            // number deleted is n minus the failures: 10 entries with 2 failures report 8.
            m_host.UdskrivInfo(toem && failed.isEmpty() ? QStringLiteral("Papirkurven blev tømt")
                                                        : QStringLiteral("Der blev slettet permanent: ")
                                                              + QLocale().toString(n - int(failed.size())));
            if (failed.size() == 1)
                Tinfform::showMessage(QStringLiteral("Der opstod en fejl. Elementet: \r") + failed.first()
                                      + QStringLiteral("\rblev ikke slettet.\rMåske mangler der rettigheder dertil."));
            else if (failed.size() > 1)
                Tinfform::showMessage(QStringLiteral("Der opstod en fejl. ")
                                      + plural(int(failed.size()), "", "elementer blev ikke slettet.")
                                      + QStringLiteral("\rMåske mangler der rettigheder dertil."));
            emit actionEnded();
        });
}

void TrashForm::closeEvent(QCloseEvent *event)
{
    // Closing stops the size counting even when the form outlives the close.
    if (m_sizeWatcher)
        m_sizeWatcher->cancel();
    QWidget::closeEvent(event);
}
