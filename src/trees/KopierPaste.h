#pragma once
// Fifth level of the engine: the copy lists (the program's visible clipboard), their
// reading and counting, the copy of one file and of one folder with progress, and the
// work lists and counters that paste and delete share.
#include "FilMappeInfo.h"
#include "engine/backgroundcopy.h"
#include "engine/job.h"
#include "engine/queuedprogress.h"

#include "platform/files.h"
#include "platform/foldercopy.h"

#include <QElapsedTimer>
#include <QSet>
#include <QStringList>

#include <functional>

class CopyProgressView;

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
using TKopiFunktion = std::function<platform::FsResult(const QString &source, const QString &target,
                                                       const std::function<platform::FsResult()> &kopi)>;
TKopiFunktion &kopiFunktion();

// Files at least this large are copied on a thread of their own beside the rest of the
// paste (64 MiB; tests lower it).
qint64 &baggrundsGraense();

// Image index of a folder entry in the copy lists.
constexpr int KopiMappeImage = 4;

class TKopierPaste : public TFilMappeInfo
{
    Q_OBJECT
public:
    explicit TKopierPaste(QObject *AOwner = nullptr);

    QString MappeInfo;
    int antalFiler = 0;
    int antalMapper = 0;
    qint64 totalSize = 0;
    qint64 posSize = 0;
    QStringList listeMapper;
    QStringList listeFiler;

    // Puts the selection of the active tree into the copy lists; -> how many.
    int CopyElementer();
    // Puts an existing folder or file into its copy list; false when it exists as neither.
    bool RegisterElements(const QString &aElement);
    // Counts the ticked entries of the copy lists and shows the totals.
    bool getSizeOfMF();
    // Throttle of the delete display: true when it should be refreshed now.
    bool visProgress(qint64 aSize) const;

    // Reads the ticked entries that still exist into listeMapper (last entry first) and
    // listeFiler (in list order); entries whose path vanished leave their list.
    void laesKopilister();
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

protected:
    // Runs body as a job (runAsJob), with the paste window handed to it as a
    // QueuedCopyProgress when showsCopy.
    bool runPasteJob(const std::function<bool()> &body);

    void addKopiElement(int kind, int image, const QString &path, bool checked);
    static QTreeWidgetItem *nytKopiElement(int kind, int image, const QString &path, bool checked);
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
    void visKopiTal();
    int kopiProcent() const;
    qint64 kopieretIAlt() const { return posSize + (m_baggrund ? m_baggrund->copied() : 0); }
    // Handles pending window messages, at most every few milliseconds, so that a paste
    // of many small files keeps the dialogs live without spending its time repainting.
    void pump(bool altid = false);
    bool pumpNu() const { return m_pumpUr.elapsed() >= 25; }

    CopyProgressView *progress() const;
    DeleteProgressView *deleteView() const;

    // The large file being copied beside the paste, if any; its bytes count in the
    // overall progress while it runs.
    std::unique_ptr<BackgroundCopy> m_baggrund;
    QElapsedTimer m_pumpUr;
    QPointer<Job> m_job;
    std::unique_ptr<QueuedCopyProgress> m_queuedProgress; // while a paste runs as a job
    std::unique_ptr<QueuedDeleteProgress> m_queuedDelete; // while a delete runs as a job
    int m_filProcent = -1;
};
