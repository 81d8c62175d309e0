/*
 * Paints ScaleView objects onto a virtual framebuffer and checks the resulting pixels, together
 * with the free functions that size labels, shift their numbers and mark painted ranges. Most
 * tests follow one path: load a Scale from text, build a view, call paintUpdate(), then compare
 * screen pixels or whole label boxes with scheme colours. The framebuffer, the units setting and
 * the painted screen are global state, so init() and cleanup() put them in a known condition
 * around each test. Expected positions are worked out from the 10 pixel font and the view's
 * geometry, so a change of layout in ScaleView shows up here as shifted coordinates.
 */
#include "instrumentviewtest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/schemecolor.h"
#include "instrumentview/scaletext.h"
#include "instrumentview/scaleview.h"

#include <QTest>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Opaque black, the fill of a fresh test screen. Tests that expect nothing to be drawn compare
// against this value, while the background inside a scale image is scheme(1).
constexpr uint32_t ScreenPaper = 0xff000000u;

// Expected colours go through the same lookup by scheme index, so the tests name an index such as
// 21 for labels or 35 for main lines and ticks instead of fixed RGB values.
uint32_t scheme(int index)
{
    return getSM502SchemeColor(static_cast<SchemeColor>(index));
}

// Ticks every 100 per mille from -60 to 0 with labels and gain labels, except -30
// (no gain label), -55 and -5 (ticks without labels) and -45 (no tick, a label).
const QByteArray TestScaleText = "@unit dBX\n"
                                 ":-60, 0, , *, , , , -60, G0\n"
                                 ":-55, 50, , , *, , , , \n"
                                 ":-50, 100, , *, , , , -50, G10\n"
                                 ":-45, 150, , , , , , -45, G15\n"
                                 ":-40, 300, , *, , , , -40, G20\n"
                                 ":-30, 500, , *, , , , -30, \n"
                                 ":-20, 700, , *, , , , -20, G40\n"
                                 ":-10, 850, , , , *, , -10, G50\n"
                                 ":-5, 925, , , *, , , , \n"
                                 ":0, 1000, , *, , , , 0, G60\n";

// Describes one view as an aggregate. The tests fill it with brace lists in declaration order, so
// reordering or inserting a field changes the meaning of those lists, and the four leading ints
// would be swapped without a compiler error.
struct ScaleCase
{
    int x;
    int y;
    int width;
    int height;
    BarOrientation orientation;
    ScalePosition position;
    bool compact;
    // Passed to setGain() after construction: true shows the image with the gain labels instead of
    // the normal ones.
    bool gain;
};

// Builds a view with the settings most tests share. Tests that need headroom at the low end or a
// view without labels call the constructor themselves, because those two flags are fixed to true
// here. The scale may be null, which oddScalesAreDrawnSafely() makes use of.
std::unique_ptr<ScaleView> makeView(Scale* scale, const ScaleCase& c, int levelOffset = 0, int headroom = 0,
                                    BarDesign design = BarDesignSolid)
{
    // The pair 300, 300 is the size that the marker width is derived from, not the size of the
    // view. Both are at least 200, so the ticks get the 12 pixel marker width, or 24 for a centred
    // scale, whatever c.width and c.height are.
    auto view = std::make_unique<ScaleView>(c.x, c.y, c.width, c.height, 300, 300, g_font10, scale, c.orientation,
                                            design, levelOffset, c.position, headroom, true, true, c.compact);
    view->setGain(c.gain);
    return view;
}

// Every kind of scale at once, in a 480 x 480 corner, so that both screen formats
// hold it.
void drawGallery(Scale* scale)
{
    // The cases must not overlap and must stay below 480 in both directions, the part that
    // verticalScreenShowsTheSameImageTurned() copies. The lowest one ends at 454 + 22 = 476 and
    // the rightmost at 380 + 40 = 420.
    const ScaleCase cases[] = {
        {10, 30, 40, 200, BarOrientationVertical, ScalePositionLeft, false, false},
        {60, 30, 40, 200, BarOrientationVertical, ScalePositionRight, false, false},
        {110, 30, 60, 200, BarOrientationVertical, ScalePositionCenter, false, false},
        {190, 30, 40, 200, BarOrientationVertical, ScalePositionLeft, false, true},
        {240, 30, 40, 200, BarOrientationVertical, ScalePositionRight, false, true},
        {290, 30, 60, 200, BarOrientationVertical, ScalePositionCenter, false, true},
        {380, 30, 40, 200, BarOrientationVertical, ScalePositionLeft, true, false},
        {20, 250, 300, 26, BarOrientationHorizontal, ScalePositionLeft, false, false},
        {20, 280, 300, 26, BarOrientationHorizontal, ScalePositionRight, false, false},
        {20, 310, 300, 38, BarOrientationHorizontal, ScalePositionCenter, false, false},
        {20, 352, 300, 26, BarOrientationHorizontal, ScalePositionLeft, false, true},
        {20, 382, 300, 26, BarOrientationHorizontal, ScalePositionRight, false, true},
        {20, 412, 300, 38, BarOrientationHorizontal, ScalePositionCenter, false, true},
        {20, 454, 300, 22, BarOrientationHorizontal, ScalePositionLeft, true, false},
    };
    // Each view is destroyed right after painting. The picture stays, since it has been written to
    // the framebuffer by then.
    for (const ScaleCase& c : cases)
        makeView(scale, c)->paintUpdate();
}

// Changes the global configuration, so the setting outlives the test that made it until init() or
// cleanup() sets it again. Call it before painting the view whose unit is to be checked.
void setUnits(bool on)
{
    g_globalConfig->getUnitsEnabledAttribute()->setValue(on);
}

} // namespace

