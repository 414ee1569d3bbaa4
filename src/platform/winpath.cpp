#include "winpath.h"

namespace winpath {

QString normalize(const QString &path)
{
    QString p = path.trimmed();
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
    if (out.size() == 2 && out.at(1) == QLatin1Char(':'))
        out.append(QLatin1Char('\\'));
    while (out.size() > 3 && out.endsWith(QLatin1Char('\\')))
        out.chop(1);
    return out;
}

QChar driveLetter(const QString &path)
{
    if (path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter()
        && path.at(0).unicode() < 128)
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
    if (cut <= 2)
        return p.left(3);
    return p.left(cut);
}

QString fileName(const QString &path)
{
    const QString p = normalize(path);
    if (p.size() <= 3 && !driveLetter(p).isNull())
        return {};
    return p.mid(p.lastIndexOf(QLatin1Char('\\')) + 1);
}

bool equal(const QString &a, const QString &b)
{
    return normalize(a).compare(normalize(b), Qt::CaseInsensitive) == 0;
}

bool isSameOrBelow(const QString &inner, const QString &outer)
{
    const QString i = normalize(inner);
    const QString o = normalize(outer);
    if (i.compare(o, Qt::CaseInsensitive) == 0)
        return true;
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
