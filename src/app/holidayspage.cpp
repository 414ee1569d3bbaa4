/*
 * Builds the Datoer side page: a date line and a clock at the top, a row of year buttons around a
 * read-only year field, and twelve name/value label pairs for the holidays. The year buttons
 * change only the field. The find button reads the field, asks holidays::holidayRows for that year
 * and fills the value labels. pageShown drives a one-second timer that keeps the clock label
 * current only while the page is visible.
 */
#include "holidayspage.h"
#include "MAIN.h"
#include "holidays.h"
#include "pagecontrols.h"

#include "dialogs/infUnit.h"
#include "platform/environment.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {

// Tool button with a theme icon, falling back to the style's standard icon where the theme has
// none.
QToolButton *button(const QString &hint, const char *icon, QStyle::StandardPixmap fallback, QWidget *parent)
{
    QToolButton *b = hintedButton(hint, parent);
    b->setIcon(QIcon::fromTheme(QString::fromLatin1(icon), parent->style()->standardIcon(fallback)));
    b->setAutoRaise(true);
    return b;
}

} // namespace

HolidaysPage::HolidaysPage(Tmainform &main, QWidget *parent) : QWidget(parent), m_main(main)
{
    setObjectName(QStringLiteral("holidaysPage"));
    auto *l = new QVBoxLayout(this);
    ui.datoLabel = new QLabel(QStringLiteral("Dato"), this);
    ui.datoLabel->setObjectName(QStringLiteral("datoLabel"));
    ui.klokkenLabel = new QLabel(QStringLiteral("Klokken"), this);
    ui.klokkenLabel->setObjectName(QStringLiteral("klokkenLabel"));
    QFont big = ui.datoLabel->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.2);
    ui.datoLabel->setFont(big);
    ui.klokkenLabel->setFont(big);
    // The longest dates ("Onsdag 30. September 2026") are wider than the panel in this size.
    ui.datoLabel->setWordWrap(true);
    l->addWidget(ui.datoLabel);
    l->addWidget(ui.klokkenLabel);

    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    ui.DatoerFindKnap = button(QStringLiteral("Find datoer"), "view-calendar", QStyle::SP_BrowserReload, this);
    ui.yearNuButton = hintedButton(QStringLiteral("Gå til nuværende år"), this);
    ui.yearNuButton->setText(QStringLiteral("Nu"));
    ui.yearNuButton->setAutoRaise(true);
    ui.yearTilbageButton10 =
        button(QStringLiteral("Gå ti år tilbage"), "media-seek-backward", QStyle::SP_MediaSeekBackward, this);
    ui.yearTilbageButton = button(QStringLiteral("Gå et år tilbage"), "go-previous", QStyle::SP_ArrowBack, this);
    ui.yearFremButton = button(QStringLiteral("Gå et år frem"), "go-next", QStyle::SP_ArrowForward, this);
    ui.yearFremButton10 =
        button(QStringLiteral("Gå ti år frem"), "media-seek-forward", QStyle::SP_MediaSeekForward, this);
    ui.infoButton =
        button(QStringLiteral("Information: Datoer"), "dialog-information", QStyle::SP_MessageBoxInformation, this);
    // Read-only, so the year changes only through the buttons. The width fits five zero digits
    // plus 12 pixels of padding around the four-digit year.
    ui.yearEdit = new QLineEdit(QStringLiteral("0000"), this);
    ui.yearEdit->setObjectName(QStringLiteral("yearEdit"));
    ui.yearEdit->setReadOnly(true);
    ui.yearEdit->setMaxLength(4);
    ui.yearEdit->setFixedWidth(ui.yearEdit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    ui.yearEdit->setStatusTip(QStringLiteral("Viser det år datoerne beregnes ud fra"));
    ui.yearEdit->setToolTip(ui.yearEdit->statusTip());
    for (QWidget *w : std::initializer_list<QWidget *>{ui.DatoerFindKnap, ui.yearNuButton, ui.yearTilbageButton10,
                                                       ui.yearTilbageButton, ui.yearFremButton, ui.yearFremButton10,
                                                       ui.infoButton, ui.yearEdit})
        row->addWidget(w);
    row->addStretch();
    l->addLayout(row);

    // The panel is narrow: each holiday's name stands above its date.
    auto *rows = new QVBoxLayout;
    rows->setSpacing(0);
    const QStringList names = holidays::rowNames();
    // Placeholders until the first find: the eight Easter-bound dates are unknown, while the four
    // fixed ones are the same every year.
    const char *const initial[] = {
        "?", "?", "?", "?", "?", "?", "?", "?", "24. December", "25. December", "26. December", "01. Januar"};
    // Twelve rows, matching both the order of holidayRows and the size of the names and values
    // arrays.
    for (int i = 0; i < 12; ++i) {
        ui.names[i] = new QLabel(names[i], this);
        ui.values[i] = new QLabel(QString::fromLatin1(initial[i]), this);
        ui.values[i]->setObjectName(QStringLiteral("hdLabel%1").arg(i == 11 ? 0 : i + 1));
        ui.values[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        ui.values[i]->setIndent(16);
        QFont bold = ui.values[i]->font();
        bold.setBold(true);
        ui.values[i]->setFont(bold);
        rows->addWidget(ui.names[i]);
        rows->addWidget(ui.values[i]);
        rows->addSpacing(4);
    }
    l->addLayout(rows);
    l->addStretch();

    // Created stopped; pageShown starts and stops it.
    ui.TimerKlokken = new QTimer(this);
    ui.TimerKlokken->setInterval(1000);

    connect(ui.DatoerFindKnap, &QToolButton::clicked, this, &HolidaysPage::DatoerFindKnapClick);
    connect(ui.yearNuButton, &QToolButton::clicked, this, &HolidaysPage::yearNuButtonClick);
    connect(ui.yearFremButton, &QToolButton::clicked, this, &HolidaysPage::yearFremButtonClick);
    connect(ui.yearTilbageButton, &QToolButton::clicked, this, &HolidaysPage::yearTilbageButtonClick);
    connect(ui.yearFremButton10, &QToolButton::clicked, this, &HolidaysPage::yearFremButton10Click);
    connect(ui.yearTilbageButton10, &QToolButton::clicked, this, &HolidaysPage::yearTilbageButton10Click);
    connect(ui.infoButton, &QToolButton::clicked, this,
            [this] { emit helpRequested(QStringLiteral("Datoer.html"), QStringLiteral("Datoer")); });
    connect(ui.TimerKlokken, &QTimer::timeout, this, &HolidaysPage::TimerKlokkenTimer);
}

void HolidaysPage::DatoerFindKnapClick()
{
    bool ok = false;
    const int year = ui.yearEdit->text().toInt(&ok);
    // The field may still hold its initial text, so it is checked again here. A failed parse or an
    // out-of-range year shows the range message and leaves the labels as they were.
    if (!ok || !holidays::isYearInRange(year)) {
        Tinfform::showMessage(holidays::yearRangeText());
        return;
    }
    m_main.DatoerCaption = QStringLiteral("Datoer: ") + ui.yearEdit->text();
    // The caption goes into the tooltip of the tab that holds this page. It goes into the book
    // label only when this page is the current tab there.
    if (m_main.controls().panelBog2) {
        const int index = m_main.controls().panelBog2->indexOf(this);
        m_main.controls().panelBog2->setTabToolTip(index, m_main.DatoerCaption);
        if (m_main.controls().panelBog2->currentIndex() == index && m_main.controls().bogTekstLabel)
            m_main.controls().bogTekstLabel->setText(m_main.DatoerCaption);
    }
    const QList<holidays::Row> rows = holidays::holidayRows(year);
    const QStringList names = holidays::rowNames();
    // Bounded by both 12 and the row count, so an empty row list changes nothing.
    for (int i = 0; i < 12 && i < rows.size(); ++i) {
        ui.values[i]->setText(rows[i].text);
        const QString note = holidays::rowNote(i, year);
        // A non-empty note from rowNote is appended to the name and explained in its tooltip. An
        // empty note restores the plain name and clears the tooltip, so moving back to a year
        // without a note removes the old one.
        ui.names[i]->setText(note.isEmpty() ? names[i] : names[i] + QLatin1Char(' ') + note);
        ui.names[i]->setToolTip(note.isEmpty() ? QString()
                                               : QStringLiteral("Store bededag er afskaffet som helligdag fra 2024."));
    }
}

void HolidaysPage::setCurrentYear() { ui.yearEdit->setText(QString::number(platform::localTime().date().year())); }

void HolidaysPage::yearNuButtonClick()
{
    setCurrentYear();
    // Disabled after jumping to the current year; any successful step enables it again.
    ui.yearNuButton->setEnabled(false);
}

void HolidaysPage::stepYear(int step)
{
    bool ok = false;
    const int year = ui.yearEdit->text().toInt(&ok);
    // The field holds four digits and the holidays need the Gregorian rule: a step out of
    // those years would show a year the page cannot compute.
    if (!ok || !holidays::isYearInRange(year + step)) {
        Tinfform::showMessage(holidays::yearRangeText());
        return;
    }
    // Example: 2024 with step -10 writes 2014. The holidays are not recomputed until the find
    // button is pressed.
    ui.yearEdit->setText(QString::number(year + step));
    ui.yearNuButton->setEnabled(true);
}

void HolidaysPage::TimerKlokkenTimer() { ui.klokkenLabel->setText(holidays::clockText(platform::localTime().time())); }

void HolidaysPage::pageShown(bool shown)
{
    if (!shown) {
        ui.TimerKlokken->stop();
        return;
    }
    // The date line is set only here, not by the timer, so it is refreshed each time the page is
    // shown.
    ui.datoLabel->setText(holidays::dateLine(platform::localTime().date()));
    // Run once right away so the clock is correct before the first tick, a second later.
    TimerKlokkenTimer();
    ui.TimerKlokken->start();
}
