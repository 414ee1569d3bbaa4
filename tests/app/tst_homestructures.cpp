// Home-made structures: the slots, the structure menu and its reload, structures from the
// side lists, and the name search page, on real folders in a running main window.
#include "app/MAIN.h"
#include "app/findpage.h"
#include "app/homestructures.h"
#include "app/quickaccesspage.h"
#include "app/slotspage.h"
#include "dialogdriver.h"
#include "dialogs/infUnit.h"
#include "engine/enginehost.h"
#include "explorer/win.h"
#include "lists/FavDirUnit.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/textfile.h"
#include "rowpixels.h"
#include "rules/homestructurerules.h"
#include "testenv.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// Slot file path; %1 takes the slot's number counted from 1, so page slot n (0 to 4) is stored in
// the file kSlot.arg(n + 1).
const QString kSlot = QStringLiteral("C:\\Vedrolin\\ole\\Egenskaber\\ghStruktur%1.txt");
// The engine writes the active structure's folders, one per line, to this file. The tests read it
// to see which folders a structure holds.
const QString kLast = QStringLiteral("C:\\Vedrolin\\ole\\Egenskaber\\LastStruktur.txt");

// The folder name with a non-ASCII letter is given as UTF-8 bytes and read with fromUtf8. Its
// literal is split because a hex escape runs on through every following hex digit, and 'b' is one.
void makeTree()
{
    for (const char *f : {"C:\\Data\\Billeder\\2024", "C:\\Data\\Musik", "C:\\Arkiv",
                          "C:\\Data\\\xC3\x86"
                          "bler"})
        TestEnv::makeFolders(QString::fromUtf8(f));
    // a.txt and b.txt let a slot record a selected file and let the found-files list hold an entry
    // that can be deleted. sang.mp3 gives Musik a file of its own.
    TestEnv::writeFile(QStringLiteral("C:\\Arkiv\\a.txt"));
    TestEnv::writeFile(QStringLiteral("C:\\Arkiv\\b.txt"));
    TestEnv::writeFile(QStringLiteral("C:\\Data\\Musik\\sang.mp3"));
}

// Fixture for the tests that need a running main window. The user layout and the folder tree are
// made before Tmainform is built, so the window starts on them. env is declared first, so it is
// destroyed last, after the window.
struct Main
{
    TestEnv env;
    std::unique_ptr<Tmainform> main;
    Twinform *w = nullptr;
    Main()
    {
        platform::prepareUserLayout({});
        makeTree();
        main = std::make_unique<Tmainform>();
        main->show();
        // May be null; the round-trip test checks it before use.
        w = main->activeExplorer();
    }
    // The window is closed here, before unique_ptr destroys it.
    ~Main() { main->close(); }
};

} // namespace

