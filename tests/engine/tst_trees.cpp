// The folder tree and the file tree of an explorer window, on real folders.
#include "enginefixture.h"

#include "dialogdriver.h"

#include "platform/files.h"
#include "platform/textfile.h"

#include <QMenu>
#include <QtTest>

using platform::DriveType;

// Tests for the folder tree s1 and the file tree s2 of the fixture's engine. Every fixture starts
// with drives C "System" and D "Data", and each test adds the drives, folders and files it needs
// on disk.
class TestTrees : public QObject
{
    Q_OBJECT
private slots:
    void drivesOfEveryKind()
    {
        EngineFixture f;
        f.env.addDrive(QLatin1Char('E'), DriveType::Removable, QStringLiteral("USB"));
        f.env.addDrive(QLatin1Char('F'), DriveType::CdRom, QStringLiteral("Skive"));
        f.env.addDrive(QLatin1Char('G'), DriveType::Fixed);
        f.env.addDrive(QLatin1Char('N'), DriveType::Remote, QStringLiteral("Net"));
        f.env.addDrive(QLatin1Char('R'), DriveType::RamDisk, QStringLiteral("Ram"));
        // The value is set beforehand so the test can show that building the folder tree resets it
        // to 0.
        f.engine.context().mainLink.LastStrukturNo = 2;

        // Returns the folder of the first drive node.
        QCOMPARE(f.engine.makeStruktur1(), QStringLiteral("C:"));
        // A network share is a drive to show; a RAM disk is not.
        const QStringList expected = {"System (C:)", "Data (D:)", "USB (E:)", "Diskdrev(F:)", " (G:)", "Net (N:)"};
        // Captions are label, a blank and the letter in brackets. The CD drive shows as
        // "Diskdrev(F:)" without its label or the blank, the unlabelled G gives " (G:)", and the
        // RAM disk R is left out.
        QCOMPARE(EngineFixture::captions(f.s1), expected);
        // Expected picture of each drive node, in caption order.
        const QList<int> images = {1, 2, 2, 12, 2, 13};
        for (int i = 0; i < f.s1->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *node = f.s1->topLevelItem(i);
            QCOMPARE(nodeImage(node), images.at(i));
            QCOMPARE(EngineFixture::record(node).ID, int(kindDrive));
            // Each drive's folder is the two characters after the opening bracket, for example
            // "System (C:)" gives "C:".
            QCOMPARE(EngineFixture::record(node).mappe, expected.at(i).mid(expected.at(i).indexOf('(') + 1, 2));
            QVERIFY(EngineFixture::record(node).filnavn.isEmpty());
        }
        QCOMPARE(f.s1->currentItem(), f.s1->topLevelItem(0));
        QCOMPARE(f.engine.context().mainLink.LastStrukturNo, 0);

        // The drive menu offers the same drives with the same captions and pictures.
        // A job asks the drives; the menu is filled when it answers.
        QMenu menu;
        // A stale action goes in first; the comparison below shows that the drive menu replaces
        // it.
        menu.addAction(QStringLiteral("gammel"));
        f.engine.makeDrevMenu(&menu);
        const auto menuCaptions = [&menu] {
            QStringList captions;
            for (QAction *a : menu.actions())
                captions << a->text();
            return captions;
        };
        // Polls until the background job has answered and filled the menu.
        QTRY_COMPARE(menuCaptions(), expected);
        // The CD entry at position 3 carries the same icon as the CD node in the tree.
        QCOMPARE(menu.actions().at(3)->icon().cacheKey(), treeIcon(TreeImages::Folders, 12).cacheKey());
    }

    void privateFolderNode_data()
    {
        // medtag adds a node for the user's own folder, and top puts it first instead of last.
        QTest::addColumn<bool>("medtag");
        QTest::addColumn<bool>("top");
        QTest::addColumn<QStringList>("roots");
        QTest::newRow("off") << false << true << QStringList{"System (C:)", "Data (D:)"};
        QTest::newRow("top") << true << true << QStringList{"ole", "System (C:)", "Data (D:)"};
        QTest::newRow("bottom") << true << false << QStringList{"System (C:)", "Data (D:)", "ole"};
    }
    void privateFolderNode()
    {
        QFETCH(bool, medtag);
        QFETCH(bool, top);
        QFETCH(QStringList, roots);
        EngineFixture f;
        // Four subfolders of the user folder, written under their disk names; the tree shows them
        // under Danish captions.
        for (const char *sub : {"Desktop", "Pictures", "Music", "Favorites"})
            TestEnv::makeFolders(QStringLiteral("C:\\Users\\ole\\") + QLatin1String(sub));
        f.engine.SetMedtagPrivat(medtag);
        f.engine.SetPrivatTop(top);
        f.engine.makeStruktur1();
        QCOMPARE(EngineFixture::captions(f.s1), roots);
        // DirMappe follows whichever node comes first, the user node or C.
        QCOMPARE(f.engine.DirMappe(), EngineFixture::record(f.s1->topLevelItem(0)).mappe);
        if (!medtag)
            return;
        QTreeWidgetItem *user = EngineFixture::node(f.s1, QStringLiteral("ole"));
        QCOMPARE(EngineFixture::record(user).mappe, QStringLiteral("C:\\Users\\ole"));
        QCOMPARE(EngineFixture::record(user).ID, int(kindUserFolder));
        QCOMPARE(nodeImage(user), 11);
        QVERIFY(user->isExpanded());
        // Only the folders that exist, in the fixed order.
        QCOMPARE(EngineFixture::captions(user), (QStringList{"Skrivebord", "Billeder", "Musik", "Favoritter"}));
        // Expected picture of each subfolder node, in the order of the captions above.
        const QList<int> images = {9, 5, 7, 10};
        for (int i = 0; i < user->childCount(); ++i) {
            QCOMPARE(nodeImage(user->child(i)), images.at(i));
            QCOMPARE(EngineFixture::record(user->child(i)).ID, int(kindUserFolder));
        }
        QCOMPARE(EngineFixture::record(user->child(1)).mappe, QStringLiteral("C:\\Users\\ole\\Pictures"));
    }

