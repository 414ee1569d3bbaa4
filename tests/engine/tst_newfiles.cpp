// New text files from their templates and the HTML media lists, on real folders.
#include "dialogdriver.h"
#include "enginefixture.h"

#include "dialogs/enginedialogs.h"
#include "dialogs/infUnit.h"
#include "dialogs/spmUnit.h"
#include "engine/newfiletexts.h"
#include "platform/files.h"

#include <QtTest>

namespace {

// The file tree at a new folder, with the dialogs a new file may show.
struct Fixture : EngineFixture
{
    // Held for the fixture's lifetime together with the question dialog below, so the engine has
    // these dialog instances to show its messages through during a test.
    Tinfform info;
    Tspform question;

    // Builds the folder, then structure 2 on it. Tests that add files afterwards call
    // makeStruktur2 again so the tree also lists those files.
    explicit Fixture(const QString &folder)
    {
        TestEnv::makeFolders(folder);
        engine.makeStruktur2(folder, false);
    }
};

// Expected file bytes: three fixed leading bytes, then each line as UTF-8 followed by CR LF, the
// last line included. For example {"a", ""} gives the prefix + "a\r\n\r\n". An empty list still
// yields the prefix, so rows expecting a truly empty file use QByteArray() instead.
QByteArray crlf(const QStringList &lines)
{
    QByteArray out("\xEF\xBB\xBF");
    for (const QString &l : lines)
        out += l.toUtf8() + "\r\n";
    return out;
}

// Shared skeleton of a new .html file; the asp row below puts one directive line in front of it.
const QStringList kHtmlStart{"<!DOCTYPE html>", "<html>", "<head>",  "<title></title>", "</head>",
                             "<body>",          "",       "</body>", "</html>"};

} // namespace

