#pragma once
// The record every node of the engine's trees carries.
#include <QMetaType>
#include <QString>

// Node kinds.
enum NodeKind : int
{
    kindFolder = 0,     // folder
    kindFile = 1,       // file
    kindUserFolder = 2, // the user node and its known subfolders
    kindReservedFile = 3,
    kindDrive = 4, // drive
    kindAccessDenied = 5,
    kindNone = 100, // answer when nothing is selected
};

struct StrukturRec
{
    QString mappe;   // folder the node stands for; "C:" for a drive; empty for a file node
    QString filnavn; // file the node stands for; empty for folders and drives
    int ID = kindFolder;
};
Q_DECLARE_METATYPE(StrukturRec)

// The item data role under which a tree item keeps its StrukturRec.
constexpr int StrukturRole = 0x0100 + 1; // Qt::UserRole + 1
