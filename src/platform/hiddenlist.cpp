/*
 * Keeps each folder's ".hidden" list in step when an entry is moved or copied. Each operation maps
 * the Windows paths to host bytes and reads the source folder's list to learn whether the entry
 * was hidden. It then rewrites lists through editList, which rereads the file on every call, so
 * two edits of one folder see each other. A name starting with a dot is never written to a list,
 * because its name already hides it.
 */
#include "hiddenlist.h"

#include "fsdetail.h"
#include "hostname.h"
#include "pathmap.h"
#include "winpath.h"

#include <fcntl.h>

namespace platform {

using detail::baseName;
using detail::dirName;

namespace {

constexpr char listName[] = ".hidden";

bool readList(const QByteArray &folder, QByteArray &data)
{
    const detail::Fd dir(detail::openFolder(folder));
    // Cleared first, so a folder that cannot be opened or read gives an empty list, which hides
    // nothing.
    data.clear();
    return dir.fd >= 0 && detail::readHiddenListData(dir.fd, data);
}

bool listed(const QByteArray &data, const QByteArray &name) { return detail::hiddenNames(data).contains(name); }

// Adds or drops one name, keeping every other line and its order.
void editList(const QByteArray &folder, const QByteArray &name, bool hidden)
{
    if (name.startsWith('.'))
        return; // a dot name is hidden by its name alone
    QByteArray data;
    const bool found = readList(folder, data);
    // Already listed or unlisted as wanted: the file is left untouched, with no write.
    if (listed(data, name) == hidden)
        return;
    QList<QByteArray> lines = data.split('\n');
    // A list ending in a newline splits into a last empty piece; dropping it keeps the rewrite
    // from adding a blank line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // Removal also matches the name followed by '\r', so CRLF lines are dropped too.
    if (hidden)
        lines.append(name);
    else
        lines.removeIf([&](const QByteArray &l) { return l == name || l == name + '\r'; });
    QByteArray out;
    for (const QByteArray &l : std::as_const(lines))
        out += l + '\n';
    const QByteArray file = folder + '/' + listName;
    // An emptied list is deleted rather than written, and only when one was read; a folder without
    // a list never gets an empty one.
    if (out.isEmpty()) {
        if (found)
            ::unlink(file.constData());
        return;
    }
    writeWholeFile(toWindows(file), out);
}

} // namespace

bool isHiddenList(const QString &path) { return winpath::fileName(path) == QLatin1String(listName); }

FsResult moveEntryKeepHidden(const QString &source, const QString &target)
{
    if (isHiddenList(source))
        return FsResult::AccessDenied;
    const QByteArray src = toHost(source);
    if (src.isEmpty())
        return FsResult::InvalidPath;
    const QByteArray srcDir = dirName(src);
    const QByteArray srcName = baseName(src);
    QByteArray data;
    readList(srcDir, data);
    // Taken before the move, while the entry still has its old name in the source folder.
    const bool hidden = srcName.startsWith('.') || listed(data, srcName);

    const FsResult result = moveEntry(source, target);
    if (result != FsResult::Ok)
        return result;

    // Where the entry is now: the target's folder as the host sees it, its new name as
    // written (a change of case resolves to the source otherwise).
    QByteArray dst = toHost(target);
    if (dst.isEmpty())
        return result;
    const QByteArray dstDir = dirName(dst);
    const QByteArray dstName = encodeHostName(winpath::fileName(target));
    if (srcDir == dstDir && srcName == dstName)
        return result;
    // Source first: when both folders are the same, the second call rereads the list the first
    // call wrote.
    editList(srcDir, srcName, false);
    editList(dstDir, dstName, hidden);
    return result;
}

void copyHiddenAttribute(const QString &source, const QString &target)
{
    const QByteArray src = toHost(source);
    const QByteArray dst = toHost(target);
    if (src.isEmpty() || dst.isEmpty() || isHiddenList(source))
        return;
    QByteArray data;
    readList(dirName(src), data);
    const QByteArray srcName = baseName(src);
    editList(dirName(dst), baseName(dst), !srcName.startsWith('.') && listed(data, srcName));
}

} // namespace platform
