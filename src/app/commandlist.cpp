/*
 * Sorts, compares and seeds the list of stored console commands. The comparison folds only ASCII
 * letters. The sort moves entries one place at a time with the list's own moves, and rebuilds the
 * menu only if anything moved. Seeding adds one entry for each .txt file in a folder, up to the
 * list's capacity.
 */
#include "commandlist.h"
#include "rules/namerules.h"

#include "lists/ReopenFiler.h"
#include "platform/files.h"

namespace {

// Only a-z are shifted to upper case. Other letters, such as æ, keep their own code unit, so "æ"
// and "Æ" compare as different.
char16_t folded(QChar c)
{
    const char16_t u = c.unicode();
    return u >= u'a' && u <= u'z' ? char16_t(u - (u'a' - u'A')) : u;
}

} // namespace

// Example: "abc" against "ABD" reaches C against D and gives -1. "ab" against "ABC" is equal up to
// the shorter length, so the shorter string comes first and the result is -1.
int compareCaptions(const QString &a, const QString &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = folded(a.at(i)), y = folded(b.at(i));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool sortCommandList(TReopenFiler &list)
{
    // The count is read once; moves do not change the number of entries.
    const int count = list.Antal();
    bool anyMoved = false;
    bool moved = true;
    while (moved) {
        moved = false;
        for (int i = 0; i <= count - 2; ++i) {
            // Example: [C, A, B] goes forward to [A, C, B] and then to [A, B, C]. A second round
            // moves nothing, ends the loop and returns true.
            for (int j = i; j < count - 1 && compareCaptions(list.GetCaption(j), list.GetCaption(j + 1)) > 0; ++j) {
                list.flytNed(j);
                moved = true;
            }
        }
        for (int i = count - 1; i >= 1; --i) {
            for (int j = i; j >= 1 && compareCaptions(list.GetCaption(j), list.GetCaption(j - 1)) < 0; --j) {
                list.flytOp(j);
                moved = true;
            }
        }
        anyMoved = anyMoved || moved;
    }
    if (anyMoved)
        list.MakeListeMenu();
    return anyMoved;
}

void fillCommandListFromFolder(TReopenFiler &list, const QString &folder)
{
    QList<platform::EntryInfo> entries;
    // A folder that cannot be listed leaves the list untouched and gives no message.
    if (!platform::listFolder(folder, entries))
        return;
    for (const platform::EntryInfo &e : entries) {
        if (e.kind != platform::EntryKind::File || !e.name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
            continue;
        if (list.Antal() >= list.Filantal())
            break; // a full list would overwrite its last entry again and again
        // The path is made by plain concatenation, so the folder must end in a separator. Entries
        // are added in the order listFolder returns them.
        list.InsertItem(folder + e.name, commandFromFileName(e.name) + QStringLiteral(".txt"));
    }
}
