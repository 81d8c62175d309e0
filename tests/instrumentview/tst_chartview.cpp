/*
 * Checks what a chart view works out and what it paints: its least size, the ticks and labels of
 * the time scale, the part of the log that belongs to a window, the columns of a selection and the
 * labels of the right-hand scale. Layout is tested through pixels, read from the time scale's
 * sprite or from the screen and compared by scheme colour. Label tests draw the same text with the
 * same font into a buffer of their own and look for its inked pixels in the picture. Settings such
 * as rows and scale names are made before the view, which takes them over when it is created.
 */
#include "charttest.h"
#include "numericviewtest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "application/loudnessthread.h"
#include "config/configmanager.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "config/schemecolor.h"
#include "hardware/hardware.h"
#include "instrument/chartgraphattribute.h"
#include "instrument/chartinstrument.h"
#include "instrumentview/chartgraph.h"
#include "instrumentview/chartview.h"
#include "utility/scale.h"
#include "utility/scalemanager.h"
#include "view/fastfont.h"
#include "view/sm502.h"
#include "view/vramsprite.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QTest>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

namespace ChartViewTest {

using ChartTest::ChartFixture;
using ChartTest::Run;
using InstrumentViewTest::Screen;

// Away from the screen's corner, so that drawing to the left of or above the view can show up as
// well.
constexpr int ViewX = 10;
constexpr int ViewY = 10;

// The roles used below are 1 for the ground under drawn text, 21 for labels, 35 for big ticks and
// 36 for the smaller ticks.
uint32_t scheme(int role)
{
    return getSM502SchemeColor(SchemeColor(role));
}

// Copies pixel by pixel through getPixel; the result is used only for the saved pictures, not for
// the checks.
QImage spriteImage(const VramSprite* sprite)
{
    QImage image(sprite->getWidth(), sprite->getHeight(), QImage::Format_ARGB32);
    for (int y = 0; y < sprite->getHeight(); ++y)
        for (int x = 0; x < sprite->getWidth(); ++x)
            image.setPixel(x, y, sprite->getPixel(x, y));
    return image;
}

// Whether the sprite shows the text in the label colour with its left edge at x, on the
// label row below the scale line.
bool showsLabel(const VramSprite* sprite, const char* text, int x)
{
    // Draws the text into a blank surface of the sprite's size and compares only the pixels that
    // carry the pure label colour there, so ticks or other labels nearby do not disturb the
    // result.
    const int w = sprite->getWidth();
    const int h = sprite->getHeight();
    std::vector<uint32_t> surface(size_t(w) * size_t(h), scheme(1));
    const tagPitch pitch(w, h);
    g_font10->drawText(x, h / 2 + 2, scheme(21), text, surface.data(), pitch);
    const int textWidth = g_font10->getTextWidth(text);
    // Stays false when no pixel of the text was inked, for example when x lies past the right
    // edge, so that an empty comparison does not pass as a label.
    bool inked = false;
    for (int row = h / 2 + 2; row < h; ++row) {
        for (int column = x; column < x + textWidth && column < w; ++column) {
            const uint32_t expected = surface[size_t(row) * size_t(w) + size_t(column)];
            inked = inked || expected == scheme(21);
            if (expected == scheme(21) && sprite->getPixel(column, row) != expected)
                return false;
        }
    }
    return inked;
}

// The pixels the text inks in the label colour, relative to where it is drawn, on the
// screen's rotation.
std::vector<QPoint> inkOf(const char* text)
{
    // A little wider than the text and twice the font size high, so that the ink is not cut off by
    // the buffer itself.
    const int w = g_font10->getTextWidth(text) + 2;
    const int h = 2 * g_font10->getSize();
    std::vector<uint32_t> surface(size_t(w) * size_t(h), scheme(1));
    // Rotations 1 and 3 store the picture on its side, so width and height change places in the
    // pitch. The number of pixels is the same either way and the buffer fits both.
    const bool vertical = g_screen_rotate == 1 || g_screen_rotate == 3;
    const tagPitch pitch = vertical ? tagPitch(h, w) : tagPitch(w, h);
    g_font10->drawText(0, 0, scheme(21), text, surface.data(), pitch);
    std::vector<QPoint> ink;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // rotateCoordsPitch changes the coordinates in place, hence the copies: the buffer is
            // read at the turned position, while the point kept is the upright one.
            int sx = x, sy = y;
            rotateCoordsPitch(pitch, sx, sy);
            if (surface[size_t(sy) * size_t(pitch.pitch) + size_t(sx)] == scheme(21))
                ink.push_back(QPoint(x, y));
        }
    return ink;
}

