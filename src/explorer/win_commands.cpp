// The explorer commands: each sets the active tree, lets the engine do the work, reports in
// the main window's status bar and refreshes the window. funkReady is false while one runs,
// so no second command that depends on the selection can start while the engine pumps
// messages; every way out of a command sets it again. Each holds a CommandScope, so the
// window stays until the command has ended.
#include "win.h"

#include "commandscope.h"

#include "dialogs/Rename.h"
#include "dialogs/infUnit.h"
#include "dialogs/renameExt.h"
#include "engine/StrukturRec.h"
#include "engine/engineerror.h"
#include "engine/owneddialog.h"
#include "platform/files.h"
#include "platform/hiddenlist.h"
#include "platform/shell.h"
#include "platform/winpath.h"
#include "rules/renamerules.h"

#include <QAction>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTreeWidgetItemIterator>

#include <memory>

namespace {

bool hasEntries(const QTreeWidget *list) { return list && list->topLevelItemCount() > 0; }

bool hasTicked(const QTreeWidget *list)
{
    if (!list)
        return false;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->checkState(0) == Qt::Checked)
            return true;
    return false;
}

int countBelow(const QTreeWidgetItem *item)
{
    int n = item->childCount();
    for (int i = 0; i < item->childCount(); ++i)
        if (item->child(i)->childCount() > 0)
            n += countBelow(item->child(i));
    return n;
}

// The rules run after every change of selection and when idle: on a tree of 100 000
// nodes they must not build lists of the nodes, only count.
int countNodes(const QTreeWidget *tree) { return countBelow(tree->invisibleRootItem()); }

int countSelected(const QTreeWidget *tree)
{
    int n = 0;
    for (const QItemSelectionRange &r : tree->selectionModel()->selection())
        if (r.left() == 0)
            n += r.height();
    return n;
}

bool hasSelection(const QTreeWidget *tree) { return tree->selectionModel()->hasSelection(); }

// The file of the tree's selected node (the current one when selected), as the engine reads it.
QString selectedFileName(const QTreeWidget *tree)
{
    QTreeWidgetItem *node = tree->currentItem();
    if (!node || !node->isSelected()) {
        const QList<QTreeWidgetItem *> valgte = tree->selectedItems();
        node = valgte.isEmpty() ? nullptr : valgte.first();
    }
    return node ? node->data(0, StrukturRole).value<StrukturRec>().filnavn : QString();
}

