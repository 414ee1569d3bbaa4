#pragma once
// What a drop between the trees does: a drop on the same drive moves, a drop on another
// drive copies.
#include <QString>

// The root of a path: "D:\Data\x" -> "D:\", "D:" -> "D:\", "\\server\share\x" ->
// "\\server\share\"; empty when the path has no root.
QString driveRoot(const QString &path);

// The new value of "Elementer slettes efter Sæt-ind" for a drop from the root drevSource
// onto the root drevDest. With "Slet aldrig efter Drag-Drop" ticked a drop never deletes,
// whatever an earlier cut left in the option. An unknown root on either side (a drag from
// another window or program) copies: two empty roots are not the same drive.
bool deleteAfterDrop(const QString &drevSource, const QString &drevDest, bool sletAldrig);
