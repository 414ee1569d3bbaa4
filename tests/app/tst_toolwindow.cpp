// Tool windows open inside with a tab or outside on top, at most once each.
#include "app/MAIN.h"
#include "app/radiogroup.h"
#include "app/toolwindow.h"
#include "platform/environment.h"
#include "platform/textfile.h"
#include "testenv.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QtTest>

class TestToolWindow : public QObject
{
    Q_OBJECT

    static QWidget *makeCalendar()
    {
        // The factory handed to openToolWindow. Its title is what the new tab shows.
        auto *w = new QWidget;
        w->setWindowTitle(QStringLiteral("Kalender"));
        w->resize(500, 400);
        return w;
    }
    static void settle()
    {
        // Runs pending events and then the deferred deletes, so a closed window is gone and its
        // QPointer is null before the checks.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void insideWithATab()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        Tmainform main;
        main.show();
        const int tabsBefore = main.controls().tc->count();
        QPointer<QWidget> kalender;
        // The spec ties the window to its open button, its geometry file and program number 9,
        // which main.ProgramNo takes on.
        const ToolWindowSpec spec{main.controls().openKalender, QStringLiteral("kalender.txt"), 9};
        // kalender is the guard that openToolWindow fills in. While it points at a window, another
        // call returns that window instead of making a new one.
        QWidget *w = openToolWindow(main, kalender, &makeCalendar, spec);
        QVERIFY(w && kalender == w);
        QVERIFY(qobject_cast<QMdiSubWindow *>(w->parentWidget()));
        QCOMPARE(main.controls().tc->count(), tabsBefore + 1);
        QCOMPARE(main.controls().tc->tabText(main.controls().tc->currentIndex()), QStringLiteral("Kalender"));
        QCOMPARE(main.ProgramNo, 9);
        QVERIFY(!main.controls().openKalender->isEnabled());
        // A second request shows the same window.
        QCOMPARE(openToolWindow(main, kalender, &makeCalendar, spec), w);
        QCOMPARE(main.controls().tc->count(), tabsBefore + 1);
        // Closing the sub-window removes its tab, clears the guard and enables the button again.
        w->parentWidget()->close();
        settle();
        QVERIFY(kalender.isNull());
        QCOMPARE(main.controls().tc->count(), tabsBefore);
        QVERIFY(main.controls().openKalender->isEnabled());
        main.close();
    }

    void outsideOnTopWithoutATab()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        Tmainform main;
        main.show();
        // Item index 1 on the open control chooses a window outside, on top.
        main.controls().openKalender->setItemIndex(1);
        const int tabsBefore = main.controls().tc->count();
        QPointer<QWidget> kalender;
        QWidget *w = openToolWindow(main, kalender, &makeCalendar,
                                    {main.controls().openKalender, QStringLiteral("kalender.txt"), 9});
        QVERIFY(w->isWindow());
        QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(main.controls().tc->count(), tabsBefore);
        QCOMPARE(w->pos(), QPoint(20, 40)); // no geometry file yet
        QCOMPARE(w->height(), 580);
        QVERIFY(!main.controls().openKalender->isEnabled());
        w->move(70, 90);
        // Closing writes the position to the geometry file, with left and top on its first two
        // lines.
        w->close();
        settle();
        QVERIFY(main.controls().openKalender->isEnabled());
        const QStringList lines = platform::readLines(main.OptMappe + "\\kalender.txt");
        QCOMPARE(lines.mid(0, 2), QStringList({"70", "90"}));
        const ToolGeometry g = readToolGeometry(main.OptMappe + "\\kalender.txt");
        QCOMPARE(g.left, 70);
        main.close();
    }

    void damagedGeometryFilesGiveTheDefaults()
    {
        TestEnv env;
        // The unreadable first line makes all three values fall back to the defaults; the readable
        // "1" is not taken as the top.
        platform::writeLines("C:\\g.txt", {"x", "1"});
        const ToolGeometry g = readToolGeometry("C:\\g.txt");
        QCOMPARE(g.left, 20);
        QCOMPARE(g.top, 40);
        QCOMPARE(g.height, 580);
        // A fourth line of the tool's own survives a write.
        platform::writeLines("C:\\f.txt", {"1", "2", "3", "7"});
        writeToolGeometry("C:\\f.txt", {5, 6, 700});
        QCOMPARE(platform::readLines("C:\\f.txt"), QStringList({"5", "6", "700", "7"}));
    }
};

QTEST_MAIN(TestToolWindow)
#include "tst_toolwindow.moc"
