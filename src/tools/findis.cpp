/*
 * Builds and runs the "Find tekst" window: a search page with the search word, filter, folder and
 * list of found lines, plus a filter page. FindSD starts a TextSearchJob whose begun, found and
 * finished signals lead to searchBegun, the found handler and searchEnded. m_searching, m_stop and
 * m_job carry the state between those steps. The search folder follows the main window's path box
 * through PathCheck's answers in pathBoxAnswered. A 300 ms timer keeps the buttons in step with
 * changes made outside the window.
 */
#include "findis.h"

#include "findhost.h"
#include "findisdetail.h"
#include "pathcheck.h"
#include "textsearch.h"
#include "textsearchjob.h"

#include "dialogs/infUnit.h"
#include "dialogs/spmUnit.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "platform/textfile.h"
#include "platform/winpath.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

Tfindform::Tfindform(FindHost &host, QWidget *parent) : QWidget(parent), m_host(host)
{
    m_pathBox = new PathCheck(this);
    connect(m_pathBox, &PathCheck::answered, this, &Tfindform::pathBoxAnswered);
    setObjectName(QStringLiteral("findform"));
    // OptMappe has no trailing backslash, so one is added before the file name.
    typelistenavn = m_host.OptMappe() + QStringLiteral("\\Filtertyper.txt");
    opstart = true;
    setWindowTitle(QStringLiteral("Find tekst"));
    setMinimumWidth(632);
    resize(632, 580);
    // The filter choice is kept in Findoptions.txt only when the search is not "Internt";
    // otherwise optFilnavn stays empty and closeEvent writes nothing.
    showInternt = m_host.internal();
    if (!showInternt) {
        optFilnavn = m_host.OptMappe() + QStringLiteral("\\Findoptions.txt");
        // The saved index is applied in FormShow, once the filter box is filled.
        if (platform::fileExists(optFilnavn))
            filterItemIndex = filterIndexFromFindOptions(platform::readLines(optFilnavn));
    }

    auto *top = new QToolBar(this);
    infoButton = hintedButton("Information", "Information", top);
    closeButton = hintedButton("Luk", "Luk", top);
    top->addWidget(infoButton);
    if (QAction *a = m_host.aStifinder())
        top->addAction(a);
    top->addWidget(closeButton);
    connect(infoButton, &QPushButton::clicked, this, [this] { emit helpRequested(S("Søg.html"), S("Søg")); });
    // Inside the main window the box lives in a child window: that closes, or it would
    // stay as an empty child over the work area.
    connect(closeButton, &QPushButton::clicked, this, [this] {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
    });

    auto *heading = new QLabel(S("Søg i dokumenter"), this);
    QFont hf = heading->font();
    hf.setBold(true);
    hf.setPointSizeF(hf.pointSizeF() * 1.3);
    heading->setFont(hf);

    pages = new QTabWidget(this);
    pages->addTab(buildSearchPage(), S("Søg"));
    pages->addTab(buildFilterPage(), S("Filtre"));

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(top);
    lay->addWidget(heading);
    lay->addWidget(pages, 1);

    // Esc stops a search while focus is anywhere in the window or its children.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, &Tfindform::stopSearch);
    gemKnap->setEnabled(false);
    updateButtons();
    // The path box and the active program change outside this window.
    auto *ur = new QTimer(this);
    // Every 300 ms the path box is looked at only while the window is visible, but the buttons are
    // updated every time.
    connect(ur, &QTimer::timeout, this, [this] {
        if (isVisible())
            m_pathBox->look(m_host.EditSti());
        updateButtons();
    });
    ur->start(300);
}

Tfindform::~Tfindform()
{
    // A search still running has nobody to show its rows to.
    if (m_job)
        m_job->cancel();
    // searchBegun pushes the busy cursor once per search; it is popped here if the window goes
    // before the search ends.
    if (m_busyCursor)
        QApplication::restoreOverrideCursor();
}

