// Properties of files, folders and drives, written into the properties dialog.
#include "childprocess.h"
#include "dialogdriver.h"
#include "enginefixture.h"

#include "dialogs/Fil_info.h"
#include "dialogs/enginedialogs.h"
#include "engine/helpers.h"
#include "platform/drives.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/pathmap.h"
#include "trees/FilMappeInfo.h"
#include "trees/treeicons.h"

#include <QCheckBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The picture of the given size inside an icon file of the installation.
QImage iconFilePicture(const QString &winPath, int size)
{
    // The drive-letter path is mapped to the host file system and read as ICO whatever its name
    // says. An icon file holds several pictures, so each one is visited in turn.
    QImageReader reader(QFile::decodeName(platform::toHost(winPath)), "ICO");
    for (int i = 0; i < reader.imageCount(); ++i) {
        reader.jumpToImage(i);
        const QImage image = reader.read();
        // The first picture whose width equals size wins. For size 32 the 32-pixel entry is taken
        // even when a 16- or 48-pixel entry comes first. The result is converted to ARGB32 because
        // the caller converts the dialog's pixmap the same way, so the comparison is about pixels
        // and not about formats.
        if (image.width() == size)
            return image.convertToFormat(QImage::Format_ARGB32);
    }
    // A null image comes back when no entry has the asked width, so a comparison against it fails
    // rather than passing by accident.
    return {};
}

// The properties dialog of the engine, hidden until a test asks for it.
struct Fixture : EngineFixture
{
    // This default member initialiser runs after the EngineFixture base is built, so engine
    // already exists when the dialog is fetched for it.
    Tfilinfoform *form = propertiesDialog(&engine);

    Fixture()
    {
        // Every test starts with the installation's layout in place. The icon checks read their
        // expected pictures from that layout.
        platform::prepareUserLayout({}); // C:\Vedrolin\Program with its icons
        // The dialog starts hidden, so each isVisible check reflects what the engine did in this
        // test alone.
        form->hide();
    }
    // The dialog is hidden again on the way out, so a window shown by one test does not carry over
    // into the next.
    ~Fixture() { form->hide(); }

    // A folder node of the active tree, selected.
    void selectFolderNode(const QString &caption, const QString &mappe, int tree = 2)
    {
        // A tree value of 1 picks s1 and any other value picks s2.
        QTreeWidget *t = tree == 1 ? s1 : s2;
        auto *node = new QTreeWidgetItem(QStringList{caption});
        // The record carries the folder path, no file name and kindFolder. This is the data that
        // showMappeInfo reads from the selected node.
        node->setData(0, StrukturRole, QVariant::fromValue(StrukturRec{mappe, {}, kindFolder}));
        t->addTopLevelItem(node);
        t->setCurrentItem(node);
        // The node is made current first and the tree is activated after, so the active tree
        // already holds the selection when the engine looks at it.
        engine.SetAktiveStruktur(tree);
    }
};

} // namespace

