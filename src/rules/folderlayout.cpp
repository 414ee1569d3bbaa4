/*
 * Derives every path of the program's folder tree under the fixed root C:\Vedrolin for one user,
 * and creates the per-user part of that tree. folderLayoutFor only builds strings.
 * makeFolderLayout calls it and first creates the user folder, so that the later steps have a
 * parent to work in. It then copies the installation's Dos and Egenskaber folders through
 * copyFolderTree when the user lacks them, and creates the remaining empty folders. Each step
 * stops at its first failure and returns the Danish message for it.
 */
#include "folderlayout.h"

#include "platform/environment.h"
#include "platform/files.h"
#include "platform/winpath.h"

using namespace platform;

QString getBrugernavn()
{
    // An empty name from the environment falls back to the fixed word, so the user folder path
    // always names a subfolder of the root rather than the root itself.
    const QString name = environment().userName;
    return name.isEmpty() ? QStringLiteral("Brugernavn") : name;
}

FolderLayout folderLayoutFor(const QString &userName)
{
    FolderLayout l;
    l.hovedmappe = QStringLiteral("C:\\Vedrolin");
    l.programmappe = l.hovedmappe + QStringLiteral("\\Program");
    l.strukturDir = l.programmappe + QStringLiteral("\\Stifinder");
    l.infoDir = l.programmappe + QStringLiteral("\\Stifinder\\tekstfiler\\");
    l.appletsDir = l.programmappe + QStringLiteral("\\Window applets\\");
    l.ikonDir = l.programmappe + QStringLiteral("\\Ikoner\\");
    l.scriptDir = l.programmappe + QStringLiteral("\\scripts\\");
    l.BrugerMappe = l.hovedmappe + QLatin1Char('\\') + userName;
    l.dosMappe = l.BrugerMappe + QStringLiteral("\\Dos\\");
    l.NotatMappe = l.BrugerMappe + QStringLiteral("\\Noter\\");
    l.OptMappe = l.BrugerMappe + QStringLiteral("\\Egenskaber");
    l.optFilnavn = l.OptMappe + QStringLiteral("\\MainEgenskaber.txt");
    // Six empty strings, so the slot files can be indexed by their numbers 1 to 5 while index 0
    // stays empty; slot 3 gives C:\Vedrolin\<user>\Egenskaber\ghStruktur3.txt.
    l.ghStrukName = QStringList(6);
    for (int i = 1; i <= 5; ++i)
        l.ghStrukName[i] = l.OptMappe + QStringLiteral("\\ghStruktur") + QString::number(i) + QStringLiteral(".txt");
    l.mappestrukturDir = l.BrugerMappe + QStringLiteral("\\Mappestrukturer\\");
    l.brugerKalenderMappe = l.BrugerMappe + QStringLiteral("\\Kalender");
    l.brugerNotatMappe = l.BrugerMappe + QStringLiteral("\\Notater");
    return l;
}

bool copyFolderTree(const QString &source, const QString &target)
{
    if (!folderExists(source))
        return false;
    // The copy is built next to the target in the same parent folder: for C:\Vedrolin\<user>\Dos
    // it is C:\Vedrolin\<user>\.Dos.vedrolin-ny.
    const QString temp = winpath::join(winpath::parent(target), QStringLiteral(".") + winpath::fileName(target)
                                                                    + QStringLiteral(".vedrolin-ny"));
    // A leftover from an earlier interrupted copy is removed, so the new copy starts empty.
    if (pathExists(temp))
        deleteTree(temp);
    if (createFolders(temp) != FsResult::Ok)
        return false;
    const QString root = winpath::normalize(source);
    bool ok = true;
    walk(root, [&](const QString &folder, const EntryInfo &e) {
        // The walk reports each entry with its folder; cutting off the normalized root's length
        // leaves the part below the source, such as \sub\a.txt, which is appended to the temporary
        // folder.
        const QString relative = winpath::join(folder, e.name).mid(root.size());
        const QString to = temp + relative;
        if (e.kind == EntryKind::Folder)
            ok = createFolders(to) == FsResult::Ok && ok;
        else if (e.kind == EntryKind::File)
            ok = copyFile(winpath::join(folder, e.name), to) == FsResult::Ok && ok;
        return ok ? WalkStep::Continue : WalkStep::Stop;
    });
    // Only a complete copy is moved to the target name; a failure in the walk or in the move
    // removes the temporary folder and reports false.
    if (ok && moveEntry(temp, target) == FsResult::Ok)
        return true;
    deleteTree(temp);
    return false;
}

namespace {

QString withoutSlash(const QString &p) { return p.endsWith(QLatin1Char('\\')) ? p.chopped(1) : p; }

QString missingInstallation(const QString &folder)
{
    return QStringLiteral("Vedrolin kan ikke starte, fordi mappen ") + folder
           + QStringLiteral(" mangler i installationen.\rInstallér Vedrolin igen.");
}

QString cannotCreate(const QString &folder)
{
    return QStringLiteral("Vedrolin kan ikke starte, fordi mappen ") + folder + QStringLiteral(" ikke kunne oprettes.");
}

} // namespace

QString makeFolderLayout(const QString &userName, FolderLayout &out)
{
    out = folderLayoutFor(userName);
    // The user folder comes first: the copies below build their temporary folders inside it, and
    // the notes folder is made with createFolder rather than createFolders.
    if (createFolders(out.BrugerMappe) != FsResult::Ok)
        return cannotCreate(out.BrugerMappe);

    // The layout keeps a trailing backslash on this path; the existence check and the copy get the
    // bare folder path.
    const QString dos = withoutSlash(out.dosMappe);
    // An existing Dos folder is left as it is; only a missing one is filled from the installation,
    // and a missing installation folder gives its own message.
    if (!folderExists(dos)) {
        const QString source = out.programmappe + QStringLiteral("\\Dos");
        if (!folderExists(source))
            return missingInstallation(source);
        if (!copyFolderTree(source, dos))
            return cannotCreate(dos);
    }
    const QString notes = withoutSlash(out.NotatMappe);
    if (!folderExists(notes) && createFolder(notes) != FsResult::Ok)
        return cannotCreate(notes);
    if (!folderExists(out.OptMappe)) {
        const QString source = out.programmappe + QStringLiteral("\\Egenskaber");
        if (!folderExists(source))
            return missingInstallation(source);
        if (!copyFolderTree(source, out.OptMappe))
            return cannotCreate(out.OptMappe);
    }
    // These three are created empty, and createFolders is called for them even when they already
    // exist.
    for (const QString &folder : {withoutSlash(out.mappestrukturDir), out.brugerKalenderMappe, out.brugerNotatMappe}) {
        if (createFolders(folder) != FsResult::Ok)
            return cannotCreate(folder);
    }
    return {};
}
