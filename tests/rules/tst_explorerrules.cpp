// The window-state lines, the path tabs and the drive rule of a drop.
#include "rules/droprule.h"
#include "rules/pathtabs.h"
#include "rules/renamedpath.h"
#include "rules/winstatefile.h"

#include <QtTest>

class TestExplorerRules : public QObject
{
    Q_OBJECT
private slots:
    // A path follows a renamed folder only when it lies in it, whole components compared.
    void pathAfterRename_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        // C:\Data\Under renamed to C:\Data\Over
        QTest::newRow("the folder") << "C:\\Data\\Under"
                                    << "C:\\Data\\Over";
        QTest::newRow("below it") << "C:\\Data\\Under\\Dyb"
                                  << "C:\\Data\\Over\\Dyb";
        // Components are matched without regard to case, but the replaced part takes the new
        // folder's spelling and the rest is kept as given.
        QTest::newRow("other case") << "c:\\data\\under\\f.txt"
                                    << "C:\\Data\\Over\\f.txt";
        // "Underlag" begins with the same letters as "Under" but is a different component, so it
        // is left alone.
        QTest::newRow("a longer sister") << "C:\\Data\\Underlag"
                                         << "C:\\Data\\Underlag";
        // A parent of the renamed folder is unaffected, and an empty path stays empty.
        QTest::newRow("above it") << "C:\\Data"
                                  << "C:\\Data";
        QTest::newRow("empty") << ""
                               << "";
    }
    void pathAfterRename()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        // Every row renames C:\Data\Under to C:\Data\Over.
        QCOMPARE(renamedPath(path, QStringLiteral("C:\\Data\\Under"), QStringLiteral("C:\\Data\\Over")), expected);
    }

    void stateLinesRoundTrip()
    {
        WinState s;
        s.DirMappe = QStringLiteral("C:\\Data");
        s.FilMappe = QStringLiteral("D:\\Billeder");
        s.LastStrukturNo = 2;
        s.LastStruktur = QStringLiteral("C:\\Vedrolin\\ole\\Egenskaber\\LastStruktur.txt");
        // treeLines is written as "0" or "1" on the fifth line.
        s.treeLines = false;
        s.Filnavn = QStringLiteral("D:\\Billeder\\a.jpg");
        // winStateLines writes six lines in a fixed order: the two folders, the number, the
        // LastStruktur path, the tree-line flag and the file name.
        const QStringList lines = winStateLines(s);
        QCOMPARE(lines, QStringList({"C:\\Data", "D:\\Billeder", "2", "C:\\Vedrolin\\ole\\Egenskaber\\LastStruktur.txt",
                                     "0", "D:\\Billeder\\a.jpg"}));
        // parseWinState reads the lines over a fallback state. Writing the result again must give
        // the same lines.
        const WinState back = parseWinState(lines, WinState{});
        QCOMPARE(winStateLines(back), lines);
    }

    void badStateLines_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("expected");
        // Current state: X:\dir, X:\fil, 1, C:\opt\LastStruktur.txt, lines on, X:\f.txt
        QTest::newRow("empty file changes nothing")
            << QStringList{} << QStringList{"X:\\dir", "X:\\fil", "1", "C:\\opt\\LastStruktur.txt", "1", "X:\\f.txt"};
        // When lines are missing at the end, the matching fields of the current state stay in
        // place.
        QTest::newRow("two lines keep the rest")
            << QStringList{"C:\\A", "C:\\B"}
            << QStringList{"C:\\A", "C:\\B", "1", "C:\\opt\\LastStruktur.txt", "1", "X:\\f.txt"};
        QTest::newRow("word in line 3 gives the drives")
            << QStringList{"C:\\A", "C:\\B", "tre"}
            << QStringList{"C:\\A", "C:\\B", "0", "C:\\opt\\LastStruktur.txt", "1", "X:\\f.txt"};
        // A number outside the accepted kinds also resets it to 0; the rows accept 2 and 3.
        QTest::newRow("unknown kind in line 3 gives the drives")
            << QStringList{"", "", "7"} << QStringList{"", "", "0", "C:\\opt\\LastStruktur.txt", "1", "X:\\f.txt"};
        QTest::newRow("junk in line 5 keeps the lines")
            << QStringList{"", "", " 3 ", "", "ja"}
            << QStringList{"", "", "3", "C:\\opt\\LastStruktur.txt", "1", "X:\\f.txt"};
        QTest::newRow("line 4 never points at a user's file")
            << QStringList{"", "", "2", "C:\\Users\\ole\\Documents\\rapport.docx", "0", ""}
            << QStringList{"", "", "2", "C:\\opt\\LastStruktur.txt", "0", ""};
        // A LastStruktur.txt on another drive and at another folder depth is accepted. Its name is
        // compared without regard to case and stored as written.
        QTest::newRow("line 4 in another settings folder is taken")
            << QStringList{"", "", "2", "D:\\Vedrolin\\ole\\laststruktur.TXT", "0", ""}
            << QStringList{"", "", "2", "D:\\Vedrolin\\ole\\laststruktur.TXT", "0", ""};
    }
    void badStateLines()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, expected);
        // This is the state every row falls back on; comparing through winStateLines checks all
        // six fields at once.
        WinState cur;
        cur.DirMappe = QStringLiteral("X:\\dir");
        cur.FilMappe = QStringLiteral("X:\\fil");
        cur.LastStrukturNo = 1;
        cur.LastStruktur = QStringLiteral("C:\\opt\\LastStruktur.txt");
        cur.treeLines = true;
        cur.Filnavn = QStringLiteral("X:\\f.txt");
        QCOMPARE(winStateLines(parseWinState(lines, cur)), expected);
    }

    void pathTabs_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("folders"); // what each tab stands for
        // Each tab is one path component, the drive keeping its colon. The last tab is the
        // selected one.
        QTest::newRow("three components") << "C:\\Data\\Billeder" << QStringList{"C:", "Data", "Billeder"} << 2
                                          << QStringList{"C:", "C:\\Data", "C:\\Data\\Billeder"};
        QTest::newRow("drive") << "D:" << QStringList{"D:"} << 0 << QStringList{"D:"};
        // A drive root yields the same single tab as the bare drive, and a trailing separator
        // makes no empty tab.
        QTest::newRow("drive root") << "D:\\" << QStringList{"D:"} << 0 << QStringList{"D:"};
        QTest::newRow("trailing separator")
            << "C:\\Data\\" << QStringList{"C:", "Data"} << 1 << QStringList{"C:", "C:\\Data"};
        // In a network path, the leading double backslash is dropped from the tab text, but
        // pathFromTab puts it back.
        QTest::newRow("network path") << "\\\\server\\del\\x" << QStringList{"server", "del", "x"} << 2
                                      << QStringList{"\\\\server", "\\\\server\\del", "\\\\server\\del\\x"};
        // With no path there are no tabs, and selectedTab gives -1.
        QTest::newRow("nothing") << "" << QStringList{} << -1 << QStringList{};
    }
    void pathTabs()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, tabs);
        QFETCH(int, selected);
        QFETCH(QStringList, folders);
        const PathTabs f = makePathTabs(path);
        QCOMPARE(f.parts, tabs);
        QCOMPARE(f.selectedTab(), selected);
        QStringList got;
        // pathFromTab rebuilds the folder a tab stands for from every tab up to and including it,
        // joined by backslashes.
        for (int i = 0; i < f.parts.size(); ++i)
            got << pathFromTab(f, i);
        QCOMPARE(got, folders);
        // An index before the first tab gives an empty path.
        QCOMPARE(pathFromTab(f, -1), QString());
    }

    void driveRoots_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("root");
        // driveRoot keeps the case of the drive letter and always ends with a backslash.
        QTest::newRow("folder") << "D:\\Data\\x"
                                << "D:\\";
        QTest::newRow("drive") << "c:"
                               << "c:\\";
        // A network root is the server plus the share with a trailing backslash; deeper components
        // are dropped.
        QTest::newRow("network") << "\\\\srv\\del\\x\\y"
                                 << "\\\\srv\\del\\";
        // A server without a share has no root, and neither does a relative path; both give an
        // empty string.
        QTest::newRow("server only") << "\\\\srv"
                                     << "";
        QTest::newRow("relative") << "Data\\x"
                                  << "";
    }
    void driveRoots()
    {
        QFETCH(QString, path);
        QFETCH(QString, root);
        QCOMPARE(driveRoot(path), root);
    }

    void dropRule_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("dest");
        // When sletAldrig is set, a drop on the same drive still copies.
        QTest::addColumn<bool>("sletAldrig");
        QTest::addColumn<bool>("moves");
        // A drop moves only when both roots are known and equal without regard to case, and
        // sletAldrig is false.
        QTest::newRow("same drive moves") << "C:\\"
                                          << "c:\\" << false << true;
        QTest::newRow("other drive copies") << "C:\\"
                                            << "D:\\" << false << false;
        QTest::newRow("never delete copies on the same drive") << "C:\\"
                                                               << "C:\\" << true << false;
        QTest::newRow("unknown source copies") << ""
                                               << "C:\\" << false << false;
        // Two empty roots are equal as strings but still copy, so an unknown drive is never taken
        // for the same drive.
        QTest::newRow("two unknown roots copy") << ""
                                                << "" << false << false;
    }
    void dropRule()
    {
        QFETCH(QString, source);
        QFETCH(QString, dest);
        QFETCH(bool, sletAldrig);
        QFETCH(bool, moves);
        // A true result from deleteAfterDrop is what the rows call a move.
        QCOMPARE(deleteAfterDrop(source, dest, sletAldrig), moves);
    }
};

QTEST_GUILESS_MAIN(TestExplorerRules)
#include "tst_explorerrules.moc"
