// The main window opens "Find tekst" and hands it the type of the explorer's current file.
#include "app/MAIN.h"
#include "app/radiogroup.h"
#include "explorer/win.h"
#include "platform/environment.h"
#include "tools/findis.h"
#include "trees/Handlinger.h"

#include "dialogdriver.h"
#include "testenv.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

class TestFindTextLink : public QObject
{
    Q_OBJECT
private slots:
    void openedInsideAndFedByTheExplorer()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        TestEnv::writeFile("C:\\Docs\\brev.TXT", "x");
        TestEnv::writeFile("C:\\Docs\\data.xyz", "x");
        Tmainform main;
        main.show();
        auto *w = static_cast<Twinform *>(main.explorers().first());

        auto vaelg = [&](const QString &fil) {
            QTRY_VERIFY(!w->funkX->listingRunning()); // the explorer's own listing is over
            auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
            main.mdiArea()->setActiveSubWindow(sub);
            QTRY_COMPARE(main.mdiArea()->activeSubWindow(), sub);
            // The explorer's own listings (on workers) end first: their end shows the folder
            // in the tree that is active then, which would take the focus set below.
            QTRY_VERIFY_WITH_TIMEOUT(!w->funkX->listingRunning(), 20000);
            // The activation hands the focus to a tree, which becomes the active structure:
            // let it land on the file tree before the file is chosen there.
            w->controls().FilStruktur->setFocus();
            QTRY_VERIFY(w->controls().FilStruktur->hasFocus());
            w->funkX->SetAktiveStruktur(2);
            QVERIFY(w->funkX->SelectFil(fil));
            w->DirectoryChange(true);
            QTRY_VERIFY(!w->funkX->listingRunning());           // the file is selected when listed
            QTRY_VERIFY(main.controls().aFindDoc->isEnabled()); // enabled when idle, with an explorer active
        };
        vaelg("C:\\Docs\\brev.TXT");
        if (QTest::currentTestFailed())
            return;
        {
            DialogDriver none;
            main.controls().aFindDoc->trigger();
            QCOMPARE(none.count(), 0);
        }
        auto *f = qobject_cast<Tfindform *>(main.findform.data());
        QVERIFY(f);
        QCOMPARE(main.ProgramNo, 7);
        QCOMPARE(main.controls().tc->tabText(main.controls().tc->currentIndex()), QStringLiteral("Find tekst"));
        QVERIFY(!main.controls().openTekstfiler->isEnabled());
        QCOMPARE(f->filterBox->currentText(), QStringLiteral("Tekstfil (*.txt)"));
        QCOMPARE(f->pages->currentIndex(), 0);

        // The explorer's file tree sets the search folder of the open box.
        QTRY_COMPARE(f->Mappe, QStringLiteral("C:\\Docs\\"));

        DialogDriver d;
        d.expect().press("OK");
        vaelg("C:\\Docs\\data.xyz");
        if (QTest::currentTestFailed())
            return;
        main.controls().aFindDoc->trigger();
        QCOMPARE(d.text(0),
                 QStringLiteral("Filtypen er ikke registreret.\n\nDu må selv registrere filtypen,\nhvis der er "
                                "tale om en tekstfil."));
        QCOMPARE(f->pages->currentIndex(), 1);
        QCOMPARE(main.findform.data(), f); // one instance

        f->parentWidget()->close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(main.findform.isNull());
        QVERIFY(main.controls().openTekstfiler->isEnabled());
        main.controls().findTekst->trigger();
        QVERIFY(main.findform);
        main.close();
    }

    // The box's run and open-all start through the main window, on a job: the document is
    // handed to the desktop, and a program that is not there is told as the main window
    // tells a failed start.
    void startsFromTheBox()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        TestEnv::writeFile("C:\\Docs\\brev.txt", "x");
        RecordingLauncher rec;
        Tmainform main(rec);
        main.show();
        main.controls().findTekst->trigger();
        auto *f = qobject_cast<Tfindform *>(main.findform.data());
        QVERIFY(f);
        f->InsertInDis("C:\\Docs\\brev.txt", "x", 1);
        f->findis->topLevelItem(0)->setSelected(true);
        const qsizetype before = rec.starts.size();
        f->runButton->click();
        QTRY_COMPARE(rec.starts.size(), before + 1);
        QVERIFY(rec.starts.last().args.join(' ').contains("brev.txt"));

        main.exeProgram = "C:\\Docs\\mangler.exe";
        f->updateButtons();
        DialogDriver d;
        d.expect().press("Ja");
        d.expect().press("OK");
        f->openAllButton->click();
        QVERIFY(d.waitForDialogs(2));
        QVERIFY(d.text(1).startsWith("Fejlinformation:\n"));
        QCOMPARE(rec.starts.size(), before + 1);
        main.close();
    }

    // "Luk" inside the main window closes the box's child window: the work area shows the
    // window of the tab selected after it, not an empty child.
    void closingInsideShowsTheSelectedTabsWindow()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        Tmainform main;
        main.show();
        auto *w = static_cast<Twinform *>(main.explorers().first());
        auto *explorerSub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        QVERIFY(explorerSub);
        const qsizetype foer = main.mdiArea()->subWindowList().size();
        main.controls().findTekst->trigger();
        auto *f = qobject_cast<Tfindform *>(main.findform.data());
        QVERIFY(f);
        QTRY_COMPARE(main.controls().tc->tabText(main.controls().tc->currentIndex()), QStringLiteral("Find tekst"));
        f->closeButton->click();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(main.findform.isNull());
        const QString tab = main.controls().tc->tabText(main.controls().tc->currentIndex());
        QCOMPARE(tab, w->windowTitle());
        QTRY_COMPARE(main.mdiArea()->activeSubWindow(), explorerSub);
        QVERIFY(explorerSub->isVisible());
        QVERIFY(explorerSub->isMaximized());
        QCOMPARE(main.mdiArea()->subWindowList().size(), foer); // no empty child left
        main.close();
    }
};

QTEST_MAIN(TestFindTextLink)
#include "tst_findtextlink.moc"
