/*
 * Checks what bar views draw by reading pixels back from a triple-buffered screen. Where a whole
 * bar is compared, two twins of its size and zone limits supply the colours, one held at full
 * scale and one that never lights, and an expected range says which twin a pixel is taken from.
 * Other tests lay a guard colour down first and count what survives, which shows how much a paint
 * copied. A paint goes to the current buffer, so the order is swap, guard, paint, read. The screen
 * and the bar graphics are set up afresh before each test row.
 */
#include "instrumentviewtest.h"
#include "scriptedbarview.h"
#include "testregistry.h"
#include "testsupport.h"

#include "application/instruments.h"
#include "config/schemecolor.h"
#include "instrument/barattribute.h"
#include "instrumentview/barcache.h"

#include <QPainter>
#include <QRect>
#include <QTest>

#include <climits>
#include <memory>
#include <vector>

namespace BarViewTest {

// Opaque black, laid into the three buffers before a bar is drawn.
constexpr uint32_t Paper = 0xff000000u;
// Marks pixels as untouched. It must differ from the colours a bar can draw, or a drawn pixel
// would be counted as one left alone.
constexpr uint32_t Guard = 0xff123456u;
// The largest signed 24-bit value, 8388607. Some rows below feed levels beyond it on purpose.
constexpr int FullScale = 0x7fffff;
// Means that setMaxHeight is not called at all. Windows of 0 and -7 are real inputs below, so the
// marker has to lie outside the tested values.
constexpr int NoWindow = INT_MIN;
// Palette entries: green, yellow, red, dark grey, white.
constexpr int Normal = 15;
constexpr int Operation = 13;
constexpr int Over = 28;
constexpr int Background = 1;
// Used as a peak colour that none of the three zones has, so the mark can be told from a lit bar
// too.
constexpr int White = 7;

using BarPtr = std::unique_ptr<ScriptedBarView>;

// Expected colours are looked up by index at run time, so the tests hold no pixel values for them.
uint32_t palette(int index)
{
    return getSM502InstrumentColor(index);
}

// A peakIndex of -1 gives a mark in the colour of the zone the peak stands in, as scriptedStrip
// expects; White gives one fixed colour.
void setColours(BarAttribute& attribute, int peakIndex)
{
    attribute.setNormalColorIndex(Normal);
    attribute.setOperationColorIndex(Operation);
    attribute.setOverColorIndex(Over);
    attribute.setBackgroundColorIndex(Background);
    attribute.setPeakholdColorIndex(peakIndex);
}

// Size in the direction the bar grows; acrossOf gives the other one, so loops over a bar need not
// know its orientation.
int lengthOf(const QRect& rect, BarOrientation orientation)
{
    return orientation == BarOrientationVertical ? rect.height() : rect.width();
}

int acrossOf(const QRect& rect, BarOrientation orientation)
{
    return orientation == BarOrientationVertical ? rect.width() : rect.height();
}

// The screen point at a distance from the bar's low end (bottom or left).
QPoint pointAt(const QRect& rect, BarOrientation orientation, int along, int across)
{
    // Screen rows count downwards, so a vertical bar is measured from its last row: with y 20 and
    // height 200, along 0 is row 219 and along 199 is row 20.
    if (orientation == BarOrientationVertical)
        return QPoint(rect.x() + across, rect.y() + rect.height() - 1 - along);
    return QPoint(rect.x() + along, rect.y() + across);
}

uint32_t pixel(const QPoint& point)
{
    return InstrumentViewTest::screenPixel(point.x(), point.y());
}

// What one bar should show: lit from litFrom to litTo along the bar (the pixels of its
// full-scale twin), a peak mark in one colour, the off image elsewhere (the pixels of
// its twin that never lights). Empty when it does, else the first difference.
struct Expected
{
    // Ranges are half open and start at the low end: 100 to 150 means pixels 100 to 149, and equal
    // ends mean nothing is lit.
    int litFrom = 0;
    int litTo = 0;
    // Left at 0 and 0, the mark range is empty and no mark is looked for.
    int markFrom = 0;
    int markTo = 0;
    uint32_t markColour = 0;
};

// Both twins must have the bar's size, design and zone limits, because they are read at the same
// along and across, and they must have been painted into the same buffer as the bar.
QString difference(const QRect& bar, BarOrientation orientation, const Expected& expected, const QRect& onTwin,
                   const QRect& offTwin)
{
    for (int along = 0; along < lengthOf(bar, orientation); ++along) {
        for (int across = 0; across < acrossOf(bar, orientation); ++across) {
            // The mark is tested before the lit range because it covers the bar: with level and
            // peak both at 60, pixels 57 to 59 lie in both ranges and must show the mark colour.
            uint32_t want;
            if (along >= expected.markFrom && along < expected.markTo)
                want = expected.markColour;
            else if (along >= expected.litFrom && along < expected.litTo)
                want = pixel(pointAt(onTwin, orientation, along, across));
            else
                want = pixel(pointAt(offTwin, orientation, along, across));
            const uint32_t got = pixel(pointAt(bar, orientation, along, across));
            if (got != want)
                return QStringLiteral("at %1 along, %2 across: %3 instead of %4")
                    .arg(along)
                    .arg(across)
                    .arg(got, 8, 16)
                    .arg(want, 8, 16);
        }
    }
    return QString();
}

// Draws the bars into the next of the three buffers.
void frame(const std::vector<ScriptedBarView*>& bars)
{
    // Swapping first leaves the freshly painted buffer current after the return, so the caller can
    // read it. An empty list just moves on to the next buffer.
    g_FrameBuffer.swapFramebuffer();
    for (ScriptedBarView* bar : bars)
        bar->paintFast();
}


// Qt Test runs init and cleanup around each data row, so no row sees the screen or the bar
// graphics of the one before. The twins and bars are locals of the test functions and are gone
// before cleanup runs.
class TestBarView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void scriptedStrip_data();
    void scriptedStrip();
    void levelsAndWindows_data();
    void levelsAndWindows();
    void gainAndLitOnly();
    void sameLevelCopiesNothing();
    void peakMarkIsRestoredByTheNextCopy();
    void sharedCachesRedrawWhatTheOtherCovered();
    void badInputDrawsNothing();
    void tinyBarsStayInside_data();
    void tinyBarsStayInside();

private:
    // A bar of the attribute's colours with its images; off twins never light, on twins
    // stay at full scale.
    BarPtr makeBar(const QRect& rect, BarOrientation orientation, BarDesign design, BarAttribute* attribute,
                   int operationStart, int overStart);
    BarPtr makeOffTwin(const QRect& rect, BarOrientation orientation, BarDesign design, int operationStart,
                       int overStart);
    BarPtr makeOnTwin(const QRect& rect, BarOrientation orientation, BarDesign design, int operationStart,
                      int overStart);

