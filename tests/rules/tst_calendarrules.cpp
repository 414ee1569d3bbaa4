// The calendar's date rules, and the date-difference script run by /bin/sh against the
// same rule.
#include "rules/calendarrules.h"
#include "testenv.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

using namespace Qt::StringLiterals;
using calendarrules::Difference;

// Registers Difference with Qt's meta-type system, so that QTest::addColumn<Difference> and QFETCH
// can carry it through the data table.
Q_DECLARE_METATYPE(Difference)

namespace {

// The script path comes from the source program folder, decoded from local 8-bit bytes.
QString script() { return QString::fromLocal8Bit(TestEnv::sourceProgramDir()) + u"/scripts/datediff.vbs"_s; }

// Runs the script; the result file's bytes, or a null array when it wrote none.
QByteArray runScript(const QStringList &args, int *exitCode = nullptr)
{
    // The temporary folder is new and empty for each run and is removed when the function returns,
    // so the file count below sees only what this run wrote.
    QTemporaryDir dir;
    const QString out = dir.filePath(u"datediff.txt"_s);
    QProcess p;
    // The script gets the result file's path first and the date arguments after it.
    p.start(u"/bin/sh"_s, QStringList{script(), out} + args);
    // On a timeout the text "timeout" is returned; it never equals a real result, so the
    // comparison fails and shows that text.
    if (!p.waitForFinished(10000))
        return "timeout";
    if (exitCode)
        *exitCode = p.exitCode();
    QFile f(out);
    // When no result file was written, a null array is returned; scriptWritesNothingForBadDates
    // compares against exactly that.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Only the result file is left behind: no temporary file.
    if (QDir(dir.path()).entryList(QDir::Files).size() != 1)
        return "stray files";
    return f.readAll();
}

} // namespace

