/*
 * Keeps a reopen list's entries in FRopen together with a count of their case-folded paths, reads
 * and writes them through the list file, mirrors their captions into an optional list box and an
 * optional menu, and turns clicks there into the OnListeKlik, OnDblListeKlik and OnKlik callbacks.
 * Every addition, removal or replacement goes through the entry helpers so that m_pathCount stays
 * in step for the duplicate test. Removals end in the virtual changed, which here only rebuilds
 * the list box. Moving entries leaves the box out of step until MakeListeMenu runs again.
 */
#include "ReopenFiler.h"

#include "dialogs/infUnit.h"
#include "dialogs/spmUnit.h"
#include "platform/files.h"
#include "platform/sameentry.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>

namespace {

// The case-folded path is the hash key, so "C:\Data" and "c:\data" share one key; the hash only
// narrows the search, and indexOfPath makes the real test.
QString key(const QString &path) { return path.toCaseFolded(); }

} // namespace

TReopenFiler::TReopenFiler(QObject *owner) : QObject(owner) {}

TReopenFiler::~TReopenFiler()
{
    for (const auto &c : m_boxConnections)
        disconnect(c);
}

void TReopenFiler::setItemfile(const QString &file)
{
    // Naming another file (ignoring case) forgets the old file's encoding and kept-aside flag; the
    // same name in another case keeps both.
    if (file.compare(FItemfile, Qt::CaseInsensitive) != 0) {
        m_keepOriginal = false;
        m_encoding = platform::TextEncoding::CodePage;
    }
    FItemfile = file;
}

void TReopenFiler::setListeBoks(QListWidget *box)
{
    // The old box's connections are cut first, so a replaced box no longer reaches the click
    // handlers.
    for (const auto &c : m_boxConnections)
        disconnect(c);
    m_boxConnections.clear();
    FListeBoks = box;
    if (box) {
        m_boxConnections << connect(box, &QListWidget::clicked, this, &TReopenFiler::ListeBoksClick);
        m_boxConnections << connect(box, &QListWidget::doubleClicked, this, &TReopenFiler::ListeBoksDblClick);
    }
    MakeListeMenu();
}

// --- entries -------------------------------------------------------------------------

void TReopenFiler::appendEntry(const TReopenRec &e)
{
    FRopen.append(e);
    ++m_pathCount[key(e.Filnavn)];
}

void TReopenFiler::insertEntry(int i, const TReopenRec &e)
{
    FRopen.insert(i, e);
    ++m_pathCount[key(e.Filnavn)];
}

void TReopenFiler::replaceEntry(int i, const TReopenRec &e)
{
    // The old path's count drops before the new one rises, so replacing an entry with the same
    // path leaves its count at 1.
    const QString old = key(FRopen.at(i).Filnavn);
    // A key that reaches zero is removed, so a failed contains() in indexOfPath really means that
    // no entry has the path.
    if (--m_pathCount[old] <= 0)
        m_pathCount.remove(old);
    FRopen[i] = e;
    ++m_pathCount[key(e.Filnavn)];
}

void TReopenFiler::removeEntry(int i)
{
    const QString old = key(FRopen.at(i).Filnavn);
    if (--m_pathCount[old] <= 0)
        m_pathCount.remove(old);
    FRopen.removeAt(i);
}

void TReopenFiler::clearEntries()
{
    FRopen.clear();
    m_pathCount.clear();
}

// The hash finds the paths equal ignoring case at once; whether such a path is the same
// entry is the host file system's answer (case twins on ext4 are two files).
bool TReopenFiler::isDuplicate(const QString &FNavn) const { return indexOfPath(FNavn) >= 0; }

int TReopenFiler::indexOfPath(const QString &FNavn) const
{
    // Otherwise the first entry that matches ignoring case and that platform::sameEntry confirms
    // wins; a case twin that is a different file gives -1.
    if (!m_pathCount.contains(key(FNavn)))
        return -1;
    for (int i = 0; i < FRopen.size(); ++i)
        if (FRopen.at(i).Filnavn.compare(FNavn, Qt::CaseInsensitive) == 0
            && platform::sameEntry(FRopen.at(i).Filnavn, FNavn))
            return i;
    return -1;
}

bool TReopenFiler::admits(const QString &FNavn) const { return FItemtype != itFil || platform::fileExists(FNavn); }

// --- file ----------------------------------------------------------------------------

