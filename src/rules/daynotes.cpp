#include "daynotes.h"
#include "calendarrules.h"

#include "platform/files.h"
#include "platform/winpath.h"

namespace daynotes {

QString notePath(const QString &notesFolder, const QDate &date)
{
    return winpath::join(notesFolder, calendarrules::noteFileName(date));
}

Note loadNote(const QString &path, qint64 maxBytes)
{
    Note note;
    platform::EntryInfo info;
    if (!platform::entryInfo(path, info))
        return note;
    if (info.isFolder()) {
        note.kind = Note::Unreadable;
        return note;
    }
    if (info.size > maxBytes) {
        note.kind = Note::TooBig;
        return note;
    }
    QByteArray bytes;
    if (!platform::readWholeFile(path, bytes, maxBytes)) {
        note.kind = bytes.size() > maxBytes ? Note::TooBig : Note::Unreadable;
        return note;
    }
    const platform::TextList list = platform::decodeTextList(bytes);
    note.encoding = list.encoding;
    note.text = list.lines.join(QLatin1Char('\n'));
    // A note whose bytes are not whole text (a NUL, a damaged byte after its byte-order mark)
    // is shown but not edited: saving would replace those bytes.
    note.kind = list.whole ? Note::Text : Note::Binary;
    return note;
}

bool saveNote(const QString &path, const QString &text, platform::TextEncoding encoding)
{
    const QString folder = winpath::parent(path);
    if (!platform::folderExists(folder) && platform::createFolders(folder) != platform::FsResult::Ok)
        return false;
    platform::TextList list;
    list.encoding = encoding;
    // CR LF and a lone CR are line breaks like LF (a pasted text may hold them).
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!normal.isEmpty())
        list.lines = normal.split(QLatin1Char('\n'));
    return platform::writeTextList(path, list);
}

} // namespace daynotes
