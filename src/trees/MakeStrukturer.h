#pragma once
// The building of the two trees: the drives and the user's folders of the folder tree,
// folders listed into both trees (on workers, in batches), the drive menu and the
// home-made level and point structures. Works on the trees the shared state binds.
#include "engine/StrukturRec.h"
#include "treeicons.h"
#include "treestate.h"

#include "platform/batchlisting.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class FolderListingJob;
class Job;

struct EngineContext;

class QAction;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

class TMakeStrukturer : public QObject
{
    Q_OBJECT
public:
    // context: where the kind of folder tree shown is recorded (its link to the main
    // window) and what messages are shown through.
    TMakeStrukturer(TreeState &state, EngineContext &context, QObject *parent = nullptr);
    ~TMakeStrukturer() override;

    // Work listing: subfolders of dir into SL; addSLfil also files into SLfil. Hidden
    // entries are left out; a failing folder leaves what was listed so far.
    void addSL(const QString &dir);
    void addSLfil(const QString &dir);

    // The folder tree.
    QString makeStruktur1(bool medtagOpkald = false); // drives (and the user node); -> DirMappe
    void makePreDrives();
    void makePreStruktur();
    void makeDrive(const QString &aDrive); // "C:", added once
    QString udfoldDirectory();             // lists the selected folder's subfolders
    void makeDrevMenu(QMenu *PU);
    void DrevMenuClick(QAction *Sender);

    // The file tree.
    void makeStruktur2(const QString &aDirectory, bool insertMSL);
    bool udfoldFilDirectory();

    // The same two trees filled on a worker, so that a slow or hung drive never holds the
    // window: the folder is listed as a job and its nodes go in batch by batch. A listing
    // of the same tree running before is cancelled, and so is one whose tree is rebuilt
    // meanwhile. onListing is told on the window thread after the first batch (done false)
    // and when the listing has ended (done true).
    void showFolderInFileTree(const QString &aDirectory, bool insertMSL);
    // As showFolderInFileTree for the folder of a file, whose node is selected when its batch
    // comes (the first node until then, and when the file is not listed at all).
    void showFileInFileTree(const QString &file);
    // As showFolderInFileTree with no node selected, nor a current file.
    void showFolderInFileTreeUnselected(const QString &aDirectory);
    // As udfoldFilDirectory: a folder node is shown in the file tree (true), a file node
    // becomes the current file (false).
    bool openSelectedFileNode();
    void expandSelectedFolder();
    // As udfoldStruktur1 with its folders listed on a worker: the path stands in the tree at
    // once, its last folder selected, and each level's other folders join it when listed
    // (the last folder's own in batches). A folder that is not there ends the path at its
    // parent; a path that is not there at all shows the folder selected before.
    void showPathInFolderTree(const QString &aDirectory);
    bool listingRunning() const;
    bool fileListingRunning() const;
    bool folderListingRunning() const;
    // When the file tree's present listing began (platform::FolderWatcher::nowNs).
    qint64 fileTreeListedNs() const { return m_fileTreeListedNs; }
    void cancelListings();
    std::function<void(bool done)> onListing;

    // Follows the removable drives at the root of the folder tree when the mount table
    // changes: one whose volume went is shown as not ready at once, under its label, with
    // its folders gone from the tree; one whose volume came back is shown as ready again.
    void followRemovableDrives();

    // Home-made folder trees from a list of folders; both clean the caller's list.
    void makeHistoryStruktur(QStringList &aList); // level structure
    void makePunktStruktur(QStringList &aList);   // point structure

    // Lists a folder node's subfolders as its children; true when it got any.
    bool udfoldNode(QTreeWidgetItem *node);
    // The folder tree's root node of a path's first part; a drive that is not in the tree
    // (a network drive) starts at the last root node. Null when the tree is empty.
    QTreeWidgetItem *rootNodeOf(const QString &firstPart) const;
    void selectFirstFolderNode();

private:
    // Drive caption and image as the tree and the drive menu show them.
    static QString driveCaption(const QString &drive, int code);
    static int driveImage(const QString &drive, int code);
    // Places a root-level node of the folder tree by the StartNo rule.
    void placeRoot(QTreeWidgetItem *node);
    // ready false: the drive did not answer in time; it is shown as not ready until it does.
    void placeDrive(const QString &drive, int code, bool ready = true);
    static QString notReadyCaption(const QString &drive, int code);
    void driveAnswered(const QString &drive, int code);
    // Clean-up of a structure list; false when nothing is left (the drives are shown then).
    bool cleanStructureList(QStringList &aList);
    void gemLastStruktur(const QStringList &aList) const;
    // The frame both home-made trees share: the list cleaned (nothing left shows the
    // drives), the tree emptied and filled by build, then the list kept as the last
    // structure, the first node selected and the kind (1 level, 2 point) recorded.
    void buildHomeMadeTree(QStringList &aList, int kind, const std::function<void()> &build);

    TreeState &m_state;
    EngineContext &m_context;

    void addFileBatch(FolderListingJob *job, const QList<platform::ListedEntry> &batch);
    void fileListingEnded(FolderListingJob *job, bool completed, bool insertMSL);
    QPointer<FolderListingJob> m_fileListing;
    QPointer<FolderListingJob> m_folderListing;
    void startPathListing(const QString &aDirectory, const QString &fallback);
    QPointer<Job> m_pathListing;
    int m_listedFolders = 0;                   // folder nodes at the top of the file tree so far
    QTreeWidgetItem *m_autoSelected = nullptr; // the node the listing selected (compared only)
    bool m_visited = false;                    // the listed folder went into the history
    // What the file tree's listing selects: its first node, a file's node, or none (also
    // once the file's node is selected).
    enum class Selection
    {
        First,
        File,
        None
    };
    Selection m_selection = Selection::First;
    QString m_selectedFile;
    void startFileListing(const QString &aDirectory, bool insertMSL, Selection valg, const QString &fil);
    qint64 m_fileTreeListedNs = 0;
};
