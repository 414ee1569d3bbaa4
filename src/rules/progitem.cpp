#include "progitem.h"

#include "platform/textfile.h"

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

int recordsIn(const QStringList &lines)
{
    if (lines.isEmpty())
        return 0;
    const int whole = int((lines.size() - 1) / 4);
    bool ok = false;
    const int count = lines.first().trimmed().toInt(&ok);
    return ok && count >= 0 ? std::min(count, whole) : whole;
}

TProg parseLines(const QStringList &lines)
{
    TProg out;
    const int records = recordsIn(lines);
    for (int i = 0; i < records; ++i) {
        const int at = 1 + 4 * i;
        // The file's texts are checked as they stand; the path and the parameters then
        // give back the control characters they were written with, blanks included.
        // Blanks alone are no path; blanks around a path are part of it.
        if (lines.at(at + 1).trimmed().isEmpty() || !readable(lines.at(at)) || !readable(lines.at(at + 1))
            || !readable(lines.at(at + 2)))
            continue;
        TProgRec r;
        r.Caption = lines.at(at);
        r.Filnavn = platform::unescapeLineValue(lines.at(at + 1));
        r.Parameter = platform::unescapeLineValue(lines.at(at + 2));
        bool ok = false;
        const int show = lines.at(at + 3).trimmed().toInt(&ok);
        r.ShowType = ok && show == ShowMaximized ? ShowMaximized : ShowNormal;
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
        // A tab is no menu text either (a menu reads it as the start of a shortcut).
        out << platform::lineCaption(r.Caption).replace(QLatin1Char('\t'), QLatin1Char(' '))
            << platform::escapeLineValue(r.Filnavn) << platform::escapeLineValue(r.Parameter)
            << QString::number(r.ShowType);
        ++written;
    }
    out[0] = QString::number(written);
    return out;
}

} // namespace progitem
