/*
 * Checks the geometry that BarInstrumentDimension computes for bar strips, labels, numeric areas
 * and scales against pixel values worked out by hand. A test fills a LayoutCase, builds the layout
 * through makeLayout() and compares sizes that follow from the constructor arguments alone.
 * Positions of strips come from a cursor inside the layout: startPlacement() sets it to the first
 * strip and nextBarPlacement() moves it on by one, so the strip getters are read only after those
 * calls. The data-driven tests repeat this over rows of sizes, designs and bar counts, including
 * zero, negative and huge ones. The expected numbers rest on g_font10, which is checked before the
 * tests run.
 */
#include "instrumentviewtest.h"
#include "testregistry.h"

#include "instrumentview/barinstrumentdimension.h"
#include "instrumentview/scaleview.h"

#include <QTest>

#include <algorithm>
#include <climits>
#include <memory>

namespace {

// The defaults are the input of the vertical worked example, and tests override just the fields
// they vary. Changing a default therefore shifts expected numbers in many tests at once.
struct LayoutCase
{
    int width = 200;
    int height = 300;
    BarOrientation orientation = BarOrientationVertical;
    BarDesign design = BarDesignSolid;
    bool centre = false;
    int barCount = 2;
    // With no scale the layout reserves no width for one, which is why the default strips start
    // right after the border space.
    Scale* firstScale = nullptr;
    Scale* secondScale = nullptr;
    QStringList labels = {"L", "R"};
    NumericType numeric = NumericTypeOff;
    bool spot = false;
    // Large enough not to limit the bars of the default case, which end up 90 wide;
    // barWidthRules() lowers it to see it take effect.
    int maxBarWidth = 1000;
};

// The arguments fixed here, 0 after each scale and 255 before the maximum bar width, are the same
// for every test. The origin is separate from LayoutCase so that a test can move the same layout
// and show that positions shift while sizes stay.
std::unique_ptr<BarInstrumentDimension> makeLayout(const LayoutCase& c, int x0 = 0, int y0 = 0)
{
    return std::make_unique<BarInstrumentDimension>(x0, y0, c.width, c.height, c.orientation, c.design, c.centre,
                                                    c.barCount, c.firstScale, 0, c.secondScale, 0, c.labels,
                                                    c.numeric, c.spot, 255, c.maxBarWidth);
}

// Reads the whole strip at the cursor, including its label area. The result is a snapshot: it must
// be taken again after nextBarPlacement().
QRect stripRect(const BarInstrumentDimension& d)
{
    return QRect(d.getPlacementChannelBarX0(), d.getPlacementChannelBarY0(), d.getPlacementChannelBarW(),
                 d.getPlacementChannelBarH());
}

// Reads the bar inside the current strip. It lies 5 pixels in from the strip on each side and
// leaves out the label and numeric areas.
QRect barRect(const BarInstrumentDimension& d)
{
    return QRect(d.getPlacementBarX0(), d.getPlacementBarY0(), d.getPlacementBarW(), d.getPlacementBarH());
}

} // namespace

// Qt Test runs initTestCase() first and skips the test functions if it fails. A slot ending in
// _data fills the table for the slot of the same name without that ending, which then runs once
// per row, so the two names must stay in step.
class TestBarInstrumentDimension : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void verticalWorkedExample();
    void horizontalWorkedExample();
    void partsOfAStrip_data();
    void partsOfAStrip();
    void scalesTakeTheirWidth();
    void centredScaleOpensAGapAfterEachStrip();
    void secondScaleFollowsTheLastStrip_data();
    void secondScaleFollowsTheLastStrip();
    void barWidthRules_data();
    void barWidthRules();
    void possibleBarHeights_data();
    void possibleBarHeights();
    void spotCorrelatorFillsTheGap_data();
    void spotCorrelatorFillsTheGap();
    void labelsAreMeasuredByFourLetters();
    void numericAreas();
    void degenerateRectanglesComputeSafely_data();
    void degenerateRectanglesComputeSafely();
};

