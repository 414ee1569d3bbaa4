// The saved tree: its two file formats, loading, the key lookups, saving byte for byte and
// the editing operations.
#include "platform/files.h"
#include "rules/structurefile.h"
#include "testenv.h"
#include "trees/Struktur.h"

#include <QDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Both files sit in one folder that each Tree fixture creates. The same folder is also given as
// the info folder, which is where the help pages of the editing test are written.
const QString kStruktur = u"C:\\Hjælp\\struktur.txt"_s;
const QString kData = u"C:\\Hjælp\\data.txt"_s;

// Draws the tree on one line: each node in tree order, with one dash per ancestor, joined by
// single blanks. For example, root A with child B and grandchild C gives "A -B --C". Every test
// compares against this form.
QString outline(const TStruktur &t)
{
    QStringList out;
    for (QTreeWidgetItem *item : t.nodesInTreeOrder()) {
        int depth = 0;
        // Depth counts ancestors by walking parent() until it is null, so top-level nodes get no
        // dash.
        for (auto *p = item->parent(); p; p = p->parent())
            ++depth;
        out << QString(depth, u'-') + item->text(0);
    }
    return out.join(u' ');
}

// Fixture for one tree. A null byte array leaves that file unwritten, which is how the tests model
// a missing structure or data file.
struct Tree
{
    // env is declared before tree, so its setup runs before the tree is constructed; members are
    // built in declaration order.
    TestEnv env;
    TStruktur tree;
    Tree(const QByteArray &struktur, const QByteArray &data)
    {
        TestEnv::makeFolders(u"C:\\Hjælp"_s);
        if (!struktur.isNull())
            TestEnv::writeFile(kStruktur, struktur);
        if (!data.isNull())
            TestEnv::writeFile(kData, data);
        tree.setStrukturfile(kStruktur);
        tree.setDatafile(kData);
        tree.setInfomappe(u"C:\\Hjælp\\"_s);
        // Key lookups depend on this flag; the load test switches it off later and the lookups
        // then answer nothing.
        tree.setDataOn(true);
    }
};

// Tabs give depth: Vedrolin has the children Stifinder (with child Klipbord) and Kalender, and Søg
// is a second top-level node.
const QByteArray kHelp = "Vedrolin\r\n\tStifinder\r\n\t\tKlipbord\r\n\tKalender\r\nSøg\r\n";
// One data line per structure line, in the same order. Only the first digit is read as the
// picture, so "12Kalender" becomes picture 1 with key "2Kalender".
const QByteArray kHelpData = "0Vedrolin\r\n3Stifinder\r\n1Klipbord\r\n12Kalender\r\n1Søg\r\n";

} // namespace

