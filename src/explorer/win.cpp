// The explorer window at work: the events of its trees and path tabs, drag and drop, what
// follows every change, activation and closing, and its appearance.
#include "win.h"

#include "commandscope.h"
#include "livetrees.h"
#include "rules/droprule.h"
#include "rules/renamedpath.h"
#include "themeicon.h"

#include "dialogs/infUnit.h"
#include "platform/files.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

// ---------------------------------------------------------------------------------------
// Tree and tab events

void Twinform::connectTrees()
{
    // Every handler first tells the engine which tree is meant, 1 for this folder tree and 2 for
    // the file tree, before asking it for a folder or node. The trees are wired one by one, then
    // share their drag, drop and edit handling.
    StrukturView *m = ui.MappeStruktur;
    connect(m, &StrukturView::focusEntered, this, [this] { funkX->SetAktiveStruktur(1); });
    connect(m, &StrukturView::leftClicked, this, &Twinform::VisValgteMappe);
    connect(m, &StrukturView::leftDoubleClicked, this, &Twinform::UdfoldValgteMappe);
    // Enter acts as a click followed by a double click: the folder is shown in the file tree, then
    // expanded, then the path and tabs are built again.
    connect(m, &StrukturView::enterPressed, this, [this] {
        VisValgteMappe();
        UdfoldValgteMappe();
        DirectoryChange(true);
    });
    connect(m, &StrukturView::tabReleased, this, [this] { DirectoryChange(true); });
    // Arrows through the folder tree make the folder the current one without rebuilding
    // the file tree (and the history) at every step; a click or Enter shows it.
    connect(m, &StrukturView::keyMoved, this, [this] {
        const CommandScope busy(this);
        funkX->SetAktiveStruktur(1);
        funkX->getDirectory();
        DirectoryChange(true);
    });
    // A right press only moves the engine to the folder under the pointer and takes the keyboard
    // focus. Returning true keeps the selection where it was; the menu comes from
    // customContextMenuRequested.
    m->onMouseDown = [this](QMouseEvent *e) {
        if (e->button() != Qt::RightButton)
            return false;
        funkX->SetAktiveStruktur(1);
        funkX->getFocusDirectory(e->position().toPoint().x(), e->position().toPoint().y());
        ui.MappeStruktur->setFocus();
        return true;
    };
    connect(m, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { ui.PUdirbox->popup(ui.MappeStruktur->viewport()->mapToGlobal(p)); });
    connect(m, &QTreeWidget::itemSelectionChanged, this, &Twinform::MappeStrukturChange);
    // A drag begins only when copyToLists put at least one element on the lists; the source drive
    // root is noted for the drive rule at the drop.
    m->onStartDrag = [this] {
        funkX->SetAktiveStruktur(1);
        funkX->getDirectory();
        if (funkX->DirMappe().size() == 2) // a bare drive is never dragged
            return false;
        DrevSource = driveRoot(funkX->DirMappe());
        return copyToLists() > 0;
    };

    StrukturView *f = ui.FilStruktur;
    connect(f, &StrukturView::focusEntered, this, [this] { funkX->SetAktiveStruktur(2); });
    connect(f, &StrukturView::leftClicked, this, &Twinform::FilStrukturClick);
    connect(f, &StrukturView::leftDoubleClicked, this, &Twinform::FilStrukturDblClick);
    connect(f, &StrukturView::enterPressed, this, &Twinform::FilStrukturDblClick);
    connect(f, &StrukturView::tabReleased, this, [this] { DirectoryChange(true); });
    connect(f, &StrukturView::keyMoved, this, [this](Qt::KeyboardModifiers mod) {
        // The engine's multiSel follows this key's Shift or Ctrl before FilStrukturClick reads the
        // selection.
        funkX->context().mainLink.multiSel = mod & (Qt::ShiftModifier | Qt::ControlModifier);
        FilStrukturClick();
    });
    // A right press is handled here and skips the default; any other press only notes Shift or
    // Ctrl and lets the tree select as usual.
    f->onMouseDown = [this](QMouseEvent *e) {
        const CommandScope busy(this);
        if (e->button() == Qt::RightButton) {
            funkX->SetAktiveStruktur(2);
            funkX->getFocusFilDirectory(e->position().toPoint().x(), e->position().toPoint().y());
            DirectoryChange(true);
            ui.FilStruktur->setFocus();
            return true;
        }
        funkX->context().mainLink.multiSel = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
        return false;
    };
    // Right releases are skipped because the press already moved the engine; other releases move
    // it to the node under the pointer once the default has selected it.
    connect(f, &StrukturView::mouseReleased, this, [this](QMouseEvent *e) {
        if (e->button() == Qt::RightButton)
            return;
        funkX->getFocusFilDirectory(e->position().toPoint().x(), e->position().toPoint().y());
        DirectoryChange(true);
    });
    connect(f, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { ui.PUfilbox->popup(ui.FilStruktur->viewport()->mapToGlobal(p)); });
    connect(f, &QTreeWidget::itemSelectionChanged, this, &Twinform::FilStrukturChange);
    f->onStartDrag = [this] {
        funkX->SetAktiveStruktur(2);
        DrevSource = driveRoot(funkX->FilMappe());
        return copyToLists() > 0;
    };

    // The wrappers come after both trees have their own onStartDrag, because each one captures the
    // earlier hook by value. When the start refuses, m_drag is reset at once, since no dragEnded
    // will follow.
    for (StrukturView *t : {m, f}) {
        // A drag runs an event loop of its own: the window stays until the drag has ended.
        t->onStartDrag = [this, start = t->onStartDrag] {
            m_drag.emplace(this);
            const bool ok = start();
            if (!ok)
                m_drag.reset();
            return ok;
        };
        // DrevSource is set by the start hook before the tree asks for the payload, so whichever
        // tree or tab takes the drop learns the source drive.
        t->dragSourceRoot = [this] { return DrevSource; };
        connect(t, &StrukturView::dragEnded, this, [this] { dragFinished(); });
        connect(t, &StrukturView::elementsDropped, this,
                [this, t](const QPoint &p, const QString &root) { dropOnTree(t, p, root); });
        connect(t, &StrukturView::filesDropped, this, [this](const QStringList &paths) { WMDropFiles(paths); });
        // An edit may start only while funkReady is set. It stays cleared until a cancel, or the
        // timer after a rename, sets it again. The caption before the edit is kept for the rename
        // and for a cancel.
        t->onEditStart = [this, t] {
            if (!funkReady)
                return false;
            funkReady = false;
            OldNodeTekst = t->currentItem() ? t->currentItem()->text(0) : QString();
            return true;
        };
        connect(t, &StrukturView::edited, this,
                [this, t](QTreeWidgetItem *node, const QString &tekst) { redigeret(t, node, tekst); });
        connect(t, &StrukturView::editCancelled, this, [this, t] { treeEditCancelled(t); });
    }
}