    // Owns the screen of the running test; scriptedStrip replaces the one from init with its own
    // format.
    std::unique_ptr<VirtualFb> m_fb;
    // Handed to the bars by pointer. As a member it outlives them, since they are local to a test.
    BarAttribute m_attribute;
    // The same zone colours as m_attribute, with a white peak mark.
    BarAttribute m_white;
    // The value of the global g_fpsi from before the test, put back by cleanup.
    int m_savedFpsi = 0;
};

// The palettes are set up once, ahead of the first lookup of an expected colour. The two
// attributes differ in the peak colour alone.
void TestBarView::initTestCase()
{
    InstrumentViewTest::prepareOnce();
    initColorPalettes();
    setColours(m_attribute, -1);
    setColours(m_white, White);
}

void TestBarView::init()
{
    InstrumentViewTest::makeScreen(m_fb, 0, Paper);
    const size_t pixels = size_t(g_physical_screen_x_res) * g_physical_screen_y_res;
    // The three buffers are all filled, not just the current one, because the tests swap through
    // them and read each back.
    for (uint32_t* buffer : {g_fb_org, g_fb2_org, g_fb3_org})
        std::fill_n(buffer, pixels, Paper);
    clearBarGraphicsCache();
    // The global is saved before it is overwritten. The fixed value gives the peak hold the same
    // timing in each run, and it is set before a bar is built.
    m_savedFpsi = g_fpsi;
    g_fpsi = 30;
}

// The bar graphics are cleared while the screen still exists; the screen goes last.
void TestBarView::cleanup()
{
    g_fpsi = m_savedFpsi;
    clearBarGraphicsCache();
    m_fb.reset();
}

// The final false makes a bar that draws its unlit part too; gainAndLitOnly passes true there for
// the other kind. The two start values are pixel positions along the bar where the zones change.
BarPtr TestBarView::makeBar(const QRect& rect, BarOrientation orientation, BarDesign design, BarAttribute* attribute,
                            int operationStart, int overStart)
{
    auto bar = std::make_unique<ScriptedBarView>(rect.x(), rect.y(), rect.width(), rect.height(), operationStart,
                                                 overStart);
    bar->initBars(orientation, design, attribute, nullptr, false);
    return bar;
}

// The window does the work here, since a level of 0 alone still lights one pixel, as the rows for
// level 0 below expect. The full-scale level has no effect against a window of 0.
BarPtr TestBarView::makeOffTwin(const QRect& rect, BarOrientation orientation, BarDesign design, int operationStart,
                                int overStart)
{
    BarPtr bar = makeBar(rect, orientation, design, &m_attribute, operationStart, overStart);
    // A window of no pixels lights nothing.
    bar->setMaxHeight(0);
    bar->level = FullScale;
    return bar;
}