// Qt Test runs the private slots in the order declared, calls init() and cleanup() around every
// data row, and pairs a slot with the _data slot of the same name. Renaming one of a pair without
// the other would leave the test without its rows.
class TestScaleView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void gallery_data();
    void gallery();
    void verticalScreenShowsTheSameImageTurned();
    void ticks_data();
    void ticks();
    void baseLinesAndHeadroom_data();
    void baseLinesAndHeadroom();
    void endLabelsWinOverOverlappingOnes();
    void labelsKeepASpaceApart_data();
    void labelsKeepASpaceApart();
    void labelsAtTheEdgesMoveInside();
    void levelOffsetAppliesToLabels_data();
    void levelOffsetAppliesToLabels();
    void gainImageShowsGainLabelsInRed();
    void compactScaleHasShortTicksAndNoUnit();
    void unitOnlyWhenUnitsAreEnabled();
    void unitStaysWholeBesideTheScale_data();
    void unitStaysWholeBesideTheScale();
    void markerAndRequiredWidths_data();
    void markerAndRequiredWidths();
    void maxTextWidthCountsLabelledEntries();
    void levelAdjust_data();
    void levelAdjust();
    void paintedMarksIgnoreOutsideIndices();
    void badSizesRenderNothingButTheUnit_data();
    void badSizesRenderNothingButTheUnit();
    void exhaustedVideoMemoryRendersNothing();
    void imageLargerThanAnyPoolIsRefused();
    void oddScalesAreDrawnSafely();

private:
    // Loaded once in initTestCase() and shared by the tests, so a test that needs other entries
    // loads a local Scale rather than changing this one.
    Scale m_scale;
    // The screen that views paint on. Tests call makeScreen() again when they need another format
    // or paper colour, which replaces the content painted so far.
    std::unique_ptr<VirtualFb> m_fb;
};

// Checks the conditions the other tests build on. If one of these fails, Qt Test runs none of the
// test functions, which avoids a long list of failures with the same cause.
void TestScaleView::initTestCase()
{
    InstrumentViewTest::prepareOnce();
    QVERIFY(g_font10);
    // Label boxes are written as 10 rows and the horizontal base line as row 14 (10 + 4)
    // throughout, so another font size would invalidate the expected coordinates.
    QCOMPARE(g_font10->getSize(), 10);
    QVERIFY(InstrumentViewTest::loadScale(m_scale, TestScaleText));
    QCOMPARE(m_scale.getScalesCount(), 10);
}

// Starts each row on a fresh horizontal screen with units off, so that no unit text gets into the
// pixel comparisons. Tests about the unit turn it on themselves.
void TestScaleView::init()
{
    InstrumentViewTest::makeScreen(m_fb, 0, ScreenPaper);
    setUnits(false);
}

// Leaves the global units setting switched on for whatever runs afterwards, also when the test has
// failed half way, as Qt Test calls cleanup() in that case too.
void TestScaleView::cleanup()
{
    m_fb.reset();
    setUnits(true);
}

void TestScaleView::gallery_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("horizontal screen") << 0;
    QTest::newRow("vertical screen") << 1;
}

// Writes the gallery as pictures, once as seen and once as stored in memory. The test fails only
// if saving fails; the pixels are compared in the tests below.
void TestScaleView::gallery()
{
    QFETCH(int, format);
    InstrumentViewTest::makeScreen(m_fb, format, ScreenPaper);
    setUnits(true);
    drawGallery(&m_scale);
    const QString name = format == 0 ? QStringLiteral("horizontal") : QStringLiteral("vertical");
    QVERIFY(InstrumentViewTest::saveArtifact(InstrumentViewTest::logicalScreen(), "gallery", name));
    QVERIFY(InstrumentViewTest::saveArtifact(InstrumentViewTest::storedScreen(), "gallery", name + "-stored"));
}

// Paints the same gallery on both formats and compares the logical views. Units stay off as init()
// left them, so the comparison covers the scale images and not the unit text.
void TestScaleView::verticalScreenShowsTheSameImageTurned()
{
    InstrumentViewTest::makeScreen(m_fb, 0, ScreenPaper);
    drawGallery(&m_scale);
    const QImage horizontal = InstrumentViewTest::logicalScreen().copy(0, 0, 480, 480);
    InstrumentViewTest::makeScreen(m_fb, 1, ScreenPaper);
    // Makes sure the second screen really is a turned one; otherwise the comparison below would
    // hold trivially.
    QCOMPARE(g_screen_rotate, 1);
    drawGallery(&m_scale);
    QCOMPARE(InstrumentViewTest::logicalScreen().copy(0, 0, 480, 480), horizontal);
    // Stored turned: logical (x, y) lies at (pitch - 1 - y, x).
    const QImage stored = InstrumentViewTest::storedScreen();
    // Checks one point by hand: logical (30, 100) is expected in stored column pitch - 1 - 100,
    // row 30. The last line then rules out that the stored image is simply the unturned one.
    QCOMPARE(stored.pixel(g_physical_screen_x_res - 1 - 100, 30), horizontal.pixel(30, 100));
    QVERIFY(stored.copy(0, 0, 480, 480) != horizontal);
}

void TestScaleView::ticks_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("proMill");
    QTest::addColumn<bool>("labelled");
    // Orientation 0 is vertical and 1 is horizontal, in the order of the BarOrientation values the
    // tests cast them to.
    for (int orientation : {0, 1}) {
        const char* name = orientation ? "horizontal" : "vertical";
        QTest::addRow("%s, labelled at 0", name) << orientation << 0 << true;
        QTest::addRow("%s, unlabelled at 50", name) << orientation << 50 << false;
        QTest::addRow("%s, labelled at 300", name) << orientation << 300 << true;
        // The entry at 850 has its star in a later column than the one at 300, yet is expected to
        // be as long. It is the label that decides the length, not the tick column.
        QTest::addRow("%s, second short tick at 850", name) << orientation << 850 << true;
        QTest::addRow("%s, unlabelled at 925", name) << orientation << 925 << false;
    }
}

