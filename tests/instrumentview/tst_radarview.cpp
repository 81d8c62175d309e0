/*
 * Drives radar views frame by frame on a test screen and checks their counters, their scratch
 * picture and the stored frame buffers. A test opens a Screen, builds a RadarScene and then asks
 * the scene for a view, so that on leaving the test the view goes before the instrument it belongs
 * to. runFrames() is the clock: a frame normally moves the view one paint state on, and seven
 * states make a cycle. The view numbering and the frame buffer index are global, so they are reset
 * around the tests. The static calculations are checked from tables without a screen.
 */
#include "loudnessviewtest.h"
#include "testregistry.h"

#include "config/loudnesstype/loudnesstype.h"
#include "config/schemecolor.h"
#include "instrument/radarinstrument.h"
#include "instrumentview/radarview.h"

#include <QScopeGuard>
#include <QTest>

#include <cmath>
#include <memory>
#include <vector>

using InstrumentViewTest::Screen;
using InstrumentViewTest::ViewPtr;
using LoudnessViewTest::Configured;

namespace {

// A radar view whose engine answers are set by the test.
class ScriptedRadarView : public RadarView
{
public:
    ScriptedRadarView(int x, int y, int width, int height, RadarInstrument* radar)
        : RadarView(x, y, width, height, radar)
    {
    }

    // One loudness for each history position, at first -23 throughout. The length has to stay
    // HistoryLength, because the view gets a bare pointer and no size.
    std::vector<float> values = std::vector<float>(CKXLoudnessDescriptors::HistoryLength, -23.0f);
    int position = 0;
    bool noValues = false;

protected:
    // Stands in for the engine's answer in the view's own drawing pass. The buffer points straight
    // into the vector, so a test changes the history by overwriting values between two frames.
    void readHistory(CKXLoudnessDescriptors::RadarBufferDesc& buffer) override
    {
        buffer.values = noValues ? nullptr : values.data();
        buffer.position = position;
    }
};

// A radar on an EBU stereo group whose standard shows the scale, set up as the
// screen's rebuild does.
struct RadarScene
{
    explicit RadarScene(const QString& scale = QStringLiteral("Ebu9"))
    {
        // The scale is set before setup(), so that the instrument is set up with this scale
        // already in force.
        configured.group->getLoudnessType()->getScaleNameAttribute()->setValue(scale);
        configured.setup();
    }
    RadarInstrument* radar() const { return configured.instrument; }
    ViewPtr<RadarView> view(int x, int y, int width, int height) const
    {
        return LoudnessViewTest::makeView<RadarView>(radar(), x, y, width, height);
    }
    ViewPtr<ScriptedRadarView> scripted(int x, int y, int width, int height) const
    {
        // Built directly and not through makeView(), since a test needs the derived class to reach
        // values, position and noValues.
        return ViewPtr<ScriptedRadarView>(new ScriptedRadarView(x, y, width, height, radar()));
    }

    Configured<RadarInstrument> configured;
};

// Runs frames of the frame loop on the view, the frame buffer index turning as the
// display's does.
void runFrames(RadarView& view, int frames)
{
    for (int i = 0; i < frames; ++i) {
        // The index turns before the paint. From the 0 that cleanup() leaves, the first three
        // frames therefore paint with 1, 2 and 0.
        g_framebufferIndex = (g_framebufferIndex + 1) % 3;
        view.paintDynamic();
    }
}

// Whether a pixel of the square around the point within the distance has the colour.
bool nearPixel(const QImage& image, int x, int y, int distance, QRgb colour)
{
    // A distance of 2 searches 5 x 5 pixels. This leaves room for the rounding of a computed point
    // on a thin line.
    for (int dy = -distance; dy <= distance; ++dy)
        for (int dx = -distance; dx <= distance; ++dx) {
            const QPoint p(x + dx, y + dy);
            // Points beyond the image are passed over, so the centre may lie at its edge. The mask
            // drops the alpha byte, and only red, green and blue have to match.
            if (image.rect().contains(p) && (image.pixel(p) & 0xFFFFFFu) == (colour & 0xFFFFFFu))
                return true;
        }
    return false;
}

// The same on the stored frame buffer.
bool nearStoredPixel(int x, int y, int distance, uint32_t colour)
{
    return nearPixel(InstrumentViewTest::storedScreen(), x, y, distance, colour);
}

// Whether an opaque pixel near the point is close to the colour, each part within 40.
bool nearColour(const QImage& image, int x, int y, const QColor& colour)
{
    // The 3 x 3 pixels are read without a bounds check, so the caller must keep the point at least
    // one pixel inside the image. The tolerance of 40 allows for blended strokes, and the alpha
    // limit leaves out faint pixels that have a similar colour.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QRgb p = image.pixel(x + dx, y + dy);
            if (qAlpha(p) > 200 && std::abs(qRed(p) - colour.red()) < 40 && std::abs(qGreen(p) - colour.green()) < 40
                && std::abs(qBlue(p) - colour.blue()) < 40)
                return true;
        }
    return false;
}