    void privateFolderNodeWithoutUserFolder()
    {
        EngineFixture f;
        // A user with no folder under Users still gets a node with that name, with "C:" as its
        // folder and no children.
        f.engine.SetBrugernavn(QStringLiteral("ukendt"));
        f.engine.SetMedtagPrivat(true);
        f.engine.makeStruktur1();
        QTreeWidgetItem *user = f.s1->topLevelItem(0);
        QCOMPARE(user->text(0), QStringLiteral("ukendt"));
        QCOMPARE(EngineFixture::record(user).mappe, QStringLiteral("C:"));
        QCOMPARE(user->childCount(), 0);
    }

    void expandOneLevel()
    {
        EngineFixture f;
        for (const char *sub : {"Data", "Bilag", ".skjult", "Privat"})
            TestEnv::makeFolders(QStringLiteral("C:\\") + QLatin1String(sub));
        TestEnv::makeFolders(QStringLiteral("C:\\Data\\Under"));
        // The .hidden file lists "Privat". Together with the dot-named ".skjult" this leaves Bilag
        // and Data, plus the fixture's Vedrolin folder.
        TestEnv::writeFile(QStringLiteral("C:\\.hidden"), "Privat\n");
        TestEnv::writeFile(QStringLiteral("C:\\fil.txt"));
        f.engine.makeStruktur1();
        f.s1->clearSelection();
        // A file name set beforehand; expanding a folder clears it.
        f.engine.setFilnavn(QStringLiteral("C:\\fil.txt"));

        // Nothing selected: the first node is taken.
        QCOMPARE(f.engine.udfoldDirectory(), QStringLiteral("C:"));
        // The file name set before is cleared.
        QVERIFY(f.engine.Filnavn().isEmpty());
        QTreeWidgetItem *c = f.s1->topLevelItem(0);
        QCOMPARE(f.s1->currentItem(), c);
        QVERIFY(c->isExpanded());
        QCOMPARE(EngineFixture::sorted(EngineFixture::captions(c)), (QStringList{"Bilag", "Data", "Vedrolin"}));
        QTreeWidgetItem *data = EngineFixture::node(f.s1, QStringLiteral("Data"));
        QCOMPARE(EngineFixture::record(data).mappe, QStringLiteral("C:\\Data"));
        QCOMPARE(EngineFixture::record(data).ID, int(kindFolder));
        QCOMPARE(nodeImage(data), 3);
        QCOMPARE(data->childCount(), 0); // one level only

        // Expanding again replaces the children instead of adding them twice.
        QCOMPARE(f.engine.udfoldDirectory(), QStringLiteral("C:"));
        // Still three children after the second expansion.
        QCOMPARE(c->childCount(), 3);

        f.s1->setCurrentItem(EngineFixture::node(f.s1, QStringLiteral("Data")));
        QCOMPARE(f.engine.udfoldDirectory(), QStringLiteral("C:\\Data"));
        QCOMPARE(EngineFixture::captions(EngineFixture::node(f.s1, QStringLiteral("Data"))), QStringList{"Under"});

        // An empty folder is opened without children and stays enabled.
        f.s1->setCurrentItem(EngineFixture::node(f.s1, QStringLiteral("Under")));
        // Expanding returns the full path of the expanded folder.
        QCOMPARE(f.engine.udfoldDirectory(), QStringLiteral("C:\\Data\\Under"));
        QVERIFY(!EngineFixture::node(f.s1, QStringLiteral("Under"))->isDisabled());
    }

    void emptyCdRomDrive()
    {
        EngineFixture f;
        f.env.addDrive(QLatin1Char('F'), DriveType::CdRom, QStringLiteral("Skive"));
        f.env.addDrive(QLatin1Char('G'), DriveType::CdRom, QStringLiteral("Fuld"));
        TestEnv::makeFolders(QStringLiteral("G:\\Tom"));
        f.engine.makeStruktur1();
        QTreeWidgetItem *cd = EngineFixture::node(f.s1, QStringLiteral("Diskdrev(F:)"));
        QVERIFY(cd);
        // Run twice, to check that the " TOM" suffix is not added a second time and that the node
        // stays disabled.
        for (int round = 0; round < 2; ++round) {
            f.s1->setCurrentItem(cd);
            QCOMPARE(f.engine.udfoldDirectory(), QStringLiteral("Ikke tilgængeligt"));
            QCOMPARE(cd->text(0), QStringLiteral("Diskdrev(F:) TOM"));
            QVERIFY(cd->isDisabled());
        }
        // An empty folder on a disc is an ordinary empty folder.
        f.s1->setCurrentItem(EngineFixture::node(f.s1, QStringLiteral("Diskdrev(G:)")));
        // Expands G first so that its folder Tom becomes a node that can be selected.
        f.engine.udfoldDirectory();
        f.s1->setCurrentItem(EngineFixture::node(f.s1, QStringLiteral("Tom")));
        QCOMPARE(f.engine.udfoldDirectory(), QStringLiteral("G:\\Tom"));
        QCOMPARE(EngineFixture::node(f.s1, QStringLiteral("Tom"))->text(0), QStringLiteral("Tom"));
    }

