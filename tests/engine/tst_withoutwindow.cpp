// The engine driven with no widget at all: its jobs ask and show through a recording
// EngineUi on the window thread while they wait, end when their window closes during a
// question, and hand their progress over in order.
#include "engine/enginehost.h"
#include "engine/engineui.h"
#include "engine/job.h"
#include "engine/queuedprogress.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <mutex>

namespace {

// Everything the engine shows, recorded in one log with what the job did, so that the
// order tells whether the job waited for the answer.
struct Log
{
    std::mutex mutex;
    QStringList lines;
    std::atomic<bool> offWindowThread{false};

    void add(const QString &line)
    {
        const std::lock_guard lock(mutex);
        lines << line;
    }
    // Called by the window's side: it must run on the window thread.
    void shown(const QString &line)
    {
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            offWindowThread = true;
        add(line);
    }
};

class RecordingRows : public virtual ProgressView
{
public:
    explicit RecordingRows(Log &log) : m_log(log) {}
    void addFolder(const QString &folder) override { m_log.shown(QStringLiteral("addFolder ") + folder); }
    void tickFolder(int i) override { m_log.shown(QStringLiteral("tickFolder %1").arg(i)); }
    void setTotals(const QString &info, const QString &) override { m_log.shown(QStringLiteral("totals ") + info); }
    void setPercent(int percent, const QString &) override { m_log.shown(QStringLiteral("percent %1").arg(percent)); }
    void setBar(int percent) override { m_log.shown(QStringLiteral("bar %1").arg(percent)); }
    void present() override { m_log.shown(QStringLiteral("present")); }
    void dismiss() override { m_log.shown(QStringLiteral("dismiss")); }

protected:
    Log &m_log;
};

class RecordingCopyProgress : public CopyProgressView, public RecordingRows
{
public:
    explicit RecordingCopyProgress(Log &log) : RecordingRows(log) {}
    void prepare(const QString &title, const QString &, const QString &, int) override
    {
        m_log.shown(QStringLiteral("prepare ") + title);
    }
    void setFoldersCounted(int folders, bool) override { m_log.shown(QStringLiteral("counted %1").arg(folders)); }
    void setFilePercent(int percent) override { m_file = percent; }
    int filePercent() const override { return m_file; }
    void setSummary(const QString &text) override { m_log.shown(QStringLiteral("summary ") + text); }
    bool stopRequested() const override { return stop; }
    void clearStop() override { stop = false; }
    std::atomic<bool> stop{false};

private:
    int m_file = 0;
};

// Answers as the test says; "cancel" in a question closes the window meanwhile.
class RecordingUi : public EngineUi
{
public:
    explicit RecordingUi(Log &log) : m_log(log), m_copy(log) {}
    bool yes = true;
    ConflictRule rule = ConflictRule::Overwrite;
    QPointer<Job> cancelWhileAsking;

    void inform(const QString &text) override { m_log.shown(QStringLiteral("inform ") + text); }
    void error(const QString &text) override { m_log.shown(QStringLiteral("error ") + text); }
    bool ask(const QString &question) override
    {
        m_log.shown(QStringLiteral("ask ") + question);
        if (cancelWhileAsking)
            cancelWhileAsking->cancel();
        return yes;
    }
    bool confirmCopy(const QString &, const QStringList &, const QStringList &) override { return yes; }
    bool confirmDelete(const QStringList &files, const QStringList &, bool) override
    {
        m_log.shown(QStringLiteral("confirmDelete ") + files.join(QLatin1Char(',')));
        return yes;
    }
    ConflictAnswer askConflict(const QString &, const QString &file) override
    {
        m_log.shown(QStringLiteral("conflict ") + file);
        return {rule, rule == ConflictRule::Overwrite};
    }
    CopyProgressView *copyProgress(QObject *) override { return &m_copy; }
    DeleteProgressView *deleteProgress(QObject *) override { return nullptr; }
    PropertiesView *properties(QObject *) override { return nullptr; }
    CopyProgressView *existingCopyProgress() override { return &m_copy; }

    RecordingCopyProgress &copy() { return m_copy; }

private:
    Log &m_log;
    RecordingCopyProgress m_copy;
};

struct UiInstalled
{
    explicit UiInstalled(EngineUi *ui) { setEngineUi(ui); }
    ~UiInstalled() { setEngineUi(nullptr); }
};

bool allJobsGone()
{
    return QTest::qWaitFor([] { return Job::alive() == 0; }, 10000);
}

} // namespace

