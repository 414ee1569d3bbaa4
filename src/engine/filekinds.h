#pragma once
// What the properties window says of a file and a drive, from names and codes alone: the
// extension of a name, the kind of a file, the type of a drive, the icon file for an
// extension and the date and time as shown.
#include <QDateTime>
#include <QString>
#include <QStringView>

// The extension of a file name with its dot ("rapport.TXT" -> ".TXT"); empty when none.
QStringView fileExtension(QStringView name);
// The extension without its dot, lower-cased ("rapport.TXT" -> "txt"); empty when none.
QString lowerExtension(const QString &fileName);

// "Tekstfil: TXT-fil (.txt)" for brev.txt; "-fil (.)" for a name without extension.
QString fileKindText(const QString &fileName);
// "Lokal disk" for drive code 2, ...; empty for an unknown code.
QString driveTypeText(int code);
// The icon file for an extension (lower case, no dot) in the icon folder ikonDir (with
// "\"): the extension's own icon, else the kind's, else "ukendt". Empty for "exe"
// without its own icon: its picture is taken from the program file.
QString extensionIconFile(const QString &ikonDir, const QString &ext);
// Date and time as the properties show them: the locale's short date and long time.
QString dateTimeText(const QDateTime &when);