// A vertical twin is lit over its whole length, but a horizontal one of 100 pixels stops at 99, so
// an expected lit range must not go past 99 there.
BarPtr TestBarView::makeOnTwin(const QRect& rect, BarOrientation orientation, BarDesign design, int operationStart,
                               int overStart)
{
    BarPtr bar = makeBar(rect, orientation, design, &m_attribute, operationStart, overStart);
    bar->level = FullScale;
    return bar;
}

void TestBarView::scriptedStrip_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("horizontal screen") << 0;
    QTest::newRow("vertical screen") << 1;
}

// Ten frames, each into the next of the three buffers: a vertical bar with a 1 s peak
// hold in its zone's colour, the same bar showing its memory, a classic bar, and a
// horizontal bar with a white peak mark.
void TestBarView::scriptedStrip()
{
    QFETCH(int, format);
    // This screen takes the place of the one from init, so its buffers have to be filled again,
    // and the bars are built only after it exists.
    InstrumentViewTest::makeScreen(m_fb, format, Paper);
    for (uint32_t* buffer : {g_fb_org, g_fb2_org, g_fb3_org})
        std::fill_n(buffer, size_t(g_physical_screen_x_res) * g_physical_screen_y_res, Paper);

    // No two rectangles overlap, so a bar cannot disturb another or a twin, and one picture holds
    // them all.
    const QRect v(20, 20, 20, 200), m(50, 20, 20, 200), c(80, 20, 20, 200), h(120, 20, 100, 14);
    const QRect vOn(250, 20, 20, 200), vOff(280, 20, 20, 200), cOn(310, 20, 20, 200), cOff(340, 20, 20, 200);
    const QRect hOn(120, 60, 100, 14), hOff(120, 90, 100, 14);
    // With limits at 140 and 180, a script value of 120 stays in the normal zone, 150 ends in the
    // operation zone and 190 in the over zone.
    BarPtr bar = makeBar(v, BarOrientationVertical, BarDesignSolid, &m_attribute, 140, 180);
    bar->initPeakhold(PeakholdFallbackTime1, false);
    BarPtr memory = makeBar(m, BarOrientationVertical, BarDesignSolid, &m_attribute, 140, 180);
    memory->initPeakhold(PeakholdFallbackTime1, false);
    // With its memory shown, the bar is lit up to the held peak and carries no separate mark.
    memory->setMemory(true);
    BarPtr classic = makeBar(c, BarOrientationVertical, BarDesignClassic, &m_attribute, 140, 180);
    classic->initPeakhold(PeakholdFallbackTime1, false);
    // Half the length needs half the limits, 70 and 90, to change colour at the same levels.
    BarPtr horizontal = makeBar(h, BarOrientationHorizontal, BarDesignSolid, &m_white, 70, 90);
    horizontal->initPeakhold(PeakholdFallbackTime1, false);
    // One pair for each design and orientation. The peak bar and the memory bar share the first
    // pair, as they differ only in what is lit.
    BarPtr twins[] = {makeOnTwin(vOn, BarOrientationVertical, BarDesignSolid, 140, 180),
                      makeOffTwin(vOff, BarOrientationVertical, BarDesignSolid, 140, 180),
                      makeOnTwin(cOn, BarOrientationVertical, BarDesignClassic, 140, 180),
                      makeOffTwin(cOff, BarOrientationVertical, BarDesignClassic, 140, 180),
                      makeOnTwin(hOn, BarOrientationHorizontal, BarDesignSolid, 70, 90),
                      makeOffTwin(hOff, BarOrientationHorizontal, BarDesignSolid, 70, 90)};
    std::vector<ScriptedBarView*> all = {bar.get(), memory.get(), classic.get(), horizontal.get()};
    for (BarPtr& twin : twins)
        all.push_back(twin.get());

    // Pixels of the vertical bar; the horizontal bar is half as long.
    const int script[10] = {60, 120, 190, 150, 100, 100, 100, 30, 0, 200};
    // A level of 0 still lights one pixel, hence the 1 in frame 8.
    const int lit[10] = {60, 120, 190, 150, 100, 100, 100, 30, 1, 200};
    // The peak follows a rise at once and then holds: 190 from frame 2 stays through frame 8,
    // although the level falls to 0, and full scale lifts it to 200 in frame 9.
    const int held[10] = {60, 120, 190, 190, 190, 190, 190, 190, 190, 200};
    // A level that ends inside a segment is lit a little further: 190 becomes 192 and 100 becomes
    // 102, while 60, 120, 150 and 30 stay as they are.
    const int classicLit[10] = {60, 120, 192, 150, 102, 102, 102, 30, 1, 200};
    // Half the vertical values, such as 95 for 190, except at the ends: 0 lights 1 pixel, not
    // none, and full scale lights 99, not 100.
    const int horizontalLit[10] = {30, 60, 95, 75, 50, 50, 50, 15, 1, 99};
    const int horizontalPeak[10] = {30, 60, 95, 95, 95, 95, 95, 95, 95, 99};
    // The peaks 60 and 120 lie below the limit of 140, and 190 and 200 lie above 180. No peak
    // stops between the limits, so the operation colour is not expected for a mark.
    const uint32_t zoneColour[10] = {palette(Normal), palette(Normal), palette(Over), palette(Over), palette(Over),
                                     palette(Over), palette(Over), palette(Over), palette(Over), palette(Over)};

    const QRect area(0, 0, 370, 110 + 130);
    // Ten copies of the area side by side, 3700 by 240 pixels, one for each frame.
    QImage strip(area.width() * 10, area.height(), QImage::Format_ARGB32);
    QPainter painter(&strip);
    for (int i = 0; i < 10; ++i) {
        // The script values 200 and 0 stand for the exact ends of the scale; the rest are
        // converted for a length of 200. The horizontal bar gets the same level and shows half as
        // many pixels.
        const int value = script[i] == 200 ? FullScale : script[i] == 0 ? 0 : barValueFor(script[i], 200);
        for (ScriptedBarView* scripted : {bar.get(), memory.get(), classic.get(), horizontal.get()})
            scripted->level = value;
        frame(all);
        // Frames 0, 1 and 2 land in buffers 1, 2 and 0. From frame 3 on, a buffer still holds what
        // was drawn three frames earlier, so a bar must correct that and not just the last change.
        QCOMPARE(getFramebufferIndex(), (i + 1) % 3);
        painter.drawImage(area.width() * i, 0, InstrumentViewTest::logicalScreen().copy(area));

        // The mark is the 3 pixels below the peak: 190 gives pixels 187 to 189. A peak of 200 is
        // pulled back to 199, so the mark covers 196 to 198 and pixel 199 shows the lit bar.
        const int peak = std::min(held[i], 199);
        const Expected vertical{0, lit[i], peak - 3, peak, zoneColour[i]};
        QVERIFY2(difference(v, BarOrientationVertical, vertical, vOn, vOff).isEmpty(),
                 qPrintable(QStringLiteral("frame %1, peak bar: ").arg(i)
                            + difference(v, BarOrientationVertical, vertical, vOn, vOff)));
        const Expected shown{0, held[i]};
        QVERIFY2(difference(m, BarOrientationVertical, shown, vOn, vOff).isEmpty(),
                 qPrintable(QStringLiteral("frame %1, memory bar: ").arg(i)
                            + difference(m, BarOrientationVertical, shown, vOn, vOff)));
        // The peak hold runs on the classic bar as well, yet no mark is expected on it.
        const Expected segments{0, classicLit[i]};
        QVERIFY2(difference(c, BarOrientationVertical, segments, cOn, cOff).isEmpty(),
                 qPrintable(QStringLiteral("frame %1, classic bar: ").arg(i)
                            + difference(c, BarOrientationVertical, segments, cOn, cOff)));
        const Expected across{0, horizontalLit[i], horizontalPeak[i] - 3, horizontalPeak[i], palette(White)};
        QVERIFY2(difference(h, BarOrientationHorizontal, across, hOn, hOff).isEmpty(),
                 qPrintable(QStringLiteral("frame %1, horizontal bar: ").arg(i)
                            + difference(h, BarOrientationHorizontal, across, hOn, hOff)));
    }
    // The painter must be finished with the image before the image is saved.
    painter.end();
    QVERIFY(InstrumentViewTest::saveArtifact(strip, "barview", QStringLiteral("strip-format%1").arg(format)));

    // Probes of the last frame: full scale lights the vertical bar to its top row and
    // the horizontal bar to column 98; the marks lie 1 pixel from the far end.
    QCOMPARE(pixel(QPoint(v.x() + 10, v.y())), palette(Over));
    // This is pixel 198, the upper end of the mark. It has the same colour as the row above
    // because the mark takes the colour of the over zone.
    QCOMPARE(pixel(QPoint(v.x() + 10, v.y() + 1)), palette(Over));
    // Column 95 is the lit bar, 96 to 98 are the mark, and 99 is background that full scale does
    // not reach.
    QCOMPARE(pixel(QPoint(h.x() + 95, h.y() + 7)), palette(Over));
    QCOMPARE(pixel(QPoint(h.x() + 96, h.y() + 7)), palette(White));
    QCOMPARE(pixel(QPoint(h.x() + 98, h.y() + 7)), palette(White));
    QCOMPARE(pixel(QPoint(h.x() + 99, h.y() + 7)), palette(Background));
}

