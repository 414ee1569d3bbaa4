/*
 * Builds and drives the favourites page: a folders side and a files side, each with a button row,
 * a rename field and a list box, switched by a tab bar. Every action is wired once per side in a
 * loop over a files flag, and listFor and boxFor map that flag to the main window's FavDir or
 * FavFiler list and to the matching box, so one method serves both sides. Each change goes through
 * the list object and then calls updateActions, which enables buttons from the selected row, the
 * list's count and whether an explorer is open. Return, Enter or Space in a list shows the chosen
 * entry in an explorer.
 */
#include "favoritespage.h"
#include "MAIN.h"
#include "sidelists.h"

#include "dialogs/infUnit.h"
#include "explorer/win.h"
#include "lists/FavDirUnit.h"
#include "lists/ReopenFormat.h"
#include "platform/files.h"
#include "platform/textfile.h"

#include <QAction>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>

using namespace sidelists;

namespace {
// Passed to treeFromExisting by all four structure actions, folders and files alike.
const QString kNoTopics = QStringLiteral("Der blev ikke fundet eksisterende emner i favoritlisten.");
}

FavoritesPage::FavoritesPage(Tmainform &main, QWidget *parent) : QWidget(parent), m(main)
{
    setObjectName(QStringLiteral("favoritesPage"));
    // The two sides share these hint texts but each gets its own actions, so they are enabled
    // apart.
    const QString hintSletValgte = QStringLiteral("Slet valgte element fra listen");
    const QString hintSletAlle = QStringLiteral("Slet alle elementer fra listen");
    const QString omdoeb = QStringLiteral("Omdøb valgte elements tekst");
    ui.fOp = handling(this, QString(), QString(), "go-up");
    ui.fNed = handling(this, QString(), QString(), "go-down");
    ui.fSletValgte = handling(this, QString(), hintSletValgte, "edit-delete");
    ui.fSletAlle = handling(this, QString(), hintSletAlle, "edit-clear-all");
    ui.fRenameCaption = handling(this, QString(), omdoeb, "edit-rename");
    ui.MLVisMappe = handling(this, QString(), QStringLiteral("Indstil Struktur 2 til valgte mappe"), "folder-open");
    ui.fStruktur = handling(this, QString(), QStringLiteral("Fremstil en punktstruktur"), "view-list-details");
    ui.fStruktur1 = handling(this, QString(), QStringLiteral("Fremstil en niveaustruktur"), "view-list-tree");
    ui.mInformation = handling(this, QString(), QStringLiteral("Information"), "dialog-information");
    ui.FLop = handling(this, QString(), QStringLiteral("Flyt valgte op"), "go-up");
    ui.FLned = handling(this, QString(), QStringLiteral("Flyt valgte ned"), "go-down");
    ui.FLsletValgte = handling(this, QString(), hintSletValgte, "edit-delete");
    ui.FLsletAlle = handling(this, QString(), hintSletAlle, "edit-clear-all");
    ui.FLRenameCaption = handling(this, QString(), omdoeb, "edit-rename");
    ui.FLVisMappe =
        handling(this, QString(), QStringLiteral("Indstil Struktur 2 til valgte fils mappe"), "folder-open");
    ui.FLopen = handling(this, QStringLiteral("Kør"), QStringLiteral("Forsøg at køre valgte fil i listen"), nullptr);
    ui.FLopenEdit = handling(this, QStringLiteral("Rediger"),
                             QStringLiteral("Åben valgte fil i listen til redigering, hvis muligt"), nullptr);
    ui.FLopenProgram = handling(this, QStringLiteral("Program"),
                                QStringLiteral("Kør aktive program med valgte fil som parameter"), nullptr);
    ui.fxStruktur = handling(this, QString(), QStringLiteral("Fremstil en punktstruktur"), "view-list-details");
    ui.fxStruktur1 = handling(this, QString(), QStringLiteral("Fremstil en niveaustruktur"), "view-list-tree");
    ui.fInformation = handling(this, QString(), QStringLiteral("Information"), "dialog-information");
    // A main-window action: the explorers' path bars and left page 4 carry it too.
    ui.aInsertFavoritmappe = m.aInsertFavoritmappe;

    // One pass per side: false wires the folder actions, true the file actions; each lambda
    // captures the flag so move, delete, rename and structures work on the matching list and box.
    for (bool files : {false, true}) {
        connect(files ? ui.FLop : ui.fOp, &QAction::triggered, this, [this, files] { move(files, true); });
        connect(files ? ui.FLned : ui.fNed, &QAction::triggered, this, [this, files] { move(files, false); });
        connect(files ? ui.FLsletValgte : ui.fSletValgte, &QAction::triggered, this,
                [this, files] { deleteSelected(files); });
        connect(files ? ui.FLsletAlle : ui.fSletAlle, &QAction::triggered, this, [this, files] { deleteAll(files); });
        connect(files ? ui.FLRenameCaption : ui.fRenameCaption, &QAction::triggered, this,
                [this, files] { renameCaption(files); });
        connect(files ? ui.fxStruktur : ui.fStruktur, &QAction::triggered, this,
                [this, files] { treeFromExisting(m, listedFolders(*listFor(files), files), false, false, kNoTopics); });
        connect(files ? ui.fxStruktur1 : ui.fStruktur1, &QAction::triggered, this,
                [this, files] { treeFromExisting(m, listedFolders(*listFor(files), files), true, true, kNoTopics); });
    }
    // false: no message from these actions when no explorer is open; updateActions keeps them
    // disabled then anyway.
    connect(ui.MLVisMappe, &QAction::triggered, this, [this] { MLVisMappeExecute(false); });
    connect(ui.FLVisMappe, &QAction::triggered, this, [this] { FLVisMappeExecute(false); });
    // Kør and Rediger share FLopenExecute and differ only in the run number, 0 or 1.
    connect(ui.FLopen, &QAction::triggered, this, [this] { FLopenExecute(0); });
    connect(ui.FLopenEdit, &QAction::triggered, this, [this] { FLopenExecute(1); });
    connect(ui.FLopenProgram, &QAction::triggered, this, &FavoritesPage::FLopenProgramExecute);
    connect(ui.mInformation, &QAction::triggered, this,
            [this] { emit helpRequested(QStringLiteral("Favoritmapper.html"), QStringLiteral("Favoritmapper")); });
    connect(ui.fInformation, &QAction::triggered, this,
            [this] { emit helpRequested(QStringLiteral("Favoritfiler.html"), QStringLiteral("Favoritfiler")); });
    connect(ui.aInsertFavoritmappe, &QAction::triggered, this, &FavoritesPage::aInsertFavoritmappeExecute);

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // A tab bar over the two sub-pages: only the chosen one is shown.
    ui.favoritBog = new QTabBar(this);
    ui.favoritBog->addTab(QStringLiteral("Mapper"));
    ui.favoritBog->addTab(QStringLiteral("Filer"));
    ui.favoritBog->setExpanding(false);
    l->addWidget(ui.favoritBog);
    // Both sides are built now and kept; switching tabs only shows one and hides the other.
    QWidget *sider[2] = {buildSide(false), buildSide(true)};
    for (QWidget *side : sider)
        l->addWidget(side, 1);
    // The tab bar starts on "Mapper", so the files side must start hidden.
    sider[1]->hide();
    // The two widgets are captured by value because the local array is gone when the tab changes.
    connect(ui.favoritBog, &QTabBar::currentChanged, this, [sider0 = sider[0], sider1 = sider[1]](int index) {
        sider0->setVisible(index == 0);
        sider1->setVisible(index == 1);
    });
}

