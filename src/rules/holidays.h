#pragma once
// The Danish holidays of a year, today's date line and the clock text of the holidays
// page. Everything is computed from the calendar; nothing is stored.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

namespace holidays {

// Easter is computed with the Gregorian rule, which means nothing before 1583; the year
// field holds four digits.
constexpr int kFirstYear = 1583;
constexpr int kLastYear = 9999;
bool isYearInRange(int year);

// Easter Sunday by Gauss's method; an invalid date outside the accepted years.
QDate easterSunday(int year);

// "Mandag " .. "Søndag " by ISO weekday 1..7 (a trailing blank).
QString weekdayWord(int isoWeekday);
// " Januar" .. " December" by month 1..12 (a leading blank).
QString monthWord(int month);

// The twelve rows of the page in their order: Skærtorsdag, Langfredag, Påskedag, Anden
// påskedag, Store bededag, Kristi himmelfartsdag, Pinsedag, 2. pinsedag, Juleaften,
// 1. Juledag, 2. juledag, Nytårsdag (the one after the year's Christmas).
struct Row
{
    QString name; // the caption of the row
    QDate date;
    QString text; // the value shown
};
QList<Row> holidayRows(int year); // empty outside the accepted years
QStringList rowNames();
// A short remark for a row in a year, or empty: Store bededag is no public holiday from
// 2024 on, but keeps its row (its date is still asked for).
QString rowNote(int row, int year);

// "Torsdag 10. December 2026".
QString dateLine(const QDate &d);
// "09:05:07".
QString clockText(const QTime &t);

// The message when a year cannot be used.
QString yearRangeText();

} // namespace holidays