void TestBarView::levelsAndWindows_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("litFrom");
    QTest::addColumn<int>("litTo");

    const int vertical = BarOrientationVertical;
    const int horizontal = BarOrientationHorizontal;
    // Vertical bars are 200 pixels long, horizontal ones 100.
    const int none = NoWindow;
    QTest::newRow("vertical, full scale") << vertical << FullScale << none << 0 << 200;
    // One pixel short of the length, unlike the vertical bar above.
    QTest::newRow("horizontal, full scale") << horizontal << FullScale << none << 0 << 99;
    QTest::newRow("vertical, 0") << vertical << 0 << none << 0 << 1;
    QTest::newRow("horizontal, 0") << horizontal << 0 << none << 0 << 1;
    // Negative levels count as 0 and so light one pixel; the next row takes this down to INT_MIN.
    QTest::newRow("vertical, negative") << vertical << -1000 << none << 0 << 1;
    QTest::newRow("horizontal, negative") << horizontal << INT_MIN << none << 0 << 1;
    // Levels beyond the scale light as much as full scale does, here about twice the range and in
    // the next row the largest int.
    QTest::newRow("vertical, above full scale") << vertical << 0xffffff << none << 0 << 200;
    QTest::newRow("horizontal, far above full scale") << horizontal << INT_MAX << none << 0 << 99;
    // A window keeps just its own length of the lit stretch, ending at the level: 150 with a
    // window of 50 lights 100 to 150, and 60 with 20 lights 40 to 60.
    QTest::newRow("vertical, 150 in a window of 50") << vertical << barValueFor(150, 200) << 50 << 100 << 150;
    QTest::newRow("horizontal, 60 in a window of 20") << horizontal << barValueFor(60, 100) << 20 << 40 << 60;
    // 150 - 170 would start below the bar, so the stretch begins at 0.
    QTest::newRow("vertical, window above the level") << vertical << barValueFor(150, 200) << 170 << 0 << 150;
    // A window of 0 or less lights nothing, however far up the level stands in these two rows.
    QTest::newRow("vertical, window of 0") << vertical << barValueFor(150, 200) << 0 << 0 << 0;
    QTest::newRow("horizontal, negative window") << horizontal << barValueFor(60, 100) << -7 << 0 << 0;
}

