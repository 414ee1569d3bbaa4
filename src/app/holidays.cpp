/*
 * Computes Danish holiday dates and the Danish date and clock texts used by the pages.
 * easterSunday finds Easter Sunday by integer arithmetic on the year. holidayRows derives the
 * movable feasts as fixed day offsets from Easter and adds four fixed dates at the turn of the
 * year, returning twelve rows in the order the holidays page shows them. Years outside
 * kFirstYear..kLastYear give an invalid date and no rows.
 */
#include "holidays.h"

namespace holidays {

bool isYearInRange(int year) { return year >= kFirstYear && year <= kLastYear; }

// Returns an invalid QDate outside the year range. Worked: 2024 gives a=10, b=0, c=1, k=20, p=6,
// q=5, M=24, N=5, d=4, e=5; 22+4+5=31 fits in March, so 31 March. 2025 gives d=23, e=6; 22+23+6=51
// exceeds 31, so April 23+6-9=20.
QDate easterSunday(int year)
{
    if (!isYearInRange(year))
        return {};
    const int a = year % 19, b = year % 4, c = year % 7;
    const int k = year / 100;
    const int p = (8 * k + 13) / 25;
    const int q = year / 400;
    const int M = (15 + k - p - q) % 30;
    const int N = (4 + k - q) % 7;
    const int d = (19 * a + M) % 30;
    const int e = (2 * b + 4 * c + 6 * d + N) % 7;
    // The two exceptions pull the date back by a week. With d=29 and e=6 the general rule would
    // give 26 April, and with d=28, e=6 and a>10 it would give 25 April.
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
    // Index 0 is Monday, matching QDate::dayOfWeek. Any value outside 1..7, such as the 0 from an
    // invalid date, gives an empty string. Each word ends in a space so it can stand before a
    // date.
    static const char *const words[] = {"Mandag ", "Tirsdag ", "Onsdag ", "Torsdag ", "Fredag ", "Lørdag ", "Søndag "};
    return isoWeekday >= 1 && isoWeekday <= 7 ? QString::fromUtf8(words[isoWeekday - 1]) : QString();
}

QString monthWord(int month)
{
    // Each word begins with a space so it can follow the day's "."; all are plain ASCII, so
    // Latin-1 decoding suffices.
    static const char *const words[] = {" Januar", " Februar", " Marts", " April", " Maj", " Juni",
                                        " Juli", " August", " September", " Oktober", " November", " December"};
    return month >= 1 && month <= 12 ? QString::fromLatin1(words[month - 1]) : QString();
}

QList<Row> holidayRows(int year)
{
    const QDate easter = easterSunday(year);
    if (!easter.isValid())
        return {};
    auto weekday = [](const QDate &d) { return weekdayWord(d.dayOfWeek()); };
    // Used only for the two days before Easter, which fall between 19 March and 23 April, so March
    // and April are the only months it needs.
    auto easterText = [&](const QDate &d) {
        return QString::number(d.day()) + (d.month() == 3 ? QStringLiteral(". Marts - ") : QStringLiteral(". April - "))
               + weekday(d);
    };
    auto movableText = [&](const QDate &d) {
        return QString::number(d.day()) + QStringLiteral(". ") + monthWord(d.month()) + QStringLiteral(" - ") + weekday(d);
    };
    auto fixedText = [&](const QDate &d, const char *prefix) { return QString::fromLatin1(prefix) + weekday(d); };

    QList<Row> rows;
    auto add = [&](const char *name, const QDate &d, const QString &text) { rows.append({QString::fromUtf8(name), d, text}); };
    const QDate skaertorsdag = easter.addDays(-3), langfredag = easter.addDays(-2);
    add("Skærtorsdag:", skaertorsdag, easterText(skaertorsdag));
    add("Langfredag:", langfredag, easterText(langfredag));
    // Offsets are days after Easter Sunday. 26 lands on a Friday and 39 on a Thursday; 49 and 50
    // are the Sunday and Monday seven weeks on.
    const std::pair<const char *, int> movable[] = {{"Påskedag:", 0},
                                                    {"Anden påskedag:", 1},
                                                    {"Store bededag:", 26},
                                                    {"Kristi himmelfartsdag: ", 39},
                                                    {"Pinsedag:", 49},
                                                    {"2. pinsedag:", 50}};
    for (const auto &[name, offset] : movable) {
        const QDate d = easter.addDays(offset);
        add(name, d, movableText(d));
    }
    // New Year's Day belongs to the following year, so for 2024 the last row is 1 January 2025.
    const QDate juleaften(year, 12, 24), juledag(year, 12, 25), juledag2(year, 12, 26), nytaar(year + 1, 1, 1);
    add("Juleaften:", juleaften, fixedText(juleaften, "24. December - "));
    add("1. Juledag:", juledag, fixedText(juledag, "25. December - "));
    add("2. juledag:", juledag2, fixedText(juledag2, "26. December - "));
    add("Nytårsdag:", nytaar, fixedText(nytaar, "01. Januar - "));
    return rows;
}

QString dateLine(const QDate &d)
{
    if (!d.isValid())
        return {};
    // Example: 31 March 2024 gives "Søndag 31. Marts 2024". The day is zero-padded to two digits,
    // so the 5th reads "05.".
    return weekdayWord(d.dayOfWeek()) + QStringLiteral("%1.").arg(d.day(), 2, 10, QLatin1Char('0')) + monthWord(d.month())
           + QLatin1Char(' ') + QString::number(d.year());
}

QString clockText(const QTime &t) { return t.toString(QStringLiteral("HH:mm:ss")); }

QString yearRangeText()
{
    return QStringLiteral("Helligdagene kan kun beregnes for årene %1 til %2.").arg(kFirstYear).arg(kLastYear);
}

} // namespace holidays
