// Work off the window thread: jobs that stop at once, ask while they wait, and end when
// their window goes; trees listed in batches; drives that do not answer.
#include "enginefixture.h"
#include "hungshare.h"

#include "engine/job.h"
#include "engine/listingjob.h"
#include "engine/namesearch.h"
#include "platform/batchlisting.h"
#include "platform/driveprobe.h"
#include "platform/files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenu>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <functional>

namespace {

// Counts until stopped or done; with a question, asks it at step 10.
class CountingJob : public Job
{
public:
    explicit CountingJob(int limit) : m_limit(limit) {}
    std::atomic<int> steps{0};
    std::function<int()> question;
    int answer = -2; // read after finished()

protected:
    bool work(std::stop_token stop) override
    {
        for (int i = 0; i < m_limit; ++i) {
            if (stop.stop_requested())
                return false;
            if (i == 10 && question)
                answer = ask<int>(question, -1);
            ++steps;
            QThread::usleep(200);
        }
        return true;
    }

private:
    int m_limit;
};

bool allJobsGone()
{
    return QTest::qWaitFor([] { return Job::alive() == 0; }, 10000);
}

// Made on the host directly: thousands of new names through the drive mapping would read
// the folder again for each.
void makeFiles(const TestEnv &env, const QString &folder, int files, int folders)
{
    TestEnv::makeFolders(folder);
    const QString host = QFile::decodeName(env.hostOf(folder));
    for (int i = 0; i < folders; ++i)
        QDir(host).mkdir(QStringLiteral("Mappe %1").arg(i));
    for (int i = 0; i < files; ++i) {
        QFile f(host + QStringLiteral("/%1fil %2.txt").arg(i % 2 ? "B" : "a").arg(i));
        f.open(QIODevice::WriteOnly);
    }
}

QStringList nodesOf(const QTreeWidget *tree)
{
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const StrukturRec r = EngineFixture::record(tree->topLevelItem(i));
        out << tree->topLevelItem(i)->text(0) + QLatin1Char('|') + r.mappe + QLatin1Char('|') + r.filnavn
                   + QLatin1Char('|') + QString::number(r.ID);
    }
    return out;
}

// Every node of a tree, indented by depth: caption, path, + when expanded, * when selected.
QStringList wholeTree(const QTreeWidget *tree)
{
    QStringList out;
    const std::function<void(const QTreeWidgetItem *, int)> walk = [&](const QTreeWidgetItem *n, int depth) {
        out << QString(depth, QLatin1Char(' ')) + n->text(0) + QLatin1Char('|') + EngineFixture::record(n).mappe
                   + (n->isExpanded() && n->childCount() ? QStringLiteral("+") : QString())
                   + (n->isSelected() ? QStringLiteral("*") : QString());
        for (int i = 0; i < n->childCount(); ++i)
            walk(n->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), 0);
    return out;
}

} // namespace

class TestJobs : public QObject
{
    Q_OBJECT
private slots:
    void stopInTheMiddle()
    {
        auto *job = new CountingJob(1000000);
        QSignalSpy finished(job, &Job::finished);
        job->start();
        QTRY_VERIFY(job->steps > 5);
        job->cancel();
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QVERIFY(allJobsGone());
    }

    void questionAnsweredWhileTheJobWaits()
    {
        auto *job = new CountingJob(30);
        QThread *askedOn = nullptr;
        job->question = [&] {
            askedOn = QThread::currentThread();
            return 42;
        };
        int answer = 0;
        connect(job, &Job::finished, this, [&, job](bool completed) {
            QVERIFY(completed);
            answer = job->answer;
        });
        job->start();
        QTRY_COMPARE(answer, 42);
        QCOMPARE(askedOn, QThread::currentThread()); // the window thread
        QVERIFY(allJobsGone());
    }

    void cancelledWhileTheQuestionIsOpen()
    {
        // The window closes while its question is still shown: the job ends at once with
        // the cancelled answer, and the dialog closing afterwards touches nothing of it.
        auto *job = new CountingJob(30);
        QPointer<Job> alive(job);
        int answer = 0;
        bool ended = false;
        job->question = [&] {
            job->cancel();
            QEventLoop dialog;
            QTimer::singleShot(200, &dialog, &QEventLoop::quit);
            dialog.exec();
            return 7;
        };
        connect(job, &Job::finished, this, [&](bool completed) {
            QVERIFY(!completed);
            answer = job->answer;
            ended = true;
        });
        job->start();
        QTRY_VERIFY(ended);
        QCOMPARE(answer, -1);
        QVERIFY(allJobsGone());
        QVERIFY(!alive);
    }

