// Rename in place, the name builders of the rename dialog, the file-type rename and the
// new folder. Nothing here overwrites: a name already taken gets a number.
#include "Handlinger.h"

#include "engine/engineerror.h"
#include "engine/enginehost.h"
#include "engine/engineui.h"
#include "engine/helpers.h"
#include "engine/renamerules.h"

#include "platform/files.h"
#include "platform/hiddenlist.h"
#include "platform/winpath.h"

#include <QTreeWidget>

using namespace renameRules;

namespace {

// Taken by something else, as the file system sees names: the element being renamed may
// be found under its new name when only the case changes, and that is no reason for a number.
bool optaget(const QString &path, const QString &selv)
{
    return platform::nameTaken(path) && !winpath::equal(path, selv);
}

} // namespace

// ---------------------------------------------------------------------------------------
// In-place rename

QTreeWidget *THandlinger::omdoebTree() const
{
    // Any value of FAktiveStruktur other than 1 or 2 gives null, which every caller treats as
    // having nothing to rename.
    return FAktiveStruktur == 1 ? FStruktur1 : FAktiveStruktur == 2 ? FStruktur2 : nullptr;
}

// Only opens the in-place editor on the selected node. No file or folder is renamed here.
void THandlinger::editSelected()
{
    try {
        QTreeWidget *tree = omdoebTree();
        QTreeWidgetItem *node = tree ? selectedNode(tree) : nullptr;
        if (!node) {
            engineMessage(QStringLiteral("Der er ikke valgt element,\rder skal omdøbes."));
            return;
        }
        const StrukturRec rec = recOf(node);
        // Every kind numbered above kindFile is refused. The two messages differ only in the final
        // period, tree 1 against tree 2.
        if (rec.ID > kindFile) {
            engineMessage(
                node->text(0) + QStringLiteral("\r")
                + (FAktiveStruktur == 1 ? QStringLiteral("må ikke omdøbes.") : QStringLiteral("må ikke omdøbes")));
            return;
        }
        // Remembered so that RenameFil can fall back on this name when the node's record has no
        // file name.
        if (FAktiveStruktur == 2)
            FFilnavn = rec.filnavn;
        // Qt opens no editor for an item without ItemIsEditable, so the flag is set just before
        // editItem.
        node->setFlags(node->flags() | Qt::ItemIsEditable);
        tree->setCurrentItem(node);
        tree->editItem(node, 0);
    } catch (const EngineError &) {
        engineMessage(QStringLiteral("Der opstod en fejl."));
    }
}

QString THandlinger::omdoebMappe(const QString &old, const QString &aNewName)
{
    const QString parent = winpath::withoutTrailingSeparator(winpath::parent(old));
    QString nyt = parent + QLatin1Char('\\') + aNewName;
    // Only a name taken by another entry leads to a numbered name from getNewDirectoryName.
    if (optaget(nyt, old))
        nyt = getNewDirectoryName(nyt, QString());
    // On failure the message is shown here and an empty string returned, which RenameMappe takes
    // as "keep the old caption".
    if (platform::moveEntryKeepHidden(old, nyt) != platform::FsResult::Ok) {
        engineMessage(QStringLiteral("Mappen:\r") + old + QStringLiteral("\r")
                      + QStringLiteral("kunne ikke omdøbes til:") + QStringLiteral("\r") + nyt);
        return {};
    }
    return nyt;
}

