#include "memofile.h"

#include "platform/textfile.h"

#include <QStringList>

bool readMemoFile(const QString &path, QString &text)
{
    platform::TextList list;
    const bool ok = platform::readTextList(path, list);
    text = list.lines.join(QLatin1Char('\n'));
    return ok;
}

bool writeMemoFile(const QString &path, const QString &text)
{
    // An empty text is an empty file, not one empty line.
    const QStringList lines = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    return platform::writeLines(path, lines);
}
