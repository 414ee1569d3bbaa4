#pragma once
// The work on the entries of the copy lists that needs no window: their counting, the
// copy of one file and of one folder with progress, the paste itself on a worker (the
// conflict rule, large files copied beside the rest, what was kept back and why), the
// delete on a worker (to the recycle bin or permanent, what could not go), and the work
// lists and counters that paste and delete share. The explorer's engine reads the
// lists and the trees, hands the entries over in listeMapper and listeFiler and shows
// the result in its trees.
#include "backgroundcopy.h"
#include "engineui.h"
#include "job.h"
#include "queuedprogress.h"

#include "platform/files.h"
#include "platform/foldercopy.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>
#include <stop_token>

// The main-window options the copy and paste depend on. The main window points these at
// its own controls; until then (and in tests) the defaults of a new user apply.
struct CopyListOptions
{
    std::function<int()> resultBox;     // "Sæt ind": 0 Overskriv ikke, 1 Overskriv, 2 Opret kopi, 3 Spørg
    std::function<int()> spmBox;        // "Spørg": 0 Altid, 1 Kun før slet, 2 Aldrig
    std::function<bool()> LukCheck;     // "Luk progressbokse"
    std::function<bool()> opdaterCheck; // "Auto-opdater efter sæt ind"

    int getResultBox() const { return resultBox ? resultBox() : 0; }
    int getSpmBox() const { return spmBox ? spmBox() : 0; }
    bool getLukCheck() const { return LukCheck ? LukCheck() : true; }
    bool getOpdaterCheck() const { return opdaterCheck ? opdaterCheck() : true; }
};
CopyListOptions &copyListOptions();

// How one file is copied: by default simply the copy itself. Tests wrap it to make a
// copy fail the way a full disk or a bad sector would, or to act while it runs.
using CopyFunction = std::function<platform::FsResult(const QString &source, const QString &target,
                                                      const std::function<platform::FsResult()> &kopi)>;
CopyFunction &copyFunction();

// Files at least this large are copied on a thread of their own beside the rest of the
// paste (64 MiB; tests lower it).
qint64 &backgroundCopyLimit();

class CopyListWork
{
public:
    // owner: the engine whose progress windows these are; they go with it.
    explicit CopyListWork(QObject *owner);
    virtual ~CopyListWork();
    CopyListWork(const CopyListWork &) = delete;
    CopyListWork &operator=(const CopyListWork &) = delete;

    QString MappeInfo;
    int antalFiler = 0;
    int antalMapper = 0;
    qint64 totalSize = 0;
    qint64 posSize = 0;
    QStringList listeMapper;
    QStringList listeFiler;

    // Throttle of the delete display: true when it should be refreshed now.
    bool visProgress(qint64 aSize) const;
    // Counts one folder into totalSize, antalFiler and antalMapper.
    bool taelMappe(const QString &folder);
    // Size of a file for the progress: a file of 0 bytes counts as 1.
    static qint64 FilSize(const QString &file);
    // The totals line of the copy dialog (kopiering) or of the delete dialog.
    void visTotal(bool kopiering);

    // "rapport.txt" -> "rapport Kopi (1).txt"; "rapport Kopi (1).txt" -> "rapport.txt"
    // when that name is free. findes says whether a path is taken (by default: as the file
    // system sees names).
    static QString getNewCopyName(const QString &path, const QString &subTekst,
                                  const std::function<bool(const QString &)> &findes = {});

    // A paste or delete runs as a job while the window goes on; Stop, or the window
    // closing, ends it (cancelJob does what Stop does).
    bool jobRunning() const { return !m_job.isNull(); }
    void cancelJob();

    // Deletes what listeMapper and listeFiler hold as a job, with the delete window, while
    // the window goes on; true when all of it went. message: what to tell once the trees
    // show what is left; back: the nearest folder at or above from that is still there.
    bool deleteAsJob(bool toRecycleBin, const QString &from, QString &message, QString &back);

    // --- The paste -----------------------------------------------------------------------
    ConflictRule conflictRule = ConflictRule::KeepExisting; // of the running paste
    int ikkePastede = 0;                                    // files kept back by the policy
    int neverCopied = 0;                                    // pipes, sockets and devices, which are never copied
    int namesTaken = 0;     // entries whose name the target holds for another entry of the paste
    int foldersLeftOut = 0; // folders left out because the destination lies in them
    // Listed sources of the last paste whose content did not all reach the destination.
    QStringList incompleteSources;
    // Sources the target drive refused even under the name the user sees: a name its file
    // system cannot hold, a file too large for it. The paste goes on past them.
    QStringList refusedNames, tooLargeFiles;
    // Entries the last paste wrote under another name for a Windows drive, one line each:
    // the name as it is here, an arrow, the target as the drive now shows it.
    QStringList changedNames;

    // What the last paste kept back, one line per reason; empty when everything arrived.
    QStringList notCopied() const;

protected:
    // On the window thread, before a copy error is told: the trees show what arrived.
    virtual void showWhatArrived() = 0;