// Turns the shared test pattern of the engines to its first step and degree, so that
// pictures do not depend on what ran before.
void rewindPattern(RadarInstrument* radar)
{
    // The value is worked out in double and narrowed to float at the end, because it is compared
    // with == below. It comes to about -11; another order of rounding could miss the match by the
    // last bit.
    const double sine = std::sin(68.28);
    const float first = float(-20.0 * sine * sine);
    CKXLoudnessDescriptors::RadarBufferDesc buffer;
    // Each read moves the shared pattern on, so reading is the way to turn it. The bound of 92160
    // reads ends the loop if the start never appears.
    for (int i = 0; i < 256 * 360; ++i) {
        radar->getRadarBufferDesc(buffer);
        if (buffer.position == 0 && buffer.values[0] == first)
            return;
    }
    // QFAIL returns from this helper alone. The calling test is marked as failed but runs on, so a
    // picture mismatch may follow this message.
    QFAIL("the pattern does not come back to its start");
}

// Ordered from the centre outwards: entry n fills the band between rings[n] and rings[n + 1].
const QColor BandColours[4] = {QColor(35, 165, 165), QColor(0, 179, 96), QColor(74, 233, 91), QColor(245, 196, 0)};

} // namespace

// Tests of the layout, the paint cycle, the copying and the handling of odd input. They share one
// configuration, prepared once, but every test builds its own screen and scene.
class TestRadarView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { LoudnessViewTest::prepare(); }
    void cleanupTestCase() { g_configManager.terminate(); }
    // Views take their number in the order they are made, and the number decides how long they
    // wait after a repaint. Without the reset a view's timing would depend on the tests before it.
    void init() { RadarView::resetRadarNumber(); }
    void cleanup() { g_framebufferIndex = 0; }

    void geometry_data();
    void geometry();
    void scaleLabels_data();
    void scaleLabels();
    void lowMarkerBound_data();
    void lowMarkerBound();
    void markerIndex_data();
    void markerIndex();
    void targetSegment_data();
    void targetSegment();
    void elapsedTime_data();
    void elapsedTime();
    void segmentsReachTheirLevel();
    void restartRedrawsTheWholeHistory();
    void cycleRunsSevenStates();
    void twoViewsRunThreeFramesApart();
    void fullCopyTakesSixteenBatches();
    void markersCopiedOnlyWhereChanged();
    void radarAsksForRedraws();
    void firstDescriptorOffShowsNothing();
    void badInputIsHarmless_data();
    void badInputIsHarmless();
    void exhaustedPoolLeavesViewUnavailable();
    void badHistoryIsHarmless_data();
    void badHistoryIsHarmless();
};

// The rows follow from the shorter edge: 150 gives a side of 142 and a radius of 71. The picture
// is centred in the square, (142 - 108) / 2 = 17, and then moved by the offset of -5 along the
// axis that is upright for the rotation: (17, 12), (22, 17), (17, 22) and (12, 17). Odd sizes give
// the same even side as the size one pixel smaller. The lamp does not move with the rotation.
void TestRadarView::geometry_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("yOffset");
    QTest::addColumn<int>("circle");
    QTest::addColumn<QPoint>("picture");
    QTest::addColumn<int>("sprite");
    QTest::addColumn<QRect>("lamp");
    QTest::newRow("200x150") << 200 << 150 << 0 << 142 << 71 << -5 << 108 << QPoint(17, 12) << 6
                             << QRect(137, 3, 3, 3);
    QTest::newRow("200x150 vertical") << 200 << 150 << 1 << 142 << 71 << -5 << 108 << QPoint(22, 17) << 6
                                      << QRect(137, 3, 3, 3);
    QTest::newRow("200x150 turned twice") << 200 << 150 << 2 << 142 << 71 << -5 << 108 << QPoint(17, 22) << 6
                                          << QRect(137, 3, 3, 3);
    QTest::newRow("200x150 transposed") << 200 << 150 << 3 << 142 << 71 << -5 << 108 << QPoint(12, 17) << 6
                                        << QRect(137, 3, 3, 3);
    QTest::newRow("odd 201x151") << 201 << 151 << 0 << 142 << 71 << -5 << 108 << QPoint(17, 12) << 6
                                 << QRect(137, 3, 3, 3);
    QTest::newRow("100x100") << 100 << 100 << 0 << 92 << 46 << -3 << 74 << QPoint(9, 6) << 4
                             << QRect(89, 2, 2, 2);
    QTest::newRow("odd 101x101") << 101 << 101 << 0 << 92 << 46 << -3 << 74 << QPoint(9, 6) << 4
                                 << QRect(89, 2, 2, 2);
}

