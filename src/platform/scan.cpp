/*
 * Walks a folder tree below a Windows root depth-first, handing each entry to a visitor.
 * walkFolder opens one folder, records its device and inode in m_seen so no folder is entered
 * twice, reads all its names into one buffer and closes it. It then sorts the names in listing
 * order and visits them, walking each subfolder the moment it is met. m_visit and m_folder hold
 * state only while run is active, which is what currentFolder and pathOf read. NameMatch tests
 * whether a name contains a word, ignoring case; openForReading checks that a non-folder path
 * opens and reports its size.
 */
#include "scan.h"

#include "fsdetail.h"
#include "hostname.h"
#include "listorder.h"
#include "pathmap.h"
#include "winpath.h"

#include <QSet>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// A byte at 0x80 or above is not ASCII; NameMatch compares bytes only when both the word and the
// name pass this test.
bool allAscii(const char *p, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return false;
    return true;
}

// Only A to Z are folded, so bytes outside ASCII pass through unchanged.
inline char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

} // namespace

struct Scan::Seen
{
    // Device and inode pairs of the folders opened during the current run; run clears them before
    // it starts.
    QSet<QPair<quint64, quint64>> folders;
};

// Decoded on every call, so a visitor that only tests hostName pays nothing for decoding.
QString ScanEntry::name() const { return decodeHostName(hostName.toByteArray()); }

Scan::Scan() : m_seen(std::make_unique<Seen>()) {}
Scan::~Scan() = default;

// m_folder is set before each visitor call, so this holds only inside the visitor.
QString Scan::pathOf(const ScanEntry &entry) const { return winpath::join(m_folder, entry.name()); }

