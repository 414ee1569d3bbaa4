#pragma once
// The rules behind the home-made structures, without windows: slot captions, what a slot
// file holds, the folders a side list gives for a structure and the names of structure
// files.
#include <QString>
#include <QStringList>

// A slot's caption: the folder with a blank after every backslash, so that long paths
// can wrap; slotFolder undoes it by dropping the character after each backslash.
QString slotCaption(const QString &folder);
QString slotFolder(const QString &caption);

// A slot file holds the six lines of an explorer's state and, after them, the folders of
// the home-made structure shown when it was saved: the engine rewrites its own structure
// file whenever it builds one, so the slot must carry its own copy to bring it back.
// A file is sound when the six lines are there and read as a state: kind 0 to 3, lines
// 0 or 1, and no control characters (a binary or cut file is no saved state).
bool slotFileSound(const QStringList &lines);
QStringList slotStructure(const QStringList &lines);

// What each entry of a side list gives to a structure.
enum class StructureSource
{
    Folder,       // the entry is a folder
    FileFolder,   // the folder that holds the entry's file
    ParentFolder, // the parent of the entry's folder
};
// The existing folders the entries give, in list order; skipDuplicates keeps the first of
// folders equal without regard to case.
QStringList structureFolders(const QStringList &paths, StructureSource source, bool skipDuplicates);