// Labelled entries get ticks of the marker width, the others half of it; a
// vertical tick at per mille 0 lies on the image's last row.
void TestScaleView::ticks()
{
    QFETCH(int, orientation);
    QFETCH(int, proMill);
    QFETCH(bool, labelled);
    const bool horizontal = orientation == BarOrientationHorizontal;
    // Sized so that the pixel just past the longest tick is still inside the image: a horizontal
    // tick ends in row 14 + 11 = 25 and row 26 of 30 must show paper.
    const int x0 = 50, y0 = 60, width = horizontal ? 400 : 40, height = horizontal ? 30 : 300;
    makeView(&m_scale, {x0, y0, width, height, BarOrientation(orientation), ScalePositionLeft, false, false})
        ->paintUpdate();
    // The marker width for the 300, 300 that makeView() passes in.
    const int marker = 12;
    const uint32_t tick = scheme(35);
    const uint32_t paper = scheme(1);
    if (horizontal) {
        // The last column stands for per mille 1000, hence width - 1. At 300 this gives 399 * 300
        // / 1000 = 119, so the tick is in screen column 50 + 119 = 169.
        const int x = x0 + (width - 1) * proMill / 1000;
        const int start = y0 + 14;
        // Three probes pin the tick down: its last pixel, the one beyond it and the neighbour
        // beside it, which shows that it is one pixel thick. Labelled ticks end in row 14 + 11,
        // the others in row 14 + 6.
        const int end = labelled ? start + marker - 1 : start + marker / 2;
        QCOMPARE(InstrumentViewTest::screenPixel(x, end), tick);
        QCOMPARE(InstrumentViewTest::screenPixel(x, end + 1), paper);
        QCOMPARE(InstrumentViewTest::screenPixel(x + 1 < x0 + width ? x + 1 : x - 1, end), paper);
        return;
    }
    // Vertical positions count down from the full height, so 300 per mille is at 60 + 300 - 90 =
    // 270. Per mille 0 would be row 360, one past the image, and is limited to 359.
    const int y = std::min(y0 + height - height * proMill / 1000, y0 + height - 1);
    const int start = x0 + getMaxTextWidth(g_font10, &m_scale, 0);
    // A vertical labelled tick ends at start + 12, one pixel further than the horizontal one,
    // whose last pixel is start + 11. The two formulas must not be merged.
    const int end = labelled ? start + marker : start + marker / 2;
    QCOMPARE(InstrumentViewTest::screenPixel(end, y), tick);
    QCOMPARE(InstrumentViewTest::screenPixel(end + 1, y), paper);
    QCOMPARE(InstrumentViewTest::screenPixel(end, y - 1), paper);
}

void TestScaleView::baseLinesAndHeadroom_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("design");
    QTest::addColumn<bool>("atHighEnd");
    // Solid and Segment are both expected to have base lines, Classic to have none. The flag says
    // whether the headroom part lies at the loud end of the scale or at the quiet one.
    QTest::newRow("vertical, headroom at the top") << 0 << int(BarDesignSolid) << true;
    QTest::newRow("vertical, headroom at the bottom") << 0 << int(BarDesignSegment) << false;
    QTest::newRow("horizontal, headroom at the right") << 1 << int(BarDesignSolid) << true;
    QTest::newRow("horizontal, headroom at the left") << 1 << int(BarDesignSolid) << false;
    QTest::newRow("classic: no base lines") << 0 << int(BarDesignClassic) << true;
}

// The main line in 35 beside the labels, two further lines in 36 with their headroom
// part in 37. Probed at 400 per mille, where no entry has a tick.
void TestScaleView::baseLinesAndHeadroom()
{
    QFETCH(int, orientation);
    QFETCH(int, design);
    QFETCH(bool, atHighEnd);
    const bool horizontal = orientation == BarOrientationHorizontal;
    const int x0 = 50, y0 = 60, width = horizontal ? 400 : 40, height = horizontal ? 26 : 300;
    const int headroom = 30;
    // Built directly rather than through makeView(), which fixes the end at which the headroom
    // lies.
    auto view = std::make_unique<ScaleView>(x0, y0, width, height, 300, 300, g_font10, &m_scale,
                                            BarOrientation(orientation), BarDesign(design), 0, ScalePositionLeft,
                                            headroom, atHighEnd, true, false);
    view->paintUpdate();
    QCOMPARE(view->getHeadroom(), headroom);
    // Offset of the main line from the label side of the image: the label column when vertical, 10
    // rows of text plus 4 when horizontal.
    const int base = horizontal ? 14 : getMaxTextWidth(g_font10, &m_scale, 0);
    const int length = horizontal ? width : height;
    // Along the scale: a plain point, and one in the headroom part, away from ticks and labels.
    const int plain = horizontal ? 160 : 180;
    // High values are at the right of a horizontal scale but at the top of a vertical one, where
    // the coordinate is 0. The same flag therefore selects opposite ends of the pixel axis.
    const bool headroomAtZero = horizontal ? !atHighEnd : atHighEnd;
    // Both probes are within 30 pixels of their end and miss the ticks. On the vertical scale, for
    // example, row 12 lies between the ticks in rows 0 and 23, and row 292 between those in rows
    // 285 and 299.
    const int inHeadroom = headroomAtZero ? 12 : length - 8;
    // Lets the checks below be written once for both orientations: across counts from the label
    // side, along runs with the scale.
    auto pixel = [&](int across, int along) {
        return horizontal ? InstrumentViewTest::screenPixel(x0 + along, y0 + across)
                          : InstrumentViewTest::screenPixel(x0 + across, y0 + along);
    };
    if (design == BarDesignClassic) {
        // Probes the three positions where the other designs have their lines and expects plain
        // paper in each.
        for (int across = base; across < base + 3; ++across)
            QCOMPARE(pixel(across, plain), scheme(1));
        return;
    }
    QCOMPARE(pixel(base, plain), scheme(35));
    // The main line keeps its colour through the headroom part; just the two lines beside it
    // change from 36 to 37.
    QCOMPARE(pixel(base, inHeadroom), scheme(35));
    for (int across : {base + 1, base + 2}) {
        QCOMPARE(pixel(across, plain), scheme(36));
        QCOMPARE(pixel(across, inHeadroom), scheme(37));
    }
    QCOMPARE(pixel(base + 3, plain), scheme(1));
}

