/*
 * Works on the two folder views kept in TreeState: FStruktur1, the folder tree, and FStruktur2,
 * the contents view. It expands a path node by node, rebuilds the tree from a path's prefixes,
 * highlights or lists files by extension, and answers questions about the selection. Answers go
 * into the shared state fields FDirMappe, FFilMappeMappe and FFilnavn as well as into return
 * values. Building the trees is left to TMakeStrukturer; an EngineError thrown there ends in a
 * reset to the drive list or in an empty result.
 */
#include "Funktioner.h"

#include "MakeStrukturer.h"
#include "treenodes.h"

#include "engine/enginecontext.h"
#include "engine/engineerror.h"
#include "engine/enginehost.h"
#include "engine/helpers.h"
#include "platform/files.h"

#include <QItemSelectionModel>
#include <QTreeWidget>

namespace {

// Without a backslash, lastIndexOf gives -1, so the whole string is returned.
QString fileNameOf(const QString &path) { return path.mid(path.lastIndexOf(QLatin1Char('\\')) + 1); }

// A record counts as a folder or a file only when its path is set and exists on disk now.
bool isFolder(const StrukturRec &rec) { return !rec.mappe.isEmpty() && platform::folderExists(rec.mappe); }
bool isFile(const StrukturRec &rec) { return !rec.filnavn.isEmpty() && platform::fileExists(rec.filnavn); }

// More than one row selected, told from the selection's ranges without listing the rows.
bool severalSelected(const QTreeWidget *tree)
{
    // Only ranges that start in column 0 are counted, so a row is counted once however many
    // columns it spans. Example: two ranges of height 1 give 2, which is more than one.
    int n = 0;
    for (const QItemSelectionRange &r : tree->selectionModel()->selection())
        if (r.left() == 0 && (n += r.height()) > 1)
            return true;
    return false;
}

} // namespace

using namespace treeNodes;

TFunktioner::TFunktioner(TreeState &state, TMakeStrukturer &trees, const EngineContext &context)
    : m_state(state), m_trees(trees), m_context(context)
{}

// ---------------------------------------------------------------------------------------
// Expanding a path, level view of a folder, reload

bool TFunktioner::udfoldStruktur1(const QString &aDirectory, bool)
{
    if (!m_state.FStruktur1)
        return false;
    QString dir = aDirectory;
    // A folder that does not exist falls back to the folder of the selected node.
    if (!platform::folderExists(dir)) {
        QTreeWidgetItem *node = selectedNode(m_state.FStruktur1);
        if (!node)
            return false;
        dir = recordOf(node).mappe;
        if (dir.isEmpty() || !platform::folderExists(dir))
            return false;
    }
    try {
        m_trees.makeStruktur1(false);
        // Example: "C:\Users\x\" becomes "C:\Users\x" and splits into "C:", "Users" and "x"; the
        // first part names the root node.
        if (dir.endsWith(QLatin1Char('\\')))
            dir.chop(1);
        m_state.FDirMappe = dir;
        const QStringList parts = dir.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
        if (m_state.FStruktur1->topLevelItemCount() == 0 || parts.isEmpty())
            return false;
        QTreeWidgetItem *root = m_trees.rootNodeOf(parts.at(0));
        const bool hasChildren = m_trees.udfoldNode(root);
        selectNode(m_state.FStruktur1, root);
        if (parts.size() == 1)
            return true;
        if (!hasChildren)
            return false;
        // The walk goes down level by level. At each level the siblings are compared with the next
        // part, ignoring case. A match on the last part selects and expands it; a match on an
        // earlier part expands it and goes on to its first child. Running out of siblings, or a
        // node with no children, ends the walk with false.
        QTreeWidgetItem *current = root->child(0);
        qsizetype position = 1;
        while (current) {
            if (current->text(0).compare(parts.at(position), Qt::CaseInsensitive) != 0) {
                QTreeWidgetItem *parent = current->parent();
                // current always lies below root here, so it has a parent.
                const int next = parent->indexOfChild(current) + 1;
                current = next < parent->childCount() ? parent->child(next) : nullptr;
                continue;
            }
            if (position == parts.size() - 1) {
                selectNode(m_state.FStruktur1, current);
                m_trees.udfoldNode(current);
                return true;
            }
            ++position;
            selectNode(m_state.FStruktur1, current);
            if (!m_trees.udfoldNode(current))
                break;
            current = current->child(0);
        }
        return false;
    } catch (const EngineError &) {
        // On an engine error the tree falls back to the drive list.
        m_state.StartNo = 0;
        m_trees.makePreDrives();
        return false;
    }
}