// The labels of a scale, in its order.
QList<QByteArray> labelsOf(const Scale* scale)
{
    QList<QByteArray> labels;
    for (int i = 0; i < scale->getScalesCount(); ++i) {
        // strnlen stops at LabelSize, so a label that fills its array without a closing zero is
        // still read within bounds. Entries without a label are left out.
        const char* label = scale->getScalesList()[i].label;
        if (strnlen(label, Scale::LabelSize) > 0)
            labels.append(QByteArray(label, int(strnlen(label, Scale::LabelSize))));
    }
    return labels;
}

// The labels found whole in the screen's area, and whether every label-coloured pixel
// there belongs to one of them: a label cut at the area's edge leaves pixels of its own.
struct WholeLabels
{
    QList<QByteArray> found;
    // Starts as false and is set only after all labels have been searched.
    bool nothingElse = false;
};

// Marks the label-coloured pixels of the area, then slides the ink of each label over them and
// accepts a position only if every inked pixel is there. Accepted pixels are ticked off, and what
// remains at the end belongs to no whole label. The area is given in screen coordinates, the marks
// are relative to its corner.
WholeLabels wholeLabelsIn(const QRect& area, const QList<QByteArray>& labels)
{
    const int w = area.width();
    const int h = area.height();
    std::vector<bool> text(size_t(w) * size_t(h));
    // Reads the screen once; the search below then works on this mask alone.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            text[size_t(y * w + x)] = InstrumentViewTest::screenPixel(area.x() + x, area.y() + y) == scheme(21);
    std::vector<bool> covered(text.size(), false);
    WholeLabels result;
    for (const QByteArray& label : labels) {
        const std::vector<QPoint> ink = inkOf(label.constData());
        QRect extent;
        // Uniting with an empty QRect gives the other one, so the first point sets the extent and
        // the rest widen it.
        for (const QPoint& point : ink)
            extent |= QRect(point, QSize(1, 1));
        bool found = false;
        // The limits follow the ink, not the text box, so a label may touch the edge of the area
        // with its ink. With ink in rows 2 to 9 and an area 40 high, y runs from -2 to 30, and no
        // index leaves the mask.
        for (int y = -extent.top(); y + extent.bottom() < h; ++y)
            for (int x = -extent.left(); x + extent.right() < w; ++x) {
                const bool shown = std::all_of(ink.begin(), ink.end(), [&](const QPoint& p) {
                    return text[size_t((y + p.y()) * w + x + p.x())];
                });
                if (!shown)
                    continue;
                found = true;
                // The search goes on after a hit, so a text that stands in several places has all
                // its pixels ticked off.
                for (const QPoint& p : ink)
                    covered[size_t((y + p.y()) * w + x + p.x())] = true;
            }
        if (found)
            result.found.append(label);
    }
    result.nothingElse = true;
    // One label-coloured pixel that was not ticked off is enough to make this false for good.
    for (size_t i = 0; i < text.size(); ++i)
        result.nothingElse = result.nothingElse && (!text[i] || covered[i]);
    return result;
}

} // namespace ChartViewTest

// Several tests make more than one view from the same fixture, to measure with the first one or to
// compare sizes; the checks then use the view returned last.
class TestChartView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { NumericViewTest::prepare(); }
    void cleanupTestCase() { g_configManager.terminate(); }
    void tooSmall_data();
    void tooSmall();
    void noGraphRowPaintsNothing();
    void smartRowsSetTheStyles();
    void targetOffset_data();
    void targetOffset();
    void timeScale_data();
    void timeScale();
    void oneMinuteTicks_data();
    void oneMinuteTicks();
    void cacheRange_data();
    void cacheRange();
    void unregisteredGroupGetsTheWindowOnly();
    void selectionColumns();
    void badInputIsHarmless_data();
    void badInputIsHarmless();
    void drawsAtTheInstrumentsLeastSize_data();
    void drawsAtTheInstrumentsLeastSize();
    void truePeakLabelsAreWhole_data();
    void truePeakLabelsAreWhole();
};

void TestChartView::tooSmall_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("too low for the scale") << 500 << 60;
    QTest::newRow("one by one") << 1 << 1;
    // Negative: that many columns short of the least width.
    QTest::newRow("a column narrower than the least") << -1 << 300;
}

