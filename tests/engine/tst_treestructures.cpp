// Level and point structures: folder trees built from a list of folders.
#include "enginefixture.h"

#include "dialogdriver.h"

#include "platform/textfile.h"

#include <QtTest>

using platform::DriveType;

// Each slot builds a fresh EngineFixture and makes folders through TestEnv. It then passes a list
// to makeHistoryStruktur (level form) or makePunktStruktur (point form). Finally it checks the
// tree in f.s1, the list as rewritten in place, DirMappe, LastStrukturNo and the file at
// LastStruktur().
class TestTreeStructures : public QObject
{
    Q_OBJECT
private slots:
    // In level form, entries become nested nodes under their drive. "C:\\Data\\Væk" does not
    // exist, so it leaves both the tree and the list. "C:\\Data\\Ikke med" exists but is not
    // listed, so no node shows it.
    void levelStructure()
    {
        EngineFixture f;
        TestEnv::makeFolders(QStringLiteral("C:\\Data\\A\\Dybt"));
        TestEnv::makeFolders(QStringLiteral("C:\\Data\\B"));
        TestEnv::makeFolders(QStringLiteral("C:\\Data\\Ikke med"));
        // The third entry is written in lower case, yet it lands under node A, so paths are
        // matched without regard to case. Its own spelling is kept in the rewritten list and in
        // the stored file.
        QStringList list = {"C:\\Data\\A", "C:\\Data\\B", "c:\\data\\a\\Dybt", "C:\\Data\\Væk"};
        f.engine.makeHistoryStruktur(list);

        QCOMPARE(list, (QStringList{"C:\\Data\\A", "C:\\Data\\B", "c:\\data\\a\\Dybt"}));
        QCOMPARE(EngineFixture::captions(f.s1), QStringList{"System (C:)"});
        QTreeWidgetItem *drive = f.s1->topLevelItem(0);
        QCOMPARE(EngineFixture::captions(drive), QStringList{"Data"});
        QTreeWidgetItem *data = drive->child(0);
        QCOMPARE(EngineFixture::captions(data), (QStringList{"A", "B"}));
        QCOMPARE(EngineFixture::captions(data->child(0)), QStringList{"Dybt"});
        QCOMPARE(EngineFixture::record(data->child(1)).mappe, QStringLiteral("C:\\Data\\B"));
        QCOMPARE(EngineFixture::record(data->child(1)).ID, int(kindFolder));
        QCOMPARE(nodeImage(data->child(1)), 3);
        // Every node on the way to a listed entry is expanded. The drive, not a folder, stays the
        // current item, and DirMappe is its bare "C:".
        for (QTreeWidgetItem *n : {drive, data, data->child(0)})
            QVERIFY(n->isExpanded());
        QCOMPARE(f.s1->currentItem(), drive);
        QCOMPARE(f.engine.DirMappe(), QStringLiteral("C:"));
        // Level form records LastStrukturNo 1 and writes the kept entries to LastStruktur(), each
        // ending in CRLF.
        QCOMPARE(f.engine.context().mainLink.LastStrukturNo, 1);
        QCOMPARE(TestEnv::readFile(f.engine.LastStruktur()),
                 QByteArray("C:\\Data\\A\r\nC:\\Data\\B\r\nc:\\data\\a\\Dybt\r\n"));
    }

    // Names that differ only in case are two folders on a host that keeps them apart, and
    // a path written in another case is the folder it names.
    void levelStructureCaseTwins()
    {
        EngineFixture f;
        TestEnv::makeFolders(QStringLiteral("C:\\T\\Abc\\x"));
        TestEnv::makeFolders(QStringLiteral("C:\\T\\abc"));
        // "Abc" and "abc" both exist, so both get nodes. The third entry matches neither exactly,
        // so it is attached to the first twin, and its caption keeps the entry's "X", not the
        // disk's "x".
        QStringList list = {"C:\\T\\Abc", "C:\\T\\abc", "c:\\t\\ABC\\X"};
        f.engine.makeHistoryStruktur(list);
        QTreeWidgetItem *t = f.s1->topLevelItem(0)->child(0);
        QCOMPARE(EngineFixture::captions(t), (QStringList{"Abc", "abc"}));
        QCOMPARE(EngineFixture::captions(t->child(0)), QStringList{"X"});
        QCOMPARE(t->child(1)->childCount(), 0);
    }

    // Many folders under one parent: each finds its place at once (the bench times it).
    void levelStructureOfManySiblings()
    {
        EngineFixture f;
        QStringList list;
        for (int i = 0; i < 300; ++i) {
            // The numbers are zero-padded to three digits (m000 to m299), so creation order and
            // text order agree and child 299 is "m299".
            const QString folder = QStringLiteral("C:\\M\\m%1").arg(i, 3, 10, QLatin1Char('0'));
            TestEnv::makeFolders(folder + QStringLiteral("\\u"));
            // Each folder is listed again after its subfolder. The repeats add no siblings: m ends
            // with exactly 300 children.
            list << folder << folder + QStringLiteral("\\u") << folder;
        }
        f.engine.makeHistoryStruktur(list);
        QTreeWidgetItem *m = f.s1->topLevelItem(0)->child(0);
        QCOMPARE(m->childCount(), 300);
        QCOMPARE(m->child(299)->text(0), QStringLiteral("m299"));
        QCOMPARE(EngineFixture::captions(m->child(5)), QStringList{"u"});
        QVERIFY(m->child(5)->isExpanded());
    }

