/*
 * Runs a name search below a starting folder as a NameSearchJob and builds the search page around
 * it. What the job finds is re-emitted as the engine's folderFound and fileFound events, and the
 * constructor's connections put those into the main window's found lists. findTekstKnapClick
 * resets the page, checks the input, starts the job and wires its signals. searchEnded restores
 * the page and runs any callback left by whenIdle. The flags m_searching and m_stop, plus m_job
 * and m_searched, carry the search state between these methods, and updateActions mirrors it onto
 * the buttons.
 */
#include "findpage.h"
#include "MAIN.h"

#include "dialogs/enginedialogs.h"
#include "dialogs/infUnit.h"
#include "engine/enginehost.h"
#include "engine/engineui.h"
#include "engine/helpers.h"
#include "engine/namesearch.h"
#include "explorer/win.h"
#include "lists/FavDirUnit.h"
#include "platform/files.h"
#include "platform/winpath.h"

#include <QAction>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QSplitter>
#include <QToolButton>

namespace {

// Gives the button one hint as both tooltip and status tip, so hovering shows it and the status
// bar reports it too.
QToolButton *toolButton(const QString &text, const QString &hint, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(hint);
    b->setStatusTip(hint);
    return b;
}

QLineEdit *field(const QString &hint, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setToolTip(hint);
    e->setStatusTip(hint);
    return e;
}

// The found lists: a marker square before each caption and a silver line under each row.
QListWidget *foundList(const char *marker, QWidget *parent)
{
    auto *l = new QListWidget(parent);
    // Every row is one line: with uniform sizes a relayout of a list of 100 000 hits does
    // not ask each row for its size through the style sheet (it relayouts as the search
    // repaints, so that cost would grow with every row found).
    l->setUniformItemSizes(true);
    // A style sheet that styles the rows must style the selected row too, or it is drawn
    // without its highlight and text.
    l->setStyleSheet(
        QStringLiteral("QListWidget::item { border-bottom: 1px solid silver; }"
                       "QListWidget::item:!selected { border-left: 6px solid %1; padding-left: 3px; }"
                       "QListWidget::item:selected { border-left: 6px solid palette(highlight); padding-left: 3px;"
                       " background: palette(highlight); color: palette(highlighted-text); }")
            .arg(QLatin1String(marker)));
    return l;
}

} // namespace

