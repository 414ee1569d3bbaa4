#pragma once
// The explorer's name search: the folders and files below a folder whose names contain a
// text, told through engineEvents() while the main window's panel shows the progress.
#include <QString>

class NameSearchPart
{
public:
    // Fills the main window's name-search panel (findPanel()) with the folders and files
    // below iMappe whose names contain elementS.
    void findElement(const QString &iMappe, const QString &elementS);
};
