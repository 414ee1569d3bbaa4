/*
 * Lists one folder for a tree in two phases. First all names are read, decoded and sorted with
 * listOrderOfNames. Then they are walked in that order, with a status call only for entries whose
 * type the folder did not give, and handed to the sink in batches timed by a clock. The stop token
 * is checked while names are read, after reading, before each entry and before the last batch. A
 * stop returns false without sending the entries still pending.
 */
#include "batchlisting.h"

#include "fsdetail.h"
#include "hostname.h"
#include "listorder.h"

#include <QElapsedTimer>

#include <dirent.h>
#include <fcntl.h>

namespace platform {

using namespace detail;

bool listFolderInBatches(const QString &folder, const BatchOptions &opt, const BatchSink &sink, std::stop_token stop)
{
    QByteArray host;
    const Fd fd = openFolderAt(folder, host);
    if (fd.fd < 0)
        return false;
    struct Name
    {
        QByteArray raw;
        QString name;
        unsigned char type;
    };
    QList<Name> names;
    const bool windows = windowsNamesAt(host);
    if (!readNames(fd.fd, opt.includeHidden, opt.foldersOnly, [&](const char *n, unsigned char t, bool) {
            const QByteArray raw(n);
            names.append({raw, decodeHostName(raw, windows), t});
            return !stop.stop_requested();
        }))
        return false;
    if (stop.stop_requested())
        return false;
    QList<QString> decoded;
    decoded.reserve(names.size());
    for (const Name &n : std::as_const(names))
        decoded.append(n.name);
    const std::vector<qsizetype> order = listOrderOfNames(decoded);

    QList<ListedEntry> batch;
    QElapsedTimer clock;
    clock.start();
    // With the defaults the first batch goes once 30 ms have passed, later ones every 100 ms or at
    // 4096 entries. The clock is only looked at when an entry is added.
    int due = opt.firstBatchMs;
    for (const qsizetype i : order) {
        if (stop.stop_requested())
            return false;
        const Name &n = names.at(i);
        bool folder = n.type == DT_DIR;
        bool known = n.type == DT_DIR || n.type == DT_REG;
        if (!known) {
            // Links are shown as what they point to; an entry gone meanwhile is left out.
            EntryInfo e;
            if (!statEntry(fd.fd, n.raw.constData(), n.type, e))
                continue;
            folder = e.kind == EntryKind::Folder;
        }
        if (opt.foldersOnly && !folder)
            continue;
        batch.append({n.name, folder});
        if (batch.size() >= opt.maxBatch || clock.elapsed() >= due) {
            if (!sink(batch))
                return false;
            batch.clear();
            clock.restart();
            due = opt.batchMs;
        }
    }
    if (stop.stop_requested())
        return false;
    if (!batch.isEmpty() && !sink(batch))
        return false;
    return true;
}

} // namespace platform