void TestRadarView::geometry()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, rotation);
    const RadarGeometry g = RadarGeometry::of(width, height, rotation);
    QTEST(g.side, "side");
    QTEST(g.radius, "radius");
    QTEST(g.yOffset, "yOffset");
    QTEST(g.circleWidth, "circle");
    QTEST(QPoint(g.pictureX, g.pictureY), "picture");
    QTEST(g.spriteSide, "sprite");
    QTEST(QRect(g.lampX, g.lampY, g.lampSide, g.lampSide), "lamp");
    // The expected rings belong to the radius 71 and are checked there alone. They are five equal
    // steps of 0.13 of the radius: 71 x 0.13 = 9.23 up to 71 x 0.65 = 46.15.
    if (g.radius == 71) {
        const float rings[] = {9.23f, 18.46f, 27.69f, 36.92f, 46.15f};
        for (int k = 0; k < 5; ++k)
            QVERIFY2(std::fabs(g.rings[k] - rings[k]) < 0.005f, qPrintable(QString::number(g.rings[k])));
    }
}

// Each scale has ten labels, nine steps from first to last. On the relative Ebu9 scale they run
// from -18 to -18 + 9 x 3 = 9 and turn red above 0. The absolute scale shifts them by the target,
// -18 - 23 = -41, and has no red ones. The last row shows that the step comes from the scale and
// is not fixed at 3.
void TestRadarView::scaleLabels_data()
{
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("red");
    QTest::newRow("Ebu9 relative") << "Ebu9"
                                   << QStringList{"-18", "-15", "-12", "-9", "-6", "-3", "0", "3", "6", "9"}
                                   << QStringList{"3", "6", "9"};
    QTest::newRow("Ebu9abs at -23") << "Ebu9abs"
                                    << QStringList{"-41", "-38", "-35", "-32", "-29", "-26", "-23", "-20", "-17",
                                                   "-14"}
                                    << QStringList{};
    QTest::newRow("another scale") << "Ebu18"
                                   << QStringList{"-36", "-30", "-24", "-18", "-12", "-6", "0", "6", "12", "18"}
                                   << QStringList{"6", "12", "18"};
}

void TestRadarView::scaleLabels()
{
    QFETCH(QString, scale);
    Screen screen(0);
    RadarScene scene(scale);
    const auto view = scene.view(10, 10, 200, 150);
    QVERIFY(view && view->isAvailable());
    QStringList labels;
    QStringList red;
    // The first part of a label is its text, the second whether it is red. Both lists keep the
    // order of the scale, so a wrong order fails as well as a wrong text.
    for (const auto& label : view->scaleLabels()) {
        labels << label.first;
        if (label.second)
            red << label.first;
    }
    QTEST(labels, "labels");
    QTEST(red, "red");
}

// The bound is the number of markers below the low level, one more than the last of them. With
// step 6 the scale spans 54 dB from -36, so -9 lies 27 dB up, half way, and gives 50 of 100. With
// step 3 it is 9 of 27 dB, which gives 33. The huge levels must end at 0 and 100; ten times either
// of them does not fit a 32-bit int.
void TestRadarView::lowMarkerBound_data()
{
    QTest::addColumn<int>("lowLevelBelow");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("bound");
    QTest::newRow("-9, step 6: markers 0 to 49") << -9 << 6 << 50;
    QTest::newRow("-9, step 3: markers 0 to 32") << -9 << 3 << 33;
    QTest::newRow("huge below") << -1000000000 << 3 << 0;
    QTest::newRow("huge above") << 1000000000 << 3 << 100;
}

void TestRadarView::lowMarkerBound()
{
    QFETCH(int, lowLevelBelow);
    QFETCH(int, step);
    QTEST(RadarView::lowMarkerBound(lowLevelBelow, step), "bound");
}

