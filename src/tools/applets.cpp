/*
 * Holds the fixed table of applet buttons and starts a button's script from the host's applet
 * folder, watching the process until it ends or the wait runs out. appletByScript finds a button
 * by its script name, and appletStatusText turns an exit status into the message shown.
 * startApplet ties these together: it checks that the file exists, runs it through the host's
 * launcher, and reports through the watch's finished signal. If the timer fires first, it stops
 * the process and the script is reported as not finishing.
 */
#include "applets.h"

#include "dialogs/infUnit.h"
#include "platform/files.h"
#include "platform/shell.h"

#include <QPointer>
#include <QTimer>

#include <array>

namespace {

// Twenty buttons in row order; the row field groups them into the window's five rows, and
// applets() hands them out in this order.
const std::array<Applet, 20> kApplets = {{
    {1, "Kontrolpanel", "Åbner kontrolpanelet med adgang til forskellige computerindstillinger", "kontrolpanel.vbs",
     "preferences-system"},
    {1, "Brugerkonti", "Åbner kontrolpanelets side Brugerkonti/Brugerkonti", "bruger_konti.vbs", "system-users"},
    {1, "Windows firewall", "Åbner kontrolpanelets side der angår Windows firewall", "windows_firewall.vbs",
     "security-high"},
    {1, "Netværks forbindelser", "Fører til Kontrolpanel/Netværk og internet/Netværksforbindelser",
     "net_forbindelser.vbs", "network-wired"},
    {2, "Sikkerhed", "Åbner kontrolpanelets side der angår sikkerhed og vedligeholdelse", "actioncenter.vbs",
     "security-medium"},
    {2, "Programmer", "Åbner kontrolpanelets side Programmer/Fjern et program", "add_remove_programmer.vbs",
     "system-software-install"},
    {2, "Skærmopløsning", "Fører til Kontrolpanel/Udseende og personlige indstillinger/Skærm/Skærmopløsning",
     "vis_egenskaber.vbs", "video-display"},
    {2, "Strømstyring", "Fører til Kontrolpanel/Hardware og lyd/Strømstyring", "power_options.vbs", "battery"},
    {2, "Internet indstillinger", "Åbner en dialogboks med indstillinger for internettet", "internet_egenskaber.vbs",
     "preferences-system-network"},
    {3, "ODBC", "Åbner ODBC datakildeadministrator boksen", "ODBC.vbs", "server-database"},
    {3, "Dato og klokken", "Åbner boks med mulighed for at indstille dato og klokkeslet", "dato_tid.vbs",
     "preferences-system-time"},
    {3, "Telefon og modem", "Åbner boksen Telefon og modem", "telefon_modem.vbs", "modem"},
    {3, "Område", "Åbner en boks med mulighed for at bestemme sprog, dato og klokkesletsformater",
     "region_sprog-info.vbs", "preferences-desktop-locale"},
    {3, "Lyd", "Åbner en boks angående afspilning, optagelse, lyde samt kommunikation", "lyd.vbs", "audio-card"},
    {4, "Skrifttyper", "Fører til Kontrolpanel/Udseende og personlige indstillinger/Skrifttyper", "fonts.vbs",
     "preferences-desktop-font"},
    {4, "Egenskaber for mus", "Åbner boks hvor der kan bestemmes egenskaber for mus", "mus_egenskaber.vbs",
     "input-mouse"},
    {4, "Spilleenheder", "Fører til boksen Spilleenheder", "game_controllers.vbs", "input-gaming"},
    {4, "Enhedshåndtering", "Viser en liste over enheder i computeren eller forbundet hermed", "enhedshåndtering.vbs",
     "computer"},
    {5, "System oplysninger", "Åbner en oversigt med oplysninger om systemets elementer", "systemoplysninger.vbs",
     "dialog-information"},
    {5, "Egenskaber for system", "Åbner en dialogboks med egenskaber for system", "system_egenskaber.vbs",
     "preferences-system"},
}};

} // namespace

// A view on the static table, so the span stays valid for the whole run of the program.
std::span<const Applet> applets() { return kApplets; }

const Applet *appletByScript(const QString &script)
{
    // Linear search over the table, comparing with each script name decoded from UTF-8; the first
    // match wins.
    for (const Applet &a : kApplets) {
        if (script == QString::fromUtf8(a.script))
            return &a;
    }
    return nullptr;
}

QString appletStatusText(int status, const Applet &applet)
{
    const QString caption = QString::fromUtf8(applet.caption);
    switch (status) {
    // Status 0 means the script ran to its end without error, so nothing is shown.
    case 0: return {};
    // Exit status 3 is reported as no program on the computer being able to open the page.
    case 3:
        // One sentence, wrapped by the box: a forced break after "computer," left that word
        // on a line of its own.
        return QStringLiteral("Der er ikke fundet et program på denne computer, der kan åbne \"%1\".").arg(caption);
    // -1 is the status startApplet's timer passes to finish when the script runs past waitMs.
    case -1:
        return QStringLiteral("\"%1\" blev ikke åbnet:\rScriptet %2 blev ikke færdigt.")
            .arg(caption, QString::fromUtf8(applet.script));
    // Any other status is shown as the script's error code, e.g. status 2 gives "... sluttede med
    // fejlkode 2.".
    default:
        return QStringLiteral("\"%1\" blev ikke åbnet:\rScriptet %2 sluttede med fejlkode %3.")
            .arg(caption, QString::fromUtf8(applet.script))
            .arg(status);
    }
}

void startApplet(AppletHost &host, const Applet &applet, QObject *owner, int waitMs)
{
    // appletsDir ends in a backslash, so the script's file name is appended directly.
    const QString path = host.appletsDir() + QString::fromUtf8(applet.script);
    // A missing script is reported as the shell's file-not-found result, and nothing is started.
    if (!platform::fileExists(path)) {
        host.ErrorInfo(platform::ShellResult::FileNotFound);
        return;
    }
    // The watch is parented to owner, so it goes with the window if neither the signal nor the
    // timer has deleted it.
    auto *watch = new platform::ProcessWatch(owner);
    const int code = platform::runScript(host.launcher(), path, {}, {}, watch);
    // Results of 32 or below are launch failures: the watch is deleted at once and the code goes
    // to ErrorInfo, so no handler or timer is ever tied to it.
    if (code <= 32) {
        delete watch;
        host.ErrorInfo(code);
        return;
    }
    // deleteLater rather than delete, because the watch is still emitting the signal that runs
    // this lambda.
    QObject::connect(watch, &platform::ProcessWatch::finished, watch, [watch, &applet](int status) {
        watch->deleteLater();
        const QString text = appletStatusText(status, applet);
        if (!text.isEmpty())
            Tinfform::showMessage(text);
    });
    // The timer uses the watch as its context, so it never fires once the watch is deleted;
    // otherwise it stops the process and finishes the watch with -1.
    QTimer::singleShot(waitMs, watch, [watch] {
        watch->stop();
        watch->finish(-1);
    });
}
