#pragma once
// The buttons of the applet window, in their five rows, and the start of a button's script
// from the installation's applet folder with the report of how it ended. The WMI window
// has two of these buttons too.
#include <QString>

#include <span>

namespace platform {
class Launcher;
}

class QObject;

struct Applet
{
    int row; // 1 to 5
    const char *caption;
    const char *hint;
    const char *script; // file name in the applet folder
    const char *icon;   // freedesktop icon name
};

std::span<const Applet> applets();
// The button whose script has this name, or null.
const Applet *appletByScript(const QString &script);

// What a script's exit status means to the user; empty when the page was opened.
// status -1: the script crashed or did not finish in time.
QString appletStatusText(int status, const Applet &applet);

// What starting an applet needs from the window that has the button.
class AppletHost
{
public:
    virtual ~AppletHost() = default;
    virtual QString appletsDir() const = 0; // ends in "\"
    virtual void ErrorInfo(int code) = 0;
    // What starts the scripts.
    virtual platform::Launcher &launcher() = 0;
};

// Starts the button's script and shows the message of its end, if any, when it comes; a
// script that runs longer than waitMs is stopped and reported. The watch lives under owner.
void startApplet(AppletHost &host, const Applet &applet, QObject *owner, int waitMs = 10000);