QWidget *Tfindform::buildSearchPage()
{
    auto *side = new QWidget(this);
    auto *lay = new QVBoxLayout(side);

    auto *r1 = new QHBoxLayout;
    findEdit = new QComboBox(side);
    findEdit->setEditable(true);
    // NoInsert: Enter does not add the text to the list; searchBegun adds each searched text once.
    findEdit->setInsertPolicy(QComboBox::NoInsert);
    findEdit->lineEdit()->setPlaceholderText(S("Søgeord"));
    findEdit->setStatusTip(S("Indfør ord eller sætning der skal søges efter"));
    findButton = hintedButton("Find i bibliotek", "Find i alle filer i valgte bibliotek", side);
    clearHistoryButton = new QToolButton(side);
    clearHistoryButton->setText(QStringLiteral("#"));
    clearHistoryButton->setStatusTip(S("Ryd find- listen"));
    clearHistoryButton->setToolTip(S("Ryd find- listen"));
    stopButton = hintedButton("Stop", "Stop søgningen: Esc", side);
    r1->addWidget(findEdit, 1);
    r1->addWidget(clearHistoryButton);
    r1->addWidget(findButton);
    r1->addWidget(stopButton);
    lay->addLayout(r1);

    auto *r2 = new QHBoxLayout;
    filterBox = new QComboBox(side);
    filterBox->setStatusTip(S("Vælg filtype der skal søges i"));
    wholeWordsCheck = new QCheckBox(S("Kun hele ord"), side);
    matchCaseCheck = new QCheckBox(S("Forskel på store og små bogstaver"), side);
    r2->addWidget(new QLabel(S("Filter:"), side));
    r2->addWidget(filterBox, 1);
    r2->addWidget(wholeWordsCheck);
    r2->addWidget(matchCaseCheck);
    lay->addLayout(r2);

    auto *r3 = new QHBoxLayout;
    mappeEdit = new QLineEdit(side);
    mappeEdit->setReadOnly(true);
    mappeEdit->setStatusTip(S("Mappe der søges i"));
    folderButton = new QToolButton(side);
    folderButton->setIcon(
        QIcon::fromTheme(QStringLiteral("folder-open"), style()->standardIcon(QStyle::SP_DirOpenIcon)));
    folderButton->setStatusTip(S("Vælg mappe der skal søges i"));
    folderButton->setToolTip(S("Vælg mappe der skal søges i"));
    currentButton = hintedButton("Aktuelle", "Sæt aktuelle mappe som søgemappe", side);
    r3->addWidget(new QLabel(S("Mappe:"), side));
    r3->addWidget(mappeEdit, 1);
    r3->addWidget(folderButton);
    r3->addWidget(currentButton);
    lay->addLayout(r3);

    findis = new QTreeWidget(side);
    findis->setObjectName(QStringLiteral("findis"));
    findis->setColumnCount(3);
    findis->setHeaderLabels({S("Dokument"), S("Position"), S("Tekst")});
    findis->setRootIsDecorated(false);
    findis->setUniformRowHeights(true);
    findis->setSelectionMode(QAbstractItemView::ExtendedSelection);
    findis->setSelectionBehavior(QAbstractItemView::SelectRows);
    findis->setEditTriggers(QAbstractItemView::NoEditTriggers);
    findis->setSortingEnabled(false);
    findis->header()->setSectionsClickable(false);
    findis->setColumnWidth(0, 320);
    findis->setColumnWidth(1, 70);
    findis->setStyleSheet(QStringLiteral(
        "QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }"
        "QTreeView::item:selected { background: palette(highlight); color: palette(highlighted-text); }"));
    lay->addWidget(findis, 1);

    auto *r4 = new QHBoxLayout;
    countdis = new QLabel(QStringLiteral("0"), side);
    removeButton = hintedButton("Fjern valgte", "Fjern det i listen valgte element", side);
    clearButton = hintedButton("Ryd listen", "Fjern alle fundne elementer", side);
    openAllButton = hintedButton("Åben alle", "Åben alle i listen valgte dokumenter med valgte program", side);
    openButton = hintedButton("Åben", "Åben valgte til redigering hvis muligt", side);
    runButton = hintedButton("Kør", "Kør valgte dokument hvis muligt", side);
    showButton = hintedButton("Find", "Vis valgte i Stifinder", side);
    r4->addWidget(new QLabel(S("Fundne:"), side));
    r4->addWidget(countdis);
    skippedLabel = new QLabel(side);
    r4->addWidget(skippedLabel);
    r4->addStretch(1);
    // Two rows of three: between the main window's panels one row of six does not fit.
    auto *knapper = new QGridLayout;
    int i = 0;
    // Button i goes to row i / 3, column i % 3, e.g. openButton (i = 3) lands at row 1, column 0.
    for (QPushButton *b : {removeButton, clearButton, openAllButton, openButton, runButton, showButton}) {
        knapper->addWidget(b, i / 3, i % 3);
        ++i;
    }
    r4->addLayout(knapper);
    lay->addLayout(r4);

    connect(findButton, &QPushButton::clicked, this, &Tfindform::FindSD);
    // Enter starts a search only when there is text, the same rule that enables the find button.
    connect(findEdit->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (!findEdit->currentText().isEmpty())
            FindSD();
    });
    connect(findEdit, &QComboBox::editTextChanged, this, &Tfindform::updateButtons);
    // Empties the remembered texts but keeps what is typed.
    connect(clearHistoryButton, &QToolButton::clicked, this, [this] {
        const QString text = findEdit->currentText();
        findEdit->clear();
        findEdit->setEditText(text);
    });
    connect(stopButton, &QPushButton::clicked, this, &Tfindform::stopSearch);
    connect(folderButton, &QToolButton::clicked, this, &Tfindform::chooseFolder);
    connect(currentButton, &QPushButton::clicked, this, &Tfindform::useCurrentFolder);
    connect(findis, &QTreeWidget::itemSelectionChanged, this, &Tfindform::updateButtons);
    // A double-click opens only when exactly one row is selected, the rule that enables "Åben".
    connect(findis, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (openButton->isEnabled())
            open();
    });
    connect(removeButton, &QPushButton::clicked, this, &Tfindform::removeSelected);
    connect(clearButton, &QPushButton::clicked, this, &Tfindform::clearList);
    connect(openAllButton, &QPushButton::clicked, this, &Tfindform::openAll);
    connect(openButton, &QPushButton::clicked, this, &Tfindform::open);
    connect(runButton, &QPushButton::clicked, this, &Tfindform::run);
    connect(showButton, &QPushButton::clicked, this, &Tfindform::showInExplorer);
    return side;
}

