/*
 * Checks the cell arithmetic of a layout raster against tables of inputs and expected results,
 * without opening a page. Qt Test runs a test's _data twin first to fill the table, then runs the
 * test body once per row, which fetches its columns by name. The tables fix two policies at the
 * border: move and place refuse a step that does not fit and leave the rectangle as it was, while
 * resize and rotate shift the result back inside. Rows with INT_MAX or with places far outside the
 * raster pin down the result for extreme stored values.
 */
#include "testregistry.h"

#include "menu/rasterlayout.h"

#include <QRect>
#include <QSize>
#include <QTest>

#include <climits>

namespace RasterLayoutTest {

namespace {

// The landscape raster. Tests with a portrait column swap the two constants in the call, so a
// portrait raster has 18 columns and 32 rows.
constexpr int Columns = 32;
constexpr int Rows = 18;

// Places count from 0 and the far edge is exclusive: rect(22, 0, 10, 5) covers columns 22 to 31
// and so ends exactly at the raster's right edge.
RasterRect rect(int x0, int y0, int width, int height)
{
    return RasterRect{x0, y0, width, height};
}

} // namespace

// The layout editor's cell arithmetic on a 32 x 18 raster (18 x 32 where a row says
// portrait).
class TestRasterLayout : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a test with its table by the _data suffix alone. Renaming one without the
    // other leaves the test with no columns to fetch.
    void move_data();
    void move();
    void resize_data();
    void resize();
    void rotate_data();
    void rotate();
    void place_data();
    void place();
    void cellAt_data();
    void cellAt();
    void pixelsOfCells_data();
    void pixelsOfCells();
    void previewSize_data();
    void previewSize();
};

// A row whose after equals its before expects a refusal. From row 13 a rectangle 4 high may go
// down to 14, since 14 + 4 = 18; from row 14 it may not.
void TestRasterLayout::move_data()
{
    QTest::addColumn<RasterRect>("before");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<RasterRect>("after");
    QTest::newRow("right at the last column") << rect(22, 0, 10, 5) << 1 << 0 << rect(22, 0, 10, 5);
    QTest::newRow("up in row 0") << rect(3, 0, 4, 4) << 0 << -1 << rect(3, 0, 4, 4);
    QTest::newRow("left in column 0") << rect(0, 3, 4, 4) << -1 << 0 << rect(0, 3, 4, 4);
    QTest::newRow("down onto the last row") << rect(0, 13, 4, 4) << 0 << 1 << rect(0, 14, 4, 4);
    QTest::newRow("down past the last row") << rect(0, 14, 4, 4) << 0 << 1 << rect(0, 14, 4, 4);
    QTest::newRow("left") << rect(3, 2, 4, 4) << -1 << 0 << rect(2, 2, 4, 4);
    // One step towards the raster is refused too when the result still lies outside: -5 + 1 = -4.
    // The rectangle is not pulled in.
    QTest::newRow("stored left of the raster") << rect(-5, 0, 4, 4) << 1 << 0 << rect(-5, 0, 4, 4);
    QTest::newRow("stored far right") << rect(999, 0, 4, 4) << -1 << 0 << rect(999, 0, 4, 4);
    // INT_MAX + 1 does not fit an int, so the border check must not depend on that sum.
    QTest::newRow("largest place") << rect(INT_MAX, INT_MAX, 4, 4) << 1 << 1 << rect(INT_MAX, INT_MAX, 4, 4);
}

// The return value has to say whether the rectangle changed, so the expected value is derived from
// the two columns instead of having a column of its own.
void TestRasterLayout::move()
{
    QFETCH(RasterRect, before);
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(RasterRect, after);
    RasterRect moved = before;
    QCOMPARE(RasterLayout::move(moved, dx, dy, Columns, Rows), after != before);
    QCOMPARE(moved, after);
}