// Each slot builds its own Fixture or TestEnv, so no state passes from one test to the next.
class TestProperties : public QObject
{
    Q_OBJECT
private slots:
    // The rows fix the text's shape: a kind word, a colon, the extension in upper case, then
    // "-fil" and the extension as written in brackets. An unknown kind drops the prefix, and a
    // name without a dot gives "-fil (.)". Only the text after the last dot counts, so
    // arkiv.tar.gz becomes GZ.
    void kindText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::newRow("text") << "brev.txt"
                              << "Tekstfil: TXT-fil (.txt)";
        // The bracketed part is lower case even though the name ends in MP4, so the case of the
        // extension never changes the text.
        QTest::newRow("upper case") << "Ferie.MP4"
                                    << "Videofil: MP4-fil (.mp4)";
        QTest::newRow("ts video") << "optagelse.ts"
                                  << "Videofil: TS-fil (.ts)";
        QTest::newRow("music") << "sang.m4a"
                               << "Musikfil: M4A-fil (.m4a)";
        QTest::newRow("picture") << "foto.jpeg"
                                 << "Billedfil: JPEG-fil (.jpeg)";
        QTest::newRow("web") << "side.htm"
                             << "Webfil: HTM-fil (.htm)";
        QTest::newRow("script") << "a.vbs"
                                << "Scriptfil: VBS-fil (.vbs)";
        QTest::newRow("wsf") << "a.wsf"
                             << "Window script fil: WSF-fil (.wsf)";
        QTest::newRow("pascal") << "unit.pas"
                                << "Delphi/Pascalfil: PAS-fil (.pas)";
        QTest::newRow("shortcut") << "x.lnk"
                                  << "Genvej: LNK-fil (.lnk)";
        QTest::newRow("unknown kind") << "rapport.docx"
                                      << "DOCX-fil (.docx)";
        QTest::newRow("no extension") << "README"
                                      << "-fil (.)";
        QTest::newRow("last dot counts") << "arkiv.tar.gz"
                                         << "GZ-fil (.gz)";
    }
    void kindText()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        // fileKindText works on the bare name alone, so no file has to exist for this check.
        QCOMPARE(fileKindText(name), kind);
    }

    // An extension with its own icon file gets that file, and a known kind falls back to the icon
    // for its kind. Anything else, the empty extension included, gets ukendt_ikon.ico.
    void iconChoice_data()
    {
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("icon");
        QTest::newRow("own icon") << "txt"
                                  << "txt_ikon.ico";
        QTest::newRow("video kind") << "m4v"
                                    << "film_ikon.ico";
        QTest::newRow("music kind") << "mp3"
                                    << "musik_ikon.ico";
        QTest::newRow("picture kind") << "tiff"
                                      << "billeder_ikon.ico";
        QTest::newRow("unknown") << "xyz"
                                 << "ukendt_ikon.ico";
        QTest::newRow("no extension") << ""
                                      << "ukendt_ikon.ico";
    }
    void iconChoice()
    {
        QFETCH(QString, ext);
        QFETCH(QString, icon);
        // TestEnv gives the test its own file system, so the icon files written below vanish when
        // it goes out of scope.
        TestEnv env;
        const QString dir = QStringLiteral("C:\\Ikoner\\");
        // All five candidate files exist, so the choice is decided by the extension alone and not
        // by which files happen to be present.
        for (const char *name :
             {"txt_ikon.ico", "film_ikon.ico", "musik_ikon.ico", "billeder_ikon.ico", "ukendt_ikon.ico"})
            TestEnv::writeFile(dir + QLatin1String(name));
        QCOMPARE(extensionIconFile(dir, ext), dir + icon);
    }

    // Every icon the choice can name is in the installation and can be read.
    void installedIconsLoad()
    {
        // This reads the shipped icon folder under the source program directory, not the test
        // environment, so it checks the files that the choice can actually name.
        const QDir dir(QFile::decodeName(TestEnv::sourceProgramDir() + "/Ikoner"));
        for (const char *name : {"ukendt", "film", "musik", "billeder", "txt", "html", "exe"}) {
            QImage image(dir.filePath(QLatin1String(name) + QStringLiteral("_ikon.ico")), "ICO");
            QVERIFY2(!image.isNull(), name);
            // A width of at least 16 rules out a file that decodes to an empty or degenerate
            // picture.
            QVERIFY(image.width() >= 16);
        }
    }

    void fileInfo()
    {
        Fixture f;
        const QString file = QStringLiteral("C:\\Data\\brev.txt");
        // 1536 bytes is 1.5 × 1024. The dialog must show that as "1,50 KB (1.536 bytes)", with a
        // comma for decimals and a dot for thousands.
        TestEnv::writeFile(file, QByteArray(1536, 'x'));
        // A .hidden file in the folder that lists brev.txt makes the file count as hidden.
        // cbHidden is checked against this below.
        TestEnv::writeFile(QStringLiteral("C:\\Data\\.hidden"), "brev.txt\n");
        QCOMPARE(platform::setReadOnly(file, true), platform::FsResult::Ok);
        // The button is disabled first, so the later isEnabled check proves that showing the file
        // enabled it again.
        f.form->aAnvend->setEnabled(false);

        // The driver has no queued answers, so the count of 0 below proves that showing the file
        // raised no message box.
        DialogDriver driver;
        f.engine.showFileInfo(file);
        QCOMPARE(driver.count(), 0);
        Tfilinfoform *d = f.form;
        QVERIFY(d->isVisible());
        // The properties window is modeless, so the user can go on working in the trees while it
        // is open.
        QVERIFY(!d->isModal());
        QCOMPARE(d->windowTitle(), QStringLiteral("Fil egenskaber"));
        // Page numbers and pages belong together: file uses 0 and side1, drive uses 1 and Side2,
        // folder uses 2 and Side3.
        QCOMPARE(d->SideNummer, 0);
        QCOMPARE(d->Bog->currentWidget(), d->side1);
        QCOMPARE(d->Filnavn, file);
        QCOMPARE(d->EditFilnavn->text(), QStringLiteral("brev.txt"));
        // The path label keeps its trailing backslash, unlike the folder location label in
        // folderInfo.
        QCOMPARE(d->EditPath->text(), QStringLiteral("C:\\Data\\"));
        QCOMPARE(d->LabelFiltype->text(), QStringLiteral("Tekstfil: TXT-fil (.txt)"));
        QCOMPARE(d->LabelSize->text(), QStringLiteral("1,50 KB (1.536 bytes)"));
        QVERIFY(d->cbReadOnly->isChecked());
        QVERIFY(d->cbHidden->isChecked());
        // The engine's ticks count as changes: the attribute button is ready again.
        QVERIFY(d->aAnvend->isEnabled());
        // The icon file's own 32-pixel picture, not a smaller one blown up.
        QCOMPARE(d->ikonBox->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                 iconFilePicture(f.engine.info().ikonDir + QStringLiteral("txt_ikon.ico"), 32));
        // The file was written moments ago, so the expected date texts are derived from the file's
        // own times read back, not fixed in advance.
        platform::EntryInfo info;
        QVERIFY(platform::entryInfo(file, info));
        QCOMPARE(d->LabelForandret->text(), dateTimeText(info.modified()));
        // Only the short date must appear, because the creation label may hold more than the date.
        QVERIFY(d->LabelOprettet->text().contains(QLocale().toString(info.created().date(), QLocale::ShortFormat)));
        QVERIFY(!d->LabelAabnet->text().isEmpty());
    }

    void fileInfoFailures_data()
    {
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<bool>("withIcons");
        QTest::newRow("file vanished") << false << true;
        QTest::newRow("icon missing") << true << false;
    }
    // Both rows, a missing file and a missing icon, end with the same message and a hidden form.
    void fileInfoFailures()
    {
        QFETCH(bool, withFile);
        QFETCH(bool, withIcons);
        Fixture f;
        const QString file = QStringLiteral("C:\\brev.txt");
        if (withFile)
            TestEnv::writeFile(file);
        if (!withIcons)
            f.engine.info().ikonDir = QStringLiteral("C:\\tom\\");
        // The form is shown first, so the isVisible check at the end proves the failure hid it.
        f.form->show();
        DialogDriver driver;
        // A queued OK answers the message box, so the test does not block on it.
        driver.expect().press(QStringLiteral("OK"));
        f.engine.showFileInfo(file);
        QCOMPARE(driver.count(), 1);
        QCOMPARE(driver.text(), QStringLiteral("Der opstod en fejl.\nFilen er muligvist i brug."));
        QVERIFY(!f.form->isVisible());
    }

    // The expected total is 1000 + 24 + 500 + 12 = 1536 bytes. The four files include the hidden
    // .skjult and the files in nested folders.
    void folderInfo()
    {
        Fixture f;
        TestEnv::writeFile(QStringLiteral("C:\\Data\\Bilag\\a.txt"), QByteArray(1000, 'a'));
        TestEnv::writeFile(QStringLiteral("C:\\Data\\Bilag\\.skjult"), QByteArray(24, 'b'));
        TestEnv::writeFile(QStringLiteral("C:\\Data\\Bilag\\2024\\b.txt"), QByteArray(500, 'c'));
        TestEnv::writeFile(QStringLiteral("C:\\Data\\Bilag\\2024\\Q1\\c.txt"), QByteArray(12, 'd'));
        // An empty folder still counts as a folder in the contents text.
        TestEnv::makeFolders(QStringLiteral("C:\\Data\\Bilag\\tom"));
        // A link back up must neither loop nor be counted twice.
        QCOMPARE(platform::createLink(f.env.hostOf(QStringLiteral("C:\\Data\\Bilag")),
                                      QStringLiteral("C:\\Data\\Bilag\\2024\\op")),
                 platform::FsResult::Ok);
        // The default tree argument is 2, so the folder is selected in s2 and s2 becomes active.
        f.selectFolderNode(QStringLiteral("Bilag"), QStringLiteral("C:\\Data\\Bilag"));

        f.engine.showMappeInfo();
        Tfilinfoform *d = f.form;
        QVERIFY(d->isVisible());
        QCOMPARE(d->windowTitle(), QStringLiteral("Mappe egenskaber"));
        QCOMPARE(d->SideNummer, 2);
        QCOMPARE(d->Bog->currentWidget(), d->Side3);
        QCOMPARE(d->EditMappenavn->text(), QStringLiteral("Bilag"));
        // The location is the parent folder without a trailing backslash.
        QCOMPARE(d->LabelPlacering->text(), QStringLiteral("C:\\Data"));
        // Counted on a worker: the totals follow.
        QTRY_VERIFY(!f.engine.countRunning());
        // The expected text comes from the same SizeTekst formatter, so this compares the byte
        // total and not the formatting.
        QCOMPARE(d->LabelMappeSize->text(), SizeTekst(1536));
        // Folders: 2024, Q1, tom and the link (listed, not entered).
        QCOMPARE(d->LabelMappeIndhold->text(), QStringLiteral("4 filer, 4 mapper"));
        QVERIFY(!d->LabeloprettelsesDato->text().isEmpty());
    }

    // Of the 12000 files, the even i go in the root and the odd i go in sub, so 6000 each. All are
    // empty, which gives 0 bytes, and sub is the one folder.
    void folderInfoCountsWithSeparators()
    {
        Fixture f;
        const QByteArray root = f.env.hostOf(QStringLiteral("C:\\Stor"));
        QDir().mkpath(QFile::decodeName(root + "/sub"));
        for (int i = 0; i < 12000; ++i) {
            // i % 2 is 1 for odd i, which sends those files into sub.
            QFile file(QFile::decodeName(root + (i % 2 ? "/sub/f" : "/f") + QByteArray::number(i)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // This variant uses the folder tree, tree 1, to show that either tree can start the count.
        f.selectFolderNode(QStringLiteral("Stor"), QStringLiteral("C:\\Stor"), 1);
        f.engine.showMappeInfo();
        QTRY_VERIFY(!f.engine.countRunning());
        // 12000 is written with a dot as the thousands separator, so the count's number formatting
        // is checked as well.
        QCOMPARE(f.form->LabelMappeIndhold->text(), QStringLiteral("12.000 filer, 1 mapper"));
        QCOMPARE(f.form->LabelMappeSize->text(), QStringLiteral("0 bytes (0 bytes)"));
    }

    // The what column picks the setup: 0 leaves nothing selected, 1 selects a folder that does not
    // exist, 2 selects a file node and 3 leaves no tree active.
    void folderInfoRefusals_data()
    {
        QTest::addColumn<int>("what");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing selected") << 0 << "Der er ikke valgt en mappe.";
        QTest::newRow("folder gone") << 1 << "Mappen blev ikke fundet.";
        QTest::newRow("a file selected") << 2 << "Mappen blev ikke fundet.";
        QTest::newRow("no tree active") << 3 << "Der er ikke valgt en mappe.";
    }
    void folderInfoRefusals()
    {
        QFETCH(int, what);
        QFETCH(QString, message);
        Fixture f;
        // Tree 2 is active with no node added, which is the "nothing selected" case when what is
        // 0.
        f.engine.SetAktiveStruktur(2);
        if (what == 1)
            f.selectFolderNode(QStringLiteral("Væk"), QStringLiteral("C:\\Væk"));
        if (what == 2) {
            TestEnv::writeFile(QStringLiteral("C:\\a.txt"));
            auto *node = new QTreeWidgetItem(QStringList{QStringLiteral("a.txt")});
            // A node of kindFile has no folder path, so the engine reports the folder as not found
            // rather than as unselected.
            node->setData(0, StrukturRole, QVariant::fromValue(StrukturRec{{}, QStringLiteral("C:\\a.txt"), kindFile}));
            f.s2->addTopLevelItem(node);
            f.s2->setCurrentItem(node);
        }
        if (what == 3) {
            f.selectFolderNode(QStringLiteral("C:"), QStringLiteral("C:"));
            // A node is selected in s2, but active tree 0 means neither tree counts, so the
            // message is the same as when nothing is selected.
            f.engine.SetAktiveStruktur(0);
        }
        DialogDriver driver;
        driver.expect().press(QStringLiteral("OK"));
        f.engine.showMappeInfo();
        QCOMPARE(driver.count(), 1);
        QCOMPARE(driver.text(), message);
        QVERIFY(!f.form->isVisible());
    }

    // The expected label texts for D: are fixed by the fixture's drive set-up: a volume named
    // Data, a local disk, ext4.
    void driveInfo()
    {
        Fixture f;
        f.engine.showDriveInfo(QStringLiteral("D:"));
        Tfilinfoform *d = f.form;
        QVERIFY(d->isVisible());
        QCOMPARE(d->windowTitle(), QStringLiteral("Drev egenskaber"));
        QCOMPARE(d->SideNummer, 1);
        QCOMPARE(d->Bog->currentWidget(), d->Side2);
        QCOMPARE(d->EditDisknavn->text(), QStringLiteral("Data (D:)"));
        QCOMPARE(d->LabelType->text(), QStringLiteral("Lokal disk"));
        QCOMPARE(d->LabelFilsystem->text(), QStringLiteral("ext4"));
        // Space is read through the same platform call as the dialog, so the capacity text can be
        // compared exactly.
        qint64 total = 0, free = 0;
        QVERIFY(platform::diskSpace(QStringLiteral("D:\\"), total, free));
        QVERIFY(total > 0);
        QCOMPARE(d->LabelKapasitet->text(), SizeTekst(total));
        // Free space can shift between two readings, so only the text's ending is checked here.
        QVERIFY(d->LabelFreeSpace->text().endsWith(QStringLiteral(" bytes)")));
        const int used = d->ProgressBar->value();
        // The bar shows used space as a percentage and must stay within 0 to 100.
        QVERIFY(used >= 0 && used <= 100);
    }

    // Used space and the bar follow what the volume holds, as df shows it, not total less
    // what the user may write (that would count the administrator's reserve as used).
    void driveUsageAsDf()
    {
        Fixture f;
        QByteArray output;
        // df reports the host folder behind D:. If df fails or is missing, the test is skipped
        // rather than failed.
        if (runChild(QStringLiteral("df"),
                     {QStringLiteral("-B1"), QStringLiteral("--output=size,used,avail"),
                      QFile::decodeName(f.env.hostOf(QStringLiteral("D:\\")))},
                     &output, nullptr, 10000)
            != 0)
            QSKIP("df cannot be run here");
        const QList<QByteArray> numbers = output.split('\n').value(1).simplified().split(' ');
        QCOMPARE(numbers.size(), 3);
        // -B1 makes df report bytes, in the same unit as the bracketed numbers in the labels.
        const qint64 size = numbers[0].toLongLong(), used = numbers[1].toLongLong(), avail = numbers[2].toLongLong();
        f.engine.showDriveInfo(QStringLiteral("D:"));
        // The disk is shared with other work: allow what may be written between the two looks.
        const auto bytesIn = [](const QLabel *l) {
            const QString t = l->text();
            const int open = t.lastIndexOf(QLatin1Char('('));
            return QLocale().toLongLong(t.mid(open + 1, t.indexOf(QLatin1String(" bytes)"), open) - open - 1));
        };
        // 256 MiB of slack absorbs writes by other processes between df and the dialog.
        constexpr qint64 slack = 256ll * 1024 * 1024;
        // Capacity does not change between the two readings, so it must match df exactly.
        QCOMPARE(bytesIn(f.form->LabelKapasitet), size);
        QVERIFY2(qAbs(bytesIn(f.form->LabelAnvendtSpace) - used) < slack,
                 qPrintable(f.form->LabelAnvendtSpace->text()));
        QVERIFY2(qAbs(bytesIn(f.form->LabelFreeSpace) - avail) < slack, qPrintable(f.form->LabelFreeSpace->text()));
        // The bar must be within one point of used × 100 / size. For used 40 and size 100 the bar
        // may be anywhere from 39 to 41.
        QVERIFY(qAbs(f.form->ProgressBar->value() - double(used) * 100.0 / double(size)) <= 1.0);
    }

    void removableDriveWithoutMedium()
    {
        Fixture f;
        // A removable drive is added whose host folder is then deleted, which stands for a drive
        // without a medium.
        f.env.addDrive(QLatin1Char('E'), platform::DriveType::Removable, QStringLiteral("USB"));
        QVERIFY(QDir(QFile::decodeName(f.env.hostOf(QStringLiteral("E:\\")))).removeRecursively());
        // The name is passed with a trailing backslash, and the type text below shows that the
        // drive is still recognised.
        f.engine.showDriveInfo(QStringLiteral("E:\\"));
        QCOMPARE(f.form->LabelType->text(), QStringLiteral("Flytbar disk"));
        QCOMPARE(f.form->LabelKapasitet->text(), QStringLiteral("0 bytes (0 bytes)"));
        QCOMPARE(f.form->LabelAnvendtSpace->text(), QStringLiteral("0 bytes (0 bytes)"));
        // With a capacity of 0 the bar reads 100, not 0.
        QCOMPARE(f.form->ProgressBar->value(), 100);
    }

    void driveInfoFailure()
    {
        Fixture f;
        f.form->show();
        DialogDriver driver;
        driver.expect().press(QStringLiteral("OK"));
        // An empty drive name gives the general error text and hides the form, which was shown
        // first.
        f.engine.showDriveInfo(QString());
        QCOMPARE(driver.text(), QStringLiteral("Der opstod en fejl."));
        QVERIFY(!f.form->isVisible());
    }
};

QTEST_MAIN(TestProperties)
#include "tst_properties.moc"