// Connects the engine events first, then lays out from top to bottom: the folder label, the
// progress text, the search row, a vertical splitter and the progress bar. The splitter holds the
// folder list above, and below it the file list with the structure and extension rows.
FindPage::FindPage(Tmainform &main, QWidget *parent) : QWidget(parent), m(main)
{
    // What the engine's name search finds goes into the page's found lists.
    connect(&engineEvents(), &EngineEvents::folderFound, this, [this](const QString &path, const QString &caption) {
        // The found lists belong to the main window and are only used when they exist; finds
        // arriving while one is missing are dropped.
        if (m.findDir)
            m.findDir->InsertItem(path, caption);
    });
    connect(&engineEvents(), &EngineEvents::fileFound, this, [this](const QString &path, const QString &name) {
        if (m.findFiler)
            m.findFiler->InsertItem(path, name);
    });
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    ui.mappeLabel = new QLabel(QStringLiteral("Søgemappe"), this);
    ui.mappeLabel->setStyleSheet(QStringLiteral("font-weight: bold"));
    l->addWidget(ui.mappeLabel);
    // A read-only, frameless line edit used as a text display, later showing the search's
    // percentage.
    ui.BarEdit = new QLineEdit(QStringLiteral("Søg efter"), this);
    ui.BarEdit->setReadOnly(true);
    ui.BarEdit->setFrame(false);
    l->addWidget(ui.BarEdit);
    auto *searchRow = new QHBoxLayout;
    ui.findTekstEdit = new QLineEdit(this);
    ui.findTekstEdit->setPlaceholderText(QStringLiteral("Indfør søgeord"));
    searchRow->addWidget(ui.findTekstEdit, 1);
    ui.findTekstKnap = toolButton(QStringLiteral("Søg"), QStringLiteral("Start søgning"), this);
    ui.findTekstKnap->setIcon(QIcon::fromTheme(QStringLiteral("edit-find")));
    searchRow->addWidget(ui.findTekstKnap);
    ui.stopButton = toolButton(QStringLiteral("Stop"), QStringLiteral("Stop søgningen"), this);
    ui.stopButton->setIcon(QIcon::fromTheme(QStringLiteral("process-stop")));
    ui.stopButton->setEnabled(false);
    searchRow->addWidget(ui.stopButton);
    l->addLayout(searchRow);

    ui.splitter = new QSplitter(Qt::Vertical, this);
    auto *top = new QWidget(ui.splitter);
    auto *tl = new QVBoxLayout(top);
    tl->setContentsMargins(0, 0, 0, 0);
    ui.mapperOverskrift = new QLabel(QStringLiteral("Mapper"), top);
    tl->addWidget(ui.mapperOverskrift);
    ui.mappeBoxen = foundList("#C0DCC0", top);
    tl->addWidget(ui.mappeBoxen, 1);
    ui.BgPanel = new QWidget(ui.splitter);
    auto *bl = new QVBoxLayout(ui.BgPanel);
    bl->setContentsMargins(0, 0, 0, 0);
    ui.filerOverskrift = new QLabel(QStringLiteral("Filer"), ui.BgPanel);
    bl->addWidget(ui.filerOverskrift);
    ui.filBoxen = foundList("#A6CAF0", ui.BgPanel);
    bl->addWidget(ui.filBoxen, 1);
    // Kept so placeStructureActions can add its buttons after the clear button later.
    m_structureRow = new QHBoxLayout;
    ui.infoClearFind =
        toolButton(QStringLiteral("Rens lister"), QStringLiteral("Rens lister: Klargør til ny søgning"), ui.BgPanel);
    m_structureRow->addWidget(ui.infoClearFind);
    bl->addLayout(m_structureRow);
    auto *typeRow = new QHBoxLayout;
    ui.infoButton = toolButton(QStringLiteral("i"), QStringLiteral("Information: Søg"), ui.BgPanel);
    ui.infoButton->setIcon(QIcon::fromTheme(QStringLiteral("dialog-information")));
    typeRow->addWidget(ui.infoButton);
    ui.aExtType1 = new QAction(QStringLiteral("Vis"), this);
    ui.aExtType1->setStatusTip(QStringLiteral("Fremhæv filer med indførte efternavn: Opdater struktur 2 ved F6"));
    ui.aExtType2 = new QAction(QStringLiteral("Isoler"), this);
    ui.aExtType2->setStatusTip(QStringLiteral("Fremvis kun filer med indførte efternavn: Opdater struktur 2 ved F6"));
    // Each action gets its own tool button showing it, so enabling or disabling the action also
    // greys its button.
    for (QAction *a : {ui.aExtType1, ui.aExtType2}) {
        a->setToolTip(a->statusTip());
        auto *b = new QToolButton(ui.BgPanel);
        b->setDefaultAction(a);
        typeRow->addWidget(b);
    }
    ui.extEdit = field(QStringLiteral("Filefternavn med eller uden punktum"), ui.BgPanel);
    typeRow->addWidget(ui.extEdit, 1);
    ui.antalExtEdit = field(QStringLiteral("Antal filer fundne med indførte efternavn"), ui.BgPanel);
    ui.antalExtEdit->setReadOnly(true);
    ui.antalExtEdit->setText(QStringLiteral("0"));
    ui.antalExtEdit->setMaximumWidth(50);
    typeRow->addWidget(ui.antalExtEdit);
    bl->addLayout(typeRow);
    // Only the upper pane takes extra height when the splitter grows; the lower pane's height
    // comes from setBgPanelHeight.
    ui.splitter->setStretchFactor(0, 1);
    l->addWidget(ui.splitter, 1);
    ui.findBar = new QProgressBar(this);
    ui.findBar->setTextVisible(false);
    ui.findBar->setMaximumHeight(12);
    l->addWidget(ui.findBar);

    connect(ui.findTekstKnap, &QToolButton::clicked, this, &FindPage::findTekstKnapClick);
    connect(ui.findTekstEdit, &QLineEdit::returnPressed, this, &FindPage::findTekstKnapClick);
    connect(ui.stopButton, &QToolButton::clicked, this, &FindPage::stop);
    connect(ui.infoClearFind, &QToolButton::clicked, this, &FindPage::infoClearFindClick);
    connect(ui.infoButton, &QToolButton::clicked, this,
            [this] { emit helpRequested(QStringLiteral("Søg efter filer og mapper.html"), QStringLiteral("Søg")); });
    connect(ui.aExtType1, &QAction::triggered, this, [this] { extType(false); });
    connect(ui.aExtType2, &QAction::triggered, this, [this] { extType(true); });
    // Enter in the extension field isolates that type only when aExtType2 is enabled, as
    // updateActions last left it: an explorer active, a non-empty field and no search running.
    connect(ui.extEdit, &QLineEdit::returnPressed, this, [this] {
        if (ui.aExtType2->isEnabled())
            ui.aExtType2->trigger();
    });
    updateActions();
}

