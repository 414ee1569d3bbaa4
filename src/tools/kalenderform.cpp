/*
 * Builds the calendar window from two tabs and a folder strip, and passes folders, help, error
 * codes and the start of the date-difference script to the host interface. The note editor follows
 * the day calendar: on a date change, keepUnsavedNote first offers to save typed text. loadNote
 * then reads the new day's file and sets the editor's read-only state, status line and button
 * enabling from how the note was read. The difference tab checks both dates, removes any earlier
 * result file and starts the script. resultTimer then polls once a second until the result file
 * appears or resultWaitTicks ticks have passed.
 */
#include "kalenderform.h"
#include "datechooser.h"
#include "dialogs/hintedbuttons.h"
#include "rules/calendarrules.h"

#include "dialogs/infUnit.h"
#include "dialogs/spmUnit.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "platform/textfile.h"
#include "platform/winpath.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {

// A text-less tool button showing the theme's open-folder icon, or the style's standard folder
// icon where the theme has none; the hint goes to hintedToolButton.
QToolButton *folderButton(const QString &hint, QWidget *parent)
{
    QToolButton *b = hintedToolButton(QString(), hint, parent);
    b->setIcon(QIcon::fromTheme(QStringLiteral("folder-open"), parent->style()->standardIcon(QStyle::SP_DirOpenIcon)));
    return b;
}

// Bytes as mebibytes with one decimal in Danish notation, e.g. 1572864 bytes is 1.5 and shows as
// "1,5 MB".
QString sizeText(qint64 bytes)
{
    return QLocale(QLocale::Danish).toString(double(bytes) / (1024 * 1024), 'f', 1) + QStringLiteral(" MB");
}

} // namespace

Tkalenderform::Tkalenderform(CalendarHost &host, QWidget *parent) : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("kalenderform"));
    setWindowTitle(QStringLiteral("Kalender"));
    auto *l = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    ui.heading = new QLabel(QStringLiteral("Kalender"), this);
    ui.heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt"));
    top->addWidget(ui.heading);
    top->addStretch();
    ui.infoButton = hintedToolButton(QStringLiteral("Information"), QStringLiteral("Information: Kalender"), this);
    ui.infoButton->setIcon(QIcon::fromTheme(QStringLiteral("dialog-information"),
                                            style()->standardIcon(QStyle::SP_MessageBoxInformation)));
    ui.infoButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ui.closeButton = hintedToolButton(QStringLiteral("Luk"), QStringLiteral("Luk kalender"), this);
    top->addWidget(ui.infoButton);
    top->addWidget(ui.closeButton);
    l->addLayout(top);

    // Both pages are built before the connections below and before loadNote, because building them
    // creates ui.kalender, ui.fromDate, ui.toDate and the other page widgets those use.
    ui.pages = new QTabWidget(this);
    ui.pages->addTab(buildCalendarPage(), QStringLiteral("Kalender"));
    ui.pages->addTab(buildDifferencePage(), QStringLiteral("Datoforskelle"));
    l->addWidget(ui.pages, 1);

    auto *strip = new QGroupBox(QStringLiteral("Kalendermappe"), this);
    auto *sl = new QHBoxLayout(strip);
    // The field starts from the host's calendar folder and is read-only; only insertButtonClick
    // changes its text.
    ui.mappeEdit = new QLineEdit(m_host.brugerKalenderMappe(), strip);
    ui.mappeEdit->setObjectName(QStringLiteral("mappeEdit"));
    ui.mappeEdit->setReadOnly(true);
    ui.insertButton = hintedToolButton(QStringLiteral("Indsæt aktuelle"),
                                       QStringLiteral("Vælg aktuelle mappe som kalendermappe"), strip);
    ui.showFolderButton = folderButton(QStringLiteral("Vis kalendermappe"), strip);
    sl->addWidget(ui.mappeEdit, 1);
    sl->addWidget(ui.insertButton);
    sl->addWidget(ui.showFolderButton);
    l->addWidget(strip);

    // The timer is only given its interval here; calculateButtonClick starts it and
    // resultTimerTimer stops it.
    ui.resultTimer = new QTimer(this);
    ui.resultTimer->setInterval(1000);

    connect(ui.infoButton, &QToolButton::clicked, this,
            [this] { m_host.InfoHelp(QStringLiteral("Kalender.html"), QStringLiteral("Kalender")); });
    connect(ui.closeButton, &QToolButton::clicked, this, [this] {
        // Inside the main window the enclosing sub-window is closed so its frame goes too; as a
        // free window the form closes itself.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
    });
    connect(ui.insertButton, &QToolButton::clicked, this, &Tkalenderform::insertButtonClick);
    connect(ui.showFolderButton, &QToolButton::clicked, this,
            [this] { m_host.visKalMappe(m_host.brugerKalenderMappe()); });
    connect(ui.resultTimer, &QTimer::timeout, this, &Tkalenderform::resultTimerTimer);
    // The note for the calendar's starting date is loaded now, so the editor and the Gem and Slet
    // buttons match the calendar before any date change.
    loadNote(ui.kalender->date());
    // Outside the main window the width stays as it is made; two calendars must fit side by side.
    resize(sizeHint().expandedTo(QSize(760, 580)));
}

