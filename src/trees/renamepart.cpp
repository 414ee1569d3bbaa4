/*
 * Renames entries of the trees. editSelected opens the in-place editor on the selected node, and
 * the edited text comes back through RenameMappe or RenameFil, which check the name, move the
 * entry on disk keeping its hidden state, and update the node's record. getNewFilename and
 * getNewDirectoryName add a number in parentheses until the name is free. RenameFilExt changes the
 * extension of the matching files below a folder and then rebuilds the file tree.
 */
#include "renamepart.h"

#include "MakeStrukturer.h"
#include "treenodes.h"

#include "engine/enginecontext.h"
#include "engine/engineerror.h"
#include "engine/enginehost.h"
#include "engine/engineui.h"
#include "engine/helpers.h"
#include "rules/renamerules.h"

#include "platform/files.h"
#include "platform/hiddenlist.h"
#include "platform/winpath.h"

#include <QTreeWidget>

using namespace renameRules;

namespace {

// Taken by something else, as the file system sees names: the element being renamed may
// be found under its new name when only the case changes, and that is no reason for a number.
bool takenByOther(const QString &path, const QString &selv)
{
    // Renaming "a.txt" to "A.txt" can find the new path taken on a case-blind file system, but
    // when winpath::equal counts it the same as the old path, the entry is itself and gets no
    // number.
    return platform::nameTaken(path) && !winpath::equal(path, selv);
}

} // namespace

using namespace treeNodes;

RenamePart::RenamePart(TreeState &state, TMakeStrukturer &trees, const EngineContext &context)
    : m_state(state), m_trees(trees), m_context(context)
{}

// ---------------------------------------------------------------------------------------
// In-place rename

void RenamePart::editSelected()
{
    try {
        QTreeWidget *tree = m_state.activeTree();
        QTreeWidgetItem *node = tree ? selectedNode(tree) : nullptr;
        if (!node) {
            engineMessage(m_context, QStringLiteral("Der er ikke valgt element,\rder skal omdøbes."));
            return;
        }
        const StrukturRec rec = recordOf(node);
        // Records whose ID is above kindFile are never renamed.
        if (rec.ID > kindFile) {
            engineMessage(m_context, node->text(0) + QStringLiteral("\r")
                                         + (m_state.FAktiveStruktur == 1 ? QStringLiteral("må ikke omdøbes.")
                                                                         : QStringLiteral("må ikke omdøbes")));
            return;
        }
        // RenameFil falls back on FFilnavn when the node's record has no file name, so it is set
        // before the editor opens.
        if (m_state.FAktiveStruktur == 2)
            m_state.FFilnavn = rec.filnavn;
        // The editable flag is added only here, so a node is edited in place only after it has
        // passed the kind check above.
        node->setFlags(node->flags() | Qt::ItemIsEditable);
        tree->setCurrentItem(node);
        tree->editItem(node, 0);
    } catch (const EngineError &) {
        engineMessage(m_context, QStringLiteral("Der opstod en fejl."));
    }
}

QString RenamePart::renameFolder(const QString &old, const QString &aNewName)
{
    // The new name is placed beside the old folder, e.g. C:\a\b renamed to c gives C:\a\c.
    const QString parent = winpath::withoutTrailingSeparator(winpath::parent(old));
    QString nyt = parent + QLatin1Char('\\') + aNewName;
    // A name taken by another entry is replaced by a free numbered name from getNewDirectoryName.
    if (takenByOther(nyt, old))
        nyt = getNewDirectoryName(nyt, QString());
    if (platform::moveEntryKeepHidden(old, nyt) != platform::FsResult::Ok) {
        engineMessage(m_context, QStringLiteral("Mappen:\r") + old + QStringLiteral("\r")
                                     + QStringLiteral("kunne ikke omdøbes til:") + QStringLiteral("\r") + nyt);
        return {};
    }
    return nyt;
}

