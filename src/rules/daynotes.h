#pragma once
// Day notes: one plain text file per date in the user's notes folder, named after the date
// ("30-10-2013.txt"); no file means no note.
#include "platform/textfile.h"

#include <QDate>
#include <QString>

namespace daynotes {

// Notes above this size are not loaded into the editor.
constexpr qint64 kMaxNoteBytes = 8 * 1024 * 1024;

QString notePath(const QString &notesFolder, const QDate &date);

struct Note
{
    enum Kind
    {
        Missing,    // no note for the date
        Text,       // text that may be edited and saved back
        Binary,     // held bytes no text file has: shown, but saving would change the file
        TooBig,     // not shown
        Unreadable, // there, but cannot be read
    } kind = Missing;
    QString text; // lines joined with "\n"
    platform::TextEncoding encoding = platform::TextEncoding::CodePage;
    bool editable() const { return kind == Missing || kind == Text; }
};
Note loadNote(const QString &path, qint64 maxBytes = kMaxNoteBytes);

// Writes the editor's text as the note's lines (CR LF after each), creating the folder when
// it is missing; a byte-order mark the note came with is kept. CR LF and CR in the text
// are line breaks like LF.
bool saveNote(const QString &path, const QString &text,
              platform::TextEncoding encoding = platform::TextEncoding::CodePage);

} // namespace daynotes