void Twinform::connectPathTabs()
{
    // Changes made while tabs are rebuilt or selected in code are ignored through m_buildingTabs,
    // so only the user's choice lists a folder.
    connect(ui.stibox, &QTabBar::currentChanged, this, [this](int i) {
        if (!m_buildingTabs)
            stiboxChange(i);
    });
    // A left press on the tab bar clears the element selection when that action is enabled.
    connect(ui.stibox, &PathTabBar::leftPressed, this, [this] {
        if (ui.deselectElementer->isEnabled())
            ui.deselectElementer->trigger();
    });
    connect(ui.stibox, &PathTabBar::elementsDropped, this,
            [this](int tab, const QString &root) { dropOnTab(tab, root); });
}

void Twinform::VisValgteMappe()
{
    const CommandScope busy(this);
    funkX->SetAktiveStruktur(1);
    funkX->getDirectory();
    // Listed on a worker: the tree fills as the entries come, and another click cancels.
    funkX->showFolderInFileTree(funkX->DirMappe(), true);
    DirectoryChange(true);
}

void Twinform::UdfoldValgteMappe()
{
    const CommandScope busy(this);
    funkX->SetAktiveStruktur(1);
    funkX->expandSelectedFolder();
    DirectoryChange(true);
}

void Twinform::FilStrukturClick()
{
    const CommandScope busy(this);
    funkX->SetAktiveStruktur(2);
    funkX->getDirectory();
    DirectoryChange(true);
}