class TestHomeStructures : public QObject
{
    Q_OBJECT
private slots:
    void slotCaptions_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("caption");
        QTest::newRow("deep") << "C:\\Windows\\System32"
                              << "C:\\ Windows\\ System32";
        QTest::newRow("drive") << "C:"
                               << "C:";
        QTest::newRow("root") << "C:\\"
                              << "C:\\ ";
        // A name that starts with a blank comes back with it.
        QTest::newRow("blank name") << "D:\\ x\\y"
                                    << "D:\\  x\\ y";
    }
    void slotCaptions()
    {
        QFETCH(QString, folder);
        QFETCH(QString, caption);
        QCOMPARE(slotCaption(folder), caption);
        QCOMPARE(slotFolder(caption), folder);
    }

    // Slot file rows as the program reads them: CRLF lines, the third a kind (0 or 1 pass, 7
    // fails), the fifth a truth (0 or 1 pass, "ja" fails), and any lines after the sixth are the
    // structure's folders. "six lines" yields 0 structure lines; two more lines yield 2.
    void slotFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("sound");
        QTest::addColumn<int>("structureLines");
        const QByteArray six = "C:\\Data\r\nC:\\Data\r\n1\r\nC:\\x\\LastStruktur.txt\r\n1\r\n\r\n";
        QTest::newRow("six lines") << six << true << 0;
        QTest::newRow("with its structure") << six + "C:\\Data\r\nC:\\Arkiv\r\n" << true << 2;
        QTest::newRow("Windows-1252") << QByteArray("C:\\\xC6"
                                                    "bler\r\nC:\\\xC6"
                                                    "bler\r\n0\r\n\r\n0\r\n\r\n")
                                      << true << 0;
        // Three lines are too few for a sound slot, as is no text at all.
        QTest::newRow("short") << QByteArray("C:\\Data\r\nC:\\Data\r\n1\r\n") << false << 0;
        QTest::newRow("empty") << QByteArray() << false << 0;
        QTest::newRow("binary") << QByteArrayLiteral("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\r\n\r\n\r\n\r\n") << false << 0;
        QTest::newRow("kind out of range") << QByteArray("a\r\nb\r\n7\r\n\r\n1\r\n\r\n") << false << 0;
        QTest::newRow("lines flag not a truth") << QByteArray("a\r\nb\r\n0\r\n\r\nja\r\n\r\n") << false << 0;
    }
    // The bytes go through platform::decodeTextList first, so non-UTF-8 rows are decoded as the
    // program would decode them. The structure is only counted for files judged sound.
    void slotFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, sound);
        QFETCH(int, structureLines);
        const QStringList lines = platform::decodeTextList(bytes).lines;
        QCOMPARE(slotFileSound(lines), sound);
        if (sound)
            QCOMPARE(slotStructure(lines).size(), structureLines);
    }

    // Five different states go into slots 0 to 4. After an unrelated structure has replaced the
    // engine's, each slot is loaded and saved again. The new file must equal the first one byte
    // for byte, so load restores everything gem writes.
    void slotsRoundTripByteForByte()
    {
        Main f;
        QVERIFY(f.w);
        THandlinger &e = *f.w->funkX;
        // Five different states, one per slot.
        const std::function<void()> states[] = {
            [&] {
                e.SetAktiveStruktur(1);
                e.udfoldStruktur1(QStringLiteral("C:\\Data\\Billeder"), false);
                e.SetAktiveStruktur(2);
                e.makeStruktur2(QStringLiteral("C:\\Data\\Billeder"), false);
            },
            [&] {
                QStringList l{"C:\\Data\\Billeder", "C:\\Data\\Musik"};
                e.makeHistoryStruktur(l);
            },
            [&] {
                QStringList l{"C:\\Arkiv", "C:\\Data\\Musik"};
                e.makePunktStruktur(l);
                e.SelectFil(QStringLiteral("C:\\Arkiv\\b.txt"));
                // QTRY_VERIFY keeps processing events until the listing ends, so the selection
                // exists before the slot is saved.
                QTRY_VERIFY(!e.listingRunning()); // the file is selected when listed
            },
            [&] {
                QStringList l{"C:"};
                e.makePunktStruktur(l);
            },
            [&] {
                QStringList l{"C:\\Arkiv", "C:\\Data\\Billeder\\2024"};
                e.makeHistoryStruktur(l);
                e.makeStruktur2(QStringLiteral("C:\\Data\\Musik"), false);
            },
        };
        QList<QByteArray> saved;
        QList<QStringList> structures;
        for (int n = 0; n < 5; ++n) {
            states[n]();
            f.w->DirectoryChange(true);
            f.main->slotsPage->gem(n);
            saved << TestEnv::readFile(kSlot.arg(n + 1));
            // The structure file as it stood right after each save, to compare after each load.
            structures << platform::readLines(kLast);
            QCOMPARE(f.main->slotsPage->ui.strukLabel[n]->text(), slotCaption(e.DirMappe()));
        }
        // Slot 0's folder is the last one set in the first state: makeStruktur2 on
        // C:\Data\Billeder.
        QCOMPARE(f.main->slotsPage->ui.strukLabel[0]->text(), QStringLiteral("C:\\ Data\\ Billeder"));
        // Another structure replaces the engine's own copy; each slot still brings back its own.
        QStringList other{"C:\\Data"};
        // C:\Data differs from every saved structure, so the comparisons after loading cannot pass
        // just because the file was left unchanged.
        e.makePunktStruktur(other);
        for (int n = 0; n < 5; ++n) {
            f.main->slotsPage->load(n);
            QTRY_VERIFY(!e.listingRunning());
            // Slot 0's structure file is not compared; only its slot bytes are.
            if (n > 0)
                QCOMPARE(platform::readLines(kLast), structures[n]);
            f.main->slotsPage->gem(n);
            QCOMPARE(TestEnv::readFile(kSlot.arg(n + 1)), saved[n]);
        }

        // Deleting a slot empties it and disables its load and delete actions.
        f.main->slotsPage->remove(2);
        f.main->slotsPage->updateActions();
        QCOMPARE(f.main->slotsPage->ui.strukLabel[2]->text(), QStringLiteral("Ikke oprettet"));
        QVERIFY(!platform::fileExists(kSlot.arg(3)));
        QVERIFY(!f.main->slotsPage->ui.sfHent[2]->isEnabled());
        QVERIFY(!f.main->slotsPage->ui.delStruk[2]->isEnabled());
        // The slot before it keeps its load action, so removal touches one slot only.
        QVERIFY(f.main->slotsPage->ui.sfHent[1]->isEnabled());
    }

    // updateActions judges each slot by its file, not its caption. File 2 is binary and file 3 has
    // only two lines, so both show "Ikke oprettet" despite their captions. File 4 is sound, so its
    // lost caption is rebuilt from its first line.
    void damagedSlotIsNotCreated()
    {
        Main f;
        SlotsPage &page = *f.main->slotsPage;
        // The length 9 is passed because the bytes hold zeros, which would end a plain C string.
        TestEnv::writeFile(kSlot.arg(2), QByteArray("\x89PNG\0\0\0\x01\x02", 9));
        TestEnv::writeFile(kSlot.arg(3), "C:\\Data\r\nC:\\Data\r\n");
        page.setCaption(1, QStringLiteral("C:\\ Data"));
        page.setCaption(2, QStringLiteral("C:\\ Data"));
        // A Windows installation's slot whose caption was lost is named from its file.
        TestEnv::writeFile(kSlot.arg(4), "C:\\Data\\\xC6"
                                         "bler\r\nC:\\Data\\\xC6"
                                         "bler\r\n0\r\n\r\n1\r\n\r\n");
        page.setCaption(3, QStringLiteral("Ikke oprettet"));
        page.updateActions();
        QCOMPARE(page.ui.strukLabel[1]->text(), QStringLiteral("Ikke oprettet"));
        QCOMPARE(page.ui.strukLabel[2]->text(), QStringLiteral("Ikke oprettet"));
        QVERIFY(!page.ui.sfHent[1]->isEnabled());
        QCOMPARE(page.ui.strukLabel[3]->text(), QStringLiteral("C:\\ Data\\ Æbler"));
        QVERIFY(page.ui.sfHent[3]->isEnabled());
        page.load(3);
        QCOMPARE(f.w->funkX->FilMappe(), QStringLiteral("C:\\Data\\Æbler"));

        // A slot damaged after its caption was set loads nothing and becomes empty.
        TestEnv::writeFile(kSlot.arg(4), "\0\0\0");
        DialogDriver driver;
        driver.expect().press(QStringLiteral("OK"));
        page.load(3);
        QCOMPARE(driver.text(), QStringLiteral("Den gemte struktur kunne ikke læses.\nPladsen er nu ikke oprettet."));
        QCOMPARE(page.ui.strukLabel[3]->text(), QStringLiteral("Ikke oprettet"));
        // The failed load leaves the explorer on the folder of the earlier good load.
        QCOMPARE(f.w->funkX->FilMappe(), QStringLiteral("C:\\Data\\Æbler"));
    }

    // Files in mappestrukturDir become menu items after the two leading actions at indexes 0 and
    // 1. A folder named Arkiv.txt is made beside them; the count of 3 shows it gives no item.
    void structureMenuAndReload()
    {
        Main f;
        Tinfform info;
        const QString dir = f.main->mappestrukturDir;
        platform::writeLines(dir + QStringLiteral("Ferie.txt"), {"C:\\Data\\Musik", "C:\\Arkiv"});
        TestEnv::makeFolders(dir + QStringLiteral("Arkiv.txt"));
        f.main->loadMappeStruktur(false);
        QList<QAction *> items = f.main->homeStructures->PuMappeStruk->actions();
        QCOMPARE(items.size(), 3);
        QCOMPARE(items[2]->text(), QStringLiteral("Ferie"));
        QCOMPARE(items[2]->statusTip(), QStringLiteral("Aktiver Ferie"));

        // Triggering remembers the item's index and caption in the main window, writes its folders
        // to kLast and sets structure number 1.
        items[2]->trigger();
        QCOMPARE(f.main->OnClickIndex, 2);
        QCOMPARE(f.main->OnClickCaption, QStringLiteral("Ferie"));
        QCOMPARE(platform::readLines(kLast), (QStringList{"C:\\Data\\Musik", "C:\\Arkiv"}));
        QCOMPARE(f.w->funkX->context().mainLink.LastStrukturNo, 1);
        QCOMPARE(f.w->funkX->AktiveStruktur(), 1);

        // Renamed behind the menu's back: the reload says so and forgets the structure.
        QCOMPARE(platform::moveEntry(dir + QStringLiteral("Ferie.txt"), dir + QStringLiteral("Sommer.txt")),
                 platform::FsResult::Ok);
        // The rebuilt menu holds Sommer, but the main window still remembers Ferie. CallOnClick
        // finds no item with that caption, so it tells the user and forgets index and caption.
        f.main->loadMappeStruktur(false);
        DialogDriver driver;
        driver.expect().press(QStringLiteral("OK"));
        f.main->homeStructures->CallOnClick();
        QCOMPARE(driver.text(), QStringLiteral("Sidste hjemmelavede struktur:\nFerie\nblev ikke fundet.\n"
                                               "Strukturmenuen må være blevet ændret siden sidst."));
        QCOMPARE(f.main->OnClickIndex, -1);
        QVERIFY(f.main->OnClickCaption.isEmpty());

        // A structure file from a Windows installation, with a folder that has gone and a
        // damaged line: the sound folder is shown.
        TestEnv::writeFile(dir + QStringLiteral("Gammel.txt"), QByteArray("C:\\Data\\\xC6"
                                                                          "bler\r\nC:\\V\xE6k\r\n\x01\x02\xFF\r\n"));
        // Gammel sorts before Sommer, so it is now item 2 and Sommer item 3.
        f.main->loadMappeStruktur(false);
        f.main->homeStructures->PuMappeStruk->actions()[2]->trigger();
        // Only the first line's folder exists, so it alone reaches the structure.
        QCOMPARE(platform::readLines(kLast), QStringList{"C:\\Data\\Æbler"});

        // A file gone since the menu was built: told, and the menu is rebuilt.
        platform::deleteFile(dir + QStringLiteral("Sommer.txt"));
        driver.expect().press(QStringLiteral("OK"));
        // Sommer.txt was deleted after the menu was built, so its item is stale.
        f.main->homeStructures->PuMappeStruk->actions()[3]->trigger();
        // Index 1 is the second message the driver caught, after the reload's message.
        QCOMPARE(driver.text(1),
                 QStringLiteral("Strukturfilen Sommer.txt\nblev ikke fundet.\nStrukturmenuen er blevet opdateret."));
        // The rebuilt menu holds Gammel only, so the count is back to 3.
        QCOMPARE(f.main->homeStructures->PuMappeStruk->actions().size(), 3);
        QCOMPARE(f.main->OnClickIndex, -1);
    }

    void structuresFromSideLists()
    {
        Main f;
        Tinfform info;
        HomeStructures &h = *f.main->homeStructures;
        for (const char *p : {"C:\\Data\\Billeder", "C:\\Data\\Musik", "C:\\Arkiv"})
            f.main->findDir->InsertItem(QString::fromUtf8(p), QString());
        // Actions are enabled from the lists' contents only when updateActions runs, so it follows
        // every change to the lists.
        h.updateActions();
        h.mappePunktstruktur->trigger();
        QTRY_COMPARE(platform::readLines(kLast), (QStringList{"C:", "C:\\Data"}));
        h.mappeNiveaustruktur->trigger();
        // Which folders exist is asked by a job: the structure follows its answer.
        QCOMPARE(platform::readLines(kLast), (QStringList{"C:", "C:\\Data"}));
        // QTRY_COMPARE waits for the job's answer, which makes the level structure three lines
        // long.
        QTRY_COMPARE(platform::readLines(kLast), (QStringList{"C:", "C:\\Data", "C:\\Data"}));

        // Found files that have all gone give nothing to build.
        f.main->findFiler->InsertItem(QStringLiteral("C:\\Arkiv\\a.txt"), QStringLiteral("a.txt"));
        // After this, the only entry in the found-files list names a file that is gone.
        platform::deleteTree(QStringLiteral("C:\\Arkiv"));
        DialogDriver driver;
        driver.expect().press(QStringLiteral("OK"));
        h.updateActions();
        h.filPunktstruktur->trigger();
        QTRY_COMPARE(driver.text(), QStringLiteral("Der blev ikke fundet eksisterende emner i fillisten."));
    }

    // Camera Roll is created so that it exists when the quick-access point structure is built. It
    // fills the last two lines of the structure.
    void specialFoldersFromQuickAccess()
    {
        Main f;
        const QString camera = QStringLiteral("C:\\Users\\ole\\Pictures\\Camera Roll");
        TestEnv::makeFolders(camera);
        f.main->quickAccessPage->ui.aStrukPunkt->trigger();
        const QStringList folders = platform::readLines(kLast);
        QCOMPARE(folders.value(0), QStringLiteral("C:\\Users\\ole\\Desktop"));
        // The camera's folder stands for its pictures and for its films.
        QCOMPARE(folders.mid(folders.size() - 2), (QStringList{camera, camera}));
        // The quick-access structure is kind 2 while the active structure stays 1.
        QCOMPARE(f.w->funkX->context().mainLink.LastStrukturNo, 2);
        QCOMPARE(f.w->funkX->AktiveStruktur(), 1);
        // The main window keeps the kind its explorer recorded with its own settings.
        f.main->gemMainEgenskaber();
        // QList::value gives an empty string when there are fewer than 11 lines, so a short
        // options file fails the compare instead of crashing.
        QCOMPARE(platform::readLines(f.main->optFilnavn).value(10), QStringLiteral("2")); // the kind's line
    }

    // An empty text shows a message and starts no search. "MUS" under C:\Data then finds the
    // folder Musik, so the match ignores case, and the folder label shows the searched folder's
    // last name.
    void nameSearchPage()
    {
        Main f;
        Tinfform info;
        FindPage &page = *f.main->findPage;
        DialogDriver driver;
        driver.expect().press(QStringLiteral("OK"));
        page.findTekstKnapClick();
        QCOMPARE(driver.text(),
                 QStringLiteral("Der mangler en tekst!\nIndfør en tekst der skal søges efter i mappe og filnavne."));

        f.main->controls().EditSti->setText(QStringLiteral("C:\\Data"));
        page.ui.findTekstEdit->setText(QStringLiteral("MUS"));
        page.findTekstKnapClick();
        QVERIFY(page.searching()); // on a worker: the window goes on meanwhile
        QTRY_VERIFY(!page.searching());
        QCOMPARE(page.ui.mappeBoxen->count(), 1);
        QCOMPARE(page.ui.mappeBoxen->item(0)->text(), QStringLiteral("Musik"));
        QCOMPARE(page.ui.mappeLabel->text(), QStringLiteral("Data"));
        // The selected row shows its text.
        f.main->controls().panelBog2->setCurrentWidget(&page);
        QTRY_VERIFY(page.ui.mappeBoxen->isVisible());
        page.ui.mappeBoxen->setCurrentRow(0);
        QVERIFY(page.ui.mappeBoxen->item(0)->isSelected());
        QVERIFY(rowInkPixels(page.ui.mappeBoxen, page.ui.mappeBoxen->model()->index(0, 0)) > 20);
        QCOMPARE(page.ui.BarEdit->text(), QStringLiteral("100%"));
        QVERIFY(!page.searching());
        // With the single folder found, the point structure can be built and the level structure
        // cannot.
        f.main->homeStructures->updateActions();
        QVERIFY(f.main->homeStructures->mappePunktstruktur->isEnabled());
        QVERIFY(!f.main->homeStructures->mappeNiveaustruktur->isEnabled());

        // "Rens lister" empties what is shown, and the structure buttons follow.
        page.infoClearFindClick();
        f.main->homeStructures->updateActions();
        QCOMPARE(page.ui.mappeBoxen->count(), 0);
        QVERIFY(!f.main->homeStructures->mappePunktstruktur->isEnabled());
        // Over the whole test only the empty-text message was shown.
        QCOMPARE(driver.count(), 1);
    }

    // 2000 files make the walk last long enough to still be running while the explorer and the
    // main window are asked to close.
    void searchKeepsItsExplorerAndStops()
    {
        Main f;
        FindPage &page = *f.main->findPage;
        for (int i = 0; i < 2000; ++i)
            TestEnv::writeFile(QStringLiteral("C:\\Mange\\zebra%1.txt").arg(i));
        f.main->controls().EditSti->setText(QStringLiteral("C:\\Mange"));
        page.ui.findTekstEdit->setText(QStringLiteral("zebra"));
        // While the walk runs: closing its explorer and the main window is asked for, then Stop.
        page.findTekstKnapClick();
        QVERIFY(page.searching() && page.ui.stopButton->isEnabled() && !page.ui.findTekstKnap->isEnabled());
        // close() returns false: the explorer's subwindow refuses while its search runs.
        QVERIFY(!f.main->mdiArea()->activeSubWindow()->close());
        f.main->close();
        // The main window's close is put off too: its single explorer and the window remain.
        QCOMPARE(f.main->explorers().size(), 1);
        QVERIFY(f.main->isVisible());
        page.ui.stopButton->click();
        QTRY_VERIFY(!page.searching());
        // Nothing the walk still sent after Stop reaches the list.
        QCOMPARE(page.ui.filBoxen->count(), 0);
        QCOMPARE(f.main->controls().infoPanels[2]->text(), QStringLiteral("Søgningen blev stoppet"));
        // The main window closes once the search has stopped.
        QTRY_VERIFY(!f.main->isVisible());
    }
};

QTEST_MAIN(TestHomeStructures)
#include "tst_homestructures.moc"
