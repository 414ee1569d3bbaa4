#pragma once
// A month calendar (weeks from Monday, Danish names) with typed day, month and year fields,
// "Opdater", buttons for the previous and next month and year, and "I dag". The fields
// always show the calendar's date after a change.
#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QLabel;
class QLineEdit;
class QToolButton;

class DateChooser : public QWidget
{
    Q_OBJECT
public:
    explicit DateChooser(QWidget *parent = nullptr);

    struct Ui
    {
        QLineEdit *dayEdit = nullptr;
        QLineEdit *monthEdit = nullptr;
        QLineEdit *yearEdit = nullptr;
        QToolButton *updateButton = nullptr;
        QLabel *monthLabel = nullptr; // month and year shown
        QCalendarWidget *kalender = nullptr;
        QToolButton *monthBack = nullptr;
        QToolButton *monthForward = nullptr;
        QToolButton *yearBack = nullptr;
        QToolButton *yearForward = nullptr;
        QToolButton *todayButton = nullptr;
    } ui;

    QDate date() const;
    void setDate(const QDate &d);
    // The three field texts as they stand: day, month, year.
    QStringList fieldTexts() const;

    // Cleans the fields and applies them to the calendar; a year that cannot be shown is
    // reported.
    void updateButtonClick();
    // Sets today's date on the "I dag" button (and the calendar, when asked).
    void setToday(bool select);

    static QString yearRangeText();

signals:
    void dateChanged(const QDate &date);

private:
    void selectionChanged();
    void step(int months);
};