// Labels 10 px apart in a 10 px font: after the two ends, every second one is left out,
// so that a space stays between two labels.
void TestScaleView::endLabelsWinOverOverlappingOnes()
{
    QByteArray text;
    // Makes 21 labelled entries from -100 to 0. On 200 pixels, 50 per mille are 10 pixels, so
    // neighbouring labels would touch without a gap.
    for (int proMill = 0; proMill <= 1000; proMill += 50)
        text += QByteArray(":") + QByteArray::number(proMill / 10 - 100) + ", " + QByteArray::number(proMill)
            + ", , *, , , , " + QByteArray::number(proMill / 10 - 100) + "\n";
    Scale dense;
    QVERIFY(InstrumentViewTest::loadScale(dense, text));
    const int x0 = 100, y0 = 40, width = 40, height = 200;
    makeView(&dense, {x0, y0, width, height, BarOrientationVertical, ScalePositionLeft, false, false})->paintUpdate();
    QVERIFY(InstrumentViewTest::saveArtifact(InstrumentViewTest::logicalScreen().copy(x0 - 10, y0 - 10, 80, 230),
                                             "endLabelsWinOverOverlappingOnes", "dense"));
    const int textWidth = getMaxTextWidth(g_font10, &dense, 0);
    // The label slot starts 2 pixels left of the image and ends on the base lines:
    // compared where it covers the image's label column.
    auto shows = [&](const char* label, int top) {
        // Compares the whole box, text and paper alike, so a neighbouring label reaching into it
        // makes the check fail as well.
        return InstrumentViewTest::showsText(g_font10, label, x0, y0 + top, textWidth, 10, scheme(21), scheme(1),
                                             -2, textWidth + 4);
    };
    // The end labels are moved inside the image: centred on its tick, -100 would start at row 195
    // and stick out by 5 rows, so it starts at 190. In the same way 0 starts at 0 instead of -5.
    QVERIFY(shows("-100", 190));
    QVERIFY(shows("0", 0));
    // -95 (top 185) and -5 (top 5) would overlap the ends.
    for (int proMill = 100; proMill <= 900; proMill += 50) {
        const QByteArray label = QByteArray::number(proMill / 10 - 100);
        // A label is centred on its tick, 5 rows to each side. For -90 at 100 per mille the top is
        // 200 - 20 - 5 = 175, which leaves 5 free rows before the end label at 190.
        const int top = height - height * proMill / 1000 - 5;
        // Multiples of 100 per mille are kept. For those in between the full 10 rows must be
        // paper: -85 would take rows 165 to 174, exactly the gap between -80 and -90. The loop
        // leaves out 50 and 950, whose boxes are partly covered by the end labels.
        if (proMill % 100 == 0)
            QVERIFY2(shows(label.constData(), top), label.constData());
        else
            QVERIFY2(InstrumentViewTest::countScreen(QRect(x0, y0 + top, textWidth, 10), scheme(1)) == textWidth * 10,
                     label.constData());
    }
}

// Centred on the first and last columns, the end labels would lose half of their width. They are
// expected flush with the image's edges instead.
void TestScaleView::labelsAtTheEdgesMoveInside()
{
    const int x0 = 50, y0 = 60, width = 400, height = 26;
    makeView(&m_scale, {x0, y0, width, height, BarOrientationHorizontal, ScalePositionLeft, false, false})
        ->paintUpdate();
    const int left = g_font10->getTextWidth("-60");
    const int right = g_font10->getTextWidth("0");
    QVERIFY(InstrumentViewTest::showsText(g_font10, "-60", x0, y0, left, 10, scheme(21), scheme(1)));
    QVERIFY(InstrumentViewTest::showsText(g_font10, "0", x0 + width - right, y0, right, 10, scheme(21), scheme(1)));
    // A label inside stays centred on its tick.
    const int x = (width - 1) * 300 / 1000;
    // The tick is in column 399 * 300 / 1000 = 119 and the label starts half its width, rounded
    // down, to the left of that.
    const int middle = g_font10->getTextWidth("-40");
    QVERIFY(InstrumentViewTest::showsText(g_font10, "-40", x0 + x - middle / 2, y0, middle, 10, scheme(21),
                                          scheme(1)));
}

void TestScaleView::labelsKeepASpaceApart_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("format");
    // Labels every 11.1 per cent of the scale: 10 pixels apart at 90.
    for (int format : {0, 1}) {
        // The scale has ten labels and so nine steps. At 90 pixels a step is 10 pixels, too tight
        // for every label, while 300 pixels give about 33 per step.
        const char* screen = format ? "vertical screen" : "horizontal screen";
        QTest::addRow("horizontal, 90 px, %s", screen) << int(BarOrientationHorizontal) << 90 << format;
        QTest::addRow("horizontal, 300 px, %s", screen) << int(BarOrientationHorizontal) << 300 << format;
        QTest::addRow("vertical, 100 px, %s", screen) << int(BarOrientationVertical) << 100 << format;
    }
}

// The shipped scale of +9 LU: the labels drawn show whole and keep at least a space
// of the font of plain paper between each other ("-3" beside "0" would read "-30").
void TestScaleView::labelsKeepASpaceApart()
{
    QFETCH(int, orientation);
    QFETCH(int, length);
    QFETCH(int, format);
    InstrumentViewTest::makeScreen(m_fb, format, ScreenPaper);
    Scale ebu9;
    QVERIFY(ebu9.load(QStringLiteral("Ebu9.ska"), TestSupport::sourcePath("resources/vantrelfs/scale")));
    const bool horizontal = orientation == BarOrientationHorizontal;
    const BarOrientation bars = BarOrientation(orientation);
    // Takes the image's extent across the scale from getRequiredWidth(), so the label band and the
    // markers fit exactly and the test also covers that the size it reports is enough.
    const int across = ScaleView::getRequiredWidth(300, 300, g_font10, &ebu9, bars, false, 0);
    const int x0 = 40, y0 = 50;
    const int width = horizontal ? length : across;
    const int height = horizontal ? across : length;
    ScaleView view(x0, y0, width, height, 300, 300, g_font10, &ebu9, bars, BarDesignSolid, 0, ScalePositionLeft, 0,
                   true, true, false);
    view.paintUpdate();
    QVERIFY(InstrumentViewTest::saveArtifact(InstrumentViewTest::logicalScreen().copy(0, 0, 400, 200),
                                             "labelsKeepASpaceApart", QString::fromLatin1(QTest::currentDataTag())));
    std::vector<QRect> labels = view.getLabelRects(false);
    // With fewer than two labels the loop below would compare no gap and the test would pass
    // without having checked anything.
    QVERIFY(labels.size() >= 2);
    auto along = [horizontal](const QRect& r) { return horizontal ? r.left() : r.top(); };
    // Sorted along the scale because the order in which the view returns its boxes is not relied
    // on; the ends may well be placed before the labels between them.
    std::sort(labels.begin(), labels.end(), [&](const QRect& a, const QRect& b) { return along(a) < along(b); });
    const int space = g_font10->getCharWidth(' ');
    const uint32_t paper = scheme(1);
    const int textWidth = getMaxTextWidth(g_font10, &ebu9, 0);
    // Whole: one of the scale's labels exactly; a vertical label's slot is 2 pixels wider
    // on each side than the label column.
    auto showsALabel = [&](const QRect& r) {
        // Searches the full list since which labels are left out depends on the length. A clipped
        // label matches none of these texts and fails.
        for (const char* text : {"-18", "-15", "-12", "-9", "-6", "-3", "0", "+3", "+6", "+9"}) {
            const bool shown = horizontal
                ? InstrumentViewTest::showsText(g_font10, text, r.x(), r.y(), r.width(), r.height(), scheme(21), paper)
                : InstrumentViewTest::showsText(g_font10, text, x0, r.y(), textWidth, r.height(), scheme(21), paper,
                                                -2, textWidth + 4);
            if (shown)
                return true;
        }
        return false;
    };
    for (size_t i = 0; i < labels.size(); ++i) {
        // The boxes are relative to the view's origin and the screen checks need absolute
        // positions.
        const QRect label = labels[i].translated(x0, y0);
        QVERIFY2(showsALabel(label), qPrintable(QString::number(i)));
        if (i == 0)
            continue;
        const QRect previous = labels[i - 1].translated(x0, y0);
        // The stretch between the two, across the label band.
        const QRect between = horizontal
            ? QRect(previous.right() + 1, label.top(), label.left() - previous.right() - 1, label.height())
            : QRect(x0, previous.bottom() + 1, textWidth, label.top() - previous.bottom() - 1);
        // QRect::right() and bottom() are the last pixel inside, hence the + 1 and - 1 above. With
        // a previous right of 29 and a left of 35, the gap is columns 30 to 34, 5 wide.
        QVERIFY2((horizontal ? between.width() : between.height()) >= space, qPrintable(QString::number(i)));
        // A wide enough gap between the boxes is not sufficient: it must also be free of ink from
        // text drawn beyond its box.
        QCOMPARE(InstrumentViewTest::countScreen(between, paper), between.width() * between.height());
    }
}

