/*
 * Reads desktop entry files and turns an application's Exec value into command lines. parse()
 * keeps five main-group keys with their string escapes undone. execTokens() splits Exec into words
 * and lone field codes, and marks a code inside a word with kMark followed by its letter.
 * execArguments() and execCommands() both work from those tokens: the first drops every code, the
 * second fills the codes with files, addresses, icon, name and entry path.
 */
#include "desktopentry.h"

#include <QList>
#include <QUrl>

namespace desktopentry {

QString unescapeValue(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A backslash at the very end has nothing to escape and is kept: "a\sb\q\" becomes "a
        // b\q\".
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
        default:
            out += c;
            out += n;
            break;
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
            // Only the exact group name, trimmed, opens the main group. Any other header closes
            // it, so keys under a later group are ignored.
            inMain = t == "[Desktop Entry]";
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (!inMain || eq < 0)
            continue;
        // Keys are compared whole, so a localised "Name[da]" matches none of the five. A key given
        // twice keeps the last value.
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

namespace {

// Marks a field code inside a word; a private-use character no Exec line carries.
constexpr QChar kMark(0xE000);

// One argument of an Exec value; code is set for an argument that is a field code alone.
struct Token
{
    QString text;
    // Null for an ordinary word. When code is set, text is empty, so a token is never both a word
    // and a code.
    QChar code;
};

// False when the value is malformed.
bool execTokens(const QString &exec, QList<Token> &out)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString cur;
    bool haveArg = false, quoted = false;
    QChar code;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        // Inside quotes only the closing quote, the four backslash escapes and "%%" are special.
        // Any other percent sign, "%f" included, stays literal text.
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
        // Only a space separates words. Runs of spaces give no empty arguments, but an empty pair
        // of quotes does, because the quote sets haveArg.
        if (c == QLatin1Char(' ')) {
            if (haveArg || !code.isNull())
                out.append({haveArg ? cur : QString(), haveArg ? QChar() : code});
            cur.clear();
            haveArg = false;
            code = QChar();
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            haveArg = true;
        } else if (c == QLatin1Char('%')) {
            if (i + 1 == exec.size())
                return false;
            const QChar next = exec.at(++i);
            if (next == QLatin1Char('%')) {
                cur += next;
                haveArg = true;
            } else if (!QStringLiteral("fFuUdDnNickvm").contains(next)) {
                return false;
            } else if (!haveArg && cur.isEmpty() && (i + 1 == exec.size() || exec.at(i + 1) == QLatin1Char(' '))) {
                code = next; // stands alone: it is replaced by as many arguments as it names
            } else {
                // Inside a word ("--file=%f"): marked, and replaced by one value or none.
                cur += kMark;
                cur += next;
                haveArg = true;
            }
        } else if (reserved.contains(c)) {
            return false;
        } else {
            cur += c;
            haveArg = true;
        }
    }
    if (quoted)
        return false;
    if (haveArg || !code.isNull())
        out.append({haveArg ? cur : QString(), haveArg ? QChar() : code});
    return true;
}

QString asAddress(const QString &file)
{
    return file.startsWith(QLatin1Char('/')) ? QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded) : file;
}

} // namespace

QStringList execArguments(const QString &exec)
{
    QList<Token> tokens;
    if (!execTokens(exec, tokens))
        return {};
    QStringList out;
    for (const Token &t : tokens) {
        if (!t.code.isNull())
            continue;
        QString text = t.text;
        // Each mark is removed together with the letter after it, and the search resumes at the
        // same position, so "--file=%f" gives "--file=".
        for (qsizetype at = text.indexOf(kMark); at >= 0; at = text.indexOf(kMark, at))
            text.remove(at, 2);
        out.append(text);
    }
    return out;
}

QList<QStringList> execCommands(const Entry &entry, const QString &entryPath, const QStringList &files)
{
    QList<Token> tokens;
    // The program itself must be a word, so a value that starts with a lone field code gives no
    // command.
    if (!execTokens(entry.exec, tokens) || tokens.isEmpty() || !tokens.first().code.isNull())
        return {};
    bool takesFiles = false, takesOne = false;
    for (const Token &t : tokens) {
        if (QStringLiteral("fFuU").contains(t.code))
            takesFiles = true;
        if (t.code == QLatin1Char('f') || t.code == QLatin1Char('u'))
            takesOne = true;
        // Any file code inside a word counts both as taking files and as taking a single one,
        // because such a code is filled with one value only.
        for (qsizetype at = t.text.indexOf(kMark); at >= 0 && at + 1 < t.text.size();
             at = t.text.indexOf(kMark, at + 1)) {
            if (QStringLiteral("fFuU").contains(t.text.at(at + 1)))
                takesFiles = takesOne = true;
        }
    }
    // A code inside a word stands for one value.
    const auto inWord = [&](const QString &text, const QStringList &these) {
        QString out;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) != kMark || i + 1 == text.size()) {
                out += text.at(i);
                continue;
            }
            switch (text.at(++i).unicode()) {
            case 'f':
            case 'F':
                if (!these.isEmpty())
                    out += these.first();
                break;
            case 'u':
            case 'U':
                if (!these.isEmpty())
                    out += asAddress(these.first());
                break;
            case 'c': out += entry.name; break;
            case 'k': out += entryPath; break;
            default: break;
            }
        }
        return out;
    };
    const auto build = [&](const QStringList &these) {
        QStringList cmd;
        for (const Token &t : tokens) {
            switch (t.code.unicode()) {
            case 0: cmd.append(inWord(t.text, these)); break;
            case 'f':
                if (!these.isEmpty())
                    cmd.append(these.first());
                break;
            case 'F': cmd.append(these); break;
            case 'u':
                if (!these.isEmpty())
                    cmd.append(asAddress(these.first()));
                break;
            case 'U':
                for (const QString &f : these)
                    cmd.append(asAddress(f));
                break;
            case 'i':
                if (!entry.icon.isEmpty())
                    cmd << QStringLiteral("--icon") << entry.icon;
                break;
            case 'c': cmd.append(entry.name); break;
            case 'k': cmd.append(entryPath); break;
            default: break;
            }
        }
        // A program whose line names no files still gets them after its own arguments.
        if (!takesFiles)
            cmd.append(these);
        return cmd;
    };
    QList<QStringList> out;
    // With files a and b, "prog %f" gives two commands, ["prog", "a"] and ["prog", "b"], while
    // "prog %F" gives one, ["prog", "a", "b"]. With no files a single command is built, and %f
    // adds nothing to it.
    if (takesOne && files.size() > 1) {
        for (const QString &f : files)
            out.append(build({f}));
    } else {
        out.append(build(files));
    }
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