void TestBarInstrumentDimension::initTestCase()
{
    InstrumentViewTest::prepareOnce();
    // Must come before the width check below, which dereferences the pointer; a failing QVERIFY
    // returns from the function.
    QVERIFY(g_font10);
    // The worked examples assume an "M" that needs no more than the 22-pixel column.
    QVERIFY(g_font10->getTextWidth("M") <= 21);
}

void TestBarInstrumentDimension::verticalWorkedExample()
{
    auto layout = makeLayout({});
    BarInstrumentDimension& d = *layout;
    // The space is 200 / 50 = 4. Two strips could then be (200 - 4) / 2 = 98 wide, but the cap of
    // 0.3 x 300 gives 90. The border is (200 - 184) / 2 + 1 = 9. Along the bar, 300 less the
    // 12-pixel label leaves 288, and 5 pixels off each end give the level height of 278.
    QCOMPARE(d.getBarSpace(), 4);
    QCOMPARE(d.getBarWidth(), 90);
    QCOMPARE(d.getBorderSpace(), 9);
    QCOMPARE(d.getBarLabelHeight(), 12);
    QCOMPARE(d.getBarOverHeight(), 12);
    QCOMPARE(d.getBarNumericHeight(), 0);
    QCOMPARE(d.getBarHeaderHeight(), 12);
    QCOMPARE(d.getBarHeight(), 288);
    QCOMPARE(d.getBarLevelHeight(), 278);
    QCOMPARE(d.getSideBarsWidth(), 12);
    QCOMPARE(d.getLabelFont(), g_font10);
    QVERIFY(!d.isHorizontal());
    QVERIFY(d.isPossible());
    QCOMPARE(d.getBarStartOffset(), 9);
    QCOMPARE(d.getBarEndOffset(), 9 + 4 + 180);

    // A vertical strip starts one pixel before the start offset: 9 - 1 = 8. The bar is then at 8 +
    // 5 = 13 across and 12 + 5 = 17 down, and the next strip at 8 + 90 + 4 = 102.
    const auto moved = makeLayout({}, 30, 40);
    moved->startPlacement();
    QCOMPARE(stripRect(*moved), QRect(30 + 8, 40, 90, 300));
    QCOMPARE(barRect(*moved), QRect(30 + 13, 40 + 17, 80, 278));
    moved->nextBarPlacement();
    QCOMPARE(stripRect(*moved), QRect(30 + 102, 40, 90, 300));
    QCOMPARE(moved->getWidth(), 200);
    QCOMPARE(moved->getHeight(), 300);
}

void TestBarInstrumentDimension::horizontalWorkedExample()
{
    LayoutCase c;
    c.width = 300;
    c.height = 100;
    c.orientation = BarOrientationHorizontal;
    auto layout = makeLayout(c, 30, 40);
    BarInstrumentDimension& d = *layout;
    // The roles of width and height swap. The height gives the space, 100 / 50 = 2, and the strip
    // width, (100 - 2) / 2 = 49, which is below the cap of 0.3 x 300 = 90. The label takes 22
    // pixels of the length, so the bar height is 300 - 22 = 278 although it is measured along x.
    QCOMPARE(d.getBarSpace(), 2);
    QCOMPARE(d.getBarWidth(), 49);
    QCOMPARE(d.getBorderSpace(), 1);
    QCOMPARE(d.getBarLabelHeight(), 22);
    QCOMPARE(d.getBarHeight(), 278);
    QCOMPARE(d.getSideBarsWidth(), 7);
    QVERIFY(d.isHorizontal());
    QVERIFY(d.isPossible());
    // The record keeps the rectangle as given.
    QCOMPARE(d.getWidth(), 300);
    QCOMPARE(d.getHeight(), 100);
    d.startPlacement();
    // A horizontal strip starts exactly at the border offset of 1, without the one-pixel shift of
    // the vertical case. The next one follows at 1 + 49 + 2 = 52.
    QCOMPARE(stripRect(d), QRect(30, 40 + 1, 300, 49));
    QCOMPARE(barRect(d), QRect(30 + 5, 40 + 6, 268, 39));
    d.nextBarPlacement();
    QCOMPARE(stripRect(d), QRect(30, 40 + 52, 300, 49));
}

