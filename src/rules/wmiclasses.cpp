/*
 * Filters the lines of a class list down to plain class names and builds the script file name for
 * a class; classList tests each trimmed line with isClassName.
 */
#include "wmiclasses.h"

namespace wmiclasses {

bool isClassName(const QString &name)
{
    // The loop below accepts digits anywhere, so a leading digit must be caught here.
    if (name.isEmpty() || name.at(0).isDigit())
        return false;
    for (const QChar c : name) {
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                           || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                           || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_');
        if (!plain)
            return false;
    }
    return true;
}

QStringList classList(QStringList lines)
{
    // Only one trailing empty line is dropped; any other empty line fails isClassName.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QStringList out;
    for (const QString &line : lines) {
        const QString name = line.trimmed();
        if (isClassName(name))
            out.append(name);
    }
    return out;
}

QString scriptFileName(const QString &className, bool html)
{
    return className + (html ? QStringLiteral("_Html.vbs") : QStringLiteral(".vbs"));
}

} // namespace wmiclasses