QWidget *FavoritesPage::buildSide(bool files)
{
    auto *side = new QWidget(this);
    auto *l = new QVBoxLayout(side);
    if (files) {
        buttonRow(l,
                  {ui.FLop, ui.FLned, ui.FLsletValgte, ui.FLsletAlle, ui.FLVisMappe, ui.fxStruktur1, ui.fxStruktur,
                   ui.fInformation},
                  side);
        buttonRow(l, {ui.FLopen, ui.FLopenEdit, ui.FLopenProgram}, side);
    } else {
        buttonRow(l,
                  {ui.fOp, ui.fNed, ui.fSletValgte, ui.fSletAlle, ui.MLVisMappe, ui.fStruktur1, ui.fStruktur,
                   ui.mInformation},
                  side);
    }
    auto *omdoeb = new QHBoxLayout;
    // A reference to the ui member, so the new editor is stored in RenamFEdit or RenamMEdit as the
    // side requires.
    QLineEdit *&edit = files ? ui.RenamFEdit : ui.RenamMEdit;
    edit = new QLineEdit(side);
    edit->setObjectName(files ? QStringLiteral("RenamFEdit") : QStringLiteral("RenamMEdit"));
    edit->setStatusTip(QStringLiteral("Indfør ny tekst til valgte punkt"));
    edit->setToolTip(edit->statusTip());
    // Return renames only when the button is enabled, so the key keeps the same checks as the
    // button.
    connect(edit, &QLineEdit::returnPressed, this, [this, files] {
        if ((files ? ui.FLRenameCaption : ui.fRenameCaption)->isEnabled())
            renameCaption(files);
    });
    omdoeb->addWidget(edit, 1);
    buttonRow(omdoeb, {files ? ui.FLRenameCaption : ui.fRenameCaption}, side);
    l->addLayout(omdoeb);
    QListWidget *&box = files ? ui.favfilerListe : ui.favoritliste;
    box = new QListWidget(side);
    box->setObjectName(files ? QStringLiteral("favfilerListe") : QStringLiteral("favoritliste"));
    // Key presses in the box go to this page first; see eventFilter.
    box->installEventFilter(this);
    // Money green before folders, sky blue before files.
    markList(box, files ? QColor(0xA6, 0xCA, 0xF0) : QColor(0xC0, 0xDC, 0xC0));
    l->addWidget(box, 1);
    return side;
}

