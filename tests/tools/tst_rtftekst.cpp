// The visible text of RTF documents.
#include "tools/rtftekst.h"
#include "tools/dokumenttekst.h"

#include <QtTest>

// Checks that rtfTekst keeps only the text a reader sees, that erRtf recognises every sample, and
// that dokumentTekst decodes plain-text files.
class TestRtfTekst : public QObject
{
    Q_OBJECT
private slots:
    void visibleText_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("tekst");
        // Header whose font table, colour table, stylesheet and info groups all hold words that
        // must not reach the output. Its ansicpg1252 also sets the code page for the hex-escape
        // row.
        const QByteArray head = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Times;}}"
                                "{\\colortbl ;\\red255\\green0\\blue0;}"
                                "{\\stylesheet{\\s0 Normal;}}{\\info{\\title Skjult titel}{\\author Ole}}";
        QTest::newRow("tables and info skipped, par gives a line break")
            << head + "\\f0\\fs20 Hej \\b verden\\b0\\par Ny linje}" << QStringLiteral("Hej verden\nNy linje");
        QTest::newRow("hex escapes in windows-1252")
            << head + "bl\\'e5b\\'e6r \\'f8l \\'80\\par}" << QStringLiteral("blåbær øl €\n");
        QTest::newRow("ansicpg selects the code page")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'c4\\'e0}") << QStringLiteral("Да");
        // In a double-byte code page the two hex escapes together form one character, not two.
        QTest::newRow("double-byte code page gets both bytes at once")
            << QByteArray("{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0}") << QString::fromUtf16(u"\u3042");
        QTest::newRow("unicode escape skips its stand-in")
            << QByteArray("{\\rtf1 a\\u8364?b\\uc2\\u-10179\\'3f\\'3f\\u-8694??c}")
            << QStringLiteral("a€b") + QString::fromUtf16(u"\U0001F60A") + QStringLiteral("c");
        QTest::newRow("line and tab")
            << QByteArray("{\\rtf1 a\\line b\\tab c}") << QStringLiteral("a\nb\tc");
        QTest::newRow("ignorable destination and picture skipped")
            << QByteArray("{\\rtf1 {\\*\\generator Msftedit;}x{\\pict\\pngblip 89504e47}y{\\*\\unknown z}}")
            << QStringLiteral("xy");
        QTest::newRow("field shows its result, not its instruction")
            << QByteArray("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"http://a\"}{\\fldrslt Link}}}")
            << QStringLiteral("Link");
        QTest::newRow("escaped braces and backslash, control symbols")
            << QByteArray("{\\rtf1 \\{a\\}\\\\b\\~c\\-d}") << QStringLiteral("{a}\\b") + QChar(0xA0) + QStringLiteral("cd");
        // Raw CR and LF inside the markup are dropped; only \par makes a line break.
        QTest::newRow("line ends in the markup are not text")
            << QByteArray("{\\rtf1 ab\r\ncd\\par\r\nef}") << QStringLiteral("abcd\nef");
        // \bin3 skips exactly three raw bytes, even when they are braces and a backslash. The
        // following brace then closes the picture group.
        QTest::newRow("binary data skipped") << QByteArray("{\\rtf1 a{\\pict\\bin3 {}\\}b}") << QStringLiteral("ab");
        // A dangling \' at the end is dropped, and all text read so far is returned.
        QTest::newRow("truncated document keeps what was read")
            << QByteArray("{\\rtf1 {\\fonttbl{\\f0 Arial;}}Hej med dig\\par og s\\'") << QStringLiteral("Hej med dig\nog s");
        // Surplus closing braces do not end the parse, so text after them is still read.
        QTest::newRow("unbalanced closing braces")
            << QByteArray("{\\rtf1 a}}}b") << QStringLiteral("ab");
        // Only the first space after a control word is its delimiter; the second space is text.
        QTest::newRow("control word delimiter space eaten, next kept")
            << QByteArray("{\\rtf1\\b  fed}") << QStringLiteral(" fed");
    }
    void visibleText()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, tekst);
        QVERIFY(erRtf(rtf));
        QCOMPARE(rtfTekst(rtf), tekst);
    }

    // 200000 nested groups must still parse and give "abc", so group depth cannot be allowed to
    // exhaust memory.
    void deepNestingDoesNotExhaustMemory()
    {
        QByteArray rtf = "{\\rtf1 a";
        rtf += QByteArray(200000, '{') + "b" + QByteArray(200000, '}') + "c}";
        QCOMPARE(rtfTekst(rtf), QStringLiteral("abc"));
    }

    // dokumentTekst picks the encoding from a byte-order mark, else uses UTF-8 when the bytes are
    // valid, else windows-1252. Every kind of line end becomes one \n.
    void plainTextEncodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("utf8") << QByteArray("bl\xc3\xa5\r\nb\xc3\xa6r") << QStringLiteral("blå\nbær");
        QTest::newRow("utf8 mark") << QByteArray("\xef\xbb\xbf\xc3\x86") << QStringLiteral("Æ");
        // The length is given explicitly because the data contains NUL bytes.
        QTest::newRow("utf16le mark") << QByteArray("\xff\xfe\xe6\0\r\0\n\0x\0", 10) << QStringLiteral("æ\nx");
        QTest::newRow("utf16be mark") << QByteArray("\xfe\xff\0\xe6\0\r\0x", 8) << QStringLiteral("æ\nx");
        QTest::newRow("windows-1252") << QByteArray("\xc6\xd8\xc5 \x80") << QStringLiteral("ÆØÅ €");
        // CRLF, LF and CR each count as one break, so "\r\r\n" gives two breaks: a lone CR, then a
        // CRLF.
        QTest::newRow("mixed endings one char each") << QByteArray("a\r\nb\nc\rd\r\r\ne")
                                                     << QStringLiteral("a\nb\nc\nd\n\ne");
    }
    void plainTextEncodings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, tekst);
        QCOMPARE(dokumentTekst(bytes), tekst);
    }
};

// No widgets or fonts are used here, so a GUI-less main is enough.
QTEST_GUILESS_MAIN(TestRtfTekst)
#include "tst_rtftekst.moc"
