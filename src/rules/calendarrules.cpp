/*
 * Turns the calendar window's field texts into dates, and dates into note names, folder names and
 * difference texts. Typed numbers are cleaned by cleanNumberField and laid onto the shown date by
 * applyTypedDate, or checked as plain digits by dateFromFields; dateDifference counts whole months
 * through monthsAfter.
 */
#include "calendarrules.h"

#include "platform/winpath.h"

#include <limits>

namespace calendarrules {

int cleanNumberField(const QString &text)
{
    QString digits;
    for (QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    if (digits.isEmpty())
        return 0;
    bool ok = false;
    // More than 18 digits could overflow a qint64, so such input skips the parse and, like any
    // value above the int range, becomes the largest int; "-1a2" gives -12, "x-5" gives 5.
    qint64 value = digits.size() <= 18 ? digits.toLongLong(&ok) : 0;
    if (!ok || value > std::numeric_limits<int>::max())
        value = std::numeric_limits<int>::max();
    return text.startsWith(QLatin1Char('-')) ? -int(value) : int(value);
}

TypedDate applyTypedDate(const QDate &current, int day, int month, int year)
{
    TypedDate out{current, false};
    QDate d = current;
    if (!d.isValid())
        return out;
    // A real date is taken whole: step by step, 29-2-2024 typed while a 28-day month of
    // another year is shown would lose its day on the way.
    if (year >= kFirstYear && year <= kLastYear && QDate::isValid(year, month, day)) {
        out.date = QDate(year, month, day);
        return out;
    }
    // Otherwise each part is tried alone. Showing 31-1-2023 and typing 0, 2, 2024: day 0 is
    // skipped, month 2 clamps to 28-2-2023, year 2024 gives 28-2-2024. A year of 0, as an empty
    // field cleans to, sets yearRefused.
    if (day >= 1 && day <= d.daysInMonth())
        d = QDate(d.year(), d.month(), day);
    if (month >= 1 && month <= 12)
        d = QDate(d.year(), month, std::min(d.day(), QDate(d.year(), month, 1).daysInMonth()));
    if (year >= kFirstYear && year <= kLastYear)
        d = QDate(year, d.month(), std::min(d.day(), QDate(year, d.month(), 1).daysInMonth()));
    else
        out.yearRefused = true;
    out.date = d;
    return out;
}

QDate dateFromFields(const QString &day, const QString &month, const QString &year)
{
    auto number = [](const QString &s, int maxDigits) {
        const QString t = s.trimmed();
        // Up to maxDigits plain digits, else -1, which QDate rejects as a month or day; four
        // digits keep the year at most 9999.
        if (t.isEmpty() || t.size() > maxDigits)
            return -1;
        for (QChar c : t) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return -1;
        }
        return t.toInt();
    };
    const int y = number(year, 4);
    if (y < kFirstYear)
        return {};
    return QDate(y, number(month, 2), number(day, 2));
}

QString shortDate(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString(); }

QString noteFileName(const QDate &d) { return shortDate(d) + QStringLiteral(".txt"); }

QStringList datedFolderParts(const QDate &d)
{
    static const char *const months[] = {"Januar", "Februar", "Marts",     "April",   "Maj",      "Juni",
                                         "Juli",   "August",  "September", "Oktober", "November", "December"};
    // Sunday first, as the week is numbered there.
    static const char *const weekdays[] = {"Søndag", "Mandag", "Tirsdag", "Onsdag", "Torsdag", "Fredag", "Lørdag"};
    if (!d.isValid())
        return {};
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday), so % 7 maps Sunday to index 0; the year is not
    // zero-padded.
    return {QString::number(d.year()), two(d.month()) + QLatin1Char(' ') + QString::fromLatin1(months[d.month() - 1]),
            two(d.day()) + QLatin1Char(' ') + QString::fromUtf8(weekdays[d.dayOfWeek() % 7])};
}

QStringList datedFolderList(const QString &calendarFolder, const QDate &d)
{
    QStringList list;
    const QChar drive = winpath::driveLetter(calendarFolder);
    // "C:\Kalender" with 30-10-2013 gives "C:", "C:\Kalender", then the year, month and day
    // folders joined below it; without a drive letter the first item is left out.
    if (!drive.isNull())
        list << QString(drive) + QLatin1Char(':');
    list << calendarFolder;
    QString folder = calendarFolder;
    for (const QString &part : datedFolderParts(d)) {
        folder = winpath::join(folder, part);
        list << folder;
    }
    return list;
}

namespace {

// The date n months after d, on d's day or the last day of that month.
QDate monthsAfter(const QDate &d, int n)
{
    const int index = d.month() - 1 + n;
    // index is zero-based from d's month: 31-1-2023 plus 1 gives index 1, February 2023, and the
    // day clamps to 28.
    const QDate first(d.year() + index / 12, index % 12 + 1, 1);
    return QDate(first.year(), first.month(), std::min(d.day(), first.daysInMonth()));
}

} // namespace

Difference dateDifference(const QDate &a, const QDate &b)
{
    Difference out;
    if (!a.isValid() || !b.isValid())
        return out;
    const QDate from = std::min(a, b), to = std::max(a, b);
    int n = (to.year() - from.year()) * 12 + (to.month() - from.month());
    // Counting by year and month alone overshoots when to's day comes before from's: 31-1-2023 to
    // 1-3-2023 first gives 2, but 31-3 is past 1-3, so 1 month, anchor 28-2-2023, 1 day, 29 in
    // all.
    if (monthsAfter(from, n) > to)
        --n;
    const QDate anchor = monthsAfter(from, n);
    out.years = n / 12;
    out.months = n % 12;
    out.days = int(anchor.daysTo(to));
    out.totalDays = from.daysTo(to);
    return out;
}

QString dateDiffParameters(const QString &resultPath, const QStringList &first, const QStringList &second)
{
    return QLatin1Char('"') + resultPath + QStringLiteral("\" ") + first.join(QLatin1Char('-')) + QLatin1Char(' ')
           + second.join(QLatin1Char('-'));
}

bool dateDiffTexts(const QStringList &lines, ResultTexts &out)
{
    if (lines.size() < 4)
        return false;
    QStringList v;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const QString t = lines.at(i).trimmed();
        t.toLongLong(&ok);
        if (!ok)
            return false;
        v << t;
    }
    out.yearsMonthsDays =
        v[0] + QStringLiteral(" år, ") + v[1]
        + (v[1] == QLatin1String("1") ? QStringLiteral(" måned samt ") : QStringLiteral(" måneder samt ")) + v[2]
        + (v[2] == QLatin1String("1") ? QStringLiteral(" dag.") : QStringLiteral(" dage."));
    out.totalDays = v[3] + QStringLiteral(" dage ialt.");
    return true;
}

} // namespace calendarrules