    void makeDriveOnce()
    {
        EngineFixture f;
        f.env.addDrive(QLatin1Char('N'), DriveType::Remote, QStringLiteral("Net"));
        f.s1->clear();
        // StartNo is reset, so its final value counts the drive nodes added here.
        f.engine.state().StartNo = 0;
        f.engine.makeDrive(QStringLiteral("D:"));
        // Letters compare without case, so "c:" and "C:" add C once. Q is not a drive of the
        // environment and adds nothing.
        f.engine.makeDrive(QStringLiteral("c:"));
        f.engine.makeDrive(QStringLiteral("C:"));
        f.engine.makeDrive(QStringLiteral("N:"));
        f.engine.makeDrive(QStringLiteral("Q:"));
        QCOMPARE(EngineFixture::captions(f.s1), (QStringList{"Data (D:)", "System (C:)", "Net (N:)"}));
        QCOMPARE(f.engine.state().StartNo, 3);
    }

    void openAtPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("reached");
        QTest::addColumn<QString>("selected");
        // Each row gives a path, whether udfoldStruktur1 reaches it, and the caption selected
        // afterwards.
        QTest::newRow("deep") << "C:\\Data\\Bilag\\2024" << true << "2024";
        // Case and a trailing separator are ignored; the selected node keeps the case it has on
        // disk.
        QTest::newRow("case and separator") << "c:\\DATA\\bilag\\" << true << "Bilag";
        QTest::newRow("root") << "D:\\" << true << "Data (D:)";
        // .arkiv is hidden, so opening stops at Data and reports false.
        QTest::newRow("hidden on the way") << "C:\\Data\\.arkiv\\Gammel" << false << "Data";
        QTest::newRow("network drive") << "N:\\Fælles" << true << "Fælles";
        // R is a RAM disk and gets no node, so nothing is reached and the last drive node stays
        // selected.
        QTest::newRow("RAM disk") << "R:\\Lager" << false << "Net (N:)";
    }
    void openAtPath()
    {
        QFETCH(QString, path);
        QFETCH(bool, reached);
        QFETCH(QString, selected);
        EngineFixture f;
        f.env.addDrive(QLatin1Char('N'), DriveType::Remote, QStringLiteral("Net"));
        f.env.addDrive(QLatin1Char('R'), DriveType::RamDisk, QStringLiteral("Ram"));
        TestEnv::makeFolders(QStringLiteral("R:\\Lager"));
        TestEnv::makeFolders(QStringLiteral("C:\\Data\\Bilag\\2024"));
        TestEnv::makeFolders(QStringLiteral("C:\\Data\\.arkiv\\Gammel"));
        TestEnv::makeFolders(QStringLiteral("D:\\Andet"));
        TestEnv::makeFolders(QStringLiteral("N:\\Fælles"));
        QCOMPARE(f.engine.udfoldStruktur1(path), reached);
        QCOMPARE(f.s1->currentItem()->text(0), selected);
        QVERIFY(f.s1->currentItem()->isExpanded());
        // In every row, reached or not, DirMappe becomes the given path without its trailing
        // backslash.
        QString dir = path;
        if (dir.endsWith('\\'))
            dir.chop(1);
        QCOMPARE(f.engine.DirMappe(), dir);
    }

    void openAtMissingPath()
    {
        EngineFixture f;
        TestEnv::makeFolders(QStringLiteral("D:\\Andet"));
        f.engine.makeStruktur1();
        f.s1->clearSelection();
        // With no selection a path that does not exist gives false and leaves the tree as it was.
        QVERIFY(!f.engine.udfoldStruktur1(QStringLiteral("C:\\Findes\\Ikke")));
        QCOMPARE(f.s1->topLevelItem(0)->childCount(), 0); // nothing changed

        // With a selection the selected folder is opened instead.
        f.s1->setCurrentItem(f.s1->topLevelItem(1));
        // With D selected the same missing path gives true, and D is expanded instead.
        QVERIFY(f.engine.udfoldStruktur1(QStringLiteral("C:\\Findes\\Ikke")));
        QCOMPARE(f.s1->currentItem()->text(0), QStringLiteral("Data (D:)"));
        QCOMPARE(EngineFixture::captions(f.s1->currentItem()), QStringList{"Andet"});
    }

    void fileTree()
    {
        EngineFixture f;
        TestEnv::makeFolders(QStringLiteral("C:\\Data\\Under"));
        TestEnv::makeFolders(QStringLiteral("C:\\Data\\.skjult"));
        for (const char *name : {"brev.TXT", "foto.jpg", "ingen", "sang.mp3", ".profil", "gemt.txt"})
            TestEnv::writeFile(QStringLiteral("C:\\Data\\") + QString::fromUtf8(name));
        // Besides the dot-named files and folder, the .hidden file hides gemt.txt, which leaves
        // Under and four files.
        TestEnv::writeFile(QStringLiteral("C:\\Data\\.hidden"), "gemt.txt\r\n");
        f.engine.makeStruktur1();
        // The second argument is false, so no history entry is written, as the empty history below
        // shows.
        f.engine.makeStruktur2(QStringLiteral("C:\\Data"), false);

        QCOMPARE(f.engine.FilMappe(), QStringLiteral("C:\\Data"));
        QCOMPARE(f.s2->topLevelItemCount(), 5);
        // Folders come first; the first folder becomes current and its path goes to FilMappeMappe.
        QTreeWidgetItem *folder = f.s2->topLevelItem(0); // folders come first
        QCOMPARE(folder->text(0), QStringLiteral("Under"));
        QCOMPARE(nodeImage(folder), 1);
        QCOMPARE(EngineFixture::record(folder).mappe, QStringLiteral("C:\\Data\\Under"));
        QCOMPARE(EngineFixture::record(folder).ID, int(kindFolder));
        QCOMPARE(f.s2->currentItem(), folder);
        QCOMPARE(f.engine.FilMappeMappe(), QStringLiteral("C:\\Data\\Under"));
        QVERIFY(f.engine.Filnavn().isEmpty());

        // Expected picture of each file, chosen by extension without regard to case ("brev.TXT").
        const QHash<QString, int> images = {{"brev.TXT", 6}, {"foto.jpg", 3}, {"ingen", 2}, {"sang.mp3", 4}};
        for (int i = 1; i < f.s2->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *node = f.s2->topLevelItem(i);
            QVERIFY2(images.contains(node->text(0)), qPrintable(node->text(0)));
            QCOMPARE(nodeImage(node), images.value(node->text(0)));
            QCOMPARE(EngineFixture::record(node).filnavn, "C:\\Data\\" + node->text(0));
            // File nodes keep the full path in filnavn and leave mappe empty.
            QVERIFY(EngineFixture::record(node).mappe.isEmpty());
            QCOMPARE(EngineFixture::record(node).ID, int(kindFile));
        }
        QVERIFY(f.history.isEmpty());

        // Without folders the first file is selected and recorded.
        TestEnv::writeFile(QStringLiteral("C:\\Et\\eneste.txt"));
        // A folder with no subfolders: the first file becomes current and its name is recorded
        // instead.
        f.engine.makeStruktur2(QStringLiteral("C:\\Et"), false);
        QCOMPARE(f.engine.Filnavn(), QStringLiteral("C:\\Et\\eneste.txt"));
        QVERIFY(f.engine.FilMappeMappe().isEmpty());
    }

    void fileTreeOfHiddenOnlyAndMissingFolders()
    {
        EngineFixture f;
        TestEnv::writeFile(QStringLiteral("D:\\Skjult\\.a"));
        TestEnv::writeFile(QStringLiteral("D:\\Skjult\\b"));
        TestEnv::writeFile(QStringLiteral("D:\\Skjult\\.hidden"), "b\n");
        f.engine.makeStruktur1();
        f.engine.makeStruktur2(QStringLiteral("D:\\Skjult"), false);
        // Only hidden files, so the tree is empty and both names stay empty.
        QCOMPARE(f.s2->topLevelItemCount(), 0);
        QVERIFY(f.engine.Filnavn().isEmpty());
        QVERIFY(f.engine.FilMappeMappe().isEmpty());

        // A folder that is gone: the first node of the folder tree is shown instead.
        f.engine.makeStruktur2(QStringLiteral("D:\\Væk"), false);
        // For a folder that no longer exists, the file tree shows "C:", the first node of the
        // folder tree.
        QCOMPARE(f.engine.FilMappe(), QStringLiteral("C:"));
        QVERIFY(EngineFixture::node(f.s2, QStringLiteral("Vedrolin")));
    }

    void historyName_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("entry");
        // A root with a separator gets an empty name, a bare drive gets "Drev" and its letter, and
        // a folder gets its last part.
        QTest::newRow("root with separator") << "D:\\"
                                             << "D:\\|";
        QTest::newRow("drive") << "D:"
                               << "D:|Drev D:";
        QTest::newRow("folder") << "C:\\Vedrolin\\ole"
                                << "C:\\Vedrolin\\ole|ole";
    }
    void historyName()
    {
        QFETCH(QString, folder);
        QFETCH(QString, entry);
        EngineFixture f;
        // true writes the history entry that the test reads back.
        f.engine.makeStruktur2(folder, true);
        QCOMPARE(f.history, QStringList{entry});
    }

    void imageByExtension_data()
    {
        QTest::addColumn<QString>("ext");
        QTest::addColumn<int>("image");
        // Extensions match without case. Empty, a bare dot, .htm, .jpeg and .docx all give the
        // same default value 2.
        const QList<QPair<const char *, int>> rows = {
            {".rtf", 20}, {".VBS", 21}, {".wsf", 21}, {".js", 22},  {".html", 23}, {".Asp", 23}, {".inc", 23},
            {".asa", 23}, {".css", 24}, {".bat", 25}, {".ps1", 26}, {".txt", 6},   {".xml", 6},  {".xsd", 6},
            {".JPG", 3},  {".png", 3},  {".bmp", 3},  {".ico", 3},  {".gif", 3},   {".mp3", 4},  {".m4a", 10},
            {".mp4", 5},  {".m4v", 8},  {".avi", 9},  {".mpg", 12}, {".wav", 13},  {".exe", 7},  {".lnk", 11},
            {".iss", 14}, {".pas", 18}, {".htm", 2},  {".jpeg", 2}, {"", 2},       {".", 2},     {".docx", 2}};
        for (const auto &[ext, image] : rows)
            QTest::newRow(*ext ? ext : "none") << QString::fromLatin1(ext) << image;
    }
    void imageByExtension()
    {
        QFETCH(QString, ext);
        QFETCH(int, image);
        QCOMPARE(fileImageIndex(ext), image);
        // fileExtension takes the part after the last dot. With an empty extension
        // "navn.med.punktum" yields ".punktum", which is unknown and gives 2.
        QCOMPARE(fileImageIndex(fileExtension("navn.med.punktum" + ext)), ext.isEmpty() ? 2 : image);
    }

    void everyImageHasAnIcon()
    {
        // Each index listed must have an icon in its image set.
        for (int i : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12})
            QVERIFY2(!treeIcon(TreeImages::Folders, i).isNull(), qPrintable(QString::number(i)));
        for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18, 20, 21, 22, 23, 24, 25, 26})
            QVERIFY2(!treeIcon(TreeImages::Files, i).isNull(), qPrintable(QString::number(i)));
        // Drives, folders and files are told apart.
        QVERIFY(treeIcon(TreeImages::Folders, 2).cacheKey() != treeIcon(TreeImages::Folders, 3).cacheKey());
        // Two checks that different pictures have different icons.
        QVERIFY(treeIcon(TreeImages::Files, 1).cacheKey() != treeIcon(TreeImages::Files, 2).cacheKey());
    }

    void nodesThroughTheItemInterface()
    {
        // Windows and dialogs read and change the engine's nodes through the plain item
        // interface; what they write must be what they and the engine read back.
        EngineFixture f;
        // With one file in the folder, that file is the first node.
        TestEnv::writeFile(QStringLiteral("C:\\T\\a.txt"));
        f.engine.makeStruktur2(QStringLiteral("C:\\T"), false);
        QTreeWidgetItem *node = f.s2->topLevelItem(0);
        QCOMPARE(EngineFixture::record(node).filnavn, QStringLiteral("C:\\T\\a.txt"));
        // The picture index is stored under ImageIndexRole, and the icon follows it.
        QCOMPARE(node->data(0, ImageIndexRole).toInt(), 6);
        QCOMPARE(node->icon(0).cacheKey(), treeIcon(TreeImages::Files, 6).cacheKey());

        node->setText(0, QStringLiteral("b.txt"));
        // The record is replaced through the item interface. The engine must then report the new
        // file name when asked.
        node->setData(0, StrukturRole,
                      QVariant::fromValue(StrukturRec{QString(), QStringLiteral("C:\\T\\b.txt"), kindFile}));
        TestEnv::writeFile(QStringLiteral("C:\\T\\b.txt"));
        QCOMPARE(node->text(0), QStringLiteral("b.txt"));
        QCOMPARE(EngineFixture::record(node).filnavn, QStringLiteral("C:\\T\\b.txt"));
        f.engine.SetAktiveStruktur(2);
        QCOMPARE(f.engine.getSelected(), QStringLiteral("b.txt"));
        QCOMPARE(f.engine.Filnavn(), QStringLiteral("C:\\T\\b.txt"));

        const QIcon own = treeIcon(TreeImages::Folders, 12);
        // A freely set icon is kept as given. setNodeImage then replaces both the index and the
        // icon.
        node->setIcon(0, own);
        QCOMPARE(node->icon(0).cacheKey(), own.cacheKey());
        setNodeImage(node, TreeImages::Files, 3);
        QCOMPARE(nodeImage(node), 3);
        QCOMPARE(node->icon(0).cacheKey(), treeIcon(TreeImages::Files, 3).cacheKey());
    }

    void highlightType_data()
    {
        QTest::addColumn<QString>("ext");
        QTest::newRow("bare") << "txt";
        // The extension may be given with or without the dot and in any case.
        QTest::newRow("dot and case") << ".TXT";
    }
    void highlightType()
    {
        QFETCH(QString, ext);
        EngineFixture f;
        for (const char *name : {"a.txt", "B.TXT", "c.txt.bak", "d.rtf"})
            TestEnv::writeFile(QStringLiteral("C:\\T\\") + QLatin1String(name));
        // A folder whose name ends in ".txt" must not be marked.
        TestEnv::makeFolders(QStringLiteral("C:\\T\\mappe.txt"));
        f.engine.makeStruktur2(QStringLiteral("C:\\T"), false);
        f.s2->selectAll();
        // Returns how many files were marked: a.txt and B.TXT. c.txt.bak does not match, since
        // only the last extension counts. The selection is cleared as well.
        QCOMPARE(f.engine.fremvisFiltype(ext), 2);
        QVERIFY(f.s2->selectedItems().isEmpty());
        for (int i = 0; i < f.s2->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *node = f.s2->topLevelItem(i);
            const bool marked = node->text(0) == "a.txt" || node->text(0) == "B.TXT";
            QCOMPARE(nodeImage(node) == FileImg::Highlighted, marked);
            QCOMPARE(node->icon(0).cacheKey() == treeIcon(TreeImages::Files, 15).cacheKey(), marked);
        }
    }

    void isolateType()
    {
        EngineFixture f;
        for (const char *name : {"a.txt", "B.TXT", "c.rtf", ".d.txt"})
            TestEnv::writeFile(QStringLiteral("C:\\T\\") + QLatin1String(name));
        TestEnv::makeFolders(QStringLiteral("C:\\T\\Under"));
        f.engine.makeStruktur1();
        f.engine.makeStruktur2(QStringLiteral("C:\\Vedrolin"), false);
        f.engine.setDirMappe(QStringLiteral("C:\\T"));

        // With no filter the three visible files count: c.rtf, a.txt and B.TXT. The dot-named
        // .d.txt and the folder are not counted.
        QCOMPARE(f.engine.makeStrukturFil(QString()), 3);
        QCOMPARE(f.engine.makeStrukturFil(QStringLiteral("txt")), 2);
        // The file tree is filled from DirMappe, while FilMappe keeps its earlier folder.
        QCOMPARE(EngineFixture::sorted(EngineFixture::captions(f.s2)), (QStringList{"B.TXT", "a.txt"}));
        QCOMPARE(f.engine.FilMappe(), QStringLiteral("C:\\Vedrolin"));
        QTreeWidgetItem *node = EngineFixture::node(f.s2, QStringLiteral("a.txt"));
        // Each node of this view carries its folder in mappe as well as its full file name.
        QCOMPARE(EngineFixture::record(node).mappe, QStringLiteral("C:\\T"));
        QCOMPARE(EngineFixture::record(node).filnavn, QStringLiteral("C:\\T\\a.txt"));

        // A clicked file of this view reports its folder, and opening it shows the folder.
        f.engine.SetAktiveStruktur(2);
        f.s2->setCurrentItem(node);
        // For a file of this view, getDirectory reports true and records the file's folder.
        QVERIFY(f.engine.getDirectory());
        QCOMPARE(f.engine.FilMappeMappe(), QStringLiteral("C:\\T"));
        QCOMPARE(f.engine.getMappe(), QStringLiteral("C:\\T"));
        // Opening shows C:\T in full (Under and three files) and adds it to the history.
        QVERIFY(f.engine.udfoldFilDirectory());
        QCOMPARE(f.engine.FilMappe(), QStringLiteral("C:\\T"));
        QCOMPARE(f.s2->topLevelItemCount(), 4);
        QCOMPARE(f.history, QStringList{"C:\\T|T"});
    }

    void nodeKinds_data()
    {
        QTest::addColumn<int>("aktiv");
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("info");
        QTest::addColumn<int>("id");
        // Each row gives the tree made active, the caption to select, and the expected info text
        // and id. With nothing selected the id is 100.
        QTest::newRow("no tree") << 0 << "System (C:)"
                                 << "Der er ikke valgt en struktur" << 100;
        QTest::newRow("folder tree, none") << 1 << ""
                                           << "Ingen valgt" << 100;
        QTest::newRow("file tree, none") << 2 << ""
                                         << "Ingen valgte" << 100;
        QTest::newRow("drive") << 1 << "System (C:)"
                               << "Drev" << 4;
        QTest::newRow("user") << 1 << "ole"
                              << "Brugermappe" << 2;
        QTest::newRow("folder") << 2 << "Under"
                                << "Mappe" << 0;
        QTest::newRow("file") << 2 << "a.txt"
                              << "Fil" << 1;
    }
    void nodeKinds()
    {
        QFETCH(int, aktiv);
        QFETCH(QString, select);
        QFETCH(QString, info);
        QFETCH(int, id);
        EngineFixture f;
        TestEnv::writeFile(QStringLiteral("C:\\T\\a.txt"));
        TestEnv::makeFolders(QStringLiteral("C:\\T\\Under"));
        f.engine.SetMedtagPrivat(true);
        f.engine.makeStruktur1();
        f.engine.makeStruktur2(QStringLiteral("C:\\T"), false);
        f.s1->clearSelection();
        f.s2->clearSelection();
        // The caption is looked up in both trees and selected in whichever holds it.
        if (!select.isEmpty())
            for (QTreeWidget *t : {f.s1, f.s2})
                if (QTreeWidgetItem *n = EngineFixture::node(t, select))
                    t->setCurrentItem(n);
        f.engine.SetAktiveStruktur(aktiv);
        QCOMPARE(f.engine.getNodeInfo(), info);
        QCOMPARE(f.engine.getID(), id);
        // getID and getNodeId must agree.
        QCOMPARE(f.engine.getNodeId(), id);
    }

    void selectionQueries_data()
    {
        QTest::addColumn<QString>("select");
        QTest::addColumn<bool>("isFolder");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("mappe");
        QTest::addColumn<QString>("filnavn");
        // For a file, mappe is the folder of the view; for a folder, it is the folder itself; with
        // nothing selected, it is the view's folder.
        QTest::newRow("file") << "a.txt" << false << "a.txt"
                              << "C:\\T"
                              << "C:\\T\\a.txt";
        QTest::newRow("folder") << "Under" << true << "Under"
                                << "C:\\T\\Under"
                                << "";
        QTest::newRow("nothing") << "" << false << ""
                                 << "C:\\T"
                                 << "";
    }
    void selectionQueries()
    {
        QFETCH(QString, select);
        QFETCH(bool, isFolder);
        QFETCH(QString, selected);
        QFETCH(QString, mappe);
        QFETCH(QString, filnavn);
        EngineFixture f;
        TestEnv::writeFile(QStringLiteral("C:\\T\\a.txt"));
        TestEnv::makeFolders(QStringLiteral("C:\\T\\Under"));
        f.engine.makeStruktur2(QStringLiteral("C:\\T"), false);
        f.s2->clearSelection();
        if (!select.isEmpty())
            f.s2->setCurrentItem(EngineFixture::node(f.s2, select));
        f.engine.SetAktiveStruktur(2);

        QCOMPARE(f.engine.getDirectory(), isFolder);
        QCOMPARE(f.engine.FilMappeMappe(), isFolder ? mappe : QString());
        QCOMPARE(f.engine.Filnavn(), filnavn);
        // The stale name is set before each query to show that the query overwrites it with the
        // selected file, or with nothing.
        f.engine.setFilnavn(QStringLiteral("gammel"));
        QCOMPARE(f.engine.getSelected(), selected);
        QCOMPARE(f.engine.Filnavn(), filnavn);
        f.engine.setFilnavn(QStringLiteral("gammel"));
        QCOMPARE(f.engine.getMappe(), mappe);
        QCOMPARE(f.engine.Filnavn(), filnavn);

        // The folder tree answers for its own selection only.
        f.engine.makeStruktur1();
        // The folder tree is built with C as its current node. There getMappe answers empty, while
        // getDirectory is true and sets DirMappe.
        f.engine.SetAktiveStruktur(1);
        QCOMPARE(f.engine.getSelected(), QStringLiteral("C:"));
        QCOMPARE(f.engine.getMappe(), QString());
        QVERIFY(f.engine.getDirectory());
        QCOMPARE(f.engine.DirMappe(), QStringLiteral("C:"));
    }

    void singleSelectionUnlessMultiSel()
    {
        EngineFixture f;
        for (const char *name : {"a", "b", "c"})
            TestEnv::writeFile(QStringLiteral("C:\\T\\") + QLatin1String(name));
        f.engine.makeStruktur2(QStringLiteral("C:\\T"), false);
        f.engine.SetAktiveStruktur(2);
        for (bool multi : {true, false}) {
            // With multiSel on, all three files stay selected; with it off, getDirectory narrows
            // the selection to the current item.
            f.engine.context().mainLink.multiSel = multi;
            f.s2->selectAll();
            // NoUpdate moves the current item without changing the selection.
            f.s2->setCurrentItem(f.s2->topLevelItem(1), 0, QItemSelectionModel::NoUpdate);
            QVERIFY(!f.engine.getDirectory());
            QCOMPARE(f.s2->selectedItems().size(), multi ? 3 : 1);
            QCOMPARE(f.engine.Filnavn(), EngineFixture::record(f.s2->topLevelItem(1)).filnavn);
        }
        // After the last round only the current item remains selected.
        QCOMPARE(f.s2->selectedItems().first(), f.s2->topLevelItem(1));
    }

    void nodesAtPoint()
    {
        EngineFixture f;
        TestEnv::writeFile(QStringLiteral("C:\\T\\a.txt"));
        TestEnv::makeFolders(QStringLiteral("C:\\T\\Under"));
        f.engine.makeStruktur1();
        f.engine.makeStruktur2(QStringLiteral("C:\\T"), false);
        // Lets pending events run before the item rectangles are read.
        QTest::qWait(1);
        const auto at = [](QTreeWidget *t, const QString &caption) {
            return t->visualItemRect(EngineFixture::node(t, caption)).center();
        };
        QPoint p = at(f.s1, QStringLiteral("Data (D:)"));
        QCOMPARE(f.engine.getFocusDirectory(p.x(), p.y()), QStringLiteral("D:"));
        QCOMPARE(f.engine.DirMappe(), QStringLiteral("D:"));
        QCOMPARE(f.s1->currentItem()->text(0), QStringLiteral("Data (D:)"));
        // A point below all items hits nothing: the answer is empty and the selection is cleared.
        QCOMPARE(f.engine.getFocusDirectory(5, 390), QString());
        QVERIFY(f.s1->selectedItems().isEmpty());

        p = at(f.s2, QStringLiteral("Under"));
        QCOMPARE(f.engine.getFocusFilDirectory(p.x(), p.y()), QStringLiteral("C:\\T\\Under"));
        QCOMPARE(f.engine.FilMappeMappe(), QStringLiteral("C:\\T\\Under"));
        p = at(f.s2, QStringLiteral("a.txt"));
        // For a file the answer is its folder, and the file name is recorded instead of a
        // subfolder.
        QCOMPARE(f.engine.getFocusFilDirectory(p.x(), p.y()), QStringLiteral("C:\\T"));
        QCOMPARE(f.engine.Filnavn(), QStringLiteral("C:\\T\\a.txt"));
        QVERIFY(f.engine.FilMappeMappe().isEmpty());
        QCOMPARE(f.s2->currentItem()->text(0), QStringLiteral("a.txt"));
        // An empty spot in the file tree answers the tree's own folder and clears the selection
        // and the file name.
        QCOMPARE(f.engine.getFocusFilDirectory(5, 390), QStringLiteral("C:\\T"));
        QVERIFY(f.s2->selectedItems().isEmpty());
        QVERIFY(f.engine.Filnavn().isEmpty());
    }

    void driveMenuChoice_data()
    {
        QTest::addColumn<QString>("label");
        QTest::newRow("plain") << "Arkiv";
        // Brackets and an ampersand in the label must still reach the node caption unchanged.
        QTest::newRow("brackets and ampersand") << "Mine & dine (gamle)";
    }
    void driveMenuChoice()
    {
        QFETCH(QString, label);
        EngineFixture f;
        f.env.addDrive(QLatin1Char('E'), DriveType::Removable, label);
        TestEnv::makeFolders(QStringLiteral("E:\\Fotos"));
        TestEnv::writeFile(QStringLiteral("E:\\liste.txt"));
        f.engine.makeStruktur1();
        QMenu menu;
        f.engine.makeDrevMenu(&menu);
        // Waits for the background job. C, D and E come in that order, so E is the third action.
        QTRY_VERIFY(menu.actions().value(2) && menu.actions().at(2)->text().endsWith(QLatin1String("(E:)")));
        QAction *item = menu.actions().at(2);

        f.engine.SetAktiveStruktur(1);
        item->trigger();
        // With the folder tree active, the choice replaces the tree with that drive alone,
        // expanded.
        QCOMPARE(f.s1->topLevelItemCount(), 1);
        QTreeWidgetItem *drive = f.s1->topLevelItem(0);
        QCOMPARE(drive->text(0), label + " (E:)");
        QCOMPARE(EngineFixture::captions(drive), QStringList{"Fotos"});
        QVERIFY(drive->isExpanded());
        QCOMPARE(f.engine.context().mainLink.LastStrukturNo, 3);
        // The last-structure file holds just the drive, and the structure number becomes 3.
        QCOMPARE(TestEnv::readFile(f.engine.LastStruktur()), QByteArray("E:\r\n"));
        QCOMPARE(f.directoryChanges, 1);

        f.engine.SetAktiveStruktur(2);
        item->trigger();
        // With the file tree active, the same choice lists the drive's contents in the file tree.
        QCOMPARE(f.engine.FilMappe(), QStringLiteral("E:"));
        QCOMPARE(EngineFixture::sorted(EngineFixture::captions(f.s2)), (QStringList{"Fotos", "liste.txt"}));
        QCOMPARE(EngineFixture::record(EngineFixture::node(f.s2, "liste.txt")).filnavn,
                 QStringLiteral("E:\\liste.txt"));
        QCOMPARE(f.directoryChanges, 2);
    }

    void reloadAfterFolderVanished()
    {
        EngineFixture f;
        TestEnv::makeFolders(QStringLiteral("C:\\Data\\Bilag"));
        f.engine.udfoldStruktur1(QStringLiteral("C:\\Data\\Bilag"));
        f.engine.makeStruktur2(QStringLiteral("C:\\Data\\Bilag"), false);
        // The folder is deleted after both trees show it, so the reload finds it gone.
        platform::deleteFolder(QStringLiteral("C:\\Data\\Bilag"));

        DialogDriver box;
        // Answers the information box that the reload shows, with OK.
        box.expect().press(QStringLiteral("OK"));
        f.engine.reloadStrukturer(QStringLiteral("C:\\Data\\Bilag"));
        QVERIFY(box.allAnswered());
        QCOMPARE(box.caption(), QStringLiteral("Information"));
        QCOMPARE(box.text(), QStringLiteral("Mappen eller drevet eksisterer ikke.\nStrukturene bliver genindlæst."));
        // Both trees are rebuilt from the drives: the file tree falls back to "C:" and the
        // structure number to 0.
        QCOMPARE(EngineFixture::captions(f.s1), (QStringList{"System (C:)", "Data (D:)"}));
        QCOMPARE(f.engine.FilMappe(), QStringLiteral("C:"));
        QCOMPARE(f.directoryChanges, 1);
        QCOMPARE(f.engine.context().mainLink.LastStrukturNo, 0);
    }

    void folderAsLevels()
    {
        EngineFixture f;
        TestEnv::makeFolders(QStringLiteral("C:\\Data\\Bilag\\2024"));
        // Returns the path as given, trailing backslash included, and sets DirMappe to it.
        QCOMPARE(f.engine.udfoldMappe(QStringLiteral("C:\\Data\\Bilag\\")), QStringLiteral("C:\\Data\\Bilag\\"));
        QCOMPARE(f.engine.DirMappe(), QStringLiteral("C:\\Data\\Bilag\\"));
        QCOMPARE(f.engine.context().mainLink.LastStrukturNo, 1);
        QCOMPARE(EngineFixture::captions(f.s1), QStringList{"System (C:)"});
        QTreeWidgetItem *bilag = EngineFixture::node(f.s1, QStringLiteral("Bilag"));
        QCOMPARE(bilag->parent()->text(0), QStringLiteral("Data"));
        QCOMPARE(bilag->childCount(), 0); // only the folder and its ancestors
        // The last-structure file lists each level from the drive down, one per line.
        QCOMPARE(platform::readLines(f.engine.LastStruktur()), (QStringList{"C:", "C:\\Data", "C:\\Data\\Bilag"}));
    }
};

QTEST_MAIN(TestTrees)
#include "tst_trees.moc"