QString RenamePart::RenameMappe(const QString &aOldName, const QString &aNewName, QTreeWidgetItem *aNode)
{
    try {
        // Every refusal below returns aOldName, so the node keeps its old caption.
        if (aOldName == aNewName)
            return aOldName;
        QTreeWidget *tree = m_state.activeTree();
        if (!tree || !aNode)
            return aOldName;
        selectNode(tree, aNode);
        StrukturRec rec = recordOf(aNode);
        const QString old = winpath::withoutTrailingSeparator(rec.mappe);
        // Only ordinary folders: drives and the user's own folders keep their names, and a
        // node of another kind keeps its caption.
        if (rec.ID != kindFolder || old.isEmpty() || winpath::normalize(old).size() <= 3) {
            if (m_state.FAktiveStruktur == 2)
                tree->clearSelection();
            return aOldName;
        }
        if (!platform::folderExists(old)) {
            tree->clearSelection();
            engineMessage(m_context, QStringLiteral("Mappen ") + old + QStringLiteral(" eksisterer ikke."));
            return aOldName;
        }
        if (const QString fejl = nameError(aNewName); !fejl.isEmpty()) {
            engineMessage(m_context, fejl);
            return aOldName;
        }
        const QString nyt = renameFolder(old, aNewName);
        // In the file tree the selection is cleared whether or not the move worked.
        if (m_state.FAktiveStruktur == 2)
            tree->clearSelection();
        if (nyt.isEmpty()) {
            tree->clearSelection();
            return aOldName;
        }
        // In the folder tree the current folder follows the rename.
        if (m_state.FAktiveStruktur == 1)
            m_state.FDirMappe = nyt;
        // Until the window rebuilds the tree, the node at least points at the folder.
        rec.mappe = nyt;
        aNode->setData(0, StrukturRole, QVariant::fromValue(rec));
        // The caption becomes the last folder name of the new path, which may carry a number added
        // by renameFolder.
        return getLastDirectory(nyt);
    } catch (const EngineError &) {
        engineMessage(m_context, QStringLiteral("Elementet kunne ikke omdøbes.\rDer opstod en fejl."));
        return aOldName;
    }
}

QString RenamePart::RenameFil(const QString &aOldName, const QString &aNewName, QTreeWidgetItem *aNode)
{
    const QString fejlTekst = QStringLiteral("Der opstod en fejl ved omdøbning af fil.");
    try {
        if (m_state.FAktiveStruktur != 2 || !m_state.FStruktur2 || !aNode) {
            engineMessage(m_context, fejlTekst);
            return aOldName;
        }
        selectNode(m_state.FStruktur2, aNode);
        StrukturRec rec = recordOf(aNode);
        // FFilnavn, set by editSelected, stands in when the record has no file name.
        const QString fil = rec.filnavn.isEmpty() ? m_state.FFilnavn : rec.filnavn;
        if (aNewName == aOldName)
            return aOldName;
        if (!platform::fileExists(fil)) {
            engineMessage(m_context, QStringLiteral("Filen ") + fil + QStringLiteral(" eksisterer ikke."));
            return aOldName;
        }
        if (const QString fejl = nameError(aNewName); !fejl.isEmpty()) {
            engineMessage(m_context, fejl);
            return aOldName;
        }
        // An empty result means the new name is not a valid file name.
        const QString nyt = getNewFilename(fil, aNewName, QString());
        if (nyt.isEmpty() || platform::moveEntryKeepHidden(fil, nyt) != platform::FsResult::Ok) {
            engineMessage(m_context, fejlTekst);
            return aOldName;
        }
        rec.filnavn = nyt;
        aNode->setData(0, StrukturRole, QVariant::fromValue(rec));
        m_state.FFilnavn = nyt;
        selectNode(m_state.FStruktur2, aNode);
        // Only the name part is returned, as the node's new caption.
        return winpath::fileName(nyt);
    } catch (const EngineError &) {
        engineMessage(m_context, fejlTekst);
        return aOldName;
    }
}

// ---------------------------------------------------------------------------------------
// Name builders

