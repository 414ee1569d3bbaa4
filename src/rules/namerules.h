#pragma once
// Which note headings and stored commands can become file names, and how a command is
// turned into the name of its file and back.
//
// A note is stored as heading + ".txt" and a command as command + ".txt", so the text the
// user typed must be a name that both Windows and Linux can hold. A command may contain
// "/" (Linux commands name folders with it); it is written into the file name as "%2F",
// and "%" as "%25", so that the file name and the command map back without loss.
#include <QString>

enum class NameUse
{
    NoteHeading,
    Command
};

// Empty when the text can be stored; otherwise the Danish message that says why not.
QString nameFault(const QString &text, NameUse use);

// "ls /tmp" -> "ls %2Ftmp.txt"; "df -h" -> "df -h.txt".
QString commandFileName(const QString &command);
// The inverse: "ls %2Ftmp.txt" -> "ls /tmp". A name without the ending ".txt" is taken
// whole; an escape that the program does not write is kept as it stands.
QString commandFromFileName(const QString &fileName);