void TestBarInstrumentDimension::partsOfAStrip_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QList<QRect>>("parts");
    // Dual halves, first side bar, centre bar, second side bar; the vertical strip of
    // the worked example (bar 13, 17, 80 x 278, side bars 12) and the horizontal one
    // (bar 5, 6, 268 x 39, side bars 7).
    QTest::newRow("vertical") << false
                              << QList<QRect>{QRect(13, 17, 40, 278), QRect(53, 17, 40, 278), QRect(13, 17, 12, 278),
                                              QRect(8 + 12 + 5, 17, 56, 278), QRect(13 + 12 + 56, 17, 12, 278)};
    // The halves use integer division, so 39 pixels give two halves of 19 and one pixel stays
    // over. The centre bar gets what the two side bars leave: 39 - 2 x 7 = 25, as 80 - 2 x 12 = 56
    // does for the vertical strip.
    QTest::newRow("horizontal") << true
                                << QList<QRect>{QRect(5, 6, 268, 19), QRect(5, 6 + 19, 268, 19), QRect(5, 6, 268, 7),
                                                QRect(5, 1 + 7 + 5, 268, 25), QRect(5, 6 + 7 + 25, 268, 7)};
}

void TestBarInstrumentDimension::partsOfAStrip()
{
    QFETCH(bool, horizontal);
    QFETCH(QList<QRect>, parts);
    LayoutCase c;
    if (horizontal) {
        c.width = 300;
        c.height = 100;
        c.orientation = BarOrientationHorizontal;
    }
    auto layout = makeLayout(c);
    BarInstrumentDimension& d = *layout;
    d.startPlacement();
    // The order must match the rows of the data table, because the lists are compared element by
    // element.
    const QList<QRect> shown = {
        QRect(d.getPlacementFirstDualBarX0(), d.getPlacementFirstDualBarY0(), d.getPlacementFirstDualBarW(),
              d.getPlacementFirstDualBarH()),
        QRect(d.getPlacementSecondDualBarX0(), d.getPlacementSecondDualBarY0(), d.getPlacementSecondDualBarW(),
              d.getPlacementSecondDualBarH()),
        QRect(d.getPlacementFirstSideBarX0(), d.getPlacementFirstSideBarY0(), d.getPlacementFirstSideBarW(),
              d.getPlacementFirstSideBarH()),
        QRect(d.getPlacement2xBarX0(), d.getPlacement2xBarY0(), d.getPlacement2xBarW(), d.getPlacement2xBarH()),
        QRect(d.getPlacementSecondSideBarX0(), d.getPlacementSecondSideBarY0(), d.getPlacementSecondSideBarW(),
              d.getPlacementSecondSideBarH()),
    };
    QCOMPARE(shown, parts);
}