// Returns the caption the node should show: aOldName after every refusal or failure, the last part
// of the new path on success.
QString THandlinger::RenameMappe(const QString &aOldName, const QString &aNewName, QTreeWidgetItem *aNode)
{
    try {
        if (aOldName == aNewName)
            return aOldName;
        QTreeWidget *tree = omdoebTree();
        if (!tree || !aNode)
            return aOldName;
        // The node is selected before its record is read.
        selectNode(tree, aNode);
        StrukturRec rec = recOf(aNode);
        const QString old = winpath::withoutTrailingSeparator(rec.mappe);
        // Only ordinary folders: drives and the user's own folders keep their names, and a
        // node of another kind keeps its caption.
        if (rec.ID != kindFolder || old.isEmpty() || winpath::normalize(old).size() <= 3) {
            // Tree 2 loses its selection on a refusal. Tree 1 keeps it.
            if (FAktiveStruktur == 2)
                tree->clearSelection();
            return aOldName;
        }
        // The folder may have gone since the tree was listed.
        if (!platform::folderExists(old)) {
            tree->clearSelection();
            engineMessage(QStringLiteral("Mappen ") + old + QStringLiteral(" eksisterer ikke."));
            return aOldName;
        }
        // A non-empty text from nameError is both the refusal and its message. Nothing is moved.
        if (const QString fejl = nameError(aNewName); !fejl.isEmpty()) {
            engineMessage(fejl);
            return aOldName;
        }
        const QString nyt = omdoebMappe(old, aNewName);
        if (FAktiveStruktur == 2)
            tree->clearSelection();
        // omdoebMappe has already shown its message.
        if (nyt.isEmpty()) {
            tree->clearSelection();
            return aOldName;
        }
        // In the folder tree, FDirMappe follows the folder to its new path.
        if (FAktiveStruktur == 1)
            FDirMappe = nyt;
        // Until the window rebuilds the tree, the node at least points at the folder.
        rec.mappe = nyt;
        aNode->setData(0, StrukturRole, QVariant::fromValue(rec));
        // Can differ from aNewName when a number was added, as in Ny (1).
        return getLastDirectory(nyt);
    } catch (const EngineError &) {
        engineMessage(QStringLiteral("Elementet kunne ikke omdøbes.\rDer opstod en fejl."));
        return aOldName;
    }
}

// Works only in tree 2, the file tree. Any other state is reported as an error without touching a
// file.
QString THandlinger::RenameFil(const QString &aOldName, const QString &aNewName, QTreeWidgetItem *aNode)
{
    const QString fejlTekst = QStringLiteral("Der opstod en fejl ved omdøbning af fil.");
    try {
        if (FAktiveStruktur != 2 || !FStruktur2 || !aNode) {
            engineMessage(fejlTekst);
            return aOldName;
        }
        selectNode(FStruktur2, aNode);
        StrukturRec rec = recOf(aNode);
        // A record without a file name uses the name remembered by editSelected.
        const QString fil = rec.filnavn.isEmpty() ? FFilnavn : rec.filnavn;
        if (aNewName == aOldName)
            return aOldName;
        if (!platform::fileExists(fil)) {
            engineMessage(QStringLiteral("Filen ") + fil + QStringLiteral(" eksisterer ikke."));
            return aOldName;
        }
        if (const QString fejl = nameError(aNewName); !fejl.isEmpty()) {
            engineMessage(fejl);
            return aOldName;
        }
        // An empty result means the name part was not a valid file name. It is reported like a
        // failed move.
        const QString nyt = getNewFilename(fil, aNewName, QString());
        if (nyt.isEmpty() || platform::moveEntryKeepHidden(fil, nyt) != platform::FsResult::Ok) {
            engineMessage(fejlTekst);
            return aOldName;
        }
        rec.filnavn = nyt;
        aNode->setData(0, StrukturRole, QVariant::fromValue(rec));
        FFilnavn = nyt;
        selectNode(FStruktur2, aNode);
        // Returns the new file name, which may differ from aNewName when the old type was kept or
        // a number added.
        return winpath::fileName(nyt);
    } catch (const EngineError &) {
        engineMessage(fejlTekst);
        return aOldName;
    }
}

// ---------------------------------------------------------------------------------------
// Name builders