// Draws one bar with its twins and checks two things: the lit range, pixel by pixel, and that a
// ring of guard around the bar is intact.
void TestBarView::levelsAndWindows()
{
    QFETCH(int, orientation);
    QFETCH(int, level);
    QFETCH(int, window);
    QFETCH(int, litFrom);
    QFETCH(int, litTo);
    const BarOrientation o = BarOrientation(orientation);
    const bool vertical = o == BarOrientationVertical;
    const QRect rect = vertical ? QRect(30, 30, 16, 200) : QRect(30, 30, 100, 16);
    // The twins are moved 40 and 80 pixels across the bar. With a thickness of 16 and a ring of 2
    // they stay clear of the guarded area.
    const QRect onRect = rect.translated(vertical ? 40 : 0, vertical ? 0 : 40);
    const QRect offRect = rect.translated(vertical ? 80 : 0, vertical ? 0 : 80);
    const int a = vertical ? 140 : 70;
    const int b = vertical ? 180 : 90;
    BarPtr bar = makeBar(rect, o, BarDesignSolid, &m_attribute, a, b);
    if (window != NoWindow)
        bar->setMaxHeight(window);
    bar->level = level;
    BarPtr on = makeOnTwin(onRect, o, BarDesignSolid, a, b);
    BarPtr off = makeOffTwin(offRect, o, BarDesignSolid, a, b);
    const QRect guarded = rect.adjusted(-2, -2, 2, 2);
    // The helper frame cannot be used here, as the guard has to go into the new buffer between the
    // swap and the paint.
    g_FrameBuffer.swapFramebuffer();
    InstrumentViewTest::fillScreen(guarded, Guard);
    for (ScriptedBarView* drawn : {bar.get(), on.get(), off.get()})
        drawn->paintFast();
    const Expected expected{litFrom, litTo};
    QVERIFY2(difference(rect, o, expected, onRect, offRect).isEmpty(),
             qPrintable(difference(rect, o, expected, onRect, offRect)));
    // Nothing beyond the bar.
    const int around = guarded.width() * guarded.height() - rect.width() * rect.height();
    // For a vertical bar the ring has 20 * 204 - 16 * 200 = 880 pixels. A lower count means the
    // bar painted outside its area, a higher one that it left some of its own pixels unpainted.
    QCOMPARE(InstrumentViewTest::countScreen(guarded, Guard), around);
}

