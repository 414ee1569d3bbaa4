#include "Funktioner.h"

#include "engine/engineerror.h"
#include "engine/enginehost.h"
#include "engine/helpers.h"
#include "platform/files.h"

#include <QItemSelectionModel>
#include <QTreeWidget>

namespace {

QString fileNameOf(const QString &path) { return path.mid(path.lastIndexOf(QLatin1Char('\\')) + 1); }

bool isFolder(const StrukturRec &rec) { return !rec.mappe.isEmpty() && platform::folderExists(rec.mappe); }
bool isFile(const StrukturRec &rec) { return !rec.filnavn.isEmpty() && platform::fileExists(rec.filnavn); }

// More than one row selected, told from the selection's ranges without listing the rows.
bool flereValgte(const QTreeWidget *tree)
{
    int n = 0;
    for (const QItemSelectionRange &r : tree->selectionModel()->selection())
        if (r.left() == 0 && (n += r.height()) > 1)
            return true;
    return false;
}

} // namespace

TFunktioner::TFunktioner(QObject *AOwner) : TMakeStrukturer(AOwner) {}

QTreeWidget *TFunktioner::aktivTree() const
{
    if (FAktiveStruktur == 1)
        return FStruktur1;
    if (FAktiveStruktur == 2)
        return FStruktur2;
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// Expanding a path, level view of a folder, reload

bool TFunktioner::udfoldStruktur1(const QString &aDirectory, bool)
{
    if (!FStruktur1)
        return false;
    QString dir = aDirectory;
    if (!platform::folderExists(dir)) {
        QTreeWidgetItem *node = selectedNode(FStruktur1);
        if (!node)
            return false;
        dir = recOf(node).mappe;
        if (dir.isEmpty() || !platform::folderExists(dir))
            return false;
    }
    try {
        makeStruktur1(false);
        if (dir.endsWith(QLatin1Char('\\')))
            dir.chop(1);
        FDirMappe = dir;
        const QStringList parts = dir.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
        if (FStruktur1->topLevelItemCount() == 0 || parts.isEmpty())
            return false;
        QTreeWidgetItem *root = rootNodeOf(parts.at(0));
        const bool hasChildren = udfoldNode(root);
        selectNode(FStruktur1, root);
        if (parts.size() == 1)
            return true;
        if (!hasChildren)
            return false;
        QTreeWidgetItem *current = root->child(0);
        qsizetype position = 1;
        while (current) {
            if (current->text(0).compare(parts.at(position), Qt::CaseInsensitive) != 0) {
                QTreeWidgetItem *parent = current->parent();
                const int next = parent->indexOfChild(current) + 1;
                current = next < parent->childCount() ? parent->child(next) : nullptr;
                continue;
            }
            if (position == parts.size() - 1) {
                selectNode(FStruktur1, current);
                udfoldNode(current);
                return true;
            }
            ++position;
            selectNode(FStruktur1, current);
            if (!udfoldNode(current))
                break;
            current = current->child(0);
        }
        return false;
    } catch (const EngineError &) {
        StartNo = 0;
        makePreDrives();
        return false;
    }
}

QString TFunktioner::udfoldMappe(const QString &aDirectory)
{
    QString result;
    if (!FStruktur1)
        return result;
    try {
        FStruktur1->clear();
        StartNo = 0;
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
            makeHistoryStruktur(prefixes);
            result = dir + QLatin1Char('\\');
            FDirMappe = result;
        } else {
            makePreDrives();
            selectFirstFolderNode();
        }
        return result;
    } catch (const EngineError &) {
        engineMessage(unknownError());
        return {};
    }
}

void TFunktioner::reloadStrukturer(const QString &aMappe)
{
    engineMessage(QStringLiteral("Mappen eller drevet eksisterer ikke.\rStrukturene bliver genindlæst."));
    udfoldMappe(aMappe);
    makeStruktur2(aMappe, false);
    if (FonDirectoryChange)
        FonDirectoryChange(true);
}

// ---------------------------------------------------------------------------------------
// Highlight and isolate by type

