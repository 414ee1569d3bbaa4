// The recycle bin window in the main window: opened by its button inside with a tab or
// outside as the user chose (the choice kept in Papirkurv.txt), and a restore refreshes
// the explorer that shows the folder the entry came back to.
#include "app/MAIN.h"
#include "app/radiogroup.h"
#include "app/trashlink.h"
#include "dialogdriver.h"
#include "explorer/win.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/textfile.h"
#include "testenv.h"
#include "tools/trashform.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTabBar>
#include <QTreeWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Collects every caption in the explorer's file tree, children included, through the item
// iterator.
QStringList fileTreeNames(Twinform *w)
{
    QStringList out;
    QTreeWidget *t = w->controls().FilStruktur;
    for (QTreeWidgetItemIterator it(t); *it; ++it)
        out << (*it)->text(0);
    return out;
}

} // namespace

class TestTrashLink : public QObject
{
    Q_OBJECT
private slots:
    void opensAsChosenAndKeepsTheChoice()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        {
            Tmainform main;
            main.show();
            QVERIFY(main.controls().aPapirkurv);
            // By default the action opens the bin inside, as a sub-window with a tab named
            // Papirkurv.
            main.controls().aPapirkurv->trigger();
            auto *w = qobject_cast<TrashForm *>(main.trashForm.data());
            QVERIFY(w);
            QVERIFY(qobject_cast<QMdiSubWindow *>(w->parentWidget()));
            QCOMPARE(main.controls().tc->tabText(main.controls().tc->currentIndex()), u"Papirkurv"_s);
            QVERIFY(!main.controls().openPapirkurv->isEnabled());
            w->parentWidget()->close();
            settle();
            QVERIFY(main.controls().openPapirkurv->isEnabled());
            // The outside choice is saved at once, on the fourth line of Papirkurv.txt.
            main.controls().openPapirkurv->setItemIndex(1);
            QCOMPARE(platform::readLines(trashFile(main)).value(3), u"1"_s);
            main.close();
        }
        Tmainform main;
        main.show();
        // The new main window starts with the choice read back from the file.
        QCOMPARE(main.controls().openPapirkurv->itemIndex(), 1);
        main.controls().aPapirkurv->trigger();
        QWidget *w = main.trashForm.data();
        QVERIFY(w && w->isWindow());
        QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
        // Moving and closing the outside window writes left and top on the first two lines and
        // leaves the choice line at 1.
        w->move(60, 80);
        w->close();
        settle();
        const QStringList lines = platform::readLines(trashFile(main));
        QCOMPARE(lines.mid(0, 2), QStringList({u"60"_s, u"80"_s}));
        QCOMPARE(lines.value(3), u"1"_s);
        main.close();
    }

    void restoreRefreshesTheExplorerThere()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        // Only tilbage.txt goes to the bin. bliver.txt shows when the folder has been listed.
        TestEnv::writeFile(u"C:\\Papir\\tilbage.txt"_s, "x");
        TestEnv::writeFile(u"C:\\Papir\\bliver.txt"_s, "y");
        QCOMPARE(platform::moveToTrash(u"C:\\Papir\\tilbage.txt"_s), platform::FsResult::Ok);
        Tmainform main;
        main.show();
        // An explorer is made if the main window opened none, and is then pointed at the folder.
        if (main.explorers().isEmpty())
            main.makeNewStifinder();
        main.aktiverWinform(false, u"C:\\Papir"_s);
        auto *explorer = qobject_cast<Twinform *>(main.explorers().value(0));
        QVERIFY(explorer);
        QTRY_VERIFY(fileTreeNames(explorer).contains(u"bliver.txt"_s));
        QVERIFY(!fileTreeNames(explorer).contains(u"tilbage.txt"_s));

        main.controls().aPapirkurv->trigger();
        auto *w = qobject_cast<TrashForm *>(main.trashForm.data());
        QVERIFY(w);
        // Waits up to 20 seconds for the bin listing to finish before the single entry is
        // selected.
        QTRY_VERIFY_WITH_TIMEOUT(!w->busy() && !w->counter(), 20000);
        QCOMPARE(w->ui.trashList->topLevelItemCount(), 1);
        w->ui.trashList->topLevelItem(0)->setSelected(true);
        QSignalSpy slut(w, &TrashForm::actionEnded);
        // DialogDriver counts the dialogs shown; the restore must finish without any.
        DialogDriver d;
        w->ui.Restore->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(slut.count(), 1, 20000);
        QCOMPARE(d.count(), 0);
        QVERIFY(platform::fileExists(u"C:\\Papir\\tilbage.txt"_s));
        // The explorer there lists its file tree again on a worker.
        QTRY_VERIFY(fileTreeNames(explorer).contains(u"tilbage.txt"_s));
        // By the time the refresh lists the file, the main window marks the action as done.
        QVERIFY(main.ActionDone);
        main.close();
    }
};

QTEST_MAIN(TestTrashLink)
#include "tst_trashlink.moc"
