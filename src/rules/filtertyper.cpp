/*
 * Holds the text search's file-type list and its filter index. The list is stored as three lines
 * per type (text, escaped mask, "1" or "0"), written by fileTypesToLines and read back by
 * fileTypesFromLines. The filter box shows ticked types only, so filterEntries, tickedIndex and
 * maskForFilter all count positions among ticked types alone and must stay in step. The index is
 * the fourth line of the find-options file, read by filterIndexFromFindOptions and written by
 * medFilterIndex.
 */
#include "filtertyper.h"

#include "platform/files.h"
#include "platform/textfile.h"

QList<FilType> defaultFileTypes()
{
    auto t = [](const char *text, const char *mask, bool selected) {
        return FilType{QString::fromUtf8(text), QString::fromLatin1(mask), selected};
    };
    return {t("Hjemmeside", "*.html", true), t("ASP", "*.asp", true),
            t("Includefile", "*.inc", true), t("ASA", "*.asa", true),
            t("StyleSheet", "*.css", true),  t("JavaScript", "*.js", true),
            t("VB script", "*.vbs", true),   t("Windows script files", "*.wsf", true),
            t("Batch", "*.bat", true),       t("Power Shell", "*.ps1", false),
            t("Rich Text", "*.rtf", true),   t("Tekstfil", "*.txt", true)};
}

QList<FilType> fileTypesFromLines(const QStringList &lines)
{
    QList<FilType> out;
    // The test i + 2 < size stops before a triple cut short: 7 lines give two types.
    for (qsizetype i = 0; i + 2 < lines.size(); i += 3)
        out.append({lines[i], platform::unescapeLineValue(lines[i + 1]), lines[i + 2] == QLatin1String("1")});
    return out;
}

QStringList fileTypesToLines(const QList<FilType> &types)
{
    QStringList out;
    for (const FilType &t : types)
        out << platform::lineCaption(t.text) << platform::escapeLineValue(t.mask)
            << QString::fromLatin1(t.selected ? "1" : "0");
    return out;
}

bool loadFileTypes(const QString &path, QList<FilType> &types)
{
    if (!platform::fileExists(path))
        return false;
    types = fileTypesFromLines(platform::readLines(path));
    return true;
}

bool saveFileTypes(const QString &path, const QList<FilType> &types)
{
    return platform::writeLines(path, fileTypesToLines(types));
}

QString normaliseType(const QString &input)
{
    if (input == QLatin1String("*.*"))
        return input;
    // lastIndexOf gives -1 when there is no dot, so mid(0) keeps the whole input: "txt" gives
    // "*.txt".
    return QStringLiteral("*.") + input.mid(input.lastIndexOf(QLatin1Char('.')) + 1);
}

QStringList filterEntries(const QList<FilType> &types)
{
    QStringList out;
    for (const FilType &t : types)
        if (t.selected)
            out << t.text + QStringLiteral(" (") + t.mask + QLatin1Char(')');
    return out;
}

int tickedIndex(const QList<FilType> &types, const QString &mask)
{
    int n = -1;
    for (const FilType &t : types) {
        if (!t.selected)
            continue;
        ++n;
        if (t.mask.compare(mask, Qt::CaseInsensitive) == 0)
            return n;
    }
    return -1;
}

QString maskForFilter(const QList<FilType> &types, int filterIndex)
{
    // Without a valid entry nothing is searched rather than some type the user did not pick.
    int n = -1;
    for (const FilType &t : types)
        if (t.selected && ++n == filterIndex)
            return t.mask;
    return {};
}

int filterIndexFromFindOptions(const QStringList &lines)
{
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        // value() gives an empty string past the end, which fails toInt, so fewer than four lines
        // give 0.
        const int v = lines.value(i).trimmed().toInt(&ok);
        if (!ok)
            return 0;
        if (i == 3)
            return v;
    }
    return 0;
}

QStringList medFilterIndex(QStringList lines, int filterIndex)
{
    while (lines.size() < 4)
        lines.append(QStringLiteral("0"));
    lines[3] = QString::number(filterIndex);
    return lines;
}
