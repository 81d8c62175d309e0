/*
 * Checks the stereo correlator's bar view by numbers and by pixels: the size class and rectangles
 * that a width and height lead to, where a 24-bit word puts the marker, and the marker's colour.
 * The painting tests build a screen, a scene with the correlator, and then the view, so the view
 * is destroyed first. They pass a word through the scene, paint, and read the pixels back from the
 * screen. The tables hold rectangles relative to the view, so ViewX and ViewY come in wherever
 * they meet screen coordinates.
 */
#include "correlatorviewtest.h"
#include "testregistry.h"

#include "instrumentview/scaleview.h"
#include "instrumentview/stereocorrelatorbarview.h"
#include "utility/scalemanager.h"
#include "view/fastfont.h"

#include <QTest>

#include <memory>

namespace StereoCorrelatorBarViewTest {

using namespace CorrelatorViewTest;

// Where the views stand on the screen.
constexpr int ViewX = 10;
constexpr int ViewY = 20;

// Qt Test runs the private slots in the order of declaration and takes the rows of a slot X from
// X_data, so the names of such a pair must stay matched. initTestCase runs once before the tests,
// cleanupTestCase once after them.
class TestStereoCorrelatorBarView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { prepare(); }
    void cleanupTestCase() { g_configManager.terminate(); }
    void sizeClasses_data();
    void sizeClasses();
    void barPosition_data();
    void barPosition();
    void marker_data();
    void marker();
    void labelNamesTheChannels();
    void memoryKeyShowsTheLowestValue();
    void tooSmallDrawsNothing();
    void drawsAtTheInstrumentsLeastSize_data();
    void drawsAtTheInstrumentsLeastSize();
};

// Rectangles relative to the view; an empty sprite means too small. The scale's x of a
// vertical bar depends on its labels' width: -1 checks only that it ends 3 pixels left
// of the track.
void TestStereoCorrelatorBarView::sizeClasses_data()
{
    // Column names and types must agree with the QFETCH lines of sizeClasses(); a mismatch shows
    // only when the test runs.
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("sizeClass");
    QTest::addColumn<QRect>("sprite");
    QTest::addColumn<QRect>("bar");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QRect>("scaleRect");
    const QRect none;
    // The bar is inset by 20 pixels at both ends, 200 - 2 x 20 = 160, and the sprite is the bar
    // grown by 5 pixels on each side. The scale ends where the sprite begins: 16 + 22 = 38.
    QTest::newRow("horizontal 200 x 60") << true << QSize(200, 60) << "normal" << QRect(15, 38, 170, 20)
                                         << QRect(20, 43, 160, 10) << "StereoCorrelator" << QRect(20, 16, 160, 22);
    QTest::newRow("horizontal 200 x 40") << true << QSize(200, 40) << "small" << QRect(15, 21, 170, 14)
                                         << QRect(20, 26, 160, 4) << "StereoCorrelatorSmall" << QRect(20, 0, 160, 22);
    QTest::newRow("horizontal 200 x 30") << true << QSize(200, 30) << "very small" << QRect(15, 8, 170, 14)
                                         << QRect(20, 13, 160, 4) << "StereoCorrelatorVerySmall"
                                         << QRect(20, 1, 160, 10);
    // At a height of 28 the scale starts at row 0, the highest place inside the view. The row
    // above, two pixels taller, moves scale, sprite and bar down by just one.
    QTest::newRow("horizontal 200 x 28") << true << QSize(200, 28) << "very small" << QRect(15, 7, 170, 14)
                                         << QRect(20, 12, 160, 4) << "StereoCorrelatorVerySmall"
                                         << QRect(20, 0, 160, 10);
    // Lower, the scale would stand above the view.
    QTest::newRow("horizontal 200 x 27") << true << QSize(200, 27) << "too small" << none << none << "" << none;
    QTest::newRow("horizontal 200 x 21") << true << QSize(200, 21) << "too small" << none << none << "" << none;
    // 79 and 80 lie on either side of the least width; the height of 60 is ample, so the width
    // alone decides. At 80 the bar is still 80 - 40 = 40 pixels long.
    QTest::newRow("horizontal 79 x 60") << true << QSize(79, 60) << "too small" << none << none << "" << none;
    QTest::newRow("horizontal 80 x 60") << true << QSize(80, 60) << "normal" << QRect(15, 38, 50, 20)
                                        << QRect(20, 43, 40, 10) << "StereoCorrelator" << QRect(20, 16, 40, 22);
    // The bar ends at 30 + 265 = 295 and the sprite at the view's lower edge, 300. The scale's
    // width of 0 is a placeholder too: the test asks only for a positive width.
    QTest::newRow("vertical 100 x 300") << false << QSize(100, 300) << "normal" << QRect(50, 25, 20, 275)
                                        << QRect(55, 30, 10, 265) << "StereoCorrelator" << QRect(-1, 30, 0, 265);
    // A short bar has nearly equal room at both ends, 17 pixels above and 95 - 77 = 18 below,
    // where the normal class has 30 and 5.
    QTest::newRow("vertical 100 x 95") << false << QSize(100, 95) << "short" << QRect(50, 12, 20, 70)
                                       << QRect(55, 17, 10, 60) << "StereoCorrelator" << QRect(-1, 17, 0, 60);
    QTest::newRow("vertical 50 x 300") << false << QSize(50, 300) << "small" << QRect(25, 25, 14, 275)
                                       << QRect(30, 30, 4, 265) << "StereoCorrelatorSmall" << QRect(-1, 30, 0, 265);
    QTest::newRow("vertical 35 x 300") << false << QSize(35, 300) << "very small" << QRect(17, 25, 14, 275)
                                       << QRect(22, 30, 4, 265) << "StereoCorrelatorVerySmall"
                                       << QRect(-1, 30, 0, 265);
    QTest::newRow("vertical 31 x 300") << false << QSize(31, 300) << "too small" << none << none << "" << none;
    QTest::newRow("vertical 100 x 87") << false << QSize(100, 87) << "too small" << none << none << "" << none;
}