FindPage::~FindPage()
{
    // A walk still running has nobody to show its finds to.
    if (m_job)
        m_job->cancel();
}

// Adds one button per action after the clear button, then a stretch so they stay together on the
// left; a second call would place its buttons after that stretch.
void FindPage::placeStructureActions(const QList<QAction *> &actions)
{
    for (QAction *a : actions) {
        auto *b = new QToolButton(ui.BgPanel);
        b->setDefaultAction(a);
        m_structureRow->addWidget(b);
    }
    m_structureRow->addStretch();
}

void FindPage::connectLists()
{
    m.findDir->OnDblListeKlik = [this](const QString &, const QString &folder) {
        Twinform *w = m.activeExplorer();
        if (!w || !w->funkX) {
            Tinfform::showMessage(Tmainform::explorerNeededText());
            return;
        }
        // An empty entry has nothing to show, but the explorer check above still runs first.
        if (folder.isEmpty())
            return;
        w->funkX->SetAktiveStruktur(2);
        w->funkX->showFolderInFileTree(folder, true);
        w->DirectoryChange(true);
    };
    m.findFiler->OnDblListeKlik = [this](const QString &, const QString &file) {
        Twinform *w = m.activeExplorer();
        if (!w || !w->funkX) {
            Tinfform::showMessage(Tmainform::explorerNeededText());
            return;
        }
        if (file.isEmpty())
            return;
        w->funkX->SetAktiveStruktur(2);
        w->funkX->SelectFil(file);
        w->DirectoryChange(true);
    };
}

