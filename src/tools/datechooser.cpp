/*
 * Builds the date chooser from three number fields, a Danish calendar limited to calendarrules'
 * year range, and navigation buttons, and keeps them in step. Every change of the calendar's
 * selection goes through selectionChanged. That rewrites the fields and the month label, turns the
 * page and emits dateChanged. The buttons only move the selection through setDate, and the typed
 * fields take effect only on "Opdater".
 */
#include "datechooser.h"
#include "calendarrules.h"
#include "dialogs/hintedbuttons.h"

#include "dialogs/infUnit.h"
#include "platform/environment.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// A line edit sized for one digit more than it accepts plus 12 pixels; e.g. the day field is as
// wide as "000". The hint serves as both tooltip and status tip.
QLineEdit *numberField(const char *name, int digits, const QString &hint, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(digits);
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QString(digits + 1, QLatin1Char('0'))) + 12);
    e->setToolTip(hint);
    e->setStatusTip(hint);
    return e;
}

} // namespace

DateChooser::DateChooser(QWidget *parent) : QWidget(parent)
{
    // Danish locale for the calendar's day and month names.
    const QLocale danish(QLocale::Danish, QLocale::Denmark);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto *fields = new QHBoxLayout;
    ui.dayEdit = numberField("dagEdit", 2, QStringLiteral("Dag"), this);
    ui.monthEdit = numberField("maanedEdit", 2, QStringLiteral("Måned"), this);
    ui.yearEdit = numberField("aarEdit", 4, QStringLiteral("År"), this);
    ui.updateButton =
        hintedToolButton(QStringLiteral("Opdater"), QStringLiteral("Opdater kalenderen til indførte dato"), this);
    for (QWidget *w : std::initializer_list<QWidget *>{ui.dayEdit, ui.monthEdit, ui.yearEdit, ui.updateButton})
        fields->addWidget(w);
    fields->addStretch();
    ui.monthLabel = new QLabel(this);
    ui.monthLabel->setStyleSheet(QStringLiteral("font-weight: bold"));
    fields->addWidget(ui.monthLabel);
    l->addLayout(fields);

    ui.kalender = new QCalendarWidget(this);
    ui.kalender->setObjectName(QStringLiteral("kalender"));
    ui.kalender->setLocale(danish);
    ui.kalender->setFirstDayOfWeek(Qt::Monday);
    ui.kalender->setGridVisible(true);
    // The calendar's own navigation bar is hidden; the month label and the buttons below take its
    // place.
    ui.kalender->setNavigationBarVisible(false);
    // The range bounds both the calendar and step(), which refuses moves outside it.
    ui.kalender->setDateRange(QDate(calendarrules::kFirstYear, 1, 1), QDate(calendarrules::kLastYear, 12, 31));
    ui.kalender->setMinimumHeight(200);
    l->addWidget(ui.kalender, 1);

    auto *nav = new QHBoxLayout;
    ui.yearBack = hintedToolButton(QStringLiteral("<<"), QStringLiteral("Foregående år"), this);
    ui.monthBack = hintedToolButton(QStringLiteral("<"), QStringLiteral("Foregående måned"), this);
    ui.monthForward = hintedToolButton(QStringLiteral(">"), QStringLiteral("Næste måned"), this);
    ui.yearForward = hintedToolButton(QStringLiteral(">>"), QStringLiteral("Næste år"), this);
    ui.todayButton = hintedToolButton(QStringLiteral("I dag: "), QStringLiteral("Gå til dags dato"), this);
    for (QWidget *w : std::initializer_list<QWidget *>{ui.yearBack, ui.monthBack, ui.monthForward, ui.yearForward})
        nav->addWidget(w);
    nav->addStretch();
    nav->addWidget(ui.todayButton);
    l->addLayout(nav);

    connect(ui.kalender, &QCalendarWidget::selectionChanged, this, &DateChooser::selectionChanged);
    connect(ui.updateButton, &QToolButton::clicked, this, &DateChooser::updateButtonClick);
    connect(ui.monthBack, &QToolButton::clicked, this, [this] { step(-1); });
    connect(ui.monthForward, &QToolButton::clicked, this, [this] { step(1); });
    // A year is twelve months to addMonths, which clamps the day, e.g. 29 February 2024 back one
    // year gives 28 February 2023.
    connect(ui.yearBack, &QToolButton::clicked, this, [this] { step(-12); });
    connect(ui.yearForward, &QToolButton::clicked, this, [this] { step(12); });
    connect(ui.todayButton, &QToolButton::clicked, this, [this] { setToday(true); });
    selectionChanged();
}

QDate DateChooser::date() const { return ui.kalender->selectedDate(); }

void DateChooser::setDate(const QDate &d)
{
    // Invalid dates are ignored, and the date already selected is not set again, so nothing is
    // emitted through this path.
    if (!d.isValid() || d == date())
        return;
    ui.kalender->setSelectedDate(d);
}

QStringList DateChooser::fieldTexts() const { return {ui.dayEdit->text(), ui.monthEdit->text(), ui.yearEdit->text()}; }

QString DateChooser::yearRangeText()
{
    return QStringLiteral("Året skal være et tal fra %1 til %2.")
        .arg(calendarrules::kFirstYear)
        .arg(calendarrules::kLastYear);
}

void DateChooser::updateButtonClick()
{
    // Each field is cleaned to a number and written back, so the user sees the values that were
    // applied even when the year is refused.
    const int day = calendarrules::cleanNumberField(ui.dayEdit->text());
    const int month = calendarrules::cleanNumberField(ui.monthEdit->text());
    const int year = calendarrules::cleanNumberField(ui.yearEdit->text());
    ui.dayEdit->setText(QString::number(day));
    ui.monthEdit->setText(QString::number(month));
    ui.yearEdit->setText(QString::number(year));
    // applyTypedDate works from the current date and the three numbers. setDate ignores a result
    // that is invalid or unchanged, and a refused year is reported afterwards.
    const calendarrules::TypedDate typed = calendarrules::applyTypedDate(date(), day, month, year);
    setDate(typed.date);
    if (typed.yearRefused)
        Tinfform::showMessage(yearRangeText());
}

void DateChooser::setToday(bool select)
{
    // The date comes from platform::localTime; the button shows it in calendarrules' short form.
    const QDate today = platform::localTime().date();
    ui.todayButton->setText(QStringLiteral("I dag: ") + calendarrules::shortDate(today));
    if (select)
        setDate(today);
}

void DateChooser::step(int months)
{
    // addMonths keeps the day where it can and clamps it otherwise, e.g. 31 March minus one month
    // gives the last day of February. A result outside the calendar's range leaves the selection
    // as it is.
    const QDate d = date().addMonths(months);
    if (d.isValid() && d >= ui.kalender->minimumDate() && d <= ui.kalender->maximumDate())
        setDate(d);
}

void DateChooser::selectionChanged()
{
    const QDate d = date();
    // The fields get plain numbers without leading zeros, e.g. 5 March 2024 shows 5, 3 and 2024,
    // with "marts 2024" in the label.
    ui.dayEdit->setText(QString::number(d.day()));
    ui.monthEdit->setText(QString::number(d.month()));
    ui.yearEdit->setText(QString::number(d.year()));
    ui.monthLabel->setText(QLocale(QLocale::Danish, QLocale::Denmark).standaloneMonthName(d.month()) + QLatin1Char(' ')
                           + QString::number(d.year()));
    // Keeps the shown month on the selected date, since no navigation bar is there to turn it.
    ui.kalender->setCurrentPage(d.year(), d.month());
    emit dateChanged(d);
}
