// Selecting files and folders, the parameter string and the name search, on real folders.
#include "dialogdriver.h"
#include "enginefixture.h"

#include "dialogs/infUnit.h"
#include "engine/enginehost.h"
#include "platform/files.h"
#include "trees/findpanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Fixture = EngineFixture;

// The main window's search panel, recording what reaches its two lists.
struct Panel
{
    QProgressBar bar;
    QLineEdit barEdit;
    QLabel folderLabel, fileLabel;
    QStringList dirs, files;

    // The engine whose find panel is pointed at these widgets; the destructor resets that same
    // panel.
    THandlinger &engine;

    // Resets the engine's find panel, then points it at this object's widgets so the test can read
    // the counts, progress and limit the search writes. The bar is the connection context, so both
    // connections are dropped when it is destroyed and the lambdas never reach a dead Panel. Each
    // hit is stored as "path|caption"; prepend puts the newest hit first, so tests that need a
    // fixed order sort the list.
    Panel(THandlinger &searching, int max) : engine(searching)
    {
        TFindPanel &p = engine.findPanel();
        p = TFindPanel{};
        QObject::connect(&engineEvents(), &EngineEvents::folderFound, &bar,
                         [this](const QString &path, const QString &caption) { dirs.prepend(path + '|' + caption); });
        QObject::connect(&engineEvents(), &EngineEvents::fileFound, &bar,
                         [this](const QString &path, const QString &caption) { files.prepend(path + '|' + caption); });
        p.findBar = &bar;
        p.BarEdit = &barEdit;
        p.mapperOverskrift = &folderLabel;
        p.filerOverskrift = &fileLabel;
        // The number of hits the search records before it stops early; nameSearchLimit passes 5.
        p.maxElementer = max;
    }
    // Runs before the widgets are destroyed, so the engine is not left holding pointers to them
    // after the test.
    ~Panel() { engine.findPanel() = TFindPanel{}; }
};

} // namespace