// Ignored while a search runs. The lists, headings and bar are reset before the checks below, so a
// refused search still leaves the page emptied.
void FindPage::findTekstKnapClick()
{
    if (m_searching)
        return;
    ui.mappeBoxen->clear();
    ui.filBoxen->clear();
    // Emptying the lists also writes their files empty: found entries are never kept.
    m.findDir->DeleteAlleItems();
    m.findFiler->DeleteAlleItems();
    ui.mapperOverskrift->setText(QStringLiteral("Mapper"));
    ui.filerOverskrift->setText(QStringLiteral("Filer"));
    ui.BarEdit->setText(QStringLiteral("Søg efter"));
    ui.findBar->setValue(0);
    ui.mappeLabel->setText(QStringLiteral("Forbereder..."));

    // The start comes from the main path box; when platform::fileExists reports it, its
    // winpath::parent is searched instead.
    QString start = m.controls().EditSti ? m.controls().EditSti->text() : QString();
    if (!start.isEmpty() && platform::fileExists(start))
        start = winpath::parent(start);
    // An active explorer is required even though the start comes from the path box, because that
    // explorer is the one guarded against closing.
    Twinform *w = m.activeExplorer();
    if (!w || !w->funkX) {
        Tinfform::showMessage(QStringLiteral("Aktiver en Stifinder og vælg hvilken mappe, der skal søges i."));
        return;
    }
    const QString text = ui.findTekstEdit->text();
    if (text.isEmpty()) {
        Tinfform::showMessage(
            QStringLiteral("Der mangler en tekst!\rIndfør en tekst der skal søges efter i mappe og filnavne."));
        return;
    }
    ui.mappeLabel->setText(getLastDirectory(start));

    // The walk runs as a job: the windows answer meanwhile and Stop cancels it. While it
    // runs the explorer it was started from stays open, as it did when its engine walked.
    m_searching = true;
    // The state is set before the job starts; the event filter on m_searched lets eventFilter
    // refuse that explorer's close until searchEnded removes it.
    m_stop = false;
    m_searched = w;
    w->installEventFilter(this);
    updateActions();
    auto *job = new NameSearchJob(start, text, m.maxElementer);
    m_job = job;
    // The total is shared through a shared_ptr between the counted handler and the progress
    // lambda, so both see the latest count after this method returns. It stays 0 until counted
    // arrives.
    auto total = std::make_shared<qint64>(0);
    connect(job, &NameSearchJob::counted, this, [this, total](qint64 n) {
        *total = n;
        // QProgressBar takes an int, so the count is clamped; 3 000 000 000 items gives a maximum
        // of 2 147 483 647.
        ui.findBar->setMaximum(int(std::min<qint64>(n, INT_MAX)));
        ui.findBar->setValue(0);
    });
    connect(job, &NameSearchJob::found, this,
            [this](const QStringList &folders, const QStringList &folderCaptions, const QStringList &files,
                   const QStringList &fileNames) {
                if (m_stop)
                    return; // Stop ends the lists where they are, whatever the walk still sends
                // folders and folderCaptions are read as parallel lists, paired by index, and so
                // are files and fileNames.
                for (qsizetype i = 0; i < folders.size(); ++i)
                    emit engineEvents().folderFound(folders.at(i), folderCaptions.at(i));
                for (qsizetype i = 0; i < files.size(); ++i)
                    emit engineEvents().fileFound(files.at(i), fileNames.at(i));
            });
    const auto vis = [this, total](qint64 position) {
        // The position is clamped to the bar's maximum; with a maximum of 100, a position of 150
        // shows as 100.
        ui.findBar->setValue(int(std::min<qint64>(position, ui.findBar->maximum())));
        ui.BarEdit->setText(nameSearchPercent(position, *total));
    };
    connect(job, &NameSearchJob::progressed, this, vis);
    // The finished flag is ignored; job is captured because searchEnded clears m_job.
    connect(job, &Job::finished, this, [this, job](bool) { searchEnded(job); });
    job->start();
}

// Clears the job and the close guard, then reports. A missing start gets an inform dialog. A
// search that ran and was not stopped sets the headings, each only when that kind was examined.
void FindPage::searchEnded(NameSearchJob *job)
{
    m_job = nullptr;
    if (m_searched)
        m_searched->removeEventFilter(this);
    m_searched = nullptr;
    const NameSearchCounts counts = job->counts();
    if (job->missing()) {
        engineDialogs()->inform(nameSearchNowhere());
    } else if (counts.searched && !m_stop) {
        if (counts.foldersExamined > 0)
            ui.mapperOverskrift->setText(nameSearchFolderHeading(counts));
        if (counts.filesExamined > 0)
            ui.filerOverskrift->setText(nameSearchFileHeading(counts));
    }
    // m_stop is read before it is reset, so the stop message can follow updateActions.
    const bool stopped = m_stop;
    m_searching = false;
    m_stop = false;
    updateActions();
    if (stopped)
        m.UdskrivInfo(QStringLiteral("Søgningen blev stoppet"));
    if (m_then) {
        // m_then is emptied before the call, so a callback that starts a new search and stores a
        // fresh m_then through whenIdle keeps that new one.
        const std::function<void()> then = std::exchange(m_then, {});
        then();
    }
}

