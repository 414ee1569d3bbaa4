// The visible text of RTF documents.
#include "rules/documenttext.h"
#include "rules/rtftext.h"

#include <QtTest>

class TestRtfText : public QObject
{
    Q_OBJECT
private slots:
    void visibleText_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("tekst");
        // The shared preamble's font, colour, style and info groups hold text that must not appear
        // in the output.
        const QByteArray head = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Times;}}"
                                "{\\colortbl ;\\red255\\green0\\blue0;}"
                                "{\\stylesheet{\\s0 Normal;}}{\\info{\\title Skjult titel}{\\author Ole}}";
        // \b and \b0 change formatting only, and \par becomes "\n". The space after a control word
        // is its delimiter, not text.
        QTest::newRow("tables and info skipped, par gives a line break")
            << head + "\\f0\\fs20 Hej \\b verden\\b0\\par Ny linje}" << QStringLiteral("Hej verden\nNy linje");
        // \'xx escapes are decoded with the code page that \ansicpg names, here 1252.
        QTest::newRow("hex escapes in windows-1252")
            << head + "bl\\'e5b\\'e6r \\'f8l \\'80\\par}" << QStringLiteral("blåbær øl €\n");
        QTest::newRow("ansicpg selects the code page")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'c4\\'e0}") << QStringLiteral("Да");
        // Under a double-byte code page, two consecutive escapes make one character.
        QTest::newRow("double-byte code page gets both bytes at once")
            << QByteArray("{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0}") << QString::fromUtf16(u"\u3042");
        QTest::newRow("unicode escape skips its stand-in")
            << QByteArray("{\\rtf1 a\\u8364?b\\uc2\\u-10179\\'3f\\'3f\\u-8694??c}")
            << QStringLiteral("a€b") + QString::fromUtf16(u"\U0001F60A") + QStringLiteral("c");
        QTest::newRow("line and tab") << QByteArray("{\\rtf1 a\\line b\\tab c}") << QStringLiteral("a\nb\tc");
        // Groups that begin with \* and \pict groups are dropped together with everything in them.
        QTest::newRow("ignorable destination and picture skipped")
            << QByteArray("{\\rtf1 {\\*\\generator Msftedit;}x{\\pict\\pngblip 89504e47}y{\\*\\unknown z}}")
            << QStringLiteral("xy");
        QTest::newRow("field shows its result, not its instruction")
            << QByteArray("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"http://a\"}{\\fldrslt Link}}}")
            << QStringLiteral("Link");
        // \~ gives a non-breaking space, and \- is dropped.
        QTest::newRow("escaped braces and backslash, control symbols")
            << QByteArray("{\\rtf1 \\{a\\}\\\\b\\~c\\-d}")
            << QStringLiteral("{a}\\b") + QChar(0xA0) + QStringLiteral("cd");
        // Raw CR and LF in the source are ignored; only \par makes a line break.
        QTest::newRow("line ends in the markup are not text")
            << QByteArray("{\\rtf1 ab\r\ncd\\par\r\nef}") << QStringLiteral("abcd\nef");
        // \bin3 skips three raw bytes after its delimiter, so the braces and backslash in them are
        // not read as markup.
        QTest::newRow("binary data skipped") << QByteArray("{\\rtf1 a{\\pict\\bin3 {}\\}b}") << QStringLiteral("ab");
        // Input that ends in the middle of an escape or group returns the text read up to that
        // point.
        QTest::newRow("truncated document keeps what was read")
            << QByteArray("{\\rtf1 {\\fonttbl{\\f0 Arial;}}Hej med dig\\par og s\\'")
            << QStringLiteral("Hej med dig\nog s");
        // Extra closing braces are ignored, and the text after them is kept.
        QTest::newRow("unbalanced closing braces") << QByteArray("{\\rtf1 a}}}b") << QStringLiteral("ab");
        // Only the first space after \b is eaten.
        QTest::newRow("control word delimiter space eaten, next kept")
            << QByteArray("{\\rtf1\\b  fed}") << QStringLiteral(" fed");
        // What a word processor shows beside the running text follows the body, each from
        // a line of its own; the body keeps its positions.
        QTest::newRow("footnote after the body")
            << QByteArray("{\\rtf1 Tekst{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} Kilde: bog\\par} mere\\par}")
            << QStringLiteral("Tekst mere\n Kilde: bog\n");
        // Header and footer text follow the body, in the order they appear.
        QTest::newRow("header and footer")
            << QByteArray("{\\rtf1{\\header\\pard Firma\\par}{\\footerr\\pard Side\\par}Brev}")
            << QStringLiteral("Brev\nFirma\nSide\n");
        // \chatn marks the comment's place in the body. Its text goes on a line after the body,
        // while the \*\atnid and \*\atnauthor groups are skipped.
        QTest::newRow("comment, without its author and id")
            << QByteArray("{\\rtf1 Ja{\\*\\atnid OJ}{\\*\\atnauthor Ole}\\chatn{\\*\\annotation\\pard Husk dato}.}")
            << QStringLiteral("Ja.\nHusk dato");
        // Text in \shptxt is kept. The shape properties and the \shprslt fallback are skipped, so
        // "Boks" appears only once.
        QTest::newRow("text box, not its properties nor its stand-in drawing")
            << QByteArray("{\\rtf1 A{\\shp{\\*\\shpinst\\shpleft0{\\sp{\\sn fillColor}{\\sv 255}}"
                          "{\\shptxt\\pard Boks\\par}}{\\shprslt{\\*\\do\\dptxbx{\\dptxbxtext Boks}}}}B}")
            << QStringLiteral("AB\nBoks\n");
        // A font's \fcharset chooses the code page for its text, overriding \ansicpg. \plain
        // returns to the default font, so the last escape is read as 1252 again.
        QTest::newRow("a font's character set picks its code page") << QByteArray(
            "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fcharset204 Arial CYR;}}"
            "\\f0 \\'e6 {\\f1 \\'c4\\'e0} \\f1\\'c4\\plain\\'e6}") << QStringLiteral("æ Да Дæ");
        // \deffN applies the default font's character set from the start, even with no \fN in the
        // body.
        QTest::newRow("default font's character set")
            << QByteArray("{\\rtf1\\ansi\\deff1{\\fonttbl{\\f1\\fcharset161 Greek;}}\\'e1}") << QStringLiteral("α");
        // \listtext and \pntext groups hold generated bullets and numbers, and they are dropped.
        QTest::newRow("list bullets are not text")
            << QByteArray("{\\rtf1{\\listtext\\pard\\f3\\'b7\\tab}Punkt\\par{\\pntext 1.\\tab}To\\par}")
            << QStringLiteral("Punkt\nTo\n");
    }
    void visibleText()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, tekst);
        // isRtf must recognise every row, the truncated document included.
        QVERIFY(isRtf(rtf));
        QCOMPARE(rtfText(rtf), tekst);
    }

    void deepNestingDoesNotExhaustMemory()
    {
        // 200000 levels of nesting must parse and still yield the text from the outer level, the
        // innermost level and after it.
        QByteArray rtf = "{\\rtf1 a";
        rtf += QByteArray(200000, '{') + "b" + QByteArray(200000, '}') + "c}";
        QCOMPARE(rtfText(rtf), QStringLiteral("abc"));
    }

    void plainTextEncodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("tekst");
        // documentText also reads plain text: UTF-8 without a mark, and UTF-8 or UTF-16 in either
        // byte order after a mark.
        QTest::newRow("utf8") << QByteArray("bl\xc3\xa5\r\nb\xc3\xa6r") << QStringLiteral("blå\nbær");
        QTest::newRow("utf8 mark") << QByteArray("\xef\xbb\xbf\xc3\x86") << QStringLiteral("Æ");
        QTest::newRow("utf16le mark") << QByteArray("\xff\xfe\xe6\0\r\0\n\0x\0", 10) << QStringLiteral("æ\nx");
        QTest::newRow("utf16be mark") << QByteArray("\xfe\xff\0\xe6\0\r\0x", 8) << QStringLiteral("æ\nx");
        // Without a mark, bytes that are invalid as UTF-8 are read as windows-1252.
        QTest::newRow("windows-1252") << QByteArray("\xc6\xd8\xc5 \x80") << QStringLiteral("ÆØÅ €");
        // CRLF, LF and CR each count as one line end, so "\r\r\n" gives two.
        QTest::newRow("mixed endings one char each")
            << QByteArray("a\r\nb\nc\rd\r\r\ne") << QStringLiteral("a\nb\nc\nd\n\ne");
    }
    void plainTextEncodings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, tekst);
        QCOMPARE(documentText(bytes), tekst);
    }
};

QTEST_GUILESS_MAIN(TestRtfText)
#include "tst_rtftext.moc"
