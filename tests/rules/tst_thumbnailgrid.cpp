// The grid's rules without a window: cell layout, thumbnail placement and the keys.
#include "rules/thumbnailgrid.h"

#include <QtTest>

Q_DECLARE_METATYPE(NavigationKey)

class TestThumbnailGrid : public QObject
{
    Q_OBJECT
private slots:
    void layout()
    {
        // The frame gives 2 pixels between columns, 3 between rows, and 3 pixels on each side
        // between a cell's outer and inner rect: 10 + 3 = 13 and 32 - 6 = 26.
        CellFrame frame{true, 1, 2, 3, 2};
        // 100 wide, 3 across with 2 between: (100 - 4) / 3 = 32, nothing left over.
        // 51 high, 2 down with 3 between: (51 - 3) / 2 = 24.
        CellLayout l = layoutCells(QRect(10, 20, 100, 51), 3, 2, frame);
        // Width and height come apart: columns use the 2-pixel gap and rows the 3-pixel gap.
        QCOMPARE(l.FeltBredde, 32);
        QCOMPARE(l.FeltHojde, 24);
        QCOMPARE(l.fields.size(), 6);
        // YR is the whole cell rect, starting at the area's top-left corner because nothing is
        // left over to split.
        QCOMPARE(l.fields[0].YR, QRect(10, 20, 32, 24));
        // Cell 2 is the third column, so its left is two steps of 32 + 2 = 34 to the right.
        QCOMPARE(l.fields[2].YR, QRect(10 + 2 * 34, 20, 32, 24));
        // Cell 4 of a 3-wide grid is row 1, column 1: one step of 34 across and one step of 24 + 3
        // = 27 down.
        QCOMPARE(l.fields[4].YR, QRect(10 + 34, 20 + 27, 32, 24));
        // Nummer is the cell's index in row-major order.
        QCOMPARE(l.fields[4].Nummer, 4);
        // Frame and margin keep the hit area clear of the ring.
        QCOMPARE(l.fields[0].IR, QRect(13, 23, 26, 18));

        // Left-over pixels are split on both sides; without a frame there are no gaps.
        l = layoutCells(QRect(0, 0, 105, 50), 4, 1, CellFrame{});
        QCOMPARE(l.FeltBredde, 26);
        QCOMPARE(l.fields[0].YR.left(), 0); // 105 mod 4 = 1, half of it is 0
        // The fourth cell starts 3 widths of 26 from the left: 0 + 78.
        QCOMPARE(l.fields[3].YR.left(), 78);
        l = layoutCells(QRect(0, 0, 107, 50), 4, 1, CellFrame{});
        // 107 = 4 * 26 + 3, so half of the 3 spare pixels, 1, goes before the first cell.
        QCOMPARE(l.fields[0].YR.left(), 1);

        // Counts below one count as one.
        l = layoutCells(QRect(0, 0, 40, 40), 0, -3, frame);
        // 0 columns and -3 rows become one cell covering the whole area, with no gaps taken off
        // because it has no neighbours.
        QCOMPARE(l.fields.size(), 1);
        QCOMPARE(l.FeltBredde, 40);
    }

