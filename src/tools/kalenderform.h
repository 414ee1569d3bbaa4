#pragma once
// The calendar window "Kalender": a month calendar with a note per day, dated folders for
// the files of a day, and the difference between two dates computed by the installation's
// date-difference script.
#include "rules/daynotes.h"

#include <QDate>
#include <QWidget>

namespace platform {
class Launcher;
}

class DateChooser;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTimer;
class QToolButton;

// What the calendar needs from the main window.
class CalendarHost
{
public:
    virtual ~CalendarHost() = default;
    virtual QString brugerKalenderMappe() const = 0;
    virtual void setUserCalendarFolder(const QString &folder) = 0;
    virtual QString brugerNotatMappe() const = 0;
    virtual QString scriptDir() const = 0; // ends in "\"
    virtual QString OptMappe() const = 0;
    virtual QString pathText() const = 0; // the main window's path box
    virtual void visKalMappe(const QString &folder) = 0;
    virtual void opretKalenderStruk(const QStringList &folders, const QString &folder) = 0;
    virtual void InfoHelp(const QString &page, const QString &title) = 0;
    virtual void ErrorInfo(int code) = 0;
    // What starts the calendar script.
    virtual platform::Launcher &launcher() = 0;
};

class Tkalenderform : public QWidget
{
    Q_OBJECT
public:
    explicit Tkalenderform(CalendarHost &host, QWidget *parent = nullptr);
    ~Tkalenderform() override;

    struct Ui
    {
        QLabel *heading = nullptr;
        QToolButton *infoButton = nullptr;
        QToolButton *closeButton = nullptr;
        QTabWidget *pages = nullptr;
        // "Kalender"
        DateChooser *kalender = nullptr;
        QPlainTextEdit *notatMemo = nullptr;
        QLabel *noteStatus = nullptr;
        QToolButton *gemKnap = nullptr;
        QToolButton *sletKnap = nullptr;
        QToolButton *noteFolderButton = nullptr;
        QToolButton *createFolderButton = nullptr;
        // "Kalendermappe"
        QLineEdit *mappeEdit = nullptr;
        QToolButton *insertButton = nullptr;
        QToolButton *showFolderButton = nullptr;
        // "Datoforskelle"
        DateChooser *fromDate = nullptr;
        DateChooser *toDate = nullptr;
        QToolButton *calculateButton = nullptr;
        QLineEdit *differenceEdit = nullptr;
        QLineEdit *daysEdit = nullptr;
        QTimer *resultTimer = nullptr;
    } ui;

    // Path of the note shown; empty when the shown date has no note file.
    QString memoFilename;
    bool opstart = true;

    void saveNoteClick();
    void deleteNoteClick();
    void createFolderButtonClick();
    void insertButtonClick();
    void calculateButtonClick();
    void resultTimerTimer();

    // Polls the result this many times before it gives up.
    int resultWaitTicks = 15;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *buildCalendarPage();
    QWidget *buildDifferencePage();
    void dateChanged(const QDate &date);
    void loadNote(const QDate &date);
    bool keepUnsavedNote();
    void updateButtons();
    QString resultFile() const;

    CalendarHost &m_host;
    QDate m_noteDate;      // the date whose note the editor holds
    daynotes::Note m_note; // how it was read
    int m_ticks = 0;
    bool m_reverting = false;
};