void Twinform::FilStrukturDblClick()
{
    const CommandScope busy(this);
    funkX->SetAktiveStruktur(2);
    // When openSelectedFileNode reports false and the selected name is an existing file, the file
    // goes to m_starts->runFilname instead.
    if (funkX->openSelectedFileNode()) {
        DirectoryChange(true);
    } else if (platform::fileExists(funkX->Filnavn())) {
        m_starts->runFilname(funkX->Filnavn(), 0);
    }
}

void Twinform::MappeStrukturChange()
{
    emit m_events->nodeKindChanged(funkX->getNodeId());
    ui.gemStruk->setEnabled(true);
    ui.hentStruk->setEnabled(true);
    opdaterKopiHandlinger();
    // Rebuilding a hidden window must not store the width of a tree nobody has seen.
    if (ui.MappeStruktur->isVisible())
        m_settings->setStrukturWidth(ui.MappeStruktur->width());
}

void Twinform::FilStrukturChange()
{
    emit m_events->nodeKindChanged(funkX->getNodeId());
    ui.gemStruk->setEnabled(true);
    ui.hentStruk->setEnabled(true);
    opdaterKopiHandlinger();
}

void Twinform::redigeret(StrukturView *tree, QTreeWidgetItem *node, const QString &tekst)
{
    const CommandScope busy(this);
    if (!node) {
        funkReady = true;
        return;
    }
    // The node edited decides what is renamed, whatever was selected before.
    const StrukturRec rec = nodeRecord(node);
    funkX->SetAktiveStruktur(tree == ui.FilStruktur ? 2 : 1);
    // A node with a file name in the file tree is renamed as a file; any other node, in either
    // tree, is renamed as a folder.
    if (tree == ui.FilStruktur && !rec.filnavn.isEmpty()) {
        funkX->setFilnavn(rec.filnavn);
        // The caption becomes what RenameFil returns, not the typed text, and the file tree is
        // listed again later by TimerFil.
        node->setText(0, funkX->RenameFil(OldNodeTekst, tekst, node));
        ui.TimerFil->start();
    } else {
        const QString gammel = rec.mappe;
        node->setText(0, funkX->RenameMappe(OldNodeTekst, tekst, node));
        // The new path is read from the node's record after RenameMappe, and the engine's stored
        // paths follow it before Timer rebuilds the trees.
        followRenamedFolder(gammel, nodeRecord(node).mappe);
        // Tells TimerTimer to keep the file tree on its own folder when the rename happened there.
        m_fileTreeStays = tree == ui.FilStruktur;
        ui.Timer->start();
    }
}

void Twinform::followRenamedFolder(QString gammel, const QString &nyt)
{
    // Trailing backslashes are cut, but a drive root of three characters keeps its own: "C:\Data\"
    // becomes "C:\Data", while "C:\" stays.
    while (gammel.size() > 3 && gammel.endsWith(QLatin1Char('\\')))
        gammel.chop(1);
    if (gammel.isEmpty() || nyt.isEmpty() || gammel == nyt)
        return;
    // Both trees and the selected file keep their places under the folder's new name.
    funkX->setDirMappe(renamedPath(funkX->DirMappe(), gammel, nyt));
    funkX->setFilMappe(renamedPath(funkX->FilMappe(), gammel, nyt));
    funkX->setFilnavn(renamedPath(funkX->Filnavn(), gammel, nyt));
    funkX->setFilMappeMappe(renamedPath(funkX->FilMappeMappe(), gammel, nyt));
}

void Twinform::treeEditCancelled(StrukturView *tree)
{
    // The caption noted when the edit began is put back, unless none was noted, and funkReady lets
    // the next command or edit start.
    if (QTreeWidgetItem *node = tree->currentItem(); node && !OldNodeTekst.isEmpty())
        node->setText(0, OldNodeTekst);
    funkReady = true;
}