    // In each row the picture is scaled down to fit inner minus margin on each side and centred
    // inside inner; the expected rect is in the cell's own coordinates.
    void fitted_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("inner");
        QTest::addColumn<int>("margin");
        QTest::addColumn<QRect>("expected");
        // 104 - 2 * 2 = 100 is free. The scale is 100 / 1000 = 0.1, giving 100 x 50, and the top
        // is 2 + (100 - 50) / 2 = 27.
        QTest::newRow("wide picture shrinks to the width")
            << QSize(1000, 500) << QSize(104, 104) << 2 << QRect(2, 27, 100, 50);
        // The picture stays 50 x 40 and is centred: 2 + (100 - 50) / 2 = 27 across, and 2 + (100 -
        // 40) / 2 = 32 down.
        QTest::newRow("small picture is never enlarged")
            << QSize(50, 40) << QSize(104, 104) << 2 << QRect(27, 32, 50, 40);
        // The scale is 100 / 3000, giving 10 x 100, so the left is (100 - 10) / 2 = 45.
        QTest::newRow("tall picture shrinks to the height")
            << QSize(300, 3000) << QSize(100, 100) << 0 << QRect(45, 0, 10, 100);
        // 5 x 0.1 = 0.5 rounds to even (0), and a picture keeps at least one pixel.
        QTest::newRow("half pixel goes to even") << QSize(5, 1000) << QSize(100, 100) << 0 << QRect(49, 0, 1, 100);
        // 15 * 0.1 = 1.5 rounds to 2, and the left is (100 - 2) / 2 = 49.
        QTest::newRow("one and a half rounds to two")
            << QSize(15, 1000) << QSize(100, 100) << 0 << QRect(49, 0, 2, 100);
        // 1 * (100 / 5000) = 0.02 rounds to 0 and is raised to 1, and the left (100 - 1) / 2
        // truncates to 49.
        QTest::newRow("a hair stays one pixel") << QSize(1, 5000) << QSize(100, 100) << 0 << QRect(49, 0, 1, 100);
        QTest::newRow("empty picture") << QSize(0, 0) << QSize(100, 100) << 0 << QRect();
        // 3 - 2 * 2 leaves -1 pixels, so no rect is returned.
        QTest::newRow("cell smaller than its margins") << QSize(10, 10) << QSize(3, 3) << 2 << QRect();
    }
    void fitted()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, inner);
        QFETCH(int, margin);
        QFETCH(QRect, expected);
        QCOMPARE(fittedRect(picture, inner, margin), expected);
    }

    // start is the index of the item in the top-left cell. cell is the selected cell on the page,
    // with -1 meaning none.
    void keys_data()
    {
        QTest::addColumn<int>("v");
        QTest::addColumn<int>("l");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("cell");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<NavigationKey>("key");
        QTest::addColumn<int>("newStart");
        QTest::addColumn<int>("newCell");
        // 7 pictures in 3 x 2: Right on the last cell scrolls by one picture.
        QTest::newRow("right past the page scrolls one")
            << 3 << 2 << 7 << 0 << 5 << false << NavigationKey::Right << 1 << 5;
        // Start 1 already shows items 1 to 6, and cell 5 holds item 6, the last of 7.
        QTest::newRow("right at the very end stays")
            << 3 << 2 << 7 << 1 << 5 << false << NavigationKey::Right << 1 << 5;
        QTest::newRow("right wraps inside the page") << 3 << 2 << 7 << 0 << 5 << true << NavigationKey::Right << 0 << 0;
        QTest::newRow("left before the page scrolls")
            << 3 << 2 << 7 << 1 << 0 << false << NavigationKey::Left << 0 << 0;
        // Without wrap the same move scrolls back, as in the row before. With wrap it stays on the
        // page and goes to its last cell.
        QTest::newRow("left wraps to the last cell") << 3 << 2 << 7 << 0 << 0 << true << NavigationKey::Left << 0 << 5;
        QTest::newRow("nothing selected, right takes the first")
            << 3 << 2 << 7 << 0 << -1 << false << NavigationKey::Right << 0 << 0;
        // Up and Down in 3 x 3 over 30 items.
        QTest::newRow("up from the first cell scrolls a row")
            << 3 << 3 << 30 << 6 << 0 << false << NavigationKey::Up << 3 << 0;
        QTest::newRow("up at the very top stays") << 3 << 3 << 30 << 0 << 0 << false << NavigationKey::Up << 0 << 0;
        // Cell 2 is the top row, column 2. It goes to the bottom row, cells 6 to 8, one column
        // left, which is cell 7.
        QTest::newRow("up from the top row: bottom row, one left")
            << 3 << 3 << 30 << 0 << 2 << false << NavigationKey::Up << 0 << 7;
        QTest::newRow("up inside") << 3 << 3 << 30 << 0 << 4 << false << NavigationKey::Up << 0 << 1;
        QTest::newRow("down inside") << 3 << 3 << 30 << 0 << 4 << false << NavigationKey::Down << 0 << 7;
        // Cell 6 is column 0 of the bottom row. It goes to column 1 of the top row, which is cell
        // 1.
        QTest::newRow("down from the bottom row: top row, one right")
            << 3 << 3 << 30 << 0 << 6 << false << NavigationKey::Down << 0 << 1;
        // Start moves by one row of 3, and the selection stays on the last cell.
        QTest::newRow("down from the last cell scrolls a row")
            << 3 << 3 << 30 << 0 << 8 << false << NavigationKey::Down << 3 << 8;
        // 21 is the last start, 30 - 9, so there is no row left to scroll in.
        QTest::newRow("down from the last cell at the end stays")
            << 3 << 3 << 30 << 21 << 8 << false << NavigationKey::Down << 21 << 8;
        QTest::newRow("home reaches the first item")
            << 3 << 3 << 30 << 12 << 4 << false << NavigationKey::Home << 0 << 0;
        // The last item, 29, is shown in cell 8 when start is 30 - 9 = 21.
        QTest::newRow("end reaches the last item") << 3 << 3 << 30 << 3 << 4 << false << NavigationKey::End << 21 << 8;
        QTest::newRow("home with wrap stays on the page")
            << 3 << 3 << 30 << 12 << 4 << true << NavigationKey::Home << 12 << 0;
        QTest::newRow("end with wrap stays on the page")
            << 3 << 3 << 30 << 12 << 4 << true << NavigationKey::End << 12 << 8;
        QTest::newRow("page down keeps the cell")
            << 3 << 3 << 30 << 0 << 4 << false << NavigationKey::PageDown << 9 << 4;
        // 18 + 9 = 27 is past the last start and is clamped to 21.
        QTest::newRow("page down stops at the last page")
            << 3 << 3 << 30 << 18 << 4 << false << NavigationKey::PageDown << 21 << 4;
        // 5 - 9 is below zero and is clamped to 0, and the cell stays the same.
        QTest::newRow("page up stops at 0") << 3 << 3 << 30 << 5 << 1 << false << NavigationKey::PageUp << 0 << 1;
        // A selection beyond the items (after a reload) is pulled back to the last one.
        QTest::newRow("selection past the items") << 3 << 3 << 5 << 0 << 7 << false << NavigationKey::Left << 0 << 3;
        // Fewer items than cells: the bottom-row target is clamped to the cells in use.
        QTest::newRow("up on a part page") << 3 << 3 << 5 << 0 << 1 << false << NavigationKey::Up << 0 << 4;
    }
    void keys()
    {
        QFETCH(int, v);
        QFETCH(int, l);
        QFETCH(int, total);
        QFETCH(int, start);
        QFETCH(int, cell);
        QFETCH(bool, wrap);
        QFETCH(NavigationKey, key);
        QFETCH(int, newStart);
        QFETCH(int, newCell);
        // The third field is the number of cells that hold an item. In the part-page rows, 5 items
        // in 9 cells, it is 5: cell 7 is first pulled back to 4 and then moves Left to 3, and Up
        // from cell 1 aims at cell 6 but is clamped to 4.
        NavigationState s{v, l, qMin(total, v * l), total, start, cell, wrap};
        const NavigationResult r = navigate(s, key);
        QVERIFY(r.handled);
        QCOMPARE(r.StartNr, newStart);
        QCOMPARE(r.ANr, newCell);
    }

    void nothingToSelect()
    {
        // With no items there is nothing to move to, so even Right is reported as not handled.
        NavigationState s{3, 3, 0, 0, 0, -1, false};
        QVERIFY(!navigate(s, NavigationKey::Right).handled);
        s = NavigationState{3, 3, 9, 9, 0, 0, false};
        // A key that is not a navigation key is not handled, even when there are items.
        QVERIFY(!navigate(s, NavigationKey::Other).handled);
    }
};

QTEST_MAIN(TestThumbnailGrid)
#include "tst_thumbnailgrid.moc"