QString TFunktioner::udfoldMappe(const QString &aDirectory)
{
    QString result;
    if (!m_state.FStruktur1)
        return result;
    try {
        // Example: "D:\a\b" gives the prefixes "D:", "D:\a" and "D:\a\b", and the result is
        // "D:\a\b\".
        m_state.FStruktur1->clear();
        m_state.StartNo = 0;
        if (platform::folderExists(aDirectory)) {
            QString dir = aDirectory;
            if (dir.endsWith(QLatin1Char('\\')))
                dir.chop(1);
            const QStringList parts = dir.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
            QStringList prefixes;
            QString prefix;
            for (const QString &part : parts) {
                prefix = prefix.isEmpty() ? part : prefix + QLatin1Char('\\') + part;
                prefixes << prefix;
            }
            m_trees.makeHistoryStruktur(prefixes);
            result = dir + QLatin1Char('\\');
            m_state.FDirMappe = result;
        } else {
            // A folder that does not exist leaves the drive list with its first folder selected,
            // and an empty result.
            m_trees.makePreDrives();
            m_trees.selectFirstFolderNode();
        }
        return result;
    } catch (const EngineError &) {
        engineMessage(m_context, unknownError());
        return {};
    }
}

void TFunktioner::reloadStrukturer(const QString &aMappe)
{
    // The message comes first; then both views are rebuilt and the directory-change callback, if
    // set, is called with true.
    engineMessage(m_context, QStringLiteral("Mappen eller drevet eksisterer ikke.\rStrukturene bliver genindlæst."));
    udfoldMappe(aMappe);
    m_trees.makeStruktur2(aMappe, false);
    if (m_state.FonDirectoryChange)
        m_state.FonDirectoryChange(true);
}

// ---------------------------------------------------------------------------------------
// Highlight and isolate by type

int TFunktioner::fremvisFiltype(const QString &aExt)
{
    if (!m_state.FStruktur2)
        return 0;
    try {
        // "txt" and ".txt" are the same. Only top-level items are looked at; each is deselected,
        // and the matching files are highlighted, while the others keep their image.
        const QString ext = aExt.startsWith(QLatin1Char('.')) ? aExt : QLatin1Char('.') + aExt;
        int count = 0;
        for (int i = 0; i < m_state.FStruktur2->topLevelItemCount(); ++i) {
            QTreeWidgetItem *node = m_state.FStruktur2->topLevelItem(i);
            node->setSelected(false);
            const StrukturRec rec = recordOf(node);
            if (!rec.filnavn.isEmpty()
                && fileExtension(fileNameOf(rec.filnavn)).compare(ext, Qt::CaseInsensitive) == 0) {
                setNodeImage(node, TreeImages::Files, FileImg::Highlighted);
                ++count;
            }
        }
        return count;
    } catch (const EngineError &) {
        return 0;
    }
}

int TFunktioner::makeStrukturFil(const QString &aExt)
{
    if (!m_state.FStruktur2)
        return 0;
    try {
        QString ext = aExt;
        // An empty extension lists every file in the folder.
        if (!ext.isEmpty() && !ext.startsWith(QLatin1Char('.')))
            ext.prepend(QLatin1Char('.'));
        m_state.SLfil.clear();
        m_state.FStruktur2->clear();
        QList<platform::EntryInfo> entries;
        platform::ListOptions opt;
        opt.includeHidden = false;
        platform::listFolder(m_state.FDirMappe, entries, opt);
        const QString base = MedSkilletegn(m_state.FDirMappe);
        QList<QTreeWidgetItem *> nodes;
        for (const platform::EntryInfo &e : std::as_const(entries)) {
            if (e.isFolder())
                continue;
            const QStringView fileExt = fileExtension(e.name);
            if (!ext.isEmpty() && fileExt.compare(ext, Qt::CaseInsensitive) != 0)
                continue;
            const QString path = base + e.name;
            // SLfil holds four entries per file: name, folder, full path and "1".
            m_state.SLfil << e.name << m_state.FDirMappe << path << QStringLiteral("1");
            nodes << newNode(e.name, TreeImages::Files, fileImageIndex(fileExt),
                             StrukturRec{m_state.FDirMappe, path, kindFile});
        }
        m_state.FStruktur2->addTopLevelItems(nodes);
        return int(nodes.size());
    } catch (const EngineError &) {
        return 0;
    }
}

// ---------------------------------------------------------------------------------------
// Questions about the selection

bool TFunktioner::getDirectory()
{
    m_state.FFilnavn.clear();
    m_state.FFilMappeMappe.clear();
    if (m_state.FAktiveStruktur == 1) {
        const StrukturRec rec = recordOf(selectedNode(m_state.FStruktur1));
        // In the folder tree only a folder counts, and it becomes FDirMappe.
        if (!isFolder(rec))
            return false;
        m_state.FDirMappe = rec.mappe;
        return true;
    }
    if (m_state.FAktiveStruktur != 2 || !m_state.FStruktur2)
        return false;
    QTreeWidgetItem *node = selectedNode(m_state.FStruktur2);
    const StrukturRec rec = recordOf(node);
    bool result = false;
    // A folder returns true with FFilMappeMappe set; a file sets FFilnavn but returns false.
    if (isFolder(rec)) {
        m_state.FFilMappeMappe = rec.mappe;
        result = true;
    } else if (isFile(rec)) {
        m_state.FFilnavn = rec.filnavn;
    } else {
        return false;
    }
    // Without the main window's multiple selection a click leaves one node selected.
    if (!m_context.mainLink.multiSel && severalSelected(m_state.FStruktur2)) {
        m_state.FStruktur2->clearSelection();
        selectNode(m_state.FStruktur2, node);
    }
    return result;
}