TReopenFilerX *FavoritesPage::listFor(bool files) const { return files ? m.FavFiler : m.FavDir; }
QListWidget *FavoritesPage::boxFor(bool files) const { return files ? ui.favfilerListe : ui.favoritliste; }

int FavoritesPage::selectedRow(bool files) const
{
    const QListWidget *box = boxFor(files);
    const int row = box->currentRow();
    const TReopenFilerX *list = listFor(files);
    // A row counts only when it is current, inside the list's count and actually selected; a
    // current row left unselected, or a missing list, gives -1.
    if (!list || row < 0 || row >= list->Antal() || !box->item(row)->isSelected())
        return -1;
    return row;
}

void FavoritesPage::updateActions()
{
    // Actions that show something in an explorer, or build a structure, are disabled without one.
    const bool explorer = m.activeExplorer() != nullptr;
    for (bool files : {false, true}) {
        const int n = listFor(files) ? listFor(files)->Antal() : 0;
        const int row = selectedRow(files);
        (files ? ui.FLop : ui.fOp)->setEnabled(row > 0);
        (files ? ui.FLned : ui.fNed)->setEnabled(row >= 0 && row < n - 1);
        (files ? ui.FLsletValgte : ui.fSletValgte)->setEnabled(row >= 0);
        (files ? ui.FLsletAlle : ui.fSletAlle)->setEnabled(n > 0);
        (files ? ui.FLRenameCaption : ui.fRenameCaption)
            ->setEnabled(row >= 0 && !(files ? ui.RenamFEdit : ui.RenamMEdit)->text().isEmpty());
        (files ? ui.FLVisMappe : ui.MLVisMappe)->setEnabled(explorer && row >= 0);
        (files ? ui.fxStruktur : ui.fStruktur)->setEnabled(explorer && n > 0);
        (files ? ui.fxStruktur1 : ui.fStruktur1)->setEnabled(explorer && n > 1);
    }
    const bool fil = selectedRow(true) >= 0;
    ui.FLopen->setEnabled(fil);
    ui.FLopenEdit->setEnabled(fil);
    // Program also needs an active program set in exeProgram.
    ui.FLopenProgram->setEnabled(fil && !m.exeProgram.isEmpty());
    // Insert is enabled only while favChanged is set; aInsertFavoritmappeExecute clears it.
    ui.aInsertFavoritmappe->setEnabled(explorer && m.favChanged);
}

void FavoritesPage::move(bool files, bool op)
{
    TReopenFilerX *list = listFor(files);
    const int row = selectedRow(files);
    // When flytOp or flytNed returns false nothing else happens and the selection stays.
    if (!(op ? list->flytOp(row) : list->flytNed(row)))
        return;
    list->MakeListeMenu();
    // The selection follows the moved entry: row 2 moved up is selected at row 1.
    boxFor(files)->setCurrentRow(op ? row - 1 : row + 1);
    updateActions();
}

void FavoritesPage::deleteSelected(bool files)
{
    const int row = selectedRow(files);
    if (row < 0)
        return;
    listFor(files)->DeleteItem(row); // written at once
    // A selection is kept near the deleted row: deleting row 4 of 5 leaves n = 4 and selects row
    // min(4, 3) = 3; deleting row 1 selects row 1, the former row 2.
    const int n = listFor(files)->Antal();
    if (n > 0)
        boxFor(files)->setCurrentRow(std::min(row, n - 1));
    updateActions();
}

void FavoritesPage::deleteAll(bool files)
{
    listFor(files)->SletAlleItems(); // asks first, writes when emptied
    updateActions();
}

void FavoritesPage::renameCaption(bool files)
{
    QLineEdit *edit = files ? ui.RenamFEdit : ui.RenamMEdit;
    const int row = selectedRow(files);
    // The button is disabled in the same cases, so this only guards calls from elsewhere.
    if (row < 0 || edit->text().isEmpty())
        return;
    // A pasted line break would split the entry in the list file.
    if (const QString fault = platform::controlCharFault(edit->text()); !fault.isEmpty()) {
        Tinfform::showMessage(fault);
        return;
    }
    listFor(files)->SetCaption(row, edit->text());
    boxFor(files)->setCurrentRow(row);
    // Clearing the field disables the rename button again until new text is typed.
    edit->clear();
    updateActions();
}