    void batchesKeepTheListingOrder()
    {
        EngineFixture f;
        const QString dir = QStringLiteral("C:\\Mange");
        makeFiles(f.env, dir, 300, 12);
        TestEnv::writeFile(dir + QStringLiteral("\\.skjult"));

        // The platform's batches: each kind in order, a later batch after an earlier one.
        platform::BatchOptions opt;
        opt.maxBatch = 7;
        QStringList folders, files;
        int batches = 0;
        QVERIFY(platform::listFolderInBatches(dir, opt, [&](QList<platform::ListedEntry> &batch) {
            ++batches;
            for (const auto &e : batch)
                (e.folder ? folders : files) << e.name;
            return true;
        }));
        QVERIFY(batches > 40);
        QList<platform::EntryInfo> whole;
        platform::ListOptions lo;
        lo.includeHidden = false;
        QVERIFY(platform::listFolder(dir, whole, lo));
        QStringList wholeFolders, wholeFiles;
        for (const auto &e : whole)
            (e.isFolder() ? wholeFolders : wholeFiles) << e.name;
        QCOMPARE(folders, wholeFolders);
        QCOMPARE(files, wholeFiles);

        // The file tree filled by a job is the tree makeStruktur2 builds, whatever the batches.
        f.engine.udfoldStruktur1(dir);
        f.engine.makeStruktur2(dir, false);
        const QStringList expected = nodesOf(f.s2);
        const QString expectedFile = f.engine.Filnavn(), expectedFolder = f.engine.FilMappeMappe();
        // Outside the loop: the engine calls onListing again for the folder tree below.
        int updates = 0;
        for (int maxBatch : {5, 4096}) {
            FolderListingJob::batchOptions().maxBatch = maxBatch;
            f.history.clear();
            updates = 0;
            f.engine.trees().onListing = [&](bool done) { updates += done ? 100 : 1; };
            f.engine.showFolderInFileTree(dir, true);
            QVERIFY(f.engine.listingRunning());
            QTRY_VERIFY(!f.engine.listingRunning());
            QCOMPARE(nodesOf(f.s2), expected);
            QCOMPARE(f.engine.Filnavn(), expectedFile);
            QCOMPARE(f.engine.FilMappeMappe(), expectedFolder);
            QCOMPARE(f.engine.FilMappe(), dir);
            QCOMPARE(updates, 101); // the first batch, then the end
            QCOMPARE(f.history, QStringList{dir + QStringLiteral("|Mange")});
        }
        FolderListingJob::batchOptions() = platform::BatchOptions{};

        // The folder tree: a folder's subfolders as udfoldDirectory lists them.
        f.engine.udfoldStruktur1(dir);
        f.engine.udfoldDirectory();
        const QStringList sync = EngineFixture::captions(f.s1->currentItem());
        QCOMPARE(sync.size(), 12);
        f.engine.udfoldStruktur1(dir);
        f.engine.expandSelectedFolder();
        QTRY_VERIFY(!f.engine.listingRunning());
        QCOMPARE(EngineFixture::captions(f.s1->currentItem()), sync);
        QVERIFY(f.s1->currentItem()->isExpanded());
    }

