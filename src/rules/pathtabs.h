#pragma once
// The path tabs: one tab per component of the current folder.
#include <QString>
#include <QStringList>

struct PathTabs
{
    // Leading "\\" of a network path; the tabs then start at the server name.
    QString prefix;
    // The non-empty components, one per tab ("C:", "Data", "Billeder").
    QStringList parts;
    // The tab that stands for the folder itself: the last one (-1 when there is none).
    int selectedTab() const { return int(parts.size()) - 1; }
};

// Splits a folder path into its tabs. A trailing "\" ("C:\" or "C:\Data\") and doubled
// separators add no empty tab.
PathTabs makePathTabs(const QString &path);

// The folder that tab i stands for: components 0 to i joined by "\" ("C:" for the drive
// tab). An index past the end gives the whole path; a negative one gives empty.
QString pathFromTab(const PathTabs &faner, int i);
