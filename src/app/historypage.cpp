/*
 * Builds the history page: a row of actions above HistorieListe, whose rows are read as indexes
 * into the main window's historieDir. The actions save and reload the list, build a structure of
 * its existing folders, delete, move or clear entries, and step back or forward. Each change sets
 * HListeForandret, which enables saving, and ends with updateActions. showSelected opens the
 * chosen folder in the active explorer, making one when needed. Enter, Return or Space on the list
 * calls it through eventFilter.
 */
#include "historypage.h"
#include "MAIN.h"
#include "sidelists.h"

#include "dialogs/infUnit.h"
#include "dialogs/spmUnit.h"
#include "lists/HisDirUnit.h"
#include "platform/files.h"

#include <QAction>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QListWidget>

using namespace sidelists;

HistoryPage::HistoryPage(Tmainform &main, QWidget *parent) : QWidget(parent), m(main)
{
    setObjectName(QStringLiteral("historyPage"));
    ui.hGem = handling(this, QString(), QStringLiteral("Gem nuværende liste"), "document-save");
    ui.hHent =
        handling(this, QString(), QStringLiteral("Erstat nuværende liste med den tidligere gemte"), "document-open");
    ui.hStruktur2 = handling(this, QString(), QStringLiteral("Fremstil en niveaustruktur"), "view-list-tree");
    ui.hStruktur = handling(this, QString(), QStringLiteral("Fremstil en punktstruktur"), "view-list-details");
    ui.hSlet = handling(this, QString(), QStringLiteral("Slet valgte"), "edit-delete");
    ui.hNed = handling(this, QString(), QStringLiteral("Flyt valgte ned"), "go-down");
    ui.hOp = handling(this, QString(), QStringLiteral("Flyt valgte op"), "go-up");
    ui.hClearListe = handling(this, QString(), QStringLiteral("Ryd hele listen"), "edit-clear-all");
    ui.hInformation = handling(this, QString(), QStringLiteral("Information om Historielisten"), "dialog-information");
    // The explorers place these two on their path bars.
    ui.navTilbage = handling(this, QString(), QStringLiteral("Gå til foregående eller første"), "go-previous");
    ui.navFrem = handling(this, QString(), QStringLiteral("Gå til næste eller sidste"), "go-next");

    connect(ui.hGem, &QAction::triggered, this, &HistoryPage::hGemExecute);
    connect(ui.hHent, &QAction::triggered, this, &HistoryPage::hHentExecute);
    // The two structure actions differ only in the third argument, true here and false for
    // hStruktur.
    connect(ui.hStruktur2, &QAction::triggered, this, [this] {
        treeFromExisting(m, listedFolders(*m.historieDir, false), true, true,
                         QStringLiteral("Der blev ikke fundet eksisterende emner i historielisten."));
    });
    connect(ui.hStruktur, &QAction::triggered, this, [this] {
        treeFromExisting(m, listedFolders(*m.historieDir, false), false, true,
                         QStringLiteral("Der blev ikke fundet eksisterende emner i historielisten."));
    });
    connect(ui.hSlet, &QAction::triggered, this, &HistoryPage::hSletExecute);
    connect(ui.hNed, &QAction::triggered, this, [this] { moveHistory(false); });
    connect(ui.hOp, &QAction::triggered, this, [this] { moveHistory(true); });
    connect(ui.hClearListe, &QAction::triggered, this, &HistoryPage::hClearListeExecute);
    connect(ui.hInformation, &QAction::triggered, this,
            [this] { emit helpRequested(QStringLiteral("Besøgte mapper.html"), QStringLiteral("Besøgte mapper")); });
    connect(ui.navTilbage, &QAction::triggered, this, &HistoryPage::navTilbageExecute);
    connect(ui.navFrem, &QAction::triggered, this, &HistoryPage::navFremExecute);

    auto *l = new QVBoxLayout(this);
    buttonRow(
        l, {ui.hGem, ui.hHent, ui.hStruktur2, ui.hStruktur, ui.hSlet, ui.hNed, ui.hOp, ui.hClearListe, ui.hInformation},
        this);
    ui.HistorieListe = new QListWidget(this);
    ui.HistorieListe->setObjectName(QStringLiteral("HistorieListe"));
    ui.HistorieListe->installEventFilter(this);
    markList(ui.HistorieListe, QColor(0xC0, 0xDC, 0xC0));
    l->addWidget(ui.HistorieListe, 1);
}

