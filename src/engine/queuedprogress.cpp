/*
 * Each call copies its arguments into a change and hands it to the window thread through post(),
 * where the shown window applies it in call order. The copy window also keeps the file percent and
 * a stop flag in atomics, so a worker can read them back at once without waiting for the window
 * thread.
 */
#include "queuedprogress.h"

#include "job.h"

void QueuedRows::post(std::function<void()> change) { handOver(&m_context, std::move(change)); }

void QueuedRows::addFolder(const QString &folder)
{
    // The captured pointer is copied into the lambda, not this, so the change still reaches the
    // shown window when it runs after this call has returned.
    post([p = m_rows, folder] { p->addFolder(folder); });
}

void QueuedRows::tickFolder(int i)
{
    post([p = m_rows, i] { p->tickFolder(i); });
}

void QueuedRows::setTotals(const QString &info, const QString &remaining)
{
    post([p = m_rows, info, remaining] { p->setTotals(info, remaining); });
}

void QueuedRows::setPercent(int percent, const QString &remaining)
{
    post([p = m_rows, percent, remaining] { p->setPercent(percent, remaining); });
}

void QueuedRows::setBar(int percent)
{
    post([p = m_rows, percent] { p->setBar(percent); });
}

void QueuedRows::present()
{
    post([p = m_rows] { p->present(); });
}

void QueuedRows::dismiss()
{
    post([p = m_rows] { p->dismiss(); });
}

QueuedCopyProgress::QueuedCopyProgress(CopyProgressView *shown) : QueuedRows(shown), m_shown(shown)
{
    // Starts from the window's own value, read here on the window thread, so filePercent() can
    // answer on the worker before any change has run.
    m_filePercent = shown->filePercent();
}

void QueuedCopyProgress::prepare(const QString &title, const QString &sourcesCaption, const QString &destination,
                                 int folders)
{
    m_filePercent = 0; // the window empties its file bar
    post([p = m_shown, title, sourcesCaption, destination, folders] {
        p->prepare(title, sourcesCaption, destination, folders);
    });
}

void QueuedCopyProgress::setFoldersCounted(int folders, bool done)
{
    post([p = m_shown, folders, done] { p->setFoldersCounted(folders, done); });
}

void QueuedCopyProgress::setFilePercent(int percent)
{
    // Stored before posting, so the worker reads 40 right after setFilePercent(40), even while the
    // window still shows the old value.
    m_filePercent = percent;
    post([p = m_shown, percent] { p->setFilePercent(percent); });
}

void QueuedCopyProgress::setSummary(const QString &text)
{
    post([p = m_shown, text] { p->setSummary(text); });
}

void QueuedCopyProgress::clearStop()
{
    // The local flag set by requestStop() clears at once. The window's flag clears only when the
    // queued change runs, so until then stopRequested() may still read true from the window.
    m_stop.store(false);
    post([p = m_shown] { p->clearStop(); });
}

void QueuedDeleteProgress::prepare(const QString &destination, const QString &foldersCaption)
{
    // m_shown is the delete window's own pointer, because prepare is not one of the shared rows
    // reached through m_rows.
    post([p = m_shown, destination, foldersCaption] { p->prepare(destination, foldersCaption); });
}