// Too small: the notice instead of the chart, and both updates change nothing.
void TestChartView::tooSmall()
{
    using namespace ChartViewTest;
    // The row with -1 first proves that the least width is accepted at this height, and then takes
    // one column less. The failure is thereby tied to that single column and not to the height.
    QFETCH(int, width);
    QFETCH(int, height);
    InstrumentViewTest::Screen screen(0);
    ChartTest::ChartFixture fixture;
    if (width < 0) {
        const int least = ChartView::leastSize(fixture.chart).width();
        QVERIFY(!fixture.makeView(ViewX, ViewY, least, height)->isTooSmall());
        width += least;
    }
    ChartView* view = fixture.makeView(ViewX, ViewY, width, height);
    QVERIFY(view);
    QVERIFY(view->isTooSmall());
    QVERIFY(!view->getChartGraph());
    QVERIFY(!view->getTimescale());
    // A view that is too small has neither graph nor time scale, so both updates must return
    // without touching them, and the time range stays 0.
    view->updateChartLatest(300, true, true);
    view->updateChart(0, 600, true, true);
    QCOMPARE(view->getTimeRange(), 0);
    // One pixel has no room for the notice, so the painted text is checked only in the wider
    // views.
    if (width < 100)
        return;
    view->paintDynamicRecursive();
    // Any pixel in the label colour shows that the notice was painted.
    QVERIFY(InstrumentViewTest::countScreen(QRect(ViewX, ViewY, width, height), scheme(21)) > 0);
}

// Without a graph row the view is not too small, keeps its window and draws nothing.
void TestChartView::noGraphRowPaintsNothing()
{
    using namespace ChartViewTest;
    InstrumentViewTest::Screen screen(0);
    ChartTest::ChartFixture fixture;
    // An empty list switches off all the rows before the view is made.
    fixture.showRows({});
    ChartView* view = fixture.makeView(ViewX, ViewY, 500, 300);
    QVERIFY(!view->isTooSmall());
    QVERIFY(!view->getChartGraph());
    view->updateChartLatest(300, true, false);
    QCOMPARE(view->getTimeRange(), 300);
    const QRect area(ViewX, ViewY, 500, 300);
    // A colour put down beforehand shows whether painting touched the area: afterwards all 150000
    // pixels must still have it.
    const uint32_t marker = 0xff123456u;
    InstrumentViewTest::fillScreen(area, marker);
    view->paintDynamic();
    QCOMPARE(InstrumentViewTest::countScreen(area, marker), 500 * 300);
}

void TestChartView::smartRowsSetTheStyles()
{
    using namespace ChartViewTest;
    InstrumentViewTest::Screen screen(0);
    ChartTest::ChartFixture fixture;
    fixture.showRows({LoudnessDataTypeMomentary, LoudnessDataTypeTruePeak});
    // Starts from a style that is neither of the two expected ones, so a graph the view forgot to
    // set would be noticed.
    for (ChartGraphAttribute* graph : fixture.chart->getChartGraphAttributes())
        graph->setStyle(ChartGraphStyleDots);
    ChartView* view = fixture.makeView(ViewX, ViewY, 500, 300);
    QVERIFY(view->getChartGraph());
    for (ChartGraphAttribute* graph : fixture.chart->getChartGraphAttributes()) {
        // Making the view gives the graphs of shown rows the linear fill and switches the others
        // off, whatever style they had.
        const bool shown = graph->getType() == LoudnessDataTypeMomentary || graph->getType() == LoudnessDataTypeTruePeak;
        QCOMPARE(graph->getStyle(), shown ? ChartGraphStyleFillLinear : ChartGraphStyleOff);
    }
    QCOMPARE(int(view->getChartGraph()->getCharts().size()), 2);
}

void TestChartView::targetOffset_data()
{
    QTest::addColumn<QString>("scaleName");
    QTest::addColumn<int>("offset");
    // On a relative scale the target is the zero point and needs no offset; on the absolute one
    // the offset is the target level of -23.
    QTest::newRow("relative scale") << QStringLiteral("Ebu18") << 0;
    QTest::newRow("absolute scale") << QStringLiteral("Ebu18abs") << -23;
}

void TestChartView::targetOffset()
{
    using namespace ChartViewTest;
    QFETCH(QString, scaleName);
    QFETCH(int, offset);
    InstrumentViewTest::Screen screen(0);
    ChartTest::ChartFixture fixture;
    // Set before the view is made, which fixes the graph's offset on creation.
    fixture.group->standard()->getScaleNameAttribute()->setValue(scaleName);
    ChartView* view = fixture.makeView(ViewX, ViewY, 500, 300);
    QVERIFY(view->getChartGraph());
    QCOMPARE(fixture.group->standard()->getTargetLevel(), -23);
    QCOMPARE(view->getChartGraph()->getTargetOffset(), offset);
}

