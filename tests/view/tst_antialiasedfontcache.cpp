/*
 * Checks the glyph surfaces and text output of AntialiasedFontCache against the pixels of a
 * virtual screen. A fresh screen filled with Pattern is built before each test function, so a
 * pixel that still holds Pattern counts as not drawn. Glyph surfaces and the screen may both be
 * rotated; glyphImage and logicalBlock map them back to logical order, which lets the tests
 * compare the two directly. The tests share globals such as g_fb and g_FrameBuffer.
 */
#include "testregistry.h"
#include "view/antialiasedfontcache.h"
#include "view/fastfont.h"
#include "view/vramsprite.h"
#include "viewtest.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <memory>

namespace AntialiasedFontCacheTest {

using namespace ViewTest;

namespace {

// Red and blue are zero, so the green channel alone tells how far a pixel lies between Background
// and Text.
const QColor Text(0, 100, 0);
const QColor Background(0, 0, 0);
constexpr uint32_t BackgroundPixel = 0xFF000000u;
constexpr uint32_t Pattern = 0xFF203040u;
const char* const Numeric = "0123456789-.";

void fillScreen(uint32_t colour)
{
    std::fill_n(g_fb, size_t(g_physical_screen_x_res) * g_physical_screen_y_res, colour);
}

// The graphics extent is set to the whole logical screen, and the fill comes last because it needs
// the buffer and sizes of the new screen. The caller holds the result for as long as it uses g_fb.
std::unique_ptr<VirtualFb> screen(int format)
{
    auto fb = makeScreen(format);
    g_graphics_width = g_screen_x_res;
    g_graphics_height = g_screen_y_res;
    fillScreen(Pattern);
    return fb;
}

// The logical w x h block at (x, y) of the draw buffer, whatever its rotation.
QImage logicalBlock(int x, int y, int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    const tagPitch pitch(g_physical_screen_x_res, g_physical_screen_y_res);
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            // rotateCoordsPitch changes its arguments in place, so each pixel starts from fresh
            // copies.
            int sx = x + i;
            int sy = y + j;
            rotateCoordsPitch(pitch, sx, sy);
            image.setPixel(i, j, g_fb[sy * g_physical_screen_x_res + sx]);
        }
    }
    return image;
}

// The glyph's pixels in logical order.
QImage glyphImage(const AntialiasedCharCache* glyph)
{
    QImage image(glyph->getWidth(), glyph->getHeight(), QImage::Format_ARGB32);
    // pitch.pitch is the row length of the stored surface, which on a quarter-turned screen is the
    // glyph's height rather than its width. The surface must not be null.
    const tagPitch& pitch = glyph->getPitch();
    for (int j = 0; j < glyph->getHeight(); ++j) {
        for (int i = 0; i < glyph->getWidth(); ++i) {
            int sx = i;
            int sy = j;
            rotateCoordsPitch(pitch, sx, sy);
            image.setPixel(i, j, glyph->getSurface()[sy * pitch.pitch + sx]);
        }
    }
    return image;
}

} // namespace

class TestAntialiasedFontCache : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initSettingsOnce(); }
    void init() { m_fb = screen(0); }
    void cleanup()
    {
        // Restored here rather than in penBySize, because a failed check returns from a test
        // function at once.
        g_EnabledGradienFonts = true;
        m_fb.reset();
    }

    void drawsOnlyListedCharacters();
    void emptyListMeasuresWithFontMetrics();
    void penBySize_data();
    void penBySize();
    void keyLeavesBackgroundAroundOutlines();
    void recolouringKeepsSurfaces();
    void verticalScreenDrawsUpright_data();
    void verticalScreenDrawsUpright();
    void exhaustedPoolDrawsNothing();
    void glyphsAtSurfaceEdgeStayInside();

private:
    std::unique_ptr<VirtualFb> m_fb;
};

// A character outside the list has no glyph, takes no width and leaves no gap: "1a2" measures and
// draws exactly like "12". The list names '0' twice, so a repeated character must be accepted too.
void TestAntialiasedFontCache::drawsOnlyListedCharacters()
{
    std::unique_ptr<AntialiasedFontCache> font(
        AntialiasedFontCache::createFont(Qt::white, Background, 24, "0123456789-.0"));
    QCOMPARE(font->getSize(), 24);
    QCOMPARE(font->getColor(), QColor(Qt::white));
    QVERIFY(!font->getChar('a'));
    const int w1 = font->getChar('1')->getWidth();
    const int w2 = font->getChar('2')->getWidth();
    QVERIFY(w1 > 0 && w2 > 0);
    QCOMPARE(font->getTextWidth("12"), w1 + w2);
    QCOMPARE(font->getTextWidth("1a2"), w1 + w2);
    QCOMPARE(font->getTextWidth(nullptr), 0);

    font->drawText(100, 100, "12");
    const QImage plain = logicalBlock(0, 0, 800, 480);
    QVERIFY(int(std::count(g_fb, g_fb + 800 * 480, Pattern)) < 800 * 480);
    fillScreen(Pattern);
    font->drawText(100, 100, "1a2");
    QVERIFY(logicalBlock(0, 0, 800, 480) == plain);
}