void Twinform::TimerTimer()
{
    const CommandScope busy(this);
    // Stopped before the work, so each start of the timer leads to one rebuild.
    ui.Timer->stop();
    // The folder tree goes to DirMappe first. The file tree is then listed with structure 2
    // active, and structure 1 is made active again so DirectoryChange reports the folder tree.
    funkX->showPathInFolderTree(funkX->DirMappe());
    funkX->SetAktiveStruktur(2);
    // A folder renamed in the file tree leaves the file tree where it was.
    funkX->showFolderInFileTree(m_fileTreeStays ? funkX->FilMappe() : funkX->DirMappe(), false);
    m_fileTreeStays = false;
    funkX->SetAktiveStruktur(1);
    DirectoryChange(true);
    // This is where the folder rename begun in redigeret finally releases funkReady.
    funkReady = true;
}

void Twinform::TimerFilTimer()
{
    const CommandScope busy(this);
    ui.TimerFil->stop();
    funkX->SetAktiveStruktur(2);
    // Structure 2 must be active while the file tree is listed; the folder tree is made active
    // again afterwards.
    funkX->showFolderInFileTree(funkX->FilMappe(), false);
    funkX->SetAktiveStruktur(1);
    DirectoryChange(true);
    funkReady = true;
}

void Twinform::stiboxChange(int index)
{
    const CommandScope busy(this);
    // -1 means no tab is current; nothing is listed then.
    if (index < 0)
        return;
    funkX->SetAktiveStruktur(2);
    funkX->showFolderInFileTree(StiFraFane(index), true);
    DirectoryChange(true);
}

// ---------------------------------------------------------------------------------------
// Drag and drop

void Twinform::applyDriveRule()
{
    // deleteAfterDrop weighs the two drive roots and the DragDropCheck option; the result is
    // stored as DelAfterPasteCheck for PasteExecute to read.
    m_settings->setDelAfterPasteCheck(deleteAfterDrop(DrevSource, DrevDest, m_settings->options().DragDropCheck));
}

void Twinform::dropOnTab(int tab, const QString &sourceRoot)
{
    const CommandScope busy(this);
    // A tab index out of range does nothing.
    if (tab < 0 || tab >= ui.stibox->count())
        return;
    if (ui.stibox->currentIndex() != tab) {
        // Setting the tab under m_buildingTabs keeps the currentChanged handler out, so
        // stiboxChange runs once, explicitly.
        m_buildingTabs = true;
        ui.stibox->setCurrentIndex(tab);
        m_buildingTabs = false;
    }
    stiboxChange(tab);
    funkX->SetAktiveStruktur(1);
    // The folder tree is brought to the tab's folder and takes the focus before DrevDest is read
    // from DirMappe.
    funkX->showPathInFolderTree(funkX->FilMappe());
    ui.MappeStruktur->setFocus();
    DrevSource = sourceRoot;
    DrevDest = driveRoot(funkX->DirMappe());
    applyDriveRule();
    PasteExecute();
}

void Twinform::dropOnTree(StrukturView *tree, const QPoint &pos, const QString &sourceRoot)
{
    const CommandScope busy(this);
    DrevSource = sourceRoot;
    if (tree == ui.MappeStruktur) {
        if (funkX->getFocusDirectory(pos.x(), pos.y()).isEmpty())
            return; // no folder under the mouse
        funkX->SetAktiveStruktur(1);
        DrevDest = driveRoot(funkX->DirMappe());
    } else {
        funkX->SetAktiveStruktur(2);
        // The drive of the folder the elements land in decides, not the folder tree's.
        const QString dest = funkX->getFocusFilDirectory(pos.x(), pos.y());
        // An empty result, with no node under the pointer, falls back to the file tree's own
        // folder.
        DrevDest = driveRoot(dest.isEmpty() ? funkX->FilMappe() : dest);
    }
    applyDriveRule();
    PasteExecute();
}

void Twinform::dragFinished()
{
    // The drive roots and the delete-after-paste choice of this drag are cleared whether or not
    // anything was dropped. Resetting m_drag ends the hold on the window.
    DrevSource.clear();
    DrevDest.clear();
    m_settings->setDelAfterPasteCheck(false);
    m_drag.reset();
}

