// The scroll shaft's geometry, positions and keys, and the progress bar's steps.
#include "components/KnapPan.h"
#include "components/ProgressCompo.h"
#include "components/Rulskakt.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// A grid with nothing to draw, for the shaft to drive.
class PlainGrid : public TKnapPan
{
public:
    // Forwards the item count to `setAntalIalt`, which `TKnapPan` exposes only to subclasses.
    void setItems(int n) { setAntalIalt(n); }
    // Counts the calls to `reload`.
    int reloads = 0;

protected:
    // The override is empty, so nothing is drawn for any field.
    void paintPicture(QPainter &, const TFeltRec &, int) override {}
    void reload() override { ++reloads; }
};

} // namespace

class TestRulskakt : public QObject
{
    Q_OBJECT
private slots:
    void geometry_data()
    {
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("visible");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("knobLength");
        QTest::addColumn<int>("knobTop");
        QTest::addColumn<double>("perPosition");
        // Shaft 17 wide, 236 high: buttons of 17, track 202, travel 200 from y 18.
        QTest::newRow("100 items, 20 visible") << 80 << 20 << 0 << 40 << 18 << 2.0;
        QTest::newRow("moved 10 positions") << 80 << 20 << 10 << 40 << 38 << 2.0;
        QTest::newRow("at the end") << 80 << 20 << 80 << 40 << 178 << 2.0;
        // A max of 0 means there is nothing to move: the knob fills all 200 pixels and each
        // position is worth 0. In the last row the knob is held at its minimum of 4, leaving 196
        // pixels for 100000 positions.
        QTest::newRow("everything visible fills the travel") << 0 << 11 << 0 << 200 << 18 << 0.0;
        QTest::newRow("many items: the knob keeps its minimum") << 100000 << 1 << 0 << 4 << 18 << 196.0 / 100000;
    }
    void geometry()
    {
        QFETCH(int, max);
        QFETCH(int, visible);
        QFETCH(int, position);
        QFETCH(int, knobLength);
        QFETCH(int, knobTop);
        QFETCH(double, perPosition);
        // The 4 is the minimum knob length that the last data row lands on.
        const ShaftGeometry g =
            shaftGeometry(QRect(0, 0, 17, 236), TOrientering::coLodret, 0, max, position, visible, 4, false);
        QCOMPARE(g.dec, QRect(0, 0, 17, 17));
        // The increase button sits at the far end: 236 - 17 = 219.
        QCOMPARE(g.inc, QRect(0, 219, 17, 17));
        QCOMPARE(g.knob.height(), knobLength);
        QCOMPARE(g.knob.top(), knobTop);
        QVERIFY(qAbs(g.perPosition - perPosition) < 1e-9);

        // Turned on its side it is the same, along x.
        const ShaftGeometry h =
            shaftGeometry(QRect(0, 0, 236, 17), TOrientering::coVandret, 0, max, position, visible, 4, false);
        QCOMPARE(h.knob, QRect(knobTop, 0, knobLength, 17));
        QCOMPARE(h.inc, QRect(219, 0, 17, 17));
    }

    void positionsAndKeys()
    {
        TRulskakt s;
        s.resize(17, 236);
        // Records every `OnPosition` signal so the test can check which calls report a change and
        // which do not.
        QSignalSpy reported(&s, &TRulskakt::OnPosition);
        // With visible 20, max 80 and position 5, the position is set silently, with no report.
        s.NyePos(20, 80, 5);
        QCOMPARE(s.Position(), 5);
        QCOMPARE(reported.count(), 0);
        s.NyPosition(90); // outside: ignored
        QCOMPARE(s.Position(), 5);
        s.SetPosition(200); // clamped and reported
        QCOMPARE(s.Position(), 80);
        QCOMPARE(reported.count(), 1);
        s.SetPosition(80); // no change, no report
        QCOMPARE(reported.count(), 1);

        // Home goes to 0, Down and Right each add 1, Up takes 1 away, and End goes to the max of
        // 80. The last report carries that 80.
        QTest::keyClick(&s, Qt::Key_Home);
        QCOMPARE(s.Position(), 0);
        QTest::keyClick(&s, Qt::Key_Down);
        QTest::keyClick(&s, Qt::Key_Right);
        QCOMPARE(s.Position(), 2);
        QTest::keyClick(&s, Qt::Key_Up);
        QCOMPARE(s.Position(), 1);
        QTest::keyClick(&s, Qt::Key_End);
        QCOMPARE(s.Position(), 80);
        QCOMPARE(reported.last().at(0).toInt(), 80);
    }