// --- Life cycle ------------------------------------------------------------------------

void Tfindform::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // FormShow runs on the first show only; it clears opstart.
    if (opstart)
        FormShow();
}

void Tfindform::FormShow()
{
    opstart = false;
    // A type list that cannot be loaded is replaced by the defaults and written back, so the file
    // is there at the next start.
    if (!loadFileTypes(typelistenavn, filliste)) {
        filliste = defaultFileTypes();
        saveFileTypes(typelistenavn, filliste);
    }
    fillTypeRows();
    fillFilterBox();
    if (filterBox->count() > 0)
        filterBox->setCurrentIndex(filterItemIndex >= 0 && filterItemIndex < filterBox->count() ? filterItemIndex : -1);
    // The search folder follows the path box once the job has looked at what it names.
    m_folderFromPathBox = m_host.EditSti();
    // m_folderFromPathBox remembers the path that was asked about, so pathBoxAnswered takes over
    // the folder from that one answer only.
    m_pathBox->look(m_folderFromPathBox);
    updateButtons();
}

void Tfindform::pathBoxAnswered(const QString &path)
{
    // Only the answer for the path asked about in FormShow sets the folder: a file gives its
    // parent, a folder itself, anything else nothing. The request is then cleared, so the timer's
    // later answers only update buttons.
    if (!m_folderFromPathBox.isEmpty() && path == m_folderFromPathBox) {
        if (m_pathBox->isFile(path))
            setFolder(winpath::parent(path));
        else if (m_pathBox->isFolder(path))
            setFolder(path);
        m_folderFromPathBox.clear();
    }
    updateButtons();
}

void Tfindform::closeEvent(QCloseEvent *event)
{
    // A search in progress ends at its next look.
    stopSearch();
    // m_closed makes searchEnded skip its report when the job ends after the window has closed.
    m_closed = true;
    // The filter index is merged into the existing option lines; with nothing chosen, 0 is stored.
    if (!optFilnavn.isEmpty())
        platform::writeLines(optFilnavn,
                             medFilterIndex(platform::readLines(optFilnavn), std::max(0, filterBox->currentIndex())));
    QWidget::closeEvent(event);
}

// --- The search ------------------------------------------------------------------------

// The columns are narrower than a path or a line may be: the tooltips show them whole.
QTreeWidgetItem *Tfindform::foundRow(const QString &document, const QString &line, qsizetype position)
{
    auto *item = new QTreeWidgetItem({document, QString::number(position), line});
    item->setToolTip(0, document);
    item->setToolTip(2, line);
    return item;
}

void Tfindform::InsertInDis(const QString &Dname, const QString &Tekst, qsizetype Pos)
{
    findis->addTopLevelItem(foundRow(Dname, Tekst, Pos));
    // The count shown is always the number of rows in the list.
    countdis->setText(QString::number(findis->topLevelItemCount()));
}

