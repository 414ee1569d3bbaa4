// Finding words in documents: the match options, the line of a match and the folder search.
#include "rules/documenttext.h"
#include "rules/filtertyper.h"
#include "tools/textsearch.h"

#include "testenv.h"

#include <QtTest>

#include <sys/stat.h>

using Positions = QList<qsizetype>;

// Tests the word finder, the folder search and the file-type list by feeding them small made-up
// documents and comparing what they report with what is expected. TextFinder carries the word and
// its whole-word and case options. Its findAll works on decoded text, and its mayContain is a
// quick check on raw bytes that may only rule out documents that cannot match. searchInFolder
// walks a folder through TestEnv's simulated drive, reads each file whose name fits the mask, and
// reports each match with its position and the line LineFinder picks. Most file tests check that
// this streamed search gives exactly what findAll gives on the whole text from documentText.
class TestTextSearch : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives a text, a word, the two options and the character positions findAll must
    // return, in order.
    void matches_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("wholeWords");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<Positions>("positions");
        QTest::newRow("overlapping candidates") << "abab"
                                                << "ab" << false << false << Positions{0, 2};
        // After the match at 0 the search resumes at 2, where only one a is left, so the candidate
        // at 1 is never reported.
        QTest::newRow("matches never overlap") << "aaa"
                                               << "aa" << false << false << Positions{0};
        QTest::newRow("case folded") << "Hus hus HUS"
                                     << "hus" << false << false << Positions{0, 4, 8};
        // With matchCase only the lowercase hus at 4 counts; folded, the words at 0, 4 and 8 all
        // count.
        QTest::newRow("case kept") << "Hus hus HUS"
                                   << "hus" << false << true << Positions{4};
        QTest::newRow("danish letters fold") << "ÆBLE æble Øl øl ÅEN åen Éclair éclair"
                                             << "æble" << false << false << Positions{0, 5};
        QTest::newRow("ø and å fold") << "Øl øl ÅEN åen"
                                      << "øL" << false << false << Positions{0, 3};
        QTest::newRow("é folds") << "Éclair éclair"
                                 << "ÉCLAIR" << false << false << Positions{0, 7};
        QTest::newRow("whole words at the text's ends") << "ord i ord"
                                                        << "ord" << true << false << Positions{0, 6};
        // Only ord. at 23 is a whole word: underscore and digit count as word characters just as
        // letters do, so ord_x and ord2 are refused, and bordered ordbog and bord are refused too.
        QTest::newRow("whole word not inside another") << "ordbog bord ord_x ord2 ord."
                                                       << "ord" << true << false << Positions{23};
        // The candidates at 0 and 3 touch letters and are refused, and the search must go on past
        // them to find the one at 7.
        QTest::newRow("whole word after a part match") << "ordord ord"
                                                       << "ord" << true << false << Positions{7};
        // The ød at 1 follows the letter f and is refused; the one at 7 follows a space.
        QTest::newRow("danish letters are word letters") << "fødsel ød"
                                                         << "ød" << true << false << Positions{7};
        // The phrase is matched with its space; the second god dag at 14 follows the n of en and
        // is refused.
        QTest::newRow("phrase as whole words") << "en god dag, engod dag"
                                               << "god dag" << true << false << Positions{3};
        // The word begins with a hyphen, so the a before it does not make the match at 1 part of a
        // longer word.
        QTest::newRow("edge that is no letter needs no boundary") << "a-b"
                                                                  << "-b" << true << false << Positions{1};
        // The newline takes one position, so cd starts at 3.
        QTest::newRow("line break counts one") << "ab\ncd"
                                               << "cd" << false << false << Positions{3};
        QTest::newRow("no match") << "abc"
                                  << "x" << false << false << Positions{};
        QTest::newRow("empty word finds nothing") << "abc"
                                                  << "" << false << false << Positions{};
    }
    // Runs every matches_data row through findAll, then checks the byte pre-check against the same
    // text as UTF-8 and as Latin-1.
    void matches()
    {
        QFETCH(QString, text);
        QFETCH(QString, word);
        QFETCH(bool, wholeWords);
        QFETCH(bool, matchCase);
        QFETCH(Positions, positions);
        // The brace pair fills the options in the order whole words, then match case.
        const TextFinder finder(word, {wholeWords, matchCase});
        QCOMPARE(finder.findAll(text), positions);
        // The quick look at the raw bytes must never rule out a document that matches.
        if (!positions.isEmpty()) {
            QVERIFY(finder.mayContain(text.toUtf8()));
            QVERIFY(finder.mayContain(text.toLatin1()));
        }
    }

    // The kan column is what mayContain must answer for the raw bytes; false is only allowed where
    // the decoded text really has no match.
    void byteLookRulesOutOnlyTrueMisses_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("kan");
        QTest::newRow("absent") << QByteArray("nothing here") << "word" << false << false;
        QTest::newRow("other case") << QByteArray("A WORD") << "word" << false << true;
        // The match sits past the first twenty bytes, so the check is not confined to the start of
        // the buffer.
        QTest::newRow("other case deep in the bytes")
            << QByteArray("0123456789abcdefghij[WoRd]") << "[word]" << false << true;
        // The brackets and braces, like the at sign and backquote below, differ in their ASCII
        // codes the way a letter's two cases do, yet they must not be treated as the same
        // character.
        QTest::newRow("brackets are not letters")
            << QByteArray("0123456789abcdefghij{word}") << "[word]" << false << false;
        QTest::newRow("at sign is not a letter") << QByteArray("0123456789abcdefghij`x") << "@x" << false << false;
        QTest::newRow("other case, case kept") << QByteArray("A WORD") << "word" << true << false;
        // A character outside ASCII whose case fold is an ASCII letter must still let the word
        // through, so folding cannot be limited to ASCII bytes.
        QTest::newRow("kelvin sign folds to k") << QByteArray("\xe2\x84\xaa"
                                                              "at")
                                                << "kat" << false << true;
        QTest::newRow("long s folds to s") << QByteArray("\xc5\xbfo") << "so" << false << true;
        // With case ignored and a non-ASCII word, the check answers true even for bytes that hold
        // none of the word, which leaves the decision to the decoded text.
        QTest::newRow("non-ascii word without case difference decoded") << QByteArray("x") << "blå" << false << true;
        QTest::newRow("non-ascii word in utf-8") << QByteArray("en bl\xc3\xa5 bil") << "blå" << true << true;
        // With case kept, the word is found both in its UTF-8 bytes and in its single-byte
        // Windows-1252 form.
        QTest::newRow("non-ascii word in windows-1252") << QByteArray("en bl\xe5 bil") << "blå" << true << true;
        QTest::newRow("euro sign in windows-1252") << QByteArray("5 \x80") << "€" << true << true;
        QTest::newRow("non-ascii word absent") << QByteArray("en bla bil") << "blå" << true << false;
    }
    void byteLookRulesOutOnlyTrueMisses()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, word);
        QFETCH(bool, matchCase);
        QFETCH(bool, kan);
        const TextFinder finder(word, {false, matchCase});
        QCOMPARE(finder.mayContain(raw), kan);
        // A no from mayContain must agree with an empty findAll on the decoded bytes, so a no is
        // never a lost match.
        if (!kan)
            QVERIFY(finder.findAll(QString::fromUtf8(raw)).isEmpty());
    }

    // maskMatches compares file names with wildcard masks: star for any run, question mark for
    // exactly one character, case ignored, Danish letters included.
    void masks_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("navn");
        QTest::addColumn<bool>("passer");
        QTest::newRow("star dot star takes all") << "*.*"
                                                 << "README" << true;
        QTest::newRow("extension ignoring case") << "*.txt"
                                                 << "Brev.TXT" << true;
        // The extension must match to its end, so the extra l of html makes it another type.
        QTest::newRow("longer extension is another type") << "*.htm"
                                                          << "side.html" << false;
        QTest::newRow("question mark one character") << "a?.txt"
                                                     << "ab.txt" << true;
        QTest::newRow("question mark not zero") << "a?.txt"
                                                << "a.txt" << false;
        QTest::newRow("danish letters ignoring case") << "*.æø"
                                                      << "x.ÆØ" << true;
        QTest::newRow("star in the middle") << "b*v.txt"
                                            << "brev.txt" << true;
        QTest::newRow("no match") << "*.rtf"
                                  << "brev.txt" << false;
    }
    void masks()
    {
        QFETCH(QString, mask);
        QFETCH(QString, navn);
        QFETCH(bool, passer);
        QCOMPARE(maskMatches(mask, navn), passer);
    }

    // LineFinder returns the line that holds a given position; the 400 is a width, since the
    // wrapped line is checked below to fit it in the default font.
    void lineOfAMatch()
    {
        LineFinder lines(QFont(), 400);
        const QString kort = QStringLiteral("første linje\nanden linje med ord\ntredje");
        QCOMPARE(lines.line(kort, kort.indexOf("ord")), QStringLiteral("anden linje med ord"));
        QCOMPARE(lines.line(kort, 0), QStringLiteral("første linje"));
        // The last character of the text still belongs to the last line, which has no line break
        // after it.
        QCOMPARE(lines.line(kort, kort.size() - 1), QStringLiteral("tredje"));

        // A long paragraph wraps: the row shows the wrapped line holding the match, and a
        // later match in the same paragraph shows a later line.
        QStringList word;
        // Makes 200 four-character words w000 to w199, one line of 999 characters after the start
        // line, far wider than 400.
        for (int i = 0; i < 200; ++i)
            word << QStringLiteral("w%1").arg(i, 3, 10, QLatin1Char('0'));
        const QString lang = QStringLiteral("start\n") + word.join(QLatin1Char(' '));
        // The paragraph starts right after start and the newline, so the first wrapped line must
        // begin with w000.
        const QString foerste = lines.line(lang, lang.indexOf("w000"));
        const QString senere = lines.line(lang, lang.indexOf("w150"));
        QVERIFY(foerste.startsWith("w000"));
        QVERIFY(!foerste.contains("w150"));
        QVERIFY(senere.contains("w150"));
        QVERIFY(senere.size() < 100);
        QVERIFY(QFontMetricsF(QFont()).horizontalAdvance(senere) <= 400);
    }

    // Searches one folder with several masks for ab with default options, which fold case and
    // allow part words, and checks each reported document, position and line.
    void folderSearch()
    {
        TestEnv env;
        // The Under folder and its e.txt hold matches but appear in no expected row, so the search
        // stays in the named folder.
        TestEnv::makeFolders("C:\\Docs\\Under");
        // CR LF counts as one position: abab takes 0 to 3, the break 4, x 5, space 6, so the
        // second line's matches are at 7 and 10.
        TestEnv::writeFile("C:\\Docs\\a.txt", "abab\r\nx ab ab\r\n");
        // This file starts with a UTF-8 mark and has no ab, so it adds no row although *.txt fits
        // the upper-case extension.
        TestEnv::writeFile("C:\\Docs\\b.TXT", "\xef\xbb\xbfingen");
        // The ab in the font table must not be found; only the body text is searched, and the
        // escaped byte comes out as the æ in the expected row.
        TestEnv::writeFile("C:\\Docs\\c.rtf", "{\\rtf1{\\fonttbl{\\f0 ab;}}\\f0 k\\'e6r ab\\par}");
        // HTML is searched as plain text, so the tags count and ab is at 3.
        TestEnv::writeFile("C:\\Docs\\d.html", "<p>ab</p>");
        TestEnv::writeFile("C:\\Docs\\Under\\e.txt", "ab ab ab");
        // Starts with the UTF-16 little-endian byte order mark followed by 16-bit characters; the
        // length is given because the bytes hold zeros.
        TestEnv::writeFile("C:\\Docs\\f.txt", QByteArray("\xff\xfe"
                                                         "a\0b\0",
                                                         6));

        struct Case
        {
            const char *mask;
            QStringList rows;
        };
        // Expected rows come in file-name order, and within a file in position order.
        const Case cases[] = {
            {"*.txt",
             {"C:\\Docs\\a.txt 0 abab", "C:\\Docs\\a.txt 2 abab", "C:\\Docs\\a.txt 7 x ab ab",
              "C:\\Docs\\a.txt 10 x ab ab", "C:\\Docs\\f.txt 0 ab"}},
            {"*.rtf", {"C:\\Docs\\c.rtf 4 kær ab"}},
            {"*.*",
             {"C:\\Docs\\a.txt 0 abab", "C:\\Docs\\a.txt 2 abab", "C:\\Docs\\a.txt 7 x ab ab",
              "C:\\Docs\\a.txt 10 x ab ab", "C:\\Docs\\c.rtf 4 kær ab", "C:\\Docs\\d.html 3 <p>ab</p>",
              "C:\\Docs\\f.txt 0 ab"}},
        };
        LineFinder lines{QFont()};
        const TextFinder finder(QStringLiteral("ab"), {});
        for (const Case &c : cases) {
            QStringList rows;
            const SearchResult r =
                searchInFolder("C:\\Docs", QString::fromLatin1(c.mask), finder, lines, [&](const TextMatch &f) {
                    rows << QStringLiteral("%1 %2 %3").arg(f.document).arg(f.position).arg(f.line);
                });
            QCOMPARE(rows, c.rows);
            // The count in the result must equal the number of reported matches.
            QCOMPARE(r.matches, c.rows.size());
            QVERIFY(r.unreadable.isEmpty());
        }
    }

    // A document's bytes are searched line by line, decoding only lines that may hold the
    // word; the rows must be exactly those of the text decoded whole.
    void byteSearchAgreesWithTheDecodedText_data()
    {
        // Each row's expected results come from decoding the whole file with documentText and
        // running findAll; the search over the file's bytes must give the same positions and
        // lines.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("wholeWords");
        QTest::addColumn<bool>("matchCase");
        const QByteArray utf8 =
            QStringLiteral("Blåbær på øen\r\nsøndag ☺ \U0001F600 blåbær,blåbær\rblåbærgrød\n").toUtf8();
        QTest::newRow("utf-8, danish word") << utf8 << "blåbær" << false << true;
        QTest::newRow("utf-8, whole words") << utf8 << "blåbær" << true << true;
        QTest::newRow("utf-8 with mark") << QByteArray("\xef\xbb\xbf") + utf8 << "blåbær" << false << true;
        QTest::newRow("utf-8, ascii word after wide characters") << utf8 + "ord ord"
                                                                 << "ord" << true << true;
        QTest::newRow("windows-1252") << QByteArray("Bl\xe5"
                                                    "b\xe6r \x80 bl\xe5"
                                                    "b\xe6r\r\nbl\xe5"
                                                    "b\xe6r")
                                      << "blåbær" << false << true;
        // The bad byte comes after the last match, so positions already counted must not shift
        // when the line turns out not to be UTF-8.
        QTest::newRow("not utf-8 only after the match") << QByteArray("ord og ord \xff") << "ord" << false << true;
        // The file is marked as UTF-8 but holds a byte that is not valid UTF-8.
        QTest::newRow("marked utf-8 with a broken byte") << QByteArray("\xef\xbb\xbf"
                                                                       "ord \xff ord")
                                                         << "ord" << false << true;
        // The walk takes eight bytes at a time; faults and characters across those steps.
        QTest::newRow("two-byte character across a step")
            << QByteArray("1234567\xc3\xa5 ord bl\xc3\xa5 ord") << "ord" << false << true;
        QTest::newRow("lone continuation byte is not utf-8") << QByteArray("ord \x80"
                                                                           "abcdefghijk ord")
                                                             << "ord" << false << true;
        QTest::newRow("overlong form is not utf-8") << QByteArray("ord \xc0\x80"
                                                                  "abcdefghij ord")
                                                    << "ord" << false << true;
        QTest::newRow("lead without continuation") << QByteArray("ord ab\xc3"
                                                                 "cdefghijk ord")
                                                   << "ord" << false << true;
        QTest::newRow("three- and four-byte characters")
            << QStringLiteral("ord €€ \U0001F600\U0001F600 abcdefgh ord").toUtf8() << "ord" << false << true;
        // A lone CR is a line break as well, both inside the text and before the last word.
        QTest::newRow("lone CR after the match") << QByteArray("ord\r\nog ord\rord") << "ord" << false << true;
        // The CR LF pairs land at different offsets within the eight-byte steps, including an
        // empty line between two of them.
        QTest::newRow("CR LF across the eight-byte steps")
            << QByteArray("abcdefg\r\nabcdefg\r\n\r\nord ord\r\n") << "ord" << false << true;
        QTest::newRow("overlapping candidates") << QByteArray("aaaa aaa") << "aa" << false << true;
        QTest::newRow("whole word after a refused candidate") << QByteArray("xord ord") << "ord" << true << true;
        QTest::newRow("long wrapped paragraph")
            << (QByteArray("start\r\n") + QByteArray("ord og mange flere ord ").repeated(60)) << "ord" << false << true;
        // Without case difference only the word's ASCII letters are looked for in the bytes.
        QTest::newRow("ignoring case, danish word") << utf8 << "BLÅBÆR" << false << false;
        QTest::newRow("ignoring case, whole words") << utf8 << "blåbær" << true << false;
        QTest::newRow("ignoring case, windows-1252") << QByteArray("BL\xc5"
                                                                   "B\xc6R bl\xe5"
                                                                   "b\xe6r")
                                                     << "Blåbær" << false << false;
        // A word with no ASCII letters leaves nothing to look for in the bytes, so every line must
        // be decoded and searched.
        QTest::newRow("ignoring case, word without ascii letters") << utf8 << "ÆR" << false << false;
        QTest::newRow("ignoring case, kelvin sign for k") << QByteArray("en \xe2\x84\xaa"
                                                                        "at og en KAT")
                                                          << "kat" << false << false;
        QTest::newRow("ignoring case, long s for s") << QByteArray("\xc5\xbfo\r\nSO") << "so" << false << false;
        QTest::newRow("ignoring case, ascii word") << QByteArray("Ord\r\nORD\rord\n") << "oRd" << false << false;
        QTest::newRow("ignoring case, angstrom sign for å") << QByteArray("\xe2\x84\xab"
                                                                          "en \xc3\x85"
                                                                          "EN \xc3\xa5"
                                                                          "en")
                                                            << "åen" << false << false;
        QTest::newRow("ignoring case, capital sharp s") << QByteArray("STRA\xe1\xba\x9e"
                                                                      "E stra\xc3\x9f"
                                                                      "e")
                                                        << "straße" << false << false;
        QTest::newRow("ignoring case, Ÿ for ÿ") << QByteArray("\xc5\xb8 \xc3\xbf") << "ÿ" << false << false;
        // The case-fold must not link these two signs the way it links the letters above them.
        QTest::newRow("ignoring case, multiplication sign is no capital")
            << QByteArray("\xc3\x97 \xc3\xb7") << "÷" << false << false;
        // The middle line is Windows-1252 between UTF-8 lines, so each line has to be decoded by
        // itself.
        QTest::newRow("ignoring case, one line not utf-8") << QByteArray("bl\xc3\xa5"
                                                                         "b\xc3\xa6r\r\nk\xe6r bl\xe5"
                                                                         "b\xe6r\r\nBL\xc3\x85"
                                                                         "B\xc3\x86R")
                                                           << "blåbær" << false << false;
    }
    void byteSearchAgreesWithTheDecodedText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, word);
        QFETCH(bool, wholeWords);
        QFETCH(bool, matchCase);
        TestEnv env;
        TestEnv::makeFolders("C:\\Docs");
        TestEnv::writeFile("C:\\Docs\\a.txt", bytes);
        const TextFinder finder(word, {wholeWords, matchCase});
        LineFinder lines{QFont()};
        QStringList expected;
        const QString text = documentText(bytes);
        for (qsizetype p : finder.findAll(text))
            expected << QStringLiteral("%1 %2").arg(p).arg(lines.line(text, p));
        // An empty expected list would let the comparison pass without testing anything, so every
        // row must hold at least one match.
        QVERIFY(!expected.isEmpty());
        QStringList actual;
        searchInFolder("C:\\Docs", "*.txt", finder, lines,
                       [&](const TextMatch &f) { actual << QStringLiteral("%1 %2").arg(f.position).arg(f.line); });
        QCOMPARE(actual, expected);
    }

    // Plain text is searched at any size; an RTF document, read whole, has a limit. What
    // is left out is told in the line of the result count.
    void unreadableAndHugeFilesAreSkipped()
    {
        // The last argument of the search below is a size limit of 1000 bytes and the empty braces
        // before it are a stop check that never asks to stop.
        TestEnv env;
        TestEnv::makeFolders("C:\\Docs");
        TestEnv::writeFile("C:\\Docs\\1.txt", "ord");
        TestEnv::writeFile("C:\\Docs\\3.txt", "ord ord");
        // Over 2000 bytes, past the limit, yet still searched because it is plain text.
        TestEnv::writeFile("C:\\Docs\\4.txt", QByteArray(2000, 'x') + " ord");
        // Named .txt but starting as RTF, so it is read whole, and at over 2000 bytes it lands in
        // tooLarge.
        TestEnv::writeFile("C:\\Docs\\6.txt", "{\\rtf1 " + QByteArray(2000, 'x') + " ord}");
        // A named pipe and a dangling symbolic link both end up in unreadable rather than stopping
        // the search.
        QVERIFY(::mkfifo(env.hostOf("C:\\Docs\\2.txt").constData(), 0644) == 0);
        QVERIFY(::symlink("/nonexistent/x", env.hostOf("C:\\Docs\\5.txt").constData()) == 0);

        QStringList found;
        LineFinder lines{QFont()};
        const SearchResult r = searchInFolder(
            "C:\\Docs", "*.txt", TextFinder("ord", {}), lines, [&](const TextMatch &f) { found << f.document; }, {},
            1000);
        // 3.txt appears twice, once for each match.
        QCOMPARE(found, QStringList({"C:\\Docs\\1.txt", "C:\\Docs\\3.txt", "C:\\Docs\\3.txt", "C:\\Docs\\4.txt"}));
        QCOMPARE(r.tooLarge, QStringList{"C:\\Docs\\6.txt"});
        QCOMPARE(r.unreadable, QStringList({"C:\\Docs\\2.txt", "C:\\Docs\\5.txt"}));
        QCOMPARE(skipped(r), QStringLiteral("(ikke gennemsøgt: 2 kunne ikke læses, 1 RTF-dokument over 64 MB)"));
        // An empty result gives an empty text, and a stopped result gives the interruption
        // message.
        QCOMPARE(skipped(SearchResult{}), QString());
        SearchResult stopped;
        stopped.stopped = true;
        QCOMPARE(skipped(stopped), QStringLiteral("(søgningen blev afbrudt)"));
    }

    // A file is read a block of 1 MiB at a time: a CR LF split between two blocks is one
    // line break, and a line across blocks is one line.
    void streamedAcrossBlocks()
    {
        TestEnv env;
        TestEnv::makeFolders("C:\\Docs");
        // Builds three blocks with edge cases placed at the block boundaries.
        const qsizetype blok = qsizetype(1) << 20;
        // The first part is 10 bytes, so with blok minus 11 x bytes the CR of the next part falls
        // on the block's last byte, which the comparison below confirms.
        QByteArray bytes = QByteArray("bl\xc3\xa5 ord\r\n") + QByteArray(blok - 11, 'x');
        bytes += "\r\nord ";                       // CR as the block's last byte, LF the next one's first
        bytes += QByteArray(blok - 5, 'y') + "or"; // a word across the next edge
        // The line ending the file has a lone Windows-1252 byte, so that line is decoded
        // differently from the first.
        bytes += "d\rord\n" + QByteArray(blok, 'z') + "\xe6 ord";
        QCOMPARE(bytes.at(blok - 1), '\r');
        TestEnv::writeFile("C:\\Docs\\a.txt", bytes);
        QList<qsizetype> expected;
        const QString text = documentText(bytes);
        // Case is ignored by default, so ORD finds all five lowercase ord, including the one
        // spelled across or and d.
        const TextFinder finder("ORD", {});
        expected = finder.findAll(text);
        QCOMPARE(expected.size(), 5);
        QList<qsizetype> actual;
        LineFinder lines{QFont()};
        searchInFolder("C:\\Docs", "*.txt", finder, lines, [&](const TextMatch &f) { actual << f.position; });
        QCOMPARE(actual, expected);
    }

    // One long line with many matches (a minified script): every match with its position,
    // the line shown being the text around it. A line longer than 16 MiB is searched in
    // pieces; a match across the end of a piece is found once.
    void longLines()
    {
        TestEnv env;
        TestEnv::makeFolders("C:\\Docs");
        // A two-byte UTF-8 character ahead of everything makes character positions one less than
        // byte offsets, so the test shows that positions are counted in characters.
        QByteArray lang = QByteArray("\xc3\xa6") + QByteArray("var a=ord;b+=c;").repeated(20000);
        TestEnv::writeFile("C:\\Docs\\a.js", lang);
        const qsizetype stykke = qsizetype(16) << 20;
        // cut is sixteen bytes short of the piece size; matches are placed just before it, across
        // it and right after it, with one more past the first piece.
        const qsizetype cut = stykke - (3 * 4 + 4);
        QByteArray kaempe(stykke + 100, 'x');
        // The two-byte character here shifts every later position by one against the byte offsets.
        kaempe.replace(0, 2, "\xc3\xa6");
        for (qsizetype at : {qsizetype(10), cut - 4, cut - 1, cut + 2, stykke + 50})
            kaempe.replace(at, 3, "ord");
        TestEnv::writeFile("C:\\Docs\\b.txt", kaempe);
        const TextFinder finder("ord", {});
        LineFinder lines{QFont()};
        for (const auto &[navn, bytes] :
             {std::pair<const char *, const QByteArray &>{"a.js", lang}, {"b.txt", kaempe}}) {
            const QString text = documentText(bytes);
            const QList<qsizetype> expected = finder.findAll(text);
            QList<qsizetype> actual;
            QStringList rows;
            searchInFolder("C:\\Docs", QString::fromLatin1(navn), finder, lines, [&](const TextMatch &f) {
                actual << f.position;
                rows << f.line;
            });
            QCOMPARE(actual, expected);
            for (const QString &row : std::as_const(rows)) {
                QVERIFY(row.contains("ord"));
                // Even on a line of hundreds of thousands of characters, the row is kept to under
                // 200 characters around the match.
                QVERIFY(row.size() < 200);
            }
        }
    }

    // One stray byte from another editor does not turn the Danish letters of the other
    // lines into Windows-1252.
    void eachLineDecodedByItself()
    {
        TestEnv env;
        TestEnv::makeFolders("C:\\Docs");
        // Two UTF-8 lines surround one line with a single Windows-1252 byte.
        const QByteArray bytes("Bl\xc3\xa5"
                               "b\xc3\xa6r i UTF-8\r\nk\xe6r ven\r\nbl\xc3\xa5"
                               "b\xc3\xa6rgr\xc3\xb8"
                               "d");
        TestEnv::writeFile("C:\\Docs\\a.txt", bytes);
        // Decoded whole, each line keeps its own encoding; positions count CR LF as one, so kær
        // starts at 15 and the third line at 23.
        QCOMPARE(documentText(bytes), QStringLiteral("Blåbær i UTF-8\nkær ven\nblåbærgrød"));
        struct Case
        {
            const char *word;
            bool matchCase;
            QStringList rows;
        };
        // With case kept, the capital B of the first line rules it out, and grød sits six
        // characters into the third line, at 29.
        const Case cases[] = {
            {"blåbær", false, {"0 Blåbær i UTF-8", "23 blåbærgrød"}},
            {"blåbær", true, {"23 blåbærgrød"}},
            {"kær", false, {"15 kær ven"}},
            {"grød", true, {"29 blåbærgrød"}},
        };
        LineFinder lines{QFont()};
        for (const Case &c : cases) {
            QStringList rows;
            searchInFolder("C:\\Docs", "*.txt", TextFinder(QString::fromUtf8(c.word), {false, c.matchCase}), lines,
                           [&](const TextMatch &f) { rows << QStringLiteral("%1 %2").arg(f.position).arg(f.line); });
            QCOMPARE(rows, c.rows);
        }
    }

    // Text a reader sees beside the body of an RTF document is found, the row showing the
    // note's own line.
    void rtfNotesAreSearched()
    {
        TestEnv env;
        TestEnv::makeFolders("C:\\Docs");
        // Holds a header and a footnote beside the body.
        TestEnv::writeFile("C:\\Docs\\a.rtf", "{\\rtf1{\\header\\pard Firma A/S\\par}Brevet\\par"
                                              "{\\footnote\\pard Se bilag\\par}Slut\\par}");
        QStringList rows;
        LineFinder lines{QFont()};
        searchInFolder("C:\\Docs", "*.rtf", TextFinder("bilag", {}), lines,
                       [&](const TextMatch &f) { rows << QStringLiteral("%1 %2").arg(f.position).arg(f.line); });
        // The second search appends to the same list, so the bilag row comes before the Firma row.
        searchInFolder("C:\\Docs", "*.rtf", TextFinder("firma", {}), lines,
                       [&](const TextMatch &f) { rows << QStringLiteral("%1 %2").arg(f.position).arg(f.line); });
        QCOMPARE(rows, QStringList({"25 Se bilag", "12 Firma A/S"}));
    }

    void searchCanBeInterrupted()
    {
        TestEnv env;
        TestEnv::makeFolders("C:\\Docs");
        // Five files each hold one match.
        for (int i = 0; i < 5; ++i)
            TestEnv::writeFile(QStringLiteral("C:\\Docs\\%1.txt").arg(i), "ord");
        int spurgt = 0;
        int matches = 0;
        LineFinder lines{QFont()};
        const SearchResult r = searchInFolder(
            "C:\\Docs", "*.txt", TextFinder("ord", {}), lines, [&](const TextMatch &) { ++matches; },
            [&] { return ++spurgt > 2; });
        QVERIFY(r.stopped);
        QCOMPARE(matches, 2);
    }

    void fileTypeList()
    {
        // Triples: only "1" exactly ticks, an incomplete triple at the end is ignored.
        const QList<FilType> typer = fileTypesFromLines({"Tekst", "*.txt", "1", "Web", "*.html", "ja", "Rest", "*.x"});
        QCOMPARE(typer, (QList<FilType>{{"Tekst", "*.txt", true}, {"Web", "*.html", false}}));
        // Written back, a tick becomes 1 and no tick becomes 0.
        QCOMPARE(fileTypesToLines(typer), QStringList({"Tekst", "*.txt", "1", "Web", "*.html", "0"}));

        const QList<FilType> std = defaultFileTypes();
        QCOMPARE(std.size(), 12);
        // The filter list holds only ticked types, one fewer than the twelve defaults, each shown
        // as name and mask in brackets.
        QCOMPARE(filterEntries(std).size(), 11);
        QCOMPARE(filterEntries(std).first(), QStringLiteral("Hjemmeside (*.html)"));
        QVERIFY(!std[9].selected);
        QCOMPARE(std[9].mask, QStringLiteral("*.ps1"));

        const QList<FilType> liste{{"A", "*.txt", false}, {"B", "*.rtf", true}, {"C", "*.txt", true}};
        // The index counts ticked entries only: B is 0 and C is 1, and the unticked A with the
        // same mask is passed over while case is ignored.
        QCOMPARE(tickedIndex(liste, "*.TXT"), 1);
        QCOMPARE(tickedIndex(liste, "*.rtf"), 0);
        QCOMPARE(tickedIndex(liste, "*.ps1"), -1);
        QCOMPARE(tickedIndex({{"A", "*.txt", false}}, "*.txt"), -1);
        // maskForFilter goes the other way, from a ticked-entry index back to its mask; an index
        // with no ticked entry gives an empty mask.
        QCOMPARE(maskForFilter(liste, 1), QStringLiteral("*.txt"));
        QCOMPARE(maskForFilter(liste, 0), QStringLiteral("*.rtf"));
        QCOMPARE(maskForFilter(liste, 2), QString()); // no such entry: nothing is searched
        QCOMPARE(maskForFilter(liste, -1), QString());
        QVERIFY(filterEntries({{"A", "*.txt", false}}).isEmpty());
    }

    // normaliseType turns a typed extension into a mask: it keeps the part after the last dot,
    // keeps its case and leaves masks as they are.
    void typeNormalised_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("mask");
        QTest::newRow("bare") << "txt"
                              << "*.txt";
        QTest::newRow("dot") << ".TXT"
                             << "*.TXT";
        QTest::newRow("several dots") << "a.b.txt"
                                      << "*.txt";
        QTest::newRow("mask") << "*.rtf"
                              << "*.rtf";
        QTest::newRow("all") << "*.*"
                             << "*.*";
    }
    void typeNormalised()
    {
        QFETCH(QString, input);
        QFETCH(QString, mask);
        QCOMPARE(normaliseType(input), mask);
    }

    // The fourth field of the find options is the filter index; a field that is not a number or a
    // missing fourth field gives 0.
    void findoptionsFilterIndex()
    {
        QCOMPARE(filterIndexFromFindOptions({"20", "40", "580", "3"}), 3);
        QCOMPARE(filterIndexFromFindOptions({"20", "x", "580", "3"}), 0);
        QCOMPARE(filterIndexFromFindOptions({"20", "40", "580"}), 0);
        // medFilterIndex puts the index in the fourth place, replacing it when there or appending
        // it to three fields.
        QCOMPARE(medFilterIndex({"1", "2", "3", "4"}, 7), QStringList({"1", "2", "3", "7"}));
        QCOMPARE(medFilterIndex({"1", "2", "3"}, 2), QStringList({"1", "2", "3", "2"}));
    }
};

QTEST_MAIN(TestTextSearch)
#include "tst_textsearch.moc"
