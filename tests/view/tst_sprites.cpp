/*
 * Checks sprite drawing, polygon filling and proportional scaling by the pixels that end up in the
 * frame buffer. Before each test a new unrotated screen is made and filled with one background
 * colour; the test then draws and compares single stored pixels or the number of pixels of a
 * colour. Sprites and polygon sources take their memory from g_FrameBuffer, so the tests that
 * measure or exhaust this pool need it to be empty at their start.
 */
#include "testregistry.h"
#include "view/polygonblit.h"
#include "view/sramsprite.h"
#include "view/vramsprite.h"
#include "viewtest.h"

#include <QPainter>
#include <QTest>

#include <algorithm>

namespace SpritesTest {

using namespace ViewTest;

namespace {

// The background set in init is 0xFF010101, close to this black but not equal to it, so a key
// pixel drawn by mistake shows up in the counts.
constexpr uint32_t Key = 0xFF000000u;
constexpr uint32_t Face = 0xFF3366CCu;

// Runs over the physical size, so the whole buffer is counted whichever way the screen is turned.
int countScreen(uint32_t colour)
{
    return int(std::count(g_fb, g_fb + size_t(g_physical_screen_x_res) * g_physical_screen_y_res, colour));
}

// A sprite in Face with a key-coloured left half.
void paintHalfKeyed(VramSprite& sprite)
{
    // A failing QVERIFY leaves only this helper; the calling test goes on, marked as failed. A
    // sprite that got no pool memory must therefore still hand out a painter here.
    QPainter* painter = sprite.startPainting();
    QVERIFY(painter);
    painter->fillRect(0, 0, sprite.getWidth(), sprite.getHeight(), QColor::fromRgba(Face));
    // Overwrites the left half of the first fill, so the order matters. A 20 by 20 sprite ends
    // with 200 Key and 200 Face pixels.
    painter->fillRect(0, 0, sprite.getWidth() / 2, sprite.getHeight(), QColor::fromRgba(Key));
    sprite.finishPainting();
}

} // namespace

class TestSprites : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initSettingsOnce(); }
    void init();
    void cleanup();

    void negativePositionsOnlyForWholeSpriteDraw();
    void blocksThatDoNotFitAreNotDrawn();
    void keyLeavesOutKeyPixels();
    void verticalScreenStoresRotated();
    void regionsAndNonRotatedCopies();
    void outOfVramDrawsNothing();
    void zeroSizeSprite();
    void suppliedMemoryLeavesThePoolAlone();
    void sramSpriteCopiesOpaque();
    void triangleStopsAboveLastRow();
    void polygonBlendsOverBackground();
    void polygonOutsideSurfaceIsDropped();
    void needleMatchesScanConversion();
    void proportionalScaling_data();
    void proportionalScaling();

private:
    // Made anew for each test function and data row, so pool use and pixels do not carry over.
    std::unique_ptr<VirtualFb> m_fb;
};

void TestSprites::init()
{
    m_fb = makeScreen(0);
    clearScreen(0xFF010101u);
}

void TestSprites::cleanup()
{
    m_fb.reset();
}

void TestSprites::negativePositionsOnlyForWholeSpriteDraw()
{
    VramSprite sprite(20, 20, Key, nullptr);
    paintHalfKeyed(sprite);
    sprite.drawNonTransparent(-5, 10);
    QCOMPARE(countScreen(Face), 0);
    // A negative x is moved to 0, not clipped: the face half of the sprite then covers x 10 to 19.
    // Clipping at -5 would put it at 5 to 14 with the same count of 200, so the pixels at 9 and 10
    // tell the two apart.
    sprite.draw(-5, 10);
    QCOMPARE(countScreen(Face), 200);
    QCOMPARE(stored(10, 10), Face);
    QCOMPARE(stored(9, 10), 0xFF010101u);
    QCOMPARE(stored(19, 29), Face);
}

void TestSprites::blocksThatDoNotFitAreNotDrawn()
{
    VramSprite sprite(100, 50, Key, nullptr);
    paintHalfKeyed(sprite);
    // The 50 rows start 40 above the lower edge: 440 + 50 = 490 is past 480. Such a block is
    // dropped whole, not cut off at the edge.
    const int y = g_screen_y_res - 40;
    sprite.draw(10, y);
    // The centre (60, y + 25) of a 100 by 50 sprite gives the same corner (10, y) as the other
    // calls.
    sprite.drawCentered(60, y + 25);
    sprite.drawNonTransparent(10, y);
    sprite.drawCenteredNonTransparent(60, y + 25);
    sprite.drawRegion(10, y, 100, 50, 0, 0);
    sprite.drawRegionNonTransparent(10, y, 100, 50, 0, 0);
    sprite.drawNonTransparent(10, y, 100, 50, 0, 0);
    sprite.drawNonRotated(10, y, 100, 50, 0, 0);
    QCOMPARE(countScreen(0xFF010101u), 800 * 480);
}

