#pragma once
// The pictures of the two trees. Nodes are given image indexes (the folder tree and the
// file tree each have their own list of pictures); this is the one place where an index
// becomes an icon: a name from the installed icon theme, with one of Qt's standard icons
// when the theme has none of the names.
#include "engine/filekinds.h"

#include <QIcon>
#include <QString>

class QTreeWidgetItem;

enum class TreeImages
{
    Folders,
    Files
};

// Image indexes of the folder tree.
namespace FolderImg {
constexpr int DriveC = 1; // the fixed drive C:
constexpr int Drive = 2;  // other fixed drives and removable drives
constexpr int Folder = 3;
constexpr int Pictures = 5; // the user's own folders ...
constexpr int Documents = 6;
constexpr int Music = 7;
constexpr int Videos = 8;
constexpr int Desktop = 9;
constexpr int Favorites = 10;
constexpr int User = 11; // ... and the user node above them
constexpr int CdRom = 12;
constexpr int NetworkDrive = 13; // a share on a server
} // namespace FolderImg

// Image indexes of the file tree (other file types: see fileImageIndex).
namespace FileImg {
constexpr int Folder = 1;
constexpr int Other = 2;
constexpr int Highlighted = 15; // a file of the type the user asked to see
} // namespace FileImg

// The image of a file in the file tree, chosen by its extension (with the dot), ignoring case.
int fileImageIndex(QStringView extension);

// The icon for an image index of one of the lists; never null. Icons are made once.
QIcon treeIcon(TreeImages list, int index);

// Item data role under which a node keeps its image index.
constexpr int ImageIndexRole = 0x0100 + 2; // Qt::UserRole + 2

// Gives a node its image index and the icon that goes with it.
void setNodeImage(QTreeWidgetItem *node, TreeImages list, int index);
int nodeImage(const QTreeWidgetItem *node);
