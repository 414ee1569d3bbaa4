// The shortcut, applet and WMI windows as the main window opens them: caption, tab, tool
// number, open mode, and the current element handed to the shortcut window.
#include "app/MAIN.h"
#include "app/radiogroup.h"
#include "explorer/win.h"
#include "platform/environment.h"
#include "testenv.h"
#include "tools/genvejform.h"
#include "tools/waform.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestShellLinks : public QObject
{
    Q_OBJECT

private slots:
    void windowsOpenFromTheirActions()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        Tmainform main;
        main.show();
        // ProgramNo starts at 1, so each action's change to it can be seen.
        main.ProgramNo = 1;
        main.controls().openWmi->setItemIndex(1); // outside, without a tab
        // The shortcut command waits for an element in the path box.
        main.controls().EditSti->setText(u"C:\\"_s);
        // QTRY waits, because the command's enabled state follows the path box only after the
        // event loop runs.
        QTRY_VERIFY(main.controls().opretGenveje->isEnabled());
        // Each case gives the action, the main window pointer it fills, the expected caption and
        // ProgramNo, and whether it opens inside an MDI subwindow with a tab.
        const struct
        {
            QAction *action;
            QPointer<QWidget> *instance;
            QString caption;
            int programNo;
            bool inside;
        } cases[] = {
            {main.controls().opretGenveje, &main.genvejform, u"Genveje"_s, 3, true},
            {main.controls().aWmi, &main.wmiForm, u"WMI"_s, 3, false},
            {main.controls().winApp, &main.waForm, u"Window Applets"_s, 6, true},
        };
        for (const auto &c : cases) {
            const int tabs = main.controls().tc->count();
            c.action->trigger();
            QWidget *w = *c.instance;
            QVERIFY(w);
            QCOMPARE(w->windowTitle(), c.caption);
            QCOMPARE(main.ProgramNo, c.programNo);
            QCOMPARE(bool(qobject_cast<QMdiSubWindow *>(w->parentWidget())), c.inside);
            // An inside window adds exactly one tab, an outside one none.
            QCOMPARE(main.controls().tc->count(), tabs + (c.inside ? 1 : 0));
            // Triggering again must bring back the same window, not make a second one.
            c.action->trigger();
            QCOMPARE(QPointer<QWidget>(*c.instance), QPointer<QWidget>(w));
        }
        // Once the WMI window is open, its open-mode choice is disabled.
        QVERIFY(!main.controls().openWmi->isEnabled());
        main.close();
    }

    void currentElementFillsTheShortcutWindow()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        TestEnv::writeFile(u"C:\\Data\\rapport.udkast.txt"_s, "x");
        Tmainform main;
        main.show();
        main.controls().EditSti->setText(u"C:\\Data\\rapport.udkast.txt"_s);
        main.aInsertGenvejExecute();
        auto *g = qobject_cast<Tgenvejform *>(main.genvejform.data());
        QVERIFY(g);
        QCOMPARE(g->ui.EditTarget->text(), u"C:\\Data\\rapport.udkast.txt"_s);
        // The destination is the element's folder. The name drops only the last extension:
        // rapport.udkast.txt gives rapport.udkast.
        QCOMPARE(g->ui.EditDest->text(), u"C:\\Data"_s);
        QCOMPARE(g->ui.EditName->text(), u"rapport.udkast"_s);
        main.close();
    }

    // What the main window's tools and explorers start goes through the launcher the main
    // window was given, never another.
    void startsGoThroughTheMainWindowsLauncher()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        TestEnv::makeFolders(u"C:\\Data\\Under"_s);
        // Tmainform is given this launcher. Each start is recorded in starts, so the test can
        // count them and read their programs.
        RecordingLauncher launcher;
        Tmainform main(launcher);
        main.show();

        main.controls().winApp->trigger();
        auto *wa = qobject_cast<TwaForm *>(main.waForm.data());
        QVERIFY(wa);
        wa->ui.appletButtons[13]->click(); // "Lyd"
        QCOMPARE(launcher.starts.size(), 1);
        QCOMPARE(launcher.starts[0].program, u"/bin/sh"_s);
        QVERIFY(launcher.starts[0].watch);
        // finish(0) ends the recorded start with exit code 0.
        launcher.starts[0].watch->finish(0);

        main.makeNewStifinder();
        auto *w = qobject_cast<Twinform *>(main.explorers().value(0));
        QVERIFY(w);
        // The explorer is set to AktiveStruktur 2 on C:\Data and told its folder changed, which
        // enables opening the folder. That open must be the second recorded start.
        w->funkX->SetAktiveStruktur(2);
        w->funkX->makeStruktur2(u"C:\\Data"_s, false);
        w->DirectoryChange(true);
        QTRY_VERIFY(w->controls().aOpenMappeSF->isEnabled());
        w->controls().aOpenMappeSF->trigger();
        QCOMPARE(launcher.starts.size(), 2);
        QCOMPARE(launcher.starts[1].program, u"/usr/bin/xdg-open"_s);
        main.close();
    }
};

QTEST_MAIN(TestShellLinks)
#include "tst_shelllinks.moc"