    void pathShownInTheFolderTreeByAJob()
    {
        // The tree a job leaves is the tree udfoldStruktur1 builds, for a path found whole
        // (written in another case), one whose last or middle folder is missing, and one
        // not there at all (the folder selected before stands in); and the path's node is
        // selected at once, before anything is listed.
        EngineFixture f;
        makeFiles(f.env, QStringLiteral("C:\\Data\\Under\\Dyb"), 3, 2);
        makeFiles(f.env, QStringLiteral("C:\\Data\\Andet"), 0, 4);
        makeFiles(f.env, QStringLiteral("C:\\Adresser"), 1, 0);
        FolderListingJob::batchOptions().maxBatch = 1;
        const auto restore = qScopeGuard([] { FolderListingJob::batchOptions() = platform::BatchOptions{}; });
        const struct
        {
            QString path, selectedAtOnce;
        } cases[] = {
            {QStringLiteral("C:\\Data\\Under\\Dyb"), QStringLiteral("C:\\Data\\Under\\Dyb")},
            {QStringLiteral("C:\\DATA\\under\\"), QStringLiteral("C:\\DATA\\under")},
            {QStringLiteral("C:\\Data\\Under\\Findes ikke"), QStringLiteral("C:\\Data\\Under\\Findes ikke")},
            {QStringLiteral("C:\\Data\\Væk\\Dyb"), QStringLiteral("C:\\Data\\Væk\\Dyb")},
            {QStringLiteral("C:\\Findes\\Ikke"), QStringLiteral("C:\\Findes\\Ikke")},
        };
        for (const auto &c : cases) {
            f.engine.udfoldStruktur1(QStringLiteral("C:\\Data\\Andet"));
            f.engine.udfoldStruktur1(c.path);
            const QStringList expected = wholeTree(f.s1);
            const QString expectedDir = f.engine.DirMappe();
            f.engine.udfoldStruktur1(QStringLiteral("C:\\Data\\Andet"));
            f.engine.showPathInFolderTree(c.path);
            QCOMPARE(EngineFixture::record(f.s1->currentItem()).mappe, c.selectedAtOnce);
            QVERIFY(f.engine.listingRunning());
            QTRY_VERIFY(!f.engine.listingRunning());
            QCOMPARE(wholeTree(f.s1), expected);
            QCOMPARE(f.engine.DirMappe(), expectedDir);
        }

        // A folder expanded by hand meanwhile ends the path's listing; so does a rebuilt tree.
        f.engine.showPathInFolderTree(QStringLiteral("C:\\Data\\Under\\Dyb"));
        f.engine.expandSelectedFolder();
        QTRY_VERIFY(!f.engine.listingRunning());
        f.engine.showPathInFolderTree(QStringLiteral("C:\\Data\\Under\\Dyb"));
        f.engine.makeStruktur1();
        QTRY_VERIFY(!f.engine.listingRunning());
        QVERIFY(allJobsGone());
        QVERIFY(!wholeTree(f.s1).join(QLatin1Char('\n')).contains(QStringLiteral("Under")));
    }

    void treesAfterPasteAndDeleteListedByJobs()
    {
        // After a paste and a delete both trees are listed by jobs, not on the window thread
        // (a share folder of thousands of entries would hold it), and end as a listing there
        // and then leaves them: the same nodes, the same selection, the same current folder
        // and file; after a delete of the file tree's own folder, at the nearest one left.
        EngineFixture f;
        makeFiles(f.env, QStringLiteral("C:\\Kilde"), 3, 1);
        makeFiles(f.env, QStringLiteral("C:\\Maal\\Under"), 2, 2);
        FolderListingJob::batchOptions().maxBatch = 2;
        const auto restore = qScopeGuard([] { FolderListingJob::batchOptions() = platform::BatchOptions{}; });
        const auto listedByJobs = [&](const QString &dir) {
            QVERIFY(f.engine.listingRunning());
            QTRY_VERIFY(!f.engine.listingRunning());
            const QStringList files = nodesOf(f.s2), folders = wholeTree(f.s1);
            const QString file = f.engine.Filnavn(), folder = f.engine.FilMappeMappe();
            QCOMPARE(f.engine.FilMappe(), dir);
            QCOMPARE(f.engine.DirMappe(), dir);
            f.engine.udfoldStruktur1(dir);
            f.engine.makeStruktur2(dir, false);
            QCOMPARE(files, nodesOf(f.s2));
            QCOMPARE(folders, wholeTree(f.s1));
            QCOMPARE(file, f.engine.Filnavn());
            QCOMPARE(folder, f.engine.FilMappeMappe());
        };
        const QString maal = QStringLiteral("C:\\Maal\\Under");
        f.list(QStringLiteral("C:\\Kilde\\Mappe 0"));
        f.list(QStringLiteral("C:\\Kilde\\afil 0.txt"));
        QVERIFY(f.paste(maal));
        listedByJobs(maal);
        QVERIFY(EngineFixture::node(f.s2, QStringLiteral("afil 0.txt")));
        QVERIFY(EngineFixture::node(f.s2, QStringLiteral("Mappe 0")));

        f.mapper->clear();
        f.files->clear();
        f.list(maal + QStringLiteral("\\afil 0.txt"));
        QVERIFY(f.engine.DeleteElementer(false));
        listedByJobs(maal);
        QVERIFY(!EngineFixture::node(f.s2, QStringLiteral("afil 0.txt")));

        f.mapper->clear();
        f.files->clear();
        f.list(maal);
        QVERIFY(f.engine.DeleteElementer(false));
        listedByJobs(QStringLiteral("C:\\Maal"));
        QVERIFY(allJobsGone());
    }