QString THandlinger::getNewFilename(const QString &oldFilename, const QString &newName, const QString &subTekst)
{
    // The rename dialog may pass a whole path; only its name counts.
    const QString navn = newName.mid(newName.lastIndexOf(QLatin1Char('\\')) + 1);
    // Only the part after the last backslash is checked. An invalid name gives an empty result.
    if (!winpath::isValidFileName(navn))
        return {};
    const QString folder = MedSkilletegn(winpath::parent(oldFilename));
    const QString oldExt = extensionOf(winpath::fileName(oldFilename));
    QString newExt = extensionOf(navn);
    // Types are compared ignoring case. The same type keeps the old spelling, no new type keeps
    // the old type, and a different type is asked about; if the user declines, the old type stays.
    if (oldExt.compare(newExt, Qt::CaseInsensitive) != 0) {
        if (!newExt.isEmpty()) {
            if (!engineUi().ask(QStringLiteral("Filen var af type: ") + oldExt + QStringLiteral("\r")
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
    // Tries base, subTekst and type first, then puts " (1)", " (2)" and so on before the type
    // until the name is free. The file being renamed never counts as taken.
    for (int n = 1; optaget(result, oldFilename); ++n)
        result = folder + base + subTekst + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')') + newExt;
    return result;
}

// With P from withoutAddition and subTekst Kopi, the candidates are P, then P Kopi (1), P Kopi (2)
// and so on. Any existing entry counts as taken here, including the folder itself.
QString THandlinger::getNewDirectoryName(const QString &aDirectory, const QString &subTekst)
{
    const QString path = withoutAddition(aDirectory, subTekst);
    QString result = path;
    for (int n = 1; platform::nameTaken(result); ++n)
        result = path + QLatin1Char(' ') + subTekst + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')');
    return result;
}

// ---------------------------------------------------------------------------------------
// File-type rename

int THandlinger::RenameFilExt(const QString &aMappe, const QString &oldExt, const QString &newExt, bool alleMapper)
{
    try {
        if (!validExtension(newExt)) {
            // An empty or one-character type counts as missing. A longer one is called unusable.
            engineMessage(newExt.size() <= 1
                              ? QStringLiteral("Der mangler en ny filtype.\rIndfør filtype og tryk \"Omdøb\"")
                              : QStringLiteral("Filtypen kan ikke bruges:\r") + newExt);
            return 0;
        }
        if (!platform::folderExists(aMappe)) {
            engineMessage(QStringLiteral("Mappen ") + aMappe + QStringLiteral(" eksisterer ikke."));
            return 0;
        }
        // Files of exactly that type: a file without a type is not of every type.
        QStringList filer;
        // All matching paths are collected before any rename, so the walk never meets a file it
        // has already renamed.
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
        // A file that has gone since the walk is skipped.
        for (const QString &fil : std::as_const(filer)) {
            if (!platform::fileExists(fil))
                continue;
            const QString nyt = withoutExtension(fil) + newExt;
            // A file whose new name is taken by another entry is left as it is, without a number.
            if (!optaget(nyt, fil))
                platform::moveEntryKeepHidden(fil, nyt);
        }
        // Counts the files found, not the files moved: skipped files and failed moves count too.
        const int n = int(filer.size());
        // The file tree is rebuilt only when some file matched.
        if (n > 0)
            makeStruktur2(aMappe, false);
        return n;
    } catch (const EngineError &) {
        engineMessage(QStringLiteral("Der opstod en ukendt fejl!"));
        // -1 tells an engine error apart from 0, which means refused or nothing found.
        return -1;
    }
}

// ---------------------------------------------------------------------------------------
// New folder

QString THandlinger::NyMappe(const QString &mappeNavn)
{
    try {
        QString parent;
        // In tree 1 the new folder goes into the selected folder. Otherwise it goes into
        // FFilMappe.
        if (FAktiveStruktur == 1) {
            QTreeWidgetItem *node = FStruktur1 ? selectedNode(FStruktur1) : nullptr;
            if (!node) {
                engineMessage(QStringLiteral("Der er ikke valgt en mappe,\rhvori den nye mappe skal oprettes."));
                return {};
            }
            parent = recOf(node).mappe;
        } else {
            parent = FFilMappe;
        }
        // An empty parent ends the call without a message.
        if (parent.isEmpty())
            return {};
        if (!platform::folderExists(parent)) {
            engineMessage(QStringLiteral("Mappen ") + parent + QStringLiteral(" eksisterer ikke."));
            return {};
        }
        // An empty name becomes Ny mappe.
        const QString navn = mappeNavn.isEmpty() ? QStringLiteral("Ny mappe") : mappeNavn;
        if (const QString fejl = nameError(navn); !fejl.isEmpty()) {
            engineMessage(fejl);
            return {};
        }
        // A taken name gets Kopi and a number from getNewDirectoryName.
        const QString path = getNewDirectoryName(MedSkilletegn(parent) + navn, QStringLiteral("Kopi"));
        if (platform::createFolder(path) != platform::FsResult::Ok) {
            engineMessage(QStringLiteral("Der kunne ikke oprettes en ny mappe.\rDer opstod en fejl."));
            return {};
        }
        // Returns the full path of the new folder, or an empty string on any refusal or failure.
        return path;
    } catch (const EngineError &) {
        engineMessage(QStringLiteral("Der kunne ikke oprettes en ny mappe.\rDer opstod en ukendt fejl."));
        return {};
    }
}
