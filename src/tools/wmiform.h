#pragma once
// The WMI window: the class list fetched by a script of the installation, a chosen class,
// and a script written for it by another script, which prints the class's instances as
// text or as an HTML table and is run when it appears.
#include "applets.h"

#include <QPointer>
#include <QWidget>

namespace platform {
class FolderWatcher;
class ProcessWatch;
} // namespace platform
class Job;
class QComboBox;
class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;

// What the WMI window needs from the main window.
class WmiHost : public AppletHost
{
public:
    virtual QString programmappe() const = 0;
    virtual QString BrugerMappe() const = 0;
    virtual void aktiverWinform(bool opdater, const QString &folder) = 0;
    virtual void InfoHelp(const QString &page, const QString &title) = 0;
};

class TwmiForm : public QWidget
{
    Q_OBJECT
public:
    explicit TwmiForm(WmiHost &host, QWidget *parent = nullptr);

    struct Ui
    {
        QLabel *heading = nullptr;
        QLabel *guide = nullptr;
        QToolButton *infoButton = nullptr;
        QToolButton *closeButton = nullptr;
        QToolButton *fetchButton = nullptr; // "Hent classes"
        QToolButton *loadButton = nullptr;  // "Indlæs classes"
        QComboBox *classBox = nullptr;
        QLineEdit *searchEdit = nullptr;        // "Søge tekst"
        QToolButton *searchButton = nullptr;    // "Søg"
        QToolButton *writeButton = nullptr;     // "Skriv scriptet"
        QToolButton *writeHtmlButton = nullptr; // "Skriv HTML"
        QToolButton *systemButton = nullptr;    // "System oplysninger"
        QToolButton *deviceButton = nullptr;    // "Enhedshåndtering"
        QTimer *Timer1 = nullptr;               // waits for the written script
        QTimer *fetchTimer = nullptr;           // stops a class-list script that hangs
        QTimer *idleTimer = nullptr;            // re-evaluates the enabling rules from what is known
    } ui;

    bool namespaceDone = false;
    bool wmiDone = false;
    QString wmiMappe, wmidir, vbsFile, wmiFile, classFile, udskrivFile, udskrivFileHTML;
    bool opstart = true;

    // Ticks the class list or a written script is waited for before the window gives up.
    int scriptWaitTicks = 30;

    // Sets the buttons from what is known and has the scripts and the class list looked at
    // again; the buttons follow that answer.
    void updateActions();
    void fetchButtonClick();
    void loadButtonClick();
    void writeScript(bool html);
    void Timer1Timer();
    void fetchTimerTimer();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void unknownError();
    // Whether the scripts and the class list are there is looked at by a job, when their
    // folders change and when asked: a folder on a share that does not answer must not
    // hold the window. One look at a time; a look asked for meanwhile follows it.
    void lookAtFiles();
    void showActions();
    QPointer<Job> m_look;
    QPointer<Job> m_scriptLook; // whether the written script is there yet
    int m_scriptWait = 0;       // counts the waits for a written script
    bool m_lookAgain = false;
    bool m_classFileThere = false, m_writerThere = false, m_htmlWriterThere = false;
    platform::FolderWatcher *m_watcher = nullptr;
    // The class list was not fetched: why, and the button is offered again.
    void fetchFailed(const QString &why);
    QPointer<platform::ProcessWatch> m_fetchWatch;
    WmiHost &m_host;
    QStringList m_classes; // as loaded, for the check before a name reaches a script
    int m_ticks = 0;
    int m_fetchTicks = 0;
};