void TestStereoCorrelatorBarView::sizeClasses()
{
    QFETCH(bool, horizontal);
    QFETCH(QSize, size);
    QFETCH(QString, sizeClass);
    QFETCH(QRect, sprite);
    QFETCH(QRect, bar);
    QFETCH(QString, scale);
    QFETCH(QRect, scaleRect);
    Screen screen(0);
    CorrelatorScene scene(QStringLiteral("stereo"), horizontal);
    StereoCorrelatorBarView view(ViewX, ViewY, size.width(), size.height(), scene.correlator);
    QCOMPARE(view.isTooSmall(), sizeClass == QLatin1String("too small"));
    // isSmall() also holds for the very small class, so these two flags do not exclude each other.
    QCOMPARE(view.isSmall(), sizeClass == QLatin1String("small") || sizeClass == QLatin1String("very small"));
    QCOMPARE(view.isVerySmall(), sizeClass == QLatin1String("very small"));
    QCOMPARE(view.isShort(), sizeClass == QLatin1String("short"));
    // A view that is too small has no scale, and its rectangles are not looked at; the empty ones
    // in those rows only fill the columns.
    if (view.isTooSmall()) {
        QVERIFY(!view.getScaleView());
        return;
    }
    QCOMPARE(view.getSpriteRect(), sprite);
    QCOMPARE(view.getBarRect(), bar);
    // Checked before the next line dereferences it. The name is compared as well, so a lookup that
    // hands back a scale of another name fails.
    QVERIFY(g_scaleManager.getScale(scale));
    QCOMPARE(g_scaleManager.getScale(scale)->getName(), scale);
    ScaleView* shown = view.getScaleView();
    QVERIFY(shown);
    const QRect placed(shown->getX0() - ViewX, shown->getY0() - ViewY, shown->getWidth(), shown->getHeight());
    if (horizontal) {
        QCOMPARE(placed, scaleRect);
        return;
    }
    QCOMPARE(placed.y(), scaleRect.y());
    QCOMPARE(placed.height(), scaleRect.height());
    QVERIFY(placed.width() > 0);
    // The scale's right edge stands 3 pixels left of the sprite, but 2 in the small and very small
    // classes: with the sprite at 50 the edge is at 47, with the sprite at 25 it is at 23. Adding
    // x and width makes the check independent of the label width.
    QCOMPARE(placed.x() + placed.width() + 3 - (view.isSmall() ? 1 : 0), sprite.x());
}

