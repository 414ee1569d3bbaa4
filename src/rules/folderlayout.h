#pragma once
// The folder layout under C:\Vedrolin: every path the main window holds, and the
// creation of the per-user folders for a new user.
#include <QString>
#include <QStringList>

struct FolderLayout
{
    QString hovedmappe;          // C:\Vedrolin
    QString programmappe;        // ...\Program
    QString strukturDir;         // ...\Program\Stifinder
    QString infoDir;             // ...\Program\Stifinder\tekstfiler\ (trailing \)
    QString appletsDir;          // ...\Program\Window applets\ (trailing \)
    QString ikonDir;             // ...\Program\Ikoner\ (trailing \)
    QString scriptDir;           // ...\Program\scripts\ (trailing \)
    QString BrugerMappe;         // C:\Vedrolin\<user>
    QString dosMappe;            // ...\Dos\ (trailing \)
    QString NotatMappe;          // ...\Noter\ (trailing \)
    QString OptMappe;            // ...\Egenskaber
    QString optFilnavn;          // ...\Egenskaber\MainEgenskaber.txt
    QStringList ghStrukName;     // 6 entries; 1..5 are the slot files, 0 stays empty
    QString mappestrukturDir;    // ...\Mappestrukturer\ (trailing \)
    QString brugerKalenderMappe; // ...\Kalender
    QString brugerNotatMappe;    // ...\Notater
};

// The user name, or "Brugernavn" when the system cannot tell it.
QString getBrugernavn();

// The paths of the layout for a user; nothing is created.
FolderLayout folderLayoutFor(const QString &userName);

// Builds the layout and creates what a user lacks: the user folder, copies of the
// installation's Dos and Egenskaber folders (only when the user has none), and the empty
// folders. Existing folders are never touched. Returns an empty string on success, else a
// Danish message saying why the program cannot start.
QString makeFolderLayout(const QString &userName, FolderLayout &out);

// Copies a folder with all files and subfolders. The copy is made under a temporary name
// and renamed into place only when complete, so a half copy never passes for a whole one.
bool copyFolderTree(const QString &source, const QString &target);
