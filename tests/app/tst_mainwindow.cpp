// The main window with its explorers: numbering, tabs, the refresh rule, start-up error
// texts and the path-bar buttons.
#include "app/MAIN.h"
#include "app/radiogroup.h"
#include "dialogdriver.h"
#include "explorer/win.h"
#include "lists/Kopilisterne.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "testenv.h"
#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

// QtTest case for the main window, its explorers, tabs and command rules. Most tests build a fresh
// TestEnv and user layout first.
class TestMainWindow : public QObject
{
    Q_OBJECT

    static QStringList captions(Tmainform &m)
    {
        // Sorted so comparisons do not depend on the order in which explorers are listed.
        QStringList out;
        for (QWidget *w : m.explorers())
            out << w->windowTitle();
        out.sort();
        return out;
    }
    static void closeExplorer(Tmainform &m, const QString &caption)
    {
        // Closes every subwindow whose widget carries the caption.
        for (QMdiSubWindow *sub : m.mdiArea()->subWindowList()) {
            if (sub->widget() && sub->widget()->windowTitle() == caption)
                sub->close();
        }
        QCoreApplication::processEvents();
        // Closed explorers are removed by deferred deletion. Flushing it here means explorers() no
        // longer lists them when the caller checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void explorersAreNumberedAndTabbed()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        Tmainform main;
        main.show();
        // After start exactly one explorer exists, numbered 1.
        QCOMPARE(captions(main), QStringList{"1. Stifinder"});
        // After start: the copy-lists window and the first explorer, each with its tab.
        QCOMPARE(main.mdiArea()->subWindowList().size(), 2);
        QCOMPARE(main.controls().tc->count(), 2);
        QCOMPARE(main.controls().tc->tabText(0), QStringLiteral("Klipbord"));
        QCOMPARE(main.controls().tc->tabText(1), QStringLiteral("1. Stifinder"));
        // The explorers become 2 and 3. After 2 is closed, the next one is numbered 4 and not the
        // freed 2.
        main.makeNewStifinder();
        main.makeNewStifinder();
        closeExplorer(main, "2. Stifinder");
        main.makeNewStifinder();
        QCOMPARE(captions(main), QStringList({"1. Stifinder", "3. Stifinder", "4. Stifinder"}));
        // Every explorer has a tab with its caption, next to the clipboard tab.
        QStringList tabs;
        for (int i = 0; i < main.controls().tc->count(); ++i)
            tabs << main.controls().tc->tabText(i);
        tabs.sort();
        QCOMPARE(tabs, QStringList({"1. Stifinder", "3. Stifinder", "4. Stifinder", "Klipbord"}));
        for (const QString &c : captions(main))
            closeExplorer(main, c);
        QVERIFY(main.explorers().isEmpty());
        // With no explorer left, numbering starts at 1 again.
        main.makeNewStifinder();
        QCOMPARE(captions(main), QStringList{"1. Stifinder"});
        main.close();
    }

