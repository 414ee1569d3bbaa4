// Right page "Datoer" in the main window: the year buttons, the holidays, the date line
// and the clock across midnight and the year change.
#include "app/MAIN.h"
#include "app/holidayspage.h"
#include "dialogdriver.h"
#include "platform/environment.h"
#include "testenv.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestHolidaysPage : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        // Declared before main, so the window is destroyed first while env still exists.
        TestEnv env;
        std::unique_ptr<Tmainform> main;
        explicit Fixture(const QDateTime &now)
        {
            // The clock is fixed before the window is built, so the page sees the given time from
            // the start.
            platform::setFixedLocalTime(now);
            platform::prepareUserLayout({});
            main = std::make_unique<Tmainform>();
            main->show();
        }
        HolidaysPage &page() { return *main->controls().holidaysPage; }
        // Text of the value label in the given row of the page.
        QString value(int row) { return page().ui.values[row]->text(); }
    };

private slots:
    void clockAcrossMidnightAndTheYearChange()
    {
        // The test starts two seconds before midnight on New Year's Eve, so both the day and the
        // year change during it.
        Fixture f(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58)));
        HolidaysPage &p = f.page();
        QCOMPARE(p.ui.yearEdit->text(), u"2026"_s);
        // Until the page is chosen, the date line shows the placeholder "Dato" and the clock timer
        // is stopped.
        QCOMPARE(p.ui.datoLabel->text(), u"Dato"_s);
        QVERIFY(!p.ui.TimerKlokken->isActive());

        // Choosing tab 6 of panelBog2 fills the date line and starts the clock timer, which fires
        // every 1000 ms.
        f.main->controls().panelBog2->setCurrentIndex(6);
        QCOMPARE(p.ui.datoLabel->text(), u"Torsdag 31. December 2026"_s);
        QCOMPARE(p.ui.klokkenLabel->text(), u"23:59:58"_s);
        QVERIFY(p.ui.TimerKlokken->isActive());
        QCOMPARE(p.ui.TimerKlokken->interval(), 1000);
        QCOMPARE(f.main->controls().bogTekstLabel->text(), u"Datoer"_s);

        platform::setFixedLocalTime(QDateTime(QDate(2027, 1, 1), QTime(0, 0, 0)));
        // Once the fixed clock crosses midnight, a timer tick must show the new time within 3 s.
        QTRY_COMPARE_WITH_TIMEOUT(p.ui.klokkenLabel->text(), u"00:00:00"_s, 3000);
        // The date line follows the page being chosen, not the timer.
        QCOMPARE(p.ui.datoLabel->text(), u"Torsdag 31. December 2026"_s);

        // Leaving the page for tab 5 stops the timer. Coming back with a new time refreshes both
        // the date line and the clock.
        f.main->controls().panelBog2->setCurrentIndex(5);
        QVERIFY(!p.ui.TimerKlokken->isActive());
        platform::setFixedLocalTime(QDateTime(QDate(2027, 1, 3), QTime(9, 5, 7)));
        f.main->controls().panelBog2->setCurrentIndex(6);
        QCOMPARE(p.ui.datoLabel->text(), u"Søndag 03. Januar 2027"_s);
        QCOMPARE(p.ui.klokkenLabel->text(), u"09:05:07"_s);

        // "Nu" takes the year of the clock now.
        p.yearNuButtonClick();
        QCOMPARE(p.ui.yearEdit->text(), u"2027"_s);
        // Pressing Nu disables the button.
        QVERIFY(!p.ui.yearNuButton->isEnabled());
    }

    void yearButtonsAndFindDates()
    {
        Fixture f(QDateTime(QDate(2025, 6, 1), QTime(12, 0)));
        HolidaysPage &p = f.page();
        f.main->controls().panelBog2->setCurrentIndex(6);
        // Before "Find datoer" is pressed, row 0 shows "?" and row 11 shows a date with no
        // weekday.
        QCOMPARE(f.value(0), u"?"_s);
        QCOMPARE(f.value(11), u"01. Januar"_s);

        p.DatoerFindKnapClick();
        // Find writes "Datoer: <year>" into the main window's field, the book label and the tab's
        // tooltip.
        QCOMPARE(f.main->DatoerCaption, u"Datoer: 2025"_s);
        QCOMPARE(f.main->controls().bogTekstLabel->text(), u"Datoer: 2025"_s);
        QCOMPARE(f.main->controls().panelBog2->tabToolTip(6), u"Datoer: 2025"_s);
        QCOMPARE(f.value(2), u"20.  April - Søndag "_s);
        QCOMPARE(f.value(11), u"01. Januar - Torsdag "_s);
        // The rows in values do not follow the numbers in the object names: row 11 is hdLabel0.
        QCOMPARE(p.ui.values[11]->objectName(), u"hdLabel0"_s);

        // The steps are applied in order from 2025: +10 gives 2035, +1 gives 2036, −1 gives 2035,
        // −10 gives 2025 and +10 gives 2035. Nu is enabled after every step, even the one that
        // lands on the current year 2025.
        const struct
        {
            void (HolidaysPage::*click)();
            QString year;
        } steps[] = {{&HolidaysPage::yearFremButton10Click, u"2035"_s},
                     {&HolidaysPage::yearFremButtonClick, u"2036"_s},
                     {&HolidaysPage::yearTilbageButtonClick, u"2035"_s},
                     {&HolidaysPage::yearTilbageButton10Click, u"2025"_s},
                     {&HolidaysPage::yearFremButton10Click, u"2035"_s}};
        for (const auto &s : steps) {
            (p.*s.click)();
            QCOMPARE(p.ui.yearEdit->text(), s.year);
            QVERIFY(p.ui.yearNuButton->isEnabled());
        }
        // The rows keep the dates of 2025 until "Find datoer" is pressed again.
        QCOMPARE(f.value(2), u"20.  April - Søndag "_s);
        // Nu brings the edit back to 2025 without computing anything, so the caption keeps its
        // earlier year.
        p.yearNuButtonClick();
        QCOMPARE(p.ui.yearEdit->text(), u"2025"_s);
        QVERIFY(!p.ui.yearNuButton->isEnabled());
        QCOMPARE(f.main->DatoerCaption, u"Datoer: 2025"_s);

        p.yearTilbageButtonClick();
        p.DatoerFindKnapClick();
        // For 2024, Easter Sunday falls on 31 March.
        QCOMPARE(f.value(2), u"31.  Marts - Søndag "_s);
        QCOMPARE(f.main->controls().bogTekstLabel->text(), u"Datoer: 2024"_s);

        // Store bededag keeps its row and date, and says from 2024 on that it is no
        // longer a public holiday; the note is whole in the narrow panel.
        QCOMPARE(f.value(4), u"26.  April - Fredag "_s);
        QCOMPARE(p.ui.names[4]->text(), u"Store bededag: (ikke helligdag fra 2024)"_s);
        // The note on row 4 must fit within the width of the page.
        QVERIFY(p.ui.names[4]->sizeHint().width() <= p.width());
        QCOMPARE(p.ui.names[3]->text(), u"Anden påskedag:"_s);
        // Find reads the year from the edit, so typing it there is enough.
        p.ui.yearEdit->setText(u"2023"_s);
        p.DatoerFindKnapClick();
        QCOMPARE(p.ui.names[4]->text(), u"Store bededag:"_s);
        QVERIFY(p.ui.names[4]->toolTip().isEmpty());
    }

    void yearsOutsideTheRuleAreRefused()
    {
        Fixture f(QDateTime(QDate(2025, 6, 1), QTime(12, 0)));
        HolidaysPage &p = f.page();
        const QString message = u"Helligdagene kan kun beregnes for årene 1583 til 9999."_s;
        // Each case would leave the range 1583 to 9999: 9995+10, 9999+1, 1583−1, 1590−10, or Find
        // on 0000. Each one must show the message and leave the edit unchanged.
        const struct
        {
            QString year;
            void (HolidaysPage::*click)();
            QString after;
        } cases[] = {{u"9995"_s, &HolidaysPage::yearFremButton10Click, u"9995"_s},
                     {u"9999"_s, &HolidaysPage::yearFremButtonClick, u"9999"_s},
                     {u"1583"_s, &HolidaysPage::yearTilbageButtonClick, u"1583"_s},
                     {u"1590"_s, &HolidaysPage::yearTilbageButton10Click, u"1590"_s},
                     {u"0000"_s, &HolidaysPage::DatoerFindKnapClick, u"0000"_s}};
        for (const auto &c : cases) {
            p.ui.yearEdit->setText(c.year);
            // A new driver for each case, so every refused click must raise its own message box,
            // which is closed with OK.
            DialogDriver d;
            d.expect().press(u"OK"_s);
            (p.*c.click)();
            QCOMPARE(d.text(), message);
            QCOMPARE(p.ui.yearEdit->text(), c.after);
        }
        // Nothing was computed from a refused year.
        QCOMPARE(f.value(0), u"?"_s);
        QCOMPARE(f.main->DatoerCaption, u"Datoer"_s);
    }
};

QTEST_MAIN(TestHolidaysPage)
#include "tst_holidayspage.moc"
