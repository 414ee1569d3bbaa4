#pragma once
// Where a path is after a folder was renamed: a path at or below the old folder moves
// with it, any other path stays.
#include <QString>

// path with the folder gammel (at its start, compared ignoring case, whole components)
// replaced by nyt; path unchanged when it does not lie in gammel.
QString renamedPath(const QString &path, const QString &gammel, const QString &nyt);
