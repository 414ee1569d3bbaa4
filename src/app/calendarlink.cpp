/*
 * Opens the calendar tool window and connects it to the main window through a host object. The
 * host answers the calendar's questions about user, note, script and option folders and the path
 * text, and passes its requests on to the main window: show or build calendar folders, help pages,
 * error messages and the launcher. The host is parented to a holder owned by the main window, and
 * the holder is deleted once the calendar window is destroyed.
 */
#include "calendarlink.h"
#include "MAIN.h"
#include "toolwindow.h"

#include "tools/kalenderform.h"

#include <QLineEdit>

namespace {

class MainCalendarHost : public QObject, public CalendarHost
{
public:
    MainCalendarHost(Tmainform &main, QObject *owner) : QObject(owner), m(main) {}

    QString brugerKalenderMappe() const override { return m.brugerKalenderMappe; }
    // Writes straight into the main window's brugerKalenderMappe, so the new folder is seen by
    // every later reader of that field.
    void setUserCalendarFolder(const QString &folder) override { m.brugerKalenderMappe = folder; }
    QString brugerNotatMappe() const override { return m.brugerNotatMappe; }
    QString scriptDir() const override { return m.scriptDir; }
    QString OptMappe() const override { return m.OptMappe; }
    // Gives an empty string when the main window has no EditSti control.
    QString pathText() const override { return m.controls().EditSti ? m.controls().EditSti->text() : QString(); }
    void visKalMappe(const QString &folder) override { m.visKalMappe(folder); }
    void opretKalenderStruk(const QStringList &folders, const QString &folder) override
    {
        m.opretKalenderStruk(folders, folder);
    }
    void InfoHelp(const QString &page, const QString &title) override { m.InfoHelp(page, title); }
    void ErrorInfo(int code) override { m.ErrorInfo(code); }

    platform::Launcher &launcher() override { return m.launcher(); }

private:
    Tmainform &m;
};

} // namespace

void visKalenderExecute(Tmainform &main)
{
    openToolWindow(main, main.kalenderform,
                   [&main]() -> QWidget * {
                       // The host lives as long as the window it serves.
                       auto *holder = new QObject(&main);
                       auto *host = new MainCalendarHost(main, holder);
                       auto *w = new Tkalenderform(*host);
                       QObject::connect(w, &QObject::destroyed, holder, &QObject::deleteLater);
                       return w;
                   },
                   {main.controls().openKalender, QStringLiteral("kalender.txt"), 9});
}