class TestStruktur : public QObject
{
    Q_OBJECT
private slots:
    // Each row takes raw structure lines and gives the expected outline in the same dash notation
    // as outline().
    void structureLines_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("expected");
        QTest::newRow("tabs") << QStringList{"A", "\tB", "\t\tC", "D"} << "A -B --C D";
        // A leading blank counts like a tab, so " B" sits at depth 1 and "\t C" at depth 2.
        QTest::newRow("blank counts as tab") << QStringList{"A", " B", "\t C"} << "A -B --C";
        // A jump of more than one level is clamped to one below the previous node: B with three
        // tabs lands at depth 1, and C with one tab becomes its sibling.
        QTest::newRow("skipped level is one level") << QStringList{"A", "\t\t\tB", "\tC"} << "A -B -C";
        // The first line cannot have a parent, so its indentation is dropped.
        QTest::newRow("first line indented") << QStringList{"\tA", "B"} << "A B";
        // Lines that are empty or hold only indentation produce no node, and the next indented
        // line attaches to A.
        QTest::newRow("empty lines hold no node") << QStringList{"A", "", "\t", "\tB"} << "A -B";
        // Only leading indentation is stripped; the trailing blank stays in the caption.
        QTest::newRow("inner blanks kept") << QStringList{"Søg efter filer og mapper "} << "Søg efter filer og mapper ";
    }
    void structureLines()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, expected);
        QStringList got;
        for (const StructureLine &n : readStructureLines(lines))
            got << QString(n.depth, u'-') + n.caption;
        QCOMPARE(got.join(u' '), expected);
    }

    void dataLinesAndKeys()
    {
        struct Case
        {
            QString line;
            bool ok;
            int image;
            QString key;
        };
        // "0" alone is a valid line with an empty key. A line with no leading digit, or an empty
        // one, is rejected, and then the other fields are not checked.
        const Case cases[] = {
            {u"3Stifinder"_s, true, 3, u"Stifinder"_s},
            {u"12Kalender"_s, true, 1, u"2Kalender"_s},
            {u"0"_s, true, 0, QString()},
            {u"Stifinder"_s, false, 0, QString()},
            {QString(), false, 0, QString()},
        };
        for (const Case &c : cases) {
            const DataLine d = readDataLine(c.line);
            QCOMPARE(d.ok, c.ok);
            if (c.ok) {
                QCOMPARE(d.image, c.image);
                QCOMPARE(d.key, c.key);
            }
        }
        // keyOfPath keeps the part after the last backslash or slash and drops its extension.
        // "C:\a.b\c" gives "c" because the dot lies in a folder name, and "WMI" has no extension,
        // so it stays whole.
        const std::pair<QString, QString> keys[] = {
            {u"C:\\Vedrolin\\Program\\Stifinder\\tekstfiler\\Stifinder.html"_s, u"Stifinder"_s},
            {u"file:///x/Søg efter filer og mapper.html"_s, u"Søg efter filer og mapper"_s},
            {u"Egenskaber1.html"_s, u"Egenskaber1"_s},
            {u"WMI"_s, u"WMI"_s},
            {u"C:\\a.b\\c"_s, u"c"_s},
        };
        for (const auto &[path, key] : keys)
            QCOMPARE(keyOfPath(path), key);
    }

    void loadsNodesWithPicturesAndKeys()
    {
        Tree t(kHelp, kHelpData);
        // HentStruktur reads both files and leaves the tree unmodified, as the next checks show.
        QVERIFY(t.tree.HentStruktur());
        QCOMPARE(outline(t.tree), u"Vedrolin -Stifinder --Klipbord -Kalender Søg"_s);
        QVERIFY(!t.tree.Modified());
        const auto nodes = t.tree.nodesInTreeOrder();
        // nodeData gives the whole stored data line, picture digit included, not just the key.
        QCOMPARE(TStruktur::nodeData(nodes[1]), u"3Stifinder"_s);
        QCOMPARE(TStruktur::nodeData(nodes[3]), u"12Kalender"_s);

        // Key lookups: exact case, the first match in tree order, the node gets selected.
        QCOMPARE(t.tree.getNodeTekst(u"C:\\Hjælp\\Stifinder.html"_s), u"Stifinder"_s);
        QVERIFY(nodes[1]->isSelected());
        QCOMPARE(t.tree.SelectedData(), u"Stifinder"_s);
        QCOMPARE(t.tree.getTheSelectedIndex(), 1);
        // Lookups are case sensitive: the lowercase name finds no node.
        QCOMPARE(t.tree.getNodeTekst(u"stifinder.html"_s), QString());
        QCOMPARE(t.tree.getNodeTekst(u"Kalender.html"_s), QString()); // its key is "2Kalender"
        // A failed lookup leaves the earlier selection in place.
        QVERIFY(nodes[1]->isSelected());
        QVERIFY(t.tree.setSelected(u"Søg.html"_s));
        // setSelected reports true only when it selects a node; asking again for the node already
        // selected gives false.
        QVERIFY(!t.tree.setSelected(u"Søg.html"_s));
        // The index counts nodes in tree order, so Søg, the fifth node, is 4.
        QCOMPARE(t.tree.getTheSelectedIndex(), 4);
        QVERIFY(!t.tree.setSelected(u"Findes ikke.html"_s));

        // Without data lines the lookups answer nothing.
        t.tree.setDataOn(false);
        // With data switched off, lookups and SelectedData answer empty even though the data was
        // loaded.
        QCOMPARE(t.tree.getNodeTekst(u"Stifinder.html"_s), QString());
        QCOMPARE(t.tree.SelectedData(), QString());
    }

    void selectedIndexOfEmptyAndUnselectedTrees()
    {
        Tree t(kHelp, kHelpData);
        // -1 before anything is loaded.
        QCOMPARE(t.tree.getTheSelectedIndex(), -1);
        QVERIFY(t.tree.HentStruktur());
        t.tree.clearSelection();
        t.tree.setCurrentItem(nullptr);
        // With no selection and no current item the answer is 4, the index of the last of the five
        // nodes.
        QCOMPARE(t.tree.getTheSelectedIndex(), 4);
    }

    void missingFiles()
    {
        {
            Tree t{QByteArray(), QByteArray()};
            t.tree.addTopLevelItem(new QTreeWidgetItem(QStringList{u"gammel"_s}));
            // A missing structure file fails the load and still removes the node that was already
            // in the tree.
            QVERIFY(!t.tree.HentStruktur());
            QCOMPARE(t.tree.topLevelItemCount(), 0);
        }
        {
            Tree t(kHelp, QByteArray());
            QVERIFY(t.tree.HentStruktur());
            // Without a data file the load succeeds and writes one: picture 0 plus the caption for
            // each node, so each key equals its caption.
            QCOMPARE(TestEnv::readFile(kData), "0Vedrolin\r\n0Stifinder\r\n0Klipbord\r\n0Kalender\r\n0Søg\r\n");
            for (QTreeWidgetItem *n : t.tree.nodesInTreeOrder())
                QCOMPARE(readDataLine(TStruktur::nodeData(n)).image, 0);
            QCOMPARE(t.tree.getNodeTekst(u"Klipbord.html"_s), u"Klipbord"_s);
        }
    }

    void damagedDataFileFailsWithAReason()
    {
        // The first file has fewer lines than the five nodes; the second has a line with no
        // leading digit.
        const QByteArray damaged[] = {"0Vedrolin\r\n3Stifinder\r\n",
                                      "0Vedrolin\r\n3Stifinder\r\nKlipbord\r\n1K\r\n1S\r\n"};
        for (const QByteArray &data : damaged) {
            Tree t(kHelp, data);
            QVERIFY(!t.tree.HentStruktur());
            // The error text names the data file.
            QVERIFY(t.tree.errorText().contains(u"data.txt"_s));
            // All five nodes are still built from the structure file, but lookups answer nothing.
            QCOMPARE(t.tree.nodesInTreeOrder().size(), 5);
            QCOMPARE(t.tree.getNodeTekst(u"Stifinder.html"_s), QString());
        }
    }

    void savesByteForByte_data()
    {
        QTest::addColumn<QByteArray>("struktur");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("plain") << kHelp << kHelpData;
        // Byte-order marks at the start of both files must survive the save.
        QTest::newRow("with byte-order marks")
            << QByteArray("\xEF\xBB\xBF" + kHelp) << QByteArray("\xEF\xBB\xBF" + kHelpData);
    }
    void savesByteForByte()
    {
        QFETCH(QByteArray, struktur);
        QFETCH(QByteArray, data);
        Tree t(struktur, data);
        QVERIFY(t.tree.HentStruktur());
        // The load leaves the tree unmodified, so the flag is set by hand; the save must clear it
        // again.
        t.tree.setModified(true);
        QVERIFY(t.tree.GemStruktur());
        QVERIFY(!t.tree.Modified());
        QCOMPARE(TestEnv::readFile(kStruktur), struktur);
        QCOMPARE(TestEnv::readFile(kData), data);
    }

    // Attach modes place a new node relative to the current node and a moved node relative to its
    // target. Add makes it the next sibling at the end, AddFirst and Insert put it before,
    // AddChild makes it the last child and AddChildFirst the first child.
    void newNodesAndMovesFollowTheAttachMode()
    {
        using M = TStruktur::Flytmode;
        struct Case
        {
            M mode;
            QString afterNew;
            QString afterMove;
        };
        // New node "N" relative to "B"; then "D" is moved onto "A".
        const Case cases[] = {
            {M::Add, u"A -B --C -N D"_s, u"A -B --C -N D"_s},
            {M::AddFirst, u"A -N -B --C D"_s, u"D A -N -B --C"_s},
            {M::AddChild, u"A -B --C --N D"_s, u"A -B --C --N -D"_s},
            {M::AddChildFirst, u"A -B --N --C D"_s, u"A -D -B --N --C"_s},
            {M::Insert, u"A -N -B --C D"_s, u"D A -N -B --C"_s},
        };
        for (const Case &c : cases) {
            Tree t("A\r\n\tB\r\n\t\tC\r\nD\r\n", "0A\r\n1B\r\n1C\r\n1D\r\n");
            QVERIFY(t.tree.HentStruktur());
            t.tree.setFlytmode(c.mode);
            // The node list is taken before the new node is added, so its indexes still mean A, B,
            // C, D for the move below.
            const auto nodes = t.tree.nodesInTreeOrder();
            t.tree.setCurrentItem(nodes[1]);
            // The arguments are caption, key and picture; the stored data line joins picture and
            // key as "2Ny".
            QTreeWidgetItem *n = t.tree.NyNode(u"N"_s, u"Ny"_s, 2);
            QCOMPARE(outline(t.tree), c.afterNew);
            QCOMPARE(TStruktur::nodeData(n), u"2Ny"_s);
            QCOMPARE(t.tree.currentItem(), n);
            QVERIFY(t.tree.Modified());
            QVERIFY(t.tree.MoveNode(nodes[3], nodes[0]));
            QCOMPARE(outline(t.tree), c.afterMove);
        }
    }

    void movesThatWouldBreakTheTreeAreRefused()
    {
        Tree t("A\r\n\tB\r\n\t\tC\r\nD\r\n", "0A\r\n1B\r\n1C\r\n1D\r\n");
        QVERIFY(t.tree.HentStruktur());
        const auto nodes = t.tree.nodesInTreeOrder();
        // The first node of the tree may not be moved.
        QVERIFY(!t.tree.MoveNode(nodes[0], nodes[3])); // the first node stays
        // B may not move under its own child C.
        QVERIFY(!t.tree.MoveNode(nodes[1], nodes[2])); // not below itself
        QVERIFY(!t.tree.MoveNode(nodes[3], nodes[3]));
        QCOMPARE(outline(t.tree), u"A -B --C D"_s);
        // With no target the node goes to the front of the top level.
        QVERIFY(t.tree.MoveNode(nodes[2], nullptr)); // no target: to the front
        QCOMPARE(outline(t.tree), u"C A -B D"_s);
    }

    void editAndDeleteNodes()
    {
        Tree t("A\r\n\tB\r\n\t\tC\r\nD\r\n", "0A\r\n1B\r\n1C\r\n1D\r\n");
        // Help pages for B, C and D, so the delete below can show which pages go with their nodes.
        for (const char *page : {"B.html", "C.html", "D.html"})
            TestEnv::writeFile(u"C:\\Hjælp\\"_s + QLatin1String(page));
        QVERIFY(t.tree.HentStruktur());
        // Fails while no node is current.
        QVERIFY(!t.tree.SletNode()); // nothing selected
        auto nodes = t.tree.nodesInTreeOrder();
        t.tree.setCurrentItem(nodes[3]);
        // The arguments are caption "Dato", key "D" and picture 3. The test shows that both files
        // are rewritten at once, and only D's lines change.
        QVERIFY(t.tree.RedigerNode(u"Dato"_s, u"D"_s, 3, false, true));
        QCOMPARE(TestEnv::readFile(kStruktur), "A\r\n\tB\r\n\t\tC\r\nDato\r\n");
        QCOMPARE(TestEnv::readFile(kData), "0A\r\n1B\r\n1C\r\n3D\r\n");

        t.tree.setCurrentItem(nodes[1]);
        // Deleting B also removes its child C. The pages of both go to the trash (two files
        // there), while D's page stays.
        QVERIFY(t.tree.SletNode());
        QCOMPARE(outline(t.tree), u"A Dato"_s);
        QVERIFY(!platform::fileExists(u"C:\\Hjælp\\B.html"_s));
        QVERIFY(!platform::fileExists(u"C:\\Hjælp\\C.html"_s));
        QVERIFY(platform::fileExists(u"C:\\Hjælp\\D.html"_s));
        QCOMPARE(QDir(t.env.root() + u"/trash/files"_s).entryList(QDir::Files).size(), 2);
    }
};

QTEST_MAIN(TestStruktur)
#include "tst_struktur.moc"