    // Top-level drive nodes follow the order of first appearance in the list, not letter order. In
    // the rebuild, the root entry "C:\\" adds no third node.
    void levelStructureDriveOrder()
    {
        EngineFixture f;
        TestEnv::makeFolders(QStringLiteral("D:\\X"));
        TestEnv::makeFolders(QStringLiteral("C:\\Y"));
        QStringList list = {"D:\\X", "C:\\Y"};
        f.engine.makeHistoryStruktur(list);
        QCOMPARE(EngineFixture::captions(f.s1), (QStringList{"Data (D:)", "System (C:)"}));
        QCOMPARE(EngineFixture::captions(f.s1->topLevelItem(0)), QStringList{"X"});
        QCOMPARE(EngineFixture::captions(f.s1->topLevelItem(1)), QStringList{"Y"});

        list = {"C:\\Y", "D:\\X", "C:\\"};
        f.engine.makeHistoryStruktur(list);
        QCOMPARE(EngineFixture::captions(f.s1), (QStringList{"System (C:)", "Data (D:)"}));
    }

    // In point form, each entry is its own top-level node in list order, with no parent chain. The
    // bare "D:" shows the drive caption, and Musik has no children until it is opened.
    void pointStructure()
    {
        EngineFixture f;
        TestEnv::makeFolders(QStringLiteral("C:\\Users\\Ole\\Musik\\Jazz"));
        TestEnv::makeFolders(QStringLiteral("C:\\Data"));
        QStringList list = {"C:\\Users\\Ole\\Musik", "D:", "C:\\Data"};
        f.engine.makePunktStruktur(list);
        QCOMPARE(EngineFixture::captions(f.s1), (QStringList{"Data (D:)", "Musik", "Data"}));
        QTreeWidgetItem *musik = f.s1->topLevelItem(1);
        QCOMPARE(EngineFixture::record(musik).mappe, QStringLiteral("C:\\Users\\Ole\\Musik"));
        QCOMPARE(EngineFixture::record(musik).ID, int(kindFolder));
        QCOMPARE(nodeImage(musik), 3);
        QCOMPARE(musik->childCount(), 0);
        // DirMappe is "D:", the drive entry, even though that entry is second.
        QCOMPARE(f.engine.DirMappe(), QStringLiteral("D:"));
        QCOMPARE(f.engine.context().mainLink.LastStrukturNo, 2);
        // Point form stores the list unchanged and records LastStrukturNo 2.
        QCOMPARE(platform::readLines(f.engine.LastStruktur()), list);

        // Its nodes open like any folder node.
        f.s1->setCurrentItem(musik);
        // udfoldDirectory on the current point node returns its path and fills in its subfolders
        // from disk.
        QCOMPARE(f.engine.udfoldDirectory(), QStringLiteral("C:\\Users\\Ole\\Musik"));
        QCOMPARE(EngineFixture::captions(musik), QStringList{"Jazz"});
    }

    void rootsAreStoredAsDrives_data()
    {
        // These rows run the same check once for each form.
        QTest::addColumn<bool>("level");
        QTest::newRow("level") << true;
        QTest::newRow("point") << false;
    }
    // A root written with a trailing separator, "E:\\", is rewritten to "E:" in the list and in
    // the file. The removable drive added here is captioned from its label "USB".
    void rootsAreStoredAsDrives()
    {
        QFETCH(bool, level);
        EngineFixture f;
        f.env.addDrive(QLatin1Char('E'), DriveType::Removable, QStringLiteral("USB"));
        QStringList list = {"E:\\", "D:"};
        level ? f.engine.makeHistoryStruktur(list) : f.engine.makePunktStruktur(list);
        QCOMPARE(list, (QStringList{"E:", "D:"}));
        QCOMPARE(TestEnv::readFile(f.engine.LastStruktur()), QByteArray("E:\r\nD:\r\n"));
        QCOMPARE(EngineFixture::captions(f.s1), (QStringList{"USB (E:)", "Data (D:)"}));
        QCOMPARE(f.engine.context().mainLink.LastStrukturNo, level ? 1 : 2);
    }

