/*
 * Builds the notes page: a vertical splitter with the list of note headings above, and the heading
 * line and text editor below. It keeps them in step with the .txt files in the main window's
 * NotatMappe folder. hentNotater fills the list, and loading and saving map a heading to its file
 * through noteFile. The editor's modified flag, nytNotatNavn, m_noteEncoding and m_noteEditable
 * are the shared state that updateActions reads to enable Gem and Hent. The list panel's height
 * waits in m_pendingPanelHeight until the splitter has a real height.
 */
#include "notespage.h"
#include "MAIN.h"
#include "memofile.h"
#include "namerules.h"
#include "pagecontrols.h"

#include "dialogs/infUnit.h"
#include "dialogs/spmUnit.h"
#include "explorer/win.h"
#include "platform/files.h"
#include "platform/winpath.h"
#include "trees/Handlinger.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>

namespace {

// The themed icon is looked up by name, and the style's standard pixmap is used when the theme has
// none. Auto-raise keeps the button flat until the mouse is over it.
QToolButton *iconButton(const char *icon, QStyle::StandardPixmap fallback, const QString &hint, QWidget *parent)
{
    QToolButton *b = hintedButton(hint, parent);
    b->setIcon(QIcon::fromTheme(QString::fromLatin1(icon), parent->style()->standardIcon(fallback)));
    b->setAutoRaise(true);
    return b;
}

} // namespace