Tkalenderform::~Tkalenderform()
{
    // The editor goes after this part of the window; its last signals must not reach it.
    ui.notatMemo->disconnect(this);
    ui.kalender->disconnect(this);
}

// The calendar takes three parts of the page height and the notes box two; date changes and the
// editor's modified flag are wired here to the note handling.
QWidget *Tkalenderform::buildCalendarPage()
{
    auto *page = new QWidget;
    auto *l = new QVBoxLayout(page);
    ui.kalender = new DateChooser(page);
    l->addWidget(ui.kalender, 3);

    auto *notes = new QGroupBox(QStringLiteral("Dagens notater"), page);
    auto *nl = new QVBoxLayout(notes);
    ui.notatMemo = new QPlainTextEdit(notes);
    ui.notatMemo->setObjectName(QStringLiteral("notatMemo"));
    nl->addWidget(ui.notatMemo, 1);
    ui.noteStatus = new QLabel(notes);
    ui.noteStatus->setWordWrap(true);
    ui.noteStatus->hide();
    nl->addWidget(ui.noteStatus);
    auto *row = new QHBoxLayout;
    ui.gemKnap = hintedToolButton(QStringLiteral("Gem"), QStringLiteral("Gem dagens notater"), notes);
    ui.sletKnap = hintedToolButton(QStringLiteral("Slet"), QStringLiteral("Slet dagens notater"), notes);
    ui.noteFolderButton = folderButton(QStringLiteral("Åben notatmappen"), notes);
    row->addWidget(ui.gemKnap);
    row->addWidget(ui.sletKnap);
    row->addWidget(ui.noteFolderButton);
    row->addStretch();
    ui.createFolderButton =
        hintedToolButton(QStringLiteral("Opret/Aktiver mappe"),
                         QStringLiteral("Opret eller se mappe til datorelaterede filer for valgte dato"), notes);
    row->addWidget(ui.createFolderButton);
    nl->addLayout(row);
    l->addWidget(notes, 2);

    connect(ui.kalender, &DateChooser::dateChanged, this, &Tkalenderform::dateChanged);
    // The editor's modified flag drives updateButtons, so Gem turns on when text is typed and off
    // again when loadNote or a save clears the flag.
    connect(ui.notatMemo, &QPlainTextEdit::modificationChanged, this, &Tkalenderform::updateButtons);
    connect(ui.gemKnap, &QToolButton::clicked, this, &Tkalenderform::saveNoteClick);
    connect(ui.sletKnap, &QToolButton::clicked, this, &Tkalenderform::deleteNoteClick);
    connect(ui.noteFolderButton, &QToolButton::clicked, this,
            [this] { m_host.visKalMappe(m_host.brugerNotatMappe()); });
    connect(ui.createFolderButton, &QToolButton::clicked, this, &Tkalenderform::createFolderButtonClick);
    return page;
}

namespace {

// The date-difference page scrolls down, never sideways: its two calendars stand side by
// side where there is room (a free window) and one above the other where there is not (a
// child of the main window between its two panels).
class DifferenceArea : public QScrollArea
{
public:
    // Set by buildDifferencePage: the row holding the two choosers, and the choosers whose widths
    // decide its direction.
    QBoxLayout *row = nullptr;
    QList<QWidget *> choosers;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        if (row) {
            // The width needed is the choosers' minimum widths plus the 16-pixel spacer, two
            // layout spacings and the page margins, e.g. choosers of 300 each, spacing 6 and
            // margins 9 give 600+12+16+18 = 646.
            int needed = row->spacing() * 2 + 16 + widget()->layout()->contentsMargins().left()
                         + widget()->layout()->contentsMargins().right();
            for (QWidget *c : std::as_const(choosers))
                needed += c->minimumSizeHint().width();
            const auto direction = viewport()->width() >= needed ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
            // The direction is set only when it differs, so a resize that keeps the same
            // arrangement leaves the layout untouched.
            if (row->direction() != direction)
                row->setDirection(direction);
        }
        // The base resize runs after the direction is chosen, so the page is sized with the new
        // arrangement.
        QScrollArea::resizeEvent(event);
    }
};

} // namespace

