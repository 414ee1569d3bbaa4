// The engine driven with no widget at all: its jobs ask and show through a recording
// EngineUi on the window thread while they wait, end when their window closes during a
// question, and hand their progress over in order; a paste asks about a file the
// destination holds while it waits, and stops in the middle without a partial file.
#include "engine/copylistwork.h"
#include "engine/enginehost.h"
#include "engine/engineui.h"
#include "engine/job.h"
#include "engine/queuedprogress.h"
#include "platform/files.h"
#include "testenv.h"

#include <QCoreApplication>
#include <QPointer>
#include <QScopeGuard>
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

bool allJobsGone()
{
    return QTest::qWaitFor([] { return Job::alive() == 0; }, 10000);
}

// The paste of a list of folders and files with nothing but the engine: no copy list,
// no tree.
class Paste : public CopyListWork
{
public:
    Paste(QObject *owner, EngineContext &context) : CopyListWork(owner, context) {}
    int treesShown = 0;

    bool run(const QString &destination, const QStringList &folders, const QStringList &files)
    {
        startPaste();
        listeMapper = folders;
        listeFiler = files;
        return runPasteJob([this, destination] { return copyToDestination(destination); });
    }

protected:
    void showWhatArrived() override { ++treesShown; }
};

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
        EngineContext context;
        context.ui = &ui;
        ui.yes = yes;
        bool ended = false, completed = true;
        Job *job = startJob([&log, &context, &ui](std::stop_token stop) {
            engineMessage(context, QStringLiteral("Mappen findes ikke."));
            const bool answer = Job::onWindowThread<bool>([&ui] { return ui.ask(QStringLiteral("Slet?")); }, false);
            log.add(answer ? QStringLiteral("job ja") : QStringLiteral("job nej"));
            if (stop.stop_requested()) {
                log.add(QStringLiteral("job stoppet"));
                return false;
            }
            const ConflictAnswer conflict = Job::onWindowThread<ConflictAnswer>(
                [&ui] { return ui.askConflict(QStringLiteral("D:\\Mål"), QStringLiteral("a.txt")); }, {});
            log.add(QStringLiteral("job regel %1").arg(int(conflict.policy)));
            Job::onWindowThread<bool>(
                [&ui] {
                    ui.error(QStringLiteral("Fejl!"));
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

    // "Spørg": the question about a file the destination holds is asked on the window
    // thread while the paste waits, and the paste does what was answered, for this file
    // and, as the rule chosen, for the next.
    void pasteAsksWhileItWaits_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<int>("keptBack");
        QTest::newRow("Overskriv") << int(ConflictRule::Overwrite) << QByteArray("ny a") << QByteArray("ny b") << 0;
        QTest::newRow("Overskriv ikke") << int(ConflictRule::KeepExisting) << QByteArray("gammel a")
                                        << QByteArray("gammel b") << 2;
    }
    void pasteAsksWhileItWaits()
    {
        QFETCH(int, rule);
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(int, keptBack);
        TestEnv env;
        EngineContext context;
        Log log;
        RecordingUi ui(log);
        context.ui = &ui;
        ui.rule = ConflictRule(rule);
        context.copyOptions.resultBox = [] { return 3; }; // "Spørg"
        for (const char *n : {"a", "b"}) {
            TestEnv::writeFile(QStringLiteral("C:\\Kilde\\%1.txt").arg(n), QByteArray("ny ") + n);
            TestEnv::writeFile(QStringLiteral("D:\\%1.txt").arg(n), QByteArray("gammel ") + n);
        }
        QObject owner;
        Paste paste(&owner, context);
        QVERIFY(paste.run(QStringLiteral("D:\\"), {},
                          {QStringLiteral("C:\\Kilde\\a.txt"), QStringLiteral("C:\\Kilde\\b.txt")}));
        QCOMPARE(TestEnv::readFile(QStringLiteral("D:\\a.txt")), a);
        QCOMPARE(TestEnv::readFile(QStringLiteral("D:\\b.txt")), b);
        QCOMPARE(paste.ikkePastede, keptBack);
        QCOMPARE(log.lines.count(QStringLiteral("conflict a.txt")), 1);
        QVERIFY(!log.lines.contains(QStringLiteral("conflict b.txt"))); // the rule chosen goes on
        QVERIFY(!log.offWindowThread);
        QCOMPARE(paste.treesShown, 0);
    }

    // "Stop" in the middle of a paste: the file being copied and every later one stay
    // away, nothing partial is left, the copy error is told after the trees followed, and
    // the paste does not report success.
    void pasteStoppedInTheMiddle()
    {
        TestEnv env;
        EngineContext context;
        Log log;
        RecordingUi ui(log);
        context.ui = &ui;
        QStringList files;
        for (int i = 0; i < 10; ++i) {
            files << QStringLiteral("C:\\Kilde\\f%1.bin").arg(i);
            TestEnv::writeFile(files.last(), QByteArray(256 * 1024, char('a' + i)));
        }
        std::atomic<int> copies{0};
        context.copyFunction = [&](const QString &, const QString &, const std::function<platform::FsResult()> &kopi) {
            if (++copies == 4)
                ui.copy().stop = true; // "Stop" pressed while the fourth file is copied
            return kopi();
        };
        QObject owner;
        Paste paste(&owner, context);
        QVERIFY(!paste.run(QStringLiteral("D:\\"), {}, files));
        for (int i = 0; i < 10; ++i) {
            const QString target = QStringLiteral("D:\\f%1.bin").arg(i);
            if (i < 3)
                QCOMPARE(TestEnv::readFile(target), QByteArray(256 * 1024, char('a' + i)));
            else
                QVERIFY2(!platform::pathExists(target), qPrintable(target));
        }
        QCOMPARE(paste.treesShown, 1);
        const std::lock_guard lock(log.mutex);
        QVERIFY(log.lines.last().startsWith(QStringLiteral("inform Der opstod en fejl. Filen: \rC:\\Kilde\\f3.bin")));
        QVERIFY(!log.offWindowThread);
        QVERIFY(allJobsGone());
    }
};

QTEST_GUILESS_MAIN(TestWithoutWindow)
#include "tst_withoutwindow.moc"
