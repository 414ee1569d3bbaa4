#pragma once
// Fourth level of the engine: properties of a file, a folder and a drive, written into
// the properties window, which is then shown without being modal.
#include "Funktioner.h"
#include "engine/filekinds.h"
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