QWidget *Tkalenderform::buildDifferencePage()
{
    // The page lives inside a DifferenceArea that sizes the page to its own width and never
    // scrolls sideways.
    auto *area = new DifferenceArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *page = new QWidget;
    auto *l = new QVBoxLayout(page);
    auto *heading = new QLabel(QStringLiteral("Vælg datoer"), page);
    heading->setStyleSheet(QStringLiteral("font-weight: bold"));
    l->addWidget(heading);
    auto *both = new QHBoxLayout;
    ui.fromDate = new DateChooser(page);
    ui.fromDate->setObjectName(QStringLiteral("fraDato"));
    ui.toDate = new DateChooser(page);
    ui.toDate->setObjectName(QStringLiteral("tilDato"));
    both->addWidget(ui.fromDate);
    both->addSpacing(16);
    both->addWidget(ui.toDate);
    l->addLayout(both);
    // Handing the row and choosers to the area is what lets its resizeEvent switch the calendars
    // between side by side and stacked.
    area->row = both;
    area->choosers = {ui.fromDate, ui.toDate};
    ui.calculateButton =
        hintedToolButton(QStringLiteral("Beregn"), QStringLiteral("Beregn forskellen mellem de to datoer"), page);
    l->addWidget(ui.calculateButton, 0, Qt::AlignLeft);
    auto *results = new QFormLayout;
    ui.differenceEdit = new QLineEdit(page);
    ui.differenceEdit->setObjectName(QStringLiteral("forskelEdit"));
    ui.daysEdit = new QLineEdit(page);
    ui.daysEdit->setObjectName(QStringLiteral("dageEdit"));
    for (QLineEdit *e : {ui.differenceEdit, ui.daysEdit})
        e->setReadOnly(true);
    results->addRow(QStringLiteral("Forskel (år, måneder samt dage)"), ui.differenceEdit);
    results->addRow(QStringLiteral("Forskel (dage ialt)"), ui.daysEdit);
    l->addLayout(results);
    l->addStretch();
    connect(ui.calculateButton, &QToolButton::clicked, this, &Tkalenderform::calculateButtonClick);
    area->setWidget(page);
    return area;
}

// Only the first show calls setToday(true) on the three choosers; clearing opstart keeps later
// shows from touching the dates the user has chosen.
void Tkalenderform::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!opstart)
        return;
    opstart = false;
    for (DateChooser *c : {ui.kalender, ui.fromDate, ui.toDate})
        c->setToday(true);
}

void Tkalenderform::closeEvent(QCloseEvent *event)
{
    // Typed text is saved on request before the window goes; the window closes either way.
    if (ui.notatMemo->document()->isModified() && m_note.editable()
        && Tspform::ask(QStringLiteral("Dagens notater for %1 er ikke gemt.\rSkal de gemmes?")
                            .arg(calendarrules::shortDate(m_noteDate))))
        saveNoteClick();
    // Stopping the timer keeps a pending result poll from running once the window is closed.
    ui.resultTimer->stop();
    QWidget::closeEvent(event);
}

bool Tkalenderform::keepUnsavedNote()
{
    // True when the date change may go on: nothing unsaved, the user let it go, or it was saved.
    if (!ui.notatMemo->document()->isModified() || !m_note.editable() || !m_noteDate.isValid())
        return true;
    if (!Tspform::ask(QStringLiteral("Dagens notater for %1 er ikke gemt.\rSkal de gemmes?")
                          .arg(calendarrules::shortDate(m_noteDate))))
        return true;
    saveNoteClick();
    // saveNoteClick clears the modified flag only on success, so a refused or failed save (a
    // control character, a write error) returns false and the caller keeps the old date.
    return !ui.notatMemo->document()->isModified();
}

void Tkalenderform::dateChanged(const QDate &date)
{
    // m_reverting keeps the setDate below from re-entering this handler; choosing the date already
    // shown reloads nothing.
    if (m_reverting || date == m_noteDate)
        return;
    if (!keepUnsavedNote()) {
        // The note could not be saved: the calendar goes back to its date so the text stays.
        m_reverting = true;
        ui.kalender->setDate(m_noteDate);
        m_reverting = false;
        return;
    }
    loadNote(date);
}

