#pragma once
// The shortcut window "Genveje": the user names a target, a placement folder and a name,
// the installation's shortcut script writes the shortcut (a desktop entry on this
// platform) as a separate process, and the window watches for it for ten seconds.
#include <QString>
#include <QWidget>

class PathCheck;

namespace platform {
class Launcher;
}

class QAction;
class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;

// What the shortcut window needs from the main window.
class ShortcutHost
{
public:
    virtual ~ShortcutHost() = default;
    virtual QString pathText() const = 0;  // the main window's path box
    virtual QString scriptDir() const = 0; // ends in "\"
    virtual void aktiverWinform(bool opdater, const QString &folder) = 0;
    virtual void InfoHelp(const QString &page, const QString &title) = 0;
    virtual void ErrorInfo(int code) = 0;
    virtual QAction *explorerAction() const = 0; // may be null
    // What starts the shortcut script.
    virtual platform::Launcher &launcher() = 0;
};

namespace shortcut {
// The file the script is asked to write: placement + "\" + name + ".desktop".
QString shortcutPath(const QString &placement, const QString &name);
// The two quoted arguments of the script. A closing backslash is doubled so that it does
// not escape the quote after it ("C:\" stays the drive's root folder).
QString scriptParameters(const QString &target, const QString &shortcut);
} // namespace shortcut

class Tgenvejform : public QWidget
{
    Q_OBJECT
public:
    explicit Tgenvejform(ShortcutHost &host, QWidget *parent = nullptr);

    struct Ui
    {
        QLabel *heading = nullptr;
        QToolButton *infoButton = nullptr;
        QToolButton *explorerButton = nullptr;
        QToolButton *closeButton = nullptr;
        QLineEdit *EditTarget = nullptr;
        QLineEdit *EditDest = nullptr;
        QLineEdit *EditName = nullptr;
        QToolButton *fileButton = nullptr;     // "Indfør program eller fil"
        QToolButton *folderButton = nullptr;   // "Indfør mappe"
        QToolButton *locationButton = nullptr; // "Indfør placering"
        QAction *createShortcut = nullptr;
        QToolButton *createButton = nullptr;
        QTimer *Timer1 = nullptr;    // the wait, one tick a second
        QTimer *idleTimer = nullptr; // re-evaluates the enabling rules
    } ui;
    PathCheck *pathBox = nullptr; // what the main window's path box names, as a job finds it

    bool opstart = true;
    int timerCount = 0;
    QString timerFilename;

    // Target, placement and name, as the main window hands on its current element.
    void setFields(const QString &target, const QString &placement, const QString &name);
    void updateActions();
    void createShortcutExecute();
    void Timer1Timer();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The three buttons that take the path box, as far as its answer is in.
    void showPathBox();
    ShortcutHost &m_host;
};