// Scales take the width a scale view asks for, before and after the strips.
void TestBarInstrumentDimension::scalesTakeTheirWidth()
{
    // Declared before the layout, so it is destroyed after the layout that was given its address.
    Scale scale;
    QVERIFY(InstrumentViewTest::loadScale(scale, ":-60, 0, , *, , , , -60\n:0, 1000, , *, , , , 0\n"));
    LayoutCase c;
    c.width = 400;
    c.firstScale = &scale;
    c.secondScale = &scale;
    auto layout = makeLayout(c, 10, 20);
    BarInstrumentDimension& d = *layout;
    const int scaleWidth = ScaleView::getRequiredWidth(400, 300, g_font10, &scale, BarOrientationVertical, false, 0);
    QCOMPARE(scaleWidth, 12 + getMaxTextWidth(g_font10, &scale, 0));
    QCOMPARE(d.getFirstScaleWidth(), scaleWidth);
    QCOMPARE(d.getSecondScaleWidth(), scaleWidth);
    // 400 / 50 = 8; (400 - 2 scales - 8) / 2 strips, capped at 0.3 x 300.
    QCOMPARE(d.getBarWidth(), 90);
    // The two strips take 180 pixels and the gap between them 8. Both scales are counted before
    // the rest is split into two borders.
    QCOMPARE(d.getBorderSpace(), (400 - (180 + 8 + 2 * scaleWidth)) / 2 + 1);
    QCOMPARE(d.getBarStartOffset(), d.getBorderSpace() + scaleWidth);
    QCOMPARE(QRect(d.getPlacementFirstScaleX0(), d.getPlacementFirstScaleY0(), d.getPlacementFirstScaleW(),
                   d.getPlacementFirstScaleH()),
             QRect(10 + d.getBorderSpace(), 20 + 17, scaleWidth, 288 - 10));
    // The second scale is placed from the cursor, so the cursor must be one step past the last
    // strip: one start and two steps for two strips.
    d.startPlacement();
    d.nextBarPlacement();
    d.nextBarPlacement();
    const int afterLast = 10 + d.getBarStartOffset() - 1 + 2 * (90 + 8);
    // The last step also added a gap of 8, which is taken back here. The further pixel makes the
    // scale start on the last pixel column of the strip.
    QCOMPARE(d.getPlacementSecondScaleX0(), afterLast - 8 - 1);
    QCOMPARE(d.getPlacementSecondScaleW(), scaleWidth);
    QCOMPARE(d.getPlacementSecondScaleH(), 278);
    QCOMPARE(d.getTwoBlocksDistance(), 27);
}

void TestBarInstrumentDimension::centredScaleOpensAGapAfterEachStrip()
{
    Scale scale;
    QVERIFY(InstrumentViewTest::loadScale(scale, ":-60, 0, , *, , , , -60\n:0, 1000, , *, , , , 0\n"));
    LayoutCase c;
    c.width = 300;
    c.height = 200;
    c.orientation = BarOrientationHorizontal;
    c.centre = true;
    c.firstScale = &scale;
    auto layout = makeLayout(c, 10, 20);
    BarInstrumentDimension& d = *layout;
    const int scaleWidth = 24 + 10 + 4;
    QCOMPARE(d.getFirstScaleWidth(), scaleWidth);
    // A centred first scale does not push the strips back, so the start offset is the border
    // alone. In scalesTakeTheirWidth() the scale's width was added to it.
    QCOMPARE(d.getBarStartOffset(), d.getBorderSpace());
    // The scale begins right below the first strip, in the gap that the wider step opens.
    QCOMPARE(d.getPlacementFirstScaleY0(), 20 + d.getBorderSpace() + d.getBarWidth());
    QCOMPARE(d.getPlacementFirstScaleX0(), 10 + 5);
    QCOMPARE(d.getPlacementFirstScaleH(), scaleWidth);
    d.startPlacement();
    const int first = d.getPlacementChannelBarY0();
    d.nextBarPlacement();
    // The step between strips is strip width plus space plus scale width, so the gap grows by 38
    // pixels.
    QCOMPARE(d.getPlacementChannelBarY0(), first + d.getBarWidth() + d.getBarSpace() + scaleWidth);
}

void TestBarInstrumentDimension::secondScaleFollowsTheLastStrip_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("centre");
    QTest::newRow("vertical") << false << false;
    QTest::newRow("vertical, centred first scale") << false << true;
    QTest::newRow("horizontal") << true << false;
    QTest::newRow("horizontal, centred first scale") << true << true;
}

