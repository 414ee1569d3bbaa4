#include "MakeStrukturer.h"
#include "platform/pathmap.h"

#include "engine/enginecontext.h"
#include "engine/engineerror.h"
#include "engine/enginehost.h"
#include "engine/helpers.h"
#include "engine/job.h"
#include "engine/listingjob.h"
#include "platform/driveprobe.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/folderwatch.h"
#include "platform/mountwatch.h"
#include "platform/sameentry.h"
#include "platform/textfile.h"
#include "platform/winpath.h"
#include "strukturnode.h"
#include "treenodes.h"

#include <QAction>
#include <QCoreApplication>
#include <QHash>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPointer>
#include <QTreeWidget>

#include <memory>

namespace {

const QString kZero = QStringLiteral("0");
const QString kOne = QStringLiteral("1");

// Removable, fixed and CD-ROM drives, and the user's network shares: on Linux a user's
// files often live on a share (NFS, SMB, sshfs), so those are drives to show too.
bool isShownDriveCode(int code) { return (code >= 1 && code <= 3) || code == 5; }

// Building the drives waits briefly for the drives to answer, all together
// (platform::driveWaitMs). A drive on a local disk answers in microseconds; one that has
// not answered by then is shown as not ready at once, and as itself when its answer comes
// (see placeDrive), so a share whose server has gone never holds the window.

// The drives to show: those that answered, and those that did not (notReady).
QStringList shownDrives(QStringList &notReady)
{
    notReady.clear();
    QStringList ready = platform::answeringDrives(platform::driveWaitMs(), &notReady);
    QStringList all = ready + notReady;
    std::sort(all.begin(), all.end());
    return all;
}

// base (ending in a separator) + name in one allocation; a listing does this per entry.
QString joined(const QString &base, const QString &name)
{
    QString path;
    path.reserve(base.size() + name.size());
    path.append(base).append(name);
    return path;
}

// Keeps a tree from repainting while many nodes go in or out.
class UpdatesOff
{
public:
    explicit UpdatesOff(QTreeWidget *tree) : m_tree(tree), m_was(tree && tree->updatesEnabled())
    {
        if (m_was)
            m_tree->setUpdatesEnabled(false);
    }
    ~UpdatesOff()
    {
        if (m_was)
            m_tree->setUpdatesEnabled(true);
    }

private:
    QTreeWidget *m_tree;
    bool m_was;
};

// The nodes of a work list (four lines per entry).
void appendNodes(const QStringList &list, TreeImages images, bool byExtension, int image, QList<QTreeWidgetItem *> &out)
{
    out.reserve(out.size() + list.size() / 4);
    for (qsizetype i = 0; i + 3 < list.size(); i += 4) {
        const QString &caption = list.at(i);
        StrukturRec rec{list.at(i + 1), list.at(i + 2),
                        list.at(i + 3) == kOne ? int(kindFile) : list.at(i + 3).toInt()};
        const int img = byExtension ? fileImageIndex(fileExtension(caption)) : image;
        auto *node = new TStrukturNode(caption, images, img, rec);
        out.append(node);
    }
}

} // namespace

using namespace treeNodes;

TMakeStrukturer::TMakeStrukturer(TreeState &state, EngineContext &context, QObject *parent)
    : QObject(parent), m_state(state), m_context(context)
{
    connect(&platform::MountWatch::instance(), &platform::MountWatch::changed, this,
            &TMakeStrukturer::followRemovableDrives);
}

TMakeStrukturer::~TMakeStrukturer() { cancelListings(); }

QString TMakeStrukturer::driveCaption(const QString &drive, int code)
{
    if (code == 3)
        return QStringLiteral("Diskdrev(") + drive + QLatin1Char(')');
    return getVolumeNavn(drive.left(1)) + QStringLiteral(" (") + drive + QLatin1Char(')');
}

int TMakeStrukturer::driveImage(const QString &drive, int code)
{
    if (code == 3)
        return FolderImg::CdRom;
    if (code == 5)
        return FolderImg::NetworkDrive;
    if (code == 2 && drive.startsWith(QLatin1Char('C'), Qt::CaseInsensitive))
        return FolderImg::DriveC;
    return FolderImg::Drive;
}

void TMakeStrukturer::placeRoot(QTreeWidgetItem *node)
{
    // The first node of a new tree replaces what was there; later ones follow at the root
    // level, after the nodes placed before them.
    if (m_state.StartNo == 0)
        m_state.FStruktur1->clear();
    m_state.FStruktur1->addTopLevelItem(node);
}

void TMakeStrukturer::placeDrive(const QString &drive, int code, bool ready)
{
    if (ready) {
        placeRoot(newNode(driveCaption(drive, code), TreeImages::Folders, driveImage(drive, code),
                          StrukturRec{drive, QString(), kindDrive}));
        ++m_state.StartNo;
        return;
    }
    // Not answering: shown as a drive that is not ready, named from the drive table (its
    // label cannot be read), until it answers.
    QTreeWidgetItem *node = newNode(notReadyCaption(drive, code), TreeImages::Folders, driveImage(drive, code),
                                    StrukturRec{drive, QString(), kindDrive});
    node->setDisabled(true);
    placeRoot(node);
    ++m_state.StartNo;
    QPointer<TMakeStrukturer> self(this);
    platform::whenDriveAnswers(drive.at(0), [self, drive, code](platform::DriveAnswer answer) {
        if (answer != platform::DriveAnswer::Ready)
            return;
        if (QCoreApplication *app = QCoreApplication::instance())
            handOver(app, [self, drive, code] {
                if (self)
                    self->driveAnswered(drive, code);
            });
    });
}

QString TMakeStrukturer::notReadyCaption(const QString &drive, int code)
{
    const QString name = code == 3
                             ? QStringLiteral("Diskdrev(") + drive + QLatin1Char(')')
                             : platform::tableLabel(drive.at(0)) + QStringLiteral(" (") + drive + QLatin1Char(')');
    return name + QStringLiteral(" TOM");
}

