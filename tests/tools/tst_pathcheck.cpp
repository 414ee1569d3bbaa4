// What a path names, looked at by jobs the windows share: a share that does not answer holds
// two workers at the most, and the window never waits for an answer.
#include "tools/pathcheck.h"

#include "engine/job.h"
#include "hungshare.h"
#include "testenv.h"

#include <QFile>
#include <QtTest>

class TestPathCheck : public QObject
{
    Q_OBJECT

private slots:
    void answers()
    {
        TestEnv env;
        TestEnv::makeFolders(QStringLiteral("C:\\Data"));
        TestEnv::writeFile(QStringLiteral("C:\\Data\\a.txt"));
        const struct
        {
            const char *path;
            bool folder, file;
        } cases[] = {
            {"C:\\Data", true, false},
            {"C:\\Data\\a.txt", false, true},
            {"C:\\Mangler", false, false},
            {"Q:\\Intet drev", false, false},
        };
        PathCheck check;
        for (const auto &c : cases) {
            const QString path = QString::fromUtf8(c.path);
            check.look(path);
            QVERIFY(!check.knows(path)); // the answer comes from a job, after look returned
            QTRY_VERIFY(check.knows(path));
            QCOMPARE(check.isFolder(path), c.folder);
            QCOMPARE(check.isFile(path), c.file);
        }
    }

    void hungShareHoldsTwoWorkersAtMost()
    {
        HungShare share;
        if (const QString failure = share.mount(); !failure.isEmpty())
            QFAIL(qPrintable(failure));
        TestEnv env;
        TestEnv::makeFolders(QStringLiteral("C:\\Data"));
        env.addDrive(QLatin1Char('H'), platform::DriveType::Fixed, QStringLiteral("Net"),
                     QFile::encodeName(share.path()));
        PathCheck a, b, c;
        a.look(QStringLiteral("H:\\Mappe"));
        b.look(QStringLiteral("H:\\Mappe")); // waits for the same look
        QCOMPARE(PathCheck::looksUnderWay(), 1);
        c.look(QStringLiteral("H:\\Andet"));
        QCOMPARE(PathCheck::looksUnderWay(), 2);
        a.look(QStringLiteral("C:\\Data")); // two looks wait for their drive: asked again later
        QCOMPARE(PathCheck::looksUnderWay(), 2);
        QTest::qWait(300);
        QCOMPARE(Job::alive(), 2);
        QVERIFY(!a.knows(QStringLiteral("C:\\Data")) && !b.knows(QStringLiteral("H:\\Mappe")));

        share.release(); // the calls waiting for the share fail
        QTRY_COMPARE_WITH_TIMEOUT(PathCheck::looksUnderWay(), 0, 10000);
        QVERIFY(b.knows(QStringLiteral("H:\\Mappe")) && !b.isFolder(QStringLiteral("H:\\Mappe")));
        QVERIFY(c.knows(QStringLiteral("H:\\Andet")) && !c.isFolder(QStringLiteral("H:\\Andet")));
        a.look(QStringLiteral("C:\\Data"));
        QTRY_VERIFY(a.isFolder(QStringLiteral("C:\\Data")));
        QTRY_COMPARE(Job::alive(), 0);
    }
};

QTEST_MAIN(TestPathCheck)
#include "tst_pathcheck.moc"
