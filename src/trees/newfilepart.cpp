/*
 * Creates a new file or folder in the folder the trees stand at. SkrivTekstfil checks the name,
 * picks a free numbered name and builds the content: a start text for known types, or a media list
 * of the files selected in the file tree. It then creates the file exclusively, rebuilds the file
 * tree and selects the new entry. NyMappe takes its parent from the selected folder node or the
 * current file folder, checks the name with nameError and creates the folder under a free name
 * from RenamePart.
 */
#include "newfilepart.h"

#include "MakeStrukturer.h"
#include "engine/Mapper.h"
#include "engine/enginecontext.h"
#include "engine/engineerror.h"
#include "renamepart.h"
#include "treenodes.h"

#include "engine/enginehost.h"
#include "engine/engineui.h"
#include "engine/helpers.h"
#include "platform/files.h"
#include "platform/pathmap.h"
#include "platform/winpath.h"
#include "rules/newfiletexts.h"
#include "rules/renamerules.h"
#include "treeicons.h"

#include <QTreeWidget>

namespace {

// A name that would leave the folder, or that no file system of the drives can hold.
bool invalidName(const QString &name)
{
    // Control characters below 0x20 and these reserved characters make a name invalid; an empty
    // name passes here, but blankName has already refused it.
    static const QString forbudte = QStringLiteral("\\/:*?\"<>|");
    for (QChar c : name)
        if (c.unicode() < 0x20 || forbudte.contains(c))
            return true;
    return false;
}

// True also for an empty name, since no character then differs from space or dot.
bool blankName(const QString &name)
{
    for (QChar c : name)
        if (c != QLatin1Char(' ') && c != QLatin1Char('.'))
            return false;
    return true;
}

} // namespace

using namespace treeNodes;
using renameRules::nameError;

NewFilePart::NewFilePart(TreeState &state, TMakeStrukturer &trees, const EngineContext &context)
    : m_state(state), m_trees(trees), m_context(context)
{}

