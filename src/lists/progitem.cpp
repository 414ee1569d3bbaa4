/*
 * Converts between the list file's lines and program entries, reading damaged input defensively
 * and writing only entries whose file exists.
 */
#include "progitem.h"

namespace progitem {
namespace {

bool readable(const QString &text)
{
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || c == QChar::ReplacementCharacter)
            return false;
    }
    return true;
}

} // namespace

TProg parseLines(const QStringList &lines)
{
    TProg out;
    if (lines.isEmpty())
        return out;
    // Counts the whole four-line groups after the count line: 10 lines give (10 - 1) / 4 = 2. So a
    // count of 5 reads 2 records, and a count of -1 or "x" reads all 2.
    const int whole = int((lines.size() - 1) / 4);
    bool ok = false;
    const int count = lines.first().trimmed().toInt(&ok);
    const int records = ok && count >= 0 ? std::min(count, whole) : whole;
    for (int i = 0; i < records; ++i) {
        const int at = 1 + 4 * i;
        TProgRec r;
        r.Caption = lines.at(at);
        r.Filnavn = lines.at(at + 1).trimmed();
        r.Parameter = lines.at(at + 2);
        const int show = lines.at(at + 3).trimmed().toInt(&ok);
        r.ShowType = ok && show == ShowMaximized ? ShowMaximized : ShowNormal;
        // A rejected record still uses up its four lines, so the records after it stay in step.
        if (r.Filnavn.isEmpty() || !readable(r.Caption) || !readable(r.Filnavn) || !readable(r.Parameter))
            continue;
        out.append(r);
    }
    return out;
}

QStringList toLines(const TProg &entries, const std::function<bool(const QString &)> &exists)
{
    QStringList out{QString()};
    int written = 0;
    for (const TProgRec &r : entries) {
        if (!exists(r.Filnavn))
            continue;
        out << r.Caption << r.Filnavn << r.Parameter << QString::number(r.ShowType);
        ++written;
    }
    // The count line is filled only now, because the skipped entries are known only after the
    // loop.
    out[0] = QString::number(written);
    return out;
}

} // namespace progitem