void Twinform::PasteExecute()
{
    const CommandScope busy(this);
    funkReady = false;
    // The engine is handed the copy-lists window's lists at the moment of the paste.
    funkX->SetMappeList(m_copyLists->kopiMappeList());
    funkX->SetFilList(m_copyLists->kopiFilList());
    const bool ok = funkX->PasteElementer();
    if (ok) {
        // A cut, or a drop marked by the drive rule, is finished here. The flag is cleared first
        // so it cannot apply to a later paste.
        if (m_settings->options().DelAfterPasteCheck) {
            m_settings->setDelAfterPasteCheck(false);
            // What did not arrive whole (kept back by the policy, a pipe, a folder left out)
            // is unticked first, so the delete of the cut keeps it.
            funkX->untickIncomplete();
            deleteSourcesAfterCut();
        }
        // Anything kept back is named, so a paste that left something out never reads as whole.
        const QStringList mangler = funkX->notCopied();
        QString status = mangler.isEmpty() ? QStringLiteral("Der blev kopieret til destinationen")
                                           : QStringLiteral("Der blev kopieret til destinationen, men ikke alt: ")
                                                 + mangler.join(QLatin1Char(' '));
        // Names written otherwise for a Windows drive are counted last; the copy-lists
        // window lists them on request.
        if (const qsizetype n = funkX->copyLists().changedNames.size(); n > 0)
            status += (mangler.isEmpty() ? QStringLiteral(". ") : QStringLiteral(" "))
                      + (n == 1 ? QStringLiteral("1 navn blev ændret for drevet.")
                                : QString::number(n) + QStringLiteral(" navne blev ændret for drevet."));
        emit m_events->statusShown(status);
        // The lists are cleared only after a successful paste; after an error they stay as they
        // were.
        m_copyLists->ClearCopyLister();
    } else {
        emit m_events->statusShown(QStringLiteral("Processen blev afbrudt, da der opstod en fejl."));
    }
    // Both outcomes end with the window refreshed, fileSystemChanged emitted and commandDone
    // called.
    DirectoryChange(true);
    emit m_events->fileSystemChanged();
    commandDone();
}

int Twinform::copyToLists()
{
    // The copy lists live in the copy-lists window, which is made when it is missing.
    m_copyLists->createCopyLists(false);
    funkX->SetMappeList(m_copyLists->kopiMappeList());
    funkX->SetFilList(m_copyLists->kopiFilList());
    // The count CopyElementer gives decides whether a drag starts: zero stops it.
    return funkX->CopyElementer();
}

void Twinform::CopyExecute(bool klip)
{
    const CommandScope busy(this);
    funkReady = false;
    // Only this command passes kopiCheck to createCopyLists; drags and dropped files pass false.
    m_copyLists->createCopyLists(m_settings->options().kopiCheck);
    // klip marks a cut, so the next successful paste deletes the sources.
    m_settings->setDelAfterPasteCheck(klip);
    const int n = copyToLists();
    // A count of 1 gives "Der blev kopieret 1 element"; 4 gives "Der blev kopieret 4 elementer".
    const QString tekst = QStringLiteral("Der blev kopieret ")
                          + (n == 1 ? QStringLiteral("1 element") : QString::number(n) + QStringLiteral(" elementer"));
    ui.Copy->setStatusTip(tekst);
    ui.Copy->setToolTip(tekst);
    emit m_events->statusShown(tekst);
    funkReady = true;
    opdaterKopiHandlinger();
}

void Twinform::WMDropFiles(const QStringList &paths)
{
    const CommandScope busy(this);
    m_copyLists->createCopyLists(false);
    funkX->SetMappeList(m_copyLists->kopiMappeList());
    funkX->SetFilList(m_copyLists->kopiFilList());
    // Dropped files are only registered with the engine; no paste runs here.
    for (const QString &p : paths)
        funkX->RegisterElements(p);
}

