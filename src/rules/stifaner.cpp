/*
 * Splits a path at "\" into the non-empty parts of a StiFaner, keeping a leading "\\" as prefix,
 * and joins parts 0 to i back.
 */
#include "stifaner.h"

StiFaner lavStiFaner(const QString &sti)
{
    StiFaner f;
    if (sti.startsWith(QLatin1String("\\\\")))
        f.prefix = QStringLiteral("\\\\");
    f.dele = sti.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return f;
}

QString stiFraFane(const StiFaner &faner, int i)
{
    // A negative index or no parts gives an empty string; an index past the end is cut to the last
    // part.
    if (i < 0 || faner.dele.isEmpty())
        return {};
    return faner.prefix + faner.dele.mid(0, qMin(i + 1, int(faner.dele.size()))).join(QLatin1Char('\\'));
}