    void fileSelectedByAJob()
    {
        // SelectFil lists the file's folder by a job and selects the file when its node comes,
        // wherever in the listing it is; folders listed after it do not take its place. A
        // file not in the tree (hidden) leaves the first node selected; a folder shown with
        // nothing selected stays so.
        EngineFixture f;
        const QString dir = QStringLiteral("C:\\Valg");
        makeFiles(f.env, dir, 30, 12);
        TestEnv::writeFile(dir + QStringLiteral("\\.skjult.txt"));
        FolderListingJob::batchOptions().maxBatch = 5;
        const auto restore = qScopeGuard([] { FolderListingJob::batchOptions() = platform::BatchOptions{}; });
        f.engine.makeStruktur2(dir, false);
        const QStringList all = nodesOf(f.s2);
        const QString first = f.s2->topLevelItem(0)->text(0);
        const struct
        {
            QString file, selected;
        } cases[] = {
            {QStringLiteral("afil 0.txt"), QStringLiteral("afil 0.txt")},
            {QStringLiteral("AFIL 14.TXT"), QStringLiteral("afil 14.txt")},
            {QStringLiteral("Bfil 29.txt"), QStringLiteral("Bfil 29.txt")},
            {QStringLiteral(".skjult.txt"), first},
        };
        for (const auto &c : cases) {
            f.engine.makeStruktur2(QStringLiteral("C:\\"), false);
            QVERIFY(f.engine.SelectFil(dir + QLatin1Char('\\') + c.file));
            QVERIFY(f.engine.listingRunning());
            QTRY_VERIFY(!f.engine.listingRunning());
            QCOMPARE(nodesOf(f.s2), all);
            QCOMPARE(f.selected(), QStringList{c.selected});
            QCOMPARE(f.s2->currentItem()->text(0), c.selected);
            QCOMPARE(f.engine.Filnavn(), EngineFixture::record(f.s2->currentItem()).filnavn);
        }

        f.engine.showFolderInFileTreeUnselected(dir);
        QTRY_VERIFY(!f.engine.listingRunning());
        QCOMPARE(nodesOf(f.s2), all);
        QVERIFY(f.selected().isEmpty());
        QVERIFY(f.engine.Filnavn().isEmpty());
        QCOMPARE(f.engine.FilMappe(), dir);
    }

    void nameSearchAsAJob()
    {
        // The job finds what the walk finds where a caller waits for it, in the same order,
        // with the same counts, the last position reported; a folder that is not there is
        // told; Stop ends it wherever it is, with no more found than there is.
        EngineFixture f;
        makeFiles(f.env, QStringLiteral("C:\\Søg"), 3000, 0);
        makeFiles(f.env, QStringLiteral("C:\\Søg\\Under fil 7"), 20, 0);
        QStringList expected;
        NameSearchCounts expectedCounts;
        NameSearchSink sink;
        sink.folderFound = [&](const QString &p, const QString &c) { expected << p + QLatin1Char('|') + c; };
        sink.fileFound = [&](const QString &p, const QString &n) { expected << p + QLatin1Char('|') + n; };
        QVERIFY(searchNames(QStringLiteral("C:\\Søg"), QStringLiteral("FIL 7"), 5000, sink, expectedCounts));
        QCOMPARE(expectedCounts.foldersFound, 1);
        QVERIFY(expectedCounts.filesFound > 100);

        struct Run
        {
            QStringList found;
            qint64 total = -1, position = -1;
            bool completed = false, ended = false;
        };
        const auto start = [](const QString &folder, Run &run) {
            auto *job = new NameSearchJob(folder, QStringLiteral("FIL 7"), 5000);
            QObject::connect(job, &NameSearchJob::counted, [&run](qint64 n) { run.total = n; });
            QObject::connect(
                job, &NameSearchJob::found,
                [&run](const QStringList &d, const QStringList &dc, const QStringList &fl, const QStringList &fn) {
                    for (qsizetype i = 0; i < d.size(); ++i)
                        run.found << d.at(i) + QLatin1Char('|') + dc.at(i);
                    for (qsizetype i = 0; i < fl.size(); ++i)
                        run.found << fl.at(i) + QLatin1Char('|') + fn.at(i);
                });
            QObject::connect(job, &NameSearchJob::progressed, [&run](qint64 p) { run.position = p; });
            QObject::connect(job, &Job::finished, [&run](bool completed) {
                run.completed = completed;
                run.ended = true;
            });
            job->start();
            return job;
        };
        Run whole;
        NameSearchJob *job = start(QStringLiteral("C:\\Søg"), whole);
        NameSearchCounts counts;
        QObject::connect(job, &Job::finished, [&counts, job] { counts = job->counts(); });
        QTRY_VERIFY(whole.ended);
        QVERIFY(whole.completed);
        QCOMPARE(whole.total, 3021);
        QCOMPARE(whole.position, 3021);
        // Each batch brings folders first: the same entries, and in walking order per kind.
        QCOMPARE(EngineFixture::sorted(whole.found), EngineFixture::sorted(expected));
        QCOMPARE(counts.filesFound, expectedCounts.filesFound);
        QCOMPARE(counts.foldersExamined, expectedCounts.foldersExamined);

        Run nowhere;
        bool missing = false;
        job = start(QStringLiteral("C:\\Findes ikke"), nowhere);
        QObject::connect(job, &Job::finished, [&missing, job] { missing = job->missing(); });
        QTRY_VERIFY(nowhere.ended);
        QVERIFY(missing && !nowhere.completed && nowhere.total == -1);

        Run stopped;
        job = start(QStringLiteral("C:\\Søg"), stopped);
        job->cancel();
        QTRY_VERIFY(stopped.ended);
        // A busy machine may let the worker walk all 3 000 entries before the stop arrives;
        // then the job says it completed, and must have found everything.
        if (stopped.completed)
            QCOMPARE(EngineFixture::sorted(stopped.found), EngineFixture::sorted(expected));
        else
            QVERIFY(stopped.found.size() <= expected.size());
        QVERIFY(allJobsGone());
    }