void TMakeStrukturer::driveAnswered(const QString &drive, int code)
{
    if (!m_state.FStruktur1)
        return;
    const QString waiting = notReadyCaption(drive, code);
    for (int i = 0; i < m_state.FStruktur1->topLevelItemCount(); ++i) {
        QTreeWidgetItem *node = m_state.FStruktur1->topLevelItem(i);
        if (node->isDisabled() && node->text(0) == waiting
            && recordOf(node).mappe.compare(drive, Qt::CaseInsensitive) == 0) {
            node->setText(0, driveCaption(drive, code));
            node->setDisabled(false);
        }
    }
}

void TMakeStrukturer::followRemovableDrives()
{
    if (!m_state.FStruktur1)
        return;
    for (int i = 0; i < m_state.FStruktur1->topLevelItemCount(); ++i) {
        QTreeWidgetItem *node = m_state.FStruktur1->topLevelItem(i);
        const StrukturRec rec = recordOf(node);
        const QString drive = rec.mappe;
        if (rec.ID != kindDrive || drive.size() != 2 || platform::driveType(drive) != platform::DriveType::Removable)
            continue;
        const int code = getDrevType(drive + QLatin1Char('\\'));
        // Asked as at start: on a thread of its own, waited for a moment only.
        const platform::DriveAnswer answer = platform::probeDrive(drive.at(0), platform::driveWaitMs());
        const QString tom = notReadyCaption(drive, code);
        if (answer == platform::DriveAnswer::Ready) {
            if (node->isDisabled() && node->text(0) == tom)
                driveAnswered(drive, code);
            continue;
        }
        if (answer == platform::DriveAnswer::NotAnswering || node->isDisabled())
            continue;
        // Gone: nothing of it is offered any more, and what the tree pointed into is
        // the drive itself, which takes no writes without its volume.
        qDeleteAll(node->takeChildren());
        node->setText(0, tom);
        node->setDisabled(true);
        if (winpath::isSameOrBelow(m_state.FDirMappe, drive)) {
            cancelListings(); // a listing into the drive would fill the node again
            m_state.FDirMappe = drive;
        }
    }
}

void TMakeStrukturer::selectFirstFolderNode()
{
    QTreeWidgetItem *first = firstNode(m_state.FStruktur1);
    selectNode(m_state.FStruktur1, first);
    m_state.FDirMappe = recordOf(first).mappe;
}

// ---------------------------------------------------------------------------------------
// Work listing

void TMakeStrukturer::addSL(const QString &dir)
{
    QList<platform::EntryInfo> entries;
    platform::ListOptions opt;
    opt.includeHidden = false;
    opt.foldersOnly = true;
    platform::listFolder(dir, entries, opt);
    const QString base = MedSkilletegn(dir);
    m_state.SL.reserve(m_state.SL.size() + entries.size() * 4);
    for (const platform::EntryInfo &e : entries) {
        if (!e.isFolder())
            continue;
        m_state.SL << e.name << joined(base, e.name) << QString() << kZero;
    }
}

void TMakeStrukturer::addSLfil(const QString &dir)
{
    QList<platform::EntryInfo> entries;
    platform::ListOptions opt;
    opt.includeHidden = false;
    platform::listFolder(dir, entries, opt);
    const QString base = MedSkilletegn(dir);
    qsizetype folders = 0;
    for (const platform::EntryInfo &e : entries)
        folders += e.isFolder() ? 1 : 0;
    m_state.SL.reserve(m_state.SL.size() + folders * 4);
    m_state.SLfil.reserve(m_state.SLfil.size() + (entries.size() - folders) * 4);
    for (const platform::EntryInfo &e : entries) {
        if (e.isFolder())
            m_state.SL << e.name << joined(base, e.name) << QString() << kZero;
        else
            m_state.SLfil << e.name << QString() << joined(base, e.name) << kOne;
    }
}

// ---------------------------------------------------------------------------------------
// The folder tree

QString TMakeStrukturer::makeStruktur1(bool)
{
    m_context.mainLink.LastStrukturNo = 0;
    m_state.StartNo = 0;
    if (!m_state.FStruktur1)
        return m_state.FDirMappe = QString();
    UpdatesOff quiet(m_state.FStruktur1);
    m_state.FStruktur1->clear();
    if (!m_state.FMedtagPrivat) {
        makePreDrives();
    } else if (m_state.FPrivatTop) {
        makePreStruktur();
        makePreDrives();
    } else {
        makePreDrives();
        makePreStruktur();
    }
    if (m_state.FStruktur1->topLevelItemCount() == 0)
        m_state.FDirMappe.clear();
    else
        selectFirstFolderNode();
    return m_state.FDirMappe;
}

void TMakeStrukturer::makePreDrives()
{
    m_context.mainLink.LastStrukturNo = 0;
    if (!m_state.FStruktur1)
        return;
    QStringList notReady;
    for (const QString &root : shownDrives(notReady)) {
        const int code = getDrevType(root);
        if (!isShownDriveCode(code))
            continue;
        placeDrive(root.left(2), code, !notReady.contains(root));
    }
    m_state.FDirMappe = recordOf(firstNode(m_state.FStruktur1)).mappe;
}

