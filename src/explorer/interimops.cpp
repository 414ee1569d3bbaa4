/*
 * Selects a folder or file node in the engine's trees, and renames a node's folder or file on
 * disk, working on the StrukturRec stored in each node's StrukturRole. Selecting clears the tree's
 * selection first, so only the match ends up selected. Renaming moves the entry, then writes the
 * new path back into the node and passes it to the engine. Paths use backslashes and are compared
 * without regard to case.
 */
#include "interimops.h"

#include "dialogs/infUnit.h"
#include "engine/Handlinger.h"
#include "engine/helpers.h"
#include "platform/files.h"

#include <QTreeWidget>

namespace interim {

namespace {

// A null node, or one without a record, yields a default-constructed StrukturRec.
StrukturRec recOf(const QTreeWidgetItem *node)
{
    return node ? node->data(0, StrukturRole).value<StrukturRec>() : StrukturRec{};
}

// Drops one trailing backslash, and only from paths longer than two characters: "C:\Data\" gives
// "C:\Data", "C:\" gives "C:", and "C:" stays as it is.
QString utenSkilletegn(QString path)
{
    if (path.size() > 2 && path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    return path;
}

// Everything before the last backslash: "C:\Data\a.txt" gives "C:\Data"; a path without a
// backslash gives an empty string.
QString folderOf(const QString &path)
{
    const int i = path.lastIndexOf(QLatin1Char('\\'));
    return i < 0 ? QString() : path.left(i);
}

QString nameOf(const QString &path) { return path.section(QLatin1Char('\\'), -1); }

// Rejects blank names, "." and "..", any of the forbidden characters, and control characters below
// 32.
bool gyldigtNavn(const QString &name)
{
    static const QString forbudt = QStringLiteral("\\/:*?\"<>|");
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name)
        if (forbudt.contains(c) || c.unicode() < 32)
            return false;
    return true;
}

} // namespace

// Only root-level nodes of the active tree (tree 2, otherwise tree 1) are compared, both sides
// taken without a trailing backslash.
bool SelectMappe(THandlinger *engine, const QString &aNewMappe)
{
    QTreeWidget *tree = engine->AktiveStruktur() == 2 ? engine->Struktur2() : engine->Struktur1();
    if (!tree || aNewMappe.isEmpty())
        return false;
    const QString wanted = utenSkilletegn(aNewMappe);
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *node = tree->topLevelItem(i);
        if (utenSkilletegn(recOf(node).mappe).compare(wanted, Qt::CaseInsensitive) == 0) {
            tree->clearSelection();
            tree->setCurrentItem(node);
            node->setSelected(true);
            return true;
        }
    }
    return false;
}

// The file's folder is listed again into the file tree; when no node has exactly the file's name,
// the first node is selected anyway.
bool SelectFil(THandlinger *engine, const QString &fName)
{
    if (!platform::fileExists(fName) || !engine->Struktur2())
        return false;
    engine->makeStruktur2(folderOf(fName), true);
    QTreeWidget *tree = engine->Struktur2();
    if (tree->topLevelItemCount() == 0)
        return false;
    QTreeWidgetItem *found = tree->topLevelItem(0);
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const StrukturRec rec = recOf(tree->topLevelItem(i));
        if (!rec.filnavn.isEmpty() && rec.filnavn.compare(fName, Qt::CaseInsensitive) == 0) {
            found = tree->topLevelItem(i);
            break;
        }
    }
    tree->clearSelection();
    tree->setCurrentItem(found);
    found->setSelected(true);
    const StrukturRec rec = recOf(found);
    // The engine gets the file only if it still exists, otherwise an empty name.
    engine->setFilnavn(platform::fileExists(rec.filnavn) ? rec.filnavn : QString());
    return true;
}

QString renameNode(THandlinger *engine, const QString &aOldName, const QString &aNewName, QTreeWidgetItem *aNode)
{
    if (!aNode || aOldName == aNewName)
        return aOldName;
    StrukturRec rec = recOf(aNode);
    const QString old = rec.filnavn.isEmpty() ? utenSkilletegn(rec.mappe) : rec.filnavn;
    // Drives, user folders and paths of two characters or fewer, such as "C:", are never renamed.
    if (old.size() <= 2 || rec.ID == kindDrev || rec.ID == kindBrugermappe)
        return aOldName;
    if (!gyldigtNavn(aNewName)) {
        Tinfform::vis(QStringLiteral("Navnet kan ikke bruges:\r") + aNewName);
        return aOldName;
    }
    const QString parent = folderOf(old);
    QString target = parent + QLatin1Char('\\') + aNewName;
    // A change of case alone is moved as it is. Otherwise a taken name gets a number: "a.txt"
    // becomes "a (1).txt", then "a (2).txt". A folder, or a name starting with a dot, is numbered
    // as a whole.
    if (target.compare(old, Qt::CaseInsensitive) != 0) {
        // A taken name gets the first free number, as a copy does.
        const int dot = rec.filnavn.isEmpty() ? -1 : aNewName.lastIndexOf(QLatin1Char('.'));
        const QString base = dot > 0 ? aNewName.left(dot) : aNewName;
        const QString ext = dot > 0 ? aNewName.mid(dot) : QString();
        for (int n = 1; platform::pathExists(target); ++n)
            target = parent + QLatin1Char('\\') + base + QStringLiteral(" (%1)").arg(n) + ext;
    }
    if (platform::moveEntry(old, target) != platform::FsResult::Ok) {
        Tinfform::vis(QStringLiteral("Elementet kunne ikke omdøbes.\rDer opstod en fejl."));
        return aOldName;
    }
    // The node's record takes the new path; the engine's folder follows only while the folder tree
    // is the active one.
    if (rec.filnavn.isEmpty()) {
        rec.mappe = target;
        if (engine->AktiveStruktur() == 1)
            engine->setDirMappe(target);
    } else {
        rec.filnavn = target;
        engine->setFilnavn(target);
    }
    aNode->setData(0, StrukturRole, QVariant::fromValue(rec));
    // The name comes from the target, so it includes any number that was added.
    return nameOf(target);
}

} // namespace interim
