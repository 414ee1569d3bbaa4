#pragma once
// The applet window "Window Applets": large picture buttons, each opening one settings page
// of the desktop through a script of the installation's applet folder.
#include "applets.h"

#include <QList>
#include <QWidget>

class QLabel;
class QToolButton;

// What the applet window needs from the main window.
class WaHost : public AppletHost
{
public:
    virtual void InfoHelp(const QString &page, const QString &title) = 0;
};

class TwaForm : public QWidget
{
    Q_OBJECT
public:
    explicit TwaForm(WaHost &host, QWidget *parent = nullptr);

    struct Ui
    {
        QLabel *heading = nullptr;
        QLabel *subtitle = nullptr;
        QToolButton *infoButton = nullptr;
        QToolButton *closeButton = nullptr;
        QList<QToolButton *> appletButtons; // in the order of applets()
    } ui;

    // How long a script may take before it is stopped and reported.
    int scriptWaitMs = 10000;

private:
    WaHost &m_host;
};