bool Scan::run(const QString &root, const Visitor &visit, const ScanOptions &opt)
{
    const QByteArray host = toHost(root);
    struct stat st;
    // An empty host path means the drive is unknown. stat follows links, so a root that links to a
    // folder is accepted.
    if (host.isEmpty() || ::stat(host.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    // Points at the caller's visitor only while run is active; it is reset afterwards.
    m_visit = &visit;
    m_opt = opt;
    m_seen->folders.clear();
    QString win = winpath::normalize(root);
    const ScanStep step = walkFolder(host, win);
    m_visit = nullptr;
    // A StopFolder at the top level still counts as success, because walkFolder returns Continue
    // after it.
    return step != ScanStep::Stop;
}

ScanStep Scan::walkFolder(const QByteArray &host, const QString &win)
{
    // The names of one folder go into one buffer, so that a listing of many entries costs
    // no allocation per entry.
    struct Pending
    {
        qsizetype offset, size;
        ScanEntry entry;
    };
    std::vector<Pending> pending;
    QByteArray names;
    {
        const int fd = ::open(host.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // A folder that cannot be opened is skipped quietly and the walk goes on.
        if (fd < 0)
            return ScanStep::Continue;
        struct stat self;
        // The check comes before listing, so a link loop, or a second link to the same folder, is
        // entered only at the first path that reaches it.
        if (::fstat(fd, &self) != 0 || m_seen->folders.contains({quint64(self.st_dev), quint64(self.st_ino)})) {
            ::close(fd);
            return ScanStep::Continue;
        }
        m_seen->folders.insert({quint64(self.st_dev), quint64(self.st_ino)});
        const QSet<QByteArray> hiddenList = detail::hiddenListAt(fd);
        // Once fdopendir succeeds, the DIR owns fd and closedir closes it.
        DIR *dir = ::fdopendir(fd);
        if (!dir) {
            ::close(fd);
            return ScanStep::Continue;
        }
        while (dirent *d = ::readdir(dir)) {
            const char *n = d->d_name;
            if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
                continue;
            const qsizetype len = qsizetype(std::strlen(n));
            ScanEntry e;
            e.hidden = n[0] == '.' || (!hiddenList.isEmpty() && hiddenList.contains(QByteArray::fromRawData(n, len)));
            const unsigned char type = d->d_type;
            // DT_UNKNOWN comes from file systems that give no type; one stat that follows links
            // settles it. If that stat fails, the entry is neither folder nor file and its size is
            // 0.
            if (type == DT_LNK || type == DT_UNKNOWN) {
                // Links are described by their target; a dangling one is neither.
                struct stat target;
                if (::fstatat(fd, n, &target, 0) == 0) {
                    e.folder = S_ISDIR(target.st_mode);
                    e.file = S_ISREG(target.st_mode);
                    // The size is kept even when sizes were not asked for, because the stat has
                    // already been made.
                    e.size = e.file ? qint64(target.st_size) : 0;
                }
            } else {
                e.folder = type == DT_DIR;
                e.file = type == DT_REG;
                if (e.file && m_opt.sizes) {
                    struct statx sx;
                    if (::statx(fd, n, AT_STATX_DONT_SYNC, STATX_SIZE, &sx) != 0)
                        continue; // vanished while listing
                    e.size = qint64(sx.stx_size);
                }
            }
            // Offsets are stored rather than pointers because append may reallocate the buffer.
            pending.push_back({names.size(), len, e});
            names.append(n, len);
        }
        ::closedir(dir); // closes fd
    }
    const auto nameOf = [&](const Pending &p) { return QByteArrayView(names.constData() + p.offset, p.size); };
    // Sorting makes the visiting order independent of the order readdir returns.
    std::sort(pending.begin(), pending.end(),
              [&](const Pending &a, const Pending &b) { return compareListOrder(nameOf(a), nameOf(b)) < 0; });
    for (Pending &p : pending) {
        ScanEntry &e = p.entry;
        // A view into names, which lives only until walkFolder returns; a visitor that keeps a
        // name must copy it.
        e.hostName = QByteArrayView(names.constData() + p.offset, p.size);
        // Set again before every call, because walking a child folder overwrote it.
        m_folder = win;
        const ScanStep step = (*m_visit)(e);
        if (step == ScanStep::Stop)
            return ScanStep::Stop;
        // Ends only this folder; the caller goes on with its next entry.
        if (step == ScanStep::StopFolder)
            break;
        if (step == ScanStep::SkipFolder || !e.folder)
            continue;
        // The child's host path is built from the raw bytes, so a name that is not text still
        // resolves.
        QByteArray childHost = host;
        childHost += '/';
        childHost.append(e.hostName);
        // Deep trees recurse, so depth is bounded by the stack, not by open files.
        if (walkFolder(childHost, winpath::join(win, e.name())) == ScanStep::Stop)
            return ScanStep::Stop;
    }
    m_folder = win;
    return ScanStep::Continue;
}

NameMatch::NameMatch(const QString &word) : m_word(word.toLower())
{
    bool ascii = true;
    for (QChar c : m_word)
        if (c.unicode() >= 0x80)
            ascii = false;
    m_isAscii = ascii;
    if (ascii)
        m_ascii = m_word.toLatin1();
    // A decoded name shows a reserved character (\ : * ? " < > |) as its look-alike: the
    // word is mapped alike, so that it finds what the user sees.
    m_decoded = m_word;
    for (QChar &c : m_decoded)
        if (c.unicode() < 0x80 && c.unicode() > 0 && std::strchr("\\:*?\"<>|", char(c.unicode())))
            c = decodeHostName(QByteArray(1, char(c.unicode()))).at(0);
}

bool NameMatch::operator()(QByteArrayView hostName) const
{
    // An empty word matches every name.
    if (m_word.isEmpty())
        return true;
    if (m_isAscii && allAscii(hostName.constData(), hostName.size())) {
        const qsizetype n = hostName.size(), m = m_ascii.size();
        const char *h = hostName.constData();
        const char *w = m_ascii.constData();
        // Plain substring search. For example, in "ReadMe.TXT" with the word "me.t", at i = 4
        // "M.e.T" folds to "me.t" and matches.
        for (qsizetype i = 0; i + m <= n; ++i) {
            qsizetype j = 0;
            while (j < m && asciiLower(h[i + j]) == w[j])
                ++j;
            if (j == m)
                return true;
        }
        return false;
    }
    // Taken when either side is not ASCII; the decoded, lower-cased name is compared with
    // m_decoded.
    return decodeHostName(hostName.toByteArray()).toLower().contains(m_decoded);
}

} // namespace platform

namespace platform {

bool openForReading(const QString &path, qint64 &size)
{
    // Reset first, so a false result always leaves the size at 0.
    size = 0;
    const QByteArray host = toHost(path);
    if (host.isEmpty())
        return false;
    // O_NONBLOCK keeps opening a pipe from waiting for a writer; the descriptor is closed again
    // before returning.
    const int fd = ::open(host.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st;
    // Only folders are refused; a pipe or a device passes and reports its st_size.
    const bool ok = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
    if (ok)
        size = qint64(st.st_size);
    ::close(fd);
    return ok;
}

} // namespace platform