// The size changes first, then the place gives way: width 10 + 1 = 11 at column 22 would end at
// 33, so the column becomes 32 - 11 = 21.
void TestRasterLayout::resize_data()
{
    QTest::addColumn<RasterRect>("before");
    QTest::addColumn<int>("dw");
    QTest::addColumn<int>("dh");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<RasterRect>("after");
    const QSize small(2, 2);
    QTest::newRow("wider at the right edge") << rect(22, 0, 10, 5) << 1 << 0 << small << false << rect(21, 0, 11, 5);
    QTest::newRow("wider inside") << rect(2, 0, 10, 5) << 1 << 0 << small << false << rect(2, 0, 11, 5);
    QTest::newRow("taller at the bottom edge") << rect(0, 14, 4, 4) << 0 << 1 << small << false << rect(0, 13, 4, 5);
    QTest::newRow("lower") << rect(0, 0, 4, 5) << 0 << -1 << small << false << rect(0, 0, 4, 4);
    QTest::newRow("narrower at the minimum") << rect(5, 0, 6, 5) << -1 << 0 << QSize(6, 2) << false
                                             << rect(5, 0, 6, 5);
    QTest::newRow("lower at the minimum") << rect(5, 0, 6, 3) << 0 << -1 << QSize(2, 3) << false << rect(5, 0, 6, 3);
    // A minimum that the raster cannot hold leaves the rectangle unchanged. Rotating differs here,
    // as it cuts such a minimum down to the raster.
    QTest::newRow("minimum above the raster") << rect(0, 0, 10, 5) << 1 << 0 << QSize(40, 2) << false
                                              << rect(0, 0, 10, 5);
    QTest::newRow("full width") << rect(0, 0, 32, 5) << 1 << 0 << small << false << rect(0, 0, 32, 5);
    // Both sides are raised to the minimum, even the one with a step of 0: the width goes from 0 +
    // 1 to 3 and the height from 0 to 2.
    QTest::newRow("size 0 grows to the minimum") << rect(2, 2, 0, 0) << 1 << 0 << QSize(3, 2) << false
                                                 << rect(2, 2, 3, 2);
    // Unlike moving, resizing brings a stray rectangle back: width 5 puts it at column 32 - 5 =
    // 27.
    QTest::newRow("stored far right") << rect(999, 0, 4, 4) << 1 << 0 << small << false << rect(27, 0, 5, 4);
    QTest::newRow("stored left of the raster") << rect(-5, 0, 4, 4) << 1 << 0 << small << false << rect(0, 0, 5, 4);
    QTest::newRow("largest width") << rect(0, 0, INT_MAX, 4) << 1 << 0 << small << false << rect(0, 0, 32, 4);
    QTest::newRow("largest place") << rect(INT_MAX, INT_MAX, 4, 4) << 0 << 1 << small << false << rect(28, 13, 4, 5);
    QTest::newRow("portrait: wider at the right edge") << rect(8, 0, 10, 5) << 1 << 0 << small << true
                                                       << rect(7, 0, 11, 5);
    QTest::newRow("portrait: taller at the bottom edge") << rect(0, 28, 4, 4) << 0 << 1 << small << true
                                                         << rect(0, 27, 4, 5);
}

void TestRasterLayout::resize()
{
    QFETCH(RasterRect, before);
    QFETCH(int, dw);
    QFETCH(int, dh);
    QFETCH(QSize, minimum);
    QFETCH(bool, portrait);
    QFETCH(RasterRect, after);
    RasterRect resized = before;
    // Columns are passed before rows, and portrait swaps them. With 18 columns, a width of 11 ends
    // at the edge from column 7.
    RasterLayout::resize(resized, dw, dh, minimum.width(), minimum.height(), portrait ? Rows : Columns,
                         portrait ? Columns : Rows);
    QCOMPARE(resized, after);
}

// Width and height are exchanged, raised to the minimum, limited to the raster, and then the place
// is shifted back. 4 x 10 at column 28 becomes 10 x 4, which fits from column 22.
void TestRasterLayout::rotate_data()
{
    QTest::addColumn<RasterRect>("before");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<RasterRect>("after");
    QTest::newRow("4 x 10 at column 28") << rect(28, 0, 4, 10) << QSize(6, 3) << false << rect(22, 0, 10, 4);
    // The exchanged height of 4 is below the minimum of 5 and is raised, while the width of 10
    // already exceeds its minimum of 6.
    QTest::newRow("4 x 10 at column 28, higher minimum") << rect(28, 0, 4, 10) << QSize(6, 5) << false
                                                         << rect(22, 0, 10, 5);
    QTest::newRow("minimum width above the raster") << rect(0, 0, 4, 10) << QSize(40, 3) << false
                                                    << rect(0, 0, 32, 4);
    // 20 x 4 turns to 4 x 20. The minimum of 30 is limited to the 18 rows, and a full-height
    // rectangle can only start at row 0.
    QTest::newRow("minimum height above the raster") << rect(3, 2, 20, 4) << QSize(2, 30) << false
                                                     << rect(3, 0, 4, 18);
    QTest::newRow("inside") << rect(1, 1, 6, 3) << QSize(2, 2) << false << rect(1, 1, 3, 6);
    QTest::newRow("portrait: at the bottom") << rect(0, 28, 10, 4) << QSize(2, 2) << true << rect(0, 22, 4, 10);
    QTest::newRow("largest place") << rect(INT_MAX, INT_MAX, 4, 6) << QSize(2, 2) << false << rect(26, 14, 6, 4);
    QTest::newRow("sizes 0") << rect(5, 5, 0, 0) << QSize(1, 1) << false << rect(5, 5, 1, 1);
}

