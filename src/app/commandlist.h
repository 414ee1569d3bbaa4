#pragma once
// Work on the list of stored console commands that needs no window.
#include <QString>

class TReopenFiler;

// Sorts the entries by caption, ignoring the case of A-Z only, in passes that go forward
// and then backward, moving entries one place at a time with the list's own moves, until
// a pass moves nothing. True when anything moved. The list box is rebuilt when it did.
bool sortCommandList(TReopenFiler &list);

// Compares two captions as the sort does: code units, with a-z folded to A-Z.
int compareCaptions(const QString &a, const QString &b);

// Fills an empty list with every command file in the folder (a folder path ending in
// "\"), captions made from the file names. Used when the user has no list file yet, so
// that the commands the installation supplies are there from the first start.
void fillCommandListFromFolder(TReopenFiler &list, const QString &folder);