void Tfindform::FindSD()
{
    // No second search while one runs, and none without a folder.
    if (m_searching || Mappe.isEmpty())
        return;
    // Whether the folder is there is asked by the job as well: a drive that does not answer
    // must not hold the window. Nothing changes until it is found; a folder that is gone
    // leaves the box as it was.
    const QString text = findEdit->currentText();
    const QString mask = maskForFilter(m_filterTypes, filterBox->currentIndex());
    // m_searching is set before the job starts, so updateButtons and another FindSD see the search
    // at once; m_stop is reset so this job's rows are shown.
    m_searching = true;
    m_stop = false;
    auto *job = new TextSearchJob(winpath::normalize(Mappe), mask, text,
                                  {wholeWordsCheck->isChecked(), matchCaseCheck->isChecked()}, font(), 400);
    m_job = job;
    // text and mask are captured by value, so searchBegun uses what this search started with even
    // if the boxes change meanwhile.
    connect(job, &TextSearchJob::begun, this, [this, text, mask] { searchBegun(text, mask); });
    // Each batch of rows is added in one call, not one row at a time.
    connect(job, &TextSearchJob::found, this, [this](const QList<TextMatch> &rows) {
        if (m_stop)
            return; // Stop ends the list where it is, whatever the job still sends
        QList<QTreeWidgetItem *> items;
        items.reserve(rows.size());
        for (const TextMatch &f : rows)
            items << foundRow(f.document, f.line, f.position);
        findis->addTopLevelItems(items);
        countdis->setText(QString::number(findis->topLevelItemCount()));
    });
    // The job is captured because m_job is cleared in searchEnded before its result is read.
    connect(job, &Job::finished, this, [this, job] { searchEnded(job); });
    job->start();
}

void Tfindform::searchBegun(const QString &text, const QString &mask)
{
    // The list is cleared only when the job has begun, so a search that never begins leaves the
    // old list in place.
    findis->clear();
    countdis->setText(QStringLiteral("0"));
    skippedLabel->clear();
    skippedLabel->setToolTip(QString());
    FTekst = text;
    // An empty search text stops here, with no history entry and no busy cursor.
    if (FTekst.isEmpty())
        return;
    // The history keeps each text once, compared exactly and case-sensitively.
    if (findEdit->findText(FTekst, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        findEdit->addItem(FTekst);
        findEdit->setEditText(FTekst);
    }
    if (mask.isEmpty()) {
        m_host.UdskrivInfo(S("Der er ikke valgt en filtype i Filterboksen."));
        return;
    }
    updateButtons();
    // The cursor is pushed only after both checks; m_busyCursor records it so that it is popped
    // exactly once.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_busyCursor = true;
}

void Tfindform::stopSearch()
{
    // m_stop is set even with no job; the found handler drops every batch that arrives after it.
    m_stop = true;
    if (m_job)
        m_job->cancel();
}

void Tfindform::searchEnded(TextSearchJob *job)
{
    m_job = nullptr;
    m_searching = false;
    // std::exchange clears the flag and returns its old value, so the cursor is restored only if
    // searchBegun set it.
    if (std::exchange(m_busyCursor, false))
        QApplication::restoreOverrideCursor();
    updateButtons();
    if (m_closed || !job->searched())
        return;
    SearchResult r = job->result();
    // A stop by the user counts as stopped even when the job's result did not record it.
    r.stopped = r.stopped || m_stop;
    const QString sprunget = skipped(r);
    skippedLabel->setText(sprunget);
    QStringList navne;
    // The tooltip lists every unreadable and every too-large file, one per line.
    for (const QString &sti : r.unreadable + r.tooLarge)
        navne << sti;
    skippedLabel->setToolTip(navne.join(QLatin1Char('\n')));
    QStringList status;
    if (r.stopped)
        status << S("Søgningen blev afbrudt.");
    if (!navne.isEmpty()) {
        // The skipped-files text is built from a copy with stopped cleared, so the stop appears
        // only as the sentence above.
        SearchResult filer = r;
        filer.stopped = false;
        status << skipped(filer);
    }
    if (!status.isEmpty())
        m_host.UdskrivInfo(status.join(QLatin1Char(' ')));
}

void Tfindform::updateButtons()
{
    const QList<QTreeWidgetItem *> valgte = selectedRows();
    const int n = valgte.size();
    // Removing and clearing rows wait until the search ends, since the found handler may still be
    // adding rows.
    findButton->setEnabled(!m_searching && !findEdit->currentText().isEmpty());
    stopButton->setEnabled(m_searching);
    removeButton->setEnabled(!m_searching && n > 0);
    clearButton->setEnabled(!m_searching && findis->topLevelItemCount() > 0);
    // "Åben alle" needs a selection and an active program from the host.
    openAllButton->setEnabled(n > 0 && !m_host.exeProgram().isEmpty());
    openButton->setEnabled(n == 1);
    runButton->setEnabled(n == 1);
    showButton->setEnabled(n == 1);
    const QString sti = m_host.EditSti();
    // "Aktuelle" goes by what PathCheck last found for the path box, with no file-system call
    // here.
    currentButton->setEnabled(m_pathBox->isFolder(sti));
    QTreeWidgetItem *cur = typeliste->currentItem();
    // Up and down use the type list's current row only when it is selected, e.g. with three rows
    // and the last one selected, up is enabled and down is not.
    const int i = cur && cur->isSelected() ? typeliste->indexOfTopLevelItem(cur) : -1;
    upButton->setEnabled(i > 0);
    downButton->setEnabled(i >= 0 && i < typeliste->topLevelItemCount() - 1);
}