void TestChartView::timeScale_data()
{
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("bigStep");
    QTest::addColumn<QByteArray>("lastLabel");
    QTest::newRow("1 min") << 60 << 1 << QByteArray("1m");
    QTest::newRow("5 min") << 300 << 1 << QByteArray("5m");
    QTest::newRow("1 h") << 3600 << 10 << QByteArray("1h");
    // 239 min with steps of 30 put the last big tick at 210 min, or 3h30m, as 240 would lie past
    // the end. In the other rows the last step falls on the end itself.
    QTest::newRow("3 h 59 min") << 14340 << 30 << QByteArray("3h30m");
}

// Big ticks at the running sum of the big steps, the one at the range's end in the
// last column, each with its label; the picture is kept for a look.
void TestChartView::timeScale()
{
    using namespace ChartViewTest;
    QFETCH(int, range);
    QFETCH(int, bigStep);
    QFETCH(QByteArray, lastLabel);
    InstrumentViewTest::Screen screen(0);
    ChartTest::ChartFixture fixture;
    ChartView* view = fixture.makeView(ViewX, ViewY, 600, 300);
    // Takes the newest part of the log, which is empty here; only the range matters for the scale.
    view->updateChartLatest(range, false, false);
    const VramSprite* scale = view->getTimescale();
    QVERIFY(scale);
    const QImage picture = spriteImage(scale);
    QVERIFY(InstrumentViewTest::saveArtifact(picture.scaled(picture.size() * 2), "TestChartView",
                                             QStringLiteral("timescale_%1s").arg(range)));
    QCOMPARE(view->getScaleStepBig(), bigStep);
    const int w = scale->getWidth();
    const int minutes = range / 60;
    // Two columns are kept back from the width, so the plain sum would put the end tick at w - 2;
    // the loop below expects it in the last column, w - 1, instead.
    const float ppm = float(w - 2) / float(minutes);
    float p = 0.0f;
    int lastColumn = 0;
    // The position is added up step by step in float, as the scale is expected to do it.
    // Multiplying m by ppm could round to a neighbouring column.
    for (int m = 0; m <= minutes; m += bigStep, p += float(bigStep) * ppm) {
        const int column = m == minutes ? w - 1 : int(std::floor(p + 0.5f));
        QVERIFY2(scale->getPixel(column, 0) == scheme(35), qPrintable(QStringLiteral("tick at %1 min").arg(m)));
        if (m > 0) {
            // The middle between two big ticks must not have their colour in the top row,
            // otherwise a solid line would pass as ticks.
            const int between = (lastColumn + column) / 2;
            QVERIFY(scale->getPixel(between, 0) != scheme(35));
        }
        lastColumn = column;
    }
    QVERIFY(showsLabel(scale, "0m", 0));
    const int labelWidth = g_font10->getTextWidth(lastLabel.constData());
    // The last label ends flush with its tick, so it starts its own width further left; the first
    // one starts at column 0.
    QVERIFY(showsLabel(scale, lastLabel.constData(), lastColumn + 1 - labelWidth));
}

void TestChartView::oneMinuteTicks_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("smallStep");
    QTest::addColumn<bool>("mediumTick");
    QTest::newRow("10 s apart") << 600 << 10 << true;
    // 10 s would be 9 px apart.
    QTest::newRow("narrow") << 0 << 20 << false;
}