void TestScaleView::levelOffsetAppliesToLabels_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("shown");
    QTest::newRow("no offset") << 0 << QByteArray("-18");
    QTest::newRow("offset 4") << 4 << QByteArray("-14");
    QTest::newRow("offset -2") << -2 << QByteArray("-20");
}

// The offset is added to the number in the label, so -18 with offset 4 reads -14. The position of
// the label on the scale must not move with it.
void TestScaleView::levelOffsetAppliesToLabels()
{
    QFETCH(int, offset);
    QFETCH(QByteArray, shown);
    Scale scale;
    // The entries at both ends have ticks but no label, so nothing competes with the one in the
    // middle.
    QVERIFY(InstrumentViewTest::loadScale(scale, ":-40, 0, , *\n:-18, 500, , *, , , , -18\n:0, 1000, , *\n"));
    // With 401 pixels the middle is exact: 400 * 500 / 1000 = 200, which is the column used below.
    const int x0 = 50, y0 = 60, width = 401, height = 26;
    makeView(&scale, {x0, y0, width, height, BarOrientationHorizontal, ScalePositionLeft, false, false}, offset)
        ->paintUpdate();
    const int textWidth = g_font10->getTextWidth(shown.constData());
    QVERIFY(InstrumentViewTest::showsText(g_font10, shown.constData(), x0 + 200 - textWidth / 2, y0, textWidth, 10,
                                          scheme(21), scheme(1)));
}

// Checks both images of one view: gain labels use colour 24 and normal ones 21, and setGain()
// followed by paintUpdate() switches between them.
void TestScaleView::gainImageShowsGainLabelsInRed()
{
    const int x0 = 50, y0 = 60, width = 401, height = 26;
    auto view = makeView(&m_scale, {x0, y0, width, height, BarOrientationHorizontal, ScalePositionLeft, false, true});
    view->paintUpdate();
    // Column of the entry -30: 400 * 500 / 1000 = 200.
    const int x = 200;
    const int gainWidth = g_font10->getTextWidth("G20");
    const int at300 = (width - 1) * 300 / 1000;
    QVERIFY(InstrumentViewTest::showsText(g_font10, "G20", x0 + at300 - gainWidth / 2, y0, gainWidth, 10, scheme(24),
                                          scheme(1)));
    // -30 has no gain label: nothing written above its tick, but the tick is there.
    for (int column = x - 8; column <= x + 8; ++column)
        for (int row = 0; row < 10; ++row)
            QCOMPARE(InstrumentViewTest::screenPixel(x0 + column, y0 + row), scheme(1));
    // Row 14 + 5 is past the three base lines in rows 14 to 16, so colour 35 here can only come
    // from the tick. A missing gain label must not remove it.
    QCOMPARE(InstrumentViewTest::screenPixel(x0 + x, y0 + 14 + 5), scheme(35));
    // Switching back shows the normal image.
    view->setGain(false);
    view->paintUpdate();
    const int normalWidth = g_font10->getTextWidth("-30");
    QVERIFY(InstrumentViewTest::showsText(g_font10, "-30", x0 + x - normalWidth / 2, y0, normalWidth, 10, scheme(21),
                                          scheme(1)));
}

// Units are switched on first, so that a missing unit is due to the compact mode and not to the
// setting.
void TestScaleView::compactScaleHasShortTicksAndNoUnit()
{
    setUnits(true);
    const int x0 = 50, y0 = 60, width = 40, height = 300;
    makeView(&m_scale, {x0, y0, width, height, BarOrientationVertical, ScalePositionLeft, true, false})->paintUpdate();
    const int start = x0 + getMaxTextWidth(g_font10, &m_scale, 0);
    const int y = y0 + height - height * 300 / 1000;
    // A compact tick ends 2 pixels from its start, where a labelled tick of a normal scale would
    // reach 12.
    QCOMPARE(InstrumentViewTest::screenPixel(start + 2, y), scheme(35));
    QCOMPARE(InstrumentViewTest::screenPixel(start + 3, y), scheme(1));
    // No unit above the scale.
    for (int row = y0 - 15; row < y0 - 5; ++row)
        for (int column = x0 - 4; column < x0 + width; ++column)
            QCOMPARE(InstrumentViewTest::screenPixel(column, row), ScreenPaper);
}

