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
// control characters in its texts (a damaged or foreign file) is left out.
TProg parseLines(const QStringList &lines);

// Entries to lines. Only programs for which exists() says yes are written, and line 1
// counts the records written.
QStringList toLines(const TProg &entries, const std::function<bool(const QString &)> &exists);

} // namespace progitem