// Measuring and drawing are separate here: the width comes from the font metrics, while drawText
// must leave all 384000 screen pixels alone.
void TestAntialiasedFontCache::emptyListMeasuresWithFontMetrics()
{
    std::unique_ptr<AntialiasedFontCache> font(AntialiasedFontCache::createFont(Qt::white, Background, 18, ""));
    QCOMPARE(font->getTextWidth("abc"), QFontMetrics(meterFont(18)).horizontalAdvance("abc"));
    QVERIFY(font->getTextWidth("abc") > 0);
    font->drawText(10, 10, "abc");
    QCOMPARE(int(std::count(g_fb, g_fb + 800 * 480, Pattern)), 800 * 480);
}

// Sizes 20 and 21 lie on either side of the change from solid to gradient pen; with the switch
// off, size 21 stays solid.
void TestAntialiasedFontCache::penBySize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("gradient");
    QTest::newRow("20 solid") << 20 << true << false;
    QTest::newRow("21 gradient") << 21 << true << true;
    QTest::newRow("21 switched off") << 21 << false << false;
    QTest::newRow("48 gradient") << 48 << true << true;
}

// The solid pen blends between background and text colour; the gradient's
// lighter stop gives pixels brighter than the text colour.
void TestAntialiasedFontCache::penBySize()
{
    QFETCH(int, size);
    QFETCH(bool, enabled);
    QFETCH(bool, gradient);
    g_EnabledGradienFonts = enabled;
    std::unique_ptr<AntialiasedFontCache> font(AntialiasedFontCache::createFont(Text, Background, size, "8"));
    const QImage glyph = glyphImage(font->getChar('8'));
    int brighter = 0;
    int edges = 0;
    for (int y = 0; y < glyph.height(); ++y) {
        for (int x = 0; x < glyph.width(); ++x) {
            const QRgb p = glyph.pixel(x, y);
            // With a text green of 100, a value of 130 counts as brighter, 50 as an edge, and 0 or
            // 100 as neither.
            brighter += qGreen(p) > Text.green() ? 1 : 0;
            edges += qGreen(p) > 0 && qGreen(p) < Text.green() ? 1 : 0;
            QCOMPARE(qAlpha(p), 255);
        }
    }
    QCOMPARE(brighter > 0, gradient);
    QVERIFY(edges > 0); // anti-aliased either way
}

void TestAntialiasedFontCache::keyLeavesBackgroundAroundOutlines()
{
    std::unique_ptr<AntialiasedFontCache> font(AntialiasedFontCache::createFont(Qt::white, Background, 30, "8"));
    const AntialiasedCharCache* glyph = font->getChar('8');
    QCOMPARE(glyph->getColorKey(), BackgroundPixel);
    const QImage pixels = glyphImage(glyph);
    const int x = 200;
    const int y = 100;

    // The keyed draw must come first: it needs Pattern still lying under the glyph, which the
    // opaque draw below overwrites.
    glyph->drawOffscreen(g_fb, m_defaultPitch, x, y);
    const QImage keyed = logicalBlock(x, y, glyph->getWidth(), glyph->getHeight());
    int kept = 0;
    for (int j = 0; j < pixels.height(); ++j) {
        for (int i = 0; i < pixels.width(); ++i) {
            const uint32_t p = pixels.pixel(i, j);
            QCOMPARE(uint32_t(keyed.pixel(i, j)), p == BackgroundPixel ? Pattern : p);
            kept += p == BackgroundPixel ? 1 : 0;
        }
    }
    QVERIFY(kept > 0);

    glyph->drawOffscreenNonTransparent(g_fb, m_defaultPitch, x, y);
    QVERIFY(logicalBlock(x, y, glyph->getWidth(), glyph->getHeight()) == pixels);
}

// updateFont must redraw into the surfaces it has: the same address and an unchanged pool total
// show that nothing was allocated anew, and the colour key follows the new background.
void TestAntialiasedFontCache::recolouringKeepsSurfaces()
{
    std::unique_ptr<AntialiasedFontCache> font(AntialiasedFontCache::createFont(Qt::white, Background, 18, "12"));
    const uint32_t* surface = font->getChar('1')->getSurface();
    const int allocated = g_FrameBuffer.allocated();
    font->updateFont(Qt::red, QColor(0, 0, 255));
    QCOMPARE(font->getChar('1')->getSurface(), surface);
    QCOMPARE(g_FrameBuffer.allocated(), allocated);
    QCOMPARE(font->getColor(), QColor(Qt::red));
    QCOMPARE(font->getChar('1')->getColorKey(), 0xFF0000FFu);
    const QImage pixels = glyphImage(font->getChar('1'));
    // A 32-bit QImage has no padding between rows, so the pixels can be scanned as one array.
    QVERIFY(std::any_of(reinterpret_cast<const QRgb*>(pixels.constBits()),
                        reinterpret_cast<const QRgb*>(pixels.constBits()) + pixels.width() * pixels.height(),
                        [](QRgb p) { return p == 0xFFFF0000u; }));
}

