/*
 * Reduces a path to its drive or share root, and decides from two roots, compared without regard
 * to case, whether a drop on the same root deletes after pasting.
 */
#include "droprule.h"

#include <QStringList>

QString driveRoot(const QString &path)
{
    if (path.startsWith(QLatin1String("\\\\"))) {
        // Empty pieces are skipped, so "\\srv" alone has one piece and gives no root.
        const QStringList parts = path.mid(2).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
        if (parts.size() < 2)
            return {};
        return QStringLiteral("\\\\") + parts[0] + QLatin1Char('\\') + parts[1] + QLatin1Char('\\');
    }
    if (path.size() >= 2 && path[0].isLetter() && path[1] == QLatin1Char(':'))
        return path.left(2) + QLatin1Char('\\');
    return {};
}

bool deleteAfterDrop(const QString &drevSource, const QString &drevDest, bool sletAldrig)
{
    if (sletAldrig || drevSource.isEmpty() || drevDest.isEmpty())
        return false;
    return drevSource.compare(drevDest, Qt::CaseInsensitive) == 0;
}