bool TReopenFiler::HentReopenFiler()
{
    // The list and its state are reset even when no file is set; a missing file gives an empty
    // list, the default encoding and true.
    clearEntries();
    // The menu mirror is only emptied here; MakeMenu fills it again.
    removeMenuItems();
    m_keepOriginal = false;
    m_encoding = platform::TextEncoding::CodePage;
    bool ok = true;
    if (!FItemfile.isEmpty() && platform::fileExists(FItemfile)) {
        QByteArray bytes;
        if (platform::readWholeFile(FItemfile, bytes)) {
            const platform::TextList list = platform::decodeTextList(bytes);
            // The encoding that was found is kept so that GemReopenFiler writes back in it.
            m_encoding = list.encoding;
            const TReopen entries = reopen::parseLines(list.lines);
            FRopen.reserve(entries.size());
            // A NUL, an undecodable byte or another control byte means the file is not
            // what we can write back; its bytes are kept aside before the list replaces it.
            m_keepOriginal = !list.whole;
            for (const TReopenRec &e : entries)
                appendEntry(e);
        } else {
            // Too big or unreadable: start empty, but never write over it unseen.
            m_keepOriginal = true;
            ok = false;
        }
    }
    MakeListeMenu();
    return ok;
}

bool TReopenFiler::GemReopenFiler()
{
    if (FItemfile.isEmpty())
        return false;
    // A file holding content that could not be read must be set aside first; if that fails,
    // nothing is written and false returns.
    if (m_keepOriginal && platform::pathExists(FItemfile) && !platform::setAside(FItemfile))
        return false;
    m_keepOriginal = false;
    return platform::writeTextList(FItemfile, platform::TextList{reopen::toLines(FRopen), m_encoding});
}

void TReopenFiler::DeleteItemFile()
{
    if (FItemfile.isEmpty() || !platform::fileExists(FItemfile))
        return;
    clearEntries();
    MakeListeMenu();
    platform::deleteFile(FItemfile);
    FItemfile.clear();
    m_keepOriginal = false;
}

// --- removal and order ---------------------------------------------------------------

void TReopenFiler::changed(bool opdater)
{
    if (opdater)
        MakeListeMenu();
}

void TReopenFiler::DeleteItem(const QString &FNavn) { DeleteItem(FNavn, true); }

void TReopenFiler::DeleteItem(const QString &FNavn, bool Opdater)
{
    const int i = indexOfPath(FNavn);
    if (i >= 0)
        removeEntry(i);
    changed(Opdater);
}

void TReopenFiler::DeleteCapItem(const QString &CapNavn)
{
    for (int i = 0; i < FRopen.size(); ++i) {
        // Only the first entry with that caption goes; changed runs even when none matched.
        if (FRopen.at(i).Caption.compare(CapNavn, Qt::CaseInsensitive) == 0) {
            removeEntry(i);
            break;
        }
    }
    changed(true);
}

void TReopenFiler::DeleteItem(int Index)
{
    // An out-of-range index returns without calling changed.
    if (Index < 0 || Index >= FRopen.size())
        return;
    removeEntry(Index);
    changed(true);
}

void TReopenFiler::DeleteAlleItems()
{
    clearEntries();
    changed(true);
}

bool TReopenFiler::SletAlleItems()
{
    if (!Tspform::ask(QStringLiteral("Skal alle indførte elementer i listen slettes?")))
        return false;
    DeleteAlleItems();
    return true;
}

bool TReopenFiler::flytOp(int aIndex)
{
    // Valid indexes are 1..size-1; on a list of 3, flytOp(0) and flytOp(3) return false.
    if (aIndex <= 0 || aIndex >= FRopen.size())
        return false;
    FRopen.swapItemsAt(aIndex, aIndex - 1);
    // The box still shows the old order, so boxInStep reports false until MakeListeMenu rebuilds
    // it.
    m_boxInStep = false;
    return true;
}

bool TReopenFiler::flytNed(int aIndex)
{
    // Valid indexes are 0..size-2; on an empty list size-1 is -1, so every index is refused.
    if (aIndex < 0 || aIndex >= FRopen.size() - 1)
        return false;
    FRopen.swapItemsAt(aIndex, aIndex + 1);
    m_boxInStep = false;
    return true;
}

QString TReopenFiler::GetCaption(int Index) const
{
    return Index >= 0 && Index < FRopen.size() ? FRopen.at(Index).Caption : QString();
}

QString TReopenFiler::GetFilnavn(int Index) const
{
    return Index >= 0 && Index < FRopen.size() ? FRopen.at(Index).Filnavn : QString();
}

// --- list box ------------------------------------------------------------------------

