#pragma once
// Properties of a file, a folder and a drive, written into the properties window, which
// is then shown without being modal.
#include "treestate.h"

#include "engine/filekinds.h"
#include "engine/job.h"

#include <QPointer>
#include <QString>

struct EngineContext;

class TFilMappeInfo
{
public:
    // owner: the engine whose properties window this is.
    TFilMappeInfo(TreeState &state, const EngineContext &context, QObject *owner);
    ~TFilMappeInfo();
    TFilMappeInfo(const TFilMappeInfo &) = delete;
    TFilMappeInfo &operator=(const TFilMappeInfo &) = delete;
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
    TreeState &m_state;
    const EngineContext &m_context;
    QObject *const m_owner;
    QPointer<Job> m_countJob;
};