void TestScaleView::unitOnlyWhenUnitsAreEnabled()
{
    const int x0 = 50, y0 = 60, width = 40, height = 300;
    const ScaleCase vertical = {x0, y0, width, height, BarOrientationVertical, ScalePositionLeft, false, false};
    makeView(&m_scale, vertical)->paintUpdate();
    // The 10 rows from y0 - 15 are where a vertical scale's unit goes, beginning 4 pixels left of
    // the image. They must be untouched while units are off.
    for (int row = y0 - 15; row < y0 - 5; ++row)
        for (int column = x0 - 4; column < x0 + width; ++column)
            QCOMPARE(InstrumentViewTest::screenPixel(column, row), ScreenPaper);
    setUnits(true);
    makeView(&m_scale, vertical)->paintUpdate();
    const uint32_t paper = 0u;
    std::vector<uint32_t> expected(size_t(width + 4) * 10, paper);
    // The unit is drawn straight onto the screen: compare with the same text on black.
    InstrumentViewTest::makeScreen(m_fb, 0, paper);
    setUnits(true);
    makeView(&m_scale, vertical)->paintUpdate();
    QVERIFY(InstrumentViewTest::showsText(g_font10, "dBX", x0 - 4, y0 - 15, width + 3, 10, scheme(21), paper));
    // Horizontal scales put it right of the scale, level with the labels.
    makeView(&m_scale, {x0, 300, 300, 26, BarOrientationHorizontal, ScalePositionRight, false, false})->paintUpdate();
    QVERIFY(InstrumentViewTest::showsText(g_font10, "dBX", x0 + 302, 316, 30, 10, scheme(21), paper));
    makeView(&m_scale, {x0, 400, 300, 26, BarOrientationHorizontal, ScalePositionLeft, false, false})->paintUpdate();
    QVERIFY(InstrumentViewTest::showsText(g_font10, "dBX", x0 + 302, 400, 30, 10, scheme(21), paper));
}

// The position values 0, 1 and 2 are cast to ScalePosition and stand for left, right and centre.
// In the expected text a line break marks where the unit is split.
void TestScaleView::unitStaysWholeBesideTheScale_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("position");
    QTest::addColumn<QByteArray>("unit");
    QTest::addColumn<QRect>("place");  // relative to the scale's origin
    QTest::addColumn<QByteArray>("shown");
    const int v = BarOrientationVertical;
    const int h = BarOrientationHorizontal;
    // Vertical scales 24 pixels wide, horizontal ones 300 wide and 26 high.
    QTest::newRow("vertical, bars right") << v << 0 << QByteArray("LU") << QRect(-4, -15, 27, 10) << QByteArray("LU");
    QTest::newRow("vertical, bars left: clear of them")
        << v << 1 << QByteArray("LU") << QRect(1, -15, 27, 10) << QByteArray("LU");
    QTest::newRow("vertical, centred") << v << 2 << QByteArray("LU") << QRect(1, -15, 22, 10) << QByteArray("LU");
    // Stacking grows upwards: one line covers rows -15 to -6, two cover -25 to -6, so the distance
    // to the scale stays the same.
    QTest::newRow("vertical, two words stacked upwards")
        << v << 0 << QByteArray("dB SPL") << QRect(-4, -25, 27, 20) << QByteArray("dB\nSPL");
    QTest::newRow("vertical, bars left, two words")
        << v << 1 << QByteArray("dB SPL") << QRect(1, -25, 27, 20) << QByteArray("dB\nSPL");
    QTest::newRow("horizontal, labels on top") << h << 0 << QByteArray("LU") << QRect(302, 0, 30, 10)
                                               << QByteArray("LU");
    QTest::newRow("horizontal, labels on top, two words")
        << h << 0 << QByteArray("dB SPL") << QRect(302, 0, 30, 20) << QByteArray("dB\nSPL");
    // Two lines end with the image's last row, 6 + 20 = 26. A single line would start at 16.
    QTest::newRow("horizontal, labels below, two words ending level with them")
        << h << 1 << QByteArray("dB SPL") << QRect(302, 6, 30, 20) << QByteArray("dB\nSPL");
}

// Whole, however long: a unit too wide for its place gives each word a line.
void TestScaleView::unitStaysWholeBesideTheScale()
{
    QFETCH(int, orientation);
    QFETCH(int, position);
    QFETCH(QByteArray, unit);
    QFETCH(QRect, place);
    QFETCH(QByteArray, shown);
    // The rows with two lines depend on this unit being wider than the widest place, 30 pixels.
    // With a narrower font it would fit on one line and the expected boxes would be wrong.
    QVERIFY(g_font10->getTextWidth("dB SPL") > 30);
    setUnits(true);
    Scale scale;
    QVERIFY(InstrumentViewTest::loadScale(scale, "@unit " + unit + "\n:0, 0, , *, , , , -9\n:9, 1000, , *, , , , 0\n"));
    const bool horizontal = orientation == BarOrientationHorizontal;
    const int x0 = 60, y0 = 80;
    auto view = makeView(&scale, {x0, y0, horizontal ? 300 : 24, horizontal ? 26 : 200, BarOrientation(orientation),
                                  ScalePosition(position), false, false});
    view->paintUpdate();
    const QRect expected = place.translated(x0, y0);
    // Compared apart from the pixels, so that a failure tells a wrong place from wrongly drawn
    // text.
    QCOMPARE(view->getUnitRect(), expected);
    QVERIFY(InstrumentViewTest::showsText(g_font10, shown.constData(), expected.x(), expected.y(), expected.width(),
                                          expected.height(), scheme(21), ScreenPaper));
}

void TestScaleView::markerAndRequiredWidths_data()
{
    QTest::addColumn<int>("sizeA");
    QTest::addColumn<int>("sizeB");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("centre");
    QTest::addColumn<int>("marker");
    // The vertical marker depends on the first size and the horizontal one on the second, with the
    // step from 8 to 12 at 200. A centred scale gets twice the width, for example 24 at 250 and 16
    // at 20. The other size in each row is set to mislead a mix-up of the two.
    QTest::newRow("vertical, width 200") << 200 << 100 << 0 << false << 12;
    QTest::newRow("vertical, width 199") << 199 << 900 << 0 << false << 8;
    QTest::newRow("vertical, centred") << 250 << 0 << 0 << true << 24;
    QTest::newRow("horizontal, height 200") << 100 << 200 << 1 << false << 12;
    QTest::newRow("horizontal, height 199") << 900 << 199 << 1 << false << 8;
    QTest::newRow("horizontal, small, centred") << 900 << 20 << 1 << true << 16;
    QTest::newRow("negative sizes") << -5 << -5 << 0 << false << 8;
}