class TestCalendarRules : public QObject
{
    Q_OBJECT
private slots:
    // The rows show that cleanNumberField keeps only digits and a leading minus: "1-2" gives 12
    // because the inner minus is dropped, and "5a" gives 5. Overflow clamps to INT_MAX, and a
    // negative overflow clamps to -INT_MAX, not INT_MIN.
    void cleanNumberField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << u"12"_s << 12;
        QTest::newRow("pasted letters") << u"5a"_s << 5;
        QTest::newRow("letters only") << u"abc"_s << 0;
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("negative") << u"-1"_s << -1;
        QTest::newRow("minus inside") << u"1-2"_s << 12;
        QTest::newRow("leading zeros") << u"007"_s << 7;
        QTest::newRow("too long") << u"99999999999999999999"_s << std::numeric_limits<int>::max();
        QTest::newRow("too long negative") << u"-99999999999"_s << -std::numeric_limits<int>::max();
    }
    void cleanNumberField()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(calendarrules::cleanNumberField(text), value);
    }

    void applyTypedDate_data()
    {
        QTest::addColumn<QDate>("current");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("expected");
        QTest::addColumn<bool>("yearRefused");
        const QDate oct30(2013, 10, 30);
        QTest::newRow("all taken") << oct30 << 5 << 3 << 2020 << QDate(2020, 3, 5) << false;
        QTest::newRow("month 13 not taken") << oct30 << 30 << 13 << 2013 << oct30 << false;
        QTest::newRow("day 0 not taken") << oct30 << 0 << 10 << 2013 << oct30 << false;
        // September has 30 days, so day 31 is not taken and the date stays 1 September.
        QTest::newRow("day past the current month")
            << QDate(2013, 9, 1) << 31 << 9 << 2013 << QDate(2013, 9, 1) << false;
        // A real date typed whole is taken whole, whatever month is shown.
        QTest::newRow("31 March from February") << QDate(2024, 2, 1) << 31 << 3 << 2024 << QDate(2024, 3, 31) << false;
        QTest::newRow("29 February 2024 from December 2026")
            << QDate(2026, 12, 1) << 29 << 2 << 2024 << QDate(2024, 2, 29) << false;
        // A date that is not real is taken part by part, as far as each part fits.
        QTest::newRow("day checked before the month")
            << QDate(2013, 2, 1) << 31 << 4 << 2013 << QDate(2013, 4, 1) << false;
        // Day 31 fits the current October, so it is kept. The move to November then clamps it to
        // 30.
        QTest::newRow("31 into a 30-day month")
            << QDate(2013, 10, 31) << 31 << 11 << 2013 << QDate(2013, 11, 30) << false;
        // Changing the year from 2024 to the common year 2023 clamps 29 February to 28 February.
        QTest::newRow("29 February into a common year")
            << QDate(2024, 2, 29) << 29 << 2 << 2023 << QDate(2023, 2, 28) << false;
        // A refused year still lets the day and month through, so 1 January is taken in the
        // current year 2013. The valid years run from 1 to 9999, as the rows for 0, -1, 10000,
        // 9999 and 1 show.
        QTest::newRow("year 0") << oct30 << 1 << 1 << 0 << QDate(2013, 1, 1) << true;
        QTest::newRow("year -1") << oct30 << 1 << 1 << -1 << QDate(2013, 1, 1) << true;
        QTest::newRow("year 10000") << oct30 << 30 << 10 << 10000 << oct30 << true;
        QTest::newRow("year 9999") << oct30 << 31 << 12 << 9999 << QDate(9999, 12, 31) << false;
        QTest::newRow("year 1") << oct30 << 1 << 1 << 1 << QDate(1, 1, 1) << false;
    }
    void applyTypedDate()
    {
        QFETCH(QDate, current);
        QFETCH(int, day);
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(QDate, expected);
        QFETCH(bool, yearRefused);
        const calendarrules::TypedDate got = calendarrules::applyTypedDate(current, day, month, year);
        QCOMPARE(got.date, expected);
        QCOMPARE(got.yearRefused, yearRefused);
    }

    // Unlike cleanNumberField, dateFromFields refuses "5a" outright. An empty field, 30 February,
    // month 13 and years outside 1..9999 also give an invalid QDate.
    void fieldsNameADateOnlyWhenPlainAndReal()
    {
        QCOMPARE(calendarrules::dateFromFields(u"1"_s, u"1"_s, u"2024"_s), QDate(2024, 1, 1));
        QCOMPARE(calendarrules::dateFromFields(u"09"_s, u"08"_s, u"2021"_s), QDate(2021, 8, 9));
        for (const auto &[d, m, y] : {std::tuple{u"5a"_s, u"1"_s, u"2024"_s},
                                      {u"30"_s, u"2"_s, u"2024"_s},
                                      {u"1"_s, u"1"_s, u"0"_s},
                                      {u"1"_s, u"1"_s, u"-1"_s},
                                      {u"1"_s, u"1"_s, u"10000"_s},
                                      {QString(), u"1"_s, u"2024"_s},
                                      {u"1"_s, u"13"_s, u"2024"_s}})
            QVERIFY2(!calendarrules::dateFromFields(d, m, y).isValid(), qPrintable(d + u'-' + m + u'-' + y));
    }

    // Note names are dd-MM-yyyy.txt. Folder parts are the year, then "MM Month" and "dd Weekday"
    // in Danish. The year is not zero-padded, as 812 shows.
    void namesOfNotesAndDatedFolders()
    {
        QCOMPARE(calendarrules::noteFileName(QDate(2013, 10, 30)), u"30-10-2013.txt"_s);
        QCOMPARE(calendarrules::shortDate(QDate(2024, 1, 5)), u"05-01-2024"_s);
        QCOMPARE(calendarrules::datedFolderParts(QDate(2013, 10, 30)),
                 QStringList({u"2013"_s, u"10 Oktober"_s, u"30 Onsdag"_s}));
        QCOMPARE(calendarrules::datedFolderParts(QDate(2026, 12, 13)),
                 QStringList({u"2026"_s, u"12 December"_s, u"13 Søndag"_s}));
        QCOMPARE(calendarrules::datedFolderParts(QDate(812, 5, 2)).first(), u"812"_s);
        // The list starts at the drive and goes down one level per entry, each entry extending the
        // one before it.
        QCOMPARE(calendarrules::datedFolderList(u"C:\\Vedrolin\\ole\\Kalender"_s, QDate(2024, 1, 1)),
                 QStringList({u"C:"_s, u"C:\\Vedrolin\\ole\\Kalender"_s, u"C:\\Vedrolin\\ole\\Kalender\\2024"_s,
                              u"C:\\Vedrolin\\ole\\Kalender\\2024\\01 Januar"_s,
                              u"C:\\Vedrolin\\ole\\Kalender\\2024\\01 Januar\\01 Mandag"_s}));
    }

    // Difference holds years, months, days and totalDays. The "reversed" row shows that the order
    // of the two dates does not change the result.
    void difference_data()
    {
        QTest::addColumn<QDate>("a");
        QTest::addColumn<QDate>("b");
        QTest::addColumn<Difference>("expected");
        QTest::newRow("same day") << QDate(2024, 1, 1) << QDate(2024, 1, 1) << Difference{0, 0, 0, 0};
        QTest::newRow("one of each") << QDate(2023, 1, 1) << QDate(2024, 2, 2) << Difference{1, 1, 1, 397};
        QTest::newRow("reversed") << QDate(2024, 2, 2) << QDate(2023, 1, 1) << Difference{1, 1, 1, 397};
        // Adding one month to 31 January clamps to 28 February, and one more day reaches 1 March:
        // 0 years, 1 month, 1 day, 29 days in total.
        QTest::newRow("31 January to 1 March") << QDate(2023, 1, 31) << QDate(2023, 3, 1) << Difference{0, 1, 1, 29};
        QTest::newRow("31 January to 28 February")
            << QDate(2023, 1, 31) << QDate(2023, 2, 28) << Difference{0, 1, 0, 28};
        // From a leap day to 28 February of the next year counts as one whole year of 365 days.
        QTest::newRow("leap day to next year") << QDate(2024, 2, 29) << QDate(2025, 2, 28) << Difference{1, 0, 0, 365};
        // Eleven months from 8 September 2020 reach 8 August 2021, and one more day reaches 9
        // August: 335 days in total.
        QTest::newRow("day before the month day")
            << QDate(2020, 9, 8) << QDate(2021, 8, 9) << Difference{0, 11, 1, 335};
        QTest::newRow("across the year") << QDate(2025, 12, 31) << QDate(2026, 1, 1) << Difference{0, 0, 1, 1};
        QTest::newRow("whole range") << QDate(1, 1, 1) << QDate(9999, 12, 31) << Difference{9998, 11, 30, 3652058};
    }
    // The script is given unpadded d-m-yyyy dates. Its file must hold four CRLF-ended lines that
    // match the C++ result.
    void difference()
    {
        QFETCH(QDate, a);
        QFETCH(QDate, b);
        QFETCH(Difference, expected);
        const Difference got = calendarrules::dateDifference(a, b);
        QCOMPARE(QList<qint64>({got.years, got.months, got.days, got.totalDays}),
                 QList<qint64>({expected.years, expected.months, expected.days, expected.totalDays}));
        // The script counts the same way.
        const QByteArray written = runScript({u"%1-%2-%3"_s.arg(a.day()).arg(a.month()).arg(a.year()),
                                              u"%1-%2-%3"_s.arg(b.day()).arg(b.month()).arg(b.year())});
        QCOMPARE(
            written,
            u"%1\r\n%2\r\n%3\r\n%4\r\n"_s.arg(got.years).arg(got.months).arg(got.days).arg(got.totalDays).toLatin1());
    }

    // a moves 37 days per step and b moves 53 days per step, starting 400 days later, so the gap
    // grows by 16 days each time. a is written unpadded and b zero-padded, so the script sees both
    // forms.
    void scriptAgreesOverAWalkOfDates()
    {
        // One script run per pair is slow; a coarse walk over month ends and leap years.
        const QDate start(2019, 12, 28);
        for (int i = 0; i < 40; ++i) {
            const QDate a = start.addDays(i * 37), b = start.addDays(i * 53 + 400);
            const Difference got = calendarrules::dateDifference(a, b);
            const QByteArray written = runScript({a.toString(u"d-M-yyyy"_s), b.toString(u"dd-MM-yyyy"_s)});
            QCOMPARE(written, u"%1\r\n%2\r\n%3\r\n%4\r\n"_s.arg(got.years)
                                  .arg(got.months)
                                  .arg(got.days)
                                  .arg(got.totalDays)
                                  .toLatin1());
        }
    }

    // Every row must leave no result file and give a non-zero exit code. This covers an impossible
    // date, letters, years outside 1..9999, empty fields, shell syntax and a missing second date.
    void scriptWritesNothingForBadDates_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("30 February") << QStringList{u"30-2-2024"_s, u"1-1-2024"_s};
        QTest::newRow("letters") << QStringList{u"5a-1-2024"_s, u"1-1-2024"_s};
        QTest::newRow("year 0") << QStringList{u"1-1-0"_s, u"1-1-2024"_s};
        QTest::newRow("negative year") << QStringList{u"1-1--1"_s, u"1-1-2024"_s};
        QTest::newRow("five digits") << QStringList{u"1-1-10000"_s, u"1-1-2024"_s};
        QTest::newRow("month 13") << QStringList{u"1-13-2024"_s, u"1-1-2024"_s};
        QTest::newRow("empty") << QStringList{u"--"_s, u"1-1-2024"_s};
        QTest::newRow("shell text") << QStringList{u"$(touch x)-1-2024"_s, u"1-1-2024"_s};
        QTest::newRow("one date") << QStringList{u"1-1-2024"_s};
    }
    // Both conditions are required: a null result alone could also come from a script that failed
    // for some other reason and still exited 0.
    void scriptWritesNothingForBadDates()
    {
        QFETCH(QStringList, args);
        int code = 0;
        QCOMPARE(runScript(args, &code), QByteArray());
        QVERIFY(code != 0);
    }

    // The parameters put the result path in quotes and join each date's fields with '-',
    // unchecked, so "5a" passes through unchanged.
    void parametersAndResultTexts()
    {
        QCOMPARE(calendarrules::dateDiffParameters(u"C:\\Vedrolin\\ole\\Egenskaber\\datediff.txt"_s,
                                                   {u"1"_s, u"2"_s, u"2024"_s}, {u"5a"_s, u"12"_s, u"2025"_s}),
                 u"\"C:\\Vedrolin\\ole\\Egenskaber\\datediff.txt\" 1-2-2024 5a-12-2025"_s);
        // The cases show singular and plural: "1 måned" and "1 dag" against "11 måneder" and "0
        // dage". The total line always says "dage", even for 1. The third case shows that an extra
        // empty fifth line is accepted.
        const struct
        {
            QStringList lines;
            QString first, second;
        } cases[] = {
            {{u"1"_s, u"1"_s, u"1"_s, u"397"_s}, u"1 år, 1 måned samt 1 dag."_s, u"397 dage ialt."_s},
            {{u"0"_s, u"11"_s, u"0"_s, u"335"_s}, u"0 år, 11 måneder samt 0 dage."_s, u"335 dage ialt."_s},
            {{u"2"_s, u"0"_s, u"21"_s, u"1"_s, u""_s}, u"2 år, 0 måneder samt 21 dage."_s, u"1 dage ialt."_s},
        };
        for (const auto &c : cases) {
            calendarrules::ResultTexts texts;
            QVERIFY(calendarrules::dateDiffTexts(c.lines, texts));
            QCOMPARE(texts.yearsMonthsDays, c.first);
            QCOMPARE(texts.totalDays, c.second);
        }
        calendarrules::ResultTexts texts;
        // Fewer than four lines, a field that is not a number, or an empty list make dateDiffTexts
        // return false.
        for (const QStringList &bad :
             {QStringList{u"1"_s, u"1"_s, u"1"_s}, QStringList{u"1"_s, u"x"_s, u"1"_s, u"1"_s}, QStringList{}})
            QVERIFY(!calendarrules::dateDiffTexts(bad, texts));
    }
};

// The test runs under QCoreApplication without a GUI, so it also works on a machine without a
// display.
QTEST_GUILESS_MAIN(TestCalendarRules)
#include "tst_calendarrules.moc"
