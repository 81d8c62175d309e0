/*
 * Checks the geometry, the loudspeaker symbols and the correlation bars of SsaMcBaseView through a
 * small subclass that draws the ring alone. A CorrelatorScene supplies the instrument for a
 * channel mode, and the view lays itself out when it is constructed. The drawing tests clear the
 * area to SchemeColor1, draw, and then look at the whole area, so that a stray pixel fails as
 * surely as a missing one. The last tests cover repeated repaints, sizes and indexes out of range,
 * and a lack of video memory.
 */
#include "correlatorviewtest.h"
#include "testregistry.h"

#include "instrumentview/ssamcbaseview.h"

#include <QTest>

#include <memory>

namespace SsaMcBaseViewTest {

using namespace CorrelatorViewTest;

// The base alone: its static pass draws the loudspeaker ring; the geometry can be set.
class RingView : public SsaMcBaseView
{
public:
    // Repaints at once, because the tests read sizes and symbols straight after construction.
    RingView(int x, int y, int width, int height, SsaMcInstrument* instrument)
        : SsaMcBaseView(x, y, width, height, instrument)
    {
        repaint();
    }
    void paintStaticBackground() override { drawAllSpeaker(); }
    // Replaces the circle for tests with round numbers. Both radii must describe the same circle;
    // the symbols are not made anew.
    void setCircle(int x, int y, int r, float rf)
    {
        centreX = x;
        centreY = y;
        radius = r;
        floatRadius = rf;
    }
};

// The rotation is the index for getSpeaker(): eighths of a turn clockwise, 0 for the top, 2 for
// the right, 4 for the bottom and 7 for the upper left. The centre is the middle of the symbol on
// the screen.
struct SpeakerAt
{
    int rotation;
    QPoint centre;
};

} // namespace SsaMcBaseViewTest

// The macro specialises a Qt template and has to stand at global scope, so the namespace is closed
// for it and opened again. It must come before the type is used in a test column.
Q_DECLARE_METATYPE(QList<SsaMcBaseViewTest::SpeakerAt>)

namespace SsaMcBaseViewTest {

// The view's background in the scheme's background colour, as the ring's owners leave it.
void clearView(const QRect& rect)
{
    InstrumentViewTest::fillScreen(rect, scheme(SchemeColor1));
}

class TestSsaMcBaseView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { prepare(); }
    void cleanupTestCase() { g_configManager.terminate(); }
    void geometry_data();
    void geometry();
    void speakers_data();
    void speakers();
    void correlator_data();
    void correlator();
    void correlatorDrawsNothingOutsideItsSidesAndShifts_data();
    void correlatorDrawsNothingOutsideItsSidesAndShifts();
    void repaintsKeepTheSymbolMemory();
    void badInputIsHarmless();
};

// The radius is 35 % of the shorter side, or 33 % for the 7.1 layouts, and the centre lies 4 % of
// the height below the middle. For 200 x 200 that gives 70 or 66, and y = 100 + 8.
void TestSsaMcBaseView::geometry_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("symbol");
    QTest::newRow("5.1, 200 x 200") << "5.1" << QRect(0, 0, 200, 200) << QPoint(100, 108) << 70 << 20;
    QTest::newRow("7.1, 200 x 200") << "7.1" << QRect(0, 0, 200, 200) << QPoint(100, 108) << 66 << 18;
    QTest::newRow("7.1 DD+, 200 x 200") << "7.1dd" << QRect(0, 0, 200, 200) << QPoint(100, 108) << 66 << 18;
    QTest::newRow("5.1, 300 x 100") << "5.1" << QRect(0, 0, 300, 100) << QPoint(150, 54) << 35 << 10;
    // The view's origin moves the centre only: x = 40 + 100 and y = 30 + 50 + 4.
    QTest::newRow("stereo, moved") << "stereo" << QRect(40, 30, 200, 100) << QPoint(140, 84) << 35 << 10;
    QTest::newRow("no channel mode") << "" << QRect(0, 0, 200, 200) << QPoint(100, 108) << 70 << 20;
}

void TestSsaMcBaseView::geometry()
{
    QFETCH(QString, mode);
    QFETCH(QRect, bounds);
    QFETCH(QPoint, centre);
    QFETCH(int, radius);
    QFETCH(int, symbol);
    Screen screen(0);
    CorrelatorScene scene(mode);
    ViewPtr<RingView> view(new RingView(bounds.x(), bounds.y(), bounds.width(), bounds.height(), scene.correlator));
    QCOMPARE(QPoint(view->getCentreX(), view->getCentreY()), centre);
    QCOMPARE(view->getRadius(), radius);
    QCOMPARE(view->getFloatRadius(), float(radius));
    QCOMPARE(view->getSpeakerDistance(), radius);
    QCOMPARE(view->getSpeaker(0)->getWidth(), symbol);
}