void TMakeStrukturer::makePreStruktur()
{
    m_context.mainLink.LastStrukturNo = 0;
    if (!m_state.FStruktur1)
        return;
    // Always the fixed place of the user's folders, not the known-folder lookups.
    // Shown as the disk spells it.
    QString userDir = QStringLiteral("C:\\users\\") + m_state.FBrugernavn;
    if (const QString onDisk = platform::toWindows(platform::toHost(userDir)); !onDisk.isEmpty())
        userDir = onDisk;
    auto *user = newNode(
        m_state.FBrugernavn, TreeImages::Folders, FolderImg::User,
        StrukturRec{platform::folderExists(userDir) ? userDir : QStringLiteral("C:"), QString(), kindUserFolder});
    placeRoot(user);
    struct Known
    {
        const char *sub;
        const char *caption;
        int image;
    };
    static const Known known[] = {
        {"\\Desktop", "Skrivebord", FolderImg::Desktop}, {"\\Documents", "Dokumenter", FolderImg::Documents},
        {"\\Pictures", "Billeder", FolderImg::Pictures}, {"\\Music", "Musik", FolderImg::Music},
        {"\\Videos", "Videoer", FolderImg::Videos},      {"\\Favorites", "Favoritter", FolderImg::Favorites},
    };
    for (const Known &k : known) {
        const QString path = userDir + QLatin1String(k.sub);
        if (platform::folderExists(path))
            user->addChild(newNode(QString::fromUtf8(k.caption), TreeImages::Folders, k.image,
                                   StrukturRec{path, QString(), kindUserFolder}));
    }
    user->setExpanded(true);
    ++m_state.StartNo;
}