bool TReopenFiler::boxInStep() const { return FListeBoks && m_boxInStep && FListeBoks->count() == FRopen.size(); }

void TReopenFiler::MakeListeMenu()
{
    if (!FListeBoks)
        return;
    QStringList captions;
    captions.reserve(FRopen.size());
    for (const TReopenRec &e : FRopen)
        captions.append(e.Caption);
    // Painting is paused while the box is cleared and refilled, so it redraws once.
    FListeBoks->setUpdatesEnabled(false);
    FListeBoks->clear();
    FListeBoks->addItems(captions);
    FListeBoks->setUpdatesEnabled(true);
    m_boxInStep = true;
}

void TReopenFiler::ListeBoksClick() { handleClick(false); }
void TReopenFiler::ListeBoksDblClick() { handleClick(true); }

void TReopenFiler::handleClick(bool dbl)
{
    if (!FListeBoks)
        return;
    // A click counts only on a valid and selected current row.
    const int row = FListeBoks->currentRow();
    if (row < 0 || row >= FRopen.size() || !FListeBoks->item(row)->isSelected())
        return;
    // Copies: a handler or the message's event loop may change the list.
    const QString caption = FRopen.at(row).Caption;
    const QString path = FRopen.at(row).Filnavn;
    // Folder lists check the folder and file lists check the file; a missing target shows a
    // message and no handler runs.
    if (FItemtype == itBibliotek && !platform::folderExists(path)) {
        showMessageDlg(QStringLiteral("Mappen blev ikke fundet.\rSlet eventuelt elementet fra listen."));
        return;
    }
    if (FItemtype == itFil && !platform::fileExists(path)) {
        showMessageDlg(QStringLiteral("Filen blev ikke fundet.\rSlet eventuelt elementet fra listen."));
        return;
    }
    const ListClickEvent &handler = dbl ? OnDblListeKlik : OnListeKlik;
    if (handler)
        handler(caption, path);
}

// --- menu mirror ---------------------------------------------------------------------

void TReopenFiler::removeMenuItems()
{
    if (!FMainItem)
        return;
    const QList<QAction *> actions = FMainItem->actions();
    // The first MenuStartNr actions (two by default) stay; a negative value counts as zero.
    for (int i = std::max(0, MenuStartNr); i < actions.size(); ++i) {
        FMainItem->removeAction(actions.at(i));
        // Only actions owned by the menu, as MakeMenu creates them, are deleted; any others are
        // only taken out.
        if (actions.at(i)->parent() == FMainItem)
            delete actions.at(i);
    }
}

void TReopenFiler::MakeMenu()
{
    if (!FMainItem)
        return;
    removeMenuItems();
    if (FRopen.isEmpty())
        return;
    QMenu *menu = FMainItem;
    for (int i = 0; i < FRopen.size(); ++i) {
        const QString caption = FRopen.at(i).Caption;
        const QString path = FRopen.at(i).Filnavn;
        auto *item = new QAction(caption, menu);
        item->setStatusTip(path);
        // With OnlyOneImageIndex every item uses ImageStartNr; otherwise item i uses
        // ImageStartNr+i, so a start of 5 gives item 2 image 7. An index outside Images sets no
        // icon.
        const int image = OnlyOneImageIndex ? ImageStartNr : ImageStartNr + i;
        item->setProperty("imageIndex", image);
        if (image >= 0 && image < Images.size())
            item->setIcon(Images.at(image));
        // Qt menus wrap into columns by themselves; the break is kept for whoever draws them.
        if (i > 0 && BreakNr > 0 && menu->actions().size() % BreakNr == 0)
            item->setProperty("menuBreak", int(Breaktype));
        // Caption and path are captured by value, so the action keeps its own target after the
        // list changes.
        connect(item, &QAction::triggered, this, [this, item, caption, path] {
            if (!platform::folderExists(path)) {
                showMessageDlg(QStringLiteral("Mappen kunne ikke findes."));
                return;
            }
            if (OnKlik)
                OnKlik(item, caption, path);
        });
        menu->addAction(item);
    }
    if (MedMenuStreg)
        menu->addSeparator();
    // An empty DeleteItemCap leaves out the delete-all item, which asks before emptying the list.
    if (!DeleteItemCap.isEmpty()) {
        auto *del = new QAction(DeleteItemCap, menu);
        del->setStatusTip(DeleteItemHint);
        connect(del, &QAction::triggered, this, [this] { SletAlleItems(); });
        menu->addAction(del);
    }
}
