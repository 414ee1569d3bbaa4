// The rule for closing a window while its commands run: the close waits for the last
// running command (of the window, or of every window) and then comes by itself.
#include "explorer/commandscope.h"

#include <QPointer>
#include <QtTest>

#include <memory>
#include <optional>

class TestCommandScope : public QObject
{
    Q_OBJECT
private slots:
    void closeWaitsForTheLastCommand_data()
    {
        QTest::addColumn<bool>("all");     // waits for every window's commands
        QTest::addColumn<bool>("ownBusy"); // the window's own command runs, else another window's
        QTest::addColumn<bool>("waits");
        QTest::newRow("own command") << false << true << true;
        QTest::newRow("another window's command") << false << false << false;
        QTest::newRow("all: own command") << true << true << true;
        QTest::newRow("all: another window's command") << true << false << true;
    }
    void closeWaitsForTheLastCommand()
    {
        QFETCH(bool, all);
        QFETCH(bool, ownBusy);
        QFETCH(bool, waits);
        QWidget window, other;
        window.show();
        other.show();
        QWidget *busy = ownBusy ? &window : &other;
        const auto whose = all ? CommandScope::Whose::All : CommandScope::Whose::Own;
        {
            std::optional<CommandScope> outer(std::in_place, busy);
            {
                const CommandScope inner(busy); // nested, as when a command calls another
            }
            QVERIFY(CommandScope::running(busy));
            QCOMPARE(CommandScope::running(&window), ownBusy);
            QCOMPARE(CommandScope::deferClose(&window, whose), waits);
            QCoreApplication::processEvents();
            QVERIFY(window.isVisible()); // never closed while the command runs
            outer.reset();
            QVERIFY(!CommandScope::anyRunning());
            // The close comes from the event loop, not inside the frame that ended the command.
            QVERIFY(window.isVisible());
        }
        if (waits)
            QTRY_VERIFY(!window.isVisible());
        QVERIFY(other.isVisible());
        QVERIFY(!CommandScope::deferClose(&window, whose));
    }

    // A window gone before its command ended leaves nothing behind to close.
    void windowGoneMeanwhile()
    {
        auto window = std::make_unique<QWidget>();
        window->show();
        std::optional<CommandScope> scope(std::in_place, window.get());
        QVERIFY(CommandScope::deferClose(window.get()));
        window.reset();
        scope.reset();
        QCoreApplication::processEvents();
        QVERIFY(!CommandScope::anyRunning());
    }
};

QTEST_MAIN(TestCommandScope)
#include "tst_commandscope.moc"
