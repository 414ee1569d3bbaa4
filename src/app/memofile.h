#pragma once
// The text of a note or a command description as a file of lines: written in the
// platform's code page with CR LF after every line; read in whatever encoding the file has
// (a byte-order mark, UTF-8, or Windows-1252 for files brought from Windows).
#include <QString>

// False when the file is missing or cannot be read; text is then empty.
bool readMemoFile(const QString &path, QString &text);
// Replaces the file as a whole; false (and the old file untouched) when it cannot.
bool writeMemoFile(const QString &path, const QString &text);