// One minute: small ticks every 10 s where they are 10 px apart, the one at 30 s longer.
void TestChartView::oneMinuteTicks()
{
    using namespace ChartViewTest;
    QFETCH(int, width);
    QFETCH(int, smallStep);
    QFETCH(bool, mediumTick);
    InstrumentViewTest::Screen screen(0);
    ChartTest::ChartFixture fixture;
    ChartView* probe = fixture.makeView(ViewX, ViewY, 600, 300);
    // The part of the view's width that the time scale does not get. Adding 56 to it gives a scale
    // of exactly 56 columns.
    const int border = 600 - probe->getTimescaleWidth();
    ChartView* view = fixture.makeView(ViewX, ViewY, width > 0 ? width : border + 56, 300);
    view->updateChartLatest(60, false, false);
    const VramSprite* scale = view->getTimescale();
    QVERIFY(scale);
    QVERIFY(InstrumentViewTest::saveArtifact(spriteImage(scale), "TestChartView",
                                             QStringLiteral("one_minute_%1").arg(QTest::currentDataTag())));
    QCOMPARE(view->getScaleStepBig(), 1);
    QCOMPARE(view->getScaleStepSmall(), smallStep);
    const int h = scale->getHeight();
    const int mid = h / 2;
    // With 56 columns this is 54 / 60 = 0.9 px per second: 10 s would take 9 px, so the step
    // becomes 20 s, which is 18 px.
    const float pps = float(scale->getWidth() - 2) / 60.0f;
    for (int s = smallStep; s < 60; s += smallStep) {
        const int column = int(std::floor(float(s) * pps + 0.5f));
        // Small ticks reach a quarter of the height above the middle line; the longer one at 30 s
        // also reaches a third.
        QVERIFY2(scale->getPixel(column, mid - h / 4) == scheme(36), qPrintable(QString::number(s)));
        // With steps of 20 s the loop visits 20 and 40 only, so no longer tick is expected there.
        const bool longer = mediumTick && s == 30;
        QCOMPARE(scale->getPixel(column, mid - h / 3) == scheme(36), longer);
    }
}

void TestChartView::cacheRange_data()
{
    QTest::addColumn<bool>("timecode");
    // Frames shifted so that the last is the largest an int holds.
    QTest::addColumn<bool>("late");
    QTest::addColumn<bool>("newest");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // Two runs of 10 s (sets 0-99 and 100-199), 20 s apart; 19.8 s of running time.
    QTest::newRow("clock: newest 5 s") << false << false << true << 0 << 5 << 149 << 200;
    // The newest run covers 9.9 s, so 5.1 s remain for the first one: 51 sets back from set 99 is
    // 48. The pause itself uses up none of the 15 s.
    QTest::newRow("clock: newest 15 s spans the pause") << false << false << true << 0 << 15 << 48 << 200;
    QTest::newRow("clock: newest 60 s holds all") << false << false << true << 0 << 60 << 0 << 200;
    // Set 50 lies at exactly 5.0 s and still belongs to the window, so the end is 51.
    QTest::newRow("clock: first 5 s") << false << false << false << 0 << 5 << 0 << 51;
    // The second run goes on at 9.9 s of running time with set 100, so 12 s is set 121 and 15 s is
    // set 151, which is included.
    QTest::newRow("clock: 12 to 15 s") << false << false << false << 12 << 15 << 121 << 152;
    QTest::newRow("clock: all") << false << false << false << 0 << 60 << 0 << 200;
    // The running time ends at 19.8 s, so a window from 20 s holds nothing, reported as -1 for
    // both ends.
    QTest::newRow("clock: after the running time") << false << false << false << 20 << 80 << -1 << -1;
    // Frames 1000, 1004, ... 1796 at 25 fps.
    QTest::newRow("timecode: newest 10 s") << true << false << true << 0 << 10 << 137 << 200;
    QTest::newRow("timecode: newest 60 s holds all") << true << false << true << 0 << 60 << 0 << 200;
    // 2 s and 6 s are 50 and 150 frames after the first, or 12.5 and 37.5 sets, which leaves sets
    // 13 to 37.
    QTest::newRow("timecode: 2 to 6 s") << true << false << false << 2 << 6 << 13 << 38;
    QTest::newRow("timecode: after the log") << true << false << false << 100 << 160 << -1 << -1;
    // The first frame is 796 below the largest int, and 100 s add 2500 frames, so the sum does not
    // fit an int. The window must still be found empty.
    QTest::newRow("timecode: after a log ending at the last frame") << true << true << false << 100 << 160 << -1 << -1;
    QTest::newRow("timecode: 2 to 6 s ending at the last frame") << true << true << false << 2 << 6 << 13 << 38;
    QTest::newRow("timecode: newest 10 s ending at the last frame") << true << true << true << 0 << 10 << 137 << 200;
}