// The gain image lights every zone in the normal colour; a lit-only bar leaves the
// unlit part alone.
void TestBarView::gainAndLitOnly()
{
    const QRect rect(30, 30, 16, 200);
    BarPtr bar = makeBar(rect, BarOrientationVertical, BarDesignSolid, &m_attribute, 140, 180);
    bar->level = FullScale;
    bar->setGain(true);
    frame({bar.get()});
    // The top row lies in the over zone, and row 40 is pixel 159, in the operation zone from 140
    // to 180. The gain image shows both in the normal colour; without it they get their own
    // colours back.
    QCOMPARE(pixel(QPoint(38, 30)), palette(Normal));
    QCOMPARE(pixel(QPoint(38, 30 + 40)), palette(Normal));
    bar->setGain(false);
    frame({bar.get()});
    QCOMPARE(pixel(QPoint(38, 30)), palette(Over));
    QCOMPARE(pixel(QPoint(38, 30 + 40)), palette(Operation));

    auto litOnly = std::make_unique<ScriptedBarView>(60, 30, 16, 200, 140, 180);
    litOnly->initBars(BarOrientationVertical, BarDesignSolid, &m_attribute, nullptr, true);
    litOnly->level = FullScale;
    frame({litOnly.get()});
    // Lit only: every zone in the normal colour.
    QCOMPARE(pixel(QPoint(68, 30)), palette(Normal));
    litOnly->level = barValueFor(100, 200);
    // Moves on to a buffer this bar has not drawn into yet, so the next paint has to copy its
    // whole lit half.
    frame({});
    InstrumentViewTest::fillScreen(QRect(60, 30, 16, 200), Guard);
    litOnly->paintFast();
    // Level 100 lights the lower half, rows 130 to 229. The guard in rows 30 to 129 must survive,
    // where an ordinary bar would have drawn its unlit part.
    QCOMPARE(InstrumentViewTest::countScreen(QRect(60, 30, 16, 100), Guard), 16 * 100);
    QCOMPARE(InstrumentViewTest::countScreen(QRect(60, 130, 16, 100), Guard), 0);
}

// The cache of each buffer knows what that buffer shows: a level that did not move
// copies nothing, an invalidated buffer gets the whole bar again.
void TestBarView::sameLevelCopiesNothing()
{
    // The two rectangles cross in a 16 by 16 square. This does not upset the counts, since they
    // expect either that neither bar copies or that both are drawn whole.
    const QRect rect(30, 30, 16, 200);
    const QRect across(30, 100, 100, 16);
    BarPtr bar = makeBar(rect, BarOrientationVertical, BarDesignSolid, &m_attribute, 140, 180);
    BarPtr wide = makeBar(across, BarOrientationHorizontal, BarDesignSolid, &m_attribute, 70, 90);
    bar->level = barValueFor(100, 200);
    wide->level = barValueFor(50, 100);
    // Three frames bring each buffer and its cache to the same levels before the counting starts.
    for (int i = 0; i < 3; ++i)
        frame({bar.get(), wide.get()});
    // The guard is painted over the bars without telling their caches. These still record the old
    // level, so nothing is copied and the guard stays whole; other drawing over a bar calls for
    // invalidate for the same reason.
    for (int i = 0; i < 3; ++i) {
        g_FrameBuffer.swapFramebuffer();
        InstrumentViewTest::fillScreen(rect, Guard);
        InstrumentViewTest::fillScreen(across, Guard);
        bar->paintFast();
        wide->paintFast();
        QCOMPARE(InstrumentViewTest::countScreen(rect, Guard), rect.width() * rect.height());
        QCOMPARE(InstrumentViewTest::countScreen(across, Guard), across.width() * across.height());
    }

    // A rise copies only the newly lit stretch.
    bar->level = barValueFor(120, 200);
    g_FrameBuffer.swapFramebuffer();
    InstrumentViewTest::fillScreen(rect, Guard);
    bar->paintFast();
    // The rise from 100 to 120 covers 20 rows of 16 pixels, so 320 pixels are copied and 2880 keep
    // the guard.
    QCOMPARE(InstrumentViewTest::countScreen(rect, Guard), rect.width() * (200 - 20));

    g_FrameBuffer.swapFramebuffer();
    // Called after the swap because it affects the cache of the current buffer, not those of the
    // other two.
    bar->invalidate();
    wide->invalidate();
    InstrumentViewTest::fillScreen(rect, Guard);
    InstrumentViewTest::fillScreen(across, Guard);
    bar->paintFast();
    wide->paintFast();
    QCOMPARE(InstrumentViewTest::countScreen(rect, Guard), 0);
    QCOMPARE(InstrumentViewTest::countScreen(across, Guard), 0);
    // The other buffers still hold the bar.
    g_FrameBuffer.swapFramebuffer();
    // The vertical bar is left out here: this buffer last showed it at 100, so at 120 it would
    // rightly copy 20 rows.
    InstrumentViewTest::fillScreen(across, Guard);
    wide->paintFast();
    QCOMPARE(InstrumentViewTest::countScreen(across, Guard), across.width() * across.height());
}