QString RenamePart::getNewFilename(const QString &oldFilename, const QString &newName, const QString &subTekst)
{
    // The rename dialog may pass a whole path; only its name counts.
    const QString navn = newName.mid(newName.lastIndexOf(QLatin1Char('\\')) + 1);
    // Only the text after the last backslash is checked, e.g. "C:\x\new.txt" gives "new.txt".
    if (!winpath::isValidFileName(navn))
        return {};
    const QString folder = MedSkilletegn(winpath::parent(oldFilename));
    const QString oldExt = extensionOf(winpath::fileName(oldFilename));
    QString newExt = extensionOf(navn);
    // The extension changes only when the new name has a different, non-empty one and the user
    // agrees; otherwise the old extension is kept in its old case.
    if (oldExt.compare(newExt, Qt::CaseInsensitive) != 0) {
        if (!newExt.isEmpty()) {
            if (!m_context.usedUi().ask(QStringLiteral("Filen var af type: ") + oldExt + QStringLiteral("\r")
                                        + QStringLiteral("Skal den omdøbes til at være af type ") + newExt
                                        + QStringLiteral("?")))
                newExt = oldExt;
        } else {
            newExt = oldExt;
        }
    } else {
        newExt = oldExt;
    }
    const QString base = withoutExtension(navn);
    QString result = folder + base + subTekst + newExt;
    // Numbers start at 1 and rise until no other entry has the name, e.g. with "rapport.txt" taken
    // the tries go "rapport (1).txt", then "rapport (2).txt".
    for (int n = 1; takenByOther(result, oldFilename); ++n)
        result = folder + base + subTekst + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')') + newExt;
    return result;
}

QString RenamePart::getNewDirectoryName(const QString &aDirectory, const QString &subTekst)
{
    // The unnumbered try is the base from withoutAddition itself; each numbered try adds a space,
    // subTekst and " (n)" to that base.
    const QString path = withoutAddition(aDirectory, subTekst);
    QString result = path;
    for (int n = 1; platform::nameTaken(result); ++n)
        result = path + QLatin1Char(' ') + subTekst + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')');
    return result;
}

// ---------------------------------------------------------------------------------------
// File-type rename

int RenamePart::RenameFilExt(const QString &aMappe, const QString &oldExt, const QString &newExt, bool alleMapper)
{
    try {
        // A new extension of at most one character is reported as missing, and a longer invalid
        // one as unusable.
        if (!validExtension(newExt)) {
            engineMessage(m_context, newExt.size() <= 1 ? QStringLiteral(
                                         "Der mangler en ny filtype.\rIndfør filtype og tryk \"Omdøb\"")
                                                        : QStringLiteral("Filtypen kan ikke bruges:\r") + newExt);
            return 0;
        }
        if (!platform::folderExists(aMappe)) {
            engineMessage(m_context, QStringLiteral("Mappen ") + aMappe + QStringLiteral(" eksisterer ikke."));
            return 0;
        }
        // Files of exactly that type: a file without a type is not of every type.
        QStringList filer;
        // The walk only builds the list; the files are renamed after it has finished.
        platform::walk(aMappe, [&](const QString &folder, const platform::EntryInfo &e) {
            if (e.isFolder())
                // Renaming reaches into a linked folder's other place never.
                return alleMapper && !e.isLink ? platform::WalkStep::Continue : platform::WalkStep::SkipFolder;
            // The folder's list of hidden names is no file of the user's.
            if (e.kind == platform::EntryKind::File && extensionOf(e.name).compare(oldExt, Qt::CaseInsensitive) == 0
                && !platform::isHiddenList(e.name))
                filer << winpath::join(folder, e.name);
            return platform::WalkStep::Continue;
        });
        for (const QString &fil : std::as_const(filer)) {
            // A listed file that is gone since the walk is skipped.
            if (!platform::fileExists(fil))
                continue;
            const QString nyt = withoutExtension(fil) + newExt;
            // A file whose new name is taken by another entry keeps its old name.
            if (!takenByOther(nyt, fil))
                platform::moveEntryKeepHidden(fil, nyt);
        }
        // The count is of the matching files found, including any skipped above, not of the files
        // renamed.
        const int n = int(filer.size());
        if (n > 0)
            m_trees.makeStruktur2(aMappe, false);
        return n;
    } catch (const EngineError &) {
        engineMessage(m_context, QStringLiteral("Der opstod en ukendt fejl!"));
        // -1 tells an error apart from 0, which means that no file matched or the input was
        // refused.
        return -1;
    }
}
