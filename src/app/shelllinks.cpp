/*
 * Three small adapters implement the host interfaces the shortcut, applet and WMI windows take,
 * forwarding each call to the main window. withHost ties each host's lifetime to its window. Each
 * show function hands openToolWindow the main window's stored window pointer, a factory, and a
 * triple: an action, a text file name and a tool number.
 */
#include "shelllinks.h"
#include "MAIN.h"
#include "toolwindow.h"

#include "tools/genvejform.h"
#include "tools/waform.h"
#include "tools/wmiform.h"

#include <QLineEdit>

namespace {

class MainShortcutHost : public QObject, public ShortcutHost
{
public:
    MainShortcutHost(Tmainform &main, QObject *owner) : QObject(owner), m(main) {}

    // Gives an empty path when the main window has no path box.
    QString pathText() const override { return m.controls().EditSti ? m.controls().EditSti->text() : QString(); }
    QString scriptDir() const override { return m.scriptDir; }
    void aktiverWinform(bool opdater, const QString &folder) override { m.aktiverWinform(opdater, folder); }
    void InfoHelp(const QString &page, const QString &title) override { m.InfoHelp(page, title); }
    void ErrorInfo(int code) override { m.ErrorInfo(code); }
    QAction *explorerAction() const override { return m.controls().aStifinder; }

    platform::Launcher &launcher() override { return m.launcher(); }

private:
    Tmainform &m;
};

class MainWaHost : public QObject, public WaHost
{
public:
    MainWaHost(Tmainform &main, QObject *owner) : QObject(owner), m(main) {}

    QString appletsDir() const override { return m.appletsDir; }
    void ErrorInfo(int code) override { m.ErrorInfo(code); }
    void InfoHelp(const QString &page, const QString &title) override { m.InfoHelp(page, title); }

    platform::Launcher &launcher() override { return m.launcher(); }

private:
    Tmainform &m;
};

class MainWmiHost : public QObject, public WmiHost
{
public:
    MainWmiHost(Tmainform &main, QObject *owner) : QObject(owner), m(main) {}

    QString appletsDir() const override { return m.appletsDir; }
    void ErrorInfo(int code) override { m.ErrorInfo(code); }
    QString programmappe() const override { return m.programmappe; }
    QString BrugerMappe() const override { return m.BrugerMappe; }
    void aktiverWinform(bool opdater, const QString &folder) override { m.aktiverWinform(opdater, folder); }
    void InfoHelp(const QString &page, const QString &title) override { m.InfoHelp(page, title); }

    platform::Launcher &launcher() override { return m.launcher(); }

private:
    Tmainform &m;
};

// A window and the host that serves it, which goes when the window goes.
template <typename Host, typename Window>
QWidget *withHost(Tmainform &main)
{
    // The holder is parented to the main window, so the host it owns goes at the latest when the
    // main window does. The window gets only a reference to the host.
    auto *holder = new QObject(&main);
    auto *host = new Host(main, holder);
    auto *w = new Window(*host);
    // When the window is destroyed, the holder, and with it the host, is deleted later, not during
    // the destroyed signal.
    QObject::connect(w, &QObject::destroyed, holder, &QObject::deleteLater);
    return w;
}

} // namespace

Tgenvejform *showShortcuts(Tmainform &main)
{
    // qobject_cast gives null when the window openToolWindow returns is not a Tgenvejform.
    return qobject_cast<Tgenvejform *>(openToolWindow(main, main.genvejform,
                                                      [&main] { return withHost<MainShortcutHost, Tgenvejform>(main); },
                                                      {main.controls().openGenveje, QStringLiteral("Genveje.txt"), 3}));
}

void showApplets(Tmainform &main)
{
    // The applet window passes no action and no file name, and tool number 6.
    openToolWindow(main, main.waForm, [&main] { return withHost<MainWaHost, TwaForm>(main); }, {nullptr, QString(), 6});
}

void showWmi(Tmainform &main)
{
    // The WMI window leaves the main window's tool number as it is.
    openToolWindow(main, main.wmiForm, [&main] { return withHost<MainWmiHost, TwmiForm>(main); },
                   {main.controls().openWmi, QStringLiteral("Information.txt"), -1});
}