    // Empties what the last paste left: its counts, lists and conflict rule.
    void startPaste();
    // Runs body as a job (runAsJob), with the paste window handed to it as a
    // QueuedCopyProgress.
    bool runPasteJob(const std::function<bool()> &body);
    // The copying of a paste, on a worker: counted, copied, the window told; false when it
    // did not all arrive (the error was shown).
    bool copyToDestination(const QString &destination);

    // Copies one file with the per-file bar; the platform's answer (Exists when the target
    // is there and overwrite is false). Inside a folder copy, mappe and index name the
    // entry of the open folders, and only the target's file name is taken from target.
    // overtag may take the prepared copy of a folder entry to run it elsewhere.
    platform::FsResult KopierFil(const QString &source, const QString &target, bool overwrite = true,
                                 platform::FolderCopy *mappe = nullptr, qsizetype index = -1,
                                 const platform::FolderCopy::HandOff &overtag = {});
    void forberedKopiering(const QString &destination);
    int visKopiProgress(qint64 aSize);
    // The overall bar and the percentage and remaining-files labels from the counters.
    // visKopiProgress sets them only as often as the window is repainted; this brings
    // them up to date.
    void showCopyFigures();
    int copiedPercent() const;
    qint64 copiedInAll() const { return posSize + (m_background ? m_background->copied() : 0); }
    // On a worker: a cancel of the job becomes a Stop, and a Stop reaches the file copied
    // beside the paste; at most every few milliseconds unless altid.
    void pump(bool altid = false);
    bool pumpNu() const { return m_pumpUr.elapsed() >= 25; }

    CopyProgressView *progress() const;
    DeleteProgressView *deleteView() const;

    // The deleting itself, on a worker; besked: the message to show after the trees follow.
    bool deleteOnWorker(bool tilPapirkurv, std::stop_token stop, QString &besked);
    // The nearest folder at or above a folder that is still there; empty when none is.
    static QString nearestExistingFolder(QString folder);

    QObject *const m_owner;
    // The large file being copied beside the paste, if any; its bytes count in the
    // overall progress while it runs.
    std::unique_ptr<BackgroundCopy> m_background;
    QElapsedTimer m_pumpUr;
    QPointer<Job> m_job;
    std::unique_ptr<QueuedCopyProgress> m_queuedProgress; // while a paste runs as a job
    std::unique_ptr<QueuedDeleteProgress> m_queuedDelete; // while a delete runs as a job
    int m_filePercent = -1;
    bool m_lukCheck = true; // "Luk progressbokse", read before the paste or delete

private:
    // Started: the file is being copied beside the paste (see m_background). Exists: the
    // target's file system holds the name and it was not to be replaced.
    enum class CopyOutcome
    {
        Copied,
        Started,
        KeptBack,
        Exists,
        Failed
    };
    // One file to paste: its source and target (Windows paths, for the messages and the
    // conflict dialog) and, inside a folder copy, the open folders and the entry's index.
    struct FileToPaste
    {
        QString source;
        QString target;
        platform::FolderCopy *mappe = nullptr;
        qsizetype index = -1;
    };
    CopyOutcome copyByRule(const FileToPaste &fil);
    CopyOutcome copyTo(const FileToPaste &fil, const QString &target, bool overwrite = true);
    CopyOutcome copyAsCopy(const FileToPaste &fil);
    CopyOutcome keepBack();
    bool findes(const FileToPaste &fil, const QString &target) const;
    // ny: the target folder was made for this paste and ends with the source's times.
    bool KopierMappe(const QString &source, const QString &target, bool ny = false);
    bool kopierMappe(platform::FolderCopy &mappe, const QString &source, const QString &target);
    void copyError(bool mappe, const QString &source, const QString &target);
    // Waits for the file copied beside the paste and counts it; false when it did not
    // arrive (somFejl: it becomes the failed file of the copy error).
    bool finishBackgroundCopy(bool somFejl = true);
    void incomplete();
    // Records a target whose name was written differently for its drive (name: as listed).
    void nameChanged(const QString &name, const QString &target);
    // Tells, in one message, which sources the drive refused and why.
    void tellRefused(const QString &destination);

    void forberedSletning(const QString &tekst);
    int visSletProgress();
    bool SletMappeShell(const QString &path, bool tilPapirkurv);
    bool SletFilPapirkurv(const QString &file);

    // Per listed folder and file: whether it lies inside another listed folder (it goes
    // with that one), and for folders the files and bytes counted before the delete.
    QList<bool> m_folderCovered, m_fileCovered;
    // Where each listed folder and file really lies (links among its folders resolved), taken
    // before anything goes: a listed link may take the path of an entry below it along.
    QStringList m_folderReal, m_fileReal;
    QStringList m_mounted; // folders on another device that a permanent delete left alone
    QList<int> m_folderFiles;
    QList<qint64> m_folderBytes;

    QString m_source;                              // the listed source being pasted
    QString m_failedSource, m_failedTarget;        // the file whose copy failed
    QString m_target;                              // where the last file copied went (the policy may rename it)
    QHash<QString, QString> m_looseTargets;        // folded -> written targets of the loose files
    QSet<QPair<quint64, quint64>> m_targetFolders; // target folders of this paste
};
