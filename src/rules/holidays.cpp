/*
 * Computes a year's Danish holiday table from Easter Sunday plus fixed day offsets and the fixed
 * Christmas and New Year dates, and formats dates and times in Danish words. holidayRows combines
 * easterSunday, rowNames and the weekday and month words. dateLine and clockText serve the page's
 * date and clock. Years outside kFirstYear..kLastYear give an empty result.
 */
#include "holidays.h"

namespace holidays {

bool isYearInRange(int year) { return year >= kFirstYear && year <= kLastYear; }

QDate easterSunday(int year)
{
    if (!isYearInRange(year))
        return {};
    // Worked for 2024: a=10, b=0, c=1, k=20, p=6, q=5, M=24, N=5, d=4, e=5; 22+4+5=31, so Easter
    // is 31 March.
    const int a = year % 19, b = year % 4, c = year % 7;
    const int k = year / 100;
    const int p = (8 * k + 13) / 25;
    const int q = year / 400;
    const int M = (15 + k - p - q) % 30;
    const int N = (4 + k - q) % 7;
    const int d = (19 * a + M) % 30;
    const int e = (2 * b + 4 * c + 6 * d + N) % 7;
    // The method's two exceptions move a date that would otherwise fall on 26 or 25 April back one
    // week.
    if (d == 29 && e == 6)
        return QDate(year, 4, 19);
    if (d == 28 && e == 6 && a > 10)
        return QDate(year, 4, 18);
    if (22 + d + e <= 31)
        return QDate(year, 3, 22 + d + e);
    return QDate(year, 4, d + e - 9);
}

QString weekdayWord(int isoWeekday)
{
    // Read as UTF-8 because two of the words hold ø; the month words below are plain ASCII and are
    // read as Latin-1.
    static const char *const words[] = {"Mandag ", "Tirsdag ", "Onsdag ", "Torsdag ", "Fredag ", "Lørdag ", "Søndag "};
    return isoWeekday >= 1 && isoWeekday <= 7 ? QString::fromUtf8(words[isoWeekday - 1]) : QString();
}

QString monthWord(int month)
{
    static const char *const words[] = {" Januar", " Februar", " Marts",     " April",   " Maj",      " Juni",
                                        " Juli",   " August",  " September", " Oktober", " November", " December"};
    return month >= 1 && month <= 12 ? QString::fromLatin1(words[month - 1]) : QString();
}

QStringList rowNames()
{
    static const char *const names[] = {
        "Skærtorsdag:", "Langfredag:",  "Påskedag:",  "Anden påskedag:", "Store bededag:", "Kristi himmelfartsdag: ",
        "Pinsedag:",    "2. pinsedag:", "Juleaften:", "1. Juledag:",     "2. juledag:",    "Nytårsdag:"};
    QStringList out;
    for (const char *name : names)
        out << QString::fromUtf8(name);
    return out;
}

QString rowNote(int row, int year)
{
    // Row 4 is Store bededag in rowNames' order.
    return row == 4 && year >= 2024 ? QStringLiteral("(ikke helligdag fra 2024)") : QString();
}

QList<Row> holidayRows(int year)
{
    const QDate easter = easterSunday(year);
    if (!easter.isValid())
        return {};
    auto weekday = [](const QDate &d) { return weekdayWord(d.dayOfWeek()); };
    // Days from Easter Sunday of the eight movable rows.
    const int offsets[] = {-3, -2, 0, 1, 26, 39, 49, 50};
    const QStringList names = rowNames();
    QList<Row> rows;
    for (int i = 0; i < 8; ++i) {
        // Easter lies between 22 March and 25 April, so the two days before it fall only in March
        // or April, the two cases the text tells apart. For 2024 the offsets give 28 and 29 March,
        // then 26 April for offset 26 and 9 May for offset 39.
        const QDate d = easter.addDays(offsets[i]);
        // The two days before Easter are written with the month spelled out by itself.
        const QString text =
            i < 2 ? QString::number(d.day())
                        + (d.month() == 3 ? QStringLiteral(". Marts - ") : QStringLiteral(". April - "))
                  : QString::number(d.day()) + QStringLiteral(". ") + monthWord(d.month()) + QStringLiteral(" - ");
        rows.append({names[i], d, text + weekday(d)});
    }
    const std::pair<QDate, const char *> fixed[] = {{QDate(year, 12, 24), "24. December - "},
                                                    {QDate(year, 12, 25), "25. December - "},
                                                    {QDate(year, 12, 26), "26. December - "},
                                                    // The New Year's Day after the year's Christmas.
                                                    {QDate(year + 1, 1, 1), "01. Januar - "}};
    for (const auto &[d, prefix] : fixed)
        rows.append({names[rows.size()], d, QString::fromLatin1(prefix) + weekday(d)});
    return rows;
}

QString dateLine(const QDate &d)
{
    if (!d.isValid())
        return {};
    // The day is padded to two digits between the weekday's trailing blank and the month's leading
    // blank: 3 December 2026 gives "Torsdag 03. December 2026".
    return weekdayWord(d.dayOfWeek()) + QStringLiteral("%1.").arg(d.day(), 2, 10, QLatin1Char('0'))
           + monthWord(d.month()) + QLatin1Char(' ') + QString::number(d.year());
}

// A 24-hour clock with every field padded to two digits.
QString clockText(const QTime &t) { return t.toString(QStringLiteral("HH:mm:ss")); }

QString yearRangeText()
{
    return QStringLiteral("Helligdagene kan kun beregnes for årene %1 til %2.").arg(kFirstYear).arg(kLastYear);
}

} // namespace holidays