void TestSprites::keyLeavesOutKeyPixels()
{
    VramSprite sprite(30, 10, Key, nullptr);
    QPainter* painter = sprite.startPainting();
    painter->fillRect(0, 0, 30, 10, QColor::fromRgba(Key));
    sprite.finishPainting();
    sprite.draw(100, 100);
    QCOMPARE(countScreen(0xFF010101u), 800 * 480);
    sprite.drawNonTransparent(100, 100);
    QCOMPARE(countScreen(Key), 300);
    // Centred drawing honours the key as draw does, so the count stays at the 300 pixels of the
    // opaque copy.
    sprite.drawCentered(400, 240);
    QCOMPARE(countScreen(Key), 300);
}

void TestSprites::verticalScreenStoresRotated()
{
    // Assigning alone would run makeScreen while the old screen still exists; the reset closes it
    // first.
    m_fb.reset();
    m_fb = makeScreen(1);
    VramSprite sprite(100, 50, Key, nullptr);
    // On a vertical screen the sprite is stored turned, with width and height swapped: 100 by 50
    // becomes rows of 50 pixels, 100 of them.
    QCOMPARE(sprite.getPitch().pitch, 50);
    QCOMPARE(sprite.getPitch().height, 100);
    QPainter* painter = sprite.startPainting();
    painter->fillRect(0, 0, 100, 50, QColor::fromRgba(Face));
    painter->fillRect(0, 0, 1, 1, QColor(0x11, 0x22, 0x33));
    sprite.finishPainting();
    QCOMPARE(sprite.getPixel(0, 0), 0xFF112233u);
    // Logical (x, y) is stored in row x, column 49 - y. So (0, 0) is index 49, and (99, 49) below
    // is row 99, column 0, index 4950.
    QCOMPARE(sprite.getVram()[49], 0xFF112233u);
    sprite.setPixel(99, 49, 0xFF445566u);
    QCOMPARE(sprite.getVram()[99 * 50], 0xFF445566u);
    // Outside the sprite nothing is touched.
    sprite.setPixel(100, 0, 0xFFFFFFFFu);
    QCOMPARE(sprite.getPixel(-1, 0), 0u);
    std::fill_n(g_fb, 480 * 800, 0u);
    sprite.drawNonTransparent(0, 0);
    int x = 0, y = 0;
    // Turns the logical corner into buffer coordinates in place, since stored reads the buffer as
    // it lies in memory.
    rotateCoords(x, y);
    QCOMPARE(stored(x, y), 0xFF112233u);
    // Two of the 5000 pixels have other colours, those at (0, 0) and (99, 49). A lower count would
    // show that the write at (100, 0) had hit the sprite.
    QCOMPARE(int(std::count(g_fb, g_fb + 480 * 800, Face)), 100 * 50 - 2);
}

void TestSprites::regionsAndNonRotatedCopies()
{
    VramSprite sprite(40, 40, Key, nullptr);
    QPainter* painter = sprite.startPainting();
    // Red and green carry the position, so a wrong source offset gives a wrong colour. The largest
    // value, 39 * 6 = 234, still fits a byte.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            painter->fillRect(x, y, 1, 1, QColor::fromRgb(x * 6, y * 6, 7));
    sprite.finishPainting();
    // Arguments are target, size, then source corner. The last of the 10 by 5 pixels comes from
    // (12 + 9, 30 + 4) = (21, 34).
    sprite.drawRegionNonTransparent(200, 100, 10, 5, 12, 30);
    QCOMPARE(stored(200, 100), sprite.getPixel(12, 30));
    QCOMPARE(stored(209, 104), sprite.getPixel(21, 34));
    // 30 + 10 = 40 just reaches the sprite's edge and is drawn; 35 + 10 = 45 further down is past
    // it, and the whole copy is dropped.
    sprite.drawNonRotated(300, 200, 10, 10, 30, 30);
    QCOMPARE(stored(300, 200), sprite.getPixel(30, 30));
    // A source region beyond the sprite is not read.
    clearScreen(0xFF010101u);
    sprite.drawNonRotated(300, 200, 10, 10, 35, 35);
    QCOMPARE(countScreen(0xFF010101u), 800 * 480);
}