void Tkalenderform::loadNote(const QDate &date)
{
    // memoFilename ends up empty only for a missing file, so Slet stays enabled for a binary, too
    // big or unreadable note.
    m_noteDate = date;
    const QString path = daynotes::notePath(m_host.brugerNotatMappe(), date);
    m_note = daynotes::loadNote(path);
    memoFilename = m_note.kind == daynotes::Note::Missing ? QString() : path;
    QString status;
    switch (m_note.kind) {
    case daynotes::Note::Binary:
        status = QStringLiteral(
            "Notatfilen indeholder andet end tekst og vises kun. Den kan slettes, men ikke gemmes herfra.");
        break;
    case daynotes::Note::TooBig: {
        platform::EntryInfo info;
        // The size in the message is read from the file's directory entry.
        platform::entryInfo(path, info);
        status = QStringLiteral("Notatfilen er for stor til at blive vist (%1).").arg(sizeText(info.size));
        break;
    }
    case daynotes::Note::Unreadable: status = QStringLiteral("Notatfilen kan ikke læses."); break;
    default: break;
    }
    ui.notatMemo->setPlainText(m_note.text);
    // Only an editable note can be typed in; the others are shown read-only, with the status line
    // giving the reason.
    ui.notatMemo->setReadOnly(!m_note.editable());
    // The loaded text counts as saved, so neither Gem nor the unsaved-note question appears until
    // the user types.
    ui.notatMemo->document()->setModified(false);
    ui.noteStatus->setText(status);
    ui.noteStatus->setVisible(!status.isEmpty());
    updateButtons();
}

void Tkalenderform::updateButtons()
{
    // Gem needs typed text in an editable note; Slet needs a note file on disk, which memoFilename
    // tracks.
    ui.gemKnap->setEnabled(ui.notatMemo->document()->isModified() && m_note.editable());
    ui.sletKnap->setEnabled(!memoFilename.isEmpty());
}

void Tkalenderform::saveNoteClick()
{
    if (!m_note.editable())
        return;
    // A pasted control character would make the note unreadable as text next time.
    if (!platform::textReadsBackSame(ui.notatMemo->toPlainText())) {
        Tinfform::showMessage(QStringLiteral("Notatet kan ikke gemmes,\rfordi det indeholder et kontroltegn."));
        return;
    }
    // Date and path come from m_noteDate, not the calendar, so the text is saved under the day it
    // was loaded for.
    const QDate date = m_noteDate;
    const QString path = daynotes::notePath(m_host.brugerNotatMappe(), date);
    // saveNote gets the encoding recorded when the note was read.
    if (!daynotes::saveNote(path, ui.notatMemo->toPlainText(), m_note.encoding)) {
        // The text stays in the editor, still unsaved.
        Tinfform::showMessage(QStringLiteral("Notatet kunne ikke gemmes i mappen:\r%1").arg(m_host.brugerNotatMappe()));
        return;
    }
    // After a save the file holds text, so the note counts as text, and memoFilename now enables
    // Slet.
    m_note.kind = daynotes::Note::Text;
    memoFilename = path;
    ui.notatMemo->document()->setModified(false);
    updateButtons();
}

void Tkalenderform::deleteNoteClick()
{
    const QString path = daynotes::notePath(m_host.brugerNotatMappe(), m_noteDate);
    // A note the editor does not show as text is not seen going: ask first. Every note
    // goes to the recycle bin, so a click too many can be undone.
    if (platform::pathExists(path) && !m_note.editable()
        && !Tspform::ask(QStringLiteral("Notatet for %1 vises ikke som tekst.\rSkal det flyttes til papirkurven?")
                             .arg(calendarrules::shortDate(m_noteDate))))
        return;
    // A note file that is not there is no error; the editor is cleared either way.
    if (platform::pathExists(path) && platform::moveToTrash(path) != platform::FsResult::Ok) {
        Tinfform::showMessage(QStringLiteral("Notatet kunne ikke flyttes til papirkurven:\r%1").arg(path));
        return;
    }
    // With no file left, the editor is emptied and made writable, so a new note can be typed for
    // the same date.
    m_note = daynotes::Note();
    memoFilename.clear();
    ui.notatMemo->clear();
    ui.notatMemo->setReadOnly(false);
    ui.notatMemo->document()->setModified(false);
    ui.noteStatus->hide();
    updateButtons();
}

