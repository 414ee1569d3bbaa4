#pragma once
// What the text search box needs of the main window. The main window implements it; a
// test puts a recording stand-in in its place.
#include <QString>

namespace platform {
class Launcher;
}

class QAction;

class FindHost
{
public:
    virtual ~FindHost() = default;
    virtual QString OptMappe() const = 0;   // per-user settings folder, no trailing "\"
    virtual bool internal() const = 0;      // "Søg i tekstfiler" is "Internt"
    virtual QString EditSti() const = 0;    // the main window's path box
    virtual QString exeProgram() const = 0; // the active program; empty: none
    virtual void OpenFilen(const QString &file, bool edit) = 0;
    virtual void OpenFilMedProgram(const QString &program, const QString &params) = 0;
    virtual void ErrorInfo(int result) = 0;
    virtual void UdskrivInfo(const QString &text) = 0;
    // Brings up an explorer, makes its file tree active, selects the file there and
    // refreshes the window.
    virtual void showInExplorer(const QString &file) = 0;
    // The folder-browse dialog; empty when cancelled.
    virtual QString chooseFolder(const QString &caption, const QString &start) = 0;
    // The main window's "Stifinder" action for the top bar; null: not placed.
    virtual QAction *aStifinder() const { return nullptr; }
    // Opens a web page in the browser.
    virtual void openWebPage(const QString &url) = 0;
    // What starts the programs the search opens.
    virtual platform::Launcher &launcher() = 0;
};
