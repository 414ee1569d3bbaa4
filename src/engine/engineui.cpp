/*
 * Supplies the views an engine falls back on when its context has no ui: every view method does
 * nothing, every question is answered no, and messages go only to the Qt log. One SilentUi, made
 * on the first call to silentUi, holds one silent copy, delete and properties view and hands those
 * same views to every engine. EngineContext::usedUi picks it whenever the context's ui is null.
 */
#include "engineui.h"

#include "enginecontext.h"

#include <QDebug>

namespace {

// The rows both progress views share, showing nothing.
class SilentRows : public virtual ProgressView
{
public:
    void addFolder(const QString &) override {}
    void tickFolder(int) override {}
    void setTotals(const QString &, const QString &) override {}
    void setPercent(int, const QString &) override {}
    void setBar(int) override {}
    void present() override {}
    void dismiss() override {}
};

// SilentRows fills in the rows of ProgressView once. Because both views inherit ProgressView
// virtually, its empty overrides serve CopyProgressView's rows as well.
class SilentCopyProgress : public CopyProgressView, public SilentRows
{
public:
    void prepare(const QString &, const QString &, const QString &, int) override {}
    void setFoldersCounted(int, bool) override {}
    // The only state kept here: filePercent returns the last value set, and 0 before any.
    void setFilePercent(int percent) override { m_file = percent; }
    int filePercent() const override { return m_file; }
    void setSummary(const QString &) override {}
    // Always false, so Stop is never seen through this view.
    bool stopRequested() const override { return false; }
    void clearStop() override {}

private:
    int m_file = 0;
};

class SilentDeleteProgress : public DeleteProgressView, public SilentRows
{
public:
    void prepare(const QString &, const QString &) override {}
};

class SilentProperties : public PropertiesView
{
public:
    void showFile(const FileProperties &) override {}
    void showDrive(const DriveProperties &) override {}
    void showFolder(const FolderProperties &) override {}
    void setFolderCount(const QString &, const QString &) override {}
    bool showing() const override { return false; }
    void hideProperties() override {}
};

// Without a window nothing can be agreed to: every question is "no", and a message is
// only written to the log.
class SilentUi : public EngineUi
{
public:
    void inform(const QString &text) override { qInfo().noquote() << text; }
    void error(const QString &text) override { qWarning().noquote() << text; }
    bool ask(const QString &) override { return false; }
    bool confirmCopy(const QString &, const QStringList &, const QStringList &) override { return false; }
    bool confirmDelete(const QStringList &, const QStringList &, bool) override { return false; }
    // A default answer: keep the existing file, and do not overwrite this one.
    ConflictAnswer askConflict(const QString &, const QString &) override { return {}; }
    CopyProgressView *copyProgress(QObject *) override { return &m_copy; }
    DeleteProgressView *deleteProgress(QObject *) override { return &m_delete; }
    PropertiesView *properties(QObject *) override { return &m_properties; }
    // No paste window is reported, since this ui never shows one.
    CopyProgressView *existingCopyProgress() override { return nullptr; }

private:
    SilentCopyProgress m_copy;
    SilentDeleteProgress m_delete;
    SilentProperties m_properties;
};

} // namespace

EngineUi &silentUi()
{
    static SilentUi ui;
    return ui;
}

EngineUi &EngineContext::usedUi() const { return ui ? *ui : silentUi(); }
