#pragma once
// Right page "Datoer": today's date, a running clock and the Danish holidays of a chosen
// year. Nothing is stored; every value comes from the calendar and the platform clock.
#include <QWidget>

class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;
class Tmainform;

class HolidaysPage : public QWidget
{
    Q_OBJECT
public:
    explicit HolidaysPage(Tmainform &main, QWidget *parent = nullptr);

    struct Ui
    {
        QLabel *datoLabel = nullptr;
        QLabel *klokkenLabel = nullptr;
        QToolButton *DatoerFindKnap = nullptr;
        QToolButton *yearNuButton = nullptr;
        QToolButton *yearFremButton = nullptr;
        QToolButton *yearTilbageButton = nullptr;
        QToolButton *yearTilbageButton10 = nullptr;
        QToolButton *yearFremButton10 = nullptr;
        QToolButton *infoButton = nullptr;
        QLineEdit *yearEdit = nullptr;
        QLabel *names[12] = {};
        // hdLabel1 .. hdLabel11, then hdLabel0 (New Year's Day) in the last row.
        QLabel *values[12] = {};
        QTimer *TimerKlokken = nullptr;
    } ui;

    void DatoerFindKnapClick();
    void yearNuButtonClick();
    void yearFremButtonClick() { stepYear(1); }
    void yearTilbageButtonClick() { stepYear(-1); }
    void yearFremButton10Click() { stepYear(10); }
    void yearTilbageButton10Click() { stepYear(-10); }
    void TimerKlokkenTimer();

    // The current year into the field (at the first show of the main window).
    void setCurrentYear();
    // The page is shown: refresh the date line, start the clock; hidden: stop it.
    void pageShown(bool shown);

signals:
    void helpRequested(const QString &page, const QString &topic);

private:
    void stepYear(int step);
    Tmainform &m_main;
};