class TestNewFiles : public QObject
{
    Q_OBJECT
private slots:
    // Columns: files present before the call, the name asked for, the name expected on disk, and
    // the exact bytes expected in it.
    void newFile_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("created");
        QTest::addColumn<QByteArray>("content");
        // With "notat.txt" and "notat (1).txt" both taken, the first free number is 2.
        QTest::newRow("numbered") << QStringList{"notat.txt", "notat (1).txt"} << "notat.txt"
                                  << "notat (2).txt" << QByteArray();
        QTest::newRow("html start") << QStringList{} << "side.html"
                                    << "side.html" << crlf(kHtmlStart);
        // The extension is matched with its case: ".HTML" gets no template and the file is empty.
        QTest::newRow("HTML in capitals has none") << QStringList{} << "side.HTML"
                                                   << "side.HTML" << QByteArray();
        QTest::newRow("asp") << QStringList{} << "default.asp"
                             << "default.asp"
                             << crlf(QStringList{"<%@LANGUAGE=\"VBSCRIPT\" CODEPAGE=\"1252\"%>"} + kHtmlStart);
        QTest::newRow("wsf") << QStringList{"job.wsf"} << "job.wsf"
                             << "job (1).wsf"
                             << crlf({"<job id=\"\">", "<script language=\"VBScript\">", "", "</script>", "</job>"});
        // An extension-less name goes through the question path; newFile queues a "Ja" for exactly
        // this row.
        QTest::newRow("no extension") << QStringList{} << "LÆSMIG"
                                      << "LÆSMIG" << QByteArray();
        // Another case is another name on this volume; the existing file is never written.
        QTest::newRow("another case") << QStringList{"Notat.txt"} << "notat.txt"
                                      << "notat.txt" << QByteArray();
    }
    // Each row runs on a fresh fixture. The old files are written first, then the tree is rebuilt
    // so it knows them before SkrivTekstfil picks a free name.
    void newFile()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, name);
        QFETCH(QString, created);
        QFETCH(QByteArray, content);
        Fixture f(QStringLiteral("C:\\Data"));
        for (const QString &e : existing)
            TestEnv::writeFile(QStringLiteral("C:\\Data\\") + e, "gammel");
        // Without this rescan the tree would not list the files written just above.
        f.engine.makeStruktur2(QStringLiteral("C:\\Data"), false);
        // Starts from structure 1 so that the later check can see the call make structure 2
        // active.
        f.engine.SetAktiveStruktur(1);

        DialogDriver driver;
        // Only the extension-less name is expected to raise a question. allAnswered then confirms
        // that the queued answer was actually used.
        if (name == QStringLiteral("LÆSMIG"))
            driver.expect().press(QStringLiteral("Ja"));
        // The second argument is 0 here for plain templates. The media lists below pass 1, 2 or 3
        // together with their own fixed names.
        QVERIFY(f.engine.SkrivTekstfil(name, 0));
        QVERIFY(driver.allAnswered());
        const QString path = QStringLiteral("C:\\Data\\") + created;
        QCOMPARE(TestEnv::readFile(path), content);
        // Each pre-existing file must still hold "gammel", so numbering or a case twin never
        // reuses an old file.
        for (const QString &e : existing)
            QCOMPARE(TestEnv::readFile(QStringLiteral("C:\\Data\\") + e), QByteArray("gammel"));
        // After success the new file is the active structure's file name and the only selected
        // entry in the tree.
        QCOMPARE(f.engine.AktiveStruktur(), 2);
        QCOMPARE(f.engine.Filnavn(), path);
        QCOMPARE(f.selected(), QStringList{created});
    }

    void unknownTypeAsks_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("created");
        QTest::newRow("yes") << "Ja" << true;
        QTest::newRow("no") << "Nej" << false;
    }
    // A name with an unrecognised extension asks one question. "Ja" makes an empty file and the
    // call returns true; "Nej" makes nothing and returns false.
    void unknownTypeAsks()
    {
        QFETCH(QString, answer);
        QFETCH(bool, created);
        Fixture f(QStringLiteral("C:\\Data"));
        DialogDriver driver;
        driver.expect().press(answer);
        QCOMPARE(f.engine.SkrivTekstfil(QStringLiteral("data.json"), 0), created);
        QCOMPARE(driver.text(), QStringLiteral("Filen er ikke genkendt som en tekstfil.\nSkal den laves alligevel?"));
        QCOMPARE(platform::fileExists(QStringLiteral("C:\\Data\\data.json")), created);
        if (created)
            QCOMPARE(TestEnv::readFile(QStringLiteral("C:\\Data\\data.json")), QByteArray());
    }

    // Each name is refused with a single message answered with OK; nothing may be written
    // anywhere.
    void refused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("picture") << "billede.JPG"
                                 << "Der kan ikke oprettes billedfiler.";
        // Parent steps written with backslashes are caught by the forbidden-character check, the
        // same message as a slash.
        QTest::newRow("leaves the folder")
            << "..\\..\\ud.txt"
            << "Et filnavn kan ikke indeholde nogen af følgende tegn:\n\\ / : * ? \" < > |";
        QTest::newRow("slash") << "a/b.txt"
                               << "Et filnavn kan ikke indeholde nogen af følgende tegn:\n\\ / : * ? \" < > |";
        // An empty name and a name of only dots both get the prompt for a name.
        QTest::newRow("empty") << ""
                               << "Skriv et navn på filen.";
        QTest::newRow("only dots") << ".."
                                   << "Skriv et navn på filen.";
    }
    void refused()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        // Works one level down, in "C:\Data\Inde", so a name that escaped upward would show up in
        // "C:\Data" or at the root.
        Fixture f(QStringLiteral("C:\\Data\\Inde"));
        f.engine.makeStruktur2(QStringLiteral("C:\\Data\\Inde"), false);
        DialogDriver driver;
        driver.expect().press(QStringLiteral("OK"));
        QVERIFY(!f.engine.SkrivTekstfil(name, 0));
        QCOMPARE(driver.text(), message);
        QList<platform::EntryInfo> entries;
        platform::listFolder(QStringLiteral("C:\\Data\\Inde"), entries);
        QVERIFY(entries.isEmpty());
        // entries is known to be empty here (checked just above), so top holds only the root's
        // entries whether listFolder appends or replaces.
        platform::listFolder(QStringLiteral("C:\\"), entries);
        QStringList top;
        for (const platform::EntryInfo &e : entries)
            top << e.name;
        // Only "Data" and the fixture's own folder at the root prove that nothing was created
        // outside the target.
        QCOMPARE(EngineFixture::sorted(top), (QStringList{"Data", "Vedrolin"})); // the fixture's user folder
    }

    // The film list byte for byte: the head, the style, the body of a film page.
    void filmList()
    {
        Fixture f(QStringLiteral("D:\\Film"));
        // The files are written with default content; only their names matter for the list.
        for (const char *n : {"a.mp4", "b.mp4", "c.mp4", "noter.txt"})
            TestEnv::writeFile(QStringLiteral("D:\\Film\\") + QLatin1String(n));
        f.engine.makeStruktur2(QStringLiteral("D:\\Film"), false);
        // "noter.txt" is left unselected and must not appear in the page.
        f.select({"a.mp4", "b.mp4", "c.mp4"});
        // The expected order is read from the tree rather than assumed, because the page follows
        // the tree's order.
        QStringList order; // the entries keep the tree's order, which is the folder's
        for (int i = 0; i < f.s2->topLevelItemCount(); ++i)
            if (f.s2->topLevelItem(i)->isSelected())
                order << f.s2->topLevelItem(i)->text(0);
        QCOMPARE(order.size(), 3);
        // Value 1 with the film list name; the page is built from the three selected entries.
        QVERIFY(f.engine.SkrivTekstfil(QStringLiteral("Film_afspilningsliste.html"), 1));

        QStringList expected{"<!DOCTYPE html>",
                             "<html>",
                             "<head>",
                             "<title>Filmliste</title>",
                             "<base href=\"file://" + QString::fromUtf8(f.env.hostOf(QStringLiteral("D:\\Film")))
                                 + "/\">",
                             "",
                             "<script>",
                             "function afspil(melodiNo,checkid){",
                             "var eleSrc;",
                             "switch(melodiNo){"};
        // One switch case per entry, numbered from 0, each setting the source to the entry's name.
        for (int k = 0; k < 3; ++k)
            expected << QStringLiteral("case %1:").arg(k) << QStringLiteral("eleSrc=\"%1\";").arg(order.at(k))
                     << "break;";
        expected << "}"
                 << "var ele=document.getElementById(\"afspiller\");"
                 << "ele.src=eleSrc;"
                 << "ele.autoplay=true;"
                 << "document.getElementById(checkid).checked=true;}"
                 << "</script>"
                 << "";
        // The doubled backslash in the C++ literal becomes a single backslash in the written CSS.
        expected << "<style type=\"text/css\">"
                 << "*{font-family: Verdana; font-size: 9pt; color #000000;}"
                 << "caption{"
                 << "color: #0000FF;"
                 << "margin-bottom: 4px;"
                 << "}"
                 << "table,th,td{"
                 << "border: 1px solid #888888;"
                 << "border-collapse:collapse;"
                 << "}"
                 << "th{"
                 << "padding-left: 4px;"
                 << "padding-right: 4px;"
                 << "padding-top: 4px;"
                 << "padding-bottom: 4px;"
                 << "color: #FFFFFF;"
                 << "background-color:#228822;"
                 << "text-align: left;"
                 << "}"
                 << "td{"
                 << "padding-left: 4px;"
                 << "padding-right: 4px;"
                 << "padding-top: 2px;"
                 << "padding-bottom: 2px;"
                 << "}"
                 << "button::before{"
                 << "content: \"\\25B6\" \" \";"
                 << "}"
                 << "</style>"
                 << ""
                 << "</head>";
        // The player starts on the first entry; the table follows in a second div beside it.
        expected << "<body style=\"display: flex; flex-wrap: wrap;\">"
                 << ""
                 << "<div>"
                 << "<video controls id=\"afspiller\" style=\"width: auto;\">"
                 << "<source src=\"" + order.first() + "\">"
                 << "</video>"
                 << "</div>"
                 << ""
                 << "<div style=\"margin: 16px 0px 0px 16px;\">"
                 << "<table>"
                 << "<caption>Filmliste</caption>"
                 << "<colgroup>"
                 << " <col span=\"1\" style=\"background-color: #DDDDDD;\">"
                 << " <col span=\"1\" style=\"background-color: #FFFFFF;\">"
                 << " <col style=\"background-color: #FFFFFF;\">"
                 << "</colgroup>"
                 << "<tr><th>&nbsp;</th><th>Titel</th><th>&nbsp;</th></tr>";
        // One row per entry: a disabled radio button with id melodiK (only the first one checked),
        // the name, and a button calling afspil with the same index.
        for (int k = 0; k < 3; ++k)
            expected << "<tr>"
                     << QStringLiteral(" <td><input type=\"radio\" name=\"aktuel\" id=\"melodi%1\" disabled%2></td>")
                            .arg(k)
                            .arg(k == 0 ? " checked" : "")
                     << QStringLiteral(" <td>%1</td>").arg(order.at(k))
                     << QStringLiteral(" <td><button onclick=\"afspil(%1,'melodi%1')\">Afspil</button></td>").arg(k)
                     << "</tr>";
        expected << "</table>"
                 << "</div>"
                 << ""
                 << "</body>"
                 << "</html>";
        // A byte-for-byte comparison, so the leading bytes, the CRLF endings and the blank lines
        // all count.
        QCOMPARE(TestEnv::readFile(QStringLiteral("D:\\Film\\Film_afspilningsliste.html")), crlf(expected));
        QCOMPARE(f.selected(), QStringList{QStringLiteral("Film_afspilningsliste.html")});

        // A second list beside the first gets the next number.
        f.select({"a.mp4"});
        // The same list name again finds the first page taken and gets " (1)".
        QVERIFY(f.engine.SkrivTekstfil(QStringLiteral("Film_afspilningsliste.html"), 1));
        QVERIFY(platform::fileExists(QStringLiteral("D:\\Film\\Film_afspilningsliste (1).html")));
    }

    // Calls mediaList directly with an address and names, with no folder or tree involved.
    void musicAndPictureLists()
    {
        const QStringList music = mediaList(MediaList::Music, QStringLiteral("file:///musik/"), {"x.mp3", "y.mp3"});
        // Index 3 is the title line, the same position as in the film page.
        QCOMPARE(music.at(3), QStringLiteral("<title>Musikliste</title>"));
        QVERIFY(music.contains(QStringLiteral("content: \"\\266C\" \" \";")));
        // From "<body>" on, the music page has an audio element closed with "<br>" and the table
        // right after it, with no flex div.
        const int body = int(music.indexOf(QStringLiteral("<body>")));
        QCOMPARE(
            music.mid(body, 8),
            (QStringList{"<body>", "", "<audio controls id=\"afspiller\" style=\"width: auto;\">",
                         "<source src=\"x.mp3\">", "</audio><br>", "", "<table>", "<caption>Musikliste</caption>"}));
        QCOMPARE(music.mid(music.size() - 5), (QStringList{"</tr>", "</table>", "", "</body>", "</html>"}));

        const QStringList pictures = mediaList(MediaList::Pictures, QStringLiteral("file:///fotos/"), {"p.png"});
        QCOMPARE(pictures.mid(6, 7), (QStringList{"<script>", "function setProcent(procent){", "procent=procent+\"%\";",
                                                  "var ele=document.getElementById(\"afspiller\");",
                                                  "ele.style.width=procent;", "ele.style.height=procent;}", ""}));
        QVERIFY(pictures.contains(QStringLiteral("content: \"\\25B6\" \" \";")));
        QVERIFY(pictures.contains(QStringLiteral(" <td><button onclick=\"afspil(0,'melodi0')\">Vis</button></td>")));
        // The size table has a fixed layout counted from its caption: the 100% choice is checked
        // at +2, a row ends at +7, 50% is at +9, and the table closes at +15.
        const int size = int(pictures.indexOf(QStringLiteral("<caption>Billedstørrelse</caption>")));
        QCOMPARE(
            pictures.at(size + 2),
            QStringLiteral(
                "<td><input type=\"radio\" name=\"bredde\" checked=\"true\" onclick=\"setProcent(100)\">100%</td>"));
        QCOMPARE(pictures.at(size + 7), QStringLiteral("</tr>"));
        QCOMPARE(pictures.at(size + 9),
                 QStringLiteral("<td><input type=\"radio\" name=\"bredde\" onclick=\"setProcent(50)\">50%</td>"));
        QCOMPARE(pictures.at(size + 15), QStringLiteral("</table><br>"));
        // The picture itself closes the page, after the list table, showing the first name.
        QCOMPARE(pictures.mid(pictures.size() - 7),
                 (QStringList{"</table>", "</div>", "",
                              "<img id=\"afspiller\" style=\"margin: 16px 0px 0px 16px;\" src=\"p.png\">", "",
                              "</body>", "</html>"}));
    }

    // The page's base is the host folder's own file:// address, so a browser on this host
    // finds the relative sources.
    void baseAddress_data()
    {
        QTest::addColumn<QByteArray>("host");
        QTest::addColumn<QString>("address");
        QTest::newRow("plain") << QByteArray("/home/ole/Film") << "file:///home/ole/Film/";
        // Blanks and bytes outside ASCII are percent-escaped byte by byte, with upper-case hex
        // digits.
        QTest::newRow("blank and letters") << QByteArray("/d/Min film \xc3\xa6") << "file:///d/Min%20film%20%C3%A6/";
        // Each of # ? % & : ; is escaped, so no part of the path can be read as a fragment, query
        // or scheme.
        QTest::newRow("url characters") << QByteArray("/d/a#b?c%d&e:f;g") << "file:///d/a%23b%3Fc%25d%26e%3Af%3Bg/";
        // Bytes that are not valid UTF-8 are still escaped one byte at a time rather than
        // replaced.
        QTest::newRow("not UTF-8") << QByteArray("/d/\xff\x01") << "file:///d/%FF%01/";
        // For the root, the trailing slash is not doubled.
        QTest::newRow("root") << QByteArray("/") << "file:///";
    }
    void baseAddress()
    {
        QFETCH(QByteArray, host);
        QFETCH(QString, address);
        QCOMPARE(fileAddress(host), address);
    }

    // A file name cannot break out of the text, the attribute or the script string.
    void namesAreEscaped()
    {
        // The name holds every character that matters in HTML text, an attribute, a script string
        // or a URL.
        const QString evil = QStringLiteral("a\"<b>&'</script>#1%.mp3");
        const QStringList page = mediaList(MediaList::Music, QStringLiteral("file:///m\"x/"), {evil});
        const QString all = page.join(QLatin1Char('\n'));
        QVERIFY(!all.contains(QStringLiteral("<b>")));
        // Only the page's own closing script tag may remain.
        QCOMPARE(all.count(QStringLiteral("</script>")), 1);
        QVERIFY(page.contains(QStringLiteral("<base href=\"file:///m&quot;x/\">")));
        // In the text cell the name is HTML-escaped only, so "#" and "%" stay as written.
        QVERIFY(page.contains(QStringLiteral(" <td>a&quot;&lt;b&gt;&amp;&#39;&lt;/script&gt;#1%.mp3</td>")));
        // In the src attribute, "#" and "%" are percent-escaped first and the result is then
        // HTML-escaped.
        QVERIFY(page.contains(QStringLiteral("<source src=\"a&quot;&lt;b&gt;&amp;&#39;&lt;/script&gt;%231%25.mp3\">")));
        // In the script string, quotes get a backslash, angle brackets become \x3C and \x3E so no
        // tag can close, "&" stays as written, and "#" and "%" are percent-escaped as in the URL.
        QVERIFY(page.contains(QStringLiteral("eleSrc=\"a\\\"\\x3Cb\\x3E&\\'\\x3C/script\\x3E%231%25.mp3\";")));
        // Ordinary names are written as they are.
        QCOMPARE(relativeAddress(QStringLiteral("Min sang æøå.mp3")), QStringLiteral("Min sang æøå.mp3"));
        QCOMPARE(htmlText(QStringLiteral("Min sang æøå.mp3")), QStringLiteral("Min sang æøå.mp3"));
    }

    // Only selected names with an extension go into the list; with none the page cannot
    // be finished and the call fails, leaving the head written.
    void listEntries()
    {
        Fixture f(QStringLiteral("C:\\Mix"));
        TestEnv::writeFile(QStringLiteral("C:\\Mix\\sang.mp3"));
        TestEnv::writeFile(QStringLiteral("C:\\Mix\\README"));
        TestEnv::makeFolders(QStringLiteral("C:\\Mix\\Album.2024"));
        TestEnv::makeFolders(QStringLiteral("C:\\Mix\\Ekstra"));
        f.engine.makeStruktur2(QStringLiteral("C:\\Mix"), false);
        // The selection mixes a file with an extension, one without, a folder whose name has a dot
        // and a folder without one.
        f.select({"sang.mp3", "README", "Album.2024", "Ekstra"});
        QVERIFY(f.engine.SkrivTekstfil(QStringLiteral("Musik_afspilningsliste.html"), 2));
        const QString page =
            QString::fromUtf8(TestEnv::readFile(QStringLiteral("C:\\Mix\\Musik_afspilningsliste.html")));
        // Two cases: "sang.mp3" and "Album.2024". A folder counts as soon as its name has an
        // extension, while "README" and "Ekstra" are dropped.
        QCOMPARE(page.count(QStringLiteral("case ")), 2);
        QVERIFY(page.contains(QStringLiteral("eleSrc=\"Album.2024\";")));
        QVERIFY(page.contains(QStringLiteral("eleSrc=\"sang.mp3\";")));
        QVERIFY(!page.contains(QStringLiteral("README")));

        f.s2->clearSelection();
        // With nothing selected the call fails, yet the file exists holding only the head.
        QVERIFY(!f.engine.SkrivTekstfil(QStringLiteral("Billed_afspilningsliste.html"), 3));
        const QByteArray head = TestEnv::readFile(QStringLiteral("C:\\Mix\\Billed_afspilningsliste.html"));
        QVERIFY(head.startsWith("\xEF\xBB\xBF<!DOCTYPE html>\r\n"));
        QVERIFY(head.endsWith("</head>\r\n"));
    }
};

// Builds the test program's main function from the class above.
QTEST_MAIN(TestNewFiles)
#include "tst_newfiles.moc"