// The peak is in tenths of a dB, the start and step in whole dB. A peak of -230 lies 13 dB above
// -36 in a span of 54 dB, 24 markers of 100. Both 0 dB rows lie at two thirds of their span, yet
// 66 is expected on step 6 and 67 on step 3, so the table fixes the rounding for each step.
// Readings outside the scale end at 0 or 100.
void TestRadarView::markerIndex_data()
{
    QTest::addColumn<int>("peakDb10");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("lit");
    QTest::newRow("-23.0 dB") << -230 << -36 << 6 << 24;
    QTest::newRow("0 dB") << 0 << -36 << 6 << 66;
    QTest::newRow("-36 dB") << -360 << -36 << 6 << 0;
    QTest::newRow("+20 dB") << 200 << -36 << 6 << 100;
    QTest::newRow("0 dB on step 3") << 0 << -18 << 3 << 67;
    // The same reading, 6 dB under the target, on a relative and an absolute scale.
    QTest::newRow("-6 LU on Ebu9") << -60 << -18 << 3 << 45;
    QTest::newRow("-29 LUFS on Ebu9abs at -23") << -290 << -41 << 3 << 45;
    QTest::newRow("far below") << -2000000000 << -36 << 6 << 0;
    QTest::newRow("far above") << 2000000000 << -36 << 6 << 100;
}

void TestRadarView::markerIndex()
{
    QFETCH(int, peakDb10);
    QFETCH(int, start);
    QFETCH(int, step);
    QTEST(RadarView::markerIndexOf(peakDb10, start, step), "lit");
}

// The 360 history positions are spread over 400 segments and rounded down: 90 x 400 / 360 = 100,
// and 359 gives 398, not 398.9. A position outside 0 to 359 counts as 0, so it can never lead
// beyond the segment range.
void TestRadarView::targetSegment_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("segment");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("90") << 90 << 100;
    QTest::newRow("180") << 180 << 200;
    QTest::newRow("359") << 359 << 398;
    QTest::newRow("360 turns to 0") << 360 << 0;
    QTest::newRow("-1") << -1 << 0;
    QTest::newRow("1000") << 1000 << 0;
}

void TestRadarView::targetSegment()
{
    QFETCH(int, position);
    QTEST(RadarView::targetSegmentOf(position), "segment");
}

// Days appear in front only from 86400 seconds on. A negative time reads as zero and must not
// bring minus signs into the fields.
void TestRadarView::elapsedTime_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("59 s") << 59 << "00:00:59";
    QTest::newRow("one day and a bit") << 86400 + 3600 + 60 + 1 << "1 - 01:01:01";
    QTest::newRow("negative") << -5 << "00:00:00";
}

void TestRadarView::elapsedTime()
{
    QFETCH(int, seconds);
    char text[32];
    RadarView::formatElapsedTime(seconds, text);
    QTEST(QString::fromLatin1(text), "text");
}

// Two ring steps above the target the segment reaches r5 through all four bands; far
// below it draws no band and the erase stroke clears the line down to r1.
void TestRadarView::segmentsReachTheirLevel()
{
    Screen screen(0);
    RadarScene scene;
    // Makes one ring step 6 dB, the step the levels below are reckoned in.
    scene.radar()->setResolution(RadarResolution6);
    const auto view = scene.scripted(4, 4, 472, 264);
    QVERIFY(view->isAvailable());
    const RadarGeometry& g = view->geometry();
    const int c = g.centre;
    // Segment 0 points up from the centre.
    const auto probeY = [&](float r) { return int(float(c) - r); };
    // -23 + 12 = -11 at each position, so the segment looked at has this level whichever position
    // it is taken from.
    std::fill(view->values.begin(), view->values.end(), -23.0f + 2.0f * 6.0f);
    // Target segment 1: segment 0 is drawn last, unfaded.
    view->position = 1;
    // A new view starts in state 0, which draws the segments, so one frame is enough. The scratch
    // picture is read at once, before it has been copied to the screen.
    runFrames(*view, 1);
    QCOMPARE(view->getLastPassSegments(), 399);
    QImage image = view->scratchCopy();
    for (int n = 0; n < 4; ++n) {
        // Half way between two rings the probe keeps clear of the ring lines, which would hide the
        // band's colour.
        const float middle = (g.rings[n] + g.rings[n + 1]) / 2.0f;
        QVERIFY2(nearColour(image, c, probeY(middle), BandColours[n]), qPrintable(QString::number(n)));
    }

    std::fill(view->values.begin(), view->values.end(), -200.0f);
    // Segment 0 has to be drawn again at the low level. The cycle with target 0 draws the 399
    // others but not the target itself; the cycle with target 1 then draws segment 0 alone, which
    // is the count of 1 checked below.
    view->position = 0;
    runFrames(*view, 7);
    view->position = 1;
    runFrames(*view, 7);
    QCOMPARE(view->getLastPassSegments(), 1);
    image = view->scratchCopy();
    // Left of the line, where the sweep line of segment 1 does not reach.
    const uint32_t disc = getSM502SchemeColor(SchemeColor29);
    // Upwards means a smaller y, so the loop runs from just inside the outermost ring towards the
    // centre. A pixel left over from the earlier high level would break the row of plain disc
    // colour.
    for (int y = probeY(g.rings[4] - 1.0f); y < probeY(g.rings[1]); ++y)
        QVERIFY2((image.pixel(c - 1, y) & 0xFFFFFFu) == (disc & 0xFFFFFFu), qPrintable(QString::number(y)));
}