void TestSprites::outOfVramDrawsNothing()
{
    // Takes all but a small rest of the pool, too little for the 100 pixels of the sprite.
    QVERIFY(g_FrameBuffer.allocate(3 * 800 * 480 - 10));
    VramSprite sprite(10, 10, Key, nullptr);
    QVERIFY(!sprite.getVram());
    // Painting without pool memory must work and leave the sprite without memory; the draws after
    // it then do nothing.
    paintHalfKeyed(sprite);
    QVERIFY(!sprite.getVram());
    sprite.drawNonTransparent(0, 0);
    sprite.draw(0, 0);
    QCOMPARE(countScreen(0xFF010101u), 800 * 480);
    // After a reset the next painting finds room.
    g_FrameBuffer.resetAllocation();
    paintHalfKeyed(sprite);
    QVERIFY(sprite.getVram());
}

void TestSprites::zeroSizeSprite()
{
    VramSprite sprite(0, 20, Key, nullptr);
    QVERIFY(!sprite.startPainting());
    // Must be harmless although no painting was started.
    sprite.finishPainting();
    sprite.draw(0, 0);
    QCOMPARE(g_FrameBuffer.allocated(), 0);
    VramSprite negative(-4, 20, Key, nullptr);
    QVERIFY(!negative.startPainting());
}

void TestSprites::suppliedMemoryLeavesThePoolAlone()
{
    // Declared before the sprite, so the memory outlives it.
    std::vector<uint32_t> memory(12 * 8, 0u);
    VramSprite sprite(12, 8, Key, memory.data());
    paintHalfKeyed(sprite);
    QCOMPARE(g_FrameBuffer.allocated(), 0);
    // Index 11 ends the first row of 12, in the face half. Drawn with the key, 6 * 8 = 48 face
    // pixels reach the screen.
    QCOMPARE(memory[11], Face);
    QCOMPARE(memory[0], Key);
    sprite.draw(5, 5);
    QCOMPARE(countScreen(Face), 48);
}

void TestSprites::sramSpriteCopiesOpaque()
{
    SramSprite sprite(16, 8, Key);
    // A sprite that was never painted draws nothing.
    sprite.draw(0, 0);
    QCOMPARE(countScreen(0xFF010101u), 800 * 480);
    QPainter* painter = sprite.startPainting();
    // Source mode replaces the pixels instead of blending the translucent colour into them; on the
    // screen the colour must then appear with full alpha.
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->fillRect(0, 0, 16, 8, QColor(0x10, 0x20, 0x30, 0x40));
    sprite.finishPainting();
    // Moved to (0, 0), so all 16 * 8 = 128 pixels are seen; clipping would leave 13 * 5 = 65.
    sprite.draw(-3, -3);
    QCOMPARE(stored(0, 0), 0xFF102030u);
    QCOMPARE(countScreen(0xFF102030u), 128);
    sprite.drawCentered(8, 4);
    QCOMPARE(countScreen(0xFF102030u), 128);
    // 790 + 16 = 806 is past the right edge of 800, so nothing is drawn.
    sprite.draw(790, 0);
    QCOMPARE(countScreen(0xFF102030u), 128);
}

void TestSprites::triangleStopsAboveLastRow()
{
    uint32_t* source = g_FrameBuffer.allocate(800 * 20);
    std::fill_n(source, 800 * 20, Face);
    QPoint triangle[] = {{0, 0}, {10, 10}, {0, 10}};
    polygonBlitAlpha(triangle, 3, source, 800, g_fb, 800, 0, 0, 0);
    for (int y = 0; y <= 10; ++y) {
        const int row = int(std::count(g_fb + y * 800, g_fb + y * 800 + 800, Face));
        // Row y is filled from x = 0 to y - 1, so row 3 has three pixels. The lowest row, y = 10,
        // belongs to the outline but is left empty.
        QCOMPARE(row, y < 10 ? y : 0);
    }
    QPoint degenerate[] = {{0, 0}, {10, 10}};
    // Two points enclose no area; the call only has to return.
    polygonBlitAlpha(degenerate, 2, source, 800, g_fb, 800, 0, 0, 0);
}

void TestSprites::polygonBlendsOverBackground()
{
    uint32_t* source = g_FrameBuffer.allocate(800 * 4);
    // Source and target share coordinates: this pixel lands at (1, 1). The three alphas cover
    // nothing, full and half. The background to blend with is the colour passed in, not what the
    // screen shows.
    source[800 + 1] = 0x00FFFFFFu;
    source[800 + 2] = 0xFF102030u;
    source[800 + 3] = 0x80FF0000u;
    QPoint square[] = {{1, 1}, {4, 1}, {4, 2}, {1, 2}};
    polygonBlit(square, 4, source, 800, g_fb, 800, 0x40, 0x50, 0x60);
    QCOMPARE(stored(1, 1), 0xFF405060u);
    QCOMPARE(stored(2, 1), 0xFF102030u);
    // (0xFF * 0x80 + 0x40 * 0x80) >> 8, (0x50 * 0x80) >> 8, (0x60 * 0x80) >> 8
    QCOMPARE(stored(3, 1), 0xFF9F2830u);
    // The right edge is exclusive: the square from 1 to 4 fills x 1 to 3.
    QCOMPARE(stored(4, 1), 0xFF010101u);
}