    void vanishedFoldersFallBackToDrives_data()
    {
        QTest::addColumn<bool>("level");
        QTest::newRow("level") << true;
        QTest::newRow("point") << false;
    }
    // The list holds a missing folder, an unknown drive and a non-path. Nothing survives, so the
    // list is emptied, only the drives are shown and LastStrukturNo returns to 0.
    void vanishedFoldersFallBackToDrives()
    {
        QFETCH(bool, level);
        EngineFixture f;
        // This sets up old state: a stored file, a leftover node "gammel" and LastStrukturNo 2.
        // The node must disappear, but the file must stay byte for byte.
        TestEnv::writeFile(f.engine.LastStruktur(), "C:\\Før\r\n");
        f.s1->addTopLevelItem(new QTreeWidgetItem(QStringList{"gammel"}));
        f.engine.context().mainLink.LastStrukturNo = 2;
        QStringList list = {"C:\\Væk", "Q:\\Intet drev", "ikke en sti"};
        // DialogDriver counts the dialogs opened during the build; a count of 0 shows none was
        // raised for the dropped entries.
        DialogDriver box;
        level ? f.engine.makeHistoryStruktur(list) : f.engine.makePunktStruktur(list);
        QVERIFY(list.isEmpty());
        QCOMPARE(EngineFixture::captions(f.s1), (QStringList{"System (C:)", "Data (D:)"}));
        QCOMPARE(f.s1->currentItem(), f.s1->topLevelItem(0));
        QCOMPARE(f.engine.DirMappe(), QStringLiteral("C:"));
        QCOMPARE(f.engine.context().mainLink.LastStrukturNo, 0);
        QCOMPARE(box.count(), 0);
        QCOMPARE(TestEnv::readFile(f.engine.LastStruktur()), QByteArray("C:\\Før\r\n"));
    }

    // An entry ending in a separator is shown by its last named folder.
    void entriesEndingInASeparator_data()
    {
        QTest::addColumn<bool>("level");
        QTest::newRow("level") << true;
        QTest::newRow("point") << false;
    }
    // Trailing separators, single or doubled, are removed from the entries. In level form Musik
    // nests under Data; in point form each entry has its own node, and its path has no separator.
    void entriesEndingInASeparator()
    {
        QFETCH(bool, level);
        EngineFixture f;
        TestEnv::makeFolders(QStringLiteral("C:\\Data\\Musik"));
        QStringList list = {"C:\\Data\\", "C:\\Data\\Musik\\\\"};
        level ? f.engine.makeHistoryStruktur(list) : f.engine.makePunktStruktur(list);
        QCOMPARE(list, (QStringList{"C:\\Data", "C:\\Data\\Musik"}));
        if (level) {
            QTreeWidgetItem *data = f.s1->topLevelItem(0)->child(0);
            QCOMPARE(data->text(0), QStringLiteral("Data"));
            QCOMPARE(EngineFixture::captions(data), QStringList{"Musik"});
        } else {
            QCOMPARE(EngineFixture::captions(f.s1), (QStringList{"Data", "Musik"}));
            QCOMPARE(EngineFixture::record(f.s1->topLevelItem(1)).mappe, QStringLiteral("C:\\Data\\Musik"));
        }
    }

    // N: is a RamDisk drive added here. In point form its entry shows the plain caption "N:"
    // instead of a labelled drive caption, yet it is still a kindFolder node holding "N:".
    void pointStructureWithoutShownDrive()
    {
        EngineFixture f;
        f.env.addDrive(QLatin1Char('N'), DriveType::RamDisk, QStringLiteral("Ram"));
        TestEnv::makeFolders(QStringLiteral("N:\\Fælles"));
        TestEnv::makeFolders(QStringLiteral("C:\\Data"));
        QStringList list = {"C:\\Data", "N:", "N:\\Fælles"};
        f.engine.makePunktStruktur(list);
        QCOMPARE(EngineFixture::captions(f.s1), (QStringList{"Data", "N:", "Fælles"}));
        QCOMPARE(EngineFixture::record(f.s1->topLevelItem(1)).mappe, QStringLiteral("N:"));
        QCOMPARE(EngineFixture::record(f.s1->topLevelItem(1)).ID, int(kindFolder));
        QCOMPARE(f.engine.context().mainLink.LastStrukturNo, 2);
    }

    // A point list of drives alone keeps its order in the tree and in the file, and DirMappe is
    // the first entry, "D:".
    void pointStructureOfDrivesOnly()
    {
        EngineFixture f;
        QStringList list = {"D:", "C:"};
        f.engine.makePunktStruktur(list);
        QCOMPARE(EngineFixture::captions(f.s1), (QStringList{"Data (D:)", "System (C:)"}));
        QCOMPARE(f.engine.DirMappe(), QStringLiteral("D:"));
        QCOMPARE(f.engine.context().mainLink.LastStrukturNo, 2);
        QCOMPARE(platform::readLines(f.engine.LastStruktur()), list);

        // An ordinary rebuild returns to the drives but leaves the stored list alone.
        f.engine.makeStruktur1();
        QCOMPARE(f.engine.context().mainLink.LastStrukturNo, 0);
        QCOMPARE(platform::readLines(f.engine.LastStruktur()), list);
    }
};

// QTEST_MAIN creates the application and runs every private slot, with each _data slot feeding
// rows to the test of the same name.
QTEST_MAIN(TestTreeStructures)
#include "tst_treestructures.moc"
