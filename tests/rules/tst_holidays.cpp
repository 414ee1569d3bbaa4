// The holidays of a year, the date line and the clock text.
#include "rules/holidays.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The anonymous Gregorian algorithm (Meeus/Jones/Butcher), computed apart from the
// program's own rule.
QDate anonymousGregorianEaster(int y)
{
    // Worked for 2025: a=11, b=20, c=25, d=5, e=0, f=1 and g=6, so h=233%30=23. Then i=6, k=1,
    // l=20%7=6 and m=396/451=0, giving 143/31=4 for April and 143%31+1=20 for the day.
    const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(y, month, day);
}

// QList::value gives a default Row for an index out of range, so a missing row compares as empty
// text instead of failing.
QString row(int year, int index) { return holidays::holidayRows(year).value(index).text; }

} // namespace

class TestHolidays : public QObject
{
    Q_OBJECT
private slots:
    // Every year in the range is checked. The first mismatch stops the test with both dates in ISO
    // form, and each result must also be a Sunday.
    void easterAgreesWithAnIndependentRuleFrom1583To4099()
    {
        for (int y = 1583; y <= 4099; ++y) {
            const QDate expected = anonymousGregorianEaster(y);
            const QDate got = holidays::easterSunday(y);
            if (got != expected)
                QFAIL(qPrintable(u"year %1: %2, expected %3"_s.arg(y).arg(got.toString(Qt::ISODate),
                                                                          expected.toString(Qt::ISODate))));
            // QDate numbers Sunday as 7.
            QCOMPARE(got.dayOfWeek(), 7);
        }
    }

