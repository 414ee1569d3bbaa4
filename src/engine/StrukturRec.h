#pragma once
// The record every node of the engine's trees carries.
#include <QMetaType>
#include <QString>

// Node kinds.
enum NodeKind : int
{
    kindMappe = 0,       // folder
    kindFil = 1,         // file
    kindBrugermappe = 2, // the user node and its known subfolders
    kindFilReserveret = 3,
    kindDrev = 4, // drive
    kindAdgangForbudt = 5,
    kindIngen = 100, // answer when nothing is selected
};

struct StrukturRec
{
    QString mappe;   // folder the node stands for; "C:" for a drive; empty for a file node
    QString filnavn; // file the node stands for; empty for folders and drives
    int ID = kindMappe;
};
Q_DECLARE_METATYPE(StrukturRec)

// The item data role under which a tree item keeps its StrukturRec.
constexpr int StrukturRole = 0x0100 + 1; // Qt::UserRole + 1