QString TFunktioner::getFocusDirectory(int X, int Y)
{
    m_state.FFilnavn.clear();
    m_state.FFilMappeMappe.clear();
    if (!m_state.FStruktur1)
        return {};
    QTreeWidgetItem *node = m_state.FStruktur1->itemAt(X, Y);
    const StrukturRec rec = recordOf(node);
    if (node && isFolder(rec)) {
        selectNode(m_state.FStruktur1, node);
        m_state.FDirMappe = rec.mappe;
        return rec.mappe;
    }
    // A point that is not on a folder clears the selection and returns an empty string.
    m_state.FStruktur1->clearSelection();
    return {};
}

QString TFunktioner::getFocusFilDirectory(int X, int Y)
{
    m_state.FFilnavn.clear();
    m_state.FFilMappeMappe.clear();
    // Without the contents view, the current folder is the answer.
    if (!m_state.FStruktur2)
        return m_state.FDirMappe;
    try {
        QTreeWidgetItem *node = m_state.FStruktur2->itemAt(X, Y);
        if (!node) {
            m_state.FStruktur2->clearSelection();
            // An empty spot, or a node that is not a folder, gives FFilMappe, the folder shown in
            // the contents view.
            return m_state.FFilMappe;
        }
        const StrukturRec rec = recordOf(node);
        if (isFolder(rec)) {
            selectNode(m_state.FStruktur2, node);
            m_state.FFilMappeMappe = rec.mappe;
            return rec.mappe;
        }
        if (isFile(rec)) {
            selectNode(m_state.FStruktur2, node);
            m_state.FFilnavn = rec.filnavn;
        }
        return m_state.FFilMappe;
    } catch (const EngineError &) {
        return m_state.FDirMappe;
    }
}

QString TFunktioner::getSelected()
{
    m_state.FFilnavn.clear();
    if (m_state.FAktiveStruktur == 1) {
        QTreeWidgetItem *node = selectedNode(m_state.FStruktur1);
        // In the folder tree the answer is getLastDirectory of the node's folder.
        return node ? getLastDirectory(recordOf(node).mappe) : QString();
    }
    if (m_state.FAktiveStruktur != 2)
        return {};
    QTreeWidgetItem *node = selectedNode(m_state.FStruktur2);
    if (!node)
        return {};
    const StrukturRec rec = recordOf(node);
    // For a file, FFilnavn holds the full path and only the name is returned.
    if (isFile(rec)) {
        m_state.FFilnavn = rec.filnavn;
        return fileNameOf(rec.filnavn);
    }
    return rec.mappe.isEmpty() ? QString() : getLastDirectory(rec.mappe);
}

QString TFunktioner::getMappe()
{
    if (m_state.FAktiveStruktur != 2)
        return {};
    m_state.FFilnavn.clear();
    const StrukturRec rec = recordOf(selectedNode(m_state.FStruktur2));
    // A file of the isolated view carries its folder, which is then the place to work in.
    if (isFolder(rec))
        return rec.mappe;
    if (isFile(rec))
        m_state.FFilnavn = rec.filnavn;
    return m_state.FFilMappe;
}

int TFunktioner::getID() const
{
    QTreeWidgetItem *node = selectedNode(m_state.activeTree());
    // No selection gives kindNone.
    return node ? recordOf(node).ID : int(kindNone);
}

int TFunktioner::getNodeId() const { return getID(); }

QString TFunktioner::getNodeInfo() const
{
    QTreeWidget *tree = m_state.activeTree();
    if (!tree)
        return QStringLiteral("Der er ikke valgt en struktur");
    QTreeWidgetItem *node = selectedNode(tree);
    if (!node)
        return m_state.FAktiveStruktur == 1 ? QStringLiteral("Ingen valgt") : QStringLiteral("Ingen valgte");
    // Reserved files also read as "Fil"; any other kind gives an empty string.
    switch (recordOf(node).ID) {
    case kindFolder: return QStringLiteral("Mappe");
    case kindFile:
    case kindReservedFile: return QStringLiteral("Fil");
    case kindUserFolder: return QStringLiteral("Brugermappe");
    case kindDrive: return QStringLiteral("Drev");
    case kindAccessDenied: return QStringLiteral("Adgang forbudt");
    default: return {};
    }
}