void TestSsaMcBaseView::speakers_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QList<SpeakerAt>>("expected");
    // At radius 70 the corner symbols are 87 pixels from the centre (100, 108) in both directions:
    // 100 - 87 = 13 and 108 - 87 = 21.
    const SpeakerAt l{7, QPoint(13, 21)};
    const SpeakerAt r{1, QPoint(187, 21)};
    // Modes without a surround layout, and a group without a mode, show L and R alone.
    QTest::newRow("single") << "single" << QList<SpeakerAt>{l, r};
    QTest::newRow("multi") << "multi" << QList<SpeakerAt>{l, r};
    QTest::newRow("stereo") << "stereo" << QList<SpeakerAt>{l, r};
    QTest::newRow("timecode") << "Timecode" << QList<SpeakerAt>{l, r};
    QTest::newRow("no channel mode") << "" << QList<SpeakerAt>{l, r};
    // C would sit at y 3, S, LS and RS at 195: held half a symbol inside the view->
    QTest::newRow("3.1") << "3.1" << QList<SpeakerAt>{l, r, {0, QPoint(100, 10)}, {4, QPoint(100, 190)}};
    QTest::newRow("5.1") << "5.1"
                         << QList<SpeakerAt>{l, r, {0, QPoint(100, 10)}, {5, QPoint(13, 190)}, {3, QPoint(187, 190)}};
    QTest::newRow("5.0") << "5.0"
                         << QList<SpeakerAt>{l, r, {0, QPoint(100, 10)}, {5, QPoint(13, 190)}, {3, QPoint(187, 190)}};
    // Radius 66: e 82, C, LC and RC at y 108 - 102 held at 9; LC at 100 - 26; LS and RS at
    // 190 reach past 191 - 18 and are set to 191.
    const SpeakerAt l7{7, QPoint(18, 26)};
    const SpeakerAt r7{1, QPoint(182, 26)};
    QTest::newRow("7.1") << "7.1"
                         << QList<SpeakerAt>{l7, r7, {0, QPoint(100, 9)}, {0, QPoint(74, 9)}, {0, QPoint(126, 9)},
                                             {5, QPoint(18, 191)}, {3, QPoint(182, 191)}};
    // Has symbols at the left and right, level with the centre, in place of LC and RC.
    QTest::newRow("7.1 DD+") << "7.1dd"
                             << QList<SpeakerAt>{l7, r7, {0, QPoint(100, 9)}, {5, QPoint(18, 191)},
                                                 {3, QPoint(182, 191)}, {6, QPoint(18, 108)}, {2, QPoint(182, 108)}};
}

// Every symbol of the channel mode where it belongs, and nothing else on the view->
void TestSsaMcBaseView::speakers()
{
    QFETCH(QString, mode);
    QFETCH(QList<SpeakerAt>, expected);
    Screen screen(0);
    CorrelatorScene scene(mode);
    ViewPtr<RingView> view(new RingView(0, 0, 200, 200, scene.correlator));
    const QRect bounds(0, 0, 200, 200);
    clearView(bounds);
    view->paintStaticBackground();
    // Counts the symbols' own pixels, leaving out those in the key colour, which stay transparent.
    int ink = 0;
    for (const SpeakerAt& speaker : expected) {
        QVERIFY2(showsSpeaker(*view, speaker.rotation, speaker.centre.x(), speaker.centre.y()),
                 qPrintable(QStringLiteral("symbol at %1, %2").arg(speaker.centre.x()).arg(speaker.centre.y())));
        VramSprite* sprite = view->getSpeaker(speaker.rotation);
        for (int y = 0; y < sprite->getHeight(); ++y)
            for (int x = 0; x < sprite->getWidth(); ++x)
                ink += sprite->getPixel(x, y) != sprite->getKey();
    }
    const int area = bounds.width() * bounds.height();
    // What is no longer background must equal the sum of the symbols' ink. This works only while
    // symbols do not overlap: LC, C and RC are 26 apart and 18 wide.
    QCOMPARE(area - InstrumentViewTest::countScreen(bounds, scheme(SchemeColor1)), ink);
}

