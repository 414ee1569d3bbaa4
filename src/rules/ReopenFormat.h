#pragma once
// The reopen lists' entries and their file format: two lines per entry, the caption and
// then the full path, in list order; nothing else. A path keeps its control characters as
// line escapes; a caption is written with a blank for each line break.
#include <QList>
#include <QString>
#include <QStringList>

struct TReopenRec
{
    QString Caption;
    QString Filnavn;
    bool operator==(const TReopenRec &) const = default;
};
using TReopen = QList<TReopenRec>;

enum TItemtype
{
    itFil = 0,
    itBibliotek = 1,
    itAndet = 2
};

namespace reopen {

// Lines to entries. A last caption without its path gives an entry with an empty path.
TReopen parseLines(const QStringList &lines);
// Entries to lines.
QStringList toLines(const TReopen &entries);

// The caption of a folder entry: the last component of the path; a drive gets "Drev "
// in front ("C:\Data" -> "Data", "D:" and "D:\" -> "Drev D:").
QString folderCaption(const QString &path);
// The caption of a file entry: its name with extension.
QString fileCaption(const QString &path);

} // namespace reopen
