#include "daynotes.h"
#include "calendarrules.h"

#include "platform/files.h"
#include "platform/winpath.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace daynotes {
namespace {

// True when the bytes after the byte-order mark are whole characters throughout. Without a
// mark the list reader takes valid UTF-8 or else Windows-1252, which has a letter for every
// byte; with one, a damaged byte (or a NUL letter) would be shown as U+FFFD and lost when
// the note is saved. The text encoded again must give the same bytes.
bool decodesWhole(const QByteArray &bytes, platform::TextEncoding encoding)
{
    QStringConverter::Encoding coding = QStringConverter::Utf8;
    qsizetype mark = 3;
    switch (encoding) {
    case platform::TextEncoding::CodePage: return true;
    case platform::TextEncoding::Utf8Bom: break;
    case platform::TextEncoding::Utf16LE:
        coding = QStringConverter::Utf16LE;
        mark = 2;
        break;
    case platform::TextEncoding::Utf16BE:
        coding = QStringConverter::Utf16BE;
        mark = 2;
        break;
    }
    const QByteArrayView body = QByteArrayView(bytes).sliced(mark);
    QStringDecoder dec(coding, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    const QString text = dec(body);
    QStringEncoder enc(coding, QStringConverter::Flag::Stateless);
    return !text.contains(QChar(0)) && QByteArray(enc(text)) == body;
}

} // namespace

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
    // Text files never hold NUL bytes (UTF-16 files hold them as halves of their letters).
    const bool utf16 = list.encoding == platform::TextEncoding::Utf16LE || list.encoding == platform::TextEncoding::Utf16BE;
    note.kind = (!utf16 && bytes.contains('\0')) || !decodesWhole(bytes, list.encoding) ? Note::Binary : Note::Text;
    return note;
}

bool saveNote(const QString &path, const QString &text, platform::TextEncoding encoding)
{
    const QString folder = winpath::parent(path);
    if (!platform::folderExists(folder) && platform::createFolders(folder) != platform::FsResult::Ok)
        return false;
    platform::TextList list;
    list.encoding = encoding;
    if (!text.isEmpty())
        list.lines = text.split(QLatin1Char('\n'));
    return platform::writeTextList(path, list);
}

} // namespace daynotes