void TestRasterLayout::rotate()
{
    QFETCH(RasterRect, before);
    QFETCH(QSize, minimum);
    QFETCH(bool, portrait);
    QFETCH(RasterRect, after);
    // The turned rectangle is the return value, whereas move, resize and place edit their
    // argument.
    QCOMPARE(RasterLayout::rotate(before, minimum.width(), minimum.height(), portrait ? Rows : Columns,
                                  portrait ? Columns : Rows),
             after);
}

// The cell becomes the new top-left corner if the whole rectangle fits from there. At column 25 a
// width of 10 would end at 35, past 32, so nothing changes.
void TestRasterLayout::place_data()
{
    QTest::addColumn<RasterRect>("before");
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<RasterRect>("after");
    QTest::newRow("fits") << rect(0, 0, 4, 4) << QPoint(10, 5) << rect(10, 5, 4, 4);
    QTest::newRow("reaches the corner") << rect(0, 0, 4, 4) << QPoint(28, 14) << rect(28, 14, 4, 4);
    QTest::newRow("too wide there") << rect(0, 0, 10, 4) << QPoint(25, 0) << rect(0, 0, 10, 4);
    QTest::newRow("too high there") << rect(0, 0, 4, 10) << QPoint(0, 9) << rect(0, 0, 4, 10);
    QTest::newRow("left of the raster") << rect(0, 0, 4, 4) << QPoint(-1, 0) << rect(0, 0, 4, 4);
    // Column 1 plus a width of INT_MAX exceeds an int; the row expects a refusal, not a wrapped
    // sum that seems to fit.
    QTest::newRow("largest size") << rect(0, 0, INT_MAX, 4) << QPoint(1, 0) << rect(0, 0, INT_MAX, 4);
}

void TestRasterLayout::place()
{
    QFETCH(RasterRect, before);
    QFETCH(QPoint, cell);
    QFETCH(RasterRect, after);
    RasterRect placed = before;
    QCOMPARE(RasterLayout::place(placed, cell, Columns, Rows), after != before);
    QCOMPARE(placed, after);
}

// The offset from the preview's corner is divided by the cell size: (229, 109) lies 129 and 59
// pixels in, which gives cell (12, 5).
void TestRasterLayout::cellAt_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QPoint>("cell");
    // 10 pixels a cell.
    QTest::newRow("top-left pixel") << QPoint(100, 50) << QPoint(0, 0);
    QTest::newRow("inside a cell") << QPoint(229, 109) << QPoint(12, 5);
    QTest::newRow("bottom-right pixel") << QPoint(419, 229) << QPoint(31, 17);
    // Division truncates towards zero, so 9 pixels left of the preview still count as column 0;
    // only a full cell of 10 gives -1.
    QTest::newRow("less than a cell left") << QPoint(91, 60) << QPoint(0, 1);
    QTest::newRow("less than a cell above") << QPoint(110, 41) << QPoint(1, 0);
    QTest::newRow("a cell left") << QPoint(90, 60) << QPoint(-1, 1);
    // The result is not limited to the raster: 320 / 10 = 32 is one past the last column. Placing
    // refuses such cells.
    QTest::newRow("right of the raster") << QPoint(420, 60) << QPoint(32, 1);
}

void TestRasterLayout::cellAt()
{
    QFETCH(QPoint, point);
    QFETCH(QPoint, cell);
    QCOMPARE(RasterLayout::cellAt(point.x(), point.y(), QRect(100, 50, 320, 180), Columns, Rows), cell);
}