// The manual-reset hold keeps the mark in place until peakholdReset, so the test does not depend
// on how long a timed hold lasts.
void TestBarView::peakMarkIsRestoredByTheNextCopy()
{
    const QRect rect(30, 30, 16, 200);
    const QRect offRect(70, 30, 16, 200);
    BarPtr bar = makeBar(rect, BarOrientationVertical, BarDesignSolid, &m_white, 140, 180);
    bar->initPeakhold(PeakholdFallbackTimeManualReset, false);
    BarPtr off = makeOffTwin(offRect, BarOrientationVertical, BarDesignSolid, 140, 180);
    bar->level = barValueFor(150, 200);
    frame({bar.get(), off.get()});
    // The level drops but the mark stays at 150. Three frames follow, so each buffer, including
    // the one that was lit up to 150, ends with the mark over an unlit bar.
    bar->level = barValueFor(50, 200);
    frame({bar.get(), off.get()});
    frame({bar.get(), off.get()});
    frame({bar.get(), off.get()});
    // The held mark: rows 50 to 52 from the top, 3 pixels of white over the unlit bar.
    QCOMPARE(pixel(QPoint(38, 30 + 49)), pixel(QPoint(78, 30 + 49)));
    // A peak of 150 covers pixels 147 to 149, and pixel 149 is row 199 - 149 = 50. The rows on
    // either side must match the unlit twin.
    for (int row = 50; row < 53; ++row)
        QCOMPARE(pixel(QPoint(38, 30 + row)), palette(White));
    QCOMPARE(pixel(QPoint(38, 30 + 53)), pixel(QPoint(78, 30 + 53)));

    // Reset: the mark goes to the level, and the next copy into each buffer puts the
    // unlit bar back where it was.
    bar->peakholdReset();
    // The old mark is present in each of the three buffers, and a buffer is repaired only when its
    // turn to be painted comes.
    for (int i = 0; i < 3; ++i) {
        frame({bar.get(), off.get()});
        for (int row = 50; row < 53; ++row)
            QCOMPARE(pixel(QPoint(38, 30 + row)), pixel(QPoint(78, 30 + row)));
        // The new peak is the level, 50, so the mark starts at pixel 49, which is row 150.
        QCOMPARE(pixel(QPoint(38, 30 + 150)), palette(White));
    }
}

// Two bars over one area with one set of caches: what one copies removes that stretch
// from the other's segments, so each redraws over the other.
void TestBarView::sharedCachesRedrawWhatTheOtherCovered()
{
    const QRect rect(30, 30, 16, 200);
    BarAttribute other;
    setColours(other, -1);
    // A normal colour of its own shows which of the two bars painted last.
    other.setNormalColorIndex(17);
    BarPtr first = makeBar(rect, BarOrientationVertical, BarDesignSolid, &m_attribute, 140, 180);
    BarPtr second = makeBar(rect, BarOrientationVertical, BarDesignSolid, &other, 140, 180);
    // The caches still belong to first, so second must not be used after first is gone; the test
    // deletes second earlier.
    second->setBarCache(first.get());
    QCOMPARE(second->getBarCache(0), first->getBarCache(0));
    first->level = barValueFor(100, 200);
    second->level = barValueFor(100, 200);
    // Row 150 is pixel 49, lit at level 100 and inside the normal zone of both bars.
    const QPoint lit(38, 30 + 150);
    for (int i = 0; i < 3; ++i)
        frame({first.get()});
    QCOMPARE(pixel(lit), palette(Normal));
    for (int i = 0; i < 3; ++i) {
        frame({second.get()});
        QCOMPARE(pixel(lit), palette(17));
    }
    // The level of first has not moved since its last paint. With caches that second did not touch
    // it would copy nothing, as in sameLevelCopiesNothing, and colour 17 would stay.
    for (int i = 0; i < 3; ++i) {
        frame({first.get()});
        QCOMPARE(pixel(lit), palette(Normal));
    }
    // Deleting the borrower leaves the owner's caches alone.
    second.reset();
    frame({first.get()});
    QVERIFY(!first->getBarCache(0)->getSegments().empty());
}