void TestScaleView::markerAndRequiredWidths()
{
    QFETCH(int, sizeA);
    QFETCH(int, sizeB);
    QFETCH(int, orientation);
    QFETCH(bool, centre);
    QFETCH(int, marker);
    const BarOrientation bars = BarOrientation(orientation);
    QCOMPARE(getMarkerWidth(sizeA, sizeB, bars, centre), marker);
    const int labels = bars == BarOrientationHorizontal ? 10 + 4 : getMaxTextWidth(g_font10, &m_scale, 0);
    // The required width is the marker plus one label part. For a centred scale just the marker is
    // doubled, not the labels.
    QCOMPARE(ScaleView::getRequiredWidth(sizeA, sizeB, g_font10, &m_scale, bars, centre, 0), marker + labels);
    // A view with labels keeps the label part as its text width, one without none.
    ScaleView withLabels(0, 0, 40, 40, sizeA, sizeB, g_font10, &m_scale, bars, BarDesignSolid, 0,
                         centre ? ScalePositionCenter : ScalePositionLeft, 0, false, true, false);
    QCOMPARE(withLabels.getTextWidth(), labels);
    QCOMPARE(int(withLabels.getScalePosition()), centre ? 2 : 0);
    // With the labels flag off the label part drops to 0, whatever the scale contains.
    ScaleView without(0, 0, 40, 40, sizeA, sizeB, g_font10, &m_scale, bars, BarDesignSolid, 0, ScalePositionRight, 0,
                      false, false, false);
    QCOMPARE(without.getTextWidth(), 0);
}

// The result never falls below the width of "999", and gain labels count just for entries that
// have a normal label too.
void TestScaleView::maxTextWidthCountsLabelledEntries()
{
    const int nines = g_font10->getTextWidth("999");
    Scale narrow;
    // The second entry has a gain label but an empty normal one, so its wide text must not widen
    // the column.
    QVERIFY(InstrumentViewTest::loadScale(narrow, ":0, 0, , *, , , , 1\n:1, 1000, , *, , , , , WIDEGAINLABEL\n"));
    QCOMPARE(getMaxTextWidth(g_font10, &narrow, 0), nines);
    Scale wideGain;
    QVERIFY(InstrumentViewTest::loadScale(wideGain, ":0, 0, , *, , , , 1, WIDEGAINLABEL\n"));
    QCOMPARE(getMaxTextWidth(g_font10, &wideGain, 0), g_font10->getTextWidth("WIDEGAINLABEL"));
    Scale shifted;
    QVERIFY(InstrumentViewTest::loadScale(shifted, ":0, 0, , *, , , , 999\n"));
    // The offset is applied before measuring: 999 + 10000 gives 10999, which needs more room than
    // the text in the scale.
    QCOMPARE(getMaxTextWidth(g_font10, &shifted, 10000), g_font10->getTextWidth("10999"));
    // Without a scale the minimum width is returned, without a font 0.
    QCOMPARE(getMaxTextWidth(g_font10, nullptr, 0), nines);
    QCOMPARE(getMaxTextWidth(nullptr, &shifted, 0), 0);
}

void TestScaleView::levelAdjust_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("shown");
    QTest::newRow("offset 0 keeps any text") << 0 << QByteArray("+3 dB") << QByteArray("+3 dB");
    QTest::newRow("number") << 4 << QByteArray("-18") << QByteArray("-14");
    QTest::newRow("sign") << -10 << QByteArray("+3") << QByteArray("-7");
    QTest::newRow("no number keeps its text") << 4 << QByteArray("dB") << QByteArray("dB");
    QTest::newRow("empty") << 4 << QByteArray("") << QByteArray("");
    // The sum needs more than 32 bits: 2147483647 + 2147483647 = 4294967294.
    QTest::newRow("largest sum") << INT_MAX << QByteArray("2147483647") << QByteArray("4294967294");
    // A number beyond the int range is limited to it before adding: the text becomes -2147483648,
    // and with INT_MIN added the result is -4294967296.
    QTest::newRow("smallest sum") << INT_MIN << QByteArray("-99999999999999999999") << QByteArray("-4294967296");
    // Limited in the same way to 2147483647, so adding 1 gives 2147483648.
    QTest::newRow("19 characters") << 1 << QByteArray("9999999999999999999") << QByteArray("2147483648");
}

void TestScaleView::levelAdjust()
{
    QFETCH(int, offset);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, shown);
    QCOMPARE(QByteArray(::levelAdjust(offset, text.constData())), shown);
    if (offset == 0)
        QVERIFY(::levelAdjust(offset, text.constData()) == text.constData());
    // A null text yields an empty one, for zero and non-zero offsets alike.
    QCOMPARE(QByteArray(::levelAdjust(offset, nullptr)), QByteArray());
}

// Ranges include their start and exclude their end, and the parts outside the vector are ignored.
void TestScaleView::paintedMarksIgnoreOutsideIndices()
{
    std::vector<bool> painted(10, false);
    // Of -5 to 2 just the indices 0 and 1 exist, and of 8 to 40 just 8 and 9. The next two ranges
    // lie wholly outside, at the limits of int, where careless index arithmetic would overflow.
    setPainted(painted, -5, 2);
    setPainted(painted, 8, 40);
    setPainted(painted, INT_MIN, INT_MIN + 3);
    setPainted(painted, INT_MAX - 1, INT_MAX);
    QString marks;
    for (bool mark : painted)
        marks.append(mark ? QLatin1Char('1') : QLatin1Char('0'));
    QCOMPARE(marks, QStringLiteral("1100000011"));
    // True because index 0 is in the range and marked. The range 2 to 8 is false although 8 is
    // marked, since the end does not count, and 5 to 5 is empty.
    QVERIFY(isPainted(painted, -3, 1));
    QVERIFY(!isPainted(painted, 2, 8));
    QVERIFY(!isPainted(painted, 5, 5));
    QVERIFY(!isPainted(painted, 12, INT_MAX));
    // An empty vector has no valid index, so marking does nothing and the query is false.
    std::vector<bool> none;
    setPainted(none, 0, 5);
    QVERIFY(!isPainted(none, 0, 5));
}

void TestScaleView::badSizesRenderNothingButTheUnit_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("no width") << 0 << 50;
    QTest::newRow("no height") << 40 << 0;
    QTest::newRow("negative") << -40 << -50;
}

