/*
 * Builds the page of numbered structure slots and moves an explorer window's whole state between
 * the active explorer and each slot's file. Each slot's file name comes from the main window's
 * ghStrukName list. gem writes the state through the explorer's gemOpt and may append the engine's
 * last structure. load reads the state back through hentOpt, rewrites the engine's own structure
 * file from the slot's copy, then restores the folder and file selection. The caption label also
 * marks a filled slot: updateActions enables loading only while the label does not hold the empty
 * text, and eventFilter turns a click on a label into a jump to that folder.
 */
#include "slotspage.h"
#include "MAIN.h"
#include "rules/homestructurerules.h"

#include "dialogs/infUnit.h"
#include "explorer/win.h"
#include "platform/files.h"
#include "platform/textfile.h"
#include "trees/strukturnode.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QToolButton>

namespace {

// Caption of a slot with no sound file. updateActions compares label text against it, so a label
// holding exactly this text counts as empty even when its file exists.
const QString kEmpty = QStringLiteral("Ikke oprettet");

// Gives each action an object name, and the same hint as both status tip and tooltip. The icon is
// looked up by name in the current icon theme.
QAction *slotAction(QObject *owner, const QString &name, const QString &caption, const QString &hint, const char *icon)
{
    auto *a = new QAction(QIcon::fromTheme(QString::fromLatin1(icon)), caption, owner);
    a->setObjectName(name);
    a->setStatusTip(hint);
    a->setToolTip(hint);
    return a;
}

// Every node of a tree, depth first.
QTreeWidgetItem *findFolderNode(QTreeWidget *tree, const QString &folder)
{
    // Top-level items and each node's children are pushed last to first, so takeLast visits nodes
    // in preorder, with the first child before its siblings. The first node whose record folder
    // equals folder, ignoring case, is returned; null when none matches.
    QList<QTreeWidgetItem *> todo;
    for (int i = tree->topLevelItemCount() - 1; i >= 0; --i)
        todo.append(tree->topLevelItem(i));
    while (!todo.isEmpty()) {
        QTreeWidgetItem *node = todo.takeLast();
        if (TStrukturNode::recordOf(node).mappe.compare(folder, Qt::CaseInsensitive) == 0)
            return node;
        for (int i = node->childCount() - 1; i >= 0; --i)
            todo.append(node->child(i));
    }
    return nullptr;
}

} // namespace

SlotsPage::SlotsPage(Tmainform &main, QWidget *parent) : QWidget(parent), m(main)
{
    auto *l = new QVBoxLayout(this);
    for (int n = 0; n < kSlots; ++n) {
        const QString no = QString::number(n + 1);
        // Slot 0's save and load actions carry the bare names and later slots add the 1-based
        // number; for example, slot index 1 gives sfGem2. Delete actions are always numbered,
        // starting at delStruk1.
        ui.sfGem[n] =
            slotAction(this, n == 0 ? QStringLiteral("sfGem") : QStringLiteral("sfGem") + no,
                       QStringLiteral("Gem struktur"), QStringLiteral("Gem aktuelle struktur"), "document-save");
        ui.sfHent[n] =
            slotAction(this, n == 0 ? QStringLiteral("sfHent") : QStringLiteral("sfHent") + no,
                       QStringLiteral("Hent struktur"), QStringLiteral("Hent den gemte struktur"), "document-open");
        ui.delStruk[n] =
            slotAction(this, QStringLiteral("delStruk") + no, QString(), QStringLiteral("Slet"), "edit-delete");
        // n is captured by value, so each lambda keeps its own slot index.
        connect(ui.sfGem[n], &QAction::triggered, this, [this, n] { gem(n); });
        connect(ui.sfHent[n], &QAction::triggered, this, [this, n] { load(n); });
        connect(ui.delStruk[n], &QAction::triggered, this, [this, n] { remove(n); });

        auto *row = new QHBoxLayout;
        auto *number = new QLabel(no, this);
        number->setStyleSheet(QStringLiteral("font-weight: bold"));
        row->addWidget(number);
        for (QAction *a : {ui.sfGem[n], ui.sfHent[n], ui.delStruk[n]}) {
            auto *b = new QToolButton(this);
            b->setDefaultAction(a);
            b->setToolButtonStyle(Qt::ToolButtonIconOnly);
            row->addWidget(b);
        }
        row->addStretch();
        l->addLayout(row);
        auto *label = new QLabel(kEmpty, this);
        label->setObjectName(QStringLiteral("strukLabel") + no);
        label->setWordWrap(true);
        label->setFrameStyle(QFrame::StyledPanel);
        label->setMinimumHeight(28);
        // Labels have no click signal, so mouse releases and the first show reach this page's
        // eventFilter through this.
        label->installEventFilter(this);
        ui.strukLabel[n] = label;
        l->addWidget(label);
    }
    // Rows added later by addCommands go into this layout, which sits between the slots and the
    // closing stretch, so they stay under the slots.
    m_commands = new QVBoxLayout;
    l->addLayout(m_commands);
    l->addStretch();
}

