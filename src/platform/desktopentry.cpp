#include "desktopentry.h"

#include <QList>

namespace desktopentry {

QString unescapeValue(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar n = value.at(++i);
        switch (n.unicode()) {
        case 's': out += QLatin1Char(' '); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case '\\': out += QLatin1Char('\\'); break;
        default: out += c; out += n; break;
        }
    }
    return out;
}

Entry parse(const QByteArray &data)
{
    Entry e;
    bool inMain = false;
    for (QByteArray line : data.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QByteArray t = line.trimmed();
        if (t.isEmpty() || t.startsWith('#'))
            continue;
        if (t.startsWith('[')) {
            inMain = t == "[Desktop Entry]";
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (!inMain || eq < 0)
            continue;
        const QByteArray key = line.left(eq).trimmed();
        // Blanks around "=" are not part of the value; a value may end in one.
        QByteArray raw = line.mid(eq + 1);
        while (raw.startsWith(' ') || raw.startsWith('\t'))
            raw.remove(0, 1);
        const QString value = unescapeValue(QString::fromUtf8(raw));
        if (key == "Type")
            e.type = value;
        else if (key == "Name")
            e.name = value;
        else if (key == "URL")
            e.url = value;
        else if (key == "Exec")
            e.exec = value;
        else if (key == "Icon")
            e.icon = value;
    }
    return e;
}

QStringList execArguments(const QString &exec)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QStringList out;
    QString cur;
    bool haveArg = false, quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\') && i + 1 < exec.size()
                       && QStringLiteral("\"`$\\").contains(exec.at(i + 1))) {
                cur += exec.at(++i);
            } else if (c == QLatin1Char('%') && i + 1 < exec.size() && exec.at(i + 1) == QLatin1Char('%')) {
                cur += c;
                ++i;
            } else {
                cur += c;
            }
            continue;
        }
        if (c == QLatin1Char(' ')) {
            if (haveArg)
                out.append(cur);
            cur.clear();
            haveArg = false;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            haveArg = true;
        } else if (c == QLatin1Char('%')) {
            if (i + 1 == exec.size())
                return {};
            const QChar code = exec.at(++i);
            if (code == QLatin1Char('%')) {
                cur += code;
                haveArg = true;
            } else if (!QStringLiteral("fFuUdDnNickvm").contains(code)) {
                return {};
            }
        } else if (reserved.contains(c)) {
            return {};
        } else {
            cur += c;
            haveArg = true;
        }
    }
    if (quoted)
        return {};
    if (haveArg)
        out.append(cur);
    return out;
}

QByteArray localPath(const QString &url)
{
    if (!url.startsWith(QLatin1String("file://"), Qt::CaseInsensitive))
        return {};
    QString rest = url.mid(7);
    if (rest.startsWith(QLatin1String("localhost/"), Qt::CaseInsensitive))
        rest = rest.mid(9);
    if (!rest.startsWith(QLatin1Char('/')))
        return {};
    // A NUL (written as "%00" or as it is) cannot be in a host path: no path.
    const QByteArray path = QByteArray::fromPercentEncoding(rest.toUtf8());
    return path.contains('\0') ? QByteArray() : path;
}

} // namespace desktopentry
