#pragma once
// The start contents of new files and the HTML media lists, as lines (written UTF-8 with
// a byte-order mark, CR LF after each line).
#include <QString>
#include <QStringList>

enum class MedieListe { Film = 1, Musik = 2, Billeder = 3 };

// The start content for an extension as typed (case counts): ".html", ".asp" and ".wsf"
// have one; empty for every other extension.
QStringList startIndhold(const QString &ext);

// The page that plays or shows the entries (file names relative to folder). Names are
// escaped for where they stand (page text, attribute, script string), so no file name
// can break or inject into the page. With no entries only the head is returned and ok
// is false: the page cannot be made.
QStringList medieListe(MedieListe type, const QString &folder, const QStringList &names, bool *ok = nullptr);

// Escapes for HTML text and attribute values.
QString htmlTekst(const QString &text);
// A relative address: the characters a URL reads as special are percent-encoded.
QString relativAdresse(const QString &name);
// A string literal's content inside a double-quoted script string.
QString scriptStreng(const QString &text);

// UTF-8 with byte-order mark and CR LF after every line.
QByteArray utf8MedBom(const QStringList &lines);