// Each call appends 8 pixels of space, a bold heading and a row of text-only buttons, one per
// action in the given order.
void SlotsPage::addCommands(const QString &heading, const QList<QAction *> &actions)
{
    auto *title = new QLabel(heading, this);
    title->setStyleSheet(QStringLiteral("font-weight: bold"));
    m_commands->addSpacing(8);
    m_commands->addWidget(title);
    auto *row = new QHBoxLayout;
    row->setSpacing(2);
    for (QAction *a : actions) {
        auto *b = new QToolButton(this);
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        row->addWidget(b);
    }
    row->addStretch();
    m_commands->addLayout(row);
}

SlotsPage::~SlotsPage() = default;

// Slot n, counted from 0, uses entry n + 1 of ghStrukName; a missing entry gives an empty name.
QString SlotsPage::slotFile(int n) const { return m.ghStrukName.value(n + 1); }

bool SlotsPage::filled(int n) const
{
    const QString file = slotFile(n);
    // The checks short-circuit: a slot without a name does no file lookup, and the content is read
    // and checked only when the file exists.
    return !file.isEmpty() && platform::fileExists(file) && slotFileSound(platform::readLines(file));
}

void SlotsPage::setEmpty(int n)
{
    ui.strukLabel[n]->setText(kEmpty);
    ui.strukLabel[n]->setCursor(Qt::ArrowCursor);
}

void SlotsPage::setCaption(int n, const QString &caption)
{
    const QStringList lines = platform::readLines(slotFile(n));
    if (!platform::fileExists(slotFile(n)) || !slotFileSound(lines)) {
        setEmpty(n);
        return;
    }
    // A filled slot whose caption the settings lost is named from its own first line.
    const QString folder = platform::unescapeLineValue(lines.at(0));
    ui.strukLabel[n]->setText(caption.isEmpty() || caption == kEmpty ? slotCaption(folder) : caption);
    // The pointing hand marks the label as clickable; setEmpty puts the arrow back.
    ui.strukLabel[n]->setCursor(Qt::PointingHandCursor);
}

void SlotsPage::setCaptionFont()
{
    // m_fontDone limits this to a single pass, so repeated shows and saves do not set the size
    // again.
    if (m_fontDone)
        return;
    m_fontDone = true;
    for (QLabel *label : ui.strukLabel) {
        QFont f = label->font();
        f.setPointSize(9);
        label->setFont(f);
    }
}

void SlotsPage::gem(int n)
{
    Twinform *w = m.activeExplorer();
    // Without an active explorer that has an engine, nothing is saved and the caption stays as it
    // was.
    if (!w || !w->funkX)
        return;
    const QString file = slotFile(n);
    w->gemOpt(file);
    // The structure shown goes with the state: the engine's own copy is rewritten by the
    // next structure any explorer builds.
    QStringList lines = platform::readLines(file);
    const QString structure = w->funkX->LastStruktur();
    // The structure is appended only when the state's third line is not 0 and the engine's
    // structure file exists. Otherwise the slot holds the state alone.
    if (lines.value(2).trimmed() != QLatin1String("0") && platform::fileExists(structure)) {
        lines += platform::readLines(structure);
        platform::writeLines(file, lines);
    }
    setCaptionFont();
    // The caption comes from the engine's current folder, not from what was written to the file.
    ui.strukLabel[n]->setText(slotCaption(w->funkX->DirMappe()));
    ui.strukLabel[n]->setCursor(Qt::PointingHandCursor);
    m.UdskrivInfo(QStringLiteral("Strukturen blev gemt"));
}

