#pragma once
// A lean recursive walk for the long read-only passes (counting, name search, folder
// size). Unlike walk() it costs no status call for an ordinary entry unless sizes are
// asked for, names are decoded only on demand, and a subfolder is walked the moment it is
// met (depth-first in listing order, listorder.h), so a limit that ends the walk ends it at the
// same entry a recursive search would. Links to folders are followed; no folder is
// entered twice. Only one folder is open at a time, so depth is not bounded by the
// number of open files.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>

namespace platform {

enum class ScanStep
{
    Continue,   // go on (for a folder: walk it now)
    SkipFolder, // do not walk this folder
    StopFolder, // leave the current folder; the enclosing one goes on
    Stop,       // end the whole walk
};

struct ScanEntry
{
    QByteArrayView hostName; // the name as the host holds it (valid inside the visitor)
    bool folder = false;     // a folder or a link to one
    bool file = false;       // a regular file or a link to one (neither: pipe, socket, dangling link)
    bool hidden = false;     // dot name or listed in the folder's .hidden
    qint64 size = 0;         // of a file, only when sizes were asked for

    QString name() const; // decoded without loss
};

struct ScanOptions
{
    bool sizes = false; // one status call per file to learn its size
};

class Scan
{
public:
    using Visitor = std::function<ScanStep(const ScanEntry &entry)>;

    Scan();
    ~Scan();

    // Walks everything below root (a Windows path). False when the root is no folder
    // or the visitor ended the walk.
    bool run(const QString &root, const Visitor &visit, const ScanOptions &opt = {});

    // Inside the visitor: the Windows path of the folder being listed and of an entry.
    QString currentFolder() const { return m_folder; }
    QString pathOf(const ScanEntry &entry) const;

private:
    ScanStep walkFolder(const QByteArray &host, const QString &win);

    const Visitor *m_visit = nullptr;
    ScanOptions m_opt;
    QString m_folder;
    struct Seen;
    std::unique_ptr<Seen> m_seen;
};

// Case-insensitive "name contains word", the word lower-cased once. Names and words of
// plain ASCII are compared as bytes; anything else is decoded and lower-cased.
class NameMatch
{
public:
    explicit NameMatch(const QString &word);
    bool operator()(QByteArrayView hostName) const;

private:
    QString m_word;
    QString m_decoded;  // the word with reserved characters as a decoded name shows them
    QByteArray m_ascii; // the lower-cased word when it is plain ASCII
    bool m_isAscii = false;
};

} // namespace platform

namespace platform {

// Opens a file for reading and tells its size; false when it cannot be opened.
bool openForReading(const QString &path, qint64 &size);

} // namespace platform