class TestWithoutWindow : public QObject
{
    Q_OBJECT
private slots:
    // Messages and questions of a job reach the EngineUi on the window thread, one at a
    // time, and the job goes on only with the answer; a window closed while it asks ends
    // the job with "no" and nothing more is asked.
    void questionsWhileTheJobWaits_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("ja") << true << false << QStringList{"inform Mappen findes ikke.",
                                                            "ask Slet?",
                                                            "job ja",
                                                            "conflict a.txt",
                                                            "job regel 1",
                                                            "error Fejl!",
                                                            "job færdig"};
        QTest::newRow("nej") << false << false << QStringList{"inform Mappen findes ikke.",
                                                              "ask Slet?",
                                                              "job nej",
                                                              "conflict a.txt",
                                                              "job regel 1",
                                                              "error Fejl!",
                                                              "job færdig"};
        QTest::newRow("lukket under spørgsmålet")
            << true << true << QStringList{"inform Mappen findes ikke.", "ask Slet?", "job nej", "job stoppet"};
    }
    void questionsWhileTheJobWaits()
    {
        QFETCH(bool, yes);
        QFETCH(bool, cancel);
        QFETCH(QStringList, expected);
        Log log;
        RecordingUi ui(log);
        const UiInstalled installed(&ui);
        ui.yes = yes;
        bool ended = false, completed = true;
        Job *job = startJob([&log](std::stop_token stop) {
            engineMessage(QStringLiteral("Mappen findes ikke."));
            const bool answer =
                Job::onWindowThread<bool>([] { return engineUi().ask(QStringLiteral("Slet?")); }, false);
            log.add(answer ? QStringLiteral("job ja") : QStringLiteral("job nej"));
            if (stop.stop_requested()) {
                log.add(QStringLiteral("job stoppet"));
                return false;
            }
            const ConflictAnswer conflict = Job::onWindowThread<ConflictAnswer>(
                [] { return engineUi().askConflict(QStringLiteral("D:\\Mål"), QStringLiteral("a.txt")); }, {});
            log.add(QStringLiteral("job regel %1").arg(int(conflict.policy)));
            Job::onWindowThread<bool>(
                [] {
                    engineUi().error(QStringLiteral("Fejl!"));
                    return true;
                },
                false);
            log.add(QStringLiteral("job færdig"));
            return true;
        });
        if (cancel)
            ui.cancelWhileAsking = job;
        connect(job, &Job::finished, this, [&](bool c) {
            completed = c;
            ended = true;
        });
        QTRY_VERIFY(ended);
        QCOMPARE(completed, !cancel);
        const std::lock_guard lock(log.mutex);
        QCOMPARE(log.lines, expected);
        QVERIFY(!log.offWindowThread);
        QVERIFY(allJobsGone());
    }

    // What a job sets in the paste window arrives on the window thread in the order it was
    // set, and "Stop" pressed there (or the job cancelled) is seen by the job at once.
    void progressHandedOverInOrder()
    {
        Log log;
        RecordingCopyProgress shown(log);
        QueuedCopyProgress queued(&shown);
        std::atomic<bool> sawStop{false};
        bool ended = false;
        Job *job = startJob([&](std::stop_token stop) {
            queued.prepare(QStringLiteral("Kopiering af elementer"), {}, QStringLiteral("D:\\"), 2);
            queued.addFolder(QStringLiteral("C:\\A"));
            for (int i = 0; i <= 100; ++i)
                queued.setBar(i);
            queued.tickFolder(0);
            queued.present();
            while (!queued.stopRequested() && !stop.stop_requested())
                QThread::msleep(1);
            sawStop = queued.stopRequested();
            return true;
        });
        connect(job, &Job::finished, this, [&] { ended = true; });
        QTRY_VERIFY(!log.lines.isEmpty() && log.lines.last() == QStringLiteral("present"));
        shown.stop = true; // "Stop" in the window
        QTRY_VERIFY(ended);
        QVERIFY(sawStop);
        QStringList expected{"prepare Kopiering af elementer", "addFolder C:\\A"};
        for (int i = 0; i <= 100; ++i)
            expected << QStringLiteral("bar %1").arg(i);
        expected << "tickFolder 0"
                 << "present";
        QCOMPARE(log.lines, expected);
        QVERIFY(!log.offWindowThread);

        // A cancelled job is told to stop through the queued window alone.
        QueuedCopyProgress again(&shown);
        shown.stop = false;
        QVERIFY(!again.stopRequested());
        again.requestStop();
        QVERIFY(again.stopRequested());
        QVERIFY(allJobsGone());
    }
};

QTEST_GUILESS_MAIN(TestWithoutWindow)
#include "tst_withoutwindow.moc"