// After updateRadar the next pass draws every segment but the target's; without it only
// the new ones.
void TestRadarView::restartRedrawsTheWholeHistory()
{
    Screen screen(0);
    RadarScene scene;
    const auto view = scene.scripted(4, 4, 200, 150);
    // Position 10 is segment 11 and position 19 is segment 21. The first pass has no earlier
    // target and draws 399 segments; the second draws 11 to 20, the ten from the old target up to
    // the new one, which is left out.
    view->position = 10;
    runFrames(*view, 7);
    QCOMPARE(view->getLastPassSegments(), 399);
    view->position = 19;
    runFrames(*view, 7);
    QCOMPARE(view->getLastPassSegments(), 10);
    view->updateRadar();
    QVERIFY(view->isRestartPending());
    // The position has not moved, so without the pending restart this cycle would have had nothing
    // new to draw. The pass also takes the flag back, and later passes are short again.
    runFrames(*view, 7);
    QCOMPARE(view->getLastPassSegments(), 399);
    QVERIFY(!view->isRestartPending());
}

void TestRadarView::cycleRunsSevenStates()
{
    Screen screen(0);
    RadarScene scene;
    const auto view = scene.view(4, 4, 200, 150);
    QList<int> states;
    for (int frame = 0; frame < 8; ++frame) {
        // The state is read before the frame, so the list names the work each frame is about to
        // do. The eighth entry shows the return to 0.
        states << view->getPaintState();
        runFrames(*view, 1);
    }
    QCOMPARE(states, (QList<int>{0, 1, 2, 3, 4, 5, 6, 0}));
}

// After a repaint the odd view stays three frames longer in state 6, so that the
// heavy states of the two never share a frame.
void TestRadarView::twoViewsRunThreeFramesApart()
{
    Screen screen(0);
    RadarScene scene;
    const auto first = scene.view(4, 4, 200, 150);
    const auto second = scene.view(210, 4, 200, 150);
    QCOMPARE(first->getNumber(), 0);
    QCOMPARE(second->getNumber(), 1);
    // Both are repainted at the same moment, the case in which their heavy states would otherwise
    // fall together.
    first->paintUpdate();
    second->paintUpdate();
    QCOMPARE(first->getWaitFrames(), 0);
    QCOMPARE(second->getWaitFrames(), 3);
    QList<int> heavyFirst;
    QList<int> heavySecond;
    for (int frame = 0; frame < 14; ++frame) {
        if (first->getPaintState() == 0)
            heavyFirst << frame;
        if (second->getPaintState() == 0)
            heavySecond << frame;
        // Each call turns the common frame buffer index, so the two views paint into different
        // buffers here. That does not matter, as the states alone are compared.
        runFrames(*first, 1);
        runFrames(*second, 1);
    }
    // The first view reaches state 0 at frame 3, the second three frames later at frame 6. Both
    // then repeat every seven frames, at 10 and 13, so the distance stays.
    QCOMPARE(heavyFirst, (QList<int>{3, 10}));
    QCOMPARE(heavySecond, (QList<int>{6, 13}));
}

void TestRadarView::fullCopyTakesSixteenBatches()
{
    Screen screen(0);
    RadarScene scene;
    const auto view = scene.view(4, 4, 472, 264);
    int batches = 0;
    for (int frame = 0; frame < 200; ++frame) {
        // States 2 and 3 copy one batch each, so the state must be read before the frame moves it
        // on. Sixteen batches take eight cycles, or 56 frames.
        const int state = view->getPaintState();
        runFrames(*view, 1);
        if (state != 2 && state != 3)
            continue;
        ++batches;
        // The copy row returns to 0 once the whole picture has been copied. If it never did, the
        // 200 frames would count nearly 60 batches and the check below would fail.
        if (view->getCopyRow() == 0)
            break;
    }
    QVERIFY2(batches >= 15 && batches <= 17, qPrintable(QString::number(batches)));
}