// The word is a signed 24-bit fraction, and the position is half x word / 2^23 in whole pixels
// from the centre. 0x080000 is 2^19, so 80 x 2^19 / 2^23 = 5.
void TestStereoCorrelatorBarView::barPosition_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("half");
    QTest::addColumn<int>("position");
    QTest::newRow("+0.5") << PlusHalf << 80 << 40;
    QTest::newRow("-1.0") << MinusOne << 80 << -80;
    // The largest positive word stays just short of 80 and is cut to 79, while -1.0 reaches the
    // full -80.
    QTest::newRow("just below +1.0") << PlusOne << 80 << 79;
    QTest::newRow("+1/16") << 0x080000 << 80 << 5;
    QTest::newRow("zero") << 0 << 80 << 0;
    QTest::newRow("-0.5") << MinusHalf << 80 << -40;
    // As an int this is negative, but its low 24 bits are 0x400000, which is +0.5 and gives 40.
    // The sign must come from bit 23, not from the int.
    QTest::newRow("bits above 24") << int(0xFF400000u) << 80 << 40;
    QTest::newRow("negative int, positive word") << int(0x80400000u) << 80 << 40;
    QTest::newRow("vertical half") << PlusHalf << 132 << 66;
}

void TestStereoCorrelatorBarView::barPosition()
{
    QFETCH(int, value);
    QFETCH(int, half);
    QFETCH(int, position);
    QCOMPARE(StereoCorrelatorBarView::calculateBarPosition(value, half), position);
}

// The marker in the track of a 200 x 60 horizontal bar (area (20, 43, 160, 10), half 80)
// or a 100 x 300 vertical one (area (55, 30, 10, 265), half 132), relative to the view.
void TestStereoCorrelatorBarView::marker_data()
{
    // The marker runs from the centre of the track to the position. Horizontally the centre is 20
    // + 80 = 100, so +0.5 covers 100 to 139 and -0.5 covers 60 to 99. Vertically it is 30 + 132 =
    // 162, and positive words grow upwards.
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("word");
    QTest::addColumn<QRect>("marker");
    // A scheme colour number: 18 above +1/16, 19 below -1/16, and 20 between them with both limits
    // included.
    QTest::addColumn<int>("colour");
    QTest::newRow("+0.5") << true << PlusHalf << QRect(100, 43, 40, 10) << 18;
    QTest::newRow("-1.0") << true << MinusOne << QRect(20, 43, 80, 10) << 19;
    QTest::newRow("just below +1.0") << true << PlusOne << QRect(100, 43, 79, 10) << 18;
    QTest::newRow("+1/16, zero colour") << true << 0x080000 << QRect(100, 43, 5, 10) << 20;
    QTest::newRow("-1/16, zero colour") << true << 0xF80000 << QRect(95, 43, 5, 10) << 20;
    QTest::newRow("just above +1/16") << true << 0x080001 << QRect(100, 43, 5, 10) << 18;
    // The word is -524289, which scales to slightly beyond -5. The width stays 5 because the
    // position is cut towards zero; rounding down would give 6. The colour changes all the same,
    // as the word is past the limit.
    QTest::newRow("just below -1/16") << true << 0xF7FFFF << QRect(95, 43, 5, 10) << 19;
    QTest::newRow("zero") << true << 0 << QRect(99, 43, 2, 10) << 20;
    // 80 / 256 is less than a pixel, so the position is 0 and the marker becomes the 2-pixel one
    // across the centre, as for zero.
    QTest::newRow("+1/256") << true << PlusOne256th << QRect(99, 43, 2, 10) << 20;
    QTest::newRow("-0.5") << true << MinusHalf << QRect(60, 43, 40, 10) << 19;
    // The position is that of the low 24 bits, +0.5, while the colour expected is the zero one:
    // the two do not come from the same reading of the word.
    QTest::newRow("+0.5 beyond 24 bits") << true << 0x01400000 << QRect(100, 43, 40, 10) << 20;
    QTest::newRow("vertical +0.5") << false << PlusHalf << QRect(55, 96, 10, 66) << 18;
    QTest::newRow("vertical -1.0") << false << MinusOne << QRect(55, 162, 10, 132) << 19;
    QTest::newRow("vertical zero") << false << 0 << QRect(55, 161, 10, 2) << 20;
}

