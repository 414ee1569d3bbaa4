#pragma once
// Reading freedesktop desktop entries (the ".desktop" files that stand for shortcuts on
// Linux): the main group's values with their escapes undone, the command line of an
// application split into its arguments, and the local path a link leads to.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace desktopentry {

struct Entry
{
    QString type; // "Application", "Link", "Directory" or empty
    QString name;
    QString url;  // of a link
    QString exec; // of an application, escapes of the value undone, quoting kept
    QString icon; // a theme name or an absolute host path
};

// The keys of the "[Desktop Entry]" group; other groups and localised keys are skipped.
Entry parse(const QByteArray &data);

// Undoes the escapes of a string value: \s \n \t \r \\ (an unknown escape is kept).
QString unescapeValue(const QString &value);

// The arguments of an Exec value: double quotes group, and inside them a backslash keeps
// the next of " ` $ \ literal; "%%" is a percent sign and the field codes (%f, %u, ...)
// are dropped, since nothing is handed to the program. Empty when the value is malformed
// (an open quote, a reserved character outside quotes).
QStringList execArguments(const QString &exec);

// The command lines that start an application entry with the given files (host paths,
// or addresses): each field code is replaced (%f %F by paths, %u %U by addresses, %i %c %k
// by the icon, name and entry path) and the others dropped. A line that takes a single file
// gives one command per file; a line with no file code gets the files appended. Empty when
// the value is malformed or empty.
QList<QStringList> execCommands(const Entry &entry, const QString &entryPath, const QStringList &files);

// The host path of a "file:" address, its bytes exactly as encoded; empty for any other.
QByteArray localPath(const QString &url);

} // namespace desktopentry
