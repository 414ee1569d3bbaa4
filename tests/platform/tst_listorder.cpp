// Folders list in the order NTFS keeps them: ordinal after folding to upper case, not the
// locale's collation and not the host file system's hash order; every walk uses it.
#include "platform/files.h"
#include "platform/hostname.h"
#include "platform/listorder.h"
#include "platform/pathmap.h"
#include "platform/scan.h"
#include "testenv.h"

#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

int sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// Host names in the order a listing must give them.
const QList<QByteArray> kOrdered = {
    "ABC",
    "abc", // case twins: by their bytes
    "billeder",
    "brev10.txt",
    "brev2.txt", // ordinal, not natural: 1 before 2
    "caf\xe9",   // a byte that is not UTF-8 sorts after the letters
    "Dokumenter",
    "Musik",
    "_tmp",                   // '_' after 'Z' once letters are upper case
    "\xc3\x85ngstr\xc3\xb6m", // Å (U+00C5) before Æ (U+00C6), unlike Danish collation
    "\xc3\x86"
    "ble",
};

} // namespace

class TestListOrder : public QObject
{
    Q_OBJECT
private slots:
    void compare_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<int>("expected");
        QTest::newRow("folders") << QByteArray("Billeder") << QByteArray("Dokumenter") << -1;
        QTest::newRow("case ignored") << QByteArray("a.txt") << QByteArray("B.txt") << -1;
        QTest::newRow("z before lower a? no") << QByteArray("Z") << QByteArray("a") << 1;
        QTest::newRow("prefix first") << QByteArray("brev") << QByteArray("brev1") << -1;
        QTest::newRow("digits ordinal") << QByteArray("a10") << QByteArray("a9") << -1;
        QTest::newRow("underscore after letters") << QByteArray("_x") << QByteArray("y") << 1;
        QTest::newRow("danish letters after z") << QByteArray("zebra")
                                                << QByteArray("\xc3\xa6"
                                                              "ble")
                                                << -1;
        QTest::newRow("aa before ae") << QByteArray("\xc3\xa5") << QByteArray("\xc3\xa6") << -1;
        QTest::newRow("sharp s not expanded") << QByteArray("SS") << QByteArray("\xc3\x9f") << -1;
        QTest::newRow("case twins by bytes") << QByteArray("ABC") << QByteArray("abc") << -1;
        QTest::newRow("same") << QByteArray("abc") << QByteArray("abc") << 0;
        // A reserved character compares as the look-alike it is shown as.
        QTest::newRow("colon shown as look-alike") << QByteArray("a:b") << QByteArray("a;b") << 1;
        QTest::newRow("utf-16 units: emoji before U+FF5C")
            << QByteArray("\xf0\x9f\x98\x80") << QByteArray("\xef\xbd\x9c") << -1;
        QTest::newRow("invalid byte after letters") << QByteArray("caf\xe9") << QByteArray("cafz") << 1;
    }
    void compare()
    {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(int, expected);
        QCOMPARE(sign(compareListOrder(a, b)), expected);
        QCOMPARE(sign(compareListOrder(b, a)), -expected);
        QCOMPARE(sign(compareListOrder(decodeHostName(a), decodeHostName(b))), expected);
        const std::vector<qsizetype> order = listOrderOfNames({decodeHostName(a), decodeHostName(b)});
        QCOMPARE(order.front(), expected > 0 ? 1 : 0);
    }

    // The listing, the walk and the scan all give the same order, whatever the host's.
    void everyWalkListsInOrder()
    {
        TestEnv env;
        const QByteArray dir = toHost("C:\\") + "/Mappe";
        QCOMPARE(::mkdir(dir.constData(), 0755), 0);
        // Made in reverse, so that an unsorted listing is unlikely to pass by chance.
        for (auto it = kOrdered.crbegin(); it != kOrdered.crend(); ++it) {
            const QByteArray host = dir + '/' + *it;
            if (*it == "Musik")
                QCOMPARE(::mkdir(host.constData(), 0755), 0);
            else
                QVERIFY(::close(::open(host.constData(), O_CREAT | O_WRONLY, 0644)) == 0);
        }
        for (const char *inner : {"b.txt", "A.txt"})
            QVERIFY(::close(::open((dir + "/Musik/" + inner).constData(), O_CREAT | O_WRONLY, 0644)) == 0);

        QStringList expected;
        for (const QByteArray &n : kOrdered)
            expected << decodeHostName(n);
        QList<EntryInfo> entries;
        QVERIFY(listFolder("C:\\Mappe", entries));
        QStringList listed;
        for (const EntryInfo &e : entries)
            listed << e.name;
        QCOMPARE(listed, expected);

        // walk() reports a folder's entries before it enters its subfolders; the scan
        // enters each subfolder where it meets it.
        QStringList walked;
        walk("C:\\Mappe", [&](const QString &, const EntryInfo &e) {
            walked << e.name;
            return WalkStep::Continue;
        });
        QCOMPARE(walked, expected + QStringList({"A.txt", "b.txt"}));
        QStringList walkedExpected = expected;
        walkedExpected.insert(expected.indexOf("Musik") + 1, "A.txt");
        walkedExpected.insert(expected.indexOf("Musik") + 2, "b.txt");
        QStringList scanned;
        Scan scan;
        scan.run("C:\\Mappe", [&](const ScanEntry &e) {
            scanned << e.name();
            return ScanStep::Continue;
        });
        QCOMPARE(scanned, walkedExpected);
    }

    // A path typed in the wrong case finds the first of two case twins in listing order.
    void caseTwinsResolveToTheFirstInOrder()
    {
        TestEnv env;
        TestEnv::writeFile("C:\\Mappe\\rapport.txt", "lille");
        TestEnv::writeFile("C:\\Mappe\\RAPPORT.txt", "stor");
        QCOMPARE(TestEnv::readFile("C:\\Mappe\\Rapport.TXT"), QByteArray("stor"));
    }
};

QTEST_GUILESS_MAIN(TestListOrder)
#include "tst_listorder.moc"