// On a circle of radius 80 around (150, 150): half length 57 (72 %), distance 74 (-7 %),
// thickness 5 (7 %), dead zone 1.
void TestSsaMcBaseView::correlator_data()
{
    // Sides are 0 above, 1 left, 2 right and 3 below; ticks point 0 up, 1 down, 2 left and 3
    // right. Values are fractions of 2^31, so 1 << 30 is +0.5 and its marker is 28 of 57 pixels
    // long. Colour 18 marks positive values, 19 negative ones and 20 zero.
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("tick");
    QTest::addColumn<int>("value");
    QTest::addColumn<QRect>("marker");
    QTest::addColumn<int>("colour");
    QTest::addColumn<QLine>("line");
    const QLine above(93, 76, 207, 76);
    QTest::newRow("+0.5 above, ticks down") << 0 << 0 << 1 << (1 << 30) << QRect(150, 77, 28, 5) << 18 << above;
    QTest::newRow("-0.5 above, ticks down") << 0 << 0 << 1 << -(1 << 30) << QRect(122, 77, 28, 5) << 19 << above;
    QTest::newRow("0 above") << 0 << 0 << 1 << 0 << QRect(149, 77, 2, 5) << 20 << above;
    // 57 / 256 is less than a pixel and falls into the dead zone, so the marker is the two pixels
    // wide one of zero.
    QTest::newRow("+1/256 above, in the dead zone") << 0 << 0 << 1 << (1 << 23) << QRect(149, 77, 2, 5) << 20
                                                    << above;
    // The most negative int is exactly -1: the marker fills the whole half, from 150 - 57 = 93.
    QTest::newRow("-1 above") << 0 << 0 << 1 << int(0x80000000u) << QRect(93, 77, 57, 5) << 19 << above;
    QTest::newRow("+0.5 above, ticks up") << 0 << 0 << 0 << (1 << 30) << QRect(150, 72, 28, 5) << 18 << above;
    // An unknown tick direction gives the same picture as ticks down.
    QTest::newRow("+0.5 above, no ticks") << 0 << 0 << 7 << (1 << 30) << QRect(150, 77, 28, 5) << 18 << above;
    QTest::newRow("+0.5 below, ticks down, on the line") << 3 << 0 << 1 << (1 << 30) << QRect(150, 224, 28, 5) << 18
                                                         << QLine(93, 224, 207, 224);
    // A shift moves line and marker by half the radius, 40 pixels: 93 becomes 53 and 150 becomes
    // 110.
    QTest::newRow("+0.5 above, shifted left") << 0 << 2 << 1 << (1 << 30) << QRect(110, 77, 28, 5) << 18
                                              << QLine(53, 76, 167, 76);
    QTest::newRow("+0.5 above, shift 4 ignored") << 0 << 4 << 1 << (1 << 30) << QRect(150, 77, 28, 5) << 18 << above;
    // On an upright bar positive values go up from the middle: 28 pixels ending just above y 150.
    QTest::newRow("+0.5 left, ticks right") << 1 << 0 << 3 << (1 << 30) << QRect(77, 122, 5, 28) << 18
                                            << QLine(76, 93, 76, 207);
    QTest::newRow("-0.5 right, ticks left") << 2 << 0 << 2 << -(1 << 30) << QRect(219, 150, 5, 28) << 19
                                            << QLine(224, 93, 224, 207);
    QTest::newRow("0 right, ticks left") << 2 << 0 << 2 << 0 << QRect(219, 149, 5, 2) << 20
                                         << QLine(224, 93, 224, 207);
    QTest::newRow("+0.5 left, shifted down") << 1 << 5 << 3 << (1 << 30) << QRect(77, 162, 5, 28) << 18
                                             << QLine(76, 133, 76, 247);
}

void TestSsaMcBaseView::correlator()
{
    QFETCH(int, side);
    QFETCH(int, shift);
    QFETCH(int, tick);
    QFETCH(int, value);
    QFETCH(QRect, marker);
    QFETCH(int, colour);
    QFETCH(QLine, line);
    Screen screen(0);
    CorrelatorScene scene(QStringLiteral("5.1"));
    ViewPtr<RingView> view(new RingView(0, 0, 300, 300, scene.correlator));
    // Comes after the constructor's repaint, so that the bar is drawn on this circle and not on
    // the one laid out for the view.
    view->setCircle(150, 150, 80, 80.0f);
    const QRect bounds(0, 0, 300, 300);
    clearView(bounds);
    view->drawCorrelator(side, shift, tick, 72, 7, -7, value, SchemeColor16);
    QVERIFY(showsOnlyRect(bounds, marker, scheme(SchemeColor(colour))));
    const uint32_t grey = scheme(SchemeColor16);
    // The ends are outside the marker in each row, so they show the line's full length whatever
    // the value.
    QCOMPARE(InstrumentViewTest::screenPixel(line.x1(), line.y1()), grey);
    QCOMPARE(InstrumentViewTest::screenPixel(line.x2(), line.y2()), grey);
}

