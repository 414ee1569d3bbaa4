/*
 * Name rules for rename and new folder that work on strings alone. The type of a name is taken
 * from its last component, names are checked with winpath::isValidFileName, and a trailing added
 * word with whatever follows it is cut from a folder name.
 */
#include "renamerules.h"

#include "platform/winpath.h"

#include <QStringList>

namespace renameRules {

QString extensionOf(const QString &name)
{
    const int skel = name.lastIndexOf(QLatin1Char('\\'));
    const int punkt = name.lastIndexOf(QLatin1Char('.'));
    // The dot must lie past the first character of the last component: in "C:\a.b\fil" the dot is
    // before the last "\", so there is no type.
    return punkt > skel + 1 ? name.mid(punkt) : QString();
}

QString withoutExtension(const QString &name) { return name.left(name.size() - extensionOf(name).size()); }

QString nameError(const QString &name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("Der mangler et nyt navn.");
    if (winpath::isValidFileName(name))
        return {};
    return QStringLiteral("Navnet kan ikke bruges:\r") + name
           + QStringLiteral("\rEt navn må ikke indeholde tegnene:\r\\ / : * ? \" < > |\r"
                            "og må ikke ende med punktum eller mellemrum.");
}

bool validExtension(const QString &ext)
{
    // A leading "x" lets the type be checked as the end of a whole file name; the size test
    // refuses "." alone.
    return ext.size() > 1 && ext.startsWith(QLatin1Char('.')) && winpath::isValidFileName(QLatin1Char('x') + ext);
}

QString withoutAddition(const QString &path, const QString &subTekst)
{
    const QString hel = path.trimmed();
    const int skel = hel.lastIndexOf(QLatin1Char('\\'));
    const QString mappe = hel.left(skel + 1);
    const QStringList ord = hel.mid(skel + 1).split(QLatin1Char(' '));
    // A single word has no word before any addition, so the trimmed path comes back as it is.
    if (ord.size() < 2)
        return hel;
    for (int i = 0; i < ord.size(); ++i) {
        // The first matching word wins, and it and every word after it, such as "(2)", are
        // dropped.
        if (ord.at(i).trimmed().compare(subTekst, Qt::CaseInsensitive) != 0)
            continue;
        const QString foer = ord.mid(0, i).join(QLatin1Char(' ')).trimmed();
        // A name that is nothing but the word keeps it.
        return foer.isEmpty() ? hel : mappe + foer;
    }
    return hel;
}

} // namespace renameRules
