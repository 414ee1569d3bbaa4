// The calendar window in the main window: opened by its action, dated folders and the
// notes folder shown in the explorer, closed by its own button.
#include "app/MAIN.h"
#include "app/radiogroup.h"
#include "dialogdriver.h"
#include "explorer/win.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/textfile.h"
#include "testenv.h"
#include "tools/Information.h"
#include "tools/datechooser.h"
#include "tools/kalenderform.h"
#include "trees/Handlinger.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestCalendarLink : public QObject
{
    Q_OBJECT

    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void insideTheMainWindow()
    {
        TestEnv env;
        // The fixed clock decides which day the calendar opens on, and so which day folder the
        // create button makes.
        platform::setFixedLocalTime(QDateTime(QDate(2024, 1, 1), QTime(8, 0)));
        platform::prepareUserLayout({});
        Tmainform main;
        main.show();
        const int tabs = main.controls().tc->count();
        // Opening the calendar adds one tab to the main tab bar and makes it current.
        main.controls().visKalender->trigger();
        auto *k = qobject_cast<Tkalenderform *>(main.kalenderform.data());
        QVERIFY(k);
        QCOMPARE(main.controls().tc->count(), tabs + 1);
        QCOMPARE(main.controls().tc->tabText(main.controls().tc->currentIndex()), u"Kalender"_s);
        QCOMPARE(main.ProgramNo, 9);
        QCOMPARE(k->ui.kalender->date(), QDate(2024, 1, 1));
        QCOMPARE(k->ui.mappeEdit->text(), main.brugerKalenderMappe);

        // Creating the day folder also moves the active explorer to it, with the file tree (2)
        // active.
        k->createFolderButtonClick();
        const QString day = main.brugerKalenderMappe + u"\\2024\\01 Januar\\01 Mandag"_s;
        QVERIFY(platform::folderExists(day));
        auto *w = main.activeExplorer();
        QVERIFY(w);
        QCOMPARE(w->funkX->FilMappe(), day);
        QCOMPARE(w->funkX->AktiveStruktur(), 2);

        // A calendar folder that has gone: the main window's message.
        main.brugerKalenderMappe = u"C:\\findes ikke"_s;
        // The driver answers the expected dialog with OK and records its text.
        DialogDriver d;
        d.expect().press(u"OK"_s);
        // The user's calendar folder now names a path that does not exist, so showing it fails
        // with the main window's error text.
        k->ui.showFolderButton->click();
        QCOMPARE(d.text(), u"Der opstod en fejl.\nVigtige mapper er muligvist blevet slettet."_s);

        // "Indsæt aktuelle" takes the main window's path box.
        main.controls().EditSti->setText(day);
        // Triggering the action again while the calendar is open keeps the same window rather than
        // making a new one.
        main.controls().visKalender->trigger();
        QCOMPARE(main.kalenderform.data(), k);
        k->insertButtonClick();
        QCOMPARE(main.brugerKalenderMappe, day);

        // Its information button shows the calendar's help page.
        k->ui.infoButton->click();
        auto *info = qobject_cast<Tinfoform *>(main.infoform.data());
        QVERIFY(info);
        QCOMPARE(info->addressEdit->text(), u"Kalender.html"_s);
        QVERIFY(info->browser->toPlainText().contains(u"Store bededag"_s));
        auto *infoSub = qobject_cast<QMdiSubWindow *>(info->parentWidget());
        QVERIFY(infoSub);
        infoSub->close();
        settle();

        main.controls().visKalender->trigger();
        k->ui.closeButton->click();
        settle();
        // The close button deletes the calendar, so the guarded pointer becomes null and the tab
        // count returns to what it was.
        QVERIFY(main.kalenderform.isNull());
        QCOMPARE(main.controls().tc->count(), tabs);
        QVERIFY(main.controls().openKalender->isEnabled());
        main.close();
    }

    void outsideKeepsItsPlace()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        Tmainform main;
        main.show();
        // With item 1 chosen, the calendar opens as a top-level window, as the isWindow check
        // below requires.
        main.controls().openKalender->setItemIndex(1);
        main.controls().visKalender->trigger();
        QWidget *k = main.kalenderform;
        QVERIFY(k && k->isWindow());
        k->move(60, 70);
        qobject_cast<Tkalenderform *>(k)->ui.closeButton->click();
        settle();
        QVERIFY(main.kalenderform.isNull());
        // On close the window's position is saved: the first two lines of kalender.txt in the
        // options folder hold x and y.
        QCOMPARE(platform::readLines(main.OptMappe + u"\\kalender.txt"_s).mid(0, 2), QStringList({u"60"_s, u"70"_s}));
        main.close();
    }
};

QTEST_MAIN(TestCalendarLink)
#include "tst_calendarlink.moc"
