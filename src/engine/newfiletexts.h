#pragma once
// The start contents of new files and the HTML media lists, as lines (written UTF-8 with
// a byte-order mark, CR LF after each line).
#include <QString>
#include <QStringList>

enum class MediaList
{
    Film = 1,
    Music = 2,
    Pictures = 3
};

// The start content for an extension as typed (case counts): ".html", ".asp" and ".wsf"
// have one; empty for every other extension.
QStringList startContent(const QString &ext);

// The page that plays or shows the entries (file names relative to the page's base
// address baseAddress, see fileAddress). Names are escaped for where they stand (page
// text, attribute, script string), so no file name can break or inject into the page.
// With no entries only the head is returned and ok is false: the page cannot be made.
QStringList mediaList(MediaList type, const QString &baseAddress, const QStringList &names, bool *ok = nullptr);

// The file:// address of a host folder, ending in "/": every byte but letters, digits,
// "-._~" and "/" percent-encoded, so a browser finds the folder whatever its name holds
// (a Windows folder such as D:\Film\ would be read as an address of the scheme "d:").
QString fileAddress(const QByteArray &hostFolder);

// Escapes for HTML text and attribute values.
QString htmlText(const QString &text);
// A relative address: the characters a URL reads as special are percent-encoded.
QString relativeAddress(const QString &name);
// A string literal's content inside a double-quoted script string.
QString scriptString(const QString &text);

// UTF-8 with byte-order mark and CR LF after every line.
QByteArray utf8WithBom(const QStringList &lines);