// The first frames bring every marker into the grid and each frame buffer once; then
// nothing is copied while the level stands. A repaint forgets every target: a frame
// buffer takes the sprites on each of its frames until the grid has them again.
void TestRadarView::markersCopiedOnlyWhereChanged()
{
    Screen screen(0);
    RadarScene scene;
    const auto view = scene.view(4, 4, 200, 150);
    runFrames(*view, 14);
    // Targets 0 to 2 are the frame buffers and 3 is the grid. A hundred copies each means that
    // every marker went to every target once.
    for (int target = 0; target < 4; ++target)
        QCOMPARE(view->getMarkerCopies(target), 100);
    runFrames(*view, 21);
    for (int target = 0; target < 4; ++target)
        QCOMPARE(view->getMarkerCopies(target), 100);
    // The repaint makes all the copies stale. In the next cycle the grid gets its hundred markers
    // once, but each frame buffer gets them on two of its frames, which makes 200 and 300. Two
    // further cycles must add nothing.
    view->paintUpdate();
    runFrames(*view, 7);
    for (int target = 0; target < 4; ++target)
        QCOMPARE(view->getMarkerCopies(target), target == 3 ? 200 : 300);
    runFrames(*view, 14);
    for (int target = 0; target < 4; ++target)
        QCOMPARE(view->getMarkerCopies(target), target == 3 ? 200 : 300);
}

// Choosing the speed it has redraws nothing; another speed, a reset and the way back
// from the statistics page redraw the history.
void TestRadarView::radarAsksForRedraws()
{
    Screen screen(0);
    RadarScene scene;
    RadarInstrument* radar = scene.radar();
    const auto view = scene.view(4, 4, 200, 150);
    QCOMPARE(radar->getRadarView(), view.get());
    // A whole cycle contains state 0, which clears the pending restart. Without it between the
    // steps, the flag of one step would still stand at the next and prove nothing.
    const auto drawPass = [&] { runFrames(*view, 7); };
    drawPass();
    QVERIFY(!view->isRestartPending());
    radar->onSpeed(int(radar->getSpeed()));
    QVERIFY(!view->isRestartPending());
    radar->onSpeed(int(radar->getSpeed()) + 1);
    QVERIFY(view->isRestartPending());
    drawPass();
    radar->resetLoudness();
    QVERIFY(view->isRestartPending());
    drawPass();
    // Going to the statistics page must not ask for a restart, since no radar is shown there. The
    // way back must, which is why the mode is switched twice.
    radar->onInstrumentMode();
    QCOMPARE(radar->getInstrumentMode(), RadarInstrumentModeStatistics);
    QVERIFY(!view->isRestartPending());
    radar->onInstrumentMode();
    QVERIFY(view->isRestartPending());
    // The new speed, the reset and the return from statistics make three updates. The speed chosen
    // again and the way to the statistics page are not counted.
    QCOMPARE(view->getUpdateCounter(), 3);
}

// The lower left corner holds only the background when descriptor 1 is off.
void TestRadarView::firstDescriptorOffShowsNothing()
{
    // The loudness range row is the control: it must leave something in the corner. Otherwise the
    // test with the descriptor off could pass by looking in the wrong place.
    for (const RadarDescriptor descriptor : {RadarDescriptorLoudnessRange, RadarDescriptorOff}) {
        Screen screen(0);
        RadarScene scene;
        scene.radar()->getDescriptor1Attribute()->setValue(descriptor);
        const auto view = scene.view(4, 4, 472, 264);
        view->paintUpdate();
        runFrames(*view, 14);
        const QPoint square = view->squareOnScreen();
        const int S = view->geometry().side;
        // The corner is given in hundredths of the side, so it follows the layout. With a side of
        // 256 it starts 2 pixels right and 220 down and measures 51 x 33.
        const QRect corner(square.x() + S / 100, square.y() + S * 86 / 100, S * 20 / 100, S * 13 / 100);
        const int background = InstrumentViewTest::countScreen(corner, getSM502SchemeColor(SchemeColor1));
        const bool blank = background == corner.width() * corner.height();
        QCOMPARE(blank, descriptor == RadarDescriptorOff);
    }
}

