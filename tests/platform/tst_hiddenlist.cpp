// Renames and moves keep an entry hidden or visible through the folders' ".hidden" lists,
// and the lists themselves never move.
#include "platform/files.h"
#include "platform/hiddenlist.h"
#include "testenv.h"

#include <QtTest>

using namespace platform;

class TestHiddenList : public QObject
{
    Q_OBJECT
private slots:
    void moveKeepsHiddenAttribute_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("hidden");           // listed before the move
        QTest::addColumn<QByteArray>("sourceList"); // C:\A\.hidden afterwards ("-": no file)
        QTest::addColumn<QByteArray>("targetList"); // C:\B\.hidden afterwards ("-": no file)
        // C:\A\.hidden starts as "andet\n" plus the source's name when hidden;
        // C:\B\.hidden starts as "gammel.txt\n".
        QTest::newRow("hidden file renamed")
            << "C:\\A\\hemmelig.txt"
            << "C:\\A\\ny.txt" << true << QByteArray("andet\nny.txt\n") << QByteArray("gammel.txt\n");
        QTest::newRow("case only") << "C:\\A\\hemmelig.txt"
                                   << "C:\\A\\Hemmelig.txt" << true << QByteArray("andet\nHemmelig.txt\n")
                                   << QByteArray("gammel.txt\n");
        QTest::newRow("hidden moved to another folder")
            << "C:\\A\\hemmelig.txt"
            << "C:\\B\\hemmelig.txt" << true << QByteArray("andet\n") << QByteArray("gammel.txt\nhemmelig.txt\n");
        QTest::newRow("hidden folder moved")
            << "C:\\A\\Mappe"
            << "C:\\B\\Mappe2" << true << QByteArray("andet\n") << QByteArray("gammel.txt\nMappe2\n");
        // A line left over for the new name must not hide a visible entry.
        QTest::newRow("visible onto a stale line")
            << "C:\\A\\synlig.txt"
            << "C:\\B\\gammel.txt" << false << QByteArray("andet\n") << QByteArray("-");
        QTest::newRow("visible stays visible")
            << "C:\\A\\synlig.txt"
            << "C:\\A\\ny.txt" << false << QByteArray("andet\n") << QByteArray("gammel.txt\n");
    }
    void moveKeepsHiddenAttribute()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(bool, hidden);
        QFETCH(QByteArray, sourceList);
        QFETCH(QByteArray, targetList);
        TestEnv env;
        TestEnv::makeFolders("C:\\B");
        source.endsWith("Mappe") ? TestEnv::makeFolders(source) : TestEnv::writeFile(source, "indhold");
        const QString name = source.mid(source.lastIndexOf('\\') + 1);
        TestEnv::writeFile("C:\\A\\.hidden", "andet\n" + (hidden ? name.toUtf8() + '\n' : QByteArray()));
        TestEnv::writeFile("C:\\B\\.hidden", "gammel.txt\n");

        QCOMPARE(moveEntryKeepHidden(source, target), FsResult::Ok);
        QVERIFY(pathExists(target));
        QCOMPARE(isHidden(target), hidden);
        const auto list = [](const char *p) {
            return pathExists(QString::fromUtf8(p)) ? TestEnv::readFile(QString::fromUtf8(p)) : QByteArray("-");
        };
        QCOMPARE(list("C:\\A\\.hidden"), sourceList);
        QCOMPARE(list("C:\\B\\.hidden"), targetList);
    }

    // The list is the folder's, not a file to rename or move; a failed move edits nothing.
    void listNeverMoves()
    {
        TestEnv env;
        TestEnv::writeFile("C:\\A\\.hidden", "a.txt\n");
        TestEnv::writeFile("C:\\A\\a.txt");
        TestEnv::writeFile("C:\\A\\b.txt");
        QCOMPARE(moveEntryKeepHidden("C:\\A\\.hidden", "C:\\A\\.hidden.md"), FsResult::AccessDenied);
        QCOMPARE(moveEntryKeepHidden("C:\\A\\.hidden", "C:\\B\\.hidden"), FsResult::AccessDenied);
        QCOMPARE(moveEntryKeepHidden("C:\\A\\a.txt", "C:\\A\\b.txt"), FsResult::Exists);
        QCOMPARE(TestEnv::readFile("C:\\A\\.hidden"), QByteArray("a.txt\n"));
        QVERIFY(isHidden("C:\\A\\a.txt"));
        QVERIFY(!isHidden("C:\\A\\b.txt"));
    }
};

QTEST_MAIN(TestHiddenList)
#include "tst_hiddenlist.moc"
