/*
 * Converts reopen lists to and from their text of two lines per entry and derives entry captions
 * from paths; paths pass through escapeLineValue and unescapeLineValue, captions through
 * lineCaption.
 */
#include "ReopenFormat.h"

#include "platform/textfile.h"

namespace reopen {

TReopen parseLines(const QStringList &lines)
{
    TReopen entries;
    // Lines are taken in pairs, caption then path; an odd count leaves a last entry with an empty
    // path, hence the rounded-up reserve.
    entries.reserve((lines.size() + 1) / 2);
    for (qsizetype i = 0; i < lines.size(); i += 2)
        entries.append({lines.at(i), i + 1 < lines.size() ? platform::unescapeLineValue(lines.at(i + 1)) : QString()});
    return entries;
}

QStringList toLines(const TReopen &entries)
{
    QStringList lines;
    lines.reserve(entries.size() * 2);
    for (const TReopenRec &e : entries) {
        // A line break in a caption would shift every later entry by a line.
        lines.append(platform::lineCaption(e.Caption));
        lines.append(platform::escapeLineValue(e.Filnavn));
    }
    return lines;
}

QString folderCaption(const QString &path)
{
    QString p = path;
    while (p.endsWith(QLatin1Char('\\')) || p.endsWith(QLatin1Char('/')))
        p.chop(1);
    const qsizetype cut = std::max(p.lastIndexOf(QLatin1Char('\\')), p.lastIndexOf(QLatin1Char('/')));
    QString caption = p.mid(cut + 1);
    // Trailing separators were stripped first, so "D:\" became "D:", has no separator left and
    // reads "Drev D:".
    if (caption.size() >= 2 && caption.at(1) == QLatin1Char(':'))
        caption.prepend(QStringLiteral("Drev "));
    return caption;
}

QString fileCaption(const QString &path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

} // namespace reopen