void TestStereoCorrelatorBarView::marker()
{
    QFETCH(bool, horizontal);
    QFETCH(int, word);
    QFETCH(QRect, marker);
    QFETCH(int, colour);
    Screen screen(0);
    CorrelatorScene scene(QStringLiteral("stereo"), horizontal);
    const QSize size = horizontal ? QSize(200, 60) : QSize(100, 300);
    StereoCorrelatorBarView view(ViewX, ViewY, size.width(), size.height(), scene.correlator);
    scene.setStereoWord(word);
    view.paintUpdate();
    view.paintDynamic();
    const QRect area = view.getBarRect().translated(ViewX, ViewY);
    QVERIFY(showsOnlyRect(area, marker.translated(ViewX, ViewY), scheme(SchemeColor(colour))));
    // No other marker colour is left in the track.
    int markers = 0;
    for (SchemeColor role : {SchemeColor18, SchemeColor19, SchemeColor20})
        markers += InstrumentViewTest::countScreen(area, scheme(role));
    // The three counts together must equal the marker's area, so a remnant in another marker
    // colour makes the sum too large.
    QCOMPARE(markers, marker.width() * marker.height());
}

void TestStereoCorrelatorBarView::labelNamesTheChannels()
{
    Screen screen(0);
    CorrelatorScene scene(QStringLiteral("stereo"));
    scene.group->setUserChannelLabel(0, QStringLiteral("Lt"));
    scene.group->setUserChannelLabel(1, QStringLiteral("Rt"));
    InstrumentViewTest::fillScreen(QRect(0, 0, 300, 100), scheme(SchemeColor1));
    StereoCorrelatorBarView view(ViewX, ViewY, 200, 60, scene.correlator);
    // paintUpdate() is not called here: the label must show with the dynamic painting alone.
    view.paintDynamic();
    QVERIFY(InstrumentViewTest::showsText(g_font10, "Lt <> Rt", ViewX + 20, ViewY + 3, 160, g_font10->getSize(),
                                          scheme(SchemeColor21), scheme(SchemeColor1)));
}

void TestStereoCorrelatorBarView::memoryKeyShowsTheLowestValue()
{
    Screen screen(0);
    CorrelatorScene scene(QStringLiteral("stereo"));
    StereoCorrelatorBarView view(ViewX, ViewY, 200, 60, scene.correlator);
    const QRect area = view.getBarRect().translated(ViewX, ViewY);
    const auto frame = [&](int word) {
        scene.setStereoWord(word);
        view.paintDynamic();
    };
    // The low value comes first and is then replaced. The word stays at +0.5 while the key goes
    // down and up, so a marker on the left can only show the remembered minimum.
    frame(MinusHalf);
    frame(PlusHalf);
    QVERIFY(showsOnlyRect(area, QRect(ViewX + 100, ViewY + 43, 40, 10), scheme(SchemeColor18)));
    scene.correlator->onMemoryPressed();
    frame(PlusHalf);
    QVERIFY(showsOnlyRect(area, QRect(ViewX + 60, ViewY + 43, 40, 10), scheme(SchemeColor19)));
    scene.correlator->onMemoryReleased();
    frame(PlusHalf);
    QVERIFY(showsOnlyRect(area, QRect(ViewX + 100, ViewY + 43, 40, 10), scheme(SchemeColor18)));
}