// A view of unusable size still has to be constructed, switched and painted without taking video
// memory. Its unit is drawn straight onto the screen and therefore appears anyway.
void TestScaleView::badSizesRenderNothingButTheUnit()
{
    QFETCH(int, width);
    QFETCH(int, height);
    setUnits(true);
    TestSupport::StdoutCapture capture;
    const int allocated = g_FrameBuffer.allocated();
    auto view = std::make_unique<ScaleView>(50, 60, width, height, 300, 300, g_font10, &m_scale,
                                            BarOrientationHorizontal, BarDesignSolid, 0, ScalePositionLeft, 10,
                                            true, true, false);
    view->paintUpdate();
    view->setGain(true);
    view->paintUpdate();
    const QString printed = capture.text();
    // Exactly two messages are expected over the construction, both paints and the switch to the
    // gain image, so repainting a bad view must not fill the output.
    QCOMPARE(printed.count(QStringLiteral("wrong ScaleView dimension: width: %1, height: %2\n").arg(width).arg(height)),
             2);
    QCOMPARE(g_FrameBuffer.allocated(), allocated);
    // The unit's place follows from the width as given, even a negative one: -40 puts it at 50 -
    // 40 + 2 = 12.
    QVERIFY(InstrumentViewTest::showsText(g_font10, "dBX", 50 + width + 2, 60, 30, 10, scheme(21), ScreenPaper));
}

void TestScaleView::exhaustedVideoMemoryRendersNothing()
{
    setUnits(true);
    std::unique_ptr<ScaleView> view;
    QString printed;
    {
        // The pool is exhausted just while the view is being built. It is available again when
        // paintUpdate() runs, which must cope with the missing images and leave the screen as it
        // is.
        const InstrumentViewTest::ExhaustedPool exhausted;
        TestSupport::StdoutCapture capture;
        view = makeView(&m_scale, {50, 60, 40, 200, BarOrientationVertical, ScalePositionLeft, false, false});
        printed = capture.text();
    }
    QCOMPARE(printed.count(QStringLiteral("ScaleView alloc: out of VRAM memory")), 2);
    view->paintUpdate();
    // Every seventh row is enough to notice a painted image, as its paper would cover whole rows.
    for (int row = 60; row < 260; row += 7)
        for (int column = 50; column < 90; ++column)
            QCOMPARE(InstrumentViewTest::screenPixel(column, row), ScreenPaper);
    QVERIFY(InstrumentViewTest::showsText(g_font10, "dBX", 46, 45, 43, 10, scheme(21), ScreenPaper));
}

// 100000 * 100000 pixels is 10000000000, more than 32 bits can hold. A size that wrapped around
// could look small enough to allocate, so the refusal has to come from the true value.
void TestScaleView::imageLargerThanAnyPoolIsRefused()
{
    const int allocated = g_FrameBuffer.allocated();
    TestSupport::StdoutCapture capture;
    auto view = std::make_unique<ScaleView>(0, 0, 100000, 100000, 300, 300, g_font10, &m_scale,
                                            BarOrientationVertical, BarDesignSolid, 0, ScalePositionLeft, 0, true,
                                            true, false);
    // Both messages come from the constructor, as nothing has been painted at this point.
    QCOMPARE(capture.text().count(QStringLiteral("ScaleView alloc: out of VRAM memory")), 2);
    QCOMPARE(g_FrameBuffer.allocated(), allocated);
    view->paintUpdate();
    QCOMPARE(InstrumentViewTest::screenPixel(10, 10), ScreenPaper);
}

// No scale, one label, entries far outside 0 to 1000, 19-character labels wider than
// the scale and a scale wider than the screen: drawn without a write, or an attempt of
// one, outside the images.
void TestScaleView::oddScalesAreDrawnSafely()
{
    TestSupport::StdoutCapture capture;
    makeView(nullptr, {50, 60, 40, 200, BarOrientationVertical, ScalePositionLeft, false, false})->paintUpdate();
    // Without a scale the label column falls back to the width of "999", and the main line is
    // still drawn right beside it.
    QCOMPARE(InstrumentViewTest::screenPixel(50 + g_font10->getTextWidth("999"), 100), scheme(35));

    Scale odd;
    QVERIFY(InstrumentViewTest::loadScale(odd, ":-99, -500, , *, , , , -99, ABCDEFGHIJKLMNOPQRS\n"
                                               ":0, 400, , *, , , , 1234567890123456789\n"
                                               ":99, 100000, , *, , , , 99, G\n"
                                               ":100, 3e9, , *, , , , 100\n"));
    Scale single;
    QVERIFY(InstrumentViewTest::loadScale(single, ":0, 0, , *\n:-6, 500, , *, , , , -6\n:6, 1000, , *\n"));
    for (int format : {0, 1}) {
        InstrumentViewTest::makeScreen(m_fb, format, ScreenPaper);
        for (ScalePosition position : {ScalePositionLeft, ScalePositionRight, ScalePositionCenter}) {
            for (Scale* scale : {&odd, &single}) {
                // The offset of 7 also sends the 19-digit label through the number adjustment, so
                // the text drawn differs from the one in the scale.
                makeView(scale, {0, 0, 30, 60, BarOrientationVertical, position, false, false}, 7)->paintUpdate();
                makeView(scale, {0, 100, 30, 20, BarOrientationHorizontal, position, false, true}, -7)->paintUpdate();
                makeView(scale, {0, 200, 2000, 30, BarOrientationHorizontal, position, false, false})->paintUpdate();
                // Images of 1 x 1 and 3 x 5 pixels are smaller than a single label or tick, so
                // nearly everything drawn has to be cut off.
                makeView(scale, {5, 250, 1, 1, BarOrientationVertical, position, true, false})->paintUpdate();
                makeView(scale, {5, 260, 3, 5, BarOrientationHorizontal, position, false, false})->paintUpdate();
            }
        }
    }
    // Pixels outside an image would be reported on standard output, which has been captured since
    // the start of the test. One such message from any of the views fails it.
    QCOMPARE(capture.text().count(QStringLiteral("pixel out of range")), 0);
}

// The moc output is included below because the Q_OBJECT class is defined in this .cpp and not in a
// header; without it the meta-object code would be missing at link time.
QUILLON_TEST(TestScaleView)
#include "tst_scaleview.moc"