// Fractions are cut off: column 22 starts at 206.25 and 10 columns span 93.75, giving 306 and 93.
// The icon area starts 4 pixels further in and is 6 pixels smaller each way.
void TestRasterLayout::pixelsOfCells_data()
{
    QTest::addColumn<RasterRect>("cells");
    QTest::addColumn<QRect>("pixels");
    QTest::addColumn<QRect>("icon");
    // A preview of 300 x 170 at (100, 50): cells are 9.375 x 9.44 pixels.
    QTest::newRow("whole raster") << rect(0, 0, 32, 18) << QRect(100, 50, 300, 170) << QRect(104, 54, 294, 164);
    QTest::newRow("right edge") << rect(22, 0, 10, 5) << QRect(306, 50, 93, 47) << QRect(310, 54, 87, 41);
    QTest::newRow("one cell") << rect(3, 7, 1, 1) << QRect(128, 116, 9, 9) << QRect(132, 120, 3, 3);
    // An area with nothing to show must equal a default QRect, because QRect compares coordinates
    // and not mere emptiness.
    QTest::newRow("sizes 0") << rect(3, 7, 0, 0) << QRect() << QRect();
    // The icon's inset is taken before clipping. Four columns span 37 pixels, the icon 31 from
    // 385, and the preview's edge at 400 leaves 15.
    QTest::newRow("half outside") << rect(30, 16, 4, 4) << QRect(381, 201, 19, 19) << QRect(385, 205, 15, 15);
    QTest::newRow("stored left of the raster") << rect(-5, 0, 4, 4) << QRect() << QRect();
    QTest::newRow("stored far right") << rect(999, 0, 4, 4) << QRect() << QRect();
    QTest::newRow("largest place") << rect(INT_MAX, INT_MAX, 4, 4) << QRect() << QRect();
    // The icon is 296 wide here but 294 for the whole raster: its own right margin falls outside
    // the preview, so only the clipping limits it.
    QTest::newRow("largest size") << rect(0, 0, INT_MAX, INT_MAX) << QRect(100, 50, 300, 170)
                                  << QRect(104, 54, 296, 166);
}

// The pixels as the preview clips them.
void TestRasterLayout::pixelsOfCells()
{
    QFETCH(RasterRect, cells);
    QFETCH(QRect, pixels);
    QFETCH(QRect, icon);
    const QRect preview(100, 50, 300, 170);
    QCOMPARE(RasterLayout::cellPixels(cells, preview, Columns, Rows).clippedTo(preview), pixels);
    QCOMPARE(RasterLayout::iconPixels(cells, preview, Columns, Rows).clippedTo(preview), icon);
}

// The preview keeps the graphics' proportions within the widget: 400 x 300 for 800 x 480 is
// limited by its width, so the height is 400 * 480 / 800 = 240.
void TestRasterLayout::previewSize_data()
{
    QTest::addColumn<QSize>("widget");
    QTest::addColumn<QSize>("graphics");
    QTest::addColumn<bool>("permanentBar");
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<QSize>("preview");
    QTest::newRow("landscape") << QSize(400, 300) << QSize(800, 480) << false << false << QSize(400, 240);
    // The expected sizes match a bar of 60 graphics pixels: 480 - 60 = 420 gives a height of 210.
    QTest::newRow("landscape, permanent bar") << QSize(400, 300) << QSize(800, 480) << true << false
                                              << QSize(400, 210);
    QTest::newRow("portrait") << QSize(300, 400) << QSize(480, 800) << false << true << QSize(240, 400);
    // In portrait the bar counts twice: 800 - 120 = 680, and 400 * 480 / 680 is cut to 282.
    QTest::newRow("portrait, permanent bar twice") << QSize(300, 400) << QSize(480, 800) << true << true
                                                   << QSize(282, 400);
    // Expects a default QSize, which is -1 x -1 and invalid, not 0 x 0.
    QTest::newRow("widget of zero size") << QSize(0, 0) << QSize(800, 480) << false << false << QSize();
    QTest::newRow("widget of zero height") << QSize(300, 0) << QSize(800, 480) << false << false << QSize();
}

void TestRasterLayout::previewSize()
{
    QFETCH(QSize, widget);
    QFETCH(QSize, graphics);
    QFETCH(bool, permanentBar);
    QFETCH(bool, portrait);
    QFETCH(QSize, preview);
    QCOMPARE(RasterLayout::previewSize(widget.width(), widget.height(), graphics.width(), graphics.height(),
                                       permanentBar, portrait),
             preview);
}

} // namespace RasterLayoutTest

using RasterLayoutTest::TestRasterLayout;
// The generated moc file follows because the Q_OBJECT class is defined in this .cpp; it needs the
// full class definition above it.
QUILLON_TEST(TestRasterLayout)
#include "tst_rasterlayout.moc"