// The guard is laid once and the test never swaps buffers, so the single count at the end covers
// the paints of all the cases.
void TestBarView::badInputDrawsNothing()
{
    InstrumentViewTest::fillScreen(QRect(0, 0, 200, 200), Guard);
    const QRect cases[] = {QRect(10, 10, 0, 50), QRect(10, 10, 16, 0), QRect(10, 10, -5, 50)};
    for (const QRect& rect : cases) {
        // A capture for each size, so that the message of an earlier case cannot satisfy the
        // check.
        TestSupport::StdoutCapture capture;
        ScriptedBarView bar(rect.x(), rect.y(), rect.width(), rect.height(), 10, 20);
        bar.initBars(BarOrientationVertical, BarDesignSolid, &m_attribute, nullptr, false);
        bar.initPeakhold(PeakholdFallbackTime1, false);
        bar.level = FullScale;
        bar.paintFast();
        bar.invalidate();
        QVERIFY(capture.text().contains(
            QStringLiteral("wrong bar dimension: width: %1, height: %2").arg(rect.width()).arg(rect.height())));
    }
    {
        // Without an attribute there are no colours to build images from; initBars reports it, and
        // the later calls must cope with the unfinished bar.
        TestSupport::StdoutCapture capture;
        ScriptedBarView bar(10, 10, 16, 100, 10, 20);
        bar.initBars(BarOrientationVertical, BarDesignSolid, nullptr, nullptr, false);
        bar.initPeakhold(PeakholdFallbackTime1, false);
        bar.level = FullScale;
        bar.paintFast();
        QVERIFY(capture.text().contains(QStringLiteral("BarView::initBars: no bar attribute")));
    }
    {
        // Never initialised.
        ScriptedBarView bar(10, 10, 16, 100, 10, 20);
        bar.level = FullScale;
        bar.paintFast();
        // Neither a missing source nor the bar itself as source may cause a crash. Caches go with
        // the three buffers, 0 to 2, so index 3 has none.
        bar.setBarCache(nullptr);
        bar.setBarCache(&bar);
        QVERIFY(!bar.getBarCache(3));
    }
    {
        // Video memory exhausted: no images.
        const InstrumentViewTest::ExhaustedPool exhausted;
        // The pool is exhausted before the bar is set up and stays so until the block ends, so the
        // paint runs without images too.
        TestSupport::StdoutCapture capture;
        ScriptedBarView bar(10, 10, 16, 100, 10, 20);
        bar.initBars(BarOrientationVertical, BarDesignSolid, &m_attribute, nullptr, false);
        bar.level = FullScale;
        bar.paintFast();
        QVERIFY(capture.text().contains(QStringLiteral("Bar alloc: out of VRAM memory")));
    }
    QCOMPARE(InstrumentViewTest::countScreen(QRect(0, 0, 200, 200), Guard), 200 * 200);
}

// Four of the bars are shorter than the 3-pixel peak mark and the classic one is just a pixel
// longer, so a mark that is not cut to the bar would spill over its end.
void TestBarView::tinyBarsStayInside_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("design");
    QTest::newRow("vertical, 1 pixel high") << int(BarOrientationVertical) << 10 << 1 << int(BarDesignSolid);
    QTest::newRow("vertical, 2 pixels high") << int(BarOrientationVertical) << 10 << 2 << int(BarDesignSolid);
    QTest::newRow("horizontal, 1 pixel wide") << int(BarOrientationHorizontal) << 1 << 10 << int(BarDesignSolid);
    QTest::newRow("horizontal, 2 pixels wide") << int(BarOrientationHorizontal) << 2 << 10 << int(BarDesignSegment);
    QTest::newRow("classic, 4 pixels high") << int(BarOrientationVertical) << 10 << 4 << int(BarDesignClassic);
}

// Levels from below 0 to far above full scale, with the peak hold on: every pixel
// drawn lies inside the bar.
void TestBarView::tinyBarsStayInside()
{
    QFETCH(int, orientation);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, design);
    const QRect rect(50, 50, width, height);
    // Zone limits of 1 and 2 fall on or beyond the end of the shortest bars, so some zones have no
    // pixels.
    BarPtr bar = makeBar(rect, BarOrientation(orientation), BarDesign(design), &m_attribute, 1, 2);
    bar->initPeakhold(PeakholdFallbackTime1, false);
    const QRect guarded = rect.adjusted(-4, -4, 4, 4);
    // For a bar of 10 by 1 this is 18 * 9 - 10 = 152 pixels.
    const int outside = guarded.width() * guarded.height() - width * height;
    // The closing 0 lets the level fall from the top while a peak is held. Eight levels take the
    // three buffers round more than twice, so old contents are drawn over as well.
    for (int level : {INT_MIN, -1, 0, 1, FullScale / 2, FullScale, INT_MAX, 0}) {
        g_FrameBuffer.swapFramebuffer();
        InstrumentViewTest::fillScreen(guarded, Guard);
        bar->level = level;
        bar->paintFast();
        // Pixels left unpainted inside are allowed, because a bar skips what its cache says is
        // already there. They are counted and added, so only a paint outside makes the sum fail.
        const int inside = InstrumentViewTest::countScreen(rect, Guard);
        QCOMPARE(InstrumentViewTest::countScreen(guarded, Guard), outside + inside);
    }
}

} // namespace BarViewTest

using BarViewTest::TestBarView;
// Used outside the namespace, which is why the class name is brought in above. The moc include has
// to follow because a class with Q_OBJECT is defined in a .cpp file.
QUILLON_TEST(TestBarView)
#include "tst_barview.moc"
