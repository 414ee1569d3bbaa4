/*
 * Turns file names and drive codes into the texts and icon paths the properties window shows.
 * fileExtension finds the dot, and lowerExtension strips it and lower-cases the rest. fileKindText
 * and extensionIconFile compare that result against fixed lists of video, music and picture
 * extensions, and fileKindText also checks single extensions. dateTimeText formats a moment in the
 * current locale.
 */
#include "filekinds.h"

#include "platform/files.h"

#include <QLocale>
#include <QStringList>

namespace {

// The lists hold lower-case extensions without a dot, the form lowerExtension returns, so contains
// matches them directly.
const QStringList &videoExtensions()
{
    static const QStringList l{QStringLiteral("mp4"), QStringLiteral("m4v"), QStringLiteral("avi"),
                               QStringLiteral("mov"), QStringLiteral("wmv"), QStringLiteral("mpg"),
                               QStringLiteral("ts")};
    return l;
}
const QStringList &musicExtensions()
{
    static const QStringList l{QStringLiteral("mp3"), QStringLiteral("m4a")};
    return l;
}
const QStringList &pictureExtensions()
{
    static const QStringList l{QStringLiteral("bmp"), QStringLiteral("jpg"),  QStringLiteral("ico"),
                               QStringLiteral("gif"), QStringLiteral("png"),  QStringLiteral("jpeg"),
                               QStringLiteral("tif"), QStringLiteral("tiff"), QStringLiteral("emf"),
                               QStringLiteral("wmf")};
    return l;
}

} // namespace

QString lowerExtension(const QString &fileName)
{
    const QString ext = fileExtension(fileName).toString();
    // mid(1) drops the dot: ".TXT" becomes "txt".
    return ext.isEmpty() ? QString() : ext.mid(1).toLower();
}

QStringView fileExtension(QStringView name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A backslash after the last dot means the dot belongs to a folder name, not the file:
    // "C:\data.v2\rapport" has no extension.
    if (dot < 0 || name.indexOf(QLatin1Char('\\'), dot) >= 0)
        return {};
    // The result keeps the dot and is a view into the caller's string, so it is valid only as long
    // as that string.
    return name.mid(dot);
}

QString fileKindText(const QString &fileName)
{
    const QString ext = lowerExtension(fileName);
    QString prefix;
    if (videoExtensions().contains(ext))
        prefix = QStringLiteral("Videofil: ");
    else if (musicExtensions().contains(ext))
        prefix = QStringLiteral("Musikfil: ");
    else if (pictureExtensions().contains(ext))
        prefix = QStringLiteral("Billedfil: ");
    else if (ext == QLatin1String("txt"))
        prefix = QStringLiteral("Tekstfil: ");
    else if (ext == QLatin1String("html") || ext == QLatin1String("htm") || ext == QLatin1String("asp"))
        prefix = QStringLiteral("Webfil: ");
    else if (ext == QLatin1String("js") || ext == QLatin1String("vbs"))
        prefix = QStringLiteral("Scriptfil: ");
    else if (ext == QLatin1String("css"))
        prefix = QStringLiteral("Stylesheet: ");
    else if (ext == QLatin1String("wsf"))
        prefix = QStringLiteral("Window script fil: ");
    else if (ext == QLatin1String("inc"))
        prefix = QStringLiteral("Includefil: ");
    else if (ext == QLatin1String("bat"))
        prefix = QStringLiteral("Batchfil: ");
    else if (ext == QLatin1String("pas"))
        prefix = QStringLiteral("Delphi/Pascalfil: ");
    else if (ext == QLatin1String("lnk"))
        prefix = QStringLiteral("Genvej: ");
    // Unknown extensions get no prefix: "kort.xyz" gives "XYZ-fil (.xyz)", while "film.MP4" gives
    // "Videofil: MP4-fil (.mp4)".
    return prefix + ext.toUpper() + QStringLiteral("-fil (.") + ext + QLatin1Char(')');
}

// Codes 1 to 5 have a text; 0 and any other code give an empty string.
QString driveTypeText(int code)
{
    switch (code) {
    case 1: return QStringLiteral("Flytbar disk");
    case 2: return QStringLiteral("Lokal disk");
    case 3: return QStringLiteral("CD ROM disk");
    case 4: return QStringLiteral("RAM disk");
    case 5: return QStringLiteral("Fjern disk");
    default: return {};
    }
}

QString extensionIconFile(const QString &ikonDir, const QString &ext)
{
    // An icon made for the exact extension wins over its kind's: for "png", the folder's
    // png_ikon.ico is taken if it exists, else billeder_ikon.ico.
    const QString egen = ikonDir + ext + QStringLiteral("_ikon.ico");
    if (platform::fileExists(egen))
        return egen;
    if (videoExtensions().contains(ext))
        return ikonDir + QStringLiteral("film_ikon.ico");
    if (musicExtensions().contains(ext))
        return ikonDir + QStringLiteral("musik_ikon.ico");
    if (pictureExtensions().contains(ext))
        return ikonDir + QStringLiteral("billeder_ikon.ico");
    // A program file here carries no icon of its own, so it gets the unknown kind's.
    return ikonDir + QStringLiteral("ukendt_ikon.ico");
}

QString dateTimeText(const QDateTime &when)
{
    // The default locale, which follows the system unless the application has set another.
    const QLocale locale;
    // The long time format without the time zone, as the system's date-and-time text has it.
    QString tid = locale.timeFormat(QLocale::LongFormat);
    tid.remove(QLatin1Char('t'));
    // Trimming removes the spaces left at either end where the removed letters stood.
    tid = tid.trimmed();
    // Converted first, so a UTC moment is shown in the local zone.
    const QDateTime local = when.toLocalTime();
    return locale.toString(local.date(), QLocale::ShortFormat) + QLatin1Char(' ') + locale.toString(local.time(), tid);
}
