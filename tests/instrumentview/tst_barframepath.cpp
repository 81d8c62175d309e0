/*
 * Checks the frame outline that createBarFramePathPath builds, a rounded rectangle with small
 * notches where marks are set. The data-driven test reduces each path to its notch tips and
 * compares their positions and order, so it shows which marks are kept and which are dropped. The
 * second test compares one complete path element by element, which also fixes the corners, the
 * notch width and the direction of travel. Neither test needs a screen or any shared state.
 */
#include "testregistry.h"

#include "instrumentview/bargraphicsinfo.h"

#include <QList>
#include <QPointF>
#include <QTest>

namespace {

using Points = QList<QPointF>;

// The notch tips of a path: the line points that lie inside the rectangle whose
// corners are (x, y) and (right, bottom).
Points notchTips(const QPainterPath& path, qreal x, qreal y, qreal right, qreal bottom)
{
    // Tips are collected in path order and not sorted, so the expected lists must follow the
    // outline clockwise from the top left.
    Points tips;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        // The comparisons are strict because the outline itself, including both feet of a notch,
        // lies on the rectangle's border. With y 0 a foot at (67, 0) is left out and the tip at
        // (70, 3) is taken.
        if (e.type == QPainterPath::LineToElement && e.x > x && e.x < right && e.y > y && e.y < bottom)
            tips << QPointF(e.x, e.y);
    }
    return tips;
}

struct PathElement
{
    QPainterPath::ElementType type;
    qreal x;
    qreal y;
};

} // namespace

class TestBarFramePath : public QObject
{
    Q_OBJECT

private slots:
    void marks_data();
    void marks();
    void pathWithOneNotchOfEachKind();
};

void TestBarFramePath::marks_data()
{
    QTest::addColumn<int>("top1");
    QTest::addColumn<int>("top2");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("left1");
    QTest::addColumn<int>("left2");
    QTest::addColumn<int>("right");
    QTest::addColumn<Points>("tips");
    // A 101 x 61 frame at the origin with radius 5: the path runs to x 100 and y 60;
    // top and bottom marks count from the right edge, left and right marks from the top.
    QTest::newRow("no marks") << 0 << 0 << 0 << 0 << 0 << 0 << Points{};
    // 100 - 30 gives x 70, and a tip lies 3 pixels inside the edge, hence (70, 3).
    QTest::newRow("one top mark") << 30 << 0 << 0 << 0 << 0 << 0 << Points{{70, 3}};
    QTest::newRow("top pair, larger first") << 20 << 50 << 0 << 0 << 0 << 0 << Points{{50, 3}, {80, 3}};
    // A notch reaches 3 pixels to each side of its tip. Tips at 70 and 65 would cover 67 to 73 and
    // 62 to 68 and overlap, while tips at 70 and 61 leave a gap.
    QTest::newRow("top pair 5 apart drops the second") << 30 << 35 << 0 << 0 << 0 << 0 << Points{{70, 3}};
    QTest::newRow("top pair 9 apart keeps both") << 30 << 39 << 0 << 0 << 0 << 0 << Points{{61, 3}, {70, 3}};
    QTest::newRow("top mark at the radius") << 5 << 0 << 0 << 0 << 0 << 0 << Points{{95, 3}};
    QTest::newRow("top mark nearer a corner than the radius") << 4 << 0 << 0 << 0 << 0 << 0 << Points{};
    QTest::newRow("top mark nearer the far corner") << 97 << 0 << 0 << 0 << 0 << 0 << Points{};
    QTest::newRow("dropped first top mark keeps a distant second") << 4 << 40 << 0 << 0 << 0 << 0 << Points{{60, 3}};
    QTest::newRow("bottom mark") << 0 << 0 << 30 << 0 << 0 << 0 << Points{{70, 57}};
    QTest::newRow("bottom mark nearer a corner") << 0 << 0 << 3 << 0 << 0 << 0 << Points{};
    // The path climbs the left side, so the larger distance from the top comes first.
    QTest::newRow("left pair, larger first") << 0 << 0 << 0 << 20 << 40 << 0 << Points{{3, 40}, {3, 20}};
    QTest::newRow("left pair 5 apart drops the second") << 0 << 0 << 0 << 20 << 25 << 0 << Points{{3, 20}};
    QTest::newRow("left mark below the last corner") << 0 << 0 << 0 << 57 << 0 << 0 << Points{};
    // 6 is beyond the radius of 5 and would do as a single mark, but the dropped mark at 2 still
    // rules out a second one this close.
    QTest::newRow("second left mark near a dropped first") << 0 << 0 << 0 << 2 << 6 << 0 << Points{};
    QTest::newRow("right mark") << 0 << 0 << 0 << 0 << 0 << 30 << Points{{97, 30}};
    QTest::newRow("right mark nearer a corner") << 0 << 0 << 0 << 0 << 0 << 2 << Points{};
    QTest::newRow("one of each in path order") << 30 << 0 << 40 << 25 << 0 << 20
                                               << Points{{70, 3}, {97, 20}, {60, 57}, {3, 25}};
}

void TestBarFramePath::marks()
{
    QFETCH(int, top1);
    QFETCH(int, top2);
    QFETCH(int, bottom);
    QFETCH(int, left1);
    QFETCH(int, left2);
    QFETCH(int, right);
    QFETCH(Points, tips);
    const QPainterPath path = createBarFramePathPath(0, 0, 101, 61, 5, top1, top2, bottom, left1, left2, right);
    QCOMPARE(notchTips(path, 0, 0, 100, 60), tips);
}

void TestBarFramePath::pathWithOneNotchOfEachKind()
{
    using E = QPainterPath::ElementType;
    const E M = QPainterPath::MoveToElement;
    const E L = QPainterPath::LineToElement;
    const E C = QPainterPath::CurveToElement;
    const E D = QPainterPath::CurveToDataElement;
    // (10, 20), 101 x 61, radius 5: the path runs from x 10 to 110 and from y 20 to 80.
    const PathElement expected[] = {
        {M, 10, 25},
        {C, 10, 20}, {D, 10, 20}, {D, 15, 20},
        {L, 77, 20}, {L, 80, 23}, {L, 83, 20},
        {L, 105, 20},
        {C, 110, 20}, {D, 110, 20}, {D, 110, 25},
        {L, 110, 37}, {L, 107, 40}, {L, 110, 43},
        {L, 110, 75},
        {C, 110, 80}, {D, 110, 80}, {D, 105, 80},
        {L, 73, 80}, {L, 70, 77}, {L, 67, 80},
        {L, 15, 80},
        {C, 10, 80}, {D, 10, 80}, {D, 10, 75},
        {L, 10, 53}, {L, 13, 50}, {L, 10, 47},
        {L, 10, 25},
    };
    // Right edge 110 less 30 puts the top tip at x 80, and less 40 the bottom tip at x 70. Top
    // edge 20 plus 30 puts the left tip at y 50, and plus 20 the right tip at y 40.
    const QPainterPath path = createBarFramePathPath(10, 20, 101, 61, 5, 30, 0, 40, 30, 0, 20);
    // Must come before the loop, which uses the path's count to index expected.
    QCOMPARE(path.elementCount(), int(std::size(expected)));
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        // Exact comparison of qreal works here because the coordinates are small whole numbers.
        QVERIFY2(e.type == expected[i].type && e.x == expected[i].x && e.y == expected[i].y,
                 qPrintable(QStringLiteral("element %1: %2 (%3, %4)").arg(i).arg(int(e.type)).arg(e.x).arg(e.y)));
    }
}

QUILLON_TEST(TestBarFramePath)
#include "tst_barframepath.moc"