void TestSprites::polygonOutsideSurfaceIsDropped()
{
    uint32_t* source = g_FrameBuffer.allocate(100 * 100);
    // Taken from the pool right after the target block, to catch writes that run past it.
    uint32_t* guard = g_FrameBuffer.allocate(100);
    std::fill_n(source, 100 * 100, Face);
    std::fill_n(guard, 100, 0xDEADBEEFu);
    QPoint tall[] = {{0, 0}, {50, 150}, {0, 150}};
    // The screen is the source here and the 100 by 100 block the target. A polygon that leaves the
    // target on one side is dropped whole, so even its rows inside stay untouched.
    polygonBlitAlpha(tall, 3, g_fb, 800, source, 100, 1, 2, 3);
    QPoint wide[] = {{-10, 0}, {50, 50}, {0, 50}};
    polygonBlitAlpha(wide, 3, g_fb, 800, source, 100, 1, 2, 3);
    // The height of 4000000000 does not fit a 32-bit int, so edge differences taken in int would
    // overflow.
    QPoint huge[] = {{0, -2000000000}, {2000000000, 2000000000}, {0, 2000000000}};
    polygonBlitAlpha(huge, 3, source, 100, g_fb, 800, 1, 2, 3);
    QVERIFY(std::all_of(source, source + 100 * 100, [](uint32_t p) { return p == Face; }));
    QVERIFY(std::all_of(guard, guard + 100, [](uint32_t p) { return p == 0xDEADBEEFu; }));
    QCOMPARE(countScreen(0xFF010101u), 800 * 480);
}

void TestSprites::needleMatchesScanConversion()
{
    // A convex needle: every filled pixel lies inside the polygon's bounding box and
    // each row is one run.
    uint32_t* source = g_FrameBuffer.allocate(800 * 480);
    std::fill_n(source, 800 * 480, Face);
    QPoint needle[] = {{400, 100}, {406, 300}, {400, 310}, {394, 300}};
    polygonBlitAlpha(needle, 4, source, 800, g_fb, 800, 0, 0, 0);
    // QRect takes a size, so 13 by 211 covers x 394 to 406 and y 100 to 310, end points included.
    const QRect bounds(394, 100, 13, 211);
    for (int y = 0; y < 480; ++y) {
        int runs = 0;
        bool inside = false;
        for (int x = 0; x < 800; ++x) {
            const bool set = stored(x, y) == Face;
            if (set) {
                QVERIFY(bounds.contains(x, y));
                // Adds one only where a filled pixel follows an unfilled one, that is, at the
                // start of a run.
                runs += !inside;
            }
            inside = set;
        }
        QVERIFY(runs <= 1);
        // Even where the needle is far thinner than a pixel, about 0.06 at row 101, a pixel must
        // be set. The tip row and the rows from 300 down may be empty.
        if (y > 100 && y < 300)
            QCOMPARE(runs, 1);
    }
}

void TestSprites::proportionalScaling_data()
{
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("wide picture") << QSize(100, 50) << QSize(400, 100) << QSize(100, 25);
    // The scale is 50 / 400, and the width of 12.5 is cut to 12.
    QTest::newRow("tall picture") << QSize(100, 50) << QSize(100, 400) << QSize(12, 50);
    // A zero in the box or the picture leaves the size as it is.
    QTest::newRow("zero width") << QSize(100, 50) << QSize(0, 400) << QSize(0, 400);
    QTest::newRow("zero box") << QSize(0, 50) << QSize(10, 40) << QSize(10, 40);
    // 1 * 100 / 1000 would be 0; a side is kept at 1 or more.
    QTest::newRow("thin line") << QSize(100, 50) << QSize(1000, 1) << QSize(100, 1);
    // The products of these sides do not fit 32 bits.
    QTest::newRow("huge") << QSize(2147483647, 1) << QSize(1, 2147483647) << QSize(1, 1);
}

void TestSprites::proportionalScaling()
{
    QFETCH(QSize, box);
    QFETCH(QSize, size);
    QFETCH(QSize, expected);
    // Both go in as the picture size and come back as the scaled size.
    int w = size.width();
    int h = size.height();
    ::proportionalScaling(box.width(), box.height(), w, h);
    QCOMPARE(QSize(w, h), expected);
}

QUILLON_TEST(TestSprites)

} // namespace SpritesTest

#include "tst_sprites.moc"
