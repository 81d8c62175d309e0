/*
 * Table-driven checks of two functions that guard the reopening of a window at a stored rectangle.
 * One table feeds windowPlacement() with a stored rectangle and the shown geometry and frame, and
 * compares the point it returns. The other asks isPlaceableRect() whether a rectangle can be used
 * at all. Both tables go to the ends of int's range, where plain int sums of edges and sizes would
 * overflow.
 */
#include "testregistry.h"

#include "ovconf/windowplacement.h"

#include <QTest>

#include <climits>

// Where the window opens at a stored rectangle.
class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void placement_data();
    void placement();
    void placeableRectangles_data();
    void placeableRectangles();
};

// The stored rectangle, the window's geometry and frame geometry as shown, and where
// the window goes.
void TestWindowPlacement::placement_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QPoint>("position");

    // QRect's right and bottom are inclusive, so this geometry ends at 10 + 826 - 1 = 835 and 30 +
    // 764 - 1 = 793. Those are the limits the rows below expect.
    const QRect shown(10, 30, 826, 764);
    // The frame starts 5 left of and 25 above the geometry. A position of (5, 25) therefore puts
    // the frame's corner at (0, 0), the least the rows with this frame expect.
    const QRect shownFrame(5, 5, 836, 794);
    QTest::newRow("stored at the origin keeps the frame visible")
        << QRect(0, 0, 826, 764) << shown << shownFrame << QPoint(5, 25);
    QTest::newRow("own size, left edge within the shown right edge")
        << QRect(300, 200, 826, 764) << shown << shownFrame << QPoint(300, 200);
    QTest::newRow("left edge beyond the shown right edge")
        << QRect(1000, 200, 826, 764) << shown << shownFrame << QPoint(835, 200);
    QTest::newRow("top edge beyond the shown bottom edge")
        << QRect(300, 900, 826, 764) << shown << shownFrame << QPoint(300, 793);
    QTest::newRow("larger stored rectangle")
        << QRect(100, 100, 1026, 864) << shown << shownFrame << QPoint(100, 100);
    QTest::newRow("no frame") << QRect(-20, -40, 826, 764) << QRect(0, 0, 826, 764) << QRect(0, 0, 826, 764)
                              << QPoint(0, 0);
    // Rectangles a garbled store gives, whose edges lie at the ends of int's range.
    QTest::newRow("at the largest corner")
        << QRect(QPoint(INT_MAX - 10, INT_MAX - 10), QPoint(INT_MAX, INT_MAX)) << shown << shownFrame
        << QPoint(1650, 1546);
    // The width here is 2^32, which int cannot hold, yet the expected point is still the least
    // one, (5, 25).
    QTest::newRow("spanning the whole range")
        << QRect(QPoint(INT_MIN, INT_MIN), QPoint(INT_MAX, INT_MAX)) << shown << shownFrame << QPoint(5, 25);
    QTest::newRow("at the smallest corner") << QRect(QPoint(INT_MIN, INT_MIN), QPoint(INT_MIN + 10, INT_MIN + 10))
                                            << shown << shownFrame << QPoint(5, 25);
    // The left margin, INT_MAX - 825 - INT_MIN, is beyond int, so the expected position stops at
    // INT_MAX.
    QTest::newRow("frame at the ends of the range")
        << QRect(0, 0, 826, 764) << QRect(QPoint(INT_MAX - 825, INT_MAX - 763), QPoint(INT_MAX, INT_MAX))
        << QRect(QPoint(INT_MIN, INT_MIN), QPoint(INT_MAX, INT_MAX)) << QPoint(INT_MAX, INT_MAX);
}

void TestWindowPlacement::placement()
{
    QFETCH(QRect, stored);
    QFETCH(QRect, geometry);
    QFETCH(QRect, frame);
    QFETCH(QPoint, position);
    QCOMPARE(windowPlacement(stored, QRect(QPoint(0, 0), geometry.size()), geometry, frame), position);
}

// A stored rectangle places a window only when int holds its width and height.
void TestWindowPlacement::placeableRectangles_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<bool>("placeable");
    QTest::newRow("ordinary") << QRect(100, 100, 826, 764) << true;
    QTest::newRow("one pixel at the largest corner") << QRect(QPoint(INT_MAX, INT_MAX), QPoint(INT_MAX, INT_MAX)) << true;
    QTest::newRow("as wide as int holds") << QRect(QPoint(0, 0), QPoint(INT_MAX - 1, 10)) << true;
    // From -1 to INT_MAX - 1 is INT_MAX + 1 pixels, one more than int holds.
    QTest::newRow("one wider") << QRect(QPoint(-1, 0), QPoint(INT_MAX - 1, 10)) << false;
    QTest::newRow("spanning the whole range") << QRect(QPoint(INT_MIN, INT_MIN), QPoint(INT_MAX, INT_MAX)) << false;
    // A width of -1 from INT_MIN puts the right edge at INT_MIN - 2, which wraps to INT_MAX - 1.
    QTest::newRow("as @Rect(-2147483648 -2147483648 -1 -1) reads")
        << QRect(QPoint(INT_MIN, INT_MIN), QPoint(INT_MAX - 1, INT_MAX - 1)) << false;
    QTest::newRow("empty") << QRect(QPoint(10, 10), QPoint(9, 9)) << false;
}

void TestWindowPlacement::placeableRectangles()
{
    QFETCH(QRect, stored);
    QFETCH(bool, placeable);
    QCOMPARE(isPlaceableRect(stored), placeable);
}

QUILLON_TEST(TestWindowPlacement)
#include "tst_windowplacement.moc"