// Tests selection, the parameter string and the name search on folders built in the test
// environment, checked through the engine's two trees and the Panel recorder.
class TestSelect : public QObject
{
    Q_OBJECT
private slots:
    // Action 1 selects every node, 2 clears the selection and 3 inverts it. For example, inverting
    // {a.txt, c.txt} over the four nodes leaves {Mappe, b.txt}.
    void selectAllNoneInverse_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("action");
        QTest::addColumn<QStringList>("after");
        const QStringList all{"Mappe", "a.txt", "b.txt", "c.txt"};
        QTest::newRow("all") << QStringList{"b.txt"} << 1 << all;
        QTest::newRow("none") << QStringList{"a.txt", "c.txt"} << 2 << QStringList{};
        QTest::newRow("inverse") << QStringList{"a.txt", "c.txt"} << 3 << QStringList{"Mappe", "b.txt"};
        QTest::newRow("inverse of nothing") << QStringList{} << 3 << all;
        QTest::newRow("inverse of all") << all << 3 << QStringList{};
    }
    void selectAllNoneInverse()
    {
        QFETCH(QStringList, before);
        QFETCH(int, action);
        QFETCH(QStringList, after);
        Fixture f;
        TestEnv::makeFolders(QStringLiteral("C:\\D\\Mappe"));
        for (const char *n : {"a.txt", "b.txt", "c.txt"})
            TestEnv::writeFile(QStringLiteral("C:\\D\\") + QLatin1String(n));
        // Builds the content tree of C:\D, giving one folder node and three file nodes, which the
        // count check below confirms.
        f.engine.makeStruktur2(QStringLiteral("C:\\D"), false);
        QCOMPARE(f.s2->topLevelItemCount(), 4);
        f.select(before);
        // Set beforehand so the test can check that an empty result also clears the current file
        // name.
        f.engine.setFilnavn(QStringLiteral("C:\\D\\a.txt"));
        f.engine.SetAktiveStruktur(2);
        f.engine.SelectMapperFiler(action);
        QStringList got = f.selected(), want = after;
        got.sort();
        want.sort();
        QCOMPARE(got, want);
        if (after.isEmpty())
            QVERIFY(f.engine.Filnavn().isEmpty());

        // Only with the file tree active.
        f.select(before);
        // With tree 1 active, SelectMapperFiler must leave the selection in tree 2 exactly as it
        // was set.
        f.engine.SetAktiveStruktur(1);
        f.engine.SelectMapperFiler(action);
        got = f.selected();
        got.sort();
        want = before;
        want.sort();
        QCOMPARE(got, want);
    }

    void paramString()
    {
        Fixture f;
        TestEnv::makeFolders(QStringLiteral("C:\\Bilag\\Arkiv"));
        for (const char *n : {"faktura 1.pdf", "b.txt", "c.txt"})
            TestEnv::writeFile(QStringLiteral("C:\\Bilag\\") + QLatin1String(n));
        f.engine.makeStruktur2(QStringLiteral("C:\\Bilag"), false);
        // The folder Arkiv is selected too, but only the two files may appear in the string.
        f.select({"Arkiv", "faktura 1.pdf", "c.txt"});
        f.engine.SetAktiveStruktur(2);
        const QString s = f.engine.makeParamString();
        // Each path is quoted and paths are joined by one space, so two paths split on quote,
        // space, quote into exactly two parts. The order of the two paths is not fixed.
        QStringList parts = s.split(QStringLiteral("\" \""));
        QCOMPARE(parts.size(), 2);
        QVERIFY(s == QStringLiteral("\"C:\\Bilag\\faktura 1.pdf\" \"C:\\Bilag\\c.txt\"")
                || s == QStringLiteral("\"C:\\Bilag\\c.txt\" \"C:\\Bilag\\faktura 1.pdf\""));
        // A file gone since the tree was built is left out.
        QVERIFY(platform::deleteFile(QStringLiteral("C:\\Bilag\\c.txt")) == platform::FsResult::Ok);
        QCOMPARE(f.engine.makeParamString(), QStringLiteral("\"C:\\Bilag\\faktura 1.pdf\""));
        // With the drive tree active, no parameter string is built.
        f.engine.SetAktiveStruktur(1);
        QCOMPARE(f.engine.makeParamString(), QString());
    }

    void selectFile()
    {
        Fixture f;
        // A leading dot hides .a.jpg. The .hidden file lists b.jpg, so that file is hidden as well
        // and Synlig.jpg is the only node in the tree.
        TestEnv::writeFile(QStringLiteral("C:\\Fotos\\.a.jpg"));
        TestEnv::writeFile(QStringLiteral("C:\\Fotos\\b.jpg"));
        TestEnv::writeFile(QStringLiteral("C:\\Fotos\\Synlig.jpg"));
        TestEnv::writeFile(QStringLiteral("C:\\Fotos\\.hidden"), "b.jpg\n");
        // The path is given in a different case from the one on disk; SelectFil still finds it,
        // opens the folder and selects the node once the listing job is done.
        QVERIFY(f.engine.SelectFil(QStringLiteral("c:\\fotos\\SYNLIG.JPG")));
        QTRY_VERIFY(!f.engine.listingRunning());
        QCOMPARE(f.engine.FilMappe().compare(QStringLiteral("C:\\Fotos"), Qt::CaseInsensitive), 0);
        QCOMPARE(f.selected(), QStringList{QStringLiteral("Synlig.jpg")});
        QCOMPARE(f.engine.Filnavn().compare(QStringLiteral("C:\\Fotos\\Synlig.jpg"), Qt::CaseInsensitive), 0);
        // Opening the folder adds exactly one history entry.
        QCOMPARE(f.history.size(), 1);

        // A missing file and a folder path are both rejected.
        QVERIFY(!f.engine.SelectFil(QStringLiteral("C:\\Fotos\\borte.jpg")));
        QVERIFY(!f.engine.SelectFil(QStringLiteral("C:\\Fotos")));
        // A hidden file is not in the tree: the first node is selected instead.
        QVERIFY(f.engine.SelectFil(QStringLiteral("C:\\Fotos\\b.jpg")));
        QTRY_VERIFY(!f.engine.listingRunning());
        QCOMPARE(f.selected(), QStringList{QStringLiteral("Synlig.jpg")});
    }

    void selectFolder()
    {
        Fixture f;
        TestEnv::makeFolders(QStringLiteral("C:\\Data\\Bilag"));
        TestEnv::makeFolders(QStringLiteral("C:\\Data\\Breve"));
        // Builds the drive tree, which tree 1 searches below.
        f.engine.makeStruktur1();
        f.engine.makeStruktur2(QStringLiteral("C:\\Data"), false);
        f.engine.SetAktiveStruktur(2);
        QVERIFY(f.engine.SelectMappe(QStringLiteral("c:\\data\\breve")));
        QCOMPARE(f.selected(), QStringList{QStringLiteral("Breve")});
        QVERIFY(!f.engine.SelectMappe(QStringLiteral("C:\\Data\\Andet")));

        f.engine.SetAktiveStruktur(1);
        // In the drive tree only drive nodes are matched, so "d:" selects the node captioned Data
        // (D:).
        QVERIFY(f.engine.SelectMappe(QStringLiteral("d:")));
        QCOMPARE(f.s1->currentItem()->text(0), QStringLiteral("Data (D:)"));
        // Deeper folder nodes are not searched.
        QVERIFY(!f.engine.SelectMappe(QStringLiteral("C:\\Data")));
        // With neither tree active, no folder is selected.
        f.engine.SetAktiveStruktur(0);
        QVERIFY(!f.engine.SelectMappe(QStringLiteral("C:")));
    }

    void nameSearch()
    {
        Fixture f;
        Panel panel(f.engine, 100);
        TestEnv::writeFile(QStringLiteral("C:\\Arkiv\\Rapport.docx"));
        TestEnv::writeFile(QStringLiteral("C:\\Arkiv\\2024\\referat-rap.txt"));
        TestEnv::writeFile(QStringLiteral("C:\\Arkiv\\2024\\andet.txt"));
        TestEnv::writeFile(QStringLiteral("C:\\Arkiv\\.rapskjult"));
        TestEnv::writeFile(QStringLiteral("C:\\Arkiv\\.skjult\\rap inde.txt"));
        TestEnv::makeFolders(QStringLiteral("C:\\Arkiv\\Rapporter"));
        TestEnv::writeFile(QStringLiteral("C:\\Arkiv\\Ærø rapport.txt"));

        // Matching ignores case: RAP finds Rapport, rap and rapport. Of the six files examined,
        // andet.txt does not match and .rapskjult is hidden, so four are recorded; rap inde.txt
        // counts because hidden folders are still searched through.
        f.engine.findElement(QStringLiteral("C:\\Arkiv"), QStringLiteral("RAP"));
        QStringList files = panel.files, dirs = panel.dirs;
        files.sort();
        QCOMPARE(files,
                 (QStringList{"C:\\Arkiv\\.skjult\\rap inde.txt|rap inde.txt",
                              "C:\\Arkiv\\2024\\referat-rap.txt|referat-rap.txt",
                              "C:\\Arkiv\\Rapport.docx|Rapport.docx", "C:\\Arkiv\\Ærø rapport.txt|Ærø rapport.txt"}));
        // Of the three folders (2024, .skjult, Rapporter), only Rapporter matches, and .skjult is
        // hidden.
        QCOMPARE(dirs, QStringList{QStringLiteral("C:\\Arkiv\\Rapporter|Rapporter")});
        // Hidden entries are examined (and hidden folders searched through), never recorded.
        QCOMPARE(panel.folderLabel.text(), QStringLiteral("Der er undersøgt 3:1 mappenavne"));
        QCOMPARE(panel.fileLabel.text(), QStringLiteral("Der er undersøgt 6:4 filnavne"));
        // The bar's maximum is every entry under C:\Arkiv, 3 folders plus 6 files, and it ends
        // full because the search ran to the end.
        QCOMPARE(panel.bar.maximum(), 9);
        QCOMPARE(panel.bar.value(), 9);
        QCOMPARE(panel.barEdit.text(), QStringLiteral("100%"));
    }

    void nameSearchNonAsciiWord()
    {
        Fixture f;
        Panel panel(f.engine, 100);
        TestEnv::writeFile(QStringLiteral("C:\\S\\ÆBLER.txt"));
        TestEnv::writeFile(QStringLiteral("C:\\S\\æbleskiver.txt"));
        TestEnv::writeFile(QStringLiteral("C:\\S\\pærer.txt"));
        // Case folding also covers non-ASCII letters, so Æble finds the upper-case and lower-case
        // names but not pærer.txt.
        f.engine.findElement(QStringLiteral("C:\\S"), QStringLiteral("Æble"));
        QCOMPARE(panel.files.size(), 2);
    }

    // A name holding a character a Windows path reserves shows its look-alike; the typed
    // character finds it whatever else the name holds.
    void nameSearchReservedCharacters()
    {
        Fixture f;
        Panel panel(f.engine, 100);
        TestEnv::makeFolders(QStringLiteral("C:\\S"));
        // The names are written as raw host bytes, so they hold the reserved characters themselves
        // and not their look-alikes.
        const QByteArray host = f.env.hostOf(QStringLiteral("C:\\S"));
        for (const char *name :
             {"star*name.txt", "\303\246ble*kage.txt", "hvad?\xc3\xb8.txt", "a\\b\xc3\xa5.txt", "plain.txt"})
            QVERIFY(QFile(QFile::decodeName(host + '/' + name)).open(QIODevice::WriteOnly));
        struct Case
        {
            const char *word;
            int files;
        };
        // Each count is how many of the five names contain the word, ignoring case. A star appears
        // in two names, while the question mark and the backslash appear in one each. The mixed
        // words find a file only when the letters next to the reserved character match as well.
        for (const Case &c : {Case{"*", 2}, Case{"?", 1}, Case{"\\", 1}, Case{"E*K", 1}, Case{"?Ø", 1}}) {
            panel.files.clear();
            f.engine.findElement(QStringLiteral("C:\\S"), QString::fromUtf8(c.word));
            QCOMPARE(panel.files.size(), c.files);
        }
    }

    void nameSearchLimit()
    {
        Fixture f;
        // The limit is 5 hits out of 21 matching files.
        Panel panel(f.engine, 5);
        for (int i = 0; i < 20; ++i)
            TestEnv::writeFile(QStringLiteral("C:\\Mange\\match%1.txt").arg(i));
        TestEnv::writeFile(QStringLiteral("C:\\Mange\\Under\\match-dybt.txt"));
        f.engine.findElement(QStringLiteral("C:\\Mange"), QStringLiteral("match"));
        QCOMPARE(panel.files.size(), 5);
        QVERIFY(panel.fileLabel.text().endsWith(QStringLiteral(":5 filnavne")));
        // The search stops once the fifth hit is recorded, so the bar does not reach its maximum.
        QVERIFY(panel.bar.value() < panel.bar.maximum());
        // 22 = 20 files, the folder Under and the one file in it, all counted before the search
        // starts.
        QCOMPARE(panel.bar.maximum(), 22);
    }

    void nameSearchEndsInLinkLoopAndSkipsUnreadable()
    {
        Fixture f;
        Panel panel(f.engine, 100);
        for (const char *n : {"C:\\a\\zebra1.txt", "C:\\a\\b\\zebra2.txt", "C:\\a\\b\\c\\zebra3.txt",
                              "C:\\a\\laas\\zebra-skjult.txt", "C:\\a\\sidst\\zebra4.txt"})
            TestEnv::writeFile(QString::fromUtf8(n));
        // a/b/c/link points back at a: the walk must end and list each real file once.
        QCOMPARE(platform::createLink("../..", QStringLiteral("C:\\a\\b\\c\\link")), platform::FsResult::Ok);
        // The link makes a/b/c/link lead back to a, so any walk that follows it without a check
        // would never end.
        const QByteArray locked = f.env.hostOf(QStringLiteral("C:\\a\\laas"));
        // The walk runs as an ordinary user, for whom the locked folder cannot be read.
        ::chmod(QFile::encodeName(f.env.root()).constData(), 0755);
        ::chmod(locked.constData(), 0);
        {
            // The search runs as an ordinary user only within this scope, so the locked folder
            // really cannot be read.
            AsOrdinaryUser user;
            QVERIFY(user.ok());
            f.engine.findElement(QStringLiteral("C:\\a"), QStringLiteral("zebra"));
        }
        ::chmod(locked.constData(), 0755);

        QStringList files = panel.files;
        files.sort();
        QCOMPARE(files, (QStringList{"C:\\a\\b\\c\\zebra3.txt|zebra3.txt", "C:\\a\\b\\zebra2.txt|zebra2.txt",
                                     "C:\\a\\sidst\\zebra4.txt|zebra4.txt", "C:\\a\\zebra1.txt|zebra1.txt"}));
        // b, c, link, laas, sidst examined; the files of the locked folder never seen.
        QCOMPARE(panel.folderLabel.text(), QStringLiteral("Der er undersøgt 5:0 mappenavne"));
        QCOMPARE(panel.fileLabel.text(), QStringLiteral("Der er undersøgt 4:4 filnavne"));
    }

    void nameSearchStops_data()
    {
        // The call to keepAlive at which the search is told to stop.
        QTest::addColumn<int>("stopAtCall");
        QTest::addColumn<bool>("anyFound");
        // 1000 files: the count pass asks at entries 256, 512 and 768, the search pass from
        // the 1024th entry on.
        QTest::newRow("while counting") << 2 << false;
        // The fourth call falls 24 entries into the search pass, after some files have already
        // been recorded.
        QTest::newRow("while searching") << 4 << true;
    }
    void nameSearchStops()
    {
        QFETCH(int, stopAtCall);
        QFETCH(bool, anyFound);
        Fixture f;
        Panel panel(f.engine, 5000);
        for (int i = 0; i < 1000; ++i)
            TestEnv::writeFile(QStringLiteral("C:\\Mange\\zebra%1.txt").arg(i));
        int calls = 0;
        // With no minimum interval between checks, keepAlive is called every time a check comes
        // due, so the number of calls depends only on how many entries have been examined.
        f.engine.findPanel().keepAliveMs = 0;
        f.engine.findPanel().keepAlive = [&] { return ++calls >= stopAtCall; };
        f.engine.findElement(QStringLiteral("C:\\Mange"), QStringLiteral("zebra"));
        // The search ends on the stopping call and asks no more.
        QCOMPARE(calls, stopAtCall);
        QCOMPARE(!panel.files.isEmpty(), anyFound);
        QVERIFY(panel.files.size() < 1000);
        if (anyFound)
            QCOMPARE(panel.fileLabel.text(), QStringLiteral("Der er undersøgt %1:%1 filnavne").arg(panel.files.size()));
        else
            QVERIFY(panel.fileLabel.text().isEmpty());
    }

    void nameSearchNowhere()
    {
        Fixture f;
        Panel panel(f.engine, 10);
        // A preset text shows whether the search later overwrites the label.
        panel.folderLabel.setText(QStringLiteral("før"));
        Tinfform info;
        DialogDriver driver;
        driver.expect().press(QStringLiteral("OK"));
        // A folder that does not exist shows an information dialog and changes no label.
        f.engine.findElement(QStringLiteral("C:\\Findes ikke"), QStringLiteral("x"));
        QCOMPARE(driver.text(), QStringLiteral("Vælg et drev eller en mappe,\nder skal søges i."));
        QCOMPARE(panel.folderLabel.text(), QStringLiteral("før"));

        // An empty folder: nothing examined, nothing found, no error.
        TestEnv::makeFolders(QStringLiteral("C:\\Tom"));
        f.engine.findElement(QStringLiteral("C:\\Tom"), QStringLiteral("x"));
        // An empty folder shows no second dialog and leaves the labels as they were.
        QCOMPARE(driver.count(), 1);
        QCOMPARE(panel.folderLabel.text(), QStringLiteral("før"));
        QVERIFY(panel.files.isEmpty());
    }
};

QTEST_MAIN(TestSelect)
#include "tst_select.moc"