void TestAntialiasedFontCache::verticalScreenDrawsUpright_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("quarter turn") << 1;
    QTest::newRow("three quarter turn") << 10;
}

// Text drawn on an unrotated screen serves as the reference for the rotated one. The compared
// block has a margin of 10 pixels on each side, so stray pixels around the text show up as well.
void TestAntialiasedFontCache::verticalScreenDrawsUpright()
{
    QFETCH(int, format);
    std::unique_ptr<AntialiasedFontCache> flat(AntialiasedFontCache::createFont(Qt::white, Background, 24, "47"));
    flat->drawText(20, 30, "474");
    const int width = flat->getTextWidth("474");
    const int height = flat->getChar('4')->getHeight();
    const QImage expected = logicalBlock(10, 20, width + 20, height + 20);

    // Assigning directly would build the new screen before destroying the old one, so the old one
    // is released first.
    m_fb.reset();
    m_fb = screen(format);
    QVERIFY(g_screen_rotate == 1 || g_screen_rotate == 3);
    std::unique_ptr<AntialiasedFontCache> turned(
        AntialiasedFontCache::createFont(Qt::white, Background, 24, "47"));
    const AntialiasedCharCache* glyph = turned->getChar('4');
    QCOMPARE(glyph->getPitch().pitch, glyph->getHeight());
    QCOMPARE(glyph->getPitch().height, glyph->getWidth());
    turned->drawText(20, 30, "474");
    QVERIFY(logicalBlock(10, 20, width + 20, height + 20) == expected);
}

void TestAntialiasedFontCache::exhaustedPoolDrawsNothing()
{
    // Halving the request from 2^26 down to 1, and repeating each size until it fails, leaves no
    // room for even the smallest allocation.
    for (int n = 1 << 26; n > 0; n /= 2) {
        while (g_FrameBuffer.allocate(n)) {
        }
    }
    std::unique_ptr<AntialiasedFontCache> font(AntialiasedFontCache::createFont(Qt::white, Background, 24, "12"));
    QVERIFY(!font->getChar('1')->getSurface());
    QVERIFY(font->getChar('1')->getWidth() > 0);
    font->drawText(10, 10, "12");
    font->getChar('2')->drawOffscreenNonTransparent(g_fb, m_defaultPitch, 10, 10);
    QCOMPARE(int(std::count(g_fb, g_fb + 800 * 480, Pattern)), 800 * 480);
}

void TestAntialiasedFontCache::glyphsAtSurfaceEdgeStayInside()
{
    constexpr uint32_t Guard = 0xFFABCDEFu;
    std::unique_ptr<AntialiasedFontCache> font(AntialiasedFontCache::createFont(Qt::white, Background, 40, "8"));
    VramSprite sprite(30, 30, BackgroundPixel, nullptr);
    // Taken straight after the sprite, with the font already built, so no glyph surface is
    // allocated between them. The guard values are there to show a write past the sprite's end.
    uint32_t* after = g_FrameBuffer.allocate(256);
    QVERIFY(after);
    std::fill_n(after, 256, Guard);
    std::fill_n(sprite.getVram(), 30 * 30, BackgroundPixel);
    // Starts 5 rows above the sprite and, at x 20 of 30, leaves only 10 columns, so the text is
    // cut at the top and right.
    font->drawTextSprite(&sprite, 20, -5, "88");
    QVERIFY(std::any_of(sprite.getVram(), sprite.getVram() + 900, [](uint32_t p) { return p != BackgroundPixel; }));
    QVERIFY(std::all_of(after, after + 256, [](uint32_t p) { return p == Guard; }));

    font->drawText(785, 440, "88");
    QVERIFY(std::all_of(after, after + 256, [](uint32_t p) { return p == Guard; }));
    // The part of the text that can lie on the 800 x 480 screen: 800 - 785 = 15 columns and 480 -
    // 440 = 40 rows.
    const QImage corner = logicalBlock(785, 440, 15, 40);
    bool drawn = false;
    for (int j = 0; j < 40; ++j)
        for (int i = 0; i < 15; ++i)
            drawn = drawn || corner.pixel(i, j) != Pattern;
    QVERIFY(drawn);
}

QUILLON_TEST(TestAntialiasedFontCache)

} // namespace AntialiasedFontCacheTest

#include "tst_antialiasedfontcache.moc"