void HistoryPage::updateActions()
{
    const int n = m.historieDir ? m.historieDir->Antal() : 0;
    const int row = ui.HistorieListe->currentRow();
    // A row counts as chosen only when it lies inside historieDir's range and is selected.
    const bool valgt = row >= 0 && row < n && ui.HistorieListe->item(row)->isSelected();
    const bool explorer = m.activeExplorer() != nullptr;
    ui.hGem->setEnabled(HListeForandret);
    ui.hStruktur2->setEnabled(explorer && n > 0);
    ui.hStruktur->setEnabled(explorer && n > 0);
    ui.hSlet->setEnabled(valgt);
    ui.hNed->setEnabled(valgt && row < n - 1);
    ui.hOp->setEnabled(valgt && row > 0);
    ui.hClearListe->setEnabled(n > 0);
    ui.navTilbage->setEnabled(row > 0 && row < n);
    // With no current row (-1) and a non-empty list, forward is enabled and navFremExecute then
    // moves to row 0.
    ui.navFrem->setEnabled(row >= -1 && row < n - 1 && n > 0);
}

void HistoryPage::hGemExecute()
{
    m.historieDir->GemReopenFiler();
    HListeForandret = false;
    m.UdskrivInfo(QStringLiteral("Listen er gemt!"));
    updateActions();
}

void HistoryPage::hHentExecute()
{
    // Reloading needs a saved list file; without one the current list stays as it is.
    if (!platform::fileExists(m.historieDir->Itemfile())) {
        Tinfform::showMessage(QStringLiteral("Der blev ikke fundet en gemt historieliste."));
        return;
    }
    m.historieDir->HentReopenFiler();
    HListeForandret = false;
    m.UdskrivInfo(QStringLiteral("Listen er hentet!"));
    updateActions();
}

void HistoryPage::hSletExecute()
{
    const int row = ui.HistorieListe->currentRow();
    if (row < 0 || row >= m.historieDir->Antal())
        return;
    // The current row keeps its index or moves to the new last row; deleting row 2 of 3 leaves row
    // 1 current.
    m.historieDir->DeleteItem(row);
    const int n = m.historieDir->Antal();
    if (n > 0)
        ui.HistorieListe->setCurrentRow(std::min(row, n - 1));
    HListeForandret = true;
    updateActions();
}

void HistoryPage::moveHistory(bool op)
{
    const int row = ui.HistorieListe->currentRow();
    // flytOp and flytNed report whether the entry moved; when one fails, nothing changes.
    // Otherwise the current row follows the moved entry.
    if (!(op ? m.historieDir->flytOp(row) : m.historieDir->flytNed(row)))
        return;
    m.historieDir->MakeListeMenu();
    ui.HistorieListe->setCurrentRow(op ? row - 1 : row + 1);
    HListeForandret = true;
    updateActions();
}

void HistoryPage::hClearListeExecute()
{
    // Clearing asks first; a No leaves the list and HListeForandret untouched.
    if (!Tspform::ask(QStringLiteral("Skal alle indførte elementer i listen slettes?")))
        return;
    m.historieDir->DeleteAlleItems();
    HListeForandret = true;
    updateActions();
}

void HistoryPage::navTilbageExecute()
{
    const int row = ui.HistorieListe->currentRow();
    // At row 0 or with no current row there is nothing before it.
    if (row <= 0)
        return;
    ui.HistorieListe->setCurrentRow(row - 1);
    showSelected(false);
}

void HistoryPage::navFremExecute()
{
    const int row = ui.HistorieListe->currentRow();
    // A list of 3 with no current row gives -1 < 2, so row 0 is shown; an empty list gives -1 >=
    // -1 and returns.
    if (row >= m.historieDir->Antal() - 1)
        return;
    ui.HistorieListe->setCurrentRow(row + 1);
    showSelected(false);
}

// guard true shows a message when no explorer is active; false, as every call here passes, makes a
// new explorer instead. A folder that no longer exists is skipped without a message.
void HistoryPage::showSelected(bool guard)
{
    const int row = ui.HistorieListe->currentRow();
    if (row < 0 || row >= m.historieDir->Antal())
        return;
    const QString folder = m.historieDir->GetFilnavn(row);
    if (!m.activeExplorer()) {
        if (guard) {
            Tinfform::showMessage(Tmainform::explorerNeededText());
            return;
        }
        m.makeNewStifinder();
    }
    if (platform::folderExists(folder))
        showFolder(m, folder);
    updateActions();
}

bool HistoryPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui.HistorieListe && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // The keys are consumed only when a row is current; otherwise they reach the list as
        // usual.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
            && ui.HistorieListe->currentRow() >= 0) {
            showSelected(false);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
