/*
 * Checks the arithmetic of a single half-open stretch [start, start + length) that records which
 * part of a bar is held. adjust() takes a requested stretch, narrows it to what still has to be
 * copied and extends the segment. invalidate() removes a stretch that is no longer good. Since one
 * segment cannot describe a gap, several rows pin down what happens when the exact answer would be
 * two pieces. The last test checks that VramSegment passes on the rectangle's side that runs along
 * the bar.
 */
#include "testregistry.h"

#include "instrumentview/linesegment.h"
#include "instrumentview/vramsegment.h"

#include <QTest>

class TestLineSegment : public QObject
{
    Q_OBJECT

private slots:
    void adjust_data();
    void adjust();
    void invalidate_data();
    void invalidate();
    void vramSegmentTakesTheBarsAxis();
};

// Segment [s, s + n), request [a, a + m): what is copied and what the segment holds after.
void TestLineSegment::adjust_data()
{
    QTest::addColumn<int>("segmentStart");
    QTest::addColumn<int>("segmentLength");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    // adjust() changes its arguments in place, so the copy columns are the values of start and
    // length after the call.
    QTest::addColumn<int>("copyStart");
    QTest::addColumn<int>("copyLength");
    QTest::addColumn<int>("afterStart");
    QTest::addColumn<int>("afterLength");

    // Everything asked for is already held, so the copy length is 0 while the start stays at 15.
    QTest::newRow("[15, 18) inside [10, 20)") << 10 << 10 << 15 << 3 << 15 << 0 << 10 << 10;
    // Only [5, 10) is missing. The segment grows to [5, 20), which is start 5 and length 15.
    QTest::newRow("[5, 12) over the low end") << 10 << 10 << 5 << 7 << 5 << 5 << 5 << 15;
    QTest::newRow("[20, 25) touching the high end") << 10 << 10 << 20 << 5 << 20 << 5 << 10 << 15;
    // The held part [15, 20) is skipped, so the copy starts at 20 and has 5 left.
    QTest::newRow("[15, 25) over the high end") << 10 << 10 << 15 << 10 << 20 << 5 << 10 << 15;
    QTest::newRow("[5, 10) touching the low end") << 10 << 10 << 5 << 5 << 5 << 5 << 5 << 15;
    QTest::newRow("the same stretch") << 10 << 10 << 10 << 10 << 10 << 0 << 10 << 10;
    // Joining [10, 20) and [30, 35) would claim the gap between them, so the segment drops its old
    // stretch and takes the new one.
    QTest::newRow("[30, 35) apart") << 10 << 10 << 30 << 5 << 30 << 5 << 30 << 5;
    // The missing parts [5, 10) and [20, 25) are two pieces, which one start and length cannot
    // express, so all 20 are copied.
    QTest::newRow("[5, 25) covering both ends") << 10 << 10 << 5 << 20 << 5 << 20 << 5 << 20;
    QTest::newRow("empty segment") << 0 << 0 << 3 << 4 << 3 << 4 << 3 << 4;
    QTest::newRow("empty request") << 10 << 10 << 30 << 0 << 30 << 0 << 10 << 10;
    // A negative length is turned into 0 and leaves the segment alone, just like an empty request.
    QTest::newRow("negative request") << 10 << 10 << 30 << -4 << 30 << 0 << 10 << 10;
}

void TestLineSegment::adjust()
{
    QFETCH(int, segmentStart);
    QFETCH(int, segmentLength);
    QFETCH(int, start);
    QFETCH(int, length);
    LineSegment segment(segmentStart, segmentLength);
    segment.adjust(start, length);
    QTEST(start, "copyStart");
    QTEST(length, "copyLength");
    QTEST(segment.getStart(), "afterStart");
    QTEST(segment.getLength(), "afterLength");
}

void TestLineSegment::invalidate_data()
{
    QTest::addColumn<int>("segmentStart");
    QTest::addColumn<int>("segmentLength");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("afterStart");
    QTest::addColumn<int>("afterLength");

    // The good remains [10, 12) and [15, 20) do not fit in one segment, so both are given up.
    // Forgetting good pixels costs a copy, while keeping bad ones would show them.
    QTest::newRow("[12, 15) inside [10, 20) empties it") << 10 << 10 << 12 << 3 << 0 << 0;
    QTest::newRow("[15, 25) keeps [10, 15)") << 10 << 10 << 15 << 10 << 10 << 5;
    QTest::newRow("[5, 15) keeps [15, 20)") << 10 << 10 << 5 << 10 << 15 << 5;
    QTest::newRow("[5, 25) covering empties it") << 10 << 10 << 5 << 20 << 0 << 0;
    QTest::newRow("the same stretch empties it") << 10 << 10 << 10 << 10 << 0 << 0;
    // Sharing an edge with the segment leaves one piece, so unlike the row strictly inside, the
    // rest survives.
    QTest::newRow("[10, 15) keeps [15, 20)") << 10 << 10 << 10 << 5 << 15 << 5;
    QTest::newRow("[15, 20) keeps [10, 15)") << 10 << 10 << 15 << 5 << 10 << 5;
    QTest::newRow("[20, 25) touching") << 10 << 10 << 20 << 5 << 10 << 10;
    QTest::newRow("[0, 10) touching") << 10 << 10 << 0 << 10 << 10 << 10;
    // Position 12 lies inside, but a length of 0 must not trigger the emptying that a real inner
    // stretch causes.
    QTest::newRow("empty stretch") << 10 << 10 << 12 << 0 << 10 << 10;
    QTest::newRow("empty segment") << 0 << 0 << -5 << 10 << 0 << 0;
}

void TestLineSegment::invalidate()
{
    QFETCH(int, segmentStart);
    QFETCH(int, segmentLength);
    QFETCH(int, start);
    QFETCH(int, length);
    LineSegment segment(segmentStart, segmentLength);
    segment.invalidate(start, length);
    QTEST(segment.getStart(), "afterStart");
    QTEST(segment.getLength(), "afterLength");
}

void TestLineSegment::vramSegmentTakesTheBarsAxis()
{
    VramSegment vertical;
    vertical.segment = LineSegment(10, 10);
    // The rectangle is x 15, y 0, width 10, height 12. A vertical bar uses y and height: [0, 12)
    // cuts [10, 20) down to [12, 20), length 8.
    vertical.invalidate(BarOrientationVertical, 15, 0, 10, 12);
    QCOMPARE(vertical.segment.getStart(), 12);
    QCOMPARE(vertical.segment.getLength(), 8);

    VramSegment horizontal;
    horizontal.segment = LineSegment(10, 10);
    // The same rectangle on a horizontal bar uses x and width: [15, 25) leaves [10, 15), length 5.
    horizontal.invalidate(BarOrientationHorizontal, 15, 0, 10, 12);
    QCOMPARE(horizontal.segment.getStart(), 10);
    QCOMPARE(horizontal.segment.getLength(), 5);

    // Without arguments the whole segment is dropped, whatever it held.
    horizontal.invalidate();
    QVERIFY(horizontal.segment.isEmpty());
}

QUILLON_TEST(TestLineSegment)
#include "tst_linesegment.moc"