// A shorter edge of 20 pixels is too small for a view and one of 24 is enough. The descriptors 7
// and -1 lie outside the choices, and the changed rotation comes after the view has laid itself
// out.
void TestRadarView::badInputIsHarmless_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("rotationLater");
    QTest::addColumn<int>("descriptor");
    QTest::addColumn<bool>("available");
    QTest::newRow("1x1") << QSize(1, 1) << 0 << 1 << false;
    QTest::newRow("20x400") << QSize(20, 400) << 0 << 1 << false;
    QTest::newRow("24x24, picture wider than the square") << QSize(24, 24) << 0 << 1 << true;
    QTest::newRow("50x50") << QSize(50, 50) << 0 << 1 << true;
    QTest::newRow("rotation changed") << QSize(472, 264) << 1 << 1 << true;
    QTest::newRow("descriptor 7") << QSize(200, 150) << 0 << 7 << true;
    QTest::newRow("descriptor -1") << QSize(200, 150) << 0 << -1 << true;
}

void TestRadarView::badInputIsHarmless()
{
    QFETCH(QSize, size);
    QFETCH(int, rotationLater);
    QFETCH(int, descriptor);
    Screen screen(0);
    RadarScene scene;
    scene.radar()->getDescriptor1Attribute()->setValue(RadarDescriptor(descriptor));
    scene.radar()->getDescriptor2Attribute()->setValue(RadarDescriptor(descriptor));
    const auto view = scene.view(4, 4, size.width(), size.height());
    // Even an unavailable view is an object, and it goes through the same painting below as the
    // others.
    QVERIFY(view);
    QTEST(view->isAvailable(), "available");
    // A failing check returns from the test at once. The guard puts the rotation back on that way
    // out too, so later tests start from 0.
    const auto restore = qScopeGuard([] { g_screen_rotate = 0; });
    g_screen_rotate = rotationLater;
    TestSupport::StdoutCapture output;
    for (const RadarInstrumentMode mode : {RadarInstrumentModeRadar, RadarInstrumentModeStatistics}) {
        scene.radar()->setInstrumentMode(mode);
        view->paintUpdate();
        runFrames(*view, 21);
    }
    // A rotation the resolution does not follow leaves the laid-out border beyond the
    // turned screen: the display layer refuses those pixels and nothing else.
    const QString refusals = output.text();
    QCOMPARE(refusals.contains(QStringLiteral("out of range")), rotationLater != 0);
}

void TestRadarView::exhaustedPoolLeavesViewUnavailable()
{
    Screen screen(0);
    RadarScene scene;
    QString printed;
    // Declared outside the block, so that the view outlives the exhausted pool. The block's end
    // gives the memory back and stops the capture, and the printed text has to be taken before
    // that.
    ViewPtr<RadarView> view;
    {
        InstrumentViewTest::ExhaustedPool pool;
        TestSupport::StdoutCapture capture;
        view = scene.view(4, 4, 472, 264);
        printed = capture.text();
    }
    QVERIFY(!view->isAvailable());
    QCOMPARE(printed.count(QStringLiteral("out of VRAM memory: radarview not available\n")), 1);
    QCOMPARE(scene.radar()->getRadarView(), view.get());
    // There is memory again by now, but the view must not come back to life half made. Neither
    // page may change a single stored pixel.
    const QImage before = InstrumentViewTest::storedScreen();
    scene.radar()->setInstrumentMode(RadarInstrumentModeStatistics);
    view->paintDynamic();
    scene.radar()->setInstrumentMode(RadarInstrumentModeRadar);
    runFrames(*view, 14);
    QCOMPARE(InstrumentViewTest::storedScreen(), before);
    view.reset();
    // The view signs off when it is destroyed, so the instrument keeps no pointer to a deleted
    // view.
    QVERIFY(!scene.radar()->getRadarView());
}

// A position outside the history is taken as 0 and still draws all segments but the target.
// Without values there is nothing to draw, so the count is 0.
void TestRadarView::badHistoryIsHarmless_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("noValues");
    QTest::addColumn<int>("segments");
    QTest::newRow("position -1") << -1 << false << 399;
    QTest::newRow("position 1000") << 1000 << false << 399;
    QTest::newRow("no values") << 90 << true << 0;
}

void TestRadarView::badHistoryIsHarmless()
{
    QFETCH(int, position);
    QFETCH(bool, noValues);
    Screen screen(0);
    RadarScene scene;
    const auto view = scene.scripted(4, 4, 200, 150);
    view->position = position;
    view->noValues = noValues;
    runFrames(*view, 1);
    QTEST(view->getLastPassSegments(), "segments");
    QCOMPARE(view->getPaintState(), 1);
    // One frame and thirteen more are two full cycles. The bad history must not stop the states
    // from turning.
    runFrames(*view, 13);
    QCOMPARE(view->getPaintState(), 0);
}

