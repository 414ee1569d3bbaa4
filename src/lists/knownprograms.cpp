#include "knownprograms.h"

namespace {

QStringList bin(std::initializer_list<const char *> names, bool local = false)
{
    QStringList out;
    for (const char *n : names) {
        out << QStringLiteral("Z:\\usr\\bin\\") + QLatin1String(n);
        if (local)
            out << QStringLiteral("Z:\\usr\\local\\bin\\") + QLatin1String(n);
    }
    return out;
}

} // namespace

QList<KnownProgram> knownPrograms(const QString &defaultVideoPlayer)
{
    const QString browsere = QStringLiteral("Browsere");
    const QString medie = QStringLiteral("Medie afspillere");
    const QString andre = QStringLiteral("Andre");
    QStringList mediaPlayer{QStringLiteral("C:\\Program Files (x86)\\Windows Media Player\\wmplayer.exe")};
    if (!defaultVideoPlayer.isEmpty())
        mediaPlayer << defaultVideoPlayer;
    mediaPlayer << bin({"totem", "celluloid", "mpv"});
    return {
        {QStringLiteral("ChromeButton"),
         browsere,
         QStringLiteral("Chrome"),
         QStringLiteral("Chrome"),
         {},
         QStringList{QStringLiteral("C:\\Program Files (x86)\\Google\\Chrome\\Application\\chrome.exe")}
             + bin({"google-chrome", "google-chrome-stable", "chromium", "chromium-browser"})},
        {QStringLiteral("EdgeButton"),
         browsere,
         QStringLiteral("Microsoft Edge"),
         QStringLiteral("Microsoft Edge"),
         {},
         QStringList{QStringLiteral("C:\\Program Files (x86)\\Microsoft\\Edge\\Application\\msedge.exe")}
             + bin({"microsoft-edge", "microsoft-edge-stable"})},
        {QStringLiteral("MediaPlayerButton"),
         medie,
         QStringLiteral("Media Player"),
         QStringLiteral("Media Player"),
         {},
         mediaPlayer},
        {QStringLiteral("VLCButton"),
         medie,
         QStringLiteral("VLC medie player"),
         QStringLiteral("VLC"),
         {},
         QStringList{QStringLiteral("C:\\Program Files\\VideoLAN\\VLC\\vlc.exe")} + bin({"vlc"})},
        {QStringLiteral("NotesblokButton"),
         andre,
         QStringLiteral("Notesblok"),
         QStringLiteral("Notesblok"),
         {},
         QStringList{QStringLiteral("C:\\Windows\\System32\\notepad.exe")}
             + bin({"gnome-text-editor", "gedit", "kwrite", "mousepad", "xed"})},
        {QStringLiteral("linkvaroButton"), andre, QStringLiteral("Linkvaro"), QStringLiteral("Linkvaro"),
         QStringLiteral("Åben indførte webadresser eller programmer"),
         QStringList{QStringLiteral("C:\\Program Files (x86)\\Linkvaro\\Linkvaro.exe"),
                     QStringLiteral("E:\\Program Files (x86)\\Linkvaro\\Linkvaro.exe")}
             + bin({"linkvaro"}, true)},
        {QStringLiteral("OrdlevoButton"), andre, QStringLiteral("Ordlevo"), QStringLiteral("Ordlevo"),
         QStringLiteral("Til tekstfiler af enhver art, specielt scriptfiler"),
         QStringList{QStringLiteral("C:\\Program Files\\Ordlevo\\Ordlevo.exe"),
                     QStringLiteral("C:\\Program Files (x86)\\Ordlevo\\Ordlevo.exe"),
                     QStringLiteral("E:\\Program Files\\Ordlevo\\Ordlevo.exe")}
             + bin({"ordlevo"}, true)},
        {QStringLiteral("PixaroButton"), andre, QStringLiteral("Pixaro"), QStringLiteral("Pixaro"),
         QStringLiteral("Til billedfiler af type bmp, jpg samt ico"),
         QStringList{QStringLiteral("C:\\Program Files (x86)\\Pixaro\\Pixaro.exe"),
                     QStringLiteral("E:\\Program Files (x86)\\Pixaro\\Pixaro.exe")}
             + bin({"pixaro"}, true)},
    };
}

QString suggestions(const KnownProgram &p, const std::function<bool(const QString &)> &exists,
                    const std::function<bool(const QString &)> &listed)
{
    QString first;
    // Every place is checked, not just those up to the first that exists. With places A and B both
    // existing, A unlisted and B listed, the result is empty. A place that is listed but does not
    // exist changes nothing, and when no place exists the result is empty too.
    for (const QString &path : p.places) {
        if (!exists(path))
            continue;
        if (listed(path))
            return {};
        if (first.isEmpty())
            first = path;
    }
    return first;
}