// One step past the last strip the second scale stands beside that strip, also when a
// centred first scale widened every step, and inside the layout's rectangle.
void TestBarInstrumentDimension::secondScaleFollowsTheLastStrip()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, centre);
    Scale scale;
    QVERIFY(InstrumentViewTest::loadScale(scale, ":-60, 0, , *, , , , -60\n:0, 1000, , *, , , , 0\n"));
    LayoutCase c;
    c.width = horizontal ? 300 : 200;
    c.height = horizontal ? 200 : 300;
    c.orientation = horizontal ? BarOrientationHorizontal : BarOrientationVertical;
    c.design = BarDesignClassic;
    c.centre = centre;
    c.firstScale = &scale;
    c.secondScale = &scale;
    auto layout = makeLayout(c, 10, 20);
    BarInstrumentDimension& d = *layout;
    QVERIFY(d.isPossible());
    d.startPlacement();
    d.nextBarPlacement();
    // Taken before the extra step, since the getters describe whichever strip the cursor is on.
    const QRect last = stripRect(d);
    d.nextBarPlacement();
    const QRect second(d.getPlacementSecondScaleX0(), d.getPlacementSecondScaleY0(), d.getPlacementSecondScaleW(),
                       d.getPlacementSecondScaleH());
    if (horizontal) {
        // QRect::bottom() and right() name the last pixel inside the rectangle, so the + 1 means
        // the scale touches the strip without overlap. In the vertical case below it shares the
        // strip's last column, because vertical strips begin one pixel before the start offset.
        QCOMPARE(second.top(), last.bottom() + 1);
        QVERIFY(second.bottom() <= 20 + 200);
    } else {
        QCOMPARE(second.left(), last.right());
        QVERIFY(second.right() <= 10 + 200);
    }
}

void TestBarInstrumentDimension::barWidthRules_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("design");
    QTest::addColumn<int>("barCount");
    QTest::addColumn<int>("maxBarWidth");
    QTest::addColumn<int>("barWidth");
    QTest::addColumn<int>("borderSpace");
    QTest::addColumn<bool>("possible");
    // The border column follows from (width - strips - gaps) / 2 + 1, and a negative border is
    // what makes a row impossible here.
    QTest::newRow("solid, room") << 200 << 0 << 2 << 1000 << 90 << 9 << true;
    // Four strips and three gaps of 4 fill the width exactly: (200 - 12) / 4 = 47, which leaves a
    // border of 0 / 2 + 1 = 1.
    QTest::newRow("segment, narrow bars") << 200 << 2 << 4 << 1000 << 47 << 1 << true;
    QTest::newRow("classic: 25 where there is room") << 200 << 1 << 2 << 1000 << 25 << 74 << true;
    // Classic bars keep their 25 pixels even when they don't fit: 8 x 25 + 7 x 2 = 214 in a width
    // of 100, so the border is -114 / 2 + 1 = -56.
    QTest::newRow("classic: 25 where there is none") << 100 << 1 << 8 << 1000 << 25 << -56 << false;
    QTest::newRow("classic below a smaller maximum") << 200 << 1 << 2 << 20 << 20 << 79 << true;
    // An even split would give (100 - 18) / 10 = 8, but the lower limit raises it to 18. The
    // strips and gaps then need 198 pixels and the border drops to -48.
    QTest::newRow("18 at least") << 100 << 0 << 10 << 1000 << 18 << -48 << false;
    // The maximum is stronger than the lower limit of 18: ten strips of 6 and nine gaps of 2 need
    // 78 pixels, so the border is 22 / 2 + 1 = 12 and the layout fits.
    QTest::newRow("a maximum below 18 wins") << 100 << 0 << 10 << 6 << 6 << 12 << true;
}

void TestBarInstrumentDimension::barWidthRules()
{
    QFETCH(int, width);
    QFETCH(int, design);
    QFETCH(int, barCount);
    QFETCH(int, maxBarWidth);
    QFETCH(int, barWidth);
    QFETCH(int, borderSpace);
    QFETCH(bool, possible);
    LayoutCase c;
    c.width = width;
    c.design = BarDesign(design);
    c.barCount = barCount;
    c.maxBarWidth = maxBarWidth;
    auto layout = makeLayout(c);
    QCOMPARE(layout->getBarWidth(), barWidth);
    QCOMPARE(layout->getBorderSpace(), borderSpace);
    QCOMPARE(layout->isPossible(), possible);
}

void TestBarInstrumentDimension::possibleBarHeights_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("possible");
    // Bars are the height less the 12-pixel labels.
    QTest::newRow("bars of 1") << 13 << false;
    QTest::newRow("bars of 59") << 71 << false;
    QTest::newRow("bars of 60") << 72 << true;
    QTest::newRow("bars of 0") << 12 << true;
    QTest::newRow("bars of -5") << 7 << true;
}

