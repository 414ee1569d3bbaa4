#pragma once
// Name rules of rename and new folder, free of the file system: the type of a file name,
// names a file cannot have, and the stripping of an earlier numbered suffix.
#include <QString>

namespace renameRules {

// The type of a file name with its dot, as written: "rapport.TXT" -> ".TXT". A name
// whose only dot is its first character (".bashrc") has no type.
QString extensionOf(const QString &name);
// The name without its type: "rapport.txt" -> "rapport".
QString withoutExtension(const QString &name);

// Why a name cannot be given to a file or folder, as the message the user sees; empty
// when it can. Guards against separators, which would move the element elsewhere.
QString nameError(const QString &name);

// A new type with its dot (".md") that can end a file name; ".", "" and types with a
// separator or a wildcard cannot.
bool validExtension(const QString &ext);

// For a folder path "C:\Data\Ny mappe Kopi (2)" and "Kopi": "C:\Data\Ny mappe", so that
// numbering starts again from the plain name. Only the last component is looked at: a
// parent folder whose name happens to hold the word must never move the result out of
// its folder.
QString withoutAddition(const QString &path, const QString &subTekst);

} // namespace renameRules
