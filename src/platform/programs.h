#pragma once
// What the program list needs of the host: which files are programs, their icons and the
// desktop's own application entries. On this platform a program is an executable file or
// a desktop application entry (".desktop"), whose Exec line is what starts.
#include <QIcon>
#include <QString>
#include <QStringList>

namespace platform {

struct DesktopEntry
{
    bool application = false; // [Desktop Entry] with Type=Application
    QString name;
    QString exec; // the Exec line as written
    QString icon; // a theme name or an absolute host path
};

// Reads the [Desktop Entry] group of a desktop file's text.
DesktopEntry parseDesktopEntry(const QByteArray &bytes);

// The words of an Exec line without its field codes (%f %F %u %U ...); "%%" is a percent.
// Quoted words keep their blanks.
QStringList desktopExecArgs(const QString &exec);

// True for a Windows path naming an executable regular file or a desktop application
// entry with an Exec line.
bool isProgramFile(const QString &path);

// The icon of a program: the desktop entry's icon, else the theme icon named like the
// executable, else the generic executable icon. A null icon when the file does not exist.
// Looked up once per file and kept while the file is unchanged, so a long program list
// shows quickly.
QIcon programIcon(const QString &path);
// Forgets the kept icons (tests; a changed icon theme).
void clearProgramIcons();
// How many icons were looked up rather than taken from the kept ones (for measurements).
int programIconLookups();

// The desktop's default application for a MIME type, as the Windows path of its desktop
// entry; empty when none is set or its entry cannot be found.
QString defaultApplication(const QString &mimeType);

} // namespace platform