void TestBarInstrumentDimension::possibleBarHeights()
{
    QFETCH(int, height);
    QFETCH(bool, possible);
    LayoutCase c;
    c.height = height;
    auto layout = makeLayout(c);
    QCOMPARE(layout->getBarHeight(), height - 12);
    // Rules out a negative border as the cause, so the result below depends on the bar height
    // alone.
    QVERIFY(layout->getBorderSpace() >= 0);
    QCOMPARE(layout->isPossible(), possible);
}

void TestBarInstrumentDimension::spotCorrelatorFillsTheGap_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("gap");
    // Without the correlator a width of 100 would give a space of 100 / 50 = 2. With it, the space
    // widens to the correlator's own size.
    QTest::newRow("100 wide") << 100 << 8;
    QTest::newRow("20 wide") << 20 << 2;
    QTest::newRow("400 wide") << 400 << 14;
}

void TestBarInstrumentDimension::spotCorrelatorFillsTheGap()
{
    QFETCH(int, width);
    QFETCH(int, gap);
    LayoutCase c;
    c.width = width;
    c.spot = true;
    auto layout = makeLayout(c, 10, 20);
    BarInstrumentDimension& d = *layout;
    QCOMPARE(d.getSpotCorrelatorSize(), gap);
    QCOMPARE(d.getBarSpace(), gap);
    d.startPlacement();
    // This is the first column after the first strip: the strip starts at the start offset less 1
    // and is one bar width wide.
    QCOMPARE(d.getSpotCorrelatorX0(), 10 + d.getBarStartOffset() + d.getBarWidth() - 1);
    // The bar starts at 20 + 12 + 5 = 37 and is 278 high, so its last row is 314. For a gap of 8
    // the correlator starts at 306 and ends at 313, one row above that.
    QCOMPARE(d.getSpotCorrelatorY0(), 20 + 12 + 5 + d.getPlacementBarH() - gap - 1);
    // The gap after the first strip is the correlator's.
    const int firstEnd = d.getPlacementChannelBarX0() + d.getBarWidth();
    d.nextBarPlacement();
    QCOMPARE(d.getPlacementChannelBarX0() - firstEnd, gap);
}

void TestBarInstrumentDimension::labelsAreMeasuredByFourLetters()
{
    LayoutCase c;
    c.width = 300;
    c.height = 100;
    c.orientation = BarOrientationHorizontal;
    // The longest label sets the length reserved for all strips, but at most four of its letters
    // are counted. Six letters are used so that measuring the full text would give a different
    // number.
    c.labels = {"L", "CENTRE", "R"};
    auto layout = makeLayout(c);
    const int fourLetters = g_font10->getTextWidth("CENT");
    QVERIFY(g_font10->getTextWidth("CENTRE") > fourLetters);
    // 22 pixels is the least a horizontal label column gets, however short the labels are. The
    // wide letters further down are there to exceed it.
    QCOMPARE(layout->getBarLabelHeight(), std::max(fourLetters, 22));
    c.labels = {"WWWWWW"};
    layout = makeLayout(c);
    QCOMPARE(layout->getBarLabelHeight(), g_font10->getTextWidth("WWWW"));
    QVERIFY(layout->getBarLabelHeight() > 22);
    QCOMPARE(layout->getBarHeight(), 300 - layout->getBarLabelHeight());
}

