// List files: line endings and encodings.
#include "platform/textfile.h"
#include "testenv.h"

#include <QtTest>

using namespace platform;
using namespace Qt::StringLiterals;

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
        // Only the first mark is the file's; a second one is a character of the first line.
        QTest::newRow("utf16le half a letter at the end")
            << QByteArray("\xff\xfe\xe6\0a", 5) << QStringList{u"æ\ufffd"_s}
            << QByteArray("\xff\xfe\xe6\0\xfd\xff\r\0\n\0", 10);
        QTest::newRow("utf8 mark repeated") << QByteArray("\xef\xbb\xbf\xef\xbb\xbf"
                                                          "a\r\n")
                                            << QStringList{u"\uFEFFa"_s}
                                            << QByteArray("\xef\xbb\xbf\xef\xbb\xbf"
                                                          "a\r\n");
        QTest::newRow("utf16le mark repeated") << QByteArray("\xff\xfe\xff\xfe"
                                                             "a\0",
                                                             6)
                                               << QStringList{u"\uFEFFa"_s}
                                               << QByteArray("\xff\xfe\xff\xfe"
                                                             "a\0\r\0\n\0",
                                                             10);
        QTest::newRow("utf16be mark repeated") << QByteArray("\xfe\xff\xfe\xff\0a", 6) << QStringList{u"\uFEFFa"_s}
                                               << QByteArray("\xfe\xff\xfe\xff\0a\0\r\0\n", 10);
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

    // Whatever a list file holds, the list written back reads as the same lines in the same
    // encoding. Rows are inputs that once broke this.
    void damagedFilesReadBackAsWritten_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("utf16 marks repeated, odd length")
            << QByteArray("\xff\xfe\xff\xfe\xff\xfe\xff\xfe\xff\xff\xfe\xff\xfe\xff\xff\xfe\xff\xfe", 18);
        QTest::newRow("utf8 mark then invalid bytes") << QByteArray("\xef\xbb\xbf\xef\xbb\xbf\xff\r\xc3");
        QTest::newRow("NUL and lone CR") << QByteArray("a\0b\rc\r\r\n", 9);
    }
    void damagedFilesReadBackAsWritten()
    {
        QFETCH(QByteArray, bytes);
        const TextList list = decodeTextList(bytes);
        const TextList again = decodeTextList(encodeTextList(list));
        QCOMPARE(again.encoding, list.encoding);
        QCOMPARE(again.lines, list.lines);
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

    // A line is UTF-8 when its bytes are whole, valid UTF-8, else Windows-1252. The check
    // takes eight bytes at a time: faults are placed on both sides of those steps.
    void decodeOneLine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<QString>("line");
        QTest::newRow("ascii") << QByteArray("plain ascii text") << true << QStringLiteral("plain ascii text");
        QTest::newRow("danish") << QByteArray("bl\xc3\xa5""b\xc3\xa6r og r\xc3\xb8""dgr\xc3\xb8""d") << true
                                << QStringLiteral("blåbær og rødgrød");
        QTest::newRow("stray windows-1252 byte") << QByteArray("bl\xe5""b\xe6r og mere tekst") << false
                                                 << QStringLiteral("blåbær og mere tekst");
        QTest::newRow("lead at the end of a step") << QByteArray("1234567\xc3\xa5xxxxxxx") << true
                                                   << QStringLiteral("1234567åxxxxxxx");
        QTest::newRow("lead without continuation in a step") << QByteArray("12\xc3""4567890abcdef") << false
                                                             << QString::fromLatin1("12\xc3""4567890abcdef");
        QTest::newRow("continuation without lead in a step") << QByteArray("12\xa5""4567890abcdef") << false
                                                             << QString::fromLatin1("12\xa5""4567890abcdef");
        QTest::newRow("overlong two bytes") << QByteArray("abcdefg\xc0\x80xxxxxxxx") << false
                                            << QStringLiteral("abcdefg") + QChar(0xC0) + QChar(0x20AC) + QStringLiteral("xxxxxxxx");
        QTest::newRow("three and four bytes") << QStringLiteral("€ abcdefgh \U0001F600 ijklmnop").toUtf8() << true
                                              << QStringLiteral("€ abcdefgh \U0001F600 ijklmnop");
        QTest::newRow("surrogate half") << QByteArray("abcdefgh\xed\xa0\x80") << false
                                        << QStringLiteral("abcdefgh") + QChar(0xED) + QChar(0xA0) + QChar(0x20AC);
        QTest::newRow("empty") << QByteArray() << true << QString();
    }
    void decodeOneLine()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, utf8);
        QFETCH(QString, line);
        QCOMPARE(platform::isUtf8(bytes), utf8);
        QCOMPARE(platform::decodeLine(bytes), line);
    }
};

QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
