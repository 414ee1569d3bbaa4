/*
 * A path moves with a renamed folder only when the old folder starts it, ignoring case, and ends
 * there or at a "\".
 */
#include "renamedpath.h"

QString renamedPath(const QString &path, const QString &gammel, const QString &nyt)
{
    if (gammel.isEmpty() || nyt.isEmpty() || !path.startsWith(gammel, Qt::CaseInsensitive))
        return path;
    if (path.size() == gammel.size())
        return nyt;
    // C:\Data\Under must not take C:\Data\Underlag with it.
    if (path.at(gammel.size()) != QLatin1Char('\\') && !gammel.endsWith(QLatin1Char('\\')))
        return path;
    // The rest keeps its leading "\": "C:\Data\x" with gammel "C:\Data" and nyt "C:\Arkiv" gives
    // "C:\Arkiv\x".
    return nyt + path.mid(gammel.size());
}
