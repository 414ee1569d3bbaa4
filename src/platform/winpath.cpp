/*
 * Rewrites and compares Windows-style path strings without touching the file system. normalize
 * brings a path to one form, and parent, fileName, equal and isSameOrBelow work on that form, so
 * paths to one place written differently agree; the other helpers take the string as given.
 */
#include "winpath.h"

namespace winpath {

namespace {

// Line breaks and tabs are never part of a name (a host name's control characters are
// escaped, hostname.h), so they are what a typed or listed path may carry around it.
bool isLineSpace(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t') || c == QLatin1Char('\v')
           || c == QLatin1Char('\f');
}

} // namespace

// Example: "  C:/Data//Bilag/\n" loses the "\n", then its two leading blanks because a drive
// follows, becomes "C:\Data\\Bilag\", collapses to "C:\Data\Bilag\" and ends as "C:\Data\Bilag".
QString normalize(const QString &path)
{
    // Blanks belong to names: a Linux name may end in one (and a Windows volume keeps it as
    // U+00A0), so only blanks in front of a drive letter go.
    qsizetype from = 0, to = path.size();
    while (from < to && isLineSpace(path.at(from)))
        ++from;
    while (to > from && isLineSpace(path.at(to - 1)))
        --to;
    qsizetype lead = from;
    while (lead < to && path.at(lead) == QLatin1Char(' '))
        ++lead;
    if (lead > from && !driveLetter(path.mid(lead, 2)).isNull())
        from = lead;
    QString p = path.mid(from, to - from);
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    QString out;
    out.reserve(p.size());
    for (QChar c : p) {
        if (c == QLatin1Char('\\') && out.endsWith(QLatin1Char('\\')))
            continue;
        out.append(c);
    }
    if (out.size() >= 2 && out.at(1) == QLatin1Char(':') && out.at(0).isLetter())
        out[0] = out.at(0).toUpper();
    // A bare drive gets its backslash so that it names the root: "c:" ends as "C:\", and the loop
    // below keeps any three-character root.
    if (out.size() == 2 && out.at(1) == QLatin1Char(':'))
        out.append(QLatin1Char('\\'));
    while (out.size() > 3 && out.endsWith(QLatin1Char('\\')))
        out.chop(1);
    return out;
}

QChar driveLetter(const QString &path)
{
    if (path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter() && path.at(0).unicode() < 128)
        return path.at(0).toUpper();
    return {};
}

QStringList components(const QString &path)
{
    QString rest = path;
    if (!driveLetter(path).isNull())
        rest = path.mid(2);
    rest.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return rest.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

QString join(const QString &dir, const QString &name)
{
    if (dir.isEmpty())
        return name;
    if (dir.endsWith(QLatin1Char('\\')) || dir.endsWith(QLatin1Char('/')))
        return dir + name;
    return dir + QLatin1Char('\\') + name;
}

QString withoutTrailingSeparator(QString path)
{
    while (path.size() > 2 && path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    return path;
}

QString parent(const QString &path)
{
    const QString p = normalize(path);
    const int cut = p.lastIndexOf(QLatin1Char('\\'));
    if (cut < 0)
        return p;
    // A last separator at index 2 or earlier means the parent is the drive root: "C:\Data" (cut 2)
    // gives "C:\", and "C:\" gives itself.
    if (cut <= 2)
        return p.left(3);
    return p.left(cut);
}

QString fileName(const QString &path)
{
    const QString p = normalize(path);
    // After normalize a drive root is the three characters "C:\", so it has no file name.
    if (p.size() <= 3 && !driveLetter(p).isNull())
        return {};
    return p.mid(p.lastIndexOf(QLatin1Char('\\')) + 1);
}

bool equal(const QString &a, const QString &b) { return normalize(a).compare(normalize(b), Qt::CaseInsensitive) == 0; }

bool isSameOrBelow(const QString &inner, const QString &outer)
{
    const QString i = normalize(inner);
    const QString o = normalize(outer);
    if (i.compare(o, Qt::CaseInsensitive) == 0)
        return true;
    // The added separator keeps a sibling with a longer name out: "C:\Data2" is not below
    // "C:\Data", while a root such as "C:\" already ends in one.
    const QString prefix = o.endsWith(QLatin1Char('\\')) ? o : o + QLatin1Char('\\');
    return i.startsWith(prefix, Qt::CaseInsensitive);
}

bool isValidFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    if (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        return false;
    for (QChar c : name) {
        if (c.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(c))
            return false;
    }
    return true;
}

} // namespace winpath