NotesPage::NotesPage(Tmainform &main, QWidget *parent) : QWidget(parent), m_main(main)
{
    setObjectName(QStringLiteral("notesPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Neither the list panel nor the editor can be dragged down to nothing.
    ui.splitter = new QSplitter(Qt::Vertical, this);
    ui.splitter->setChildrenCollapsible(false);
    outer->addWidget(ui.splitter);

    ui.notatPanel = new QWidget(ui.splitter);
    ui.notatPanel->setObjectName(QStringLiteral("notatPanel"));
    auto *pl = new QVBoxLayout(ui.notatPanel);
    pl->setContentsMargins(2, 2, 2, 2);
    ui.NotatLabel = new QLabel(QStringLiteral("Eksisterende notater"), ui.notatPanel);
    pl->addWidget(ui.NotatLabel);
    ui.notatBox = new QListWidget(ui.notatPanel);
    ui.notatBox->setObjectName(QStringLiteral("notatBox"));
    pl->addWidget(ui.notatBox, 1);

    // Because a key is given, pageAction adds the action to this page, so Ctrl+G and Ctrl+H work
    // anywhere in the window and not only on the buttons.
    ui.aGemNotat = pageAction(this, "aGemNotat", QStringLiteral("Gem"), QStringLiteral("Gem nuværende notat: Ctrl+G"),
                              QKeySequence(Qt::CTRL | Qt::Key_G));
    ui.aHentNotat = pageAction(this, "aHentNotat", QStringLiteral("Hent"), QStringLiteral("Hent valgte notat: Ctrl+H"),
                               QKeySequence(Qt::CTRL | Qt::Key_H));
    auto *row = new QHBoxLayout;
    for (QAction *a : {ui.aGemNotat, ui.aHentNotat}) {
        auto *b = new QToolButton(ui.notatPanel);
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        row->addWidget(b);
    }
    ui.nytNotatButton =
        iconButton("document-new", QStyle::SP_FileIcon, QStringLiteral("Opret nyt notat"), ui.notatPanel);
    ui.notatMappeVisKnap =
        iconButton("folder-open", QStyle::SP_DirOpenIcon, QStringLiteral("Vis notatmappe"), ui.notatPanel);
    ui.opdaterNoterButton =
        iconButton("view-refresh", QStyle::SP_BrowserReload, QStringLiteral("Opdater listen"), ui.notatPanel);
    ui.infoButton = iconButton("dialog-information", QStyle::SP_MessageBoxInformation,
                               QStringLiteral("Information: Notater"), ui.notatPanel);
    for (QToolButton *b : {ui.nytNotatButton, ui.notatMappeVisKnap, ui.opdaterNoterButton, ui.infoButton})
        row->addWidget(b);
    row->addStretch();
    pl->addLayout(row);

    auto *editor = new QWidget(ui.splitter);
    auto *el = new QVBoxLayout(editor);
    el->setContentsMargins(2, 2, 2, 2);
    el->addWidget(new QLabel(QStringLiteral("Overskrift"), editor));
    ui.notatEdit = new QLineEdit(editor);
    ui.notatEdit->setObjectName(QStringLiteral("notatEdit"));
    ui.notatEdit->setStatusTip(QStringLiteral("Overskriften danner filnavnet"));
    ui.notatEdit->setToolTip(ui.notatEdit->statusTip());
    el->addWidget(ui.notatEdit);
    ui.notatMemo = new QPlainTextEdit(editor);
    ui.notatMemo->setObjectName(QStringLiteral("notatMemo"));
    el->addWidget(ui.notatMemo, 1);
    // Created with the read-only message but hidden; setNoteFile shows it only while a
    // non-editable note is loaded.
    ui.noteStatus = new QLabel(memoReadOnlyText(), editor);
    ui.noteStatus->setObjectName(QStringLiteral("notatStatus"));
    ui.noteStatus->setWordWrap(true);
    ui.noteStatus->hide();
    el->addWidget(ui.noteStatus);
    // On resize the editor takes all extra height, and the list panel keeps its size.
    ui.splitter->setStretchFactor(0, 0);
    ui.splitter->setStretchFactor(1, 1);
    // At this point the page is not yet visible, so this only stores 200; showEvent or resizeEvent
    // applies it later.
    setNotatPanelHeight(200);
    buildMemoMenu();

    connect(ui.aGemNotat, &QAction::triggered, this, &NotesPage::aGemNotatExecute);
    connect(ui.aHentNotat, &QAction::triggered, this, &NotesPage::aHentNotatExecute);
    connect(ui.nytNotatButton, &QToolButton::clicked, this, &NotesPage::nytNotatButtonClick);
    connect(ui.notatMappeVisKnap, &QToolButton::clicked, this, &NotesPage::notatMappeVisKnapClick);
    connect(ui.opdaterNoterButton, &QToolButton::clicked, this, &NotesPage::opdaterNoterButtonClick);
    connect(ui.infoButton, &QToolButton::clicked, this,
            [this] { emit helpRequested(QStringLiteral("Notater.html"), QStringLiteral("Notater")); });
    // The load goes through the action, so its enabled check and its unsaved-text question apply.
    // The flag is cleared after the attempt either way.
    connect(ui.notatBox, &QListWidget::itemDoubleClicked, this, [this] {
        if (ui.aHentNotat->isEnabled())
            ui.aHentNotat->trigger();
        nytNotatNavn = false;
    });
    // Any edit of the heading by the user (typing, pasting, undo) may now name another note.
    connect(ui.notatEdit, &QLineEdit::textEdited, this, [this] { nytNotatNavn = true; });
    // textChanged also fires for setText and clear from code, so Gem's state follows every change
    // of the heading, not only typing.
    connect(ui.notatEdit, &QLineEdit::textChanged, this, &NotesPage::updateActions);
    // modificationChanged fires only when the flag flips, which includes the setModified(false)
    // after each load, save and new note.
    connect(ui.notatMemo, &QPlainTextEdit::modificationChanged, this, &NotesPage::updateActions);
    connect(ui.notatBox, &QListWidget::itemSelectionChanged, this, &NotesPage::updateActions);
    // Starts with nothing modified and nothing selected, so both Gem and Hent begin disabled.
    updateActions();
}

NotesPage::~NotesPage()
{
    // The controls go after this part of the page; their last signals must not reach it.
    for (QObject *sender : std::initializer_list<QObject *>{ui.notatBox, ui.notatEdit, ui.notatMemo})
        sender->disconnect(this);
}

// Builds the text area's context menu from a table in which a row with a null caption becomes a
// separator. The popup handler enables entries by position, counting separators: 0 undo, 2 cut, 3
// copy, 4 paste, 6 delete. Reordering the table means updating those indices.
void NotesPage::buildMemoMenu()
{
    QPlainTextEdit *memo = ui.notatMemo;
    ui.memoMenu = new QMenu(memo);
    struct Item
    {
        const char *caption;
        const char *hint;
        QKeySequence key;
        void (*run)(QPlainTextEdit *);
    };
    const Item items[] = {
        {"Annuler", "Annuller sidste aktion", QKeySequence(Qt::CTRL | Qt::Key_Z), [](QPlainTextEdit *m) { m->undo(); }},
        {nullptr, nullptr, {}, nullptr},
        {"Klip", "Klipper valgte til klipbordet", QKeySequence(Qt::CTRL | Qt::Key_X),
         [](QPlainTextEdit *m) { m->cut(); }},
        {"Kopier", "Kopierer valgte til klipbordet", QKeySequence(Qt::CTRL | Qt::Key_C),
         [](QPlainTextEdit *m) { m->copy(); }},
        {"Sæt ind", "Indsætter indholdet fra klipbordet", QKeySequence(Qt::CTRL | Qt::Key_V),
         [](QPlainTextEdit *m) { m->paste(); }},
        {nullptr, nullptr, {}, nullptr},
        {"Slet", "Slet valgte tekst", QKeySequence(Qt::Key_Delete),
         [](QPlainTextEdit *m) { m->textCursor().removeSelectedText(); }},
    };
    for (const Item &item : items) {
        if (!item.caption) {
            ui.memoMenu->addSeparator();
            continue;
        }
        auto *a = ui.memoMenu->addAction(QString::fromUtf8(item.caption));
        a->setStatusTip(QString::fromUtf8(item.hint));
        // The text area answers these keys itself; the menu only shows them.
        a->setShortcut(item.key);
        a->setShortcutContext(Qt::WidgetShortcut);
        // items is a local array that is gone when this method returns, so the function pointer is
        // copied into the lambda.
        const auto run = item.run;
        connect(a, &QAction::triggered, memo, [memo, run] { run(memo); });
    }
    memo->setContextMenuPolicy(Qt::CustomContextMenu);
    // Enabled states are worked out again each time the menu opens, because selection, undo
    // history and clipboard change between openings.
    connect(memo, &QWidget::customContextMenuRequested, this, [this, memo](const QPoint &pos) {
        const QList<QAction *> acts = ui.memoMenu->actions();
        const bool selected = memo->textCursor().hasSelection();
        acts.at(0)->setEnabled(memo->document()->isUndoAvailable());
        acts.at(2)->setEnabled(selected);
        acts.at(3)->setEnabled(selected);
        acts.at(4)->setEnabled(memo->canPaste());
        acts.at(6)->setEnabled(selected);
        // For a scroll area such as QPlainTextEdit, the requested position is in viewport
        // coordinates, so it is mapped from the viewport.
        ui.memoMenu->popup(memo->viewport()->mapToGlobal(pos));
    });
}

// This is a plain concatenation, so NotatMappe must already end with its separator. For example,
// "C:\Noter\" and "Indkøb" give "C:\Noter\Indkøb.txt".
QString NotesPage::noteFile(const QString &heading) const
{
    return m_main.NotatMappe + heading + QStringLiteral(".txt");
}

bool NotesPage::unsaved() const
{
    // Whatever the heading says: text typed without one, or kept after "Opdater listen"
    // emptied it, is still the user's text.
    return ui.notatMemo->document()->isModified();
}

bool NotesPage::mayClose()
{
    if (!unsaved())
        return true;
    return Tspform::ask(QStringLiteral("Nuværende notat er ikke gemt.\rSkal programmet lukkes alligevel?"));
}

void NotesPage::updateActions()
{
    // Gem needs an editable note, a change and a non-empty heading, because the heading becomes
    // the file name.
    ui.aGemNotat->setEnabled(m_noteEditable && ui.notatMemo->document()->isModified()
                             && !ui.notatEdit->text().isEmpty());
    ui.aHentNotat->setEnabled(!ui.notatBox->selectedItems().isEmpty());
}

void NotesPage::hentNotater()
{
    // Clearing the heading here leaves the editor's text and its modified flag as they are.
    // textEdited does not fire, so nytNotatNavn also stays unchanged.
    ui.notatBox->clear();
    ui.notatEdit->clear();
    QList<platform::EntryInfo> entries;
    // When the folder cannot be listed, the list stays empty and the label keeps its previous
    // count.
    if (!platform::listFolder(m_main.NotatMappe, entries)) {
        Tinfform::showMessage(QStringLiteral("Der opstod en fejl i forbindelse\rmed indlæsningen af notatfiler."));
        return;
    }
    // Only files: a folder or a pipe named like a note is no note.
    for (const platform::EntryInfo &e : entries) {
        // A length above 4 skips a bare ".txt", whose heading would be empty. The match ignores
        // case, so "Indkøb.TXT" is listed as "Indkøb".
        if (e.kind == platform::EntryKind::File && e.name.size() > 4
            && e.name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
            ui.notatBox->addItem(e.name.chopped(4));
    }
    ui.NotatLabel->setText(QStringLiteral("Eksisterende notater: ") + QString::number(ui.notatBox->count()));
    updateActions();
}

void NotesPage::aGemNotatExecute()
{
    // The enabled state is recomputed and then used as the guard, so a direct call obeys the same
    // conditions as the button.
    updateActions();
    if (!ui.aGemNotat->isEnabled())
        return;
    const QString heading = ui.notatEdit->text();
    const QString file = noteFile(heading);
    // Checked once; the result decides the name check, the overwrite question and whether the
    // heading is added to the list.
    const bool exists = platform::fileExists(file);
    // Refused before anything is written: the heading is the file name. A note that
    // already exists has a name the host holds ("nul.txt" copied from elsewhere), so it
    // can always be saved again.
    const QString fault = exists ? QString() : nameFault(heading, NameUse::NoteHeading);
    if (!fault.isEmpty()) {
        Tinfform::showMessage(fault);
        return;
    }
    if (!memoTextReadsBackSame(ui.notatMemo->toPlainText())) {
        Tinfform::showMessage(QStringLiteral("Notatet kan ikke gemmes,\rfordi det indeholder et kontroltegn."));
        return;
    }
    // The question is asked only when the heading was edited and its file already exists. Saving a
    // loaded note again under its own heading asks nothing.
    if (nytNotatNavn && exists
        && !Tspform::ask(QStringLiteral("Filnavn:\r") + file + QStringLiteral("\rSkal denne fil overskrives?")))
        return;
    // A loaded note is written back in the encoding it was read with; a new note is written in
    // CodePage.
    if (!writeMemoFile(file, ui.notatMemo->toPlainText(), m_noteEncoding)) {
        // The text stays in the editor, still marked as changed, so nothing is lost.
        Tinfform::showMessage(QStringLiteral("Notatet kunne ikke gemmes.\rFilnavn:\r") + file);
        return;
    }
    // A note deleted behind the page's back is still listed: list it once.
    if (!exists && ui.notatBox->findItems(heading, Qt::MatchFixedString).isEmpty())
        ui.notatBox->addItem(heading);
    ui.notatMemo->document()->setModified(false);
    nytNotatNavn = false;
    updateActions();
}

void NotesPage::aHentNotatExecute()
{
    updateActions();
    if (!ui.aHentNotat->isEnabled())
        return;
    // Asked before anything is read; declining leaves the current text and heading untouched.
    if (unsaved()
        && !Tspform::ask(QStringLiteral("Nuværende notat er ikke gemt.\rSkal der åbnes et nyt notat alligevel?")))
        return;
    const QList<QListWidgetItem *> selected = ui.notatBox->selectedItems();
    if (selected.isEmpty())
        return;
    const QString heading = selected.first()->text();
    const QString file = noteFile(heading);
    MemoText memo;
    // A missing file gets its own message before any read is tried, and the editor is left as it
    // was.
    if (!platform::fileExists(file)) {
        Tinfform::showMessage(QStringLiteral("Filen blev ikke fundet."));
        return;
    }
    if (!readMemoFile(file, memo)) {
        Tinfform::showMessage(QStringLiteral("Filen kunne ikke læses.\rFilnavn:\r") + file);
        return;
    }
    // setText fires textChanged but not textEdited, so loading a heading does not set
    // nytNotatNavn.
    ui.notatEdit->setText(heading);
    ui.notatMemo->setPlainText(memo.text);
    setNoteFile(memo.encoding, memo.editable);
    ui.notatMemo->document()->setModified(false);
    nytNotatNavn = false;
    updateActions();
}

void NotesPage::nytNotatButtonClick()
{
    updateActions();
    if (unsaved()
        && !Tspform::ask(QStringLiteral("Nuværende notat er redigeret men ikke gemt.\r"
                                        "Skal der startes et nyt notat alligevel?")))
        return;
    ui.notatEdit->clear();
    ui.notatMemo->clear();
    // A new note always starts editable and in CodePage, which also hides the read-only message.
    setNoteFile(platform::TextEncoding::CodePage, true);
    ui.notatMemo->document()->setModified(false);
    // Focus moves to the heading, since Gem stays disabled until there is one.
    ui.notatEdit->setFocus();
    updateActions();
}

// Read-only mode, the status label and m_noteEditable change together; updateActions reads
// m_noteEditable to keep Gem disabled for such a note.
void NotesPage::setNoteFile(platform::TextEncoding encoding, bool editable)
{
    m_noteEncoding = encoding;
    m_noteEditable = editable;
    ui.notatMemo->setReadOnly(!editable);
    ui.noteStatus->setVisible(!editable);
}

void NotesPage::notatMappeVisKnapClick()
{
    Twinform *w = m_main.activeExplorer();
    if (!w) {
        Tinfform::showMessage(Tmainform::explorerNeededText());
        return;
    }
    // The CommandScope on the explorer is held until this method returns.
    const CommandScope busy(w);
    w->funkX->SetAktiveStruktur(2);
    const QList<QListWidgetItem *> selected = ui.notatBox->selectedItems();
    const QString file = selected.isEmpty() ? QString() : noteFile(selected.first()->text());
    // An existing selected note is selected in the explorer. Otherwise the folder is shown, with
    // its trailing backslash removed first, for example "C:\Noter\" becomes "C:\Noter".
    if (!file.isEmpty() && platform::fileExists(file)) {
        w->funkX->SelectFil(file);
    } else {
        QString folder = m_main.NotatMappe;
        if (folder.endsWith(QLatin1Char('\\')))
            folder.chop(1);
        w->funkX->showFolderInFileTree(folder, false);
    }
    w->DirectoryChange(true);
}

int NotesPage::notatPanelHeight() const
{
    // Until the stored height has been applied, it is reported as is rather than a splitter size
    // that is not yet laid out.
    if (m_pendingPanelHeight >= 0)
        return m_pendingPanelHeight;
    // value(0) yields 0 when the splitter has no sizes.
    return ui.splitter->sizes().value(0);
}

void NotesPage::setNotatPanelHeight(int height)
{
    // A negative height is clamped to 0, so -1 keeps meaning that nothing is pending.
    m_pendingPanelHeight = std::max(0, height);
    applyPanelHeight();
}

void NotesPage::applyPanelHeight()
{
    // The stored height can be applied once the page is laid out and the splitter knows
    // its own height.
    if (m_pendingPanelHeight < 0 || !isVisible() || ui.splitter->height() <= 0)
        return;
    // For example, a splitter 600 high with a 5 pixel handle and a stored 200 gives the sizes
    // {200, 395}.
    const int total = ui.splitter->height() - ui.splitter->handleWidth();
    ui.splitter->setSizes({m_pendingPanelHeight, std::max(0, total - m_pendingPanelHeight)});
    // Cleared once applied, so later resizes keep the sizes the user has dragged to.
    m_pendingPanelHeight = -1;
}

void NotesPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Either showing or resizing may be the first moment the splitter has a height, so both try to
    // apply.
    applyPanelHeight();
}

void NotesPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyPanelHeight();
}