    void anotherFolderCancelsTheListing()
    {
        EngineFixture f;
        makeFiles(f.env, QStringLiteral("C:\\Stor"), 2000, 3);
        makeFiles(f.env, QStringLiteral("C:\\Lille"), 3, 1);
        FolderListingJob::batchOptions().maxBatch = 10;
        f.engine.showFolderInFileTree(QStringLiteral("C:\\Stor"), true);
        f.engine.showFolderInFileTree(QStringLiteral("C:\\Lille"), true);
        QTRY_VERIFY(!f.engine.listingRunning());
        FolderListingJob::batchOptions() = platform::BatchOptions{};
        QCOMPARE(EngineFixture::captions(f.s2), QStringList({"Mappe 0", "afil 0.txt", "afil 2.txt", "Bfil 1.txt"}));
        QCOMPARE(f.history, QStringList{QStringLiteral("C:\\Lille|Lille")});
        QVERIFY(allJobsGone());
    }

    void folderDeletedUnderARunningListing()
    {
        EngineFixture f;
        const QString dir = QStringLiteral("C:\\Forsvinder");
        makeFiles(f.env, dir, 500, 5);
        // The folder goes while its names are handed over: the listing ends, the tree shows
        // what was seen, nothing else happens.
        platform::BatchOptions opt;
        opt.maxBatch = 10;
        int seen = 0;
        platform::listFolderInBatches(dir, opt, [&](QList<platform::ListedEntry> &batch) {
            if (seen == 0)
                QDir(QString::fromLocal8Bit(f.env.hostOf(dir))).removeRecursively();
            seen += int(batch.size());
            return true;
        });
        QVERIFY(seen <= 505);
        QVERIFY(!platform::folderExists(dir));

        // Through the engine: a folder gone before its job runs shows the folder tree's first.
        makeFiles(f.env, dir, 50, 0);
        f.engine.makeStruktur1();
        FolderListingJob::batchOptions().maxBatch = 5;
        f.engine.showFolderInFileTree(dir, false);
        QDir(QString::fromLocal8Bit(f.env.hostOf(dir))).removeRecursively();
        QTRY_VERIFY(!f.engine.listingRunning());
        FolderListingJob::batchOptions() = platform::BatchOptions{};
        QVERIFY(f.engine.FilMappe() == dir || f.engine.FilMappe() == QStringLiteral("C:"));
    }

    void engineGoneWhileItsJobRuns()
    {
        // The explorer closes mid-listing: the job is cancelled and ends on its own.
        EngineFixture f;
        makeFiles(f.env, QStringLiteral("C:\\Stor"), 2000, 0);
        FolderListingJob::batchOptions().maxBatch = 10;
        {
            THandlinger engine;
            engine.SetStruktur2(f.s2);
            engine.showFolderInFileTree(QStringLiteral("C:\\Stor"), false);
        }
        QVERIFY(allJobsGone());
        QCoreApplication::processEvents();
        FolderListingJob::batchOptions() = platform::BatchOptions{};
        QVERIFY(f.s2->topLevelItemCount() < 2000);
    }

