#include "datechooser.h"
#include "dialogs/hintedbuttons.h"
#include "rules/calendarrules.h"

#include "dialogs/infUnit.h"
#include "platform/environment.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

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
    const QLocale danish(QLocale::Danish, QLocale::Denmark);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto *fields = new QHBoxLayout;
    ui.dagEdit = numberField("dagEdit", 2, QStringLiteral("Dag"), this);
    ui.maanedEdit = numberField("maanedEdit", 2, QStringLiteral("Måned"), this);
    ui.aarEdit = numberField("aarEdit", 4, QStringLiteral("År"), this);
    ui.opdaterKnap =
        hintedToolButton(QStringLiteral("Opdater"), QStringLiteral("Opdater kalenderen til indførte dato"), this);
    for (QWidget *w : std::initializer_list<QWidget *>{ui.dagEdit, ui.maanedEdit, ui.aarEdit, ui.opdaterKnap})
        fields->addWidget(w);
    fields->addStretch();
    ui.maanedLabel = new QLabel(this);
    ui.maanedLabel->setStyleSheet(QStringLiteral("font-weight: bold"));
    fields->addWidget(ui.maanedLabel);
    l->addLayout(fields);

    ui.kalender = new QCalendarWidget(this);
    ui.kalender->setObjectName(QStringLiteral("kalender"));
    ui.kalender->setLocale(danish);
    ui.kalender->setFirstDayOfWeek(Qt::Monday);
    ui.kalender->setGridVisible(true);
    ui.kalender->setNavigationBarVisible(false);
    ui.kalender->setDateRange(QDate(calendarrules::kFirstYear, 1, 1), QDate(calendarrules::kLastYear, 12, 31));
    ui.kalender->setMinimumHeight(200);
    l->addWidget(ui.kalender, 1);

    auto *nav = new QHBoxLayout;
    ui.aarTilbage = hintedToolButton(QStringLiteral("<<"), QStringLiteral("Foregående år"), this);
    ui.maanedTilbage = hintedToolButton(QStringLiteral("<"), QStringLiteral("Foregående måned"), this);
    ui.maanedFrem = hintedToolButton(QStringLiteral(">"), QStringLiteral("Næste måned"), this);
    ui.aarFrem = hintedToolButton(QStringLiteral(">>"), QStringLiteral("Næste år"), this);
    ui.idagKnap = hintedToolButton(QStringLiteral("I dag: "), QStringLiteral("Gå til dags dato"), this);
    for (QWidget *w : std::initializer_list<QWidget *>{ui.aarTilbage, ui.maanedTilbage, ui.maanedFrem, ui.aarFrem})
        nav->addWidget(w);
    nav->addStretch();
    nav->addWidget(ui.idagKnap);
    l->addLayout(nav);

    connect(ui.kalender, &QCalendarWidget::selectionChanged, this, &DateChooser::selectionChanged);
    connect(ui.opdaterKnap, &QToolButton::clicked, this, &DateChooser::opdaterKnapClick);
    connect(ui.maanedTilbage, &QToolButton::clicked, this, [this] { step(-1); });
    connect(ui.maanedFrem, &QToolButton::clicked, this, [this] { step(1); });
    connect(ui.aarTilbage, &QToolButton::clicked, this, [this] { step(-12); });
    connect(ui.aarFrem, &QToolButton::clicked, this, [this] { step(12); });
    connect(ui.idagKnap, &QToolButton::clicked, this, [this] { setToday(true); });
    selectionChanged();
}

QDate DateChooser::date() const { return ui.kalender->selectedDate(); }

void DateChooser::setDate(const QDate &d)
{
    if (!d.isValid() || d == date())
        return;
    ui.kalender->setSelectedDate(d);
}

QStringList DateChooser::fieldTexts() const { return {ui.dagEdit->text(), ui.maanedEdit->text(), ui.aarEdit->text()}; }

QString DateChooser::yearRangeText()
{
    return QStringLiteral("Året skal være et tal fra %1 til %2.")
        .arg(calendarrules::kFirstYear)
        .arg(calendarrules::kLastYear);
}

void DateChooser::opdaterKnapClick()
{
    const int day = calendarrules::cleanNumberField(ui.dagEdit->text());
    const int month = calendarrules::cleanNumberField(ui.maanedEdit->text());
    const int year = calendarrules::cleanNumberField(ui.aarEdit->text());
    ui.dagEdit->setText(QString::number(day));
    ui.maanedEdit->setText(QString::number(month));
    ui.aarEdit->setText(QString::number(year));
    const calendarrules::TypedDate typed = calendarrules::applyTypedDate(date(), day, month, year);
    setDate(typed.date);
    if (typed.yearRefused)
        Tinfform::vis(yearRangeText());
}

void DateChooser::setToday(bool select)
{
    const QDate today = platform::localTime().date();
    ui.idagKnap->setText(QStringLiteral("I dag: ") + calendarrules::shortDate(today));
    if (select)
        setDate(today);
}

void DateChooser::step(int months)
{
    const QDate d = date().addMonths(months);
    if (d.isValid() && d >= ui.kalender->minimumDate() && d <= ui.kalender->maximumDate())
        setDate(d);
}

void DateChooser::selectionChanged()
{
    const QDate d = date();
    ui.dagEdit->setText(QString::number(d.day()));
    ui.maanedEdit->setText(QString::number(d.month()));
    ui.aarEdit->setText(QString::number(d.year()));
    ui.maanedLabel->setText(QLocale(QLocale::Danish, QLocale::Denmark).standaloneMonthName(d.month()) + QLatin1Char(' ')
                            + QString::number(d.year()));
    ui.kalender->setCurrentPage(d.year(), d.month());
    emit dateChanged(d);
}