void TMakeStrukturer::makeDrive(const QString &aDrive)
{
    if (!m_state.FStruktur1)
        return;
    for (int i = 0; i < m_state.FStruktur1->topLevelItemCount(); ++i) {
        if (recordOf(m_state.FStruktur1->topLevelItem(i)).mappe.compare(aDrive, Qt::CaseInsensitive) == 0)
            return;
    }
    const QString wanted = aDrive + QLatin1Char('\\');
    QStringList notReady;
    for (const QString &root : shownDrives(notReady)) {
        if (root.compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        const QString drive = root.left(2);
        m_state.FDirMappe = drive;
        const int code = getDrevType(root);
        if (isShownDriveCode(code))
            placeDrive(drive, code, !notReady.contains(root));
        return;
    }
}

bool TMakeStrukturer::udfoldNode(QTreeWidgetItem *node)
{
    if (!node)
        return false;
    qDeleteAll(node->takeChildren());
    const qint64 listedAt = qint64(platform::FolderWatcher::nowNs());
    m_state.SL.clear();
    addSL(recordOf(node).mappe);
    QList<QTreeWidgetItem *> children;
    appendNodes(m_state.SL, TreeImages::Folders, false, FolderImg::Folder, children);
    node->addChildren(children);
    node->setData(0, ListedAtRole, listedAt);
    node->setExpanded(true);
    return !children.isEmpty();
}

QString TMakeStrukturer::udfoldDirectory()
{
    if (m_folderListing) {
        m_folderListing->cancel();
        m_folderListing = nullptr;
    }
    m_state.FFilnavn.clear();
    if (!m_state.FStruktur1 || m_state.FStruktur1->topLevelItemCount() == 0)
        return {};
    try {
        QTreeWidgetItem *node = selectedNode(m_state.FStruktur1);
        if (!node) {
            node = firstNode(m_state.FStruktur1);
            selectNode(m_state.FStruktur1, node);
        }
        const QString mappe = recordOf(node).mappe;
        UpdatesOff quiet(m_state.FStruktur1);
        qDeleteAll(node->takeChildren());
        node->setData(0, ListedAtRole, qint64(platform::FolderWatcher::nowNs()));
        m_state.SL.clear();
        addSL(mappe);
        if (m_state.SL.isEmpty()) {
            // Only a drive root can be a drive without a disc; an empty folder on such a
            // drive is just an empty folder.
            const bool isRoot = mappe.size() == 2 && mappe.at(1) == QLatin1Char(':');
            if (isRoot && getDrevType(mappe + QLatin1Char('\\')) == 3) {
                if (!node->isDisabled())
                    node->setText(0, node->text(0) + QStringLiteral(" TOM"));
                node->setDisabled(true);
                return QStringLiteral("Ikke tilgængeligt");
            }
        } else {
            QList<QTreeWidgetItem *> children;
            appendNodes(m_state.SL, TreeImages::Folders, false, FolderImg::Folder, children);
            node->addChildren(children);
        }
        node->setExpanded(true);
        return mappe;
    } catch (const EngineError &) {
        engineMessage(m_context, unknownError());
        return {};
    }
}

namespace {

// One entry of the drive menu, found on a worker.
struct DriveMenuEntry
{
    QString drive; // "C:"
    int code = 0;
    bool ready = false;
    QString caption;
    bool operator==(const DriveMenuEntry &) const = default;
};

} // namespace

void TMakeStrukturer::makeDrevMenu(QMenu *PU)
{
    if (!PU)
        return;
    // Which drives answer, and the label of each, is asked of the drives, which a share whose
    // server has gone never answers: a job finds the entries and fills the menu then. Until it
    // does, the menu shows what the last look found.
    const auto fill = [this](QMenu *menu, const QList<DriveMenuEntry> &entries) {
        menu->clear();
        for (const DriveMenuEntry &e : entries) {
            // A "&" of a volume label is shown as itself, not as a shortcut mark.
            QString caption = e.caption;
            caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
            QAction *item = menu->addAction(treeIcon(TreeImages::Folders, driveImage(e.drive, e.code)), caption);
            item->setEnabled(e.ready);
            connect(item, &QAction::triggered, this, [this, item] { DrevMenuClick(item); });
        }
    };
    static QList<DriveMenuEntry> lastFound; // window thread only
    fill(PU, lastFound);
    auto found = std::make_shared<QList<DriveMenuEntry>>();
    Job *job = startJob([found](std::stop_token) {
        QStringList notReady;
        for (const QString &root : shownDrives(notReady)) {
            const int code = getDrevType(root);
            if (!isShownDriveCode(code))
                continue;
            DriveMenuEntry e;
            e.drive = root.left(2);
            e.code = code;
            e.ready = !notReady.contains(root);
            e.caption = e.ready ? driveCaption(e.drive, code) : notReadyCaption(e.drive, code);
            found->append(e);
        }
        return true;
    });
    const QPointer<QMenu> menu = PU;
    connect(job, &Job::finished, this, [fill, found, menu](bool completed) {
        if (!completed)
            return;
        // The menu already shows the last look's entries: it changes only when they did.
        const bool changed = *found != lastFound;
        lastFound = *found;
        if (menu && changed)
            fill(menu, *found);
    });
}

void TMakeStrukturer::DrevMenuClick(QAction *Sender)
{
    if (!Sender)
        return;
    try {
        // The drive is the text in the last brackets of the caption, so that brackets in a
        // volume label cannot be taken for it.
        QString caption = Sender->text();
        caption.remove(QLatin1Char('&'));
        const int close = caption.lastIndexOf(QLatin1Char(')'));
        const int open = close < 0 ? -1 : caption.lastIndexOf(QLatin1Char('('), close);
        if (open < 0)
            return;
        const QString drive = caption.mid(open + 1, close - open - 1);
        if (m_state.FAktiveStruktur == 1) {
            if (!m_state.FStruktur1)
                return;
            m_state.FStruktur1->clear();
            m_state.StartNo = 0;
            makeDrive(drive);
            gemLastStruktur(QStringList{drive});
            m_context.mainLink.LastStrukturNo = 3;
            udfoldDirectory();
            if (m_state.FonDirectoryChange)
                m_state.FonDirectoryChange(true);
        } else if (m_state.FAktiveStruktur == 2) {
            makeStruktur2(drive, false);
            if (m_state.FonDirectoryChange)
                m_state.FonDirectoryChange(true);
        }
    } catch (const EngineError &) {
        engineMessage(m_context, unknownError());
    }
}

// ---------------------------------------------------------------------------------------
// The file tree

void TMakeStrukturer::makeStruktur2(const QString &aDirectory, bool insertMSL)
{
    if (m_fileListing) {
        m_fileListing->cancel();
        m_fileListing = nullptr;
    }
    m_state.FFilnavn.clear();
    m_state.FFilMappeMappe.clear();
    m_state.FFilMappe = aDirectory;
    m_fileTreeListedNs = qint64(platform::FolderWatcher::nowNs());
    if (!platform::folderExists(m_state.FFilMappe))
        m_state.FFilMappe = recordOf(firstNode(m_state.FStruktur1)).mappe;
    if (insertMSL) {
        QString caption = m_state.FFilMappe.mid(m_state.FFilMappe.lastIndexOf(QLatin1Char('\\')) + 1);
        if (caption.size() > 1 && caption.at(1) == QLatin1Char(':'))
            caption = QStringLiteral("Drev ") + caption;
        emit engineEvents().folderVisited(m_state.FFilMappe, caption);
    }
    m_state.SLfil.clear();
    m_state.SL.clear();
    if (!m_state.FStruktur2) {
        addSLfil(m_state.FFilMappe);
        return;
    }
    UpdatesOff quiet(m_state.FStruktur2);
    m_state.FStruktur2->clear();
    addSLfil(m_state.FFilMappe);
    QList<QTreeWidgetItem *> nodes;
    nodes.reserve((m_state.SL.size() + m_state.SLfil.size()) / 4);
    appendNodes(m_state.SL, TreeImages::Files, false, FileImg::Folder, nodes);
    appendNodes(m_state.SLfil, TreeImages::Files, true, 0, nodes);
    m_state.FStruktur2->addTopLevelItems(nodes);
    if (QTreeWidgetItem *first = firstNode(m_state.FStruktur2)) {
        selectNode(m_state.FStruktur2, first);
        const StrukturRec rec = recordOf(first);
        if (!rec.filnavn.isEmpty())
            m_state.FFilnavn = rec.filnavn;
        else if (!rec.mappe.isEmpty())
            m_state.FFilMappeMappe = rec.mappe;
    }
}

bool TMakeStrukturer::udfoldFilDirectory()
{
    m_state.FFilnavn.clear();
    m_state.FFilMappeMappe.clear();
    QTreeWidgetItem *node = selectedNode(m_state.FStruktur2);
    if (!node)
        return false;
    const StrukturRec rec = recordOf(node);
    if (!rec.mappe.isEmpty() && platform::folderExists(rec.mappe)) {
        m_state.FFilMappeMappe = rec.mappe;
        makeStruktur2(rec.mappe, true);
        return true;
    }
    if (!rec.filnavn.isEmpty() && platform::fileExists(rec.filnavn)) {
        m_state.FFilnavn = rec.filnavn;
        m_state.FFilMappe = rec.filnavn.left(rec.filnavn.lastIndexOf(QLatin1Char('\\')));
    }
    return false;
}

// ---------------------------------------------------------------------------------------
// Level and point structures

bool TMakeStrukturer::cleanStructureList(QStringList &aList)
{
    // One pass: folders that exist, each without a trailing separator (a root as its bare
    // drive), so that every entry ends in the name it is shown by.
    QStringList kept;
    kept.reserve(aList.size());
    for (const QString &entry : std::as_const(aList)) {
        if (!platform::folderExists(entry))
            continue;
        QString e = entry;
        while (e.size() > 2 && e.endsWith(QLatin1Char('\\')))
            e.chop(1);
        kept << e;
    }
    aList = std::move(kept);
    if (!aList.isEmpty())
        return true;
    makePreDrives();
    selectFirstFolderNode();
    m_context.mainLink.LastStrukturNo = 0;
    return false;
}

void TMakeStrukturer::gemLastStruktur(const QStringList &aList) const
{
    if (!m_state.FLastStruktur.isEmpty())
        platform::writeLines(m_state.FLastStruktur, platform::escapeLineValues(aList));
}

void TMakeStrukturer::buildHomeMadeTree(QStringList &aList, int kind, const std::function<void()> &build)
{
    if (!m_state.FStruktur1)
        return;
    try {
        UpdatesOff quiet(m_state.FStruktur1);
        // The fallback shows the drives after whatever tree was there.
        m_state.StartNo = 0;
        if (!cleanStructureList(aList))
            return;
        m_state.FStruktur1->clear();
        m_state.StartNo = 0;
        build();
        gemLastStruktur(aList);
        selectFirstFolderNode();
        m_context.mainLink.LastStrukturNo = kind;
    } catch (const EngineError &) {
        // Whatever was half built is no structure to rebuild later.
        m_context.mainLink.LastStrukturNo = 0;
        engineMessage(m_context, QStringLiteral("Det lykkedes ikke at fremstille strukturen."));
    }
}

void TMakeStrukturer::makeHistoryStruktur(QStringList &aList)
{
    buildHomeMadeTree(aList, 1, [&] {
        // Drive nodes in the order the list names their drives, as the folders below them.
        for (const QString &entry : std::as_const(aList))
            makeDrive(entry.section(QLatin1Char('\\'), 0, 0));
        // A node's child is found through one index of the nodes by path, not by searching
        // the children, so the tree is built in time linear in the folders however many
        // share a parent. New nodes hang on detached parents and reach the tree together.
        // Names that differ only in case are one folder or two as the host tells them apart.
        struct PathNode
        {
            QString path;
            QTreeWidgetItem *node;
        };
        QHash<QString, QList<PathNode>> index; // case-folded path -> nodes
        QHash<QTreeWidgetItem *, QList<QTreeWidgetItem *>> underDrev;
        const auto find = [&index](const QString &path) -> QTreeWidgetItem * {
            const auto it = index.constFind(path.toCaseFolded());
            if (it == index.cend())
                return nullptr;
            for (const PathNode &k : *it)
                if (k.path == path)
                    return k.node;
            for (const PathNode &k : *it)
                if (platform::sameEntry(k.path, path))
                    return k.node;
            return nullptr;
        };
        for (const QString &entry : std::as_const(aList)) {
            const QStringList parts = entry.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
            if (parts.size() < 2)
                continue;
            QTreeWidgetItem *drive = nullptr;
            for (int i = 0; i < m_state.FStruktur1->topLevelItemCount() && !drive; ++i) {
                if (recordOf(m_state.FStruktur1->topLevelItem(i)).mappe.compare(parts.at(0), Qt::CaseInsensitive) == 0)
                    drive = m_state.FStruktur1->topLevelItem(i);
            }
            if (!drive)
                continue;
            QTreeWidgetItem *current = drive;
            QString path = parts.at(0);
            for (qsizetype k = 1; k < parts.size(); ++k) {
                const QString &name = parts.at(k);
                path += QLatin1Char('\\') + name;
                QTreeWidgetItem *next = find(path);
                if (!next) {
                    next =
                        newNode(name, TreeImages::Folders, FolderImg::Folder, StrukturRec{path, QString(), kindFolder});
                    if (current == drive)
                        underDrev[drive].append(next);
                    else
                        current->addChild(next);
                    index[path.toCaseFolded()].append(PathNode{path, next});
                }
                current = next;
            }
        }
        for (int i = 0; i < m_state.FStruktur1->topLevelItemCount(); ++i)
            m_state.FStruktur1->topLevelItem(i)->addChildren(underDrev.value(m_state.FStruktur1->topLevelItem(i)));
        m_state.FStruktur1->expandAll();
    });
}

void TMakeStrukturer::makePunktStruktur(QStringList &aList)
{
    buildHomeMadeTree(aList, 2, [&] {
        qsizetype drives = 0;
        for (const QString &entry : std::as_const(aList)) {
            if (entry.size() == 2) {
                makeDrive(entry);
                ++drives;
            }
        }
        if (drives == aList.size())
            return;
        const auto folderNode = [&](qsizetype i) {
            return newNode(getLastDirectory(aList.at(i)), TreeImages::Folders, FolderImg::Folder,
                           StrukturRec{aList.at(i), QString(), kindFolder});
        };
        // With no drive shown every entry, a drive too, stands as a folder.
        const bool anyDrive = m_state.FStruktur1->topLevelItemCount() > 0;
        QList<QTreeWidgetItem *> nodes;
        for (qsizetype i = 0; i < aList.size(); ++i) {
            if (!anyDrive || aList.at(i).size() != 2)
                nodes << folderNode(i);
        }
        m_state.FStruktur1->addTopLevelItems(nodes);
    });
}

// ---------------------------------------------------------------------------------------
// The trees filled on a worker

namespace {

QString historyCaption(const QString &folder)
{
    QString caption = folder.mid(folder.lastIndexOf(QLatin1Char('\\')) + 1);
    if (caption.size() > 1 && caption.at(1) == QLatin1Char(':'))
        caption = QStringLiteral("Drev ") + caption;
    return caption;
}

} // namespace

bool TMakeStrukturer::listingRunning() const { return m_fileListing || m_folderListing || m_pathListing; }
bool TMakeStrukturer::fileListingRunning() const { return m_fileListing; }
bool TMakeStrukturer::folderListingRunning() const { return m_folderListing || m_pathListing; }

void TMakeStrukturer::cancelListings()
{
    for (QPointer<FolderListingJob> *job : {&m_fileListing, &m_folderListing}) {
        if (*job)
            (*job)->cancel();
        *job = nullptr;
    }
    if (m_pathListing)
        m_pathListing->cancel();
    m_pathListing = nullptr;
}

void TMakeStrukturer::showFolderInFileTree(const QString &aDirectory, bool insertMSL)
{
    startFileListing(aDirectory, insertMSL, Selection::First, QString());
}

void TMakeStrukturer::showFileInFileTree(const QString &file)
{
    startFileListing(winpath::parent(file), true, Selection::File, winpath::normalize(file));
}

void TMakeStrukturer::showFolderInFileTreeUnselected(const QString &aDirectory)
{
    startFileListing(aDirectory, false, Selection::None, QString());
}

void TMakeStrukturer::startFileListing(const QString &aDirectory, bool insertMSL, Selection valg, const QString &fil)
{
    m_selection = valg;
    m_selectedFile = fil;
    if (m_fileListing)
        m_fileListing->cancel();
    m_state.FFilnavn.clear();
    m_state.FFilMappeMappe.clear();
    m_state.FFilMappe = aDirectory;
    m_fileTreeListedNs = qint64(platform::FolderWatcher::nowNs());
    m_state.SL.clear();
    m_state.SLfil.clear();
    m_listedFolders = 0;
    m_autoSelected = nullptr;
    m_visited = !insertMSL;
    if (m_state.FStruktur2)
        m_state.FStruktur2->clear();
    auto *job = new FolderListingJob(aDirectory, false);
    m_fileListing = job;
    connect(job, &FolderListingJob::batchReady, this,
            [this, job](const QList<platform::ListedEntry> &batch) { addFileBatch(job, batch); });
    connect(job, &Job::finished, this,
            [this, job, insertMSL](bool completed) { fileListingEnded(job, completed, insertMSL); });
    job->start();
}

void TMakeStrukturer::addFileBatch(FolderListingJob *job, const QList<platform::ListedEntry> &batch)
{
    if (job != m_fileListing)
        return; // a listing replaced by another: what it still sends is not wanted
    if (!m_visited) {
        m_visited = true;
        emit engineEvents().folderVisited(m_state.FFilMappe, historyCaption(m_state.FFilMappe));
    }
    const QString base = MedSkilletegn(m_state.FFilMappe);
    if (!m_state.FStruktur2) {
        for (const platform::ListedEntry &e : batch) {
            if (e.folder)
                m_state.SL << e.name << joined(base, e.name) << QString() << kZero;
            else
                m_state.SLfil << e.name << QString() << joined(base, e.name) << kOne;
        }
        return;
    }
    QList<QTreeWidgetItem *> folders, files;
    for (const platform::ListedEntry &e : batch) {
        if (e.folder)
            folders << new TStrukturNode(e.name, TreeImages::Files, FileImg::Folder,
                                         StrukturRec{joined(base, e.name), QString(), kindFolder});
        else
            files << new TStrukturNode(e.name, TreeImages::Files, fileImageIndex(fileExtension(e.name)),
                                       StrukturRec{QString(), joined(base, e.name), kindFile});
    }
    // The wanted file's node, when this batch brings it.
    QTreeWidgetItem *wanted = nullptr;
    if (m_selection == Selection::File)
        for (QTreeWidgetItem *n : std::as_const(files))
            if (!wanted && recordOf(n).filnavn.compare(m_selectedFile, Qt::CaseInsensitive) == 0)
                wanted = n;
    // The first node is selected as makeStruktur2 selects it, and again when folders come
    // before it later, as long as the user has not chosen another; the wanted file's node
    // takes its place when it comes.
    QTreeWidgetItem *current = m_state.FStruktur2->currentItem();
    const bool reselect =
        m_selection != Selection::None
        && (m_state.FStruktur2->topLevelItemCount() == 0
            || (current && current == m_autoSelected && current->isSelected() && (!folders.isEmpty() || wanted)));
    {
        UpdatesOff quiet(m_state.FStruktur2);
        // Folders go after the folders listed so far, files at the end: the tree keeps the
        // order a whole listing has.
        m_state.FStruktur2->insertTopLevelItems(m_listedFolders, folders);
        m_listedFolders += int(folders.size());
        m_state.FStruktur2->addTopLevelItems(files);
    }
    if (reselect && m_state.FStruktur2->topLevelItemCount() > 0) {
        const bool first = !m_autoSelected;
        QTreeWidgetItem *node = wanted ? wanted : firstNode(m_state.FStruktur2);
        if (wanted)
            m_selection = Selection::None; // found: folders listed later do not take its place
        if (!first)
            m_state.FStruktur2->clearSelection();
        selectNode(m_state.FStruktur2, node);
        m_autoSelected = node;
        const StrukturRec rec = recordOf(node);
        m_state.FFilnavn.clear();
        m_state.FFilMappeMappe.clear();
        if (!rec.filnavn.isEmpty())
            m_state.FFilnavn = rec.filnavn;
        else if (!rec.mappe.isEmpty())
            m_state.FFilMappeMappe = rec.mappe;
        if (onListing && (first || wanted))
            onListing(false);
    }
}

void TMakeStrukturer::fileListingEnded(FolderListingJob *job, bool completed, bool insertMSL)
{
    if (job != m_fileListing)
        return;
    m_fileListing = nullptr;
    if (job->missing()) {
        // As makeStruktur2: a folder that is gone shows the first folder of the folder tree.
        const QString fallback = recordOf(firstNode(m_state.FStruktur1)).mappe;
        if (!fallback.isEmpty() && fallback.compare(job->folder(), Qt::CaseInsensitive) != 0) {
            showFolderInFileTree(fallback, insertMSL);
            return;
        }
    }
    if (completed && !m_visited) {
        m_visited = true;
        emit engineEvents().folderVisited(m_state.FFilMappe, historyCaption(m_state.FFilMappe));
    }
    if (onListing)
        onListing(true);
}

bool TMakeStrukturer::openSelectedFileNode()
{
    m_state.FFilnavn.clear();
    m_state.FFilMappeMappe.clear();
    QTreeWidgetItem *node = selectedNode(m_state.FStruktur2);
    if (!node)
        return false;
    const StrukturRec rec = recordOf(node);
    if (!rec.mappe.isEmpty()) {
        m_state.FFilMappeMappe = rec.mappe;
        showFolderInFileTree(rec.mappe, true);
        return true;
    }
    if (!rec.filnavn.isEmpty()) {
        m_state.FFilnavn = rec.filnavn;
        m_state.FFilMappe = rec.filnavn.left(rec.filnavn.lastIndexOf(QLatin1Char('\\')));
    }
    return false;
}

void TMakeStrukturer::expandSelectedFolder()
{
    m_state.FFilnavn.clear();
    if (m_folderListing) {
        m_folderListing->cancel();
        m_folderListing = nullptr;
    }
    if (m_pathListing) {
        m_pathListing->cancel();
        m_pathListing = nullptr;
    }
    if (!m_state.FStruktur1 || m_state.FStruktur1->topLevelItemCount() == 0)
        return;
    QTreeWidgetItem *node = selectedNode(m_state.FStruktur1);
    if (!node) {
        node = firstNode(m_state.FStruktur1);
        selectNode(m_state.FStruktur1, node);
    }
    const QString mappe = recordOf(node).mappe;
    qDeleteAll(node->takeChildren());
    // The node is found again by its place: the tree may be rebuilt while the job lists.
    const QPersistentModelIndex where(m_state.FStruktur1->indexFromItem(node));
    auto *job = new FolderListingJob(mappe, true);
    m_folderListing = job;
    auto any = std::make_shared<bool>(false);
    node->setData(0, ListedAtRole, qint64(platform::FolderWatcher::nowNs()));
    connect(job, &FolderListingJob::batchReady, this,
            [this, job, where, mappe, any](const QList<platform::ListedEntry> &batch) {
                if (job != m_folderListing)
                    return;
                if (!where.isValid()) {
                    job->cancel();
                    m_folderListing = nullptr;
                    return;
                }
                QTreeWidgetItem *parent = m_state.FStruktur1->itemFromIndex(where);
                const QString base = MedSkilletegn(mappe);
                QList<QTreeWidgetItem *> children;
                for (const platform::ListedEntry &e : batch)
                    children << new TStrukturNode(e.name, TreeImages::Folders, FolderImg::Folder,
                                                  StrukturRec{joined(base, e.name), QString(), kindFolder});
                UpdatesOff quiet(m_state.FStruktur1);
                parent->addChildren(children);
                parent->setExpanded(true);
                *any = *any || !children.isEmpty();
            });
    connect(job, &Job::finished, this, [this, job, where, mappe, any](bool) {
        if (job != m_folderListing)
            return;
        m_folderListing = nullptr;
        if (!where.isValid())
            return;
        QTreeWidgetItem *node = m_state.FStruktur1->itemFromIndex(where);
        const bool isRoot = mappe.size() == 2 && mappe.at(1) == QLatin1Char(':');
        if (!*any && isRoot && getDrevType(mappe + QLatin1Char('\\')) == 3) {
            // Only a drive root can be a drive without a disc.
            if (!node->isDisabled())
                node->setText(0, node->text(0) + QStringLiteral(" TOM"));
            node->setDisabled(true);
        } else {
            node->setExpanded(true);
        }
        if (onListing)
            onListing(true);
    });
    job->start();
}

// ---------------------------------------------------------------------------------------
// A path shown in the folder tree, listed on a worker

void TMakeStrukturer::showPathInFolderTree(const QString &aDirectory)
{
    if (!m_state.FStruktur1)
        return;
    const QString selected = recordOf(selectedNode(m_state.FStruktur1)).mappe;
    if (aDirectory.isEmpty())
        startPathListing(selected, QString());
    else
        startPathListing(aDirectory, selected);
}

QTreeWidgetItem *TMakeStrukturer::rootNodeOf(const QString &firstPart) const
{
    const int n = m_state.FStruktur1->topLevelItemCount();
    for (int i = 0; i < n; ++i) {
        if (recordOf(m_state.FStruktur1->topLevelItem(i)).mappe.compare(firstPart, Qt::CaseInsensitive) == 0)
            return m_state.FStruktur1->topLevelItem(i);
    }
    return n > 0 ? m_state.FStruktur1->topLevelItem(n - 1) : nullptr;
}

void TMakeStrukturer::startPathListing(const QString &aDirectory, const QString &fallback)
{
    if (m_folderListing)
        m_folderListing->cancel();
    m_folderListing = nullptr;
    if (m_pathListing)
        m_pathListing->cancel();
    m_pathListing = nullptr;

    QString dir = aDirectory;
    makeStruktur1(false);
    if (dir.endsWith(QLatin1Char('\\')))
        dir.chop(1);
    const QStringList parts = dir.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (m_state.FStruktur1->topLevelItemCount() == 0 || parts.isEmpty())
        return;
    m_state.FDirMappe = dir;
    QTreeWidgetItem *root = rootNodeOf(parts.at(0));

    // The path's own nodes, at once: whatever is done with the selection before the listing
    // comes (a paste into it, its properties) finds the folder asked for.
    auto chain = std::make_shared<QList<QPersistentModelIndex>>();
    {
        UpdatesOff quiet(m_state.FStruktur1);
        QTreeWidgetItem *node = root;
        QString path = recordOf(root).mappe;
        chain->append(QPersistentModelIndex(m_state.FStruktur1->indexFromItem(root)));
        for (qsizetype k = 1; k < parts.size(); ++k) {
            path = joined(MedSkilletegn(path), parts.at(k));
            auto *child =
                newNode(parts.at(k), TreeImages::Folders, FolderImg::Folder, StrukturRec{path, QString(), kindFolder});
            node->addChild(child);
            node->setExpanded(true);
            node = child;
            chain->append(QPersistentModelIndex(m_state.FStruktur1->indexFromItem(node)));
        }
        selectNode(m_state.FStruktur1, node);
    }

    const QPointer<TMakeStrukturer> self(this);
    // The levels the job lists become folder nodes whose children are a listing.
    const qint64 listedAt = qint64(platform::FolderWatcher::nowNs());
    // The job's reports: each is for the listing still wanted and a tree still holding the
    // node it is for, else the listing ends.
    const auto nodeAt = [self, chain](Job *job, qsizetype level) -> QTreeWidgetItem * {
        if (!self || job != self->m_pathListing)
            return nullptr;
        const QPersistentModelIndex where = chain->value(level);
        QTreeWidgetItem *node = where.isValid() ? self->m_state.FStruktur1->itemFromIndex(where) : nullptr;
        if (!node) {
            job->cancel();
            self->m_pathListing = nullptr;
        }
        return node;
    };
    // A level above the last: its other folders around the path's node, or, when the path
    // does not go on here, all its folders and the path ended at it.
    const auto placeLevel =
        [self, chain, nodeAt, listedAt](Job *job, qsizetype level, const QString &folder,
                                        const QList<platform::ListedEntry> &entries, qsizetype match) {
            QTreeWidgetItem *parent = nodeAt(job, level);
            if (!parent)
                return;
            if (!folder.isEmpty())
                parent->setData(0, ListedAtRole, listedAt);
            QTreeWidget *tree = self->m_state.FStruktur1;
            const QPersistentModelIndex next = chain->value(level + 1);
            QTreeWidgetItem *onPath = next.isValid() ? tree->itemFromIndex(next) : nullptr;
            const QString base = MedSkilletegn(folder);
            QList<QTreeWidgetItem *> before, after;
            for (qsizetype i = 0; i < entries.size(); ++i) {
                if (i == match && onPath)
                    continue;
                (i < match ? before : after)
                    << newNode(entries.at(i).name, TreeImages::Folders, FolderImg::Folder,
                               StrukturRec{joined(base, entries.at(i).name), QString(), kindFolder});
            }
            UpdatesOff quiet(tree);
            if (match >= 0 && onPath) {
                // Written only where the disk spells it otherwise: a change would reach a name
                // being edited in the node (a new folder's) and undo what was typed.
                // A name the user gave the node meanwhile is theirs.
                const QString &name = entries.at(match).name;
                const QString path = joined(base, name);
                if (onPath->text(0).compare(name, Qt::CaseInsensitive) == 0) {
                    if (onPath->text(0) != name)
                        onPath->setText(0, name);
                    if (recordOf(onPath).mappe != path)
                        onPath->setData(0, StrukturRole, QVariant::fromValue(StrukturRec{path, QString(), kindFolder}));
                }
                parent->insertChildren(0, before);
            } else if (onPath) {
                bool selectedBelow = false;
                for (QTreeWidgetItem *n = selectedNode(tree); n && !selectedBelow; n = n->parent())
                    selectedBelow = n == onPath;
                delete onPath;
                if (selectedBelow)
                    selectNode(tree, parent);
            }
            parent->addChildren(after);
            parent->setExpanded(true);
        };
    const auto placeBatch = [nodeAt, listedAt](Job *job, qsizetype level, const QString &folder,
                                               const QList<platform::ListedEntry> &batch) {
        QTreeWidgetItem *parent = nodeAt(job, level);
        if (!parent)
            return;
        parent->setData(0, ListedAtRole, listedAt);
        const QString base = MedSkilletegn(folder);
        QList<QTreeWidgetItem *> children;
        for (const platform::ListedEntry &e : batch)
            children << newNode(e.name, TreeImages::Folders, FolderImg::Folder,
                                StrukturRec{joined(base, e.name), QString(), kindFolder});
        parent->addChildren(children);
        parent->setExpanded(true);
    };

    const QString start = recordOf(root).mappe;
    const platform::BatchOptions options = [] {
        platform::BatchOptions o = FolderListingJob::batchOptions();
        o.foldersOnly = true;
        return o;
    }();
    Job *job = startJob([=](std::stop_token stop) {
        Job *me = Job::current();
        if (!platform::folderExists(dir)) {
            // As udfoldStruktur1: the folder selected before stands in for one that is gone.
            Job::toWindowThread([self, me, dir, fallback, placeLevel] {
                if (!self || me != self->m_pathListing)
                    return;
                if (!fallback.isEmpty() && fallback.compare(dir, Qt::CaseInsensitive) != 0) {
                    self->startPathListing(fallback, QString());
                } else {
                    placeLevel(me, 0, QString(), {}, -1); // nothing but the drives
                }
            });
            return false;
        }
        QString folder = start;
        for (qsizetype level = 0;; ++level) {
            const bool last = level == parts.size() - 1;
            QList<platform::ListedEntry> all;
            const bool listed = platform::listFolderInBatches(
                folder, options,
                [&](QList<platform::ListedEntry> &batch) {
                    if (last)
                        Job::toWindowThread(
                            [me, level, folder, batch, placeBatch] { placeBatch(me, level, folder, batch); });
                    else
                        all += batch;
                    return !stop.stop_requested();
                },
                stop);
            if (stop.stop_requested())
                return false;
            if (last) {
                // The last folder opens even without subfolders, as udfoldStruktur1 leaves it.
                Job::toWindowThread([me, level, folder, placeBatch] { placeBatch(me, level, folder, {}); });
                return listed;
            }
            qsizetype match = -1;
            for (qsizetype i = 0; i < all.size() && match < 0; ++i)
                if (all.at(i).name.compare(parts.at(level + 1), Qt::CaseInsensitive) == 0)
                    match = i;
            Job::toWindowThread(
                [me, level, folder, all, match, placeLevel] { placeLevel(me, level, folder, all, match); });
            if (match < 0)
                return listed;
            folder = joined(MedSkilletegn(folder), all.at(match).name);
        }
    });
    m_pathListing = job;
    connect(job, &Job::finished, this, [this, job](bool) {
        if (job != m_pathListing)
            return;
        m_pathListing = nullptr;
        if (onListing)
            onListing(true);
    });
}