void SlotsPage::load(int n)
{
    Twinform *w = m.activeExplorer();
    if (!w || !w->funkX)
        return;
    const QString file = slotFile(n);
    const QStringList lines = platform::readLines(file);
    if (!slotFileSound(lines)) {
        // A damaged slot brings back nothing rather than half a state.
        setEmpty(n);
        Tinfform::showMessage(QStringLiteral("Den gemte struktur kunne ikke læses.\rPladsen er nu ikke oprettet."));
        return;
    }
    // The saved values are parsed before hentOpt runs, so the selection steps below use what the
    // slot holds.
    const WinState saved = parseWinState(lines, WinState{});
    // The engine's own structure file name is taken before hentOpt, which may set another, and it
    // is put back right after.
    const QString ownStructure = w->funkX->LastStruktur();
    w->hentOpt(file);
    // The structure is rebuilt from the slot's own copy, in the engine's own file.
    w->funkX->SetLastStruktur(ownStructure);
    const QStringList structure = slotStructure(lines);
    // With LastStrukturNo 0 or no structure lines in the slot, the engine's file keeps its content
    // for LoadStrukturer.
    if (saved.LastStrukturNo != 0 && !structure.isEmpty())
        platform::writeLines(ownStructure, structure);
    w->LoadStrukturer();

    // Back to the folder and the file that were chosen, where they still are.
    if (!saved.DirMappe.isEmpty() && saved.LastStrukturNo != 0) {
        // The folder is selected only when the rebuilt folder tree holds a node for it; otherwise
        // the engine's folder is not set here.
        if (QTreeWidgetItem *node = findFolderNode(w->controls().MappeStruktur, saved.DirMappe)) {
            w->controls().MappeStruktur->setCurrentItem(node);
            w->funkX->setDirMappe(saved.DirMappe);
        }
    }
    if (saved.LastStrukturNo != 0) {
        // Listed by a job: the folder may be on a share and hold thousands of entries.
        // SelectFil asks on a worker whether the file is still there.
        const bool fileShown = !saved.Filnavn.isEmpty() && w->funkX->SelectFil(saved.Filnavn);
        // Falls back to showing the saved file folder when no file was named or it could not be
        // selected, and only when that folder exists.
        if (!fileShown && platform::folderExists(saved.FilMappe)) {
            if (saved.Filnavn.isEmpty())
                w->funkX->showFolderInFileTreeUnselected(saved.FilMappe); // no file was chosen: none is now
            else
                w->funkX->showFolderInFileTree(saved.FilMappe, false);
        }
        if (saved.Filnavn.isEmpty()) {
            w->controls().FilStruktur->clearSelection();
            w->funkX->setFilnavn(QString());
        }
        // The file structure is made active before DirectoryChange(true), the same order
        // labelClick uses for the file tree.
        w->funkX->SetAktiveStruktur(2);
        w->DirectoryChange(true);
    }
}

void SlotsPage::remove(int n)
{
    // Only the file goes; the slot's name in ghStrukName stays, so a later save writes the same
    // file.
    const QString file = slotFile(n);
    if (platform::fileExists(file))
        platform::deleteFile(file);
    setEmpty(n);
}

void SlotsPage::labelClick(int n)
{
    // The load action's enabled state, set by updateActions, stands for a filled slot. The folder
    // is then read back from the caption text through slotFolder.
    if (!ui.sfHent[n]->isEnabled())
        return;
    const QString folder = slotFolder(ui.strukLabel[n]->text());
    Twinform *w = m.activeExplorer();
    if (!w || !w->funkX) {
        Tinfform::showMessage(Tmainform::explorerNeededText());
        return;
    }
    if (!platform::folderExists(folder)) {
        Tinfform::showMessage(QStringLiteral("Mappen blev ikke fundet.\rDen er eventuelt slettet!"));
        return;
    }
    // The file tree is filled first under structure 2. Structure 1 is then made active for the
    // folder tree's path and stays active afterwards.
    w->funkX->SetAktiveStruktur(2);
    w->funkX->showFolderInFileTree(folder, false);
    w->DirectoryChange(true);
    w->funkX->SetAktiveStruktur(1);
    w->funkX->showPathInFolderTree(folder);
    w->DirectoryChange(false);
}

bool SlotsPage::eventFilter(QObject *watched, QEvent *event)
{
    // A release on any slot label is consumed and acted on, whichever button was used; all other
    // events pass on to QWidget's filter.
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int n = 0; n < kSlots; ++n) {
            if (watched == ui.strukLabel[n]) {
                labelClick(n);
                return true;
            }
        }
    }
    // Only the first label's show triggers the font change, which sets every label at once.
    if (event->type() == QEvent::Show && watched == ui.strukLabel[0])
        setCaptionFont();
    return QWidget::eventFilter(watched, event);
}

void SlotsPage::updateActions()
{
    const bool explorer = m.activeExplorer() != nullptr;
    for (int n = 0; n < kSlots; ++n) {
        // Only the file's presence is asked here, many times a second; its content is
        // checked when it is loaded and when the captions are set at start.
        const bool there = platform::fileExists(slotFile(n));
        // Save needs an active explorer; delete also needs the file; load additionally needs a
        // caption other than the empty text.
        const bool load = explorer && there && ui.strukLabel[n]->text() != kEmpty;
        ui.sfGem[n]->setEnabled(explorer);
        ui.sfHent[n]->setEnabled(load);
        ui.delStruk[n]->setEnabled(explorer && there);
    }
}