// The folders are created one at a time in list order, so each parent exists before its child; the
// first failure shows a message and the host is not told.
void Tkalenderform::createFolderButtonClick()
{
    const QString kalenderMappe = m_host.brugerKalenderMappe();
    const QStringList list = calendarrules::datedFolderList(kalenderMappe, ui.kalender->date());
    // The year, month and day folders are the last three of the list.
    for (qsizetype i = list.size() - 3; i < list.size(); ++i) {
        if (!platform::folderExists(list[i]) && platform::createFolders(list[i]) != platform::FsResult::Ok) {
            Tinfform::showMessage(QStringLiteral("Mappen kunne ikke oprettes:\r%1").arg(list[i]));
            return;
        }
    }
    // The host gets the whole list and, as its last entry, the day folder.
    m_host.opretKalenderStruk(list, list.last());
}

void Tkalenderform::insertButtonClick()
{
    // The main window's path becomes the calendar folder only if it names an existing folder; the
    // host stores it and the field shows it.
    const QString folder = m_host.pathText();
    if (folder.isEmpty() || !platform::folderExists(folder)) {
        Tinfform::showMessage(QStringLiteral("Der skal være valgt en mappe."));
        return;
    }
    m_host.setUserCalendarFolder(folder);
    ui.mappeEdit->setText(folder);
}

// The script writes its result to datediff.txt in the host's OptMappe folder; calculateButtonClick
// removes it first and resultTimerTimer waits for it.
QString Tkalenderform::resultFile() const { return winpath::join(m_host.OptMappe(), QStringLiteral("datediff.txt")); }

void Tkalenderform::calculateButtonClick()
{
    ui.resultTimer->stop();
    ui.differenceEdit->clear();
    ui.daysEdit->clear();
    // Each chooser's three field texts are the three arguments of dateFromFields; both dates are
    // checked before any file is touched.
    const QStringList first = ui.fromDate->fieldTexts(), second = ui.toDate->fieldTexts();
    if (!calendarrules::dateFromFields(first[0], first[1], first[2]).isValid()
        || !calendarrules::dateFromFields(second[0], second[1], second[2]).isValid()) {
        Tinfform::showMessage(
            QStringLiteral("Begge datoer skal være gyldige datoer.\rTryk Opdater efter at have indført en dato."));
        return;
    }
    const QString script = m_host.scriptDir() + QStringLiteral("datediff.vbs");
    if (!platform::fileExists(script)) {
        Tinfform::showMessage(QStringLiteral("Der mangler en fil!"));
        return;
    }
    // An earlier result must not be taken for this one.
    const QString result = resultFile();
    if (platform::pathExists(result) && platform::deleteFile(result) != platform::FsResult::Ok) {
        Tinfform::showMessage(QStringLiteral("Den tidligere beregning kunne ikke fjernes:\r%1").arg(result));
        return;
    }
    const int code = platform::shellExecute(m_host.launcher(), QStringLiteral("open"), script,
                                            calendarrules::dateDiffParameters(result, first, second));
    // A return of 32 or less is an error code, in the manner of ShellExecute; it goes to the
    // host's ErrorInfo, and the button stays enabled.
    if (code <= 32) {
        m_host.ErrorInfo(code);
        return;
    }
    // The tick count restarts for each calculation, so every run gets the full wait.
    m_ticks = 0;
    // One calculation at a time: a second one could take the first one's result as its own.
    ui.calculateButton->setEnabled(false);
    ui.resultTimer->start();
}

// Runs once a second; each tick without the file counts, and at resultWaitTicks ticks (15 by
// default, about fifteen seconds) the wait ends with a message.
void Tkalenderform::resultTimerTimer()
{
    const QString result = resultFile();
    if (!platform::fileExists(result)) {
        if (++m_ticks >= resultWaitTicks) {
            ui.resultTimer->stop();
            ui.calculateButton->setEnabled(true);
            Tinfform::showMessage(
                QStringLiteral("Datoforskellen blev ikke beregnet.\rScriptet datediff.vbs gav intet resultat."));
        }
        return;
    }
    ui.resultTimer->stop();
    ui.calculateButton->setEnabled(true);
    calendarrules::ResultTexts texts;
    // When the lines cannot be parsed, both result fields stay empty, since calculateButtonClick
    // cleared them.
    if (!calendarrules::dateDiffTexts(platform::readLines(result), texts)) {
        Tinfform::showMessage(QStringLiteral("Resultatet af beregningen kunne ikke læses:\r%1").arg(result));
        return;
    }
    ui.differenceEdit->setText(texts.yearsMonthsDays);
    ui.daysEdit->setText(texts.totalDays);
}
