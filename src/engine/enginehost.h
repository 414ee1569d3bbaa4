#pragma once
// What the engine needs from the main window: a few of its fields and services, and the
// information box. The main window points these at its own when it starts; until then
// (and in tests) the engine keeps the values here.
#include <QString>

#include <functional>

struct TMainLink
{
    // What kind of folder tree is shown: 0 the drives, 1 a level structure, 2 a point
    // structure, 3 one drive chosen from the drive menu. Stored with the window's state.
    int LastStrukturNo = 0;
    // The main window's option that allows selecting several elements of the file tree.
    bool multiSel = false;
    // Adds a folder to the history list and marks the list changed; empty when there is
    // no history list.
    std::function<void(const QString &path, const QString &caption)> insertHistory;
};

TMainLink &mainLink();

// Shows a message in the information box (one OK button) and waits for it to close.
void engineMessage(const QString &text);

// The catch-all message of the engine.
inline QString ukendtFejl() { return QStringLiteral("Der opstod en ukendt fejl."); }
