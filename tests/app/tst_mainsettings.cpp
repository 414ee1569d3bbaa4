// The main settings file: defaults, both start-up modes, damaged files, and the window
// taking the settings on at start.
#include "app/MAIN.h"
#include "app/radiogroup.h"
#include "app/styles.h"
#include "explorer/win.h"
#include "platform/environment.h"
#include "platform/textfile.h"
#include "rules/mainsettings.h"
#include "testenv.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QtTest>

// QtTest case for the main settings file; each private slot runs as its own test, and the window
// tests each build a fresh TestEnv so they start without a settings file unless they write one.
class TestMainSettings : public QObject
{
    Q_OBJECT

    static QStringList flexibleFile()
    {
        // Every layout value here differs from what standard mode produces (height 800 against
        // 700, left 10 against 400, top 20 against 160, left panel hidden, left page 2, structure
        // 2, top panel off). A test can therefore see whether a line was kept from the file or
        // replaced.
        MainSettings s;
        s.designName = "Jet";
        s.opstart = 1;
        s.height = 800;
        s.leftPanel = false;
        s.width = 1000;
        s.left = 10;
        s.top = 20;
        s.rightPage = 3;
        s.leftPage = 2;
        s.LastStrukturNo = 2;
        s.fontIndex = 0;
        s.Vistoppanel = false;
        s.maxElementer = 70;
        s.exeProgram = "C:\\Programmer\\vis";
        s.OnClickCaption = "Mine mapper";
        s.slotCaptions[1] = "Arbejde";
        return s.toLines();
    }

private slots:
    void writtenFileHas46LinesAndReadsBack()
    {
        const QStringList lines = flexibleFile();
        QCOMPARE(lines.size(), 46);
        QCOMPARE(lines[0], QStringLiteral("Jet"));
        QCOMPARE(lines[3], QStringLiteral("0"));
        QCOMPARE(lines[19], QStringLiteral("C:\\Programmer\\vis"));
        QCOMPARE(lines[42], QStringLiteral("Arbejde"));
        // Parsing and writing again must give back exactly the same lines, so no field is lost or
        // reordered on a round trip.
        QCOMPARE(MainSettings::fromLines(lines).toLines(), lines);
    }

    void standardModeKeepsOnlyTheSharedLines()
    {
        QStringList lines = flexibleFile();
        // Only the mode line changes. Geometry, panels, pages and the structure number snap back
        // to fixed values, while the lines below stay as in the file.
        lines[1] = "0";
        const MainSettings s = MainSettings::fromLines(lines);
        QCOMPARE(s.height, 700);
        QCOMPARE(s.left, 400);
        QCOMPARE(s.top, 160);
        QVERIFY(s.leftPanel && s.rightPanel);
        QCOMPARE(s.leftPage, 0);
        QCOMPARE(s.LastStrukturNo, 0);
        QVERIFY(s.Vistoppanel);
        // Lines read in both modes still come from the file.
        QCOMPARE(s.fontIndex, 0);
        QCOMPARE(s.maxElementer, 70);
        QCOMPARE(s.slotCaptions[1], QStringLiteral("Arbejde"));
        QCOMPARE(s.designName, QStringLiteral("Jet"));
    }