void TestChartView::cacheRange()
{
    using namespace ChartViewTest;
    QFETCH(bool, timecode);
    QFETCH(bool, late);
    QFETCH(bool, newest);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, from);
    QFETCH(int, to);
    InstrumentViewTest::Screen screen(0);
    ChartTest::ChartFixture fixture(timecode);
    fixture.registerGroup();
    QList<LoudnessSet> sets = ChartTest::cacheOf({Run{0, 100}, Run{30000, 100}});
    // Moves the last frame to exactly INT_MAX; the earlier ones stay below it, so the addition
    // cannot overflow.
    const int shift = late ? INT_MAX - sets.last().frame : 0;
    for (LoudnessSet& set : sets)
        set.frame += shift;
    fixture.feed(sets);
    ChartView* view = fixture.makeView(ViewX, ViewY, 600, 300);
    LoggingGroup* entry = fixture.store.lockGroup(ChartTest::Main);
    QVERIFY(entry);
    QCOMPARE(int(entry->cache.size()), 200);
    int gotFrom = 0;
    int gotTo = 0;
    // One overload takes only a length, counted back from the newest set; the other takes a start
    // and an end, counted from the beginning of the log.
    if (newest)
        view->_getCacheRange(entry, end, gotFrom, gotTo);
    else
        view->_getCacheRange(entry, start, end, gotFrom, gotTo);
    // The results are plain ints, so the entry can be given back before they are compared.
    fixture.store.releaseGroup(entry);
    QCOMPARE(gotFrom, from);
    QCOMPARE(gotTo, to);
}

// A group the store does not know: the graph takes the new window, empty.
void TestChartView::unregisteredGroupGetsTheWindowOnly()
{
    using namespace ChartViewTest;
    InstrumentViewTest::Screen screen(0);
    ChartTest::ChartFixture fixture;
    ChartView* view = fixture.makeView(ViewX, ViewY, 600, 300);
    ChartGraph* graph = view->getChartGraph();
    QVERIFY(graph);
    // The group is not registered yet, so there is no log to replay: the range changes, and the
    // graph's scroll position stays 0.
    view->updateChart(0, 300, true, true);
    QCOMPARE(view->getTimeRange(), 300);
    QCOMPARE(graph->getScrollPosition(), 0);
    // The counterpart: once the same group is known and has 600 sets, about 60 s, the same kind of
    // update does move the graph.
    fixture.registerGroup();
    fixture.feed(ChartTest::cacheOf({Run{0, 600}}));
    view->updateChart(0, 120, true, true);
    QVERIFY(graph->getScrollPosition() > 0);
}

// Columns from the window's start, the end column 2 further.
void TestChartView::selectionColumns()
{
    using namespace ChartViewTest;
    InstrumentViewTest::Screen screen(0);
    ChartTest::ChartFixture fixture;
    ChartView* view = fixture.makeView(ViewX, ViewY, 600, 300);
    view->updateChart(60, 180, false, false);
    // The arguments are the window from 60 to 180 s, then the start of the selection at 90 s and
    // its length of 30 s. In the window it therefore runs from second 30 to second 60.
    view->setTimeSelection(60, 180, 90, 30);
    // On a scale of 542 columns this would be 4.5 px per second, giving a start column of 135 and
    // an end column of 270 + 2 = 272.
    const double pps = double(view->getTimescaleWidth() - 2) / 120.0;
    ChartGraph* graph = view->getChartGraph();
    QVERIFY(graph->isSelectionShown());
    QCOMPARE(graph->getSelectionStart(), int(std::floor(0.5 + 30 * pps)));
    QCOMPARE(graph->getSelectionEnd(), int(std::floor(0.5 + 60 * pps)) + 2);
    view->hideSelection();
    QVERIFY(!graph->isSelectionShown());
}

void TestChartView::badInputIsHarmless_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("landscape") << 0 << 600 << 300;
    QTest::newRow("portrait") << 1 << 300 << 600;
    QTest::newRow("landscape, 1 x 1") << 0 << 1 << 1;
}

// Ranges below a minute, caches of stop events only, an unknown group, both formats;
// nothing is drawn outside the screen, so the display layer refuses nothing.
void TestChartView::badInputIsHarmless()
{
    using namespace ChartViewTest;
    using ChartTest::StartMs;
    QFETCH(int, format);
    QFETCH(int, width);
    QFETCH(int, height);
    InstrumentViewTest::Screen screen(format);
    ChartTest::ChartFixture fixture;
    // Capturing begins before the view is made, so messages from its creation count too.
    TestSupport::StdoutCapture output;
    ChartView* view = fixture.makeView(ViewX, ViewY, width, height);
    // Zero, a single second, just under a minute and a negative range go through both updates, and
    // painting after each pass would expose bad coordinates.
    for (int range : {0, 1, 59, -60}) {
        view->updateChartLatest(range, true, true);
        view->updateChart(0, range, true, true);
        InstrumentViewTest::paintAll(*view);
    }
    fixture.registerGroup();
    QList<LoudnessSet> stops;
    // 50 stops 100 ms apart with no start before them, so the log has sets but no run to measure.
    for (int i = 0; i < 50; ++i) {
        LoudnessSet set;
        set.timestamp = quint64(StartMs + i * 100);
        set.events = 2;
        stops.append(set);
    }
    fixture.feed(stops);
    view->updateChartLatest(60, true, true);
    view->updateChart(0, 60, true, true);
    // A window that starts later than anything logged, since the stops cover only 4.9 s.
    view->updateChart(30, 90, true, true);
    // The window from 0 to 0 has no length from which columns per second could be derived.
    view->setTimeSelection(0, 0, 10, 20);
    InstrumentViewTest::paintAll(*view);
    view->stop();
    view->reset();
    view->startRecalc();
    view->setChartMode(ChartMode(7));
    // A refused drawing call leaves its trace in the captured output, so the count has to be zero.
    QCOMPARE(output.text().count(QStringLiteral("out of range")), 0);
}