// m_stop makes queued found batches be dropped and keeps searchEnded from setting headings.
// m_searching stays true until the job's finished signal reaches searchEnded.
void FindPage::stop()
{
    if (!m_searching)
        return;
    m_stop = true;
    if (m_job)
        m_job->cancel();
}

// Only one callback waits; a second call during the same search replaces the first.
void FindPage::whenIdle(const std::function<void()> &then)
{
    if (!m_searching) {
        then();
        return;
    }
    m_then = then;
    stop();
}

bool FindPage::eventFilter(QObject *watched, QEvent *event)
{
    // Only a Close of the searched explorer is refused; every other event goes on to the base
    // filter.
    if (watched == m_searched && event->type() == QEvent::Close) {
        event->ignore();
        m.UdskrivInfo(QStringLiteral("Stifinderen søger: stop søgningen først"));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FindPage::infoClearFindClick()
{
    ui.findTekstEdit->clear();
    ui.findTekstEdit->setPlaceholderText(QStringLiteral("Indfør søgeord"));
    ui.BarEdit->setText(QStringLiteral("Søg efter"));
    ui.mappeBoxen->clear();
    ui.filBoxen->clear();
    ui.findBar->setValue(0);
    ui.mapperOverskrift->setText(QStringLiteral("Mapper"));
    ui.filerOverskrift->setText(QStringLiteral("Filer"));
}

// isoler true builds a structure file of that type, and false shows the type in the tree. Either
// way the count goes to the info line and antalExtEdit. Without an explorer or an extension
// nothing happens.
void FindPage::extType(bool isoler)
{
    Twinform *w = m.activeExplorer();
    const QString ext = ui.extEdit->text();
    if (!w || !w->funkX || ext.isEmpty())
        return;
    const int count = isoler ? w->funkX->makeStrukturFil(ext) : w->funkX->fremvisFiltype(ext);
    m.UdskrivInfo(QStringLiteral("Der blev fundte ") + QString::number(count) + QStringLiteral(" filer af typen ")
                  + ext);
    ui.antalExtEdit->setText(QString::number(count));
    w->controls().FilStruktur->viewport()->update();
    w->DirectoryChange(false);
}

// Returns the stored height while it is not yet applied, otherwise the lower pane's size; value(1)
// gives 0 if the splitter has fewer sizes.
int FindPage::bgPanelHeight() const
{
    if (m_pendingHeight >= 0)
        return m_pendingHeight;
    return ui.splitter->sizes().value(1);
}

void FindPage::setBgPanelHeight(int height)
{
    // Negative heights become 0, and the height is applied at once if the splitter can take it.
    m_pendingHeight = std::max(0, height);
    applyPanelHeight();
}

void FindPage::applyPanelHeight()
{
    // The stored height can be applied once the splitter knows its own height.
    if (m_pendingHeight < 0 || !isVisible() || ui.splitter->height() <= 0)
        return;
    // The handle is subtracted so the two panes fill the rest; with height 600, handle 5 and
    // pending 200 the sizes become 395 and 200. Resetting to -1 keeps later show events from
    // undoing the user's drag.
    const int total = ui.splitter->height() - ui.splitter->handleWidth();
    ui.splitter->setSizes({std::max(0, total - m_pendingHeight), m_pendingHeight});
    m_pendingHeight = -1;
}

void FindPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shown pages may now have a splitter height, so a height stored while hidden gets applied
    // here.
    applyPanelHeight();
}

// While a search runs, everything that starts or clears a search is disabled and only Stop is
// enabled; the search field becomes read-only.
void FindPage::updateActions()
{
    const bool explorer = m.activeExplorer() != nullptr;
    const bool ext = !ui.extEdit->text().isEmpty();
    ui.aExtType1->setEnabled(explorer && ext && !m_searching);
    ui.aExtType2->setEnabled(explorer && ext && !m_searching);
    ui.findTekstKnap->setEnabled(!m_searching);
    ui.findTekstEdit->setReadOnly(m_searching);
    ui.stopButton->setEnabled(m_searching);
    ui.infoClearFind->setEnabled(!m_searching);
}