int TFunktioner::fremvisFiltype(const QString &aExt)
{
    if (!FStruktur2)
        return 0;
    try {
        const QString ext = aExt.startsWith(QLatin1Char('.')) ? aExt : QLatin1Char('.') + aExt;
        int count = 0;
        for (int i = 0; i < FStruktur2->topLevelItemCount(); ++i) {
            QTreeWidgetItem *node = FStruktur2->topLevelItem(i);
            node->setSelected(false);
            const StrukturRec rec = recOf(node);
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
    if (!FStruktur2)
        return 0;
    try {
        QString ext = aExt;
        if (!ext.isEmpty() && !ext.startsWith(QLatin1Char('.')))
            ext.prepend(QLatin1Char('.'));
        SLfil.clear();
        FStruktur2->clear();
        QList<platform::EntryInfo> entries;
        platform::ListOptions opt;
        opt.includeHidden = false;
        platform::listFolder(FDirMappe, entries, opt);
        const QString base = MedSkilletegn(FDirMappe);
        QList<QTreeWidgetItem *> nodes;
        for (const platform::EntryInfo &e : std::as_const(entries)) {
            if (e.isFolder())
                continue;
            const QStringView fileExt = fileExtension(e.name);
            if (!ext.isEmpty() && fileExt.compare(ext, Qt::CaseInsensitive) != 0)
                continue;
            const QString path = base + e.name;
            SLfil << e.name << FDirMappe << path << QStringLiteral("1");
            nodes << newNode(e.name, TreeImages::Files, fileImageIndex(fileExt),
                             StrukturRec{FDirMappe, path, kindFile});
        }
        FStruktur2->addTopLevelItems(nodes);
        return int(nodes.size());
    } catch (const EngineError &) {
        return 0;
    }
}

// ---------------------------------------------------------------------------------------
// Questions about the selection

bool TFunktioner::getDirectory()
{
    FFilnavn.clear();
    FFilMappeMappe.clear();
    if (FAktiveStruktur == 1) {
        const StrukturRec rec = recOf(selectedNode(FStruktur1));
        if (!isFolder(rec))
            return false;
        FDirMappe = rec.mappe;
        return true;
    }
    if (FAktiveStruktur != 2 || !FStruktur2)
        return false;
    QTreeWidgetItem *node = selectedNode(FStruktur2);
    const StrukturRec rec = recOf(node);
    bool result = false;
    if (isFolder(rec)) {
        FFilMappeMappe = rec.mappe;
        result = true;
    } else if (isFile(rec)) {
        FFilnavn = rec.filnavn;
    } else {
        return false;
    }
    // Without the main window's multiple selection a click leaves one node selected.
    if (!mainLink().multiSel && flereValgte(FStruktur2)) {
        FStruktur2->clearSelection();
        selectNode(FStruktur2, node);
    }
    return result;
}

QString TFunktioner::getFocusDirectory(int X, int Y)
{
    FFilnavn.clear();
    FFilMappeMappe.clear();
    if (!FStruktur1)
        return {};
    QTreeWidgetItem *node = FStruktur1->itemAt(X, Y);
    const StrukturRec rec = recOf(node);
    if (node && isFolder(rec)) {
        selectNode(FStruktur1, node);
        FDirMappe = rec.mappe;
        return rec.mappe;
    }
    FStruktur1->clearSelection();
    return {};
}

QString TFunktioner::getFocusFilDirectory(int X, int Y)
{
    FFilnavn.clear();
    FFilMappeMappe.clear();
    if (!FStruktur2)
        return FDirMappe;
    try {
        QTreeWidgetItem *node = FStruktur2->itemAt(X, Y);
        if (!node) {
            FStruktur2->clearSelection();
            return FFilMappe;
        }
        const StrukturRec rec = recOf(node);
        if (isFolder(rec)) {
            selectNode(FStruktur2, node);
            FFilMappeMappe = rec.mappe;
            return rec.mappe;
        }
        if (isFile(rec)) {
            selectNode(FStruktur2, node);
            FFilnavn = rec.filnavn;
        }
        return FFilMappe;
    } catch (const EngineError &) {
        return FDirMappe;
    }
}

QString TFunktioner::getSelected()
{
    FFilnavn.clear();
    if (FAktiveStruktur == 1) {
        QTreeWidgetItem *node = selectedNode(FStruktur1);
        return node ? getLastDirectory(recOf(node).mappe) : QString();
    }
    if (FAktiveStruktur != 2)
        return {};
    QTreeWidgetItem *node = selectedNode(FStruktur2);
    if (!node)
        return {};
    const StrukturRec rec = recOf(node);
    if (isFile(rec)) {
        FFilnavn = rec.filnavn;
        return fileNameOf(rec.filnavn);
    }
    return rec.mappe.isEmpty() ? QString() : getLastDirectory(rec.mappe);
}

QString TFunktioner::getMappe()
{
    if (FAktiveStruktur != 2)
        return {};
    FFilnavn.clear();
    const StrukturRec rec = recOf(selectedNode(FStruktur2));
    // A file of the isolated view carries its folder, which is then the place to work in.
    if (isFolder(rec))
        return rec.mappe;
    if (isFile(rec))
        FFilnavn = rec.filnavn;
    return FFilMappe;
}

int TFunktioner::getID() const
{
    QTreeWidgetItem *node = selectedNode(aktivTree());
    return node ? recOf(node).ID : int(kindNone);
}

int TFunktioner::getNodeId() const { return getID(); }

QString TFunktioner::getNodeInfo() const
{
    QTreeWidget *tree = aktivTree();
    if (!tree)
        return QStringLiteral("Der er ikke valgt en struktur");
    QTreeWidgetItem *node = selectedNode(tree);
    if (!node)
        return FAktiveStruktur == 1 ? QStringLiteral("Ingen valgt") : QStringLiteral("Ingen valgte");
    switch (recOf(node).ID) {
    case kindFolder: return QStringLiteral("Mappe");
    case kindFile:
    case kindReservedFile: return QStringLiteral("Fil");
    case kindUserFolder: return QStringLiteral("Brugermappe");
    case kindDrive: return QStringLiteral("Drev");
    case kindAccessDenied: return QStringLiteral("Adgang forbudt");
    default: return {};
    }
}
