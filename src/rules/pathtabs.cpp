/*
 * Splits a folder path into tabs at each "\", setting a leading "\\" aside as a prefix, and joins
 * the first tabs back into the folder they stand for.
 */
#include "pathtabs.h"

PathTabs makePathTabs(const QString &path)
{
    PathTabs f;
    if (path.startsWith(QLatin1String("\\\\")))
        f.prefix = QStringLiteral("\\\\");
    f.parts = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return f;
}

QString pathFromTab(const PathTabs &faner, int i)
{
    if (i < 0 || faner.parts.isEmpty())
        return {};
    // Example: "\\srv\share\x" gives prefix "\\" and parts srv, share, x, so tab 1 gives
    // "\\srv\share".
    return faner.prefix + faner.parts.mid(0, qMin(i + 1, int(faner.parts.size()))).join(QLatin1Char('\\'));
}