void TestStereoCorrelatorBarView::tooSmallDrawsNothing()
{
    Screen screen(0);
    CorrelatorScene scene(QStringLiteral("stereo"));
    const QRect bounds(0, 0, 300, 100);
    InstrumentViewTest::fillScreen(bounds, scheme(SchemeColor1));
    StereoCorrelatorBarView view(ViewX, ViewY, 200, 21, scene.correlator);
    scene.setStereoWord(PlusHalf);
    view.paintUpdate();
    view.paintDynamic();
    // The counted area is larger than the view, 300 x 100 against 200 x 21, so painting beside the
    // view would be noticed too.
    QCOMPARE(InstrumentViewTest::countScreen(bounds, scheme(SchemeColor1)), 300 * 100);
    // Without an instrument the bar stands vertical and shows zero.
    StereoCorrelatorBarView detached(ViewX, ViewY, 100, 300, nullptr);
    QVERIFY(!detached.isTooSmall());
    detached.paintUpdate();
    detached.paintDynamic();
    // Row 161 is the centre 30 + 132 less one, the same 2-pixel marker as for a vertical zero.
    QVERIFY(showsOnlyRect(detached.getBarRect().translated(ViewX, ViewY), QRect(ViewX + 55, ViewY + 161, 10, 2),
                          scheme(SchemeColor20)));
}

void TestStereoCorrelatorBarView::drawsAtTheInstrumentsLeastSize_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

// The least size the instrument can be placed at is one its bar draws at; one pixel
// less in either direction is too small for the bar.
void TestStereoCorrelatorBarView::drawsAtTheInstrumentsLeastSize()
{
    QFETCH(bool, horizontal);
    Screen screen(0);
    CorrelatorScene scene(QStringLiteral("stereo"), horizontal);
    // This size comes from the instrument, the limits at the end from the view's leastSize(). The
    // instrument may ask for more than the bar needs, but not for less.
    const int width = scene.correlator->getMinPixelWidth();
    const int height = scene.correlator->getMinPixelHeight();
    const QRect bounds(0, 0, 300, 300);
    InstrumentViewTest::fillScreen(bounds, scheme(SchemeColor1));
    StereoCorrelatorBarView view(ViewX, ViewY, width, height, scene.correlator);
    QVERIFY(!view.isTooSmall());
    scene.setStereoWord(PlusHalf);
    view.paintUpdate();
    view.paintDynamic();
    QVERIFY(InstrumentViewTest::countScreen(bounds, scheme(SchemeColor1)) < 300 * 300);
    // Nothing outside the view.
    const QRect inside(ViewX, ViewY, width, height);
    // Counts the pixels outside the view that lost the fill colour; those inside are passed over
    // before their colour is read.
    int outside = 0;
    for (int y = bounds.top(); y <= bounds.bottom(); ++y)
        for (int x = bounds.left(); x <= bounds.right(); ++x)
            outside += !inside.contains(x, y) && InstrumentViewTest::screenPixel(x, y) != scheme(SchemeColor1);
    QCOMPARE(outside, 0);
    const QSize least = StereoCorrelatorBarView::leastSize(horizontal);
    // Each of the two lines cuts one direction and keeps the instrument's size in the other, so
    // the result hangs on that one limit. For a horizontal bar the size table puts the limits at
    // 80 and 28.
    QVERIFY(StereoCorrelatorBarView(ViewX, ViewY, least.width() - 1, height, scene.correlator).isTooSmall());
    QVERIFY(StereoCorrelatorBarView(ViewX, ViewY, width, least.height() - 1, scene.correlator).isTooSmall());
}

QUILLON_TEST(TestStereoCorrelatorBarView)

} // namespace StereoCorrelatorBarViewTest

#include "tst_stereocorrelatorbarview.moc"