void TestBarInstrumentDimension::numericAreas()
{
    LayoutCase c;
    c.numeric = NumericTypePpm;
    auto vertical = makeLayout(c);
    // In a vertical strip the numeric area adds to the header above the bar: 12 for the label and
    // 12 for the number, so the bar starts at 24 + 5.
    QCOMPARE(vertical->getBarNumericHeight(), 12);
    QCOMPARE(vertical->getBarHeaderHeight(), 24);
    QCOMPARE(vertical->getBarHeight(), 300 - 24);
    vertical->startPlacement();
    QCOMPARE(vertical->getPlacementBarY0(), 24 + 5);

    c.width = 300;
    c.height = 100;
    c.orientation = BarOrientationHorizontal;
    auto horizontal = makeLayout(c);
    // The horizontal numeric area is as wide as this sample text in the label font, so the
    // expected value has to be measured and not written as a number.
    const int numeric = g_font10->getTextWidth("-222.2");
    QCOMPARE(horizontal->getBarNumericHeight(), numeric);
    // Here the header holds the label alone. The numeric area lies at the left end of the strip
    // and moves the bar's start, while both areas shorten the bar.
    QCOMPARE(horizontal->getBarHeaderHeight(), 22);
    QCOMPARE(horizontal->getBarHeight(), 300 - 22 - numeric);
    horizontal->startPlacement();
    QCOMPARE(barRect(*horizontal), QRect(numeric + 5, 6, 300 - numeric - 22 - 10, 39));
}

void TestBarInstrumentDimension::degenerateRectanglesComputeSafely_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("barCount");
    QTest::addColumn<bool>("spot");
    QTest::addColumn<bool>("computed");
    // A bar count below 1 ends the computation early, whatever the size. From zero size on, the
    // rows have a positive count and are computed even when the rectangle is empty or negative.
    QTest::newRow("no bars") << 200 << 300 << 0 << 0 << false << false;
    QTest::newRow("negative bar count") << 200 << 300 << 0 << -3 << false << false;
    QTest::newRow("smallest bar count") << 200 << 300 << 1 << INT_MIN << true << false;
    QTest::newRow("zero size") << 0 << 0 << 0 << 2 << false << true;
    QTest::newRow("zero along") << 200 << 0 << 0 << 2 << false << true;
    QTest::newRow("zero across, horizontal") << 200 << 0 << 1 << 2 << true << true;
    QTest::newRow("negative size") << -200 << -300 << 1 << 2 << false << true;
    QTest::newRow("huge size") << INT_MAX << INT_MAX << 0 << 3 << false << true;
    QTest::newRow("huge bar count") << 200 << 300 << 0 << INT_MAX << true << true;
}

// Nothing here divides by zero or overflows; a record that computed nothing is
// possible but empty, the others say whether they fit.
void TestBarInstrumentDimension::degenerateRectanglesComputeSafely()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, orientation);
    QFETCH(int, barCount);
    QFETCH(bool, spot);
    QFETCH(bool, computed);
    LayoutCase c;
    c.width = width;
    c.height = height;
    c.orientation = BarOrientation(orientation);
    c.barCount = barCount;
    c.spot = spot;
    auto layout = makeLayout(c);
    BarInstrumentDimension& d = *layout;
    // When nothing was computed the label font is null, so code that draws labels can't rely on
    // isPossible() alone before using it.
    if (!computed) {
        QCOMPARE(d.getBorderSpace(), 0);
        QCOMPARE(d.getBarHeight(), 0);
        QCOMPARE(d.getBarWidth(), 0);
        QCOMPARE(d.getBarSpace(), 0);
        QVERIFY(!d.getLabelFont());
        QVERIFY(d.isPossible());
    } else {
        // Holds for the computed rows because they are not classic and keep the maximum of 1000; a
        // maximum below 18 would make the bars narrower.
        QVERIFY(d.getBarWidth() >= 18);
        QVERIFY(d.getBarSpace() >= 1);
    }
    // Either condition may be the one that holds. With a height of 0 the vertical bar height is
    // -12, which isPossible() does not reject by itself. The horizontal row still has a bar height
    // of 200 - 22 = 178, and there the negative border makes it impossible.
    if (width <= 0 || height <= 0)
        QVERIFY(!d.isPossible() || d.getBarHeight() < 1);
    // These calls are made for their arithmetic on extreme values, and the results are not
    // compared. They also run on records that computed nothing.
    d.startPlacement();
    d.nextBarPlacement();
    (void)d.getBarEndOffset();
    (void)d.getSpotCorrelatorY0();
}

// The class with Q_OBJECT is defined in a source file, so the moc output has to be included after
// it in this same file; without it the meta-object code would be missing.
QUILLON_TEST(TestBarInstrumentDimension)
#include "tst_barinstrumentdimension.moc"