void TestChartView::drawsAtTheInstrumentsLeastSize_data()
{
    using Rows = QList<int>;
    QTest::addColumn<int>("format");
    // The list type must be the one that the test names in QFETCH, so both functions define the
    // same alias.
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<bool>("sumBar");
    QTest::addColumn<QString>("scaleName");
    // Five choices of rows in both formats make ten runs. An empty scale name leaves the group's
    // standard as it is.
    for (int format = 0; format < 2; ++format) {
        const char* name = format ? "vertical" : "horizontal";
        QTest::addRow("%s short-term", name) << format << Rows{LoudnessDataTypeShort} << false << QString();
        QTest::addRow("%s true peak", name) << format << Rows{LoudnessDataTypeTruePeak} << false << QString();
        QTest::addRow("%s momentary and true peak", name)
            << format << Rows{LoudnessDataTypeMomentary, LoudnessDataTypeTruePeak} << false << QString();
        QTest::addRow("%s integrated with sum bar", name)
            << format << Rows{LoudnessDataTypeIntegrated} << true << QString();
        QTest::addRow("%s every row with sum bar, Ebu18abs", name)
            << format
            << Rows{LoudnessDataTypeMomentary, LoudnessDataTypeShort, LoudnessDataTypeIntegrated,
                    LoudnessDataTypeTruePeak}
            << true << QStringLiteral("Ebu18abs");
    }
}

// The least size the chart can be placed at is one its view draws the graph and the time
// scale at, for every choice of rows, with nothing outside the view and its frame; a
// pixel narrower or lower is too small.
void TestChartView::drawsAtTheInstrumentsLeastSize()
{
    using namespace ChartViewTest;
    using Rows = QList<int>;
    QFETCH(int, format);
    QFETCH(Rows, rows);
    QFETCH(bool, sumBar);
    QFETCH(QString, scaleName);
    InstrumentViewTest::Screen screen(format);
    ChartTest::ChartFixture fixture;
    std::vector<LoudnessDataType> shown;
    for (int row : rows)
        shown.push_back(LoudnessDataType(row));
    fixture.showRows(shown);
    fixture.chart->getGraphIntegratedSumBarAttribute()->setValue(sumBar);
    if (!scaleName.isEmpty())
        fixture.group->standard()->getScaleNameAttribute()->setValue(scaleName);
    const QSize least = ChartView::leastSize(fixture.chart);
    // The area comes from the instrument and not from the view, because the instrument's limit
    // decides how small a chart can be placed.
    const QRect area(ViewX, ViewY, fixture.chart->getMinPixelWidth(), fixture.chart->getMinPixelHeight());
    // The instrument takes the larger of the view's need and a fixed number of raster cells, 4
    // across and 2 down.
    QCOMPARE(area.width(), std::max(least.width(), 4 * g_rasterPixelWidth[0]));
    QCOMPARE(area.height(), std::max(least.height(), 2 * g_rasterPixelHeight[0]));
    const uint32_t background = 0xFF102030;
    // The whole screen gets one colour, so that any stray pixel outside the view and its frame can
    // be found later.
    InstrumentViewTest::fillScreen(QRect(0, 0, g_screen_x_res, g_screen_y_res), background);
    ChartView* view = fixture.makeView(area.x(), area.y(), area.width(), area.height());
    QVERIFY(!view->isTooSmall());
    QVERIFY(view->getChartGraph());
    ChartGraph& graph = *view->getChartGraph();
    graph.start();
    // Clock and timestamp move together, 100 ms per set, and the 40 sets make 4 s. The values
    // climb from -29 to -11, fall back to -30 and climb again, so the graph has slopes and a drop
    // to paint.
    for (int i = 1; i <= 40; ++i) {
        TestSupport::clockMicroseconds = ChartTest::StartUs + i * 100000LL;
        LoudnessSet set;
        set.timestamp = quint64(ChartTest::StartMs + i * 100);
        set.M400ms = set.S = set.I = set.TP = -30.0f + float(i % 20);
        graph.insert(set, -10.0f);
    }
    InstrumentViewTest::paintFrame(*view);
    // The row's name becomes part of the picture's file name, so its spaces are replaced.
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    QVERIFY(InstrumentViewTest::saveArtifact(
        InstrumentViewTest::logicalScreen().copy(InstrumentViewTest::framedView(area).adjusted(-4, -4, 4, 4)),
        "chartview", QStringLiteral("least-") + name));
    // Checked after the frame is painted as well, since drawing the frame could also go beyond its
    // place.
    QCOMPARE(InstrumentViewTest::drawnOutside(area, background), 0);
    QVERIFY(InstrumentViewTest::countScreen(area, scheme(35)) > 0);
    QVERIFY(InstrumentViewTest::countScreen(area, scheme(21)) > 0);
    // One pixel less than the view's own least size, not the instrument's, which can be larger
    // because of the raster. The other dimension stays sufficient, so only the one under test can
    // cause the refusal.
    QVERIFY(fixture.makeView(area.x(), area.y(), least.width() - 1, area.height())->isTooSmall());
    QVERIFY(fixture.makeView(area.x(), area.y(), area.width(), least.height() - 1)->isTooSmall());
}