    void damagedFilesFallBackLineByLine_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << QStringList();
        // Only the design name, the mode and a height. Every missing line must be filled with its
        // default.
        QTest::newRow("short") << QStringList{"Diamond", "1", "900"};
        QStringList garbage = flexibleFile();
        // Height as a word, font index 7 outside 0..2, maximum count -5, and the grid beyond 999
        // cells.
        garbage[2] = "høj";
        garbage[13] = "7";
        garbage[16] = "-5";
        garbage[3] = "ja";
        garbage[24] = "100000"; // a gallery grid of 100000 x 50000 cells would never be laid out
        garbage[25] = "50000";
        QTest::newRow("text where numbers belong") << garbage;
        // Raw bytes go through the same decoding as a real file. Whatever lines result must still
        // parse.
        QTest::newRow("binary") << platform::decodeTextList(QByteArray("\x00\xff\xfe\x01\r\n\x80\x81", 8)).lines;
    }
    void damagedFilesFallBackLineByLine()
    {
        QFETCH(QStringList, lines);
        const MainSettings s = MainSettings::fromLines(lines);
        // A default-constructed object gives the fallback values to compare against.
        const MainSettings d;
        // These ranges must hold for every row, however broken its input.
        QVERIFY(s.height >= 100);
        QVERIFY(s.fontIndex >= 0 && s.fontIndex <= 2);
        QVERIFY(s.maxElementer >= 10);
        QVERIFY(s.GBoxV >= 1 && s.GBoxV <= 999 && s.GBoxL >= 1 && s.GBoxL <= 999);
        QVERIFY(!s.designName.isEmpty());
        // Output length is fixed at 46 whatever the input length, so a short file grows to full
        // size on the next save.
        QCOMPARE(s.toLines().size(), 46);
        // In a full-length file each bad line falls back on its own. Height, font, count, panel
        // and grid return to their defaults while the good lines are kept.
        if (lines.size() == 46) {
            QCOMPARE(s.height, d.height);
            QCOMPARE(s.fontIndex, d.fontIndex);
            QCOMPARE(s.maxElementer, d.maxElementer);
            QCOMPARE(s.leftPanel, d.leftPanel); // "ja" is not a truth value
            QCOMPARE(s.GBoxV, d.GBoxV);
            QCOMPARE(s.GBoxL, d.GBoxL);
        }
    }

    void windowStartsFromTheFileAndWritesItBack()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        {
            Tmainform main;
            // Without a settings file the window shows the defaults: maximum count 120 and the
            // "Sky" style.
            QCOMPARE(main.controls().maxFindEdit->text(), QStringLiteral("120")); // no file yet
            QCOMPARE(main.designName, QStringLiteral("Sky"));
            QCOMPARE(main.controls().designBox->currentText(), QStringLiteral("Sky"));
            // Twenty clicks take the count down to 10, the lowest value the damaged-file test
            // accepts for maxElementer.
            for (int i = 0; i < 20; ++i)
                main.maxNedKnapClick();
            QCOMPARE(main.controls().maxFindEdit->text(), QStringLiteral("10"));
            main.controls().Fontbox->setItemIndex(1);
            // Closing saves the file. The inner scope also destroys the window before the file is
            // read.
            main.close();
        }
        const QStringList written = platform::readLines("C:\\Vedrolin\\ole\\Egenskaber\\MainEgenskaber.txt");
        QCOMPARE(written.size(), 46);
        QCOMPARE(written[16], QStringLiteral("10"));
        QCOMPARE(written[13], QStringLiteral("1"));

        // A slot whose file is gone starts as "Ikke oprettet" although the file names it.
        QStringList lines = flexibleFile();
        lines[41] = "Gammel";
        platform::writeLines("C:\\Vedrolin\\ole\\Egenskaber\\MainEgenskaber.txt", lines);
        platform::writeLines("C:\\Vedrolin\\ole\\Egenskaber\\ghStruktur2.txt", {"x"});
        Tmainform main;
        QCOMPARE(main.ghStrukCap[1], QStringLiteral("Ikke oprettet"));
        QCOMPARE(main.ghStrukCap[2], QStringLiteral("Arbejde"));
        QCOMPARE(main.designName, QStringLiteral("Jet"));
        QCOMPARE(currentVisualStyle(), QStringLiteral("Jet"));
        // The hidden left panel lowers the minimum width by its 286.
        QVERIFY(main.controls().panelV->isHidden());
        QCOMPARE(main.minimumWidth(), 1228 - 286);
        // Page 2 from the file is selected.
        QCOMPARE(main.controls().panelBog1->currentIndex(), 2);
        QCOMPARE(main.controls().Fontbox->itemIndex(), 0);
    }

    // Lines read at start that no control shows yet are written back as they were.
    void linesWithoutControlsKeepTheirValues()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        QStringList lines = flexibleFile();
        lines[17] = "250"; // notes list
        lines[18] = "345"; // found-files panel
        lines[22] = "1";   // favourites page
        const QString file = QStringLiteral("C:\\Vedrolin\\ole\\Egenskaber\\MainEgenskaber.txt");
        TestEnv::makeFolders(QStringLiteral("C:\\Vedrolin\\ole\\Egenskaber"));
        // The folder is created first so that writing the file can succeed.
        QVERIFY(platform::writeLines(file, lines));
        {
            Tmainform main;
            // Showing and closing runs both the start-up read and the save.
            main.show();
            main.close();
        }
        const QStringList written = platform::readLines(file);
        QCOMPARE(written.size(), 46);
        QCOMPARE(written[17], QStringLiteral("250"));
        QCOMPARE(written[18], QStringLiteral("345"));
        QCOMPARE(written[22], QStringLiteral("1"));
    }

    // "Sæt standard egenskaber" gives every explorer its default tree width, and the halves
    // of the command panels beside the tree follow it.
    void resetAlignsTheExplorerPanels()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        Tmainform main;
        main.show();
        auto *w = static_cast<Twinform *>(main.explorers().first());
        // The user drags the tree wider: the panels follow the handle.
        w->controls().Splitter1->setSizes({420, 600});
        // setSizes does not emit splitterMoved, so the signal is sent by hand as a handle drag
        // would send it.
        emit w->controls().Splitter1->splitterMoved(420, 1);
        // The small left panel's maximum width tracks the tree width.
        QCOMPARE(w->findChild<QWidget *>(QStringLiteral("lilleVenstre"))->maximumWidth(),
                 w->controls().MappeStruktur->width());
        main.infbutSEClick();
        // Lets the reset's layout changes take effect before widths are read: tree 280, small half
        // 280, large half 284.
        QCoreApplication::processEvents();
        QCOMPARE(w->controls().MappeStruktur->width(), 280);
        QCOMPARE(w->findChild<QWidget *>(QStringLiteral("lilleVenstre"))->width(), 280);
        QCOMPARE(w->findChild<QWidget *>(QStringLiteral("storVenstre"))->width(), 284);
        main.close();
    }

    void panelTogglesFollowTheWidthRule()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        Tmainform main;
        main.show();
        // 1228 with both panels shown. Hiding the left panel removes 286 and the other removes
        // 302, and showing them again adds the same amounts back.
        QCOMPARE(main.minimumWidth(), 1228);
        main.aPanelVExecute();
        main.aPanelHExecute();
        QCOMPARE(main.minimumWidth(), 1228 - 286 - 302);
        main.aPanelHExecute();
        QCOMPARE(main.minimumWidth(), 1228 - 286);
        main.aPanelVExecute();
        QCOMPARE(main.minimumWidth(), 1228);
        main.close();
    }

    void stylesAreNamedAndApplied()
    {
        // Eight styles, with "Sky" among them, and each one applies.
        QCOMPARE(visualStyleNames().size(), 8);
        QVERIFY(visualStyleNames().contains("Sky"));
        for (const QString &name : visualStyleNames())
            QVERIFY(applyVisualStyle(name));
        QVERIFY(!applyVisualStyle("Findes ikke"));
        // The unknown name fails and leaves the style set by the loop's last call, so the last
        // listed name is still current.
        QCOMPARE(currentVisualStyle(), QStringLiteral("Smokey Quartz Kamri"));
    }
};

// Creates the application object and runs the private slots in order.
QTEST_MAIN(TestMainSettings)
#include "tst_mainsettings.moc"
