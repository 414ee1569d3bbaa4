#pragma once
// Date rules of the calendar window: the typed day/month/year fields, the dated folders,
// the day-note file names and the difference between two dates with its texts.
#include <QDate>
#include <QString>
#include <QStringList>

namespace calendarrules {

// Years the calendar shows (the year field holds four digits).
constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;

// A typed number field: every character but 0-9 dropped, empty gives 0, a leading "-"
// negates. Numbers too long for an int become the largest int (never taken as a date part).
int cleanNumberField(const QString &text);

// The date after "Opdater" with the cleaned numbers, applied day, month, year in that
// order. A value below 1, a month above 12, a day above the days of the current month or a
// year above kLastYear is not taken. A month or year change that would leave the day past
// the end of its month moves it to the month's last day.
struct TypedDate
{
    QDate date;
    bool yearRefused = false; // the year was typed but could not be used
};
TypedDate applyTypedDate(const QDate &current, int day, int month, int year);

// The date the three field texts name when they are plain numbers of a real date;
// an invalid date otherwise.
QDate dateFromFields(const QString &day, const QString &month, const QString &year);

// "dd-MM-yyyy", the short date used for note names and the "I dag" buttons.
QString shortDate(const QDate &d);
// The note file of a date: "30-10-2013.txt".
QString noteFileName(const QDate &d);

// The three folder names below the calendar folder: "2013", "10 Oktober", "30 Onsdag".
QStringList datedFolderParts(const QDate &d);
// The list handed to the explorer: the drive ("C:"), the calendar folder, then the year,
// month and day folders.
QStringList datedFolderList(const QString &calendarFolder, const QDate &d);

// The whole years, remaining months and days from the earlier to the later date, and
// the days in all. Months are counted from the earlier date's day; where that day does not
// exist in a month, the month's last day stands for it.
struct Difference
{
    int years = 0;
    int months = 0;
    int days = 0;
    qint64 totalDays = 0;
};
Difference dateDifference(const QDate &a, const QDate &b);

// The parameters of the script: the quoted result path and the two dates as "d-m-y".
QString dateDiffParameters(const QString &resultPath, const QStringList &first, const QStringList &second);

// The two result texts from the four lines of the result file; false when the lines are not
// four whole numbers.
struct ResultTexts
{
    QString yearsMonthsDays;
    QString totalDays;
};
bool dateDiffTexts(const QStringList &lines, ResultTexts &out);

} // namespace calendarrules