    void tabsFindTheirChildIgnoringCase()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        Tmainform main;
        main.show();
        main.makeNewStifinder();
        // A new explorer becomes the active child.
        QCOMPARE(main.activeChild()->windowTitle(), QStringLiteral("2. Stifinder"));
        // The added tab spells the caption in capitals. Clicking it still activates "1.
        // Stifinder", so the match ignores case.
        main.controls().tc->addTab("1. STIFINDER");
        emit main.controls().tc->tabBarClicked(main.controls().tc->count() - 1);
        QCOMPARE(main.activeChild()->windowTitle(), QStringLiteral("1. Stifinder"));
        // Removes the extra tab again before closing.
        main.CloseTab("1. STIFINDER");
        main.close();
    }

    void oneExplorerKeepsTheRefreshFlag()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        Tmainform main;
        main.show();
        // Index of the tab with this exact caption, or -1 if none has it.
        const auto tabOf = [&](const QString &caption) {
            for (int i = 0; i < main.controls().tc->count(); ++i)
                if (main.controls().tc->tabText(i) == caption)
                    return i;
            return -1;
        };
        // With a single explorer, clicking its tab leaves ActionDone set.
        main.ActionDone = true;
        emit main.controls().tc->tabBarClicked(tabOf("1. Stifinder"));
        QVERIFY(main.ActionDone);
        main.makeNewStifinder();
        // With two explorers, the same click clears ActionDone.
        emit main.controls().tc->tabBarClicked(tabOf("1. Stifinder"));
        QVERIFY(!main.ActionDone);
        main.close();
    }

    // Closing the program while an explorer's command waits in a dialog: the command ends
    // its work first, then the program closes with its explorers, as an ordinary close does.
    void closeWaitsForARunningCommand()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        TestEnv::makeFolders(QStringLiteral("C:\\Data"));
        TestEnv::writeFile(QStringLiteral("C:\\Data\\a.txt"), "a");
        Tmainform main;
        main.show();
        // A QPointer becomes null once the explorer is deleted, which the end of the test waits
        // for.
        QPointer<Twinform> w = qobject_cast<Twinform *>(main.explorers().value(0));
        QVERIFY(w);
        if (w->opstart)
            w->FormActivate();
        // The file tree has the focus, as after a click in it.
        w->controls().FilStruktur->setFocus();
        QCoreApplication::processEvents();
        // Fills structure 2 from C:\Data and selects its first entry, so the Rename command is
        // enabled.
        w->funkX->SetAktiveStruktur(2);
        w->funkX->makeStruktur2(QStringLiteral("C:\\Data"), false);
        w->controls().FilStruktur->setCurrentItem(w->controls().FilStruktur->topLevelItem(0));
        w->FilStrukturClick();
        w->opdaterKopiHandlinger();
        QVERIFY(w->controls().Rename->isEnabled());
        // The inspect step runs while the rename dialog is open. A close request made there must
        // only be noted, shown in info panel 2, and must leave the window and the explorer open.
        DialogDriver d;
        d.expect()
            .inspect([&](QWidget *) {
                main.close();
                QCoreApplication::processEvents();
                QVERIFY(main.isVisible() && w && !w->isClosed());
                QCOMPARE(main.controls().infoPanels[2]->text(),
                         QStringLiteral("Programmet lukkes, når den igangværende handling er færdig."));
            })
            .fill(QStringLiteral("newEdit"), QStringLiteral("b"))
            .press(QStringLiteral("okKnap"));
        w->controls().Rename->trigger();
        // A failed QVERIFY inside the lambda only returns from the lambda, so the test must stop
        // here on its own.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(d.allAnswered());
        // The rename finished first, and only then does the noted close run. QTRY_VERIFY keeps the
        // event loop turning until the window is hidden and the explorer deleted.
        QVERIFY(platform::fileExists(QStringLiteral("C:\\Data\\b.txt")));
        QTRY_VERIFY(!main.isVisible());
        QTRY_VERIFY(w.isNull());
        QVERIFY(main.explorers().isEmpty());
    }

    void optionsReachEveryOpenExplorer()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        Tmainform main;
        main.show();
        main.makeNewStifinder();
        // Font box index 0 gives 8 points and index 2 gives 10 points in the tree of every open
        // explorer, not only the active one.
        main.controls().Fontbox->setItemIndex(0);
        for (QWidget *w : main.explorers())
            QCOMPARE(static_cast<Twinform *>(w)->controls().MappeStruktur->font().pointSize(), 8);
        main.controls().Fontbox->setItemIndex(2);
        for (QWidget *w : main.explorers())
            QCOMPARE(static_cast<Twinform *>(w)->controls().MappeStruktur->font().pointSize(), 10);
        main.close();
    }

    void currentElementHandedOnAndMessages()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        TestEnv::writeFile("C:\\Data\\rapport.udkast.txt", "x");
        Tmainform main;
        main.controls().EditSti->setText("C:\\Data\\rapport.udkast.txt");
        // For a file, the destination is its folder and the name drops only the last extension, so
        // "rapport.udkast" keeps its inner dot.
        main.aInsertGenvejExecute();
        QCOMPARE(main.shortcutTarget().destination, QStringLiteral("C:\\Data"));
        QCOMPARE(main.shortcutTarget().name, QStringLiteral("rapport.udkast"));
        main.controls().EditSti->setText("C:\\Data");
        // For a folder, the name is the folder's own name.
        main.aInsertGenvejExecute();
        QCOMPARE(main.shortcutTarget().name, QStringLiteral("Data"));

        DialogDriver d;
        d.expect().press("OK");
        // A trailing backslash makes the path fail, and a message box reports it. d.text(n) reads
        // the n-th dialog seen.
        main.controls().EditSti->setText("C:\\Data\\");
        main.aInsertGenvejExecute();
        QCOMPARE(d.text(0), QStringLiteral("Ukendt fejl: fil eller mappe synes ikke at eksistere."));
        d.expect().press("OK");
        // A folder that does not exist gives the second message.
        main.visKalMappe("C:\\Findes ikke");
        QCOMPARE(d.text(1), QStringLiteral("Der opstod en fejl.\nVigtige mapper er muligvist blevet slettet."));
        d.expect().press("OK");
        main.aFindDocExecute(); // no explorer is shown yet
        QCOMPARE(
            d.text(2),
            QStringLiteral("Der skal være en Stifinder aktiv for denne funktion.\nAktiver en Stifinder og prøv igen!"));
    }

    void editCommandsActOnlyOnTextFields()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        Tmainform main;
        main.show();
        // Looks up the select-all command by its text among the window's edit actions.
        QAction *selectAll = nullptr;
        for (QAction *a : main.editActions())
            if (a->text() == QStringLiteral("Vælg alt"))
                selectAll = a;
        QVERIFY(selectAll);
        QCOMPARE(selectAll->shortcut(), QKeySequence("Ctrl+Alt+A"));
        main.controls().EditSti->setText("C:\\Data");
        main.controls().EditSti->setFocus();
        // Focus is set again after activating the window, since focus only takes hold in an active
        // window. If the platform still refuses it, the first check is skipped.
        QApplication::setActiveWindow(&main);
        main.controls().EditSti->setFocus();
        if (QApplication::focusWidget() == main.controls().EditSti) {
            // The enabling rules run when the program is idle; wait for them to see the focus.
            QTRY_VERIFY(selectAll->isEnabled());
            selectAll->trigger();
            QCOMPARE(main.controls().EditSti->selectedText(), QStringLiteral("C:\\Data"));
        }
        main.controls().EditSti->deselect();
        // With focus on the tab widget, select-all must leave the path field unselected.
        main.controls().tc->setFocus();
        selectAll->trigger();
        QVERIFY(main.controls().EditSti->selectedText().isEmpty());
        main.close();
    }

    void styleChangeAsksFirstAndResetRestoresDefaults()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        Tmainform main;
        main.show();
        DialogDriver d;
        // Answering "Nej" keeps "Sky" and resets the box to it, and the open explorer stays.
        d.expect().press("Nej");
        main.controls().designBox->setCurrentText("Jet");
        main.designBoxChange();
        QCOMPARE(d.caption(0), QStringLiteral("Spørgsmål"));
        QVERIFY(d.text(0).startsWith("Det er nødvendigt at lukke alle åbne elementer"));
        QCOMPARE(main.designName, QStringLiteral("Sky"));
        QCOMPARE(main.controls().designBox->currentText(), QStringLiteral("Sky"));
        QCOMPARE(main.explorers().size(), 1);

        d.expect().press("Ja");
        main.controls().designBox->setCurrentText("Jet");
        main.designBoxChange();
        // Answering "Ja" closes all explorers. Their deferred deletion is flushed before the list
        // is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(main.designName, QStringLiteral("Jet"));
        QVERIFY(main.explorers().isEmpty());

        main.controls().kopiCheck->setChecked(true);
        main.controls().rydCheck->setChecked(false);
        main.controls().Fontbox->setItemIndex(0);
        main.aPanelVExecute();
        // The reset restores the defaults: copy check off, clear check on, font 2, count 120, page
        // 4, left panel shown and minimum width 1228.
        main.infbutSEClick();
        QVERIFY(!main.controls().kopiCheck->isChecked());
        QVERIFY(main.controls().rydCheck->isChecked());
        QCOMPARE(main.controls().Fontbox->itemIndex(), 2);
        QCOMPARE(main.controls().maxFindEdit->text(), QStringLiteral("120"));
        QCOMPARE(main.controls().panelBog1->currentIndex(), 4);
        QVERIFY(!main.controls().panelV->isHidden());
        QCOMPARE(main.minimumWidth(), 1228);
        main.close();
    }

    void registeredFilesReachTheCopyLists()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        TestEnv::writeFile("C:\\Data\\billede.png", "x");
        Tmainform main;
        main.show();
        // The registered file must appear in the first explorer's file list, which holds the full
        // path in column 1.
        main.RegisterFilnavn("C:\\Data\\billede.png");
        auto *w = static_cast<Twinform *>(main.explorers().first());
        QTreeWidget *files = w->funkX->FilList();
        QVERIFY(files);
        bool found = false;
        for (int i = 0; i < files->topLevelItemCount(); ++i)
            found = found || files->topLevelItem(i)->text(1) == QStringLiteral("C:\\Data\\billede.png");
        QVERIFY(found);
        main.close();
    }

    // The sizes of the copy lists are counted by the first explorer's engine: never while
    // it works, since counting refills the lists a paste or delete is walking.
    void sizeOfCopyListsWaitsForTheEngine()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        TestEnv::writeFile("C:\\Data\\a.txt", "12345");
        Tmainform main;
        main.show();
        main.RegisterFilnavn("C:\\Data\\a.txt");
        auto *w = static_cast<Twinform *>(main.explorers().first());
        QVERIFY(main.listeform);
        // The size command of the copy-lists window and its label. The label text is kept to see
        // whether counting ran.
        QAction *listInfo = main.listeform->BeregnSize;
        auto *sizeLabel = main.listeform->findChild<QLabel *>(QStringLiteral("sizeLabel"));
        QVERIFY(sizeLabel);
        const QString foer = sizeLabel->text();

        // Marks the engine busy. Both size commands are disabled only once the idle-time enabling
        // rules have run, hence the wait.
        w->funkReady = false; // a command of the explorer runs
        QTRY_VERIFY(!listInfo->isEnabled() && !main.controls().aCountClipboard->isEnabled());
        DialogDriver d;
        // Triggering anyway must neither count nor open a dialog.
        listInfo->trigger(); // a click that came before the rule was evaluated
        main.controls().aCountClipboard->trigger();
        QCOMPARE(sizeLabel->text(), foer);
        QCOMPARE(d.count(), 0);

        w->funkReady = true;
        // Once the engine is ready, both commands are enabled again. Counting updates the list
        // window's label and the main window's, which shows the one registered file.
        QTRY_VERIFY(listInfo->isEnabled() && main.controls().aCountClipboard->isEnabled());
        listInfo->trigger();
        QVERIFY(sizeLabel->text() != foer);
        QVERIFY(
            main.controls().kopiSizeLabel->text().endsWith(QStringLiteral("Filer: 1"))); // the main window's copy too
        main.close();
    }

    void runningFilesAndMissingOnes()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        // The launcher records start requests instead of running programs, and the window uses it.
        RecordingLauncher launcher;
        RecordingLauncher *rec = &launcher;
        TestEnv::writeFile("C:\\Data\\kør.bat", "echo\r\n");
        Tmainform main(launcher);
        // A missing file starts nothing. The batch file is started through the terminal emulator.
        main.runFilname("C:\\Data\\mangler.txt");
        QVERIFY(rec->starts.isEmpty());
        main.runFilname("C:\\Data\\kør.bat");
        QCOMPARE(rec->starts.size(), 1);
        QCOMPARE(rec->starts[0].program, QStringLiteral("/usr/bin/x-terminal-emulator"));

        DialogDriver d;
        d.expect().press("OK");
        // The launcher now reports "xdg-open" as absent. Running a text file then shows an
        // "Information" box explaining that no program is associated.
        rec->missingPrograms << "xdg-open";
        main.fileRunNumber = 0;
        TestEnv::writeFile("C:\\Data\\brev.txt", "x");
        main.runFilname("C:\\Data\\brev.txt");
        QCOMPARE(d.seen(0).caption, QStringLiteral("Information"));
        QVERIFY(d.seen(0).text.startsWith("Fejlinformation:\nDer er ikke associeret"));
    }

    void pathBarCopiesToTheClipboard()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        TestEnv::writeFile("C:\\Data\\brev.txt", "x");
        Tmainform main;
        main.controls().EditSti->setText("C:\\Data\\brev.txt");
        main.UdskrivInfo(QString());
        // The two copy buttons are the first two after the path field.
        QList<QToolButton *> buttons;
        // The copy buttons are found by their tooltip, and there must be exactly two.
        for (QToolButton *b : main.controls().PanelSti->findChildren<QToolButton *>()) {
            if (b->toolTip().startsWith("Kopier"))
                buttons << b;
        }
        QCOMPARE(buttons.size(), 2);
        // The first button copies only the folder part of the path and leaves the field unchanged.
        buttons[0]->click();
        QCOMPARE(platform::clipboardText(), QStringLiteral("C:\\Data"));
        QCOMPARE(main.controls().EditSti->text(), QStringLiteral("C:\\Data\\brev.txt"));
        QCOMPARE(main.controls().infoPanels[2]->text(), QStringLiteral("Stien blev kopieret til klipbordet"));
        // The second button copies the whole file path.
        buttons[1]->click();
        QCOMPARE(platform::clipboardText(), QStringLiteral("C:\\Data\\brev.txt"));
        QCOMPARE(main.controls().infoPanels[2]->text(), QStringLiteral("Filnavnet blev kopieret til klipbordet"));
        main.controls().EditSti->setText("C:\\Data");
        // With only a folder in the field, the second button reports that no file name is chosen.
        buttons[1]->click();
        QCOMPARE(main.controls().infoPanels[2]->text(), QStringLiteral("Der er ikke valgt et filnavn"));
    }
};

// Creates the application object and runs the private slots in order.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
