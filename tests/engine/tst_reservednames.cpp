// Files whose host names hold characters a Windows path reads as structure (a backslash
// above all): the trees show them, and delete and rename act on that file, never on the
// one the name would point to if it were read as a path.
#include "enginefixture.h"

#include "dialogdriver.h"
#include "dialogs/progress.h"
#include "platform/hostname.h"
#include "platform/pathmap.h"

#include <QLineEdit>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Creates a file with exactly these name bytes in C:\Data, beside a folder a holding b.txt.
[[nodiscard]] bool makeFixture(const QByteArray &navn)
{
    TestEnv::writeFile(QStringLiteral("C:\\Data\\a\\b.txt"), "decoy");
    const QByteArray host = platform::toHost(QStringLiteral("C:\\Data")) + '/' + navn;
    const int fd = ::open(host.constData(), O_CREAT | O_EXCL | O_WRONLY, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, "valgt", 5) == 5;
    return ::close(fd) == 0 && written;
}

bool hostFindes(const QByteArray &relative)
{
    return ::access((platform::toHost(QStringLiteral("C:\\Data")) + '/' + relative).constData(), F_OK) == 0;
}

} // namespace

class TestReservedNames : public QObject
{
    Q_OBJECT
private slots:
    void deleteActsOnTheSelectedFile_data()
    {
        QTest::addColumn<QByteArray>("navn");
        QTest::addColumn<bool>("tilPapirkurv");
        QTest::newRow("backslash, permanent") << QByteArray("a\\b.txt") << false;
        QTest::newRow("backslash, recycle bin") << QByteArray("a\\b.txt") << true;
        QTest::newRow("wildcards and colon") << QByteArray("a:*?.txt") << false;
        QTest::newRow("quote, angles, bar") << QByteArray("\"<a>|b\".txt") << true;
        QTest::newRow("line break") << QByteArray("a\nb.txt") << false;
    }
    void deleteActsOnTheSelectedFile()
    {
        QFETCH(QByteArray, navn);
        QFETCH(bool, tilPapirkurv);
        EngineFixture f;
        QVERIFY(makeFixture(navn));
        f.showFolder(QStringLiteral("C:\\Data"));
        const QString caption = platform::decodeHostName(navn);
        QVERIFY(EngineFixture::captions(f.s2).contains(caption));
        f.select({caption});

        DialogDriver d;
        QVERIFY(f.engine.DeleteElementer(tilPapirkurv));
        QVERIFY(!hostFindes(navn));
        QVERIFY(hostFindes("a/b.txt"));
        QCOMPARE(TestEnv::readFile(QStringLiteral("C:\\Data\\a\\b.txt")), QByteArray("decoy"));
        QTRY_VERIFY(!EngineFixture::captions(f.s2).contains(caption)); // listed again by a job
        Tdeleteform::instance()->hide();
    }

    void renameActsOnTheSelectedFile()
    {
        EngineFixture f;
        QVERIFY(makeFixture("a\\b.txt"));
        f.showFolder(QStringLiteral("C:\\Data"));
        const QString caption = platform::decodeHostName("a\\b.txt");
        QTreeWidgetItem *node = EngineFixture::node(f.s2, caption);
        QVERIFY(node);
        f.s2->setCurrentItem(node);
        f.select({caption});
        f.engine.editSelected();
        f.s2->closePersistentEditor(node);

        DialogDriver d;
        QCOMPARE(f.engine.RenameFil(caption, QStringLiteral("ny.txt"), node), QStringLiteral("ny.txt"));
        QCOMPARE(d.count(), 0);
        QCOMPARE(TestEnv::readFile(QStringLiteral("C:\\Data\\ny.txt")), QByteArray("valgt"));
        QVERIFY(!hostFindes("a\\b.txt"));
        QCOMPARE(TestEnv::readFile(QStringLiteral("C:\\Data\\a\\b.txt")), QByteArray("decoy"));
    }

    // Renaming back to a name that holds a look-alike gives the host its real character.
    void renameToLookAlikeWritesTheHostCharacter()
    {
        EngineFixture f;
        TestEnv::writeFile(QStringLiteral("C:\\Data\\ur.txt"), "u");
        f.showFolder(QStringLiteral("C:\\Data"));
        QTreeWidgetItem *node = EngineFixture::node(f.s2, QStringLiteral("ur.txt"));
        f.s2->setCurrentItem(node);
        f.select({"ur.txt"});
        f.engine.editSelected();
        f.s2->closePersistentEditor(node);
        const QString nyt = platform::decodeHostName("kl. 10:30.txt");
        DialogDriver d;
        QCOMPARE(f.engine.RenameFil(QStringLiteral("ur.txt"), nyt, node), nyt);
        QVERIFY(hostFindes("kl. 10:30.txt"));
    }
};

QTEST_MAIN(TestReservedNames)
#include "tst_reservednames.moc"