QString notRenamedText(const QString &kilde, const QString &maal)
{
    return QStringLiteral("Elementet:\r") + kilde + QStringLiteral("\rkunne ikke omdøbes til:\r") + maal;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Wiring

void Twinform::connectCommands()
{
    connect(ui.DeleteToPapirkurv, &QAction::triggered, this, [this] { DeleteExecute(true); });
    connect(ui.DeletePermanent, &QAction::triggered, this, [this] { DeleteExecute(false); });
    connect(ui.Info, &QAction::triggered, this, &Twinform::InfoExecute);
    connect(ui.Rename2, &QAction::triggered, this, &Twinform::Rename2Execute);
    connect(ui.Rename, &QAction::triggered, this, &Twinform::RenameExecute);
    connect(ui.RenameExt, &QAction::triggered, this, &Twinform::RenameExtExecute);
    connect(ui.NyMappe, &QAction::triggered, this, &Twinform::NyMappeExecute);
    connect(ui.skrivTekstfil, &QAction::triggered, this,
            [this] { skrivTekstfilExecute(QStringLiteral("Tekstfil.txt"), 0); });
    for (QAction *a : std::as_const(ui.textTemplates))
        connect(a, &QAction::triggered, this, [this, a] { skrivTekstfilExecute(a->text(), 0); });
    connect(ui.aHTMLfilmliste, &QAction::triggered, this,
            [this] { skrivTekstfilExecute(QStringLiteral("Film_afspilningsliste.html"), 1); });
    connect(ui.aHTMLmusikliste, &QAction::triggered, this,
            [this] { skrivTekstfilExecute(QStringLiteral("Musik_afspilningsliste.html"), 2); });
    connect(ui.aHTMLbilledliste, &QAction::triggered, this,
            [this] { skrivTekstfilExecute(QStringLiteral("Billed_afspilningsliste.html"), 3); });
    connect(ui.aRun, &QAction::triggered, this, &Twinform::aRunExecute);
    connect(ui.aRediger, &QAction::triggered, this, &Twinform::aRedigerExecute);
    connect(ui.aProgram, &QAction::triggered, this, &Twinform::aProgramExecute);
    connect(ui.aOpenMappeSF, &QAction::triggered, this, &Twinform::aOpenMappeSFExecute);
    connect(ui.selectAlleElementer, &QAction::triggered, this, [this] { SelectMapperFilerExecute(1); });
    connect(ui.deselectElementer, &QAction::triggered, this, [this] { SelectMapperFilerExecute(2); });
    connect(ui.inverterSelection, &QAction::triggered, this, [this] { SelectMapperFilerExecute(3); });
    connect(ui.aReloadStruktur, &QAction::triggered, this, [this] { m_navigation->CallOnClick(); });
}

// ---------------------------------------------------------------------------------------
// Enabling rules

void Twinform::opdaterKopiHandlinger()
{
    const bool indhold = hasEntries(m_copyLists->kopiMappeList()) || hasEntries(m_copyLists->kopiFilList());
    const bool klar = funkReady;
    const int id = funkX->getID();
    const QString filnavn = funkX->Filnavn();
    const QString filMappe = funkX->FilMappe();

    const auto saet = [](std::initializer_list<QAction *> actions, bool on) {
        for (QAction *a : actions)
            a->setEnabled(on);
    };
    const auto saetNyFil = [this](bool on) {
        ui.skrivTekstfil->setEnabled(on);
        for (QAction *a : std::as_const(ui.textTemplates))
            a->setEnabled(on);
    };

    // By the active tree; with neither active the commands keep their state.
    if (funkX->AktiveStruktur() == 1) {
        const bool valgt = hasSelection(ui.MappeStruktur);
        saet({ui.Copy, ui.Cut}, klar && id < kindDrive && valgt);
        ui.Paste->setEnabled(klar && id < kindAccessDenied && indhold);
        saet({ui.DeleteToPapirkurv, ui.DeletePermanent}, klar && !indhold && id == kindFolder && valgt);
        ui.Info->setEnabled(klar && id < kindAccessDenied && valgt);
        saet({ui.Rename, ui.Rename2}, klar && id == kindFolder && valgt);
        ui.RenameExt->setEnabled(false);
        ui.NyMappe->setEnabled(klar && id < kindAccessDenied);
        saetNyFil(klar && id < kindAccessDenied);
        saet({ui.selectAlleElementer, ui.deselectElementer, ui.inverterSelection}, false);
    } else if (funkX->AktiveStruktur() == 2) {
        const int valgte = countSelected(ui.FilStruktur);
        const int noder = countNodes(ui.FilStruktur);
        saet({ui.Copy, ui.Cut}, klar && valgte > 0);
        ui.Paste->setEnabled(klar && !filMappe.isEmpty() && indhold);
        saet({ui.DeleteToPapirkurv, ui.DeletePermanent}, klar && !indhold && valgte > 0);
        ui.Info->setEnabled(klar && valgte > 0);
        saet({ui.Rename, ui.Rename2}, klar && valgte > 0);
        ui.RenameExt->setEnabled(klar && !filnavn.isEmpty());
        ui.NyMappe->setEnabled(klar);
        saetNyFil(klar);
        ui.selectAlleElementer->setEnabled(valgte != noder);
        ui.deselectElementer->setEnabled(valgte > 0);
        ui.inverterSelection->setEnabled(noder > 0);
    }

    // Whatever tree is active.
    ui.AnnullerKopiering->setEnabled(indhold);
    const bool mapperFindes = ui.MappeStruktur->topLevelItemCount() > 0;
    saet({ui.UdfoldStruktur, ui.SammenfoldStruktur}, mapperFindes);
    ui.UdfoldValgte->setEnabled(hasSelection(ui.MappeStruktur) || hasSelection(ui.FilStruktur));
    ui.OpdaterStruktur->setEnabled(!funkX->DirMappe().isEmpty());
    saet({ui.aMappeRegu, ui.aOpenMappeSF}, !filMappe.isEmpty());
    ui.aRun->setEnabled(!filnavn.isEmpty() || !filMappe.isEmpty());
    saet({ui.aRediger, ui.aHTMLmusikliste, ui.aHTMLfilmliste, ui.aHTMLbilledliste}, !filnavn.isEmpty());
    ui.aProgram->setEnabled(!m_settings->options().exeProgram.isEmpty());
    ui.aReloadStruktur->setEnabled(m_settings->options().OnClickIndex > 1);
    ui.opdater2->setEnabled(true);
}

void Twinform::commandDone()
{
    funkReady = true;
    // The commands come back at once, not first when the window is idle again.
    opdaterKopiHandlinger();
}

// ---------------------------------------------------------------------------------------
// Delete

void Twinform::DeleteExecute(bool tilPapirkurv)
{
    const CommandScope busy(this);
    funkReady = false;
    setCursor(Qt::WaitCursor);
    try {
        // The engine deletes what the copy lists hold, the selection when they are empty,
        // so the lists must exist.
        m_copyLists->createCopyLists(false);
        funkX->SetMappeList(m_copyLists->kopiMappeList());
        funkX->SetFilList(m_copyLists->kopiFilList());
        if (funkX->DeleteElementer(tilPapirkurv))
            emit m_events->statusShown(tilPapirkurv ? QStringLiteral("Der blev slettet til papirkurv")
                                                    : QStringLiteral("Der blev slettet permanent"));
        m_copyLists->ClearCopyLister();
        DirectoryChange(true);
        emit m_events->fileSystemChanged();
    } catch (const EngineError &) {
        // The engine reports its own errors; the window only has to stay usable.
    }
    unsetCursor();
    commandDone();
}

void Twinform::deleteSourcesAfterCut()
{
    // Only the entries still ticked go. With none left (everything was kept back) the
    // delete must not run at all: on empty lists it would take the selection instead.
    if (!hasTicked(m_copyLists->kopiMappeList()) && !hasTicked(m_copyLists->kopiFilList()))
        return;
    DeleteExecute(m_settings->options().papirkurvCheck);
    funkReady = false; // the paste is not finished yet
}

// ---------------------------------------------------------------------------------------
// Properties

void Twinform::InfoExecute()
{
    const CommandScope busy(this);
    funkReady = false;
    switch (funkX->getID()) {
    case kindFolder:
    case kindUserFolder: funkX->showMappeInfo(); break;
    case kindFile:
        if (platform::fileExists(funkX->Filnavn())) {
            funkX->showFileInfo(funkX->Filnavn());
        } else {
            Tinfform::showMessage(QStringLiteral("Filen ") + funkX->Filnavn() + QStringLiteral(" eksisterer ikke."));
            opdater2Execute();
        }
        break;
    case kindDrive: funkX->showDriveInfo(funkX->DirMappe()); break;
    default: break;
    }
    commandDone();
}

// ---------------------------------------------------------------------------------------
// Rename

void Twinform::Rename2Execute()
{
    const CommandScope busy(this);
    StrukturView *tree = funkX->AktiveStruktur() == 2 ? ui.FilStruktur : ui.MappeStruktur;
    tree->setFocus();
    // The engine checks the node and opens its editor; the tree's edit events do the rest.
    funkX->editSelected();
    emit m_events->fileSystemChanged();
}

void Twinform::RenameExecute()
{
    const CommandScope busy(this);
    std::unique_ptr<TrenameForm> egen;
    TrenameForm *dlg = programOrOwnDialog(egen);
    const auto slut = [this] {
        commandDone();
        emit m_events->fileSystemChanged();
    };
    for (;;) {
        funkReady = false;
        // A file only when the file tree shows one selected; Filnavn alone may be left over
        // from before and must never rename a file the user did not pick.
        const QString gammelt = funkX->getSelected();
        // The file the selection shows, which the dialog names; read from the node, since
        // Filnavn is left over from the last click and is empty for a vanished file.
        const QString kildeFil = funkX->AktiveStruktur() == 2 ? selectedFileName(ui.FilStruktur) : QString();
        const bool fil = funkX->getID() == kindFile && !kildeFil.isEmpty();
        const QString mappe = fil || funkX->AktiveStruktur() == 2
                                  ? funkX->FilMappe()
                                  : winpath::parent(winpath::withoutTrailingSeparator(funkX->DirMappe()));
        dlg->prepare(mappe, gammelt);
        if (dlg->exec() != 1) {
            slut();
            return;
        }
        const QString nyt = dlg->newEdit->text();
        if (nyt.trimmed().isEmpty()) {
            Tinfform::showMessage(QStringLiteral("Der mangler et nyt navn.\rIndfør det nye navn og tryk \"Omdøb\"."));
            commandDone();
            continue;
        }
        if (const QString fejl = renameRules::nameError(nyt); !fejl.isEmpty()) {
            Tinfform::showMessage(fejl);
            break;
        }

        if (fil) {
            const QString kilde = kildeFil;
            if (!platform::fileExists(kilde)) {
                Tinfform::showMessage(QStringLiteral("Filen ") + kilde + QStringLiteral(" eksisterer ikke."));
                opdater2Execute();
                break;
            }
            // The type stays: only the name before it changes here.
            const QString navn =
                renameRules::withoutExtension(nyt) + renameRules::extensionOf(winpath::fileName(kilde));
            if (const QString fejl = renameRules::nameError(navn); !fejl.isEmpty()) {
                Tinfform::showMessage(fejl);
                break;
            }
            QString maal = winpath::join(winpath::withoutTrailingSeparator(funkX->FilMappe()), navn);
            if (platform::pathExists(maal) && !winpath::equal(maal, kilde))
                maal = funkX->getNewFilename(kilde, maal);
            if (maal == kilde)
                break;
            if (maal.isEmpty() || platform::moveEntryKeepHidden(kilde, maal) != platform::FsResult::Ok) {
                Tinfform::showMessage(notRenamedText(kilde, maal));
                break;
            }
            funkX->SetAktiveStruktur(2);
            funkX->makeStruktur2(funkX->FilMappe(), false);
            funkX->SetAktiveStruktur(1);
            DirectoryChange(true);
        } else {
            const QString base = winpath::withoutTrailingSeparator(mappe);
            const QString kilde = winpath::join(base, gammelt);
            if (gammelt.isEmpty() || !platform::folderExists(kilde)) {
                Tinfform::showMessage(QStringLiteral("Mappen ") + kilde + QStringLiteral(" eksisterer ikke."));
                break;
            }
            QString maal = winpath::join(base, nyt);
            if (maal == kilde)
                break;
            if (platform::pathExists(maal) && !winpath::equal(maal, kilde))
                maal = THandlinger::getNewDirectoryName(maal);
            if (platform::moveEntryKeepHidden(kilde, maal) != platform::FsResult::Ok) {
                Tinfform::showMessage(notRenamedText(kilde, maal));
                break;
            }
            followRenamedFolder(kilde, maal);
            if (funkX->AktiveStruktur() == 1) {
                funkX->SetAktiveStruktur(2);
                funkX->makeStruktur2(maal, false);
                funkX->SetAktiveStruktur(1);
                funkX->showPathInFolderTree(maal);
            } else {
                // The folder tree keeps its folder, under the new name when it lay inside.
                const QString dir = funkX->DirMappe();
                funkX->showPathInFolderTree(platform::folderExists(dir) ? dir : funkX->FilMappe());
                funkX->SetAktiveStruktur(2);
                funkX->makeStruktur2(funkX->FilMappe(), false);
            }
            DirectoryChange(true);
        }
        break;
    }
    slut();
}

void Twinform::RenameExtExecute()
{
    const CommandScope busy(this);
    std::unique_ptr<TextForm> egen;
    TextForm *dlg = programOrOwnDialog(egen);
    for (;;) {
        funkReady = false;
        const QString filnavn = funkX->Filnavn();
        const QString mappe = winpath::parent(filnavn);
        const QString gammel = renameRules::extensionOf(winpath::fileName(filnavn));
        dlg->prepare(mappe, gammel);
        if (dlg->exec() != 1)
            break;
        QString ny = dlg->newEdit->text().trimmed();
        if (ny.isEmpty() || ny == QLatin1String(".")) {
            Tinfform::showMessage(QStringLiteral("Der mangler en ny filtype.\rIndfør filtype og tryk \"Omdøb\""));
            commandDone();
            continue;
        }
        if (!ny.startsWith(QLatin1Char('.')))
            ny.prepend(QLatin1Char('.'));
        setCursor(Qt::WaitCursor);
        const int n = funkX->RenameFilExt(mappe, gammel, ny, dlg->checkIndex() != 0);
        if (n >= 0) {
            const QString tekst = QStringLiteral("Der blev omdøbt ") + QString::number(n)
                                  + (n == 1 ? QStringLiteral(" fil.") : QStringLiteral(" filer."));
            ui.RenameExt->setStatusTip(tekst);
            ui.RenameExt->setToolTip(tekst);
            emit m_events->statusShown(tekst);
        }
        unsetCursor();
        break;
    }
    funkX->SetAktiveStruktur(1);
    DirectoryChange(true);
    commandDone();
    emit m_events->fileSystemChanged();
}

// ---------------------------------------------------------------------------------------
// New folder and new files

void Twinform::NyMappeExecute()
{
    const CommandScope busy(this);
    funkReady = false;
    const int aktiv = funkX->AktiveStruktur();
    const QString p = funkX->NyMappe(QStringLiteral("Ny mappe"));
    if (p.isEmpty() || !platform::folderExists(p)) {
        commandDone();
        return;
    }
    // Listed here and now, not by a job: the new node is edited at once, and a listing
    // reaching the tree under the editor could undo what is being typed.
    if (aktiv == 1)
        funkX->udfoldStruktur1(p, false);
    else
        funkX->udfoldStruktur1(QString(), false);
    funkX->SetAktiveStruktur(aktiv);
    funkX->makeStruktur2(funkX->FilMappe(), false);
    DirectoryChange(true);
    emit m_events->fileSystemChanged();
    funkX->SelectMappe(p);
    commandDone();
    // The user names the folder at once.
    Rename2Execute();
}

void Twinform::skrivTekstfilExecute(const QString &navn, int aFiltype)
{
    const CommandScope busy(this);
    funkReady = false;
    const bool ok = funkX->SkrivTekstfil(navn, aFiltype);
    if (ok) {
        DirectoryChange(true);
        if (aFiltype != 0)
            m_starts->OpenFilen(funkX->Filnavn(), false);
    }
    commandDone();
    emit m_events->fileSystemChanged();
}

// ---------------------------------------------------------------------------------------
// Run, edit, program, open folder

void Twinform::openFolder(const QString &mappe)
{
    const int result = platform::shellExecute(m_launcher, QStringLiteral("open"), mappe);
    if (result <= 32)
        m_starts->ErrorInfo(result);
}

void Twinform::aRunExecute()
{
    const CommandScope busy(this);
    const QString filnavn = funkX->Filnavn();
    if (!filnavn.isEmpty()) {
        if (!platform::fileExists(filnavn)) {
            Tinfform::showMessage(QStringLiteral("Filen ") + filnavn + QStringLiteral(" eksisterer ikke."));
            opdater2Execute();
            return;
        }
        m_starts->runFilname(filnavn, 0);
    } else if (!funkX->FilMappe().isEmpty()) {
        openFolder(funkX->FilMappe());
    }
}

void Twinform::aRedigerExecute()
{
    const CommandScope busy(this);
    if (funkX->Filnavn().isEmpty())
        return;
    const QString filnavn = funkX->Filnavn();
    if (!platform::fileExists(filnavn)) {
        Tinfform::showMessage(QStringLiteral("Filen ") + filnavn + QStringLiteral(" eksisterer ikke."));
        opdater2Execute();
        return;
    }
    m_starts->runFilname(filnavn, 1);
}

void Twinform::aProgramExecute()
{
    const CommandScope busy(this);
    const QString program = m_settings->options().exeProgram;
    if (program.isEmpty())
        return;
    m_starts->OpenFilMedProgram(program, funkX->makeParamString());
}

void Twinform::aOpenMappeSFExecute()
{
    const CommandScope busy(this);
    if (!funkX->FilMappe().isEmpty())
        openFolder(funkX->FilMappe());
}

// ---------------------------------------------------------------------------------------
// Selection in the file tree

void Twinform::SelectMapperFilerExecute(int handling)
{
    const CommandScope busy(this);
    funkX->SelectMapperFiler(handling);
    if (handling == 2)
        ui.FilStruktur->clearSelection();
    DirectoryChange(true);
}
