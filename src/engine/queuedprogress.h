#pragma once
// The paste and delete windows as a job on a worker sees them: every change is handed to
// the window thread in order, without waiting; "Stop" is read straight from the window.
#include "engineui.h"

#include <QObject>

#include <atomic>
#include <functional>

// The rows both windows share.
class QueuedRows : public virtual ProgressView
{
public:
    // Made on the window thread, for the window shown there.
    explicit QueuedRows(ProgressView *shown) : m_rows(shown) {}

    void addFolder(const QString &folder) override;
    void tickFolder(int i) override;
    void setTotals(const QString &info, const QString &remaining) override;
    void setPercent(int percent, const QString &remaining) override;
    void setBar(int percent) override;
    void present() override;
    void dismiss() override;

protected:
    // Runs change on the window thread, after every change handed over before it.
    void post(std::function<void()> change);
    ProgressView *m_rows;

private:
    QObject m_context; // lives on the window thread; what is still queued dies with it
};

class QueuedCopyProgress : public CopyProgressView, public QueuedRows
{
public:
    explicit QueuedCopyProgress(CopyProgressView *shown);

    void prepare(const QString &title, const QString &sourcesCaption, const QString &destination, int folders) override;
    void setFoldersCounted(int folders, bool done) override;
    void setFilePercent(int percent) override;
    int filePercent() const override { return m_filePercent.load(); }
    void setSummary(const QString &text) override;
    bool stopRequested() const override { return m_stop.load() || m_shown->stopRequested(); }
    void clearStop() override;
    // As if "Stop" was pressed: the job was cancelled.
    void requestStop() { m_stop.store(true); }

private:
    CopyProgressView *m_shown;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_filePercent{-1};
};

class QueuedDeleteProgress : public DeleteProgressView, public QueuedRows
{
public:
    explicit QueuedDeleteProgress(DeleteProgressView *shown) : QueuedRows(shown), m_shown(shown) {}

    void prepare(const QString &destination, const QString &foldersCaption) override;

private:
    DeleteProgressView *m_shown;
};