    void deleteStoppedWhenTheWindowCloses()
    {
        // The window closes while its delete runs: the delete ends at the next file; what
        // went is gone, the rest is where it was, and nothing else was touched.
        EngineFixture f;
        const QString dir = QStringLiteral("C:\\Slet");
        makeFiles(f.env, dir, 3000, 0);
        TestEnv::writeFile(QStringLiteral("C:\\Bliver.txt"), "b");
        QStringList listed;
        for (int i = 0; i < 3000; ++i)
            listed << dir + QStringLiteral("\\%1fil %2.txt").arg(i % 2 ? "B" : "a").arg(i);
        for (const QString &p : std::as_const(listed))
            f.list(p);
        f.engine.SetAktiveStruktur(2);
        f.engine.makeStruktur2(dir, false);
        bool sawJob = false;
        QTimer::singleShot(0, &f.window, [&] {
            sawJob = f.engine.jobRunning();
            f.engine.cancelJob();
        });
        const bool ok = f.engine.DeleteElementer(false);
        QVERIFY(sawJob);
        QVERIFY(!f.engine.jobRunning());
        int left = 0;
        for (const QString &p : std::as_const(listed))
            left += platform::pathExists(p) ? 1 : 0;
        QCOMPARE(ok, left == 0); // never success while something listed is still there
        QCOMPARE(TestEnv::readFile(QStringLiteral("C:\\Bliver.txt")), QByteArray("b"));
        QVERIFY(allJobsGone());
    }

    // Whether a file chosen on a share is there is asked on a worker: while the share does
    // not answer, the window goes on (its timer fires), and a share that has gone is a file
    // that is not there.
    void fileOnAHungShareSelected()
    {
        HungShare share;
        if (const QString failure = share.mount(); !failure.isEmpty())
            QFAIL(qPrintable(failure));
        EngineFixture f;
        f.env.addDrive(QLatin1Char('H'), platform::DriveType::Fixed, QStringLiteral("Net"),
                       QFile::encodeName(share.path()));
        bool answered = false;
        QTimer::singleShot(300, [&] {
            answered = true;
            share.release();
        });
        QVERIFY(!f.engine.SelectFil(QStringLiteral("H:\\Mappe\\a.txt")));
        QVERIFY(answered);
        QVERIFY(!f.engine.listingRunning());
        QTRY_COMPARE(Job::alive(), 0);
    }

    void aDriveThatNeverAnswers()
    {
        EngineFixture f;
        f.env.addDrive(QLatin1Char('E'), platform::DriveType::Removable, QStringLiteral("USB"));
        const QByteArray hung = QFile::encodeName(f.env.root() + QStringLiteral("/E"));
        auto answer = std::make_shared<std::atomic<bool>>(false);
        const auto release = qScopeGuard([answer] {
            *answer = true;
            platform::setDriveQuestion(nullptr);
        });
        platform::setDriveQuestion([hung, answer](const QByteArray &host) {
            while (host == hung && !*answer)
                QThread::msleep(5);
            return platform::DriveAnswer::Ready;
        });
        platform::driveWaitMs() = 100;
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(f.engine.makeStruktur1(), QStringLiteral("C:"));
        QVERIFY(clock.elapsed() < 1000);
        QCOMPARE(EngineFixture::captions(f.s1), QStringList({"System (C:)", "Data (D:)", "USB (E:) TOM"}));
        QVERIFY(f.s1->topLevelItem(2)->isDisabled());
        QVERIFY(!f.s1->topLevelItem(0)->isDisabled());

        // While it hangs nobody waits for it twice, and the drive menu shows it the same way.
        clock.restart();
        QMenu menu;
        f.engine.makeDrevMenu(&menu);
        QVERIFY(clock.elapsed() < platform::driveWaitMs()); // the drives are asked by a job
        QTRY_COMPARE(menu.actions().value(2) ? menu.actions().at(2)->text() : QString(),
                     QStringLiteral("USB (E:) TOM"));
        QVERIFY(clock.elapsed() < 1000);
        QVERIFY(!menu.actions().at(2)->isEnabled());

        // It answers: the tree shows it as any drive.
        *answer = true;
        QTRY_COMPARE(f.s1->topLevelItem(2)->text(0), QStringLiteral("USB (E:)"));
        QVERIFY(!f.s1->topLevelItem(2)->isDisabled());
    }
};

QTEST_MAIN(TestJobs)
#include "tst_jobs.moc"