    void buttonsRepeatWhileHeld()
    {
        TRulskakt s;
        s.resize(17, 236);
        // Holding starts to repeat after 30 ms and then steps every 10 ms.
        s.TimerDelay = 30;
        s.TimerInterval = 10;
        s.NyePos(20, 80, 40);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        // (8, 8) lies inside the decrease button at the top. The press itself steps 40 to 39 at
        // once, and holding keeps stepping until 36 or below is reached.
        QTest::mousePress(&s, Qt::LeftButton, {}, QPoint(8, 8));
        QCOMPARE(s.Position(), 39);
        QTRY_VERIFY(s.Position() <= 36);
        QTest::mouseRelease(&s, Qt::LeftButton, {}, QPoint(8, 8));
        const int stopped = s.Position();
        // Waiting 60 ms, twice the delay, shows that repeating stopped with the release.
        QTest::qWait(60);
        QCOMPARE(s.Position(), stopped);
        // y 228 lies in the increase button (219 to 236), and a single click steps by exactly 1.
        QTest::mouseClick(&s, Qt::LeftButton, {}, QPoint(8, 228));
        QCOMPARE(s.Position(), stopped + 1);
    }

    void knobDrag()
    {
        TRulskakt s;
        s.resize(17, 236);
        s.NyePos(20, 80, 0);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        // At position 0 the knob covers y 18 to 58, so the press at y 30 grabs it.
        QTest::mousePress(&s, Qt::LeftButton, {}, QPoint(8, 30));
        // The move is sent directly with the left button held. Dragging 21 pixels at 2 per
        // position gives 10.5, and the test expects 10.
        QMouseEvent move(QEvent::MouseMove, QPointF(8, 51), QPointF(8, 51), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&s, &move);
        QCOMPARE(s.Position(), 10); // 21 pixels at 2 per position
        QTest::mouseRelease(&s, Qt::LeftButton, {}, QPoint(8, 51));
    }

    // With a grid attached the shaft hands every key to it, and with CompoFunktion its
    // positions move the grid's page directly.
    void drivesTheGrid()
    {
        PlainGrid grid;
        // A 2 x 2 grid holding 10 items, with wrap-around off.
        grid.NyeFelterVL(2, 2);
        grid.setItems(10);
        grid.RulRundt = false;
        TRulskakt s;
        s.resize(17, 236);
        s.setComponent(&grid);
        s.CompoFunktion = true;
        // The shaft gets visible 4, max 6 and position 0, and with `CompoFunktion` set,
        // `SetPosition(3)` moves the grid's start number to 3 and emits `OnStartNr` once.
        s.NyePos(4, 6, 0);
        QSignalSpy starts(&grid, &TKnapPan::OnStartNr);
        s.SetPosition(3);
        QCOMPARE(grid.StartNr(), 3);
        QCOMPARE(starts.count(), 1);
        // The key goes to the grid, whose start number then moves from 3 to 6.
        QTest::keyClick(&s, Qt::Key_PageDown);
        QCOMPARE(grid.StartNr(), 6);
    }

    void progressSteps_data()
    {
        QTest::addColumn<int>("trin");
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<QList<int>>("shown");
        // With step 5, values 1 to 4 show 0, 9 shows 5 and 10 shows 10. Going down in steps of 10,
        // 45 still shows 50 and 39 still shows 40, so the shown value depends on the one before.
        QTest::newRow("step 5: 1 to 4 draw nothing")
            << 5 << QList<int>{1, 2, 4, 5, 9, 10, 100} << QList<int>{0, 0, 0, 5, 5, 10, 100};
        QTest::newRow("step 1: every percent") << 1 << QList<int>{1, 2, 3, 50} << QList<int>{1, 2, 3, 50};
        QTest::newRow("going back in steps") << 10 << QList<int>{50, 45, 40, 39, 0} << QList<int>{50, 50, 40, 40, 0};
        QTest::newRow("beyond the range is clamped") << 5 << QList<int>{250, -3} << QList<int>{100, 0};
    }
    void progressSteps()
    {
        QFETCH(int, trin);
        QFETCH(QList<int>, values);
        QFETCH(QList<int>, shown);
        TProgressCompo bar;
        bar.setTrin(trin);
        // The values are set in order on one bar, because the shown step carries over from the
        // previous value.
        for (int i = 0; i < values.size(); ++i) {
            bar.setPosition(values[i]);
            QCOMPARE(bar.shownStep(), shown[i]);
        }
    }

    void progressFillAndReport()
    {
        // 50 within 0 to 100 over 110 pixels fills half, which is 55. A full range of 3 out of 3
        // fills all 10 pixels.
        QCOMPARE(progressFill(50, 0, 100, 110), 55);
        QCOMPARE(progressFill(5, 5, 5, 110), 0); // Max = Min draws nothing
        QCOMPARE(progressFill(3, 0, 3, 10), 10);
        TProgressCompo bar;
        QSignalSpy percent(&bar, &TProgressCompo::OnProgress);
        // 50 out of 200 reports 25 percent.
        bar.setMax(200);
        bar.setTrin(1);
        bar.setPosition(50);
        QCOMPARE(percent.last().at(0).toInt(), 25);
        // A new max puts the position back to 0. After `setMin(5)` the range 5 to 5 is empty, and
        // setting 7 adds no report, so the count stays at 1.
        bar.setMax(5);
        QCOMPARE(bar.Position(), 0); // a new range starts again
        bar.setMin(5);
        bar.setPosition(7); // an empty range reports nothing and does not divide by zero
        QCOMPARE(percent.count(), 1);
    }
};

QTEST_MAIN(TestRulskakt)
#include "tst_rulskakt.moc"
