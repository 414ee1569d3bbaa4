// List files: line endings and encodings.
#include "platform/textfile.h"
#include "testenv.h"

#include <QtTest>

using namespace platform;

class TestTextFile : public QObject
{
    Q_OBJECT
private slots:
    void decodeAndWriteBack_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QByteArray>("writtenBack");
        const QStringList danish{"Blåbær", "C:\\Æbler"};
        QTest::newRow("utf8 without mark") << QByteArray("Bl\xc3\xa5""b\xc3\xa6r\r\nC:\\\xc3\x86""bler\r\n") << danish
                                           << QByteArray("Bl\xc3\xa5""b\xc3\xa6r\r\nC:\\\xc3\x86""bler\r\n");
        QTest::newRow("utf8 mark kept") << QByteArray("\xef\xbb\xbf""Bl\xc3\xa5""b\xc3\xa6r\r\nC:\\\xc3\x86""bler") << danish
                                        << QByteArray("\xef\xbb\xbf""Bl\xc3\xa5""b\xc3\xa6r\r\nC:\\\xc3\x86""bler\r\n");
        QTest::newRow("windows-1252 read, utf8 written")
            << QByteArray("Bl\xe5""b\xe6r\r\nC:\\\xc6""bler\r\n") << danish
            << QByteArray("Bl\xc3\xa5""b\xc3\xa6r\r\nC:\\\xc3\x86""bler\r\n");
        QTest::newRow("1252 euro and quotes") << QByteArray("\x80 \x93x\x94\r\n") << QStringList{"€ “x”"}
                                              << QByteArray("\xe2\x82\xac \xe2\x80\x9cx\xe2\x80\x9d\r\n");
        QTest::newRow("utf16le mark kept") << QByteArray("\xff\xfe""a\0\r\0\n\0\xe6\0", 10) << QStringList{"a", "æ"}
                                           << QByteArray("\xff\xfe""a\0\r\0\n\0\xe6\0\r\0\n\0", 14);
        QTest::newRow("unix and mac endings") << QByteArray("a\nb\rc") << QStringList{"a", "b", "c"}
                                              << QByteArray("a\r\nb\r\nc\r\n");
        QTest::newRow("empty lines kept") << QByteArray("a\r\n\r\nb\r\n") << QStringList{"a", "", "b"}
                                          << QByteArray("a\r\n\r\nb\r\n");
        QTest::newRow("empty file") << QByteArray() << QStringList{} << QByteArray();
    }
    void decodeAndWriteBack()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QFETCH(QByteArray, writtenBack);
        TestEnv env;
        TestEnv::writeFile("C:\\liste.txt", bytes);
        TextList list;
        QVERIFY(readTextList("C:\\liste.txt", list));
        QCOMPARE(list.lines, lines);
        QVERIFY(writeTextList("C:\\liste.txt", list));
        QCOMPARE(TestEnv::readFile("C:\\liste.txt"), writtenBack);
    }

    void missingAndOversizedFiles()
    {
        TestEnv env;
        TextList list;
        QVERIFY(!readTextList("C:\\mangler.txt", list));
        QVERIFY(list.lines.isEmpty());
        QVERIFY(readLines("C:\\mangler.txt").isEmpty());
        QVERIFY(writeLines("C:\\ny.txt", {"1", "0"}));
        QCOMPARE(TestEnv::readFile("C:\\ny.txt"), QByteArray("1\r\n0\r\n"));
        QVERIFY(!writeLines("C:\\Mappe findes ikke\\ny.txt", {"x"}));
    }
};

QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