    void rowTexts_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        // 2025: Easter 20 April.
        QTest::newRow("2025 skærtorsdag") << 2025 << 0 << u"17. April - Torsdag "_s;
        QTest::newRow("2025 langfredag") << 2025 << 1 << u"18. April - Fredag "_s;
        QTest::newRow("2025 påskedag") << 2025 << 2 << u"20.  April - Søndag "_s;
        QTest::newRow("2025 anden påskedag") << 2025 << 3 << u"21.  April - Mandag "_s;
        QTest::newRow("2025 store bededag") << 2025 << 4 << u"16.  Maj - Fredag "_s;
        QTest::newRow("2025 himmelfart") << 2025 << 5 << u"29.  Maj - Torsdag "_s;
        QTest::newRow("2025 pinsedag") << 2025 << 6 << u"8.  Juni - Søndag "_s;
        QTest::newRow("2025 2. pinsedag") << 2025 << 7 << u"9.  Juni - Mandag "_s;
        QTest::newRow("2025 juleaften") << 2025 << 8 << u"24. December - Onsdag "_s;
        QTest::newRow("2025 1. juledag") << 2025 << 9 << u"25. December - Torsdag "_s;
        QTest::newRow("2025 2. juledag") << 2025 << 10 << u"26. December - Fredag "_s;
        // The New Year's Day after the year's Christmas: 1 January 2026 is a Thursday.
        QTest::newRow("2025 nytårsdag") << 2025 << 11 << u"01. Januar - Torsdag "_s;
        // 2008, Easter 23 March: Ascension and Whitsun move into May.
        QTest::newRow("2008 himmelfart") << 2008 << 5 << u"1.  Maj - Torsdag "_s;
        // Whitsun is 49 days after Easter: 23 March plus 8 days is 31 March, plus 30 is 30 April,
        // plus 11 more is 11 May.
        QTest::newRow("2008 pinsedag") << 2008 << 6 << u"11.  Maj - Søndag "_s;
        QTest::newRow("2008 2. pinsedag") << 2008 << 7 << u"12.  Maj - Mandag "_s;
        // 2018, Easter 1 April: the two days before fall in March.
        QTest::newRow("2018 skærtorsdag") << 2018 << 0 << u"29. Marts - Torsdag "_s;
        QTest::newRow("2018 langfredag") << 2018 << 1 << u"30. Marts - Fredag "_s;
        // 2024, Easter 31 March.
        QTest::newRow("2024 anden påskedag") << 2024 << 3 << u"1.  April - Mandag "_s;
        // Store bededag is 26 days after Easter: 31 March 2024 gives 26 April, and 20 April 2025
        // gives 16 May.
        QTest::newRow("2024 store bededag") << 2024 << 4 << u"26.  April - Fredag "_s;
        // The exceptions of the rule.
        QTest::newRow("1981 d=29 e=6") << 1981 << 2 << u"19.  April - Søndag "_s;
        // The rows named by d and e land on 19 and 18 April. The loop above checks these years
        // against the independent rule as well.
        QTest::newRow("1954 d=28 e=6 a>10") << 1954 << 2 << u"18.  April - Søndag "_s;
        // 2285, the earliest Easter (22 March).
        QTest::newRow("2285 påskedag") << 2285 << 2 << u"22.  Marts - Søndag "_s;
        // Ascension is 39 days after Easter: 22 March plus 9 days is 31 March, plus 30 is 30
        // April.
        QTest::newRow("2285 himmelfart") << 2285 << 5 << u"30.  April - Torsdag "_s;
        QTest::newRow("2285 pinsedag") << 2285 << 6 << u"10.  Maj - Søndag "_s;
        // The last year: its New Year's Day lies in year 10000.
        QTest::newRow("9999 nytårsdag") << 9999 << 11 << u"01. Januar - Lørdag "_s;
    }
    void rowTexts()
    {
        QFETCH(int, year);
        QFETCH(int, row);
        QFETCH(QString, text);
        // ::row names the file-level helper, because the fetched int called row shadows it here.
        QCOMPARE(::row(year, row), text);
    }

    void rowNamesAndOrder()
    {
        QStringList names;
        for (const holidays::Row &r : holidays::holidayRows(2025))
            names << r.name;
        // Each name carries its colon, and Kristi himmelfartsdag alone also has a trailing space.
        QCOMPARE(names,
                 QStringList({u"Skærtorsdag:"_s, u"Langfredag:"_s, u"Påskedag:"_s, u"Anden påskedag:"_s,
                              u"Store bededag:"_s, u"Kristi himmelfartsdag: "_s, u"Pinsedag:"_s, u"2. pinsedag:"_s,
                              u"Juleaften:"_s, u"1. Juledag:"_s, u"2. juledag:"_s, u"Nytårsdag:"_s}));
    }

    void yearsOutsideTheRuleGiveNothing_data()
    {
        QTest::addColumn<int>("year");
        // The years lie just outside 1583 to 9999 and further out on both sides.
        for (int y : {-10, -1, 0, 1, 1582, 10000, 10009})
            QTest::newRow(qPrintable(QString::number(y))) << y;
    }
    void yearsOutsideTheRuleGiveNothing()
    {
        QFETCH(int, year);
        // All three functions must agree on the range: an invalid date, no rows, and false.
        QVERIFY(!holidays::easterSunday(year).isValid());
        QVERIFY(holidays::holidayRows(year).isEmpty());
        QVERIFY(!holidays::isYearInRange(year));
    }

    void dateLineAndClock()
    {
        // The date line gives the Danish weekday, a two-digit day with a dot, the month name and
        // the year.
        QCOMPARE(holidays::dateLine(QDate(2026, 12, 10)), u"Torsdag 10. December 2026"_s);
        QCOMPARE(holidays::dateLine(QDate(2026, 3, 1)), u"Søndag 01. Marts 2026"_s);
        // clockText pads every field to two digits, in 24-hour form.
        QCOMPARE(holidays::clockText(QTime(9, 5, 7)), u"09:05:07"_s);
        QCOMPARE(holidays::clockText(QTime(0, 0, 0)), u"00:00:00"_s);
        QCOMPARE(holidays::clockText(QTime(23, 59, 59)), u"23:59:59"_s);
    }
};

QTEST_GUILESS_MAIN(TestHolidays)
#include "tst_holidays.moc"
