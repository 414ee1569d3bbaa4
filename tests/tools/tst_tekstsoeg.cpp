// Finding words in documents: the match options, the line of a match and the folder search.
#include "tools/dokumenttekst.h"
#include "tools/filtertyper.h"
#include "tools/tekstsoeg.h"

#include "testenv.h"

#include <QtTest>

#include <sys/stat.h>

using Positions = QList<qsizetype>;

class TestTekstSoeg : public QObject
{
    Q_OBJECT
private slots:
    // Positions are QString indices where matches start. After a match the search resumes at its
    // end, so "aa" in "aaa" is found only at 0.
    void matches_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ord");
        QTest::addColumn<bool>("heleOrd");
        QTest::addColumn<bool>("storeSmaa");
        QTest::addColumn<Positions>("positions");
        QTest::newRow("overlapping candidates") << "abab" << "ab" << false << false << Positions{0, 2};
        QTest::newRow("matches never overlap") << "aaa" << "aa" << false << false << Positions{0};
        QTest::newRow("case folded") << "Hus hus HUS" << "hus" << false << false << Positions{0, 4, 8};
        QTest::newRow("case kept") << "Hus hus HUS" << "hus" << false << true << Positions{4};
        // Case folding covers Danish letters. Only the two spellings of "æble" match, at 0 and 5.
        QTest::newRow("danish letters fold") << "ÆBLE æble Øl øl ÅEN åen Éclair éclair" << "æble" << false << false
                                             << Positions{0, 5};
        QTest::newRow("ø and å fold") << "Øl øl ÅEN åen" << "øL" << false << false << Positions{0, 3};
        QTest::newRow("é folds") << "Éclair éclair" << "ÉCLAIR" << false << false << Positions{0, 7};
        QTest::newRow("whole words at the text's ends") << "ord i ord" << "ord" << true << false << Positions{0, 6};
        // Digits and underscore count as word characters and a period does not. That leaves only
        // the last "ord", at 0+7+5+6 = 23.
        QTest::newRow("whole word not inside another") << "ordbog bord ord_x ord2 ord." << "ord" << true << false
                                                       << Positions{23};
        // The part matches at 0 and 3 are refused, and the search carries on to the whole word at
        // 7.
        QTest::newRow("whole word after a part match") << "ordord ord" << "ord" << true << false << Positions{7};
        QTest::newRow("danish letters are word letters") << "fødsel ød" << "ød" << true << false << Positions{7};
        // "engod dag" is refused because "god" starts inside a word; only the phrase at 3 counts.
        QTest::newRow("phrase as whole words") << "en god dag, engod dag" << "god dag" << true << false
                                               << Positions{3};
        // A boundary is checked only where the word's own edge is a letter. So "-b" matches at 1
        // although "a" comes before the dash.
        QTest::newRow("edge that is no letter needs no boundary") << "a-b" << "-b" << true << false << Positions{1};
        // The \n counts as one character, putting "cd" at 3.
        QTest::newRow("line break counts one") << "ab\ncd" << "cd" << false << false << Positions{3};
        QTest::newRow("no match") << "abc" << "x" << false << false << Positions{};
        QTest::newRow("empty word finds nothing") << "abc" << "" << false << false << Positions{};
    }
    void matches()
    {
        QFETCH(QString, text);
        QFETCH(QString, ord);
        QFETCH(bool, heleOrd);
        QFETCH(bool, storeSmaa);
        QFETCH(Positions, positions);
        // The options are whole words and case kept, in that order.
        const TekstFinder finder(ord, {heleOrd, storeSmaa});
        QCOMPARE(finder.alle(text), positions);
        // The quick look at the raw bytes must never rule out a document that matches.
        if (!positions.isEmpty()) {
            // kanIndeholde is a quick look at raw bytes. A document it rejects is never searched,
            // so it must accept every document that matches, whether UTF-8 or Latin-1 encoded.
            QVERIFY(finder.kanIndeholde(text.toUtf8()));
            QVERIFY(finder.kanIndeholde(text.toLatin1()));
        }
    }

    // kan is the expected quick-look answer. Whenever it is false, a full search must also find
    // nothing.
    void byteLookRulesOutOnlyTrueMisses_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("ord");
        QTest::addColumn<bool>("storeSmaa");
        QTest::addColumn<bool>("kan");
        QTest::newRow("absent") << QByteArray("nothing here") << "word" << false << false;
        QTest::newRow("other case") << QByteArray("A WORD") << "word" << false << true;
        QTest::newRow("other case deep in the bytes") << QByteArray("0123456789abcdefghij[WoRd]") << "[word]" << false << true;
        // '[' and '{', like '@' and '`', differ only in the ASCII bit that separates upper- and
        // lower-case letters. Case folding in the byte look must therefore apply to letters only.
        QTest::newRow("brackets are not letters") << QByteArray("0123456789abcdefghij{word}") << "[word]" << false << false;
        QTest::newRow("at sign is not a letter") << QByteArray("0123456789abcdefghij`x") << "@x" << false << false;
        QTest::newRow("other case, case kept") << QByteArray("A WORD") << "word" << true << false;
        // Unicode folding maps the Kelvin sign and the long s to ASCII k and s, so a purely ASCII
        // byte comparison would wrongly reject these rows.
        QTest::newRow("kelvin sign folds to k") << QByteArray("\xe2\x84\xaa" "at") << "kat" << false << true;
        QTest::newRow("long s folds to s") << QByteArray("\xc5\xbfo") << "so" << false << true;
        // With case folded, a non-ASCII word is never ruled out by bytes, even when the raw data
        // cannot contain it.
        QTest::newRow("non-ascii word without case difference decoded") << QByteArray("x") << "blå" << false << true;
        // With case kept, a non-ASCII word is looked for in both its UTF-8 and its windows-1252
        // bytes; absent from both, it is ruled out.
        QTest::newRow("non-ascii word in utf-8") << QByteArray("en bl\xc3\xa5 bil") << "blå" << true << true;
        QTest::newRow("non-ascii word in windows-1252") << QByteArray("en bl\xe5 bil") << "blå" << true << true;
        QTest::newRow("euro sign in windows-1252") << QByteArray("5 \x80") << "€" << true << true;
        QTest::newRow("non-ascii word absent") << QByteArray("en bla bil") << "blå" << true << false;
    }
    void byteLookRulesOutOnlyTrueMisses()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, ord);
        QFETCH(bool, storeSmaa);
        QFETCH(bool, kan);
        const TekstFinder finder(ord, {false, storeSmaa});
        QCOMPARE(finder.kanIndeholde(raw), kan);
        if (!kan)
            QVERIFY(finder.alle(QString::fromUtf8(raw)).isEmpty());
    }

    // maskePasser compares names ignoring case. * matches any run of characters and ? exactly one,
    // and a mask's extension must match the whole extension.
    void masks_data()
    {
        QTest::addColumn<QString>("maske");
        QTest::addColumn<QString>("navn");
        QTest::addColumn<bool>("passer");
        QTest::newRow("star dot star takes all") << "*.*" << "README" << true;
        QTest::newRow("extension ignoring case") << "*.txt" << "Brev.TXT" << true;
        QTest::newRow("longer extension is another type") << "*.htm" << "side.html" << false;
        QTest::newRow("question mark one character") << "a?.txt" << "ab.txt" << true;
        QTest::newRow("question mark not zero") << "a?.txt" << "a.txt" << false;
        QTest::newRow("danish letters ignoring case") << "*.æø" << "x.ÆØ" << true;
        QTest::newRow("star in the middle") << "b*v.txt" << "brev.txt" << true;
        QTest::newRow("no match") << "*.rtf" << "brev.txt" << false;
    }
    void masks()
    {
        QFETCH(QString, maske);
        QFETCH(QString, navn);
        QFETCH(bool, passer);
        QCOMPARE(maskePasser(maske, navn), passer);
    }

    void lineOfAMatch()
    {
        // 400 is the width limit for a returned line, measured with the font's horizontalAdvance
        // as checked below.
        LinjeFinder linjer(QFont(), 400);
        const QString kort = QStringLiteral("første linje\nanden linje med ord\ntredje");
        QCOMPARE(linjer.linje(kort, kort.indexOf("ord")), QStringLiteral("anden linje med ord"));
        QCOMPARE(linjer.linje(kort, 0), QStringLiteral("første linje"));
        // A position on the last character still returns the whole last line.
        QCOMPARE(linjer.linje(kort, kort.size() - 1), QStringLiteral("tredje"));

        // A long paragraph wraps: the row shows the wrapped line holding the match, and a
        // later match in the same paragraph shows a later line.
        QStringList ord;
        // Two hundred four-character words joined by spaces form one paragraph far wider than 400,
        // so it must wrap.
        for (int i = 0; i < 200; ++i)
            ord << QStringLiteral("w%1").arg(i, 3, 10, QLatin1Char('0'));
        const QString lang = QStringLiteral("start\n") + ord.join(QLatin1Char(' '));
        const QString foerste = linjer.linje(lang, lang.indexOf("w000"));
        const QString senere = linjer.linje(lang, lang.indexOf("w150"));
        QVERIFY(foerste.startsWith("w000"));
        QVERIFY(!foerste.contains("w150"));
        QVERIFY(senere.contains("w150"));
        // The wrapped row is much shorter than the paragraph and fits within the width limit.
        QVERIFY(senere.size() < 100);
        QVERIFY(QFontMetricsF(QFont()).horizontalAdvance(senere) <= 400);
    }

    // Searches C:\Docs for "ab" with three masks. Results come in file-name order with ascending
    // positions, and files in the Under subfolder never appear.
    void folderSearch()
    {
        TestEnv env;
        TestEnv::makeFolders("C:\\Docs\\Under");
        // With CRLF counted as one character, the second line starts at 5, so its matches sit at 7
        // and 10.
        TestEnv::writeFile("C:\\Docs\\a.txt", "abab\r\nx ab ab\r\n");
        TestEnv::writeFile("C:\\Docs\\b.TXT", "\xef\xbb\xbfingen");
        // The "ab" in the RTF font table is not searched; only the visible text "kær ab" is, with
        // a match at 4.
        TestEnv::writeFile("C:\\Docs\\c.rtf", "{\\rtf1{\\fonttbl{\\f0 ab;}}\\f0 k\\'e6r ab\\par}");
        // HTML is searched as raw markup, so "ab" is at 3 inside "<p>ab</p>".
        TestEnv::writeFile("C:\\Docs\\d.html", "<p>ab</p>");
        TestEnv::writeFile("C:\\Docs\\Under\\e.txt", "ab ab ab");
        // UTF-16LE content is decoded first, so "ab" is found at 0.
        TestEnv::writeFile("C:\\Docs\\f.txt", QByteArray("\xff\xfe" "a\0b\0", 6));

        // Each expected row is "document position line", built the same way as in the callback
        // below.
        struct Case { const char *maske; QStringList rows; };
        const Case cases[] = {
            {"*.txt", {"C:\\Docs\\a.txt 0 abab", "C:\\Docs\\a.txt 2 abab", "C:\\Docs\\a.txt 7 x ab ab",
                       "C:\\Docs\\a.txt 10 x ab ab", "C:\\Docs\\f.txt 0 ab"}},
            {"*.rtf", {"C:\\Docs\\c.rtf 4 kær ab"}},
            {"*.*", {"C:\\Docs\\a.txt 0 abab", "C:\\Docs\\a.txt 2 abab", "C:\\Docs\\a.txt 7 x ab ab",
                     "C:\\Docs\\a.txt 10 x ab ab", "C:\\Docs\\c.rtf 4 kær ab", "C:\\Docs\\d.html 3 <p>ab</p>",
                     "C:\\Docs\\f.txt 0 ab"}},
        };
        LinjeFinder linjer{QFont()};
        // Empty options mean part matches with case folded.
        const TekstFinder finder(QStringLiteral("ab"), {});
        for (const Case &c : cases) {
            QStringList rows;
            const SoegResultat r = soegIMappe("C:\\Docs", QString::fromLatin1(c.maske), finder, linjer, [&](const Fund &f) {
                rows << QStringLiteral("%1 %2 %3").arg(f.dokument).arg(f.position).arg(f.linje);
            });
            QCOMPARE(rows, c.rows);
            // fund counts the reported matches. ikkeLaesbare stays empty because every file here
            // can be read.
            QCOMPARE(r.fund, c.rows.size());
            QVERIFY(r.ikkeLaesbare.isEmpty());
        }
    }

    // With case difference a document's bytes are searched without decoding it whole; the
    // rows must be exactly those of the decoded text.
    void byteSearchAgreesWithTheDecodedText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("ord");
        QTest::addColumn<bool>("heleOrd");
        // Mixes CRLF, CR and LF with characters outside the Basic Multilingual Plane. The comma
        // and "blåbærgrød" give whole-word edges on both sides.
        const QByteArray utf8 = QStringLiteral("Blåbær på øen\r\nsøndag ☺ \U0001F600 blåbær,blåbær\rblåbærgrød\n").toUtf8();
        QTest::newRow("utf-8, danish word") << utf8 << "blåbær" << false;
        QTest::newRow("utf-8, whole words") << utf8 << "blåbær" << true;
        QTest::newRow("utf-8 with mark") << QByteArray("\xef\xbb\xbf") + utf8 << "blåbær" << false;
        QTest::newRow("utf-8, ascii word after wide characters") << utf8 + "ord ord" << "ord" << true;
        QTest::newRow("windows-1252") << QByteArray("Bl\xe5""b\xe6r \x80 bl\xe5""b\xe6r\r\nbl\xe5""b\xe6r") << "blåbær"
                                      << false;
        // A byte that is invalid in UTF-8 after the match makes the whole document fall back to
        // windows-1252. Rows already found from the bytes must still agree with that decoding.
        QTest::newRow("not utf-8 only after the match") << QByteArray("ord og ord \xff") << "ord" << false;
        QTest::newRow("marked utf-8 with a broken byte") << QByteArray("\xef\xbb\xbf""ord \xff ord") << "ord" << false;
        // The walk takes eight bytes at a time; faults and characters across those steps.
        QTest::newRow("two-byte character across a step") << QByteArray("1234567\xc3\xa5 ord bl\xc3\xa5 ord") << "ord" << false;
        QTest::newRow("lone continuation byte is not utf-8") << QByteArray("ord \x80""abcdefghijk ord") << "ord" << false;
        QTest::newRow("overlong form is not utf-8") << QByteArray("ord \xc0\x80""abcdefghij ord") << "ord" << false;
        QTest::newRow("lead without continuation") << QByteArray("ord ab\xc3""cdefghijk ord") << "ord" << false;
        QTest::newRow("three- and four-byte characters") << QStringLiteral("ord €€ \U0001F600\U0001F600 abcdefgh ord").toUtf8()
                                                      << "ord" << false;
        // A lone CR is a line break too, so each "ord" lands on its own line.
        QTest::newRow("lone CR after the match") << QByteArray("ord\r\nog ord\rord") << "ord" << false;
        QTest::newRow("CR LF across the eight-byte steps") << QByteArray("abcdefg\r\nabcdefg\r\n\r\nord ord\r\n") << "ord"
                                                           << false;
        // Non-overlapping matches of "aa" are at 0, 2 and 5.
        QTest::newRow("overlapping candidates") << QByteArray("aaaa aaa") << "aa" << false;
        // The candidate at 1 is refused for whole words, and the search must still find the one at
        // 5.
        QTest::newRow("whole word after a refused candidate") << QByteArray("xord ord") << "ord" << true;
        // Sixty repetitions make one long wrapped paragraph, so the row text comes from line
        // wrapping.
        QTest::newRow("long wrapped paragraph")
            << (QByteArray("start\r\n") + QByteArray("ord og mange flere ord ").repeated(60)) << "ord" << false;
    }
    void byteSearchAgreesWithTheDecodedText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, ord);
        QFETCH(bool, heleOrd);
        TestEnv env;
        TestEnv::makeFolders("C:\\Docs");
        TestEnv::writeFile("C:\\Docs\\a.txt", bytes);
        // Case is kept, which is the setting the byte search applies to.
        const TekstFinder finder(ord, {heleOrd, true});
        LinjeFinder linjer{QFont()};
        QStringList expected;
        // The expected rows come from searching the fully decoded text with the same finder and
        // LinjeFinder.
        const QString text = dokumentTekst(bytes);
        for (qsizetype p : finder.alle(text))
            expected << QStringLiteral("%1 %2").arg(p).arg(linjer.linje(text, p));
        // Each sample must match at least once, so the comparison below is never vacuously true.
        QVERIFY(!expected.isEmpty());
        QStringList actual;
        soegIMappe("C:\\Docs", "*.txt", finder, linjer,
                   [&](const Fund &f) { actual << QStringLiteral("%1 %2").arg(f.position).arg(f.linje); });
        QCOMPARE(actual, expected);
    }

    void unreadableAndHugeFilesAreSkipped()
    {
        TestEnv env;
        TestEnv::makeFolders("C:\\Docs");
        TestEnv::writeFile("C:\\Docs\\1.txt", "ord");
        TestEnv::writeFile("C:\\Docs\\3.txt", "ord ord");
        TestEnv::writeFile("C:\\Docs\\4.txt", QByteArray(2000, 'x') + " ord");
        // hostOf maps the C: path to the real file so POSIX calls can create a named pipe and a
        // dangling symlink there.
        QVERIFY(::mkfifo(env.hostOf("C:\\Docs\\2.txt").constData(), 0644) == 0);
        QVERIFY(::symlink("/nonexistent/x", env.hostOf("C:\\Docs\\5.txt").constData()) == 0);

        QStringList found;
        LinjeFinder linjer{QFont()};
        const SoegResultat r = soegIMappe("C:\\Docs", "*.txt", TekstFinder("ord", {}), linjer,
                                          [&](const Fund &f) { found << f.dokument; }, {}, 1000);
        QCOMPARE(found, QStringList({"C:\\Docs\\1.txt", "C:\\Docs\\3.txt", "C:\\Docs\\3.txt"}));
        // 4.txt is 2004 bytes, over the limit, so it is listed in forStore and never searched.
        QCOMPARE(r.forStore, QStringList{"C:\\Docs\\4.txt"});
        // The pipe and the dangling link are listed as unreadable instead of stopping the search.
        QCOMPARE(r.ikkeLaesbare, QStringList({"C:\\Docs\\2.txt", "C:\\Docs\\5.txt"}));
    }

    void searchCanBeInterrupted()
    {
        TestEnv env;
        TestEnv::makeFolders("C:\\Docs");
        for (int i = 0; i < 5; ++i)
            TestEnv::writeFile(QStringLiteral("C:\\Docs\\%1.txt").arg(i), "ord");
        int spurgt = 0;
        int fund = 0;
        LinjeFinder linjer{QFont()};
        const SoegResultat r = soegIMappe("C:\\Docs", "*.txt", TekstFinder("ord", {}), linjer,
                                          [&](const Fund &) { ++fund; }, [&] { return ++spurgt > 2; });
        QVERIFY(r.afbrudt);
        QCOMPARE(fund, 2);
    }

    void fileTypeList()
    {
        // Triples: only "1" exactly ticks, an incomplete triple at the end is ignored.
        const QList<FilType> typer = filtyperFraLinjer({"Tekst", "*.txt", "1", "Web", "*.html", "ja", "Rest", "*.x"});
        // "ja" is not exactly "1", so Web is unticked. The incomplete Rest triple is dropped.
        QCOMPARE(typer, (QList<FilType>{{"Tekst", "*.txt", true}, {"Web", "*.html", false}}));
        // Writing back always gives "1" or "0" as the tick value.
        QCOMPARE(filtyperTilLinjer(typer), QStringList({"Tekst", "*.txt", "1", "Web", "*.html", "0"}));

        const QList<FilType> std = standardFiltyper();
        QCOMPARE(std.size(), 12);
        // filterIndgange lists only ticked types, as "name (mask)". Of the 12 standard types only
        // *.ps1 at index 9 is unticked, which leaves 11 entries.
        QCOMPARE(filterIndgange(std).size(), 11);
        QCOMPARE(filterIndgange(std).first(), QStringLiteral("Hjemmeside (*.html)"));
        QVERIFY(!std[9].valgt);
        QCOMPARE(std[9].maske, QStringLiteral("*.ps1"));

        const QList<FilType> liste{{"A", "*.txt", false}, {"B", "*.rtf", true}, {"C", "*.txt", true}};
        // tickedIndex counts only ticked entries: B is 0 and C is 1. Masks compare ignoring case,
        // so "*.TXT" gives 1. A mask that matches only an unticked entry, or nothing, gives -1.
        QCOMPARE(tickedIndex(liste, "*.TXT"), 1);
        QCOMPARE(tickedIndex(liste, "*.rtf"), 0);
        QCOMPARE(tickedIndex(liste, "*.ps1"), -1);
        QCOMPARE(tickedIndex({{"A", "*.txt", false}}, "*.txt"), -1);
        // maskeForFilter maps a position among ticked entries back to its mask; an index out of
        // range gives an empty mask.
        QCOMPARE(maskeForFilter(liste, 1), QStringLiteral("*.txt"));
        QCOMPARE(maskeForFilter(liste, 0), QStringLiteral("*.rtf"));
        QCOMPARE(maskeForFilter(liste, 2), QString()); // no such entry: nothing is searched
        QCOMPARE(maskeForFilter(liste, -1), QString());
        QVERIFY(filterIndgange({{"A", "*.txt", false}}).isEmpty());
    }

    // normaliserType keeps the text after the last dot, with its case, and puts "*." before it.
    // Inputs already in mask form are kept as they are.
    void typeNormalised_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("maske");
        QTest::newRow("bare") << "txt" << "*.txt";
        QTest::newRow("dot") << ".TXT" << "*.TXT";
        QTest::newRow("several dots") << "a.b.txt" << "*.txt";
        QTest::newRow("mask") << "*.rtf" << "*.rtf";
        QTest::newRow("all") << "*.*" << "*.*";
    }
    void typeNormalised()
    {
        QFETCH(QString, input);
        QFETCH(QString, maske);
        QCOMPARE(normaliserType(input), maske);
    }

    void findoptionsFilterIndex()
    {
        // The fourth entry is the filter index. The result is 0 if there are fewer than four
        // entries or any entry is not a number, as the "x" in the second row shows.
        QCOMPARE(filterIndexFraFindoptions({"20", "40", "580", "3"}), 3);
        QCOMPARE(filterIndexFraFindoptions({"20", "x", "580", "3"}), 0);
        QCOMPARE(filterIndexFraFindoptions({"20", "40", "580"}), 0);
        // medFilterIndex replaces the fourth entry, or appends it when the list has only three.
        QCOMPARE(medFilterIndex({"1", "2", "3", "4"}, 7), QStringList({"1", "2", "3", "7"}));
        QCOMPARE(medFilterIndex({"1", "2", "3"}, 2), QStringList({"1", "2", "3", "2"}));
    }
};

// LinjeFinder measures text with QFont, so a full application is created rather than a GUI-less
// one.
QTEST_MAIN(TestTekstSoeg)
#include "tst_tekstsoeg.moc"
