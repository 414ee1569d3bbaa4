/*
 * Converts between a note's text as one string and the line lists that platform::readTextList and
 * platform::writeTextList work with. Reading joins the lines with LF and carries over the file's
 * encoding and its whole flag. Writing turns every line break into LF and splits on it.
 */
#include "memofile.h"

#include <QStringList>

QString memoReadOnlyText()
{
    return QStringLiteral(
        "Notatfilen indeholder andet end tekst og vises kun. Den kan slettes, men ikke gemmes herfra.");
}

bool readMemoFile(const QString &path, MemoText &memo)
{
    platform::TextList list;
    const bool ok = platform::readTextList(path, list);
    memo.text = list.lines.join(QLatin1Char('\n'));
    memo.encoding = list.encoding;
    // The editor's read-only state follows this flag, which is copied from list.whole.
    memo.editable = list.whole;
    return ok;
}

bool writeMemoFile(const QString &path, const QString &text, platform::TextEncoding encoding)
{
    QString normal = text;
    // CR LF has to be replaced before a lone CR. Otherwise "a\r\nb" would become "a\n\nb" and gain
    // an empty line.
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // An empty text is an empty file, not one empty line.
    const QStringList lines = normal.isEmpty() ? QStringList() : normal.split(QLatin1Char('\n'));
    return platform::writeTextList(path, {lines, encoding});
}

bool memoTextReadsBackSame(const QString &text) { return platform::textReadsBackSame(text); }
