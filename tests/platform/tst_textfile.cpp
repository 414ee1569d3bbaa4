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
        // A UTF-8 file without a mark whose lines already end in CR LF comes back byte for byte.
        QTest::newRow("utf8 without mark") << QByteArray("Bl\xc3\xa5"
                                                         "b\xc3\xa6r\r\nC:\\\xc3\x86"
                                                         "bler\r\n")
                                           << danish
                                           << QByteArray("Bl\xc3\xa5"
                                                         "b\xc3\xa6r\r\nC:\\\xc3\x86"
                                                         "bler\r\n");
        // The UTF-8 mark at the start survives the round trip, and the last line, which had no
        // line end on disk, gains CR LF.
        QTest::newRow("utf8 mark kept") << QByteArray("\xef\xbb\xbf"
                                                      "Bl\xc3\xa5"
                                                      "b\xc3\xa6r\r\nC:\\\xc3\x86"
                                                      "bler")
                                        << danish
                                        << QByteArray("\xef\xbb\xbf"
                                                      "Bl\xc3\xa5"
                                                      "b\xc3\xa6r\r\nC:\\\xc3\x86"
                                                      "bler\r\n");
        // These Windows-1252 bytes decode to the same Danish text but are written back as UTF-8,
        // so this encoding is not kept on write.
        QTest::newRow("windows-1252 read, utf8 written") << QByteArray("Bl\xe5"
                                                                       "b\xe6r\r\nC:\\\xc6"
                                                                       "bler\r\n")
                                                         << danish
                                                         << QByteArray("Bl\xc3\xa5"
                                                                       "b\xc3\xa6r\r\nC:\\\xc3\x86"
                                                                       "bler\r\n");
        // 0x80, 0x93 and 0x94 are the Windows-1252 euro sign and curly quotes; each comes back as
        // a three-byte UTF-8 sequence.
        QTest::newRow("1252 euro and quotes") << QByteArray("\x80 \x93x\x94\r\n") << QStringList{"€ “x”"}
                                              << QByteArray("\xe2\x82\xac \xe2\x80\x9cx\xe2\x80\x9d\r\n");
        // The explicit lengths are needed because UTF-16LE bytes hold NULs that would end the
        // literal: 10 bytes are mark, a, CR, LF and æ, and 14 add the CR LF written after the last
        // line.
        QTest::newRow("utf16le mark kept") << QByteArray("\xff\xfe"
                                                         "a\0\r\0\n\0\xe6\0",
                                                         10)
                                           << QStringList{"a", "æ"}
                                           << QByteArray("\xff\xfe"
                                                         "a\0\r\0\n\0\xe6\0\r\0\n\0",
                                                         14);
        // A lone LF and a lone CR each end a line, and a last line without an end still counts;
        // all three are written with CR LF.
        QTest::newRow("unix and mac endings")
            << QByteArray("a\nb\rc") << QStringList{"a", "b", "c"} << QByteArray("a\r\nb\r\nc\r\n");
        // An empty line between two others is kept as an empty string, not dropped.
        QTest::newRow("empty lines kept")
            << QByteArray("a\r\n\r\nb\r\n") << QStringList{"a", "", "b"} << QByteArray("a\r\n\r\nb\r\n");
        // An empty file reads as no lines and writes back as no bytes, not as a single CR LF.
        QTest::newRow("empty file") << QByteArray() << QStringList{} << QByteArray();
        // Old Windows lines appended to a UTF-8 file: each line in its own encoding.
        QTest::newRow("mixed utf8 and windows-1252 lines")
            << QByteArray("C:\\\xc3\x86"
                          "bler\r\nBl\xe5"
                          "b\xe6r\r\n\xe2\x82\xac\nx\x80\r")
            << QStringList{"C:\\Æbler", "Blåbær", "€", "x€"}
            << QByteArray("C:\\\xc3\x86"
                          "bler\r\nBl\xc3\xa5"
                          "b\xc3\xa6r\r\n\xe2\x82\xac\r\nx\xe2\x82\xac\r\n");
        // Only the first mark is the file's; a second one is a character of the first line.
        QTest::newRow("utf16le half a letter at the end")
            << QByteArray("\xff\xfe\xe6\0a", 5) << QStringList{u"æ\ufffd"_s}
            << QByteArray("\xff\xfe\xe6\0\xfd\xff\r\0\n\0", 10);
        // Only the first UTF-8 mark is taken as the file's; the second stays in the first line as
        // U+FEFF, and both are written back.
        QTest::newRow("utf8 mark repeated") << QByteArray("\xef\xbb\xbf\xef\xbb\xbf"
                                                          "a\r\n")
                                            << QStringList{u"\uFEFFa"_s}
                                            << QByteArray("\xef\xbb\xbf\xef\xbb\xbf"
                                                          "a\r\n");
        // The same rule holds in UTF-16LE: the second mark becomes U+FEFF in the line, and the
        // added CR LF is written as little-endian code units.
        QTest::newRow("utf16le mark repeated") << QByteArray("\xff\xfe\xff\xfe"
                                                             "a\0",
                                                             6)
                                               << QStringList{u"\uFEFFa"_s}
                                               << QByteArray("\xff\xfe\xff\xfe"
                                                             "a\0\r\0\n\0",
                                                             10);
        // In UTF-16BE, the NUL comes before each letter and before CR and LF in the written line
        // end.
        QTest::newRow("utf16be mark repeated") << QByteArray("\xfe\xff\xfe\xff\0a", 6) << QStringList{u"\uFEFFa"_s}
                                               << QByteArray("\xfe\xff\xfe\xff\0a\0\r\0\n", 10);
    }
    // Each row goes through a real file: raw bytes written, read into a TextList, written back
    // over the same path and read raw again, so decoding and the encoding the list carries are
    // both checked.
    void decodeAndWriteBack()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QFETCH(QByteArray, writtenBack);
        TestEnv env;
        TestEnv::writeFile("C:\\liste.txt", bytes);
        TextList list;
        // readTextList reports success for the empty file too, so an empty list is not mistaken
        // for a failed read.
        QVERIFY(readTextList("C:\\liste.txt", list));
        QCOMPARE(list.lines, lines);
        QVERIFY(writeTextList("C:\\liste.txt", list));
        QCOMPARE(TestEnv::readFile("C:\\liste.txt"), writtenBack);
    }

    // Whatever a list file holds, the list written back reads as the same lines in the same
    // encoding. Rows are inputs that once broke this.
    void damagedFilesReadBackAsWritten_data()
    {
        // No expected lines are given: the test asks only that decoding is stable after one
        // encode, whatever the first read made of the damage.
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("utf16 marks repeated, odd length")
            << QByteArray("\xff\xfe\xff\xfe\xff\xfe\xff\xfe\xff\xff\xfe\xff\xfe\xff\xff\xfe\xff\xfe", 18);
        // Two UTF-8 marks followed by 0xFF, a lone CR and a trailing lead byte mix every kind of
        // damage the decoder sees in one short file.
        QTest::newRow("utf8 mark then invalid bytes") << QByteArray("\xef\xbb\xbf\xef\xbb\xbf\xff\r\xc3");
        // The length 9 is given so the NUL after a stays in the data.
        QTest::newRow("NUL and lone CR") << QByteArray("a\0b\rc\r\r\n", 9);
    }
    // The comparison is with the first decoding, not with the original bytes, so replacements made
    // on the first read are allowed as long as a second round trip changes nothing.
    void damagedFilesReadBackAsWritten()
    {
        QFETCH(QByteArray, bytes);
        const TextList list = decodeTextList(bytes);
        const TextList again = decodeTextList(encodeTextList(list));
        // The encoding found in the written bytes must be the one the list was written in, or the
        // next save would change the file's encoding.
        QCOMPARE(again.encoding, list.encoding);
        QCOMPARE(again.lines, list.lines);
    }

    // Only a UTF-8 file whose last letter is incomplete counts as cut; every other line
    // still reads right, and control characters other than a tab make a list not whole.
    void cutAndWhole_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<bool>("whole");
        // The first line is valid UTF-8 and the last byte, 0xC3, is a lead with nothing after it,
        // so the list is cut; that line still decodes, through Windows-1252, as IndfÃ.
        QTest::newRow("cut inside ø") << QByteArray("Indf\xc3\xb8r\r\nIndf\xc3") << QStringList{"Indfør", "IndfÃ"}
                                      << true << true;
        // A trailing byte that could lead a UTF-8 sequence does not make the list cut when the
        // file has no UTF-8 line.
        QTest::newRow("windows-1252 å at the end") << QByteArray("Bl\xe5") << QStringList{"Blå"} << false << true;
        // An earlier Windows-1252 line keeps cut false although a valid UTF-8 line comes before
        // the trailing lead byte.
        QTest::newRow("windows-1252 line before")
            << QByteArray("\xe6\r\nIndf\xc3\xb8r\r\nx\xc3") << QStringList{"æ", "Indfør", "xÃ"} << false << true;
        // The same incomplete letter followed by CR LF is not the file's last byte, so cut stays
        // false.
        QTest::newRow("cut file with a line end")
            << QByteArray("\xc3\xb8\r\nx\xc3\r\n") << QStringList{"ø", "xÃ"} << false << true;
        // A tab does not make a list not whole.
        QTest::newRow("tab is text") << QByteArray("a\tb\r\n") << QStringList{"a\tb"} << false << true;
        // ESC is a control character other than a tab, so whole is false, yet the line keeps it
        // unchanged.
        QTest::newRow("escape byte") << QByteArray("a\x1b[0m\r\n") << QStringList{"a\x1b[0m"} << false << false;
        // The length 3 keeps the NUL; it reads as U+FFFD and still makes the list not whole.
        QTest::newRow("NUL") << QByteArray("a\0b", 3) << QStringList{u"a\ufffdb"_s} << false << false;
    }
    // QTEST compares with the named column directly, so the expected values need no QFETCH.
    void cutAndWhole()
    {
        QFETCH(QByteArray, bytes);
        const TextList list = decodeTextList(bytes);
        QTEST(list.lines, "lines");
        QTEST(list.cut, "cut");
        QTEST(list.whole, "whole");
    }

    void lineValues_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("caption"); // as lineCaption keeps it
        QTest::addColumn<bool>("refused");    // controlCharFault
        // Backslashes, Danish letters and doubled spaces are kept in the caption as they are, and
        // the value is not refused.
        QTest::newRow("plain") << u"C:\\Æbler\\  to mellemrum  .txt"_s << u"C:\\Æbler\\  to mellemrum  .txt"_s << false;
        // CR LF becomes a single space in the caption, not two: a b from a CR LF b.
        QTest::newRow("CR LF") << u"a\r\nb"_s << u"a b"_s << true;
        QTest::newRow("CR") << u"a\rb"_s << u"a b"_s << true;
        QTest::newRow("LF") << u"a\nb"_s << u"a b"_s << true;
        QTest::newRow("NUL") << QString(u"a\0b"_s) << u"a b"_s << true;
        // A tab is kept unchanged in the caption yet refused by controlCharFault, unlike in a list
        // file, where a tab counts as text.
        QTest::newRow("tab") << u"\ta\t"_s << u"\ta\t"_s << true;
        // DEL counts as a control character: it becomes a space in the caption and the value is
        // refused.
        QTest::newRow("DEL") << u"a\x7f"_s << u"a "_s << true;
        // A value that already holds U+F6FF must still round-trip through escaping, and it is
        // neither changed in the caption nor refused.
        QTest::newRow("escape character itself") << u"a\uf6ffJ\uf6ff"_s << u"a\uf6ffJ\uf6ff"_s << false;
        // U+F70A is not below 0x20 nor DEL, so it is kept in the caption and not refused.
        QTest::newRow("host escape of a line break") << u"C:\\a\uf70ab"_s << u"C:\\a\uf70ab"_s << false;
    }
    // The escaped form must hold no character below 0x20 and no DEL, so it can sit on one line of
    // a list file; it is then written between før and efter and read back.
    void lineValues()
    {
        QFETCH(QString, value);
        const QString escaped = escapeLineValue(value);
        QVERIFY(std::none_of(escaped.begin(), escaped.end(),
                             [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; }));
        QCOMPARE(unescapeLineValue(escaped), value);
        // In a file among other lines, the value comes back and so do its neighbours.
        const TextList list = decodeTextList(encodeTextList(TextList{{"før", escaped, "efter"}}));
        // Exactly three lines back shows the escaped value neither split into more lines nor
        // merged with a neighbour.
        QCOMPARE(list.lines.size(), 3);
        QCOMPARE(unescapeLineValue(list.lines.at(1)), value);
        QCOMPARE(list.lines.at(2), u"efter"_s);
        QTEST(lineCaption(value), "caption");
        QFETCH(bool, refused);
        // controlCharFault returns an empty string for a value it accepts and a message for one it
        // refuses.
        QCOMPARE(!controlCharFault(value).isEmpty(), refused);
        // Given a name, the message begins with that name; the CR inside it is part of the
        // expected text.
        if (refused)
            QCOMPARE(controlCharFault(value, u"Menuteksten"_s),
                     u"Menuteksten kan ikke bruges,\rfordi den indeholder et linjeskift eller et andet kontroltegn."_s);
    }

    // A missing file makes readTextList fail and leave the list empty, while readLines gives an
    // empty list; writeLines ends each line with CR LF and fails when the folder does not exist.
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
        // Plain ASCII counts as UTF-8.
        QTest::newRow("ascii") << QByteArray("plain ascii text") << true << QStringLiteral("plain ascii text");
        QTest::newRow("danish") << QByteArray("bl\xc3\xa5"
                                              "b\xc3\xa6r og r\xc3\xb8"
                                              "dgr\xc3\xb8"
                                              "d")
                                << true << QStringLiteral("blåbær og rødgrød");
        QTest::newRow("stray windows-1252 byte") << QByteArray("bl\xe5"
                                                               "b\xe6r og mere tekst")
                                                 << false << QStringLiteral("blåbær og mere tekst");
        // The list starts and ends with the same two Danish lines: the write always ends each line
        // with CR LF, even a last line that had none on disk, and only an empty file writes back
        // as no bytes at all.
        QTest::newRow("lead at the end of a step")
            << QByteArray("1234567\xc3\xa5xxxxxxx") << true << QStringLiteral("1234567åxxxxxxx");
        // 0xC3 at offset 2 is followed by a digit, so the line is Windows-1252; fromLatin1 gives
        // the same text, since 0xC3 maps to Ã in both.
        QTest::newRow("lead without continuation in a step") << QByteArray("12\xc3"
                                                                           "4567890abcdef")
                                                             << false
                                                             << QString::fromLatin1("12\xc3"
                                                                                    "4567890abcdef");
        // 0xA5 at offset 2 has no lead byte before it; it maps to ¥ in both Windows-1252 and
        // Latin-1.
        QTest::newRow("continuation without lead in a step") << QByteArray("12\xa5"
                                                                           "4567890abcdef")
                                                             << false
                                                             << QString::fromLatin1("12\xa5"
                                                                                    "4567890abcdef");
        // C0 80 is an overlong form and is refused; as Windows-1252, 0xC0 gives U+00C0 and 0x80
        // gives the euro sign U+20AC.
        QTest::newRow("overlong two bytes")
            << QByteArray("abcdefg\xc0\x80xxxxxxxx") << false
            << QStringLiteral("abcdefg") + QChar(0xC0) + QChar(0x20AC) + QStringLiteral("xxxxxxxx");
        // Three-byte and four-byte sequences placed across step boundaries are accepted.
        QTest::newRow("three and four bytes") << QStringLiteral("€ abcdefgh \U0001F600 ijklmnop").toUtf8() << true
                                              << QStringLiteral("€ abcdefgh \U0001F600 ijklmnop");
        // ED A0 80 would encode half of a UTF-16 surrogate pair, which is not valid UTF-8; as
        // Windows-1252 it gives U+00ED, U+00A0 and U+20AC.
        QTest::newRow("surrogate half") << QByteArray("abcdefgh\xed\xa0\x80") << false
                                        << QStringLiteral("abcdefgh") + QChar(0xED) + QChar(0xA0) + QChar(0x20AC);
        // No bytes count as UTF-8 and decode to an empty string.
        QTest::newRow("empty") << QByteArray() << true << QString();
    }
    // isUtf8 and decodeLine are checked on the same bytes, so decodeLine's result must follow the
    // choice isUtf8 makes.
    void decodeOneLine()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, utf8);
        QFETCH(QString, line);
        QCOMPARE(platform::isUtf8(bytes), utf8);
        QCOMPARE(platform::decodeLine(bytes), line);
    }
};

// The .moc include below is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
