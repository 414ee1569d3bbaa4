#pragma once
// Fourth level of the engine: properties of a file, a folder and a drive, written into
// the properties window, which is then shown without being modal.
#include "Funktioner.h"
#include "engine/job.h"

class TFilMappeInfo : public TFunktioner
{
    Q_OBJECT
public:
    explicit TFilMappeInfo(QObject *AOwner = nullptr);
    ~TFilMappeInfo() override;
    // The count of the folder shown in the properties window is still running.
    bool countRunning() const { return !m_countJob.isNull(); }

    // The folder of the extension icons, with a trailing "\".
    QString ikonDir = QStringLiteral("C:\\Vedrolin\\Program\\Ikoner\\");

    void showFileInfo(const QString &aFilename);
    // The selected folder of the active tree; counts its content while the dialog shows
    // running totals, until the count is done, the dialog closes or another request
    // fills the dialog.
    void showMappeInfo();
    void showDriveInfo(const QString &aDriveTekst); // starts with the letter: "C:"

private:
    QPointer<Job> m_countJob;
};

// "Tekstfil: TXT-fil (.txt)" for brev.txt; "-fil (.)" for a name without extension.
QString filTypeTekst(const QString &fileName);
// "Lokal disk" for drive code 2, ...; empty for an unknown code.
QString drevTypeTekst(int code);
// The icon file for an extension (lower case, no dot) in the icon folder ikonDir (with
// "\"): the extension's own icon, else the kind's, else "ukendt". Empty for "exe"
// without its own icon: its picture is taken from the program file.
QString filIkonFil(const QString &ikonDir, const QString &ext);
// Date and time as the properties show them: the locale's short date and long time.
QString datoTidTekst(const QDateTime &when);
