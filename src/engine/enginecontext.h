#pragma once
// What the owner of the explorers' engines hands each of them: the main window's options
// that the copy and paste read, the fields the trees share with the main window, what the
// engine shows and asks through, how one file is copied, and the size from which a file is
// copied beside the rest of a paste. The main window owns one and gives it to every
// explorer; an engine made without one keeps its own, with the defaults of a new user.
#include "platform/files.h"

#include <QString>

#include <functional>

class EngineUi;

// The main-window options the copy and paste depend on, read from its controls when asked;
// unset, the defaults of a new user apply.
struct CopyListOptions
{
    std::function<int()> resultBox;     // "Sæt ind": 0 Overskriv ikke, 1 Overskriv, 2 Opret kopi, 3 Spørg
    std::function<int()> spmBox;        // "Spørg": 0 Altid, 1 Kun før slet, 2 Aldrig
    std::function<bool()> LukCheck;     // "Luk progressbokse"
    std::function<bool()> opdaterCheck; // "Auto-opdater efter sæt ind"

    int getResultBox() const { return resultBox ? resultBox() : 0; }
    int getSpmBox() const { return spmBox ? spmBox() : 0; }
    bool getLukCheck() const { return LukCheck ? LukCheck() : true; }
    bool getOpdaterCheck() const { return opdaterCheck ? opdaterCheck() : true; }
};

// The main window's fields the trees read and write.
struct TMainLink
{
    // What kind of folder tree is shown: 0 the drives, 1 a level structure, 2 a point
    // structure, 3 one drive chosen from the drive menu. Stored with the window's state.
    int LastStrukturNo = 0;
    // The main window's option that allows selecting several elements of the file tree.
    bool multiSel = false;
};

// How one file is copied around the copy itself (plainCopy). Tests wrap it to make a copy
// fail the way a full disk or a bad sector would, or to act while it runs.
using CopyFunction = std::function<platform::FsResult(const QString &source, const QString &target,
                                                      const std::function<platform::FsResult()> &plainCopy)>;

struct EngineContext
{
    CopyListOptions copyOptions;
    TMainLink mainLink;
    // What the engine shows and asks through; null: nothing is shown and every question is
    // answered "no".
    EngineUi *ui = nullptr;
    // Unset: simply the copy itself. Called on the paste's worker.
    CopyFunction copyFunction;
    // Files at least this large are copied on a thread of their own beside the rest of the
    // paste (64 MiB; tests lower it).
    qint64 backgroundCopyLimit = 64 * 1024 * 1024;

    // ui, else the silent one.
    EngineUi &usedUi() const;

    platform::FsResult copy(const QString &source, const QString &target,
                            const std::function<platform::FsResult()> &plainCopy) const
    {
        return copyFunction ? copyFunction(source, target, plainCopy) : plainCopy();
    }
};
