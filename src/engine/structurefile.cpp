/*
 * Converts between tree nodes and the lines of the structure and data files, checks a node before
 * it is saved, and derives a page's key from its path. Reading clamps each depth, and writing
 * rewrites captions the reader would misread.
 */
#include "structurefile.h"

#include "platform/textfile.h"

QList<StructureLine> readStructureLines(const QStringList &lines)
{
    QList<StructureLine> out;
    out.reserve(lines.size());
    for (const QString &line : lines) {
        int depth = 0;
        // Tabs and blanks count alike, so "\t A" gives depth 2 and caption "A".
        while (depth < line.size() && (line[depth] == QLatin1Char('\t') || line[depth] == QLatin1Char(' ')))
            ++depth;
        // An empty line, or one of blanks only, reaches its end and holds no node.
        if (depth == line.size())
            continue;
        // After a node at depth 1, a line with four tabs becomes depth 2. The first node is always
        // depth 0.
        const int deepest = out.isEmpty() ? 0 : out.last().depth + 1;
        out.append({std::min(depth, deepest), line.mid(depth)});
    }
    return out;
}

QStringList writeStructureLines(const QList<StructureLine> &nodes)
{
    QStringList out;
    out.reserve(nodes.size());
    for (const StructureLine &n : nodes) {
        QString caption = platform::lineCaption(n.caption);
        // Leading blanks and tabs would be read as depth, and an empty line is no node.
        qsizetype lead = 0;
        // QChar(0xA0) is the no-break space. The reading loop does not count it as depth, so "  A"
        // is written as two no-break spaces and then "A".
        while (lead < caption.size() && (caption[lead] == QLatin1Char(' ') || caption[lead] == QLatin1Char('\t')))
            caption[lead++] = QChar(0xA0);
        // An empty caption becomes one no-break space, so its line is not skipped when read back.
        if (caption.isEmpty())
            caption = QChar(0xA0);
        // Depth 2 and caption "A" give "\t\tA".
        out.append(QString(n.depth, QLatin1Char('\t')) + caption);
    }
    return out;
}

QString nodeError(const QString &caption, const QString &key, int index)
{
    // The checks run in order and the first fault found is returned, so an empty caption is
    // reported before anything else.
    if (caption.isEmpty())
        return QStringLiteral("Skriv en tekst til emnet.");
    if (QString fejl = platform::controlCharFault(caption); !fejl.isEmpty())
        return fejl;
    // A leading blank would be read back as depth and lost from the caption.
    if (caption.startsWith(QLatin1Char(' ')))
        return QStringLiteral("Teksten kan ikke bruges,\rfordi den begynder med et mellemrum.");
    if (QString fejl = platform::controlCharFault(key, QStringLiteral("Sidenavnet")); !fejl.isEmpty())
        return fejl;
    // The data line keeps one digit for the picture.
    if (index < 0 || index > 9)
        return QStringLiteral("Billedets nummer skal være fra 0 til 9.");
    return {};
}

DataLine readDataLine(const QString &line)
{
    DataLine d;
    // Anything that does not start with an ASCII digit gives ok false, image 0 and an empty key.
    if (line.isEmpty() || line[0] < QLatin1Char('0') || line[0] > QLatin1Char('9'))
        return d;
    d.ok = true;
    // "3Stifinder" gives image 3 and key "Stifinder". Only one digit is read, so "12x" gives image
    // 1 and key "2x".
    d.image = line[0].unicode() - '0';
    d.key = line.mid(1);
    return d;
}

QString keyOfPath(const QString &path)
{
    // With neither separator both searches give -1, so mid(0) keeps the whole path.
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    QString name = path.mid(slash + 1);
    // Only the last dot counts: "a.b.html" gives "a.b", and a name without a dot is kept whole.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    return name;
}