// The radar over the engine's pattern and the statistics page, full screen in every
// rotation and colour scheme, against goldens, with probes at the lamp, ring 4 and
// marker 66.
class TestRadarViewPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { LoudnessViewTest::prepare(); }
    void cleanupTestCase() { g_configManager.terminate(); }
    void init() { RadarView::resetRadarNumber(); }
    // The colour scheme is a global setting that outlives the screen, so the dark one is put back
    // for the tests that follow.
    void cleanup()
    {
        g_framebufferIndex = 0;
        InstrumentViewTest::setGlobalSetting(QStringLiteral("ColorScheme"), QStringLiteral("ColorSchemeDark"));
    }
    void pictures_data();
    void pictures();
};

// Four rotations, two schemes and two pages make 16 rows. The row's name, such as "radar-r0-Dark",
// is also the name of its golden picture.
void TestRadarViewPictures::pictures_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<bool>("statistics");
    for (int rotation = 0; rotation < 4; ++rotation)
        for (const char* scheme : {"Dark", "Bright"})
            for (const bool statistics : {false, true})
                QTest::addRow("%s-r%i-%s", statistics ? "statistics" : "radar", rotation, scheme)
                    << rotation << QString::fromLatin1(scheme) << statistics;
}

void TestRadarViewPictures::pictures()
{
    QFETCH(int, rotation);
    QFETCH(QString, scheme);
    QFETCH(bool, statistics);
    // The scheme is set before any colour is read, since the background is fetched from it a few
    // lines below.
    InstrumentViewTest::setGlobalSetting(QStringLiteral("ColorScheme"), QStringLiteral("ColorScheme") + scheme);
    // The meter's 480 x 272 screens of each rotation.
    const int formats[] = {5, 4, 9, 10};
    Screen screen(formats[rotation]);
    QCOMPARE(g_screen_rotate, rotation);
    const uint32_t background = getSM502SchemeColor(SchemeColor1);
    InstrumentViewTest::fillScreen(QRect(0, 0, g_screen_x_res, g_screen_y_res), background);
    RadarScene scene;
    rewindPattern(scene.radar());
    const auto view = scene.view(4, 4, g_screen_x_res - 8, g_screen_y_res - 8);
    QVERIFY(view->isAvailable());
    view->paintUpdate();
    // 24 cycles, long enough for the picture to be copied in full and for the markers to settle in
    // each frame buffer.
    runFrames(*view, 7 * 24);
    if (statistics) {
        scene.radar()->setInstrumentMode(RadarInstrumentModeStatistics);
        view->paintUpdate();
    } else {
        // 168 frames leave the index at 0, and the next would paint buffer 1. Setting it to 2
        // makes the last frame paint buffer 0, the one whose marker origin is probed below.
        g_framebufferIndex = 2;
    }
    runFrames(*view, 1);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    const QImage picture = InstrumentViewTest::logicalScreen();
    // Saved before the probes and the golden comparison, so the picture is there to look at when
    // one of them fails.
    QVERIFY(InstrumentViewTest::saveArtifact(picture, "radarview", name));
    if (!statistics) {
        const RadarGeometry& g = view->geometry();
        const QPoint square = view->squareOnScreen();
        const int lampCentre = g.lampSide / 2;
        QCOMPARE(InstrumentViewTest::screenPixel(square.x() + g.lampX + lampCentre, square.y() + g.lampY + lampCentre),
                 0xFF500000u);
        const QPoint surface = view->surfaceInFramebuffer();
        // 0.7071 is the cosine of 45 degrees, so the probe lies on ring 4 to the lower right of
        // the centre. A radius of 36.92, for example, gives 26 pixels each way.
        const int half = int(g.rings[3] * 0.7071f);
        QVERIFY(nearStoredPixel(surface.x() + g.pictureX + g.centre + half, surface.y() + g.pictureY + g.centre + half,
                                2, 0xFF4F6891u));
        const QPoint marker = view->markerOrigin(0) + view->markerPosition(66);
        // The marker index counts the lit markers from 0. An index of 66 lights markers 0 to 65,
        // so marker 66 is bright only from 67 on.
        const uint32_t markerColour = view->getMarkerIndex() > 66 ? 0xFFFAF406u : 0xFF686868u;
        QVERIFY(nearStoredPixel(marker.x() + g.spriteSide / 2, marker.y() + g.spriteSide / 2, g.spriteSide / 2,
                                markerColour));
    }
    QUILLON_VERIFY_GOLDEN(InstrumentViewTest::goldenMismatch(picture, "radarview", name));
}

// Both classes are entered in the test registry. The moc file is included below because their
// Q_OBJECT declarations are in this source file and not in a header.
QUILLON_TEST(TestRadarView)
QUILLON_TEST(TestRadarViewPictures)
#include "tst_radarview.moc"
