/*
 * Converts structure and data file lines to nodes and back, and turns a page path into its key.
 * Reading clamps depth so the tree never skips a level.
 */
#include "strukturfil.h"

QList<StrukturLinje> laesStrukturLinjer(const QStringList &lines)
{
    QList<StrukturLinje> out;
    out.reserve(lines.size());
    for (const QString &line : lines) {
        int depth = 0;
        while (depth < line.size() && (line[depth] == QLatin1Char('\t') || line[depth] == QLatin1Char(' ')))
            ++depth;
        if (depth == line.size())
            continue;
        // The first node is held to depth 0, and each later node to at most one below the node
        // before it.
        const int deepest = out.isEmpty() ? 0 : out.last().depth + 1;
        out.append({std::min(depth, deepest), line.mid(depth)});
    }
    return out;
}

QStringList skrivStrukturLinjer(const QList<StrukturLinje> &nodes)
{
    QStringList out;
    out.reserve(nodes.size());
    // Depth is written as tabs only: depth 1 and "A" give "\tA".
    for (const StrukturLinje &n : nodes)
        out.append(QString(n.depth, QLatin1Char('\t')) + n.caption);
    return out;
}

DataLinje laesDataLinje(const QString &line)
{
    DataLinje d;
    if (line.isEmpty() || line[0] < QLatin1Char('0') || line[0] > QLatin1Char('9'))
        return d;
    d.ok = true;
    // Subtracting '0' from the first character's code gives the digit value 0 to 9, already
    // checked above.
    d.image = line[0].unicode() - '0';
    d.key = line.mid(1);
    return d;
}

QString noegleAfSti(const QString &path)
{
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    // When the path has no separator, slash is -1 and mid(0) keeps the whole path.
    QString name = path.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    return name;
}
