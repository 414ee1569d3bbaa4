#pragma once
// The program list's entries and their list file: line 1 the number of records, then four
// lines per program (menu text, full path, parameter, show type).
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

struct TProgRec
{
    QString Caption;
    QString Filnavn;
    QString Parameter;
    int ShowType = 1; // 1 start normally, 3 start maximised
    bool operator==(const TProgRec &) const = default;
};
using TProg = QList<TProgRec>;

namespace progitem {

constexpr int ShowNormal = 1;
constexpr int ShowMaximized = 3;

// Lines to entries. Whatever the file holds, the result is only whole, readable records:
// a count that is not a number, or larger than the records there are, reads the records
// there are; a show type that is not 1 or 3 becomes 1; a record without a path or with
// control characters in its lines (a damaged or foreign file) is left out. Nothing is
// trimmed: a path with leading or trailing blanks is that path.
TProg parseLines(const QStringList &lines);

// The number of records the lines announce and hold; parseLines gives fewer when some
// are left out.
int recordsIn(const QStringList &lines);

// Entries to lines. The menu text is written with a blank for each line break or tab; the path
// and the parameters keep theirs as line escapes (they come back exactly). Only programs
// for which exists() says yes are written, and line 1 counts the records written.
QStringList toLines(const TProg &entries, const std::function<bool(const QString &)> &exists);

} // namespace progitem
