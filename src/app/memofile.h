#pragma once
// The text of a note or a command description as a file of lines: written in the
// platform's code page with CR LF after every line (or in the encoding the file came
// with, its byte-order mark kept); read in whatever encoding the file has (a byte-order
// mark, UTF-8, or Windows-1252 lines from files brought from Windows).
#include "platform/textfile.h"

#include <QString>

struct MemoText
{
    QString text; // lines joined with "\n"
    platform::TextEncoding encoding = platform::TextEncoding::CodePage;
    // False when the file holds bytes that are no letters (a NUL, a control byte): it is
    // shown, but saving it would change what the user did not edit.
    bool editable = true;
};

// The message shown with a note that is not editable (the day notes show the same).
QString memoReadOnlyText();

// False when the file is missing or cannot be read; the text is then empty.
bool readMemoFile(const QString &path, MemoText &memo);
// Replaces the file as a whole; false (and the old file untouched) when it cannot.
// CR LF and a lone CR in the text are line breaks like LF.
bool writeMemoFile(const QString &path, const QString &text,
                   platform::TextEncoding encoding = platform::TextEncoding::CodePage);
// True when the text can be written as lines that read back the same: no control
// character other than a tab or a line break.
bool memoTextReadsBackSame(const QString &text);