void Twinform::dragEnterEvent(QDragEnterEvent *event)
{
    // The window itself takes only URLs that do not come from one of its trees; tree drags belong
    // to the trees and the path tabs.
    if (event->mimeData()->hasUrls() && !qobject_cast<StrukturView *>(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void Twinform::dropEvent(QDropEvent *event)
{
    event->setDropAction(Qt::CopyAction);
    event->accept();
    WMDropFiles(droppedPaths(event->mimeData()));
}

// ---------------------------------------------------------------------------------------
// After every change

void Twinform::DirectoryChange(bool makeSti)
{
    const CommandScope busy(this);
    // Structure 1 shows DirMappe as the path. Structure 2 shows the file name, else FilMappeMappe,
    // else FilMappe, and makes the search folder FilMappe with a backslash added, so "C:\Data"
    // gives "C:\Data\".
    if (funkX->AktiveStruktur() == 1) {
        emit m_events->activeTreeShown(QStringLiteral("Struktur 1"));
        setFokusImage(ui.Fokus, 16);
        setFokusImage(ui.Fokus2, 17);
        AktuelleMappe = funkX->DirMappe();
        emit m_events->pathShown(AktuelleMappe);
    } else if (funkX->AktiveStruktur() == 2) {
        emit m_events->activeTreeShown(QStringLiteral("Struktur 2"));
        setFokusImage(ui.Fokus, 17);
        setFokusImage(ui.Fokus2, 16);
        AktuelleMappe = funkX->FilMappe();
        if (!funkX->Filnavn().isEmpty())
            emit m_events->pathShown(funkX->Filnavn());
        else if (!funkX->FilMappeMappe().isEmpty())
            emit m_events->pathShown(funkX->FilMappeMappe());
        else
            emit m_events->pathShown(AktuelleMappe);
        emit m_events->searchFolderChanged(AktuelleMappe + QLatin1Char('\\'));
    }
    emit m_events->currentChanged();
    emit m_events->nodeKindChanged(funkX->getID());
    emit m_events->elementInfoShown(funkX->getNodeInfo());
    emit m_events->nameShown(funkX->getSelected());
    // makeSti false leaves the path tabs alone, for commands that rebuild a tree without changing
    // folder.
    if (makeSti)
        MakeStiFaner();
    opdaterHandlinger();
    // Focus goes to the active tree, except during start-up, before FormActivate has cleared
    // opstart.
    if (!opstart)
        (funkX->AktiveStruktur() == 2 ? static_cast<QWidget *>(ui.FilStruktur) : ui.MappeStruktur)->setFocus();
}

void Twinform::MakeStiFaner()
{
    // Removing from the last tab keeps the others' indices steady; m_buildingTabs silences the
    // currentChanged signals this causes.
    m_buildingTabs = true;
    while (ui.stibox->count() > 0)
        ui.stibox->removeTab(ui.stibox->count() - 1);
    m_pathTabs = makePathTabs(AktuelleMappe);
    stiArray = m_pathTabs.parts;
    for (const QString &del : std::as_const(stiArray))
        ui.stibox->addTab(del);
    // A negative selectedTab leaves whichever tab addTab made current.
    if (m_pathTabs.selectedTab() >= 0)
        ui.stibox->setCurrentIndex(m_pathTabs.selectedTab());
    m_buildingTabs = false;
}

QString Twinform::StiFraFane(int i) const { return pathFromTab(m_pathTabs, i); }

// ---------------------------------------------------------------------------------------
// Activation and closing

void Twinform::FormActivate()
{
    // Activation after FormClose does nothing.
    if (m_closed)
        return;
    const CommandScope busy(this);
    // The first activation ends start-up: it opens the navigation tab, selects the folder tree's
    // folder and builds path and tabs. Later ones only call setTheBooks(4), and only when
    // ProgramNo is non-negative.
    if (opstart) {
        opstart = false;
        funkReady = true;
        m_navigation->InsertTab(windowTitle());
        m_navigation->SetTCindex(windowTitle());
        funkX->SetAktiveStruktur(1);
        funkX->SelectMappe(funkX->DirMappe());
        DirectoryChange(true);
    } else if (m_settings->options().ProgramNo >= 0) {
        m_navigation->setTheBooks(4);
    }
    m_settings->setProgramNo(1);
    m_navigation->fokusTab(windowTitle());
    // The copy lists are handed to the engine again at every activation.
    funkX->SetMappeList(m_copyLists->kopiMappeList());
    funkX->SetFilList(m_copyLists->kopiFilList());
    m_navigation->fokusTab(windowTitle());
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()); sub && !sub->isMaximized())
        sub->showMaximized();
    // Folders whose changes are not reported are looked at now.
    m_live->checkUnwatched();
}

void Twinform::closeEvent(QCloseEvent *event)
{
    if (CommandScope::deferClose(this)) {
        // The engine is in the middle of a command on this window's trees: a paste or
        // delete running as a job is stopped, and the window closes when it has ended.
        funkX->cancelJob();
        event->ignore();
        emit m_events->statusShown(QStringLiteral("Stifinderen lukkes, når den igangværende handling er færdig."));
        return;
    }
    // Otherwise the window closes at once, after FormClose has saved and let go of everything.
    FormClose();
    event->accept();
}

void Twinform::FormClose()
{
    // FormClose runs once; m_closed also turns later activations into no-ops.
    if (m_closed)
        return;
    // The rename timers are stopped so no tree rebuild fires on a closing window.
    ui.Timer->stop();
    ui.TimerFil->stop();
    gemOpt(OptFilnavn);
    // A listing still running for this window has nobody to show its entries to.
    funkX->cancelListings();
    m_live->release();
    m_closed = true;
    funkReady = false;
    m_navigation->CloseTab(windowTitle());
}

void Twinform::showHint(const QString &hint) { emit m_events->hintShown(hint); }

// ---------------------------------------------------------------------------------------
// Commands of the window itself

void Twinform::FokusExecute()
{
    const CommandScope busy(this);
    // Nothing happens when the folder tree is already active; Fokus2Execute below likewise does
    // nothing when the file tree is.
    if (funkX->AktiveStruktur() < 2)
        return;
    VisValgteMappe();
    ui.MappeStruktur->setFocus();
}

void Twinform::Fokus2Execute()
{
    const CommandScope busy(this);
    if (funkX->AktiveStruktur() == 2)
        return;
    ui.FilStruktur->setFocus();
    FilStrukturClick();
}

void Twinform::aMedtagPrivatExecute()
{
    const CommandScope busy(this);
    // Toggles MedtagPrivat, stores the choice and rebuilds the folder tree; the path tabs are left
    // as they were.
    const bool medtag = !funkX->MedtagPrivat();
    funkX->SetMedtagPrivat(medtag);
    m_settings->setMedtagPrivatCheck(medtag);
    funkX->SetPrivatTop(m_settings->options().placerPrivatCheck);
    funkX->SetAktiveStruktur(1);
    funkX->makeStruktur1();
    DirectoryChange(false);
}

void Twinform::OpdaterStrukturExecute()
{
    const CommandScope busy(this);
    funkX->SetAktiveStruktur(1);
    funkX->showPathInFolderTree(funkX->DirMappe());
    DirectoryChange(false);
}

void Twinform::opdater2Execute()
{
    const CommandScope busy(this);
    funkX->SetAktiveStruktur(2);
    // SelectFil asks whether the file is there on a worker, once.
    if (!funkX->SelectFil(funkX->Filnavn()))
        funkX->showFolderInFileTree(funkX->FilMappe(), false);
    funkX->SetAktiveStruktur(2);
    DirectoryChange(true);
}

void Twinform::Button15aClick()
{
    Tinfform::showMessage(
        QStringLiteral("Vælg alle elementer: Ctrl+A, \rFravælg alle elementer: Ctrl+F \rInverter alle valg: Ctrl+I"));
}

void Twinform::Button37Click()
{
    Tinfform::showMessage(
        QStringLiteral("Det er op til den enkelte selv at vurdere, hvorvidt de valgte filer er egnede til Musikliste, "
                       "Filmliste eller Billedliste."));
}

// ---------------------------------------------------------------------------------------
// Appearance

void Twinform::setFontSize()
{
    // Fontbox 0, 1 or 2 gives both trees 8, 9 or 10 points; any other value leaves the fonts
    // alone.
    static const int punkt[] = {8, 9, 10};
    const int i = m_settings->options().Fontbox;
    if (i < 0 || i > 2)
        return;
    for (QTreeWidget *t : {static_cast<QTreeWidget *>(ui.MappeStruktur), static_cast<QTreeWidget *>(ui.FilStruktur)}) {
        QFont f = t->font();
        f.setPointSize(punkt[i]);
        t->setFont(f);
    }
}

void Twinform::setRedskabslinje()
{
    const int mode = m_settings->options().strukFunk;
    // The panel is taken out first, so indexOf(Splitter1) is counted without it.
    m_layout->removeWidget(ui.strukFunkPanel);
    // The small panel sits above the trees ("Oppe") or below them ("Nede").
    m_layout->insertWidget(mode == 1 ? m_layout->indexOf(ui.Splitter1) : m_layout->indexOf(ui.Splitter1) + 1,
                           ui.strukFunkPanel);
    // Mode 0 shows only the second panel, with captions on the actions; 1 and 2 show the small
    // panel without captions. Any other value hides both and leaves the captions as they were.
    ui.strukFunkPanel2->setVisible(mode == 0);
    ui.strukFunkPanel->setVisible(mode == 1 || mode == 2);
    if (mode == 0)
        SetActionText(true);
    else if (mode == 1 || mode == 2)
        SetActionText(false);
}

void Twinform::SetActionText(bool medTekst)
{
    const QList<std::pair<QAction *, const char *>> tekster = {
        {ui.UdfoldStruktur, "Fold ned"}, {ui.SammenfoldStruktur, "Fold op"}, {ui.KunDrev, "Drev"},
        {ui.UdfoldValgte, "Fold ud"},    {ui.aMappeRegu, "Indret"},          {ui.aMedtagPrivat, "Privat"},
        {ui.aReloadStruktur, "Genskab"}};
    for (const auto &[a, t] : tekster)
        a->setText(medTekst ? QString::fromUtf8(t) : QString());
    if (medTekst) {
        ui.OpdaterStruktur->setText(QStringLiteral("Opdater"));
        ui.opdater2->setText(QStringLiteral("Opdater"));
    } else {
        ui.OpdaterStruktur->setText(QString());
        ui.opdater2->setText(QString());
    }
}

void Twinform::setTreeWidth(int bredde)
{
    // A width below the tree's minimum is raised to it. With a 600-pixel splitter and bredde 200,
    // the sizes become 200 and 400; a splitter narrower than bredde counts as bredde+1, so the
    // second pane keeps at least 1.
    bredde = qMax(bredde, ui.MappeStruktur->minimumWidth());
    const int total = qMax(ui.Splitter1->width(), bredde + 1);
    ui.Splitter1->setSizes({bredde, qMax(1, total - bredde)});
    // Sizes set in code move no splitter handle, so the panel halves are aligned here.
    m_largeLeft->setFixedWidth(bredde + 4);
    m_smallLeft->setFixedWidth(bredde);
}

void Twinform::splitterMoved()
{
    // After a drag of the handle the tree's real width is stored, and the panel halves follow it,
    // the large one 4 pixels wider as in setTreeWidth.
    const int w = ui.MappeStruktur->width();
    m_settings->setStrukturWidth(w);
    m_smallLeft->setFixedWidth(w);
    m_largeLeft->setFixedWidth(w + 4);
}

void Twinform::setFokusImage(QAction *action, int image)
{
    // The number is kept as a property so fokusImage can read it back; 16 selects one icon, any
    // other number the other.
    action->setProperty("imageIndex", image);
    action->setIcon(image == 16 ? themeIcon({"emblem-checked", "dialog-ok-apply"}, QStyle::SP_DialogApplyButton)
                                : themeIcon({"emblem-unmounted", "checkbox"}, QStyle::SP_DialogCancelButton));
}

int Twinform::fokusImage(const QAction *action) const { return action->property("imageIndex").toInt(); }

void Twinform::opdaterHandlinger()
{
    const bool fokus = m_settings->options().fokusEnabled;
    ui.Fokus->setEnabled(fokus);
    ui.Fokus2->setEnabled(fokus);
    const bool medtag = funkX->MedtagPrivat();
    // The same property holds 32 or 31 for this action, matching the icon set with it.
    ui.aMedtagPrivat->setProperty("imageIndex", medtag ? 32 : 31);
    ui.aMedtagPrivat->setIcon(medtag ? themeIcon({"user-home", "folder-home"}, QStyle::SP_DirHomeIcon)
                                     : themeIcon({"user-home-symbolic", "folder"}, QStyle::SP_DirIcon));
    opdaterKopiHandlinger();
}