bool NewFilePart::SkrivTekstfil(const QString &aFilename, int aFiltype)
{
    if (blankName(aFilename)) {
        engineMessage(m_context, QStringLiteral("Skriv et navn på filen."));
        return false;
    }
    if (invalidName(aFilename)) {
        engineMessage(m_context,
                      QStringLiteral("Et filnavn kan ikke indeholde nogen af følgende tegn:\r\\ / : * ? \" < > |"));
        return false;
    }
    const QString ext = fileExtension(aFilename).toString();
    // For example "notes.txt" with extension ".txt" gives base "notes", so a taken name becomes
    // "notes (1).txt".
    const QString base = aFilename.left(aFilename.size() - ext.size());
    const QString mappe = MedSkilletegn(m_state.FFilMappe);
    QString path = mappe + aFilename;
    if (TMapper::erDetEnBilledfil(ext)) {
        engineMessage(m_context, QStringLiteral("Der kan ikke oprettes billedfiler."));
        return false;
    }
    // Never over an existing entry: the next free number is put before the extension.
    int nummer = 0;
    const auto naeste = [&] {
        path = mappe + base + QStringLiteral(" (") + QString::number(++nummer) + QLatin1Char(')') + ext;
    };
    // nummer keeps the last number used, so the exclusive create below goes on from it.
    while (platform::nameTaken(path))
        naeste();

    QByteArray data;
    bool ok = true;
    if (aFiltype == 0) {
        const QStringList start = startContent(ext);
        // No start content is known for this extension: an empty file is made, and the user is
        // asked first unless the extension counts as a text file.
        if (start.isEmpty()) {
            if (!TMapper::erDetEnTekstfil(ext)
                && !m_context.usedUi().ask(
                    QStringLiteral("Filen er ikke genkendt som en tekstfil.\rSkal den laves alligevel?")))
                return false;
        } else {
            data = utf8WithBom(start);
        }
    } else if (aFiltype >= 1 && aFiltype <= 3) {
        QStringList navne;
        if (m_state.FStruktur2) {
            for (int i = 0; i < m_state.FStruktur2->topLevelItemCount(); ++i) {
                const QTreeWidgetItem *node = m_state.FStruktur2->topLevelItem(i);
                // Only selected top-level nodes whose caption has an extension go into the list.
                if (node->isSelected() && !fileExtension(node->text(0)).isEmpty())
                    navne << node->text(0);
            }
        }
        // The page is opened by a browser of this host, which reads the folder's own address.
        data =
            utf8WithBom(mediaList(MediaList(aFiltype), fileAddress(platform::toHost(m_state.FFilMappe)), navne, &ok));
    } else {
        // Any other file type number creates nothing.
        return false;
    }
    if (!platform::folderExists(m_state.FFilMappe))
        return false;
    // Created exclusively: a name taken since it was chosen gives the next number.
    platform::FsResult r;
    // The retry is capped at 10000; past the cap r is still Exists, and the call returns false.
    while ((r = platform::createNewFile(path, data)) == platform::FsResult::Exists && nummer < 10000)
        naeste();
    // ok is set by mediaList; when it is false the file stays written, but false is returned and
    // the trees are not refreshed.
    if (r != platform::FsResult::Ok || !ok)
        return false;

    // The file tree becomes active and is rebuilt, so that the new file is in it before it is
    // looked up by name.
    m_state.FAktiveStruktur = 2;
    m_trees.makeStruktur2(m_state.FFilMappe, false);
    m_state.FFilnavn = path;
    if (m_state.FStruktur2) {
        // The exact name first: a twin in another case may stand before it.
        const QString navn = winpath::fileName(path);
        QTreeWidgetItem *fundet = nullptr;
        for (int i = 0; i < m_state.FStruktur2->topLevelItemCount(); ++i) {
            QTreeWidgetItem *node = m_state.FStruktur2->topLevelItem(i);
            if (node->text(0) == navn) {
                fundet = node;
                break;
            }
            // A case-insensitive match is only a fallback; the loop goes on and an exact match
            // later in the list replaces it.
            if (!fundet && node->text(0).compare(navn, Qt::CaseInsensitive) == 0)
                fundet = node;
        }
        if (fundet) {
            m_state.FStruktur2->clearSelection();
            selectNode(m_state.FStruktur2, fundet);
        }
        m_state.FStruktur2->setFocus();
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// New folder

QString NewFilePart::NyMappe(const QString &mappeNavn)
{
    try {
        QString parent;
        // From the folder tree the new folder goes under the selected node's folder; from the file
        // tree it goes under the current file folder.
        if (m_state.FAktiveStruktur == 1) {
            QTreeWidgetItem *node = m_state.FStruktur1 ? selectedNode(m_state.FStruktur1) : nullptr;
            if (!node) {
                engineMessage(m_context,
                              QStringLiteral("Der er ikke valgt en mappe,\rhvori den nye mappe skal oprettes."));
                return {};
            }
            parent = recordOf(node).mappe;
        } else {
            parent = m_state.FFilMappe;
        }
        if (parent.isEmpty())
            return {};
        if (!platform::folderExists(parent)) {
            engineMessage(m_context, QStringLiteral("Mappen ") + parent + QStringLiteral(" eksisterer ikke."));
            return {};
        }
        const QString navn = mappeNavn.isEmpty() ? QStringLiteral("Ny mappe") : mappeNavn;
        if (const QString fejl = nameError(navn); !fejl.isEmpty()) {
            engineMessage(m_context, fejl);
            return {};
        }
        // When the name is taken, getNewDirectoryName adds " Kopi (n)" with the first free n.
        const QString path = RenamePart::getNewDirectoryName(MedSkilletegn(parent) + navn, QStringLiteral("Kopi"));
        if (platform::createFolder(path) != platform::FsResult::Ok) {
            engineMessage(m_context, QStringLiteral("Der kunne ikke oprettes en ny mappe.\rDer opstod en fejl."));
            return {};
        }
        return path;
    } catch (const EngineError &) {
        engineMessage(m_context, QStringLiteral("Der kunne ikke oprettes en ny mappe.\rDer opstod en ukendt fejl."));
        return {};
    }
}