// The chosen row of a list when an explorer is there to show it in; -1 otherwise (with the
// message when asked for).
int FavoritesPage::rowToShow(bool files, bool guard)
{
    const int row = selectedRow(files);
    // A selected row with no explorer open also gives -1, so callers need no check of their own;
    // guard decides whether the user is told why.
    if (row >= 0 && !m.activeExplorer()) {
        if (guard)
            Tinfform::showMessage(Tmainform::explorerNeededText());
        return -1;
    }
    return row;
}

void FavoritesPage::MLVisMappeExecute(bool guard)
{
    const int row = rowToShow(false, guard);
    if (row < 0)
        return;
    const QString folder = m.FavDir->GetFilnavn(row);
    // A favourite whose folder is no longer there is reported, not shown.
    if (!platform::folderExists(folder)) {
        Tinfform::showMessage(QStringLiteral("Mappen blev ikke fundet.\rSlet eventuelt elementet fra listen."));
        return;
    }
    showFolder(m, folder);
}

void FavoritesPage::FLVisMappeExecute(bool guard)
{
    const int row = rowToShow(true, guard);
    if (row < 0)
        return;
    showFile(m, m.FavFiler->GetFilnavn(row));
}

void FavoritesPage::FLopenExecute(int runNumber)
{
    const int row = selectedRow(true);
    if (row < 0)
        return;
    // The run number chosen by the button, 0 for Kør and 1 for Rediger, is stored on the main
    // window before the file name goes to runFilname.
    m.fileRunNumber = runNumber;
    m.runFilname(m.FavFiler->GetFilnavn(row));
}

void FavoritesPage::FLopenProgramExecute()
{
    const int row = selectedRow(true);
    if (row < 0 || m.exeProgram.isEmpty())
        return;
    const QString file = m.FavFiler->GetFilnavn(row);
    // Quoted so a path with spaces is passed as one parameter; a file that no longer exists is
    // skipped without a message.
    if (platform::fileExists(file))
        m.OpenFilMedProgram(m.exeProgram, QLatin1Char('"') + file + QLatin1Char('"'));
}

void FavoritesPage::showPage(int side)
{
    // Brings the favourites page, index 2 of the right book, forward, then its folders side (0) or
    // files side (1).
    m.controls().panelBog2->setCurrentIndex(2);
    ui.favoritBog->setCurrentIndex(side);
    m.controls().bogTekstLabel->setText(QStringLiteral("Favoritter"));
}

void FavoritesPage::aInsertFavoritmappeExecute()
{
    // With no explorer open one is activated first; if there still is none, or it has no funkX,
    // nothing is inserted.
    if (!m.activeExplorer())
        m.aktiverWinform(false, QString());
    // Cleared even when nothing ends up inserted, so the action stays disabled until the main
    // window sets the flag again.
    m.favChanged = false;
    Twinform *w = m.activeExplorer();
    if (!w || !w->funkX)
        return;
    QString folder;
    // Structure 1 gives the folder from DirMappe. Otherwise an existing file named by Filnavn is
    // inserted as a favourite file and the files side shown; only without one does the folder from
    // getMappe go to the favourite folders.
    if (w->funkX->AktiveStruktur() == 1) {
        folder = w->funkX->DirMappe();
    } else {
        folder = w->funkX->getMappe();
        const QString file = w->funkX->Filnavn();
        if (!file.isEmpty() && platform::fileExists(file)) {
            m.FavFiler->InsertItem(file, reopen::fileCaption(file));
            m.FavFiler->GemReopenFiler();
            showPage(1);
            return;
        }
    }
    // An empty or missing folder is dropped without a message.
    if (folder.isEmpty() || !platform::folderExists(folder))
        return;
    // One way of writing a folder, whichever tree gave it ("C:\Data\" and "C:\Data" are
    // one favourite; a drive is "D:", as the installation's own list writes it).
    while (folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    m.FavDir->InsertItem(folder, reopen::folderCaption(folder));
    // Written right after the insert, then the folders side is shown with the new entry.
    m.FavDir->GemReopenFiler();
    showPage(0);
}

bool FavoritesPage::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses in the two list boxes are handled here; every other event goes to the base
    // class.
    if (event->type() == QEvent::KeyPress && (watched == ui.favoritliste || watched == ui.favfilerListe)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            // guard is false: with no explorer open the key does nothing and shows no message.
            if (watched == ui.favoritliste)
                MLVisMappeExecute(false);
            else
                FLVisMappeExecute(false);
            // Returning true consumes the key, so the list box does not also act on it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