void TestChartView::truePeakLabelsAreWhole_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("least");
    QTest::newRow("horizontal least size") << 0 << true;
    QTest::newRow("horizontal screen wide") << 0 << false;
    QTest::newRow("vertical least size") << 1 << true;
    QTest::newRow("vertical screen wide") << 1 << false;
}

// With both scales, the right-hand strip shows its labels whole: the first and the last
// always, and no pixel of a label cut at the view's right edge.
void TestChartView::truePeakLabelsAreWhole()
{
    using namespace ChartViewTest;
    QFETCH(int, format);
    QFETCH(bool, least);
    InstrumentViewTest::Screen screen(format);
    ChartTest::ChartFixture fixture;
    fixture.showRows({LoudnessDataTypeMomentary, LoudnessDataTypeTruePeak});
    const QSize leastSize = ChartView::leastSize(fixture.chart);
    // The wide variant leaves the margin of ViewX free on both sides of the screen.
    const QRect area(ViewX, ViewY, least ? leastSize.width() : g_screen_x_res - 2 * ViewX,
                     least ? leastSize.height() : 300);
    ChartView* view = fixture.makeView(area.x(), area.y(), area.width(), area.height());
    QVERIFY(view->getChartGraph());
    InstrumentViewTest::paintFrame(*view);
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    QVERIFY(InstrumentViewTest::saveArtifact(InstrumentViewTest::logicalScreen().copy(area.adjusted(-4, -4, 4, 4)),
                                             "chartview", QStringLiteral("true-peak-") + name));
    Scale* tpScale = g_scaleManager.getScale(fixture.chart->getGraphTPScaleName());
    QVERIFY(tpScale);
    const QList<QByteArray> labels = labelsOf(tpScale);
    // With two or more labels the first and the last are different entries of the scale.
    QVERIFY(labels.size() >= 2);
    // What is left of the view's width after the left scale, two columns and the chart itself is
    // the strip for the true peak scale.
    const int stripWidth = view->getWidth() - view->getChartGraph()->getScaleWidth() - 2
                           - view->getChartGraph()->getChartWidth();
    // QRect::right() is the last column inside, so 1 is added to reach the edge before the strip's
    // width is taken off.
    const QRect strip(area.right() + 1 - stripWidth, area.y(), stripWidth, area.height());
    const WholeLabels shown = wholeLabelsIn(strip, labels);
    // Only the first and the last label have to be present. Those between them may be missing, but
    // the last of these checks rules out one that is drawn in part.
    QVERIFY2(shown.found.contains(labels.first()), labels.first().constData());
    QVERIFY2(shown.found.contains(labels.last()), labels.last().constData());
    QVERIFY(shown.nothingElse);
    // The time scale below the chart leaves the same strip.
    QCOMPARE(view->getTimescaleWidth(), area.width() - view->getChartGraph()->getScaleWidth() - stripWidth);
}

QUILLON_TEST(TestChartView)

#include "tst_chartview.moc"
