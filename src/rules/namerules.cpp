/*
 * Checks whether a note heading or a command can become a file name, and maps commands to and from
 * the file names they are stored under. nameFault runs its tests in a fixed order and returns the
 * first Danish message that applies, or an empty string. Its last test measures the file name that
 * commandFileName, or the .txt suffix, would produce.
 */
#include "namerules.h"

#include <QStringList>

namespace {

const QString kForbidden = QStringLiteral("\\/:*?\"<>|");

// The names Windows keeps for devices, also with an extension ("nul.txt" is the device).
bool isDeviceName(const QString &text)
{
    static const QStringList plain{QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                   QStringLiteral("NUL")};
    // Only the part before the first dot counts, with trailing blanks removed and case ignored:
    // "com3 .log" gives COM3, while COM0 and COM10 are not matched.
    QString base = text.section(QLatin1Char('.'), 0, 0);
    while (base.endsWith(QLatin1Char(' ')))
        base.chop(1);
    base = base.toUpper();
    if (plain.contains(base))
        return true;
    return base.size() == 4 && (base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT")))
           && base.at(3) >= QLatin1Char('1') && base.at(3) <= QLatin1Char('9');
}

QString fault(NameUse use, const QString &reason)
{
    // The message names the heading or the command and gives the reason on the next line.
    const QString subject = use == NameUse::NoteHeading ? QStringLiteral("Overskriften") : QStringLiteral("Kommandoen");
    return subject + QStringLiteral(" kan ikke bruges som filnavn,\r") + reason;
}

// Linux refuses names longer than 255 bytes.
constexpr int kMaxNameBytes = 255;

} // namespace

QString nameFault(const QString &text, NameUse use)
{
    if (text.isEmpty())
        return use == NameUse::NoteHeading ? QStringLiteral("Skriv en overskrift til notatet.")
                                           : QStringLiteral("Skriv en kommando.");
    for (const QChar c : text) {
        if (c.unicode() < 32 || c.unicode() == 127)
            return fault(use, QStringLiteral("fordi den indeholder et kontroltegn."));
        // A command may hold a slash, because commandFileName encodes it; a heading may not.
        if (kForbidden.contains(c) && !(use == NameUse::Command && c == QLatin1Char('/')))
            // The characters stand on a line of their own: the information box would
            // otherwise wrap the list in the middle.
            return fault(use, QStringLiteral("fordi den indeholder tegnet ") + c
                                  + QStringLiteral(".\rEt filnavn kan ikke indeholde tegnene:\r")
                                  + (use == NameUse::Command ? QStringLiteral("\\ : * ? \" < > |")
                                                             : QStringLiteral("\\ / : * ? \" < > |")));
    }
    if (text.startsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char(' ')))
        return fault(use, QStringLiteral("fordi den begynder eller slutter med et mellemrum."));
    // A leading dot hides the file on Linux and ".." names the folder above. A command may
    // end in a dot ("cd .."): its file name still ends in ".txt".
    if (text.startsWith(QLatin1Char('.')))
        return fault(use, QStringLiteral("fordi den begynder med et punktum."));
    if (use == NameUse::NoteHeading && text.endsWith(QLatin1Char('.')))
        return fault(use, QStringLiteral("fordi den slutter med et punktum."));
    if (isDeviceName(text))
        return fault(use, QStringLiteral("fordi ") + text.section(QLatin1Char('.'), 0, 0).trimmed()
                              + QStringLiteral(" er et navn, som Windows bruger til en enhed."));
    // The limit applies to the full file name in UTF-8 bytes: a heading of 252 characters takes
    // 256 bytes with .txt, and each æ, ø or å counts as two.
    const QString fileName = use == NameUse::Command ? commandFileName(text) : text + QStringLiteral(".txt");
    if (fileName.toUtf8().size() > kMaxNameBytes)
        return fault(use, QStringLiteral("fordi den er for lang."));
    return {};
}

QString commandFileName(const QString &command)
{
    QString out;
    out.reserve(command.size() + 8);
    for (const QChar c : command) {
        // The percent sign is encoded too, so a command already holding %2F, as in "x%2F", becomes
        // "x%252F.txt" and decodes back to "x%2F" rather than "x/".
        if (c == QLatin1Char('%'))
            out += QStringLiteral("%25");
        else if (c == QLatin1Char('/'))
            out += QStringLiteral("%2F");
        else
            out += c;
    }
    return out + QStringLiteral(".txt");
}

QString commandFromFileName(const QString &fileName)
{
    QString name = fileName;
    // The suffix is stripped whatever its case; a name without it is decoded as a whole.
    if (name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        name.chop(4);
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QStringView rest = QStringView(name).mid(i);
        // Escapes are read left to right in one pass, and each consumes its three characters, so a
        // decoded percent is never combined with what follows.
        if (rest.startsWith(QLatin1String("%2F"))) {
            out += QLatin1Char('/');
            i += 2;
        } else if (rest.startsWith(QLatin1String("%25"))) {
            out += QLatin1Char('%');
            i += 2;
        } else {
            out += name.at(i);
        }
    }
    return out;
}