// These shifts suppress the bar altogether, unlike shift 4 on side 0, which is drawn unshifted.
void TestSsaMcBaseView::correlatorDrawsNothingOutsideItsSidesAndShifts_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("shift");
    QTest::newRow("shift 1") << 0 << 1;
    QTest::newRow("shift -1") << 0 << -1;
    QTest::newRow("shift 6") << 1 << 6;
    QTest::newRow("side 4") << 4 << 0;
    QTest::newRow("side -1") << -1 << 0;
}

void TestSsaMcBaseView::correlatorDrawsNothingOutsideItsSidesAndShifts()
{
    QFETCH(int, side);
    QFETCH(int, shift);
    Screen screen(0);
    CorrelatorScene scene(QStringLiteral("5.1"));
    ViewPtr<RingView> view(new RingView(0, 0, 300, 300, scene.correlator));
    const QRect bounds(0, 0, 300, 300);
    clearView(bounds);
    view->drawCorrelator(side, shift, 1, 72, 7, -7, 1 << 30, SchemeColor16);
    // The whole area must still be background: neither the line nor a marker may appear.
    QCOMPARE(InstrumentViewTest::countScreen(bounds, scheme(SchemeColor1)), 300 * 300);
}

// Menus and control bars repaint without a rebuild: the pool must not run dry.
void TestSsaMcBaseView::repaintsKeepTheSymbolMemory()
{
    Screen screen(0);
    CorrelatorScene scene(QStringLiteral("7.1dd"));
    ViewPtr<RingView> view(new RingView(0, 0, 200, 200, scene.correlator));
    view->paintStaticBackground();
    // Taken after a first repaint and paint, so the loop is measured against a view that already
    // has its symbols.
    const int allocated = g_FrameBuffer.allocated();
    for (int i = 0; i < 1000; ++i) {
        view->repaint();
        view->paintStaticBackground();
    }
    // Needs the exact figure: a repaint that kept its old symbols would raise it with each round.
    QCOMPARE(g_FrameBuffer.allocated(), allocated);
    clearView(QRect(0, 0, 200, 200));
    view->paintStaticBackground();
    // An unchanged figure alone would not show that the symbols can still be drawn, so the upper
    // left one is looked for again.
    QVERIFY(showsSpeaker(*view, 7, 18, 26));
}

void TestSsaMcBaseView::badInputIsHarmless()
{
    Screen screen(0);
    CorrelatorScene scene(QStringLiteral("7.1dd"));
    {
        // At 1 x 1 the radius rounds down to 0. The draw calls here only have to return.
        ViewPtr<RingView> tiny(new RingView(0, 0, 1, 1, scene.correlator));
        tiny->paintStaticBackground();
        tiny->drawCorrelator(0, 0, 1, 72, 7, -7, int(0x80000000u), SchemeColor16);
        // Rotations run from 0 to 7; 9 and -1 lie on either side of that range, and 8 is the first
        // index without a symbol.
        tiny->drawSpeaker("X", 0, 0, 0, 0, 9);
        tiny->drawSpeaker("X", 0, 0, 0, 0, -1);
        QVERIFY(!tiny->getSpeaker(8));
    }
    // Made before the view, so that the constructor's repaint already finds no memory, and after
    // the block above, so that nothing the tiny view held is given back meanwhile.
    InstrumentViewTest::ExhaustedPool exhausted;
    ViewPtr<RingView> view(new RingView(0, 0, 200, 200, scene.correlator));
    view->paintStaticBackground();
    // A distance of 500 % puts the bar at six times the radius, far outside the view.
    view->drawCorrelator(3, 0, 1, 72, 7, 500, 1 << 30, SchemeColor16);
    // The symbol object exists even so; it only has no video memory behind it.
    QVERIFY(!view->getSpeaker(0)->getVram());
}

QUILLON_TEST(TestSsaMcBaseView)

} // namespace SsaMcBaseViewTest

#include "tst_ssamcbaseview.moc"
