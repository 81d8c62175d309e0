/*
 * Tests the drawing and copying functions on the screen buffer and on offscreen surfaces from the
 * pool, in four screen rotations. Callers give logical coordinates, the functions turn them into
 * stored ones, and the tests read the stored pixels back. Results are compared with fixed
 * rectangles, with a second drawing in another rotation, or with QPainter. Guard blocks behind the
 * surfaces show writes that go too far. The clip rectangle and the screen are global state, so
 * cleanup resets both after each test.
 */
#include "testregistry.h"
#include "testsupport.h"
#include "view/vramsprite.h"
#include "viewtest.h"

#include <QPainter>
#include <QTest>
#include <QTransform>

#include <algorithm>
#include <vector>

namespace Sm502Test {

using namespace ViewTest;

namespace {

// The four bytes all differ, so a swapped channel would not go unnoticed.
constexpr uint32_t Colour = 0xFF12AB34u;

// Bounding box and count of the stored pixels equal to colour.
QRect paintedBox(uint32_t colour, int* count)
{
    // The box starts out null, and uniting a null QRect with another gives the other one. With no
    // match the result stays null and the count is 0. A box alone does not show holes, so callers
    // compare the count with width times height.
    QRect box;
    *count = 0;
    for (int y = 0; y < g_physical_screen_y_res; ++y)
        for (int x = 0; x < g_physical_screen_x_res; ++x)
            if (stored(x, y) == colour) {
                box |= QRect(x, y, 1, 1);
                ++*count;
            }
    return box;
}

tagPitch screenRecord()
{
    return tagPitch(g_physical_screen_x_res, g_physical_screen_y_res);
}

// Record of a logical w x h surface in the screen's orientation.
tagPitch surfaceRecord(int w, int h)
{
    // Rotations 1 and 3 exchange the axes, so a logical 60 x 50 surface is stored with a pitch of
    // 50 and a height of 60. The number of pixels stays the same, and so does the size to
    // allocate.
    const bool vertical = g_screen_rotate == 1 || g_screen_rotate == 3;
    return vertical ? tagPitch(h, w) : tagPitch(w, h);
}

// The logical clip rectangle in stored coordinates.
void setLogicalClip(int x0, int y0, int x1, int y1)
{
    const int P = g_physical_screen_x_res;
    const int H = g_physical_screen_y_res;
    // The right and bottom edges are exclusive, so a mirrored axis swaps its two limits and needs
    // no - 1. In rotation 1 with P = 480, the logical clip (10, 20) to (30, 50) becomes (430, 10)
    // to (460, 30): y from 20 to 49 is stored in columns 459 down to 430.
    switch (g_screen_rotate) {
    case 1:
        deSetClipRectangle(P - y1, x0, P - y0, x1);
        break;
    case 2:
        deSetClipRectangle(P - x1, H - y1, P - x0, H - y0);
        break;
    case 3:
        deSetClipRectangle(y0, x0, y1, x1);
        break;
    default:
        deSetClipRectangle(x0, y0, x1, y1);
    }
}

// Despite the name the picture is noise: each pixel is one word from the generator, alpha
// included. The same seed gives the same picture.
QImage gradientImage(int w, int h, uint32_t seed)
{
    QImage image(w, h, QImage::Format_ARGB32);
    Random random(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, random.next());
    return image;
}

// A random scene in logical coordinates; the same seed draws the same picture in
// every rotation.
void drawScene(uint32_t seed)
{
    // Every position comes from r and from the logical size, so two screens match only if W and H
    // are equal and both runs take the same numbers in the same order. A new draw from r shifts
    // everything after it, in both runs alike.
    Random r(seed);
    const int W = g_screen_x_res;
    const int H = g_screen_y_res;
    auto colour = [&] { return 0xFF000000u | (r.next() & 0xFFFFFF); };

    // The sprite and the offscreen surface are drawn with logical coordinates too, so their
    // contents go through the rotation before they are copied to the screen.
    VramSprite sprite(40, 30, 0xFF000000u, nullptr);
    QPainter* painter = sprite.startPainting();
    painter->fillRect(0, 0, 40, 30, Qt::black);
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::yellow);
    painter->drawEllipse(2, 3, 30, 20);
    painter->fillRect(30, 0, 10, 5, Qt::red);
    sprite.finishPainting();

    const tagPitch offRecord = surfaceRecord(60, 50);
    uint32_t* off = g_FrameBuffer.allocate(60 * 50);
    // The surface is filled first, so that no pixel left from earlier use of the pool gets into
    // the picture. The same black is the colour key in case 11, where these pixels are skipped.
    fillRectOffscreen(off, offRecord, 0, 0, 60, 50, 0xFF000000u);
    fillRectOffscreen(off, offRecord, 5, 5, 20, 10, 0xFF00FF00u);
    drawLineOffscreen(off, offRecord, 0, 49, 59, 3, int(0xFFFF00FFu));
    drawRectOffscreen(off, offRecord, 1, 1, 58, 48, 0xFF0000FFu);
    drawPatternVLineOffscreen(off, offRecord, 40, 2, 47, int(0xFFFFFFFFu), 0x0F0F0F0F);
    setPixelOffscreen(off, offRecord, 59, 0, 0xFFABCDEFu);

    const QImage picture = gradientImage(50, 40, seed);
    const uint32_t* pictureBits = reinterpret_cast<const uint32_t*>(picture.constBits());

    for (int i = 0; i < 120; ++i) {
        // range includes both ends, so the twelve cases 0 to 11 can all occur.
        switch (r.range(0, 11)) {
        case 0: {
            // The size is limited by what is left after x and y, so the rectangle stays on the
            // screen and may touch its far edge. A width or height of 0 is possible.
            const int x = r.range(0, W - 1), y = r.range(0, H - 1);
            fillRect(x, y, r.range(0, W - x), r.range(0, H - y), colour());
            break;
        }
        case 1:
            setPixel(r.range(0, W - 1), r.range(0, H - 1), colour());
            break;
        case 2:
            // The ends may lie up to 50 pixels outside, so cutting a line at the border has to
            // agree between rotations as well.
            drawLine(r.range(-50, W + 50), r.range(-50, H + 50), r.range(-50, W + 50), r.range(-50, H + 50),
                     int(colour()));
            break;
        case 3: {
            const int x = r.range(0, W - 2), y = r.range(0, H - 2);
            drawRect(x, y, r.range(1, W - x), r.range(1, H - y), colour());
            break;
        }
        case 4:
            drawPatternHLine(r.range(0, W - 1), r.range(0, H - 1), r.range(0, W - 1), int(colour()), int(r.next()));
            break;
        case 5:
            drawPatternVLine(r.range(0, W - 1), r.range(0, H - 1), r.range(0, H - 1), int(colour()), int(r.next()));
            break;
        case 6:
            // The sprite may hang over the left and top edges by 10 pixels, which covers cutting
            // with a negative origin.
            sprite.draw(r.range(-10, W - 40), r.range(-10, H - 30));
            break;
        case 7:
            // The part stays inside the 40 x 30 sprite: 20 + 20 = 40 across and 15 + 15 = 30 down.
            sprite.drawRegionNonTransparent(r.range(0, W - 20), r.range(0, H - 20), 20, 15, r.range(0, 20),
                                            r.range(0, 15));
            break;
        case 8:
            copyQtPixelsToVram(g_fb, screenRecord(), r.range(0, W - 50), r.range(0, H - 40), 50, 40, pictureBits,
                               tagPitch(50, 40), 0, 0);
            break;
        // The part stays inside the 50 x 40 picture: an offset of 20 plus 30 gives 50, and 10 plus
        // 30 gives 40.
        case 9:
            copyQtPixelsToVramTransparent(g_fb, screenRecord(), r.range(0, W - 30), r.range(0, H - 30), 30, 30,
                                          pictureBits, 50, r.range(0, 20), r.range(0, 10));
            break;
        case 10:
            copyOffscreen(g_fb, screenRecord(), r.range(0, W - 60), r.range(0, H - 50), 60, 50, off, offRecord, 0,
                          0);
            break;
        case 11: {
            const int x0 = r.range(0, W / 2), y0 = r.range(0, H / 2);
            // The drawing functions expect the clip in stored coordinates, so the logical
            // rectangle is converted first. It is cleared again at the end of the case, or it
            // would cut the drawings that follow.
            setLogicalClip(x0, y0, x0 + r.range(0, W / 2), y0 + r.range(0, H / 2));
            copyOffscreenTransparent(g_fb, screenRecord(), r.range(0, W - 60), r.range(0, H - 50), 60, 50, off,
                                     offRecord, 0, 0, 0xFF000000u);
            fillRect(r.range(0, W - 10), r.range(0, H - 10), 10, 10, colour());
            deClearClipRectangle();
            break;
        }
        }
    }
}

} // namespace

class TestSm502 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initSettingsOnce(); }
    void cleanup();

    void mapping_data();
    void mapping();
    void fillRejectsWithoutDrawing_data();
    void fillRejectsWithoutDrawing();
    void lineIsClampedAndFollowsBresenham();
    void patternRepeatsEvery32Pixels();
    void clipAppliesToFillsAndCopies();
    void colourKeySkipsOnlyTheKey();
    void blendRoundsLikeIntegerDivision();
    void uploadForcesOpaque();
    void copiesWithNegativeArgumentsAreDropped();
    void copiesAreCutToBothSurfaces();
    void randomArgumentsStayInsideSurfaces();
    void rotationInvariance_data();
    void rotationInvariance();
    void opaqueFillsAndCopiesMatchQPainter();
    void smallHelpers();

private:
    // Creating a screen deletes the previous widget, so m_fb has to be reset before makeScreen is
    // called again. A plain assignment would build the new screen first and then delete the old
    // widget a second time.
    std::unique_ptr<VirtualFb> m_fb;
};

// Qt Test runs this after each test function and each data row, also after a failed check, so a
// clip left set cannot reach the next test.
void TestSm502::cleanup()
{
    deClearClipRectangle();
    m_fb.reset();
}

void TestSm502::mapping_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("fill");
    QTest::addColumn<QRect>("logical");
    QTest::addColumn<QRect>("expected");
    // The number in a row's name is the rotation, not the format: format 9 is used for rotation 2
    // and format 10 for rotation 3.
    QTest::newRow("0 pixel") << 0 << false << QRect(3, 4, 1, 1) << QRect(3, 4, 1, 1);
    QTest::newRow("0 fill") << 0 << true << QRect(10, 20, 30, 40) << QRect(10, 20, 30, 40);
    QTest::newRow("1 pixel origin") << 1 << false << QRect(0, 0, 1, 1) << QRect(479, 0, 1, 1);
    // In rotation 1 a logical (x, y) is stored at (479 - y, x). A fill is placed by its far edge,
    // so a height of 20 at y = 0 starts in column 480 - 0 - 20 = 460, and width and height change
    // places.
    QTest::newRow("1 fill origin") << 1 << true << QRect(0, 0, 10, 20) << QRect(460, 0, 20, 10);
    QTest::newRow("1 fill") << 1 << true << QRect(100, 50, 30, 40) << QRect(390, 100, 40, 30);
    QTest::newRow("2 pixel origin") << 9 << false << QRect(0, 0, 1, 1) << QRect(479, 271, 1, 1);
    QTest::newRow("2 fill origin") << 9 << true << QRect(0, 0, 1, 1) << QRect(479, 271, 1, 1);
    // In rotation 2 both axes are mirrored on 480 x 272 pixels: 480 - 10 - 30 = 440 and 272 - 20 -
    // 40 = 212.
    QTest::newRow("2 fill") << 9 << true << QRect(10, 20, 30, 40) << QRect(440, 212, 30, 40);
    // Rotation 3 exchanges x and y without mirroring, so (5, 7) is stored at (7, 5).
    QTest::newRow("3 pixel") << 10 << false << QRect(5, 7, 1, 1) << QRect(7, 5, 1, 1);
    QTest::newRow("3 fill") << 10 << true << QRect(10, 20, 30, 40) << QRect(20, 10, 40, 30);
}

void TestSm502::mapping()
{
    QFETCH(int, format);
    QFETCH(bool, fill);
    QFETCH(QRect, logical);
    QFETCH(QRect, expected);
    m_fb = makeScreen(format);
    clearScreen(0u);
    if (fill)
        fillRect(logical.x(), logical.y(), logical.width(), logical.height(), Colour);
    else
        setPixel(logical.x(), logical.y(), Colour);
    int count = 0;
    // Box and count together prove that the rectangle is filled without gaps and that no other
    // pixel has the colour.
    QCOMPARE(paintedBox(Colour, &count), expected);
    QCOMPARE(count, expected.width() * expected.height());
    // The offscreen form maps a surface of the screen's shape the same way.
    std::vector<uint32_t> surface(size_t(g_physical_screen_x_res) * g_physical_screen_y_res, 0);
    if (fill)
        fillRectOffscreen(surface.data(), screenRecord(), logical.x(), logical.y(), logical.width(),
                          logical.height(), Colour);
    else
        setPixelOffscreen(surface.data(), screenRecord(), logical.x(), logical.y(), Colour);
    // The surface starts at 0 like the cleared screen, so the comparison also covers pixels that
    // must stay untouched.
    QVERIFY(std::equal(surface.begin(), surface.end(), g_fb));
}

void TestSm502::fillRejectsWithoutDrawing_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    // What the screen and the 10 x 10 surface report, in stored coordinates; an empty
    // rectangle inside the screen is no refusal there.
    QTest::addColumn<QString>("screenRefusal");
    QTest::addColumn<QString>("surfaceRefusal");
    // An empty rectangle is refused here because its origin, x = 800, is already off the screen.
    // The next row starts inside the screen and is accepted there, but lies outside the 10 x 10
    // surface.
    QTest::newRow("empty at the right edge") << 0 << 800 << 0 << 0 << 10 << "800 0 0 10" << "800 0 0 10";
    QTest::newRow("empty inside") << 0 << 100 << 100 << 0 << 10 << "" << "100 100 0 10";
    QTest::newRow("overhanging") << 0 << 790 << 0 << 20 << 10 << "790 0 20 10" << "790 0 20 10";
    QTest::newRow("negative origin") << 0 << -1 << 0 << 5 << 5 << "-1 0 5 5" << "-1 0 5 5";
    QTest::newRow("negative width") << 0 << 10 << 10 << -5 << 5 << "10 10 -5 5" << "10 10 -5 5";
    // In 32 bits the sum of origin and size would wrap to -1296 and seem to end before the edge.
    // The range check has to hold for such values.
    QTest::newRow("huge") << 0 << 2147483000 << 2147483000 << 2147483000 << 2147483000
                          << "2147483000 2147483000 2147483000 2147483000"
                          << "2147483000 2147483000 2147483000 2147483000";
    QTest::newRow("huge size") << 0 << 1 << 1 << 2147483647 << 2147483647 << "1 1 2147483647 2147483647"
                               << "1 1 2147483647 2147483647";
    // The stored x is width - y - h: 480 - 470 - 20 = -10 on the screen and 10 - 470 - 20 = -480
    // on the surface. The report shows the rectangle after rotation, with width and height
    // exchanged.
    QTest::newRow("rotated overhanging") << 1 << 0 << 470 << 10 << 20 << "-10 0 20 10" << "-480 0 20 10";
    // Mirrored x is 480 + 3 - 10 = 473 on the screen and 10 + 3 - 10 = 3 on the surface. Both
    // overhang on the right, since the negative logical x is mirrored to that side.
    QTest::newRow("mirrored overhanging") << 9 << -3 << 0 << 10 << 10 << "473 262 10 10" << "3 0 10 10";
}

void TestSm502::fillRejectsWithoutDrawing()
{
    QFETCH(int, format);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(QString, screenRefusal);
    QFETCH(QString, surfaceRefusal);
    m_fb = makeScreen(format);
    clearScreen(0u);
    TestSupport::StdoutCapture screenOutput;
    fillRect(x, y, w, h, Colour);
    // An empty expectation means that nothing at all may be printed.
    QCOMPARE(screenOutput.text(),
             screenRefusal.isEmpty() ? QString() : QStringLiteral("rect out of range: %1\n").arg(screenRefusal));
    int count = 0;
    paintedBox(Colour, &count);
    QCOMPARE(count, 0);
    uint32_t* surface = g_FrameBuffer.allocate(100);
    // The pool does not promise cleared pixels, so the surface is set to 0 before the check for
    // stray writes.
    std::fill_n(surface, 100, 0u);
    TestSupport::StdoutCapture surfaceOutput;
    fillRectOffscreen(surface, tagPitch(10, 10), x, y, w, h, Colour);
    QCOMPARE(surfaceOutput.text(), QStringLiteral("offscreen rect out of range: %1\n").arg(surfaceRefusal));
    QVERIFY(std::all_of(surface, surface + 100, [](uint32_t p) { return p == 0; }));
}

void TestSm502::lineIsClampedAndFollowsBresenham()
{
    m_fb = makeScreen(0);
    clearScreen(0u);
    // Both ends lie outside and are brought to 0 and 799, so the line covers the whole row.
    drawLine(-5, 10, 1000, 10, int(Colour));
    int count = 0;
    QCOMPARE(paintedBox(Colour, &count), QRect(0, 10, 800, 1));
    QCOMPARE(count, 800);

    clearScreen(0u);
    drawLine(0, 0, 5, 2, int(Colour));
    // The ideal heights at x = 1 to 4 are 0.4, 0.8, 1.2 and 1.6, which round to 0, 1, 1 and 2. The
    // count of 6 makes sure there is one pixel per column.
    const QPoint expected[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}};
    for (const QPoint& p : expected)
        QCOMPARE(stored(p.x(), p.y()), Colour);
    paintedBox(Colour, &count);
    QCOMPARE(count, 6);

    // Offscreen lines clamp in stored coordinates and ignore the clip.
    uint32_t* surface = g_FrameBuffer.allocate(20 * 10);
    std::fill_n(surface, 200, 0u);
    // With this clip only pixel (0, 0) could be drawn. That all 20 pixels of row 4 appear, at
    // index 80 to 99, shows that the clip has no effect on the offscreen line.
    deSetClipRectangle(0, 0, 1, 1);
    drawLineOffscreen(surface, tagPitch(20, 10), -7, 4, 100, 4, int(Colour));
    QVERIFY(std::all_of(surface + 80, surface + 100, [](uint32_t p) { return p == Colour; }));
    QCOMPARE(int(std::count(surface, surface + 200, Colour)), 20);
}

void TestSm502::patternRepeatsEvery32Pixels()
{
    m_fb = makeScreen(0);
    clearScreen(0u);
    // The ends are given from right to left and still cover pixels 100 to 139. The pattern is used
    // from its lowest bit: bits 0 to 7 and 16 to 23 are set, and pixels 32 to 39 use bits 0 to 7
    // again.
    drawPatternHLine(139, 5, 100, int(Colour), 0x00FF00FF);
    for (int i = 0; i < 40; ++i) {
        const bool set = (i < 8) || (i >= 16 && i < 24) || (i >= 32);
        QCOMPARE(stored(100 + i, 5) == Colour, set);
    }
    uint32_t* surface = g_FrameBuffer.allocate(50 * 50);
    std::fill_n(surface, 2500, 0u);
    drawPatternVLineOffscreen(surface, tagPitch(50, 50), 3, 0, 39, int(Colour), 0x00FF00FF);
    for (int i = 0; i < 40; ++i) {
        const bool set = (i < 8) || (i >= 16 && i < 24) || (i >= 32);
        QCOMPARE(surface[i * 50 + 3] == Colour, set);
    }
    drawHLineOffscreen(surface, tagPitch(50, 50), 0, 45, 49, int(Colour));
    QVERIFY(std::all_of(surface + 45 * 50, surface + 46 * 50, [](uint32_t p) { return p == Colour; }));
    // A line that leaves the surface draws the part on it and reports the rest once.
    TestSupport::StdoutCapture capture;
    // A pattern of -1 has all bits set and gives a solid line. Pixels 790 to 799 are drawn, and
    // only the first one outside, 800, is reported.
    drawPatternHLine(790, 7, 900, int(Colour), -1);
    QCOMPARE(capture.text(), QStringLiteral("pixel out of range: 800 7\n"));
    for (int x = 700; x < 800; ++x)
        QCOMPARE(stored(x, 7) == Colour, x >= 790);
}

void TestSm502::clipAppliesToFillsAndCopies()
{
    m_fb = makeScreen(0);
    clearScreen(0u);
    deSetClipRectangle(0, 0, 800, 400);
    // The bottom edge is exclusive: row 399 is the last one inside a clip that ends at 400.
    QVERIFY(testClipRectangle(0, 399));
    QVERIFY(!testClipRectangle(0, 400));
    fillRect(0, 390, 800, 20, Colour);
    int count = 0;
    // Of rows 390 to 409 only those up to 399 remain, which makes 10 * 800 = 8000 pixels.
    QCOMPARE(paintedBox(Colour, &count), QRect(0, 390, 800, 10));
    QCOMPARE(count, 8000);
    setPixel(5, 450, 0xFF000001u);
    QCOMPARE(stored(5, 450), 0u);

    uint32_t* source = g_FrameBuffer.allocate(100 * 100);
    uint32_t* target = g_FrameBuffer.allocate(100 * 100);
    std::fill_n(source, 10000, Colour);
    std::fill_n(target, 10000, 0u);
    // The clip applies to an offscreen target in that target's own coordinates, so a 40 x 40
    // square of the copy comes through.
    deSetClipRectangle(10, 20, 50, 60);
    copyOffscreenNonRotated(target, 100, 0, 0, 100, 100, source, 100, 0, 0);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            QCOMPARE(target[y * 100 + x] == Colour, x >= 10 && x < 50 && y >= 20 && y < 60);
    deClearClipRectangle();
    // Without a clip the test passes for points far outside the screen too, so it does not replace
    // a bounds check.
    QVERIFY(testClipRectangle(5000, 5000));
}

void TestSm502::colourKeySkipsOnlyTheKey()
{
    m_fb = makeScreen(0);
    const tagPitch record(16, 16);
    uint32_t* source = g_FrameBuffer.allocate(256);
    uint32_t* target = g_FrameBuffer.allocate(256);
    for (int i = 0; i < 256; ++i) {
        // Each third pixel gets the key. The others have a nonzero i in the low bits, so none of
        // them equals the key by accident.
        source[i] = i % 3 == 0 ? 0xFF000000u : 0xFF000000u | uint32_t(i);
        target[i] = 0xFFEEEEEEu;
    }
    copyOffscreenTransparent(target, record, 0, 0, 16, 16, source, record, 0, 0, 0xFF000000u);
    for (int i = 0; i < 256; ++i)
        QCOMPARE(target[i], i % 3 == 0 ? 0xFFEEEEEEu : source[i]);
    // The non-rotated form and the screen agree.
    clearScreen(0u);
    copyOffscreenTransparentNonRotated(g_fb, 800, 100, 100, 16, 16, source, 16, 0, 0, 0xFF000000u);
    // source[0] is the key, so the screen keeps its 0 there. That value differs from the key by
    // its alpha, which tells a skipped pixel from a copied one.
    QCOMPARE(stored(100, 100), 0u);
    QCOMPARE(stored(101, 100), source[1]);
}

void TestSm502::blendRoundsLikeIntegerDivision()
{
    m_fb = makeScreen(0);
    // Every pair of source alpha and channel value, over a destination channel that
    // varies with both, through the real upload.
    QImage picture(256, 256, QImage::Format_ARGB32);
    // Row a holds the source alpha and column c the channel value. Red, green and blue run
    // differently, so one pass covers three combinations per pixel.
    for (int a = 0; a < 256; ++a)
        for (int c = 0; c < 256; ++c)
            picture.setPixel(c, a, uint32_t(a) << 24 | uint32_t(c) << 16 | uint32_t(255 - c) << 8 | uint32_t(c ^ a));
    uint32_t* surface = g_FrameBuffer.allocate(256 * 256);
    for (int a = 0; a < 256; ++a)
        for (int c = 0; c < 256; ++c)
            surface[a * 256 + c] = 0xFF000000u | uint32_t((c * 7 + a) & 0xFF) << 16 | uint32_t(a) << 8 | uint32_t(c);
    // The blend overwrites its destination, so the old pixels are kept for working out the
    // expected result.
    std::vector<uint32_t> before(surface, surface + 65536);
    copyQtPixelsToVramNonRotatedTransparent(surface, 256, 0, 0, 256, 256,
                                            reinterpret_cast<const uint32_t*>(picture.constBits()), 256, 0, 0);
    int wrong = 0;
    for (int a = 0; a < 256; ++a)
        for (int c = 0; c < 256; ++c) {
            const uint32_t s = picture.pixel(c, a);
            const uint32_t d = before[size_t(a * 256 + c)];
            uint32_t expected = 0xFF000000u;
            for (int shift : {16, 8, 0}) {
                const uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
                // The division drops the remainder. For a = 128 and c = 1 the red values are 1 and
                // 135, so (1 * 128 + 135 * 127) / 255 = 17273 / 255 gives 67, where rounding to
                // nearest would give 68. The alpha of the result is always 0xFF.
                expected |= ((sc * uint32_t(a) + dc * (255u - uint32_t(a))) / 255u) << shift;
            }
            wrong += surface[a * 256 + c] != expected;
        }
    QCOMPARE(wrong, 0);
    // Half-transparent full red over black gives 0x80.
    uint32_t pixel = 0xFF000000u;
    const uint32_t red = 0x80FF0000u;
    // The target is a local variable outside the pool and the screen buffers, so the upload must
    // also work on memory that belongs to no known block. The red value is 255 * 128 / 255 = 128,
    // or 0x80.
    copyQtPixelsToVramNonRotatedTransparent(&pixel, 1, 0, 0, 1, 1, &red, 1, 0, 0);
    QCOMPARE(pixel, 0xFF800000u);
}

void TestSm502::uploadForcesOpaque()
{
    m_fb = makeScreen(1);
    const QImage picture = gradientImage(7, 5, 11);
    clearScreen(0u);
    copyQtPixelsToVram(g_fb, screenRecord(), 2, 3, 7, 5, reinterpret_cast<const uint32_t*>(picture.constBits()),
                       tagPitch(7, 5), 0, 0);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            int sx = 2 + x, sy = 3 + y;
            // rotateCoords changes its arguments in place from logical to stored coordinates,
            // which stored expects.
            rotateCoords(sx, sy);
            QCOMPARE(stored(sx, sy), picture.pixel(x, y) | 0xFF000000u);
        }
    int count = 0;
    paintedBox(0, &count);
    // Uploaded pixels have alpha 0xFF and can never be 0, so exactly 7 * 5 = 35 pixels may be
    // missing from the cleared screen.
    QCOMPARE(count, 480 * 800 - 35);
    // With a null target the call only has to return.
    copyQtPixelsToVram(nullptr, screenRecord(), 0, 0, 7, 5, reinterpret_cast<const uint32_t*>(picture.constBits()),
                       tagPitch(7, 5), 0, 0);
}

void TestSm502::copiesWithNegativeArgumentsAreDropped()
{
    m_fb = makeScreen(0);
    uint32_t* source = g_FrameBuffer.allocate(100);
    std::fill_n(source, 100, Colour);
    clearScreen(0u);
    TestSupport::StdoutCapture output;
    // Each of these calls breaks one rule: a negative x, a negative width and a negative y. The
    // whole copy is dropped and reported, rather than cut to the part that would fit.
    copyOffscreenNonRotated(g_fb, 800, -1, 0, 10, 10, source, 10, 0, 0);
    copyOffscreenNonRotated(g_fb, 800, 0, 0, -10, 10, source, 10, 0, 0);
    copyOffscreen(g_fb, screenRecord(), 0, -5, 10, 10, source, tagPitch(10, 10), 0, 0);
    QCOMPARE(output.text(),
             QStringLiteral("copyOffscreenNonRotated: out of range: dst_X: -1, dst_Y: 0, dst_width: 10, dst_height: 10\n"
                            "copyOffscreenNonRotated: out of range: dst_X: 0, dst_Y: 0, dst_width: -10, dst_height: 10\n"
                            "copyOffscreen: out of range: dst_X: 0, dst_Y: -5, dst_width: 10, dst_height: 10\n"));
    int count = 0;
    paintedBox(Colour, &count);
    QCOMPARE(count, 0);
    // The transparent form checks nothing but is cut to the surface.
    copyOffscreenTransparent(g_fb, screenRecord(), -3, -4, 10, 10, source, tagPitch(10, 10), 0, 0, 0);
    // Of the 10 x 10 block, 3 columns and 4 rows fall off the screen, so 7 x 6 pixels remain at
    // the origin. The key is 0, which does not occur in the source.
    QCOMPARE(paintedBox(Colour, &count), QRect(0, 0, 7, 6));
}

void TestSm502::copiesAreCutToBothSurfaces()
{
    m_fb = makeScreen(0);
    // The three blocks lie one after the other in the pool. A write past the end of a therefore
    // lands in b, and one past the end of b lands in guard.
    uint32_t* a = g_FrameBuffer.allocate(10 * 10);
    uint32_t* b = g_FrameBuffer.allocate(10 * 10);
    uint32_t* guard = g_FrameBuffer.allocate(64);
    std::fill_n(a, 100, 0u);
    std::fill_n(b, 100, Colour);
    std::fill_n(guard, 64, 0xDEADBEEFu);
    // A block hanging over the bottom right of a and reading past b's end.
    alphaCopy(a, 10, 5, 5, 50, 50, b, 10, 0, 0, false, 0);
    copyOffscreenNonRotated(b, 10, 0, 8, 10, 10, a, 10, 0, 0);
    copyQtPixelsToVramNonRotated(a, 10, 8, 8, 30, 30, b, 10, 0, 0);
    copyOffscreen(a, tagPitch(10, 10), 9, 9, 20, 20, b, tagPitch(10, 10), 0, 0);
    QVERIFY(std::all_of(guard, guard + 64, [](uint32_t p) { return p == 0xDEADBEEFu; }));
    // The first copy fills the lower right 5 x 5 pixels of a. The later copies into a stay inside
    // that corner, so the rest must still be 0.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            QCOMPARE(a[y * 10 + x] == 0u, x < 5 || y < 5);
    // A record larger than its block cannot reach the next block either.
    TestSupport::StdoutCapture output;
    // The rectangle fits the record of 10 x 30, but the block behind a has only 100 of those 300
    // pixels. The fill is refused as a whole, while the copy below is cut.
    fillRectOffscreen(a, tagPitch(10, 30), 0, 0, 10, 30, Colour);
    QCOMPARE(output.text(), QStringLiteral("offscreen rect out of range: 0 0 10 30\n"));
    copyOffscreen(a, tagPitch(10, 30), 0, 0, 10, 30, b, tagPitch(10, 10), 0, 0);
    QVERIFY(std::all_of(guard, guard + 64, [](uint32_t p) { return p == 0xDEADBEEFu; }));
}

// Refused arguments are reported on the standard output, kept out of the test's.
void TestSm502::randomArgumentsStayInsideSurfaces()
{
    TestSupport::StdoutCapture capture;
    // The four formats cover rotations 0, 1, 2 and 3, in this order.
    for (int format : {0, 1, 9, 10}) {
        m_fb.reset();
        m_fb = makeScreen(format);
        // Surfaces in the pool, each followed by a guard block.
        const int sizes[][2] = {{33, 17}, {64, 64}, {5, 90}};
        std::vector<uint32_t*> surfaces, guards;
        std::vector<tagPitch> records;
        for (const auto& size : sizes) {
            surfaces.push_back(g_FrameBuffer.allocate(size[0] * size[1]));
            records.push_back(tagPitch(size[0], size[1]));
            guards.push_back(g_FrameBuffer.allocate(32));
            std::fill_n(guards.back(), 32, 0xDEADBEEFu);
        }
        const QImage picture = gradientImage(20, 20, 5);
        const uint32_t* pictureBits = reinterpret_cast<const uint32_t*>(picture.constBits());
        // The seed is fixed for each format, so a failing sequence can be repeated.
        Random r(uint32_t(format) + 77);
        // The values mix four kinds: around the screen size, any int for overflow, close to 0 for
        // the edges, and small ones that often hit the surfaces.
        auto arg = [&] {
            switch (r.range(0, 3)) {
            case 0:
                return r.range(-40, 900);
            case 1:
                return int(r.next());
            case 2:
                return r.range(-2, 2);
            default:
                return r.range(0, 100);
            }
        };
        for (int i = 0; i < 6000; ++i) {
            // k and m may be equal, so copies within one surface, with source and target
            // overlapping, occur too.
            const int k = r.range(0, 2), m = r.range(0, 2);
            uint32_t* s = surfaces[size_t(k)];
            uint32_t* t = surfaces[size_t(m)];
            const tagPitch& sr = records[size_t(k)];
            const tagPitch& tr = records[size_t(m)];
            if (r.range(0, 3) == 0)
                deSetClipRectangle(arg(), arg(), arg(), arg());
            else
                deClearClipRectangle();
            switch (r.range(0, 17)) {
            case 0: fillRect(arg(), arg(), arg(), arg(), Colour); break;
            case 1: setPixel(arg(), arg(), Colour); break;
            case 2: drawLine(arg(), arg(), arg(), arg(), int(Colour)); break;
            case 3: drawRect(arg(), arg(), arg(), arg(), Colour); break;
            case 4: drawPatternHLine(arg(), arg(), arg(), int(Colour), arg()); break;
            case 5: drawPatternVLineOffscreen(t, tr, arg(), arg(), arg(), int(Colour), arg()); break;
            case 6: fillRectOffscreen(t, tr, arg(), arg(), arg(), arg(), Colour); break;
            case 7: drawLineOffscreen(t, tr, arg(), arg(), arg(), arg(), int(Colour)); break;
            case 8: drawRectOffscreen(t, tr, arg(), arg(), arg(), arg(), Colour); break;
            case 9: setPixelOffscreen(t, tr, arg(), arg(), Colour); break;
            case 10: alphaCopy(t, tr.pitch, arg(), arg(), arg(), arg(), s, sr.pitch, arg(), arg(), r.range(0, 1), 0); break;
            case 11: copyOffscreenNonRotated(g_fb, g_physical_screen_x_res, arg(), arg(), arg(), arg(), s, sr.pitch, arg(), arg()); break;
            case 12: copyOffscreenTransparentNonRotated(t, tr.pitch, arg(), arg(), arg(), arg(), g_fb, g_physical_screen_x_res, arg(), arg(), 0); break;
            case 13: copyOffscreen(t, tr, arg(), arg(), arg(), arg(), s, sr, arg(), arg()); break;
            case 14: copyOffscreenTransparent(g_fb, screenRecord(), arg(), arg(), arg(), arg(), s, sr, arg(), arg(), 0); break;
            case 15: copyQtPixelsToVram(t, tr, arg(), arg(), arg(), arg(), pictureBits, tagPitch(20, 20), arg(), arg()); break;
            case 16: copyQtPixelsToVramTransparent(g_fb, screenRecord(), arg(), arg(), arg(), arg(), s, sr.pitch, arg(), arg()); break;
            case 17: copyQtPixelsToVramNonRotatedTransparent(t, tr.pitch, arg(), arg(), arg(), arg(), s, sr.pitch, arg(), arg()); break;
            }
        }
        deClearClipRectangle();
        // The guards are checked once for each format, after all 6000 calls. A changed word shows
        // that some call wrote past its surface, but not which one.
        for (uint32_t* guard : guards)
            QVERIFY(std::all_of(guard, guard + 32, [](uint32_t p) { return p == 0xDEADBEEFu; }));
    }
}

void TestSm502::rotationInvariance_data()
{
    QTest::addColumn<int>("referenceFormat");
    QTest::addColumn<int>("rotatedFormat");
    QTest::addColumn<QTransform>("turnBack");
    // Rotation 1 stores the logical origin at the top right. Turning by -90 brings it back to the
    // top left.
    QTest::newRow("rotation 1") << 6 << 4 << QTransform().rotate(-90);
    QTest::newRow("rotation 2") << 5 << 9 << QTransform().rotate(180);
    // This matrix exchanges x and y. That is a mirroring, which no angle passed to rotate() could
    // produce.
    QTest::newRow("rotation 3") << 5 << 10 << QTransform(0, 1, 1, 0, 0, 0);
}

void TestSm502::rotationInvariance()
{
    QFETCH(int, referenceFormat);
    QFETCH(int, rotatedFormat);
    QFETCH(QTransform, turnBack);
    for (uint32_t seed : {1u, 2u, 3u}) {
        m_fb.reset();
        m_fb = makeScreen(referenceFormat);
        QCOMPARE(g_screen_rotate, 0);
        drawScene(seed);
        const QImage reference = storedDrawBuffer();
        m_fb.reset();
        m_fb = makeScreen(rotatedFormat);
        // drawScene takes its ranges from the logical size, so different sizes would give
        // different scenes and make the comparison meaningless.
        QCOMPARE(g_screen_x_res, reference.width());
        QCOMPARE(g_screen_y_res, reference.height());
        drawScene(seed);
        // transformed() moves the result so that the whole image is kept, which is why the
        // matrices need no offset. Images compare equal only in the same format, hence the
        // conversion.
        const QImage turned = storedDrawBuffer().transformed(turnBack).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(turned, reference);
    }
}

void TestSm502::opaqueFillsAndCopiesMatchQPainter()
{
    m_fb = makeScreen(0);
    const QImage picture = gradientImage(120, 90, 9);
    uint32_t* source = g_FrameBuffer.allocate(120 * 90);
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x)
            source[y * 120 + x] = picture.pixel(x, y) | 0xFF000000u;
    // A QImage built on outside memory does not own it. copy() gives the picture its own pixels,
    // independent of the pool.
    const QImage opaqueSource = QImage(reinterpret_cast<const uchar*>(source), 120, 90, QImage::Format_ARGB32).copy();
    // The peer starts from the current draw buffer, so both sides begin with equal pixels and only
    // the drawings can make them differ.
    QImage peer = storedDrawBuffer();
    Random r(21);
    for (int i = 0; i < 300; ++i) {
        // A new painter for each round starts without a clip, so the clip of an earlier round does
        // not remain on the peer.
        QPainter painter(&peer);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        const bool clipped = r.range(0, 2) == 0;
        const QRect clip(r.range(0, 700), r.range(0, 400), r.range(1, 200), r.range(1, 200));
        if (clipped) {
            // The clip takes exclusive ends, so left + width is passed. QRect::right() is one less
            // and would lose the last column.
            deSetClipRectangle(clip.left(), clip.top(), clip.left() + clip.width(), clip.top() + clip.height());
            painter.setClipRect(clip);
        } else {
            deClearClipRectangle();
        }
        if (r.range(0, 1) == 0) {
            const int x = r.range(0, 799), y = r.range(0, 479);
            const int w = r.range(0, 800 - x), h = r.range(0, 480 - y);
            const uint32_t colour = 0xFF000000u | (r.next() & 0xFFFFFF);
            fillRect(x, y, w, h, colour);
            painter.fillRect(QRect(x, y, w, h), QColor::fromRgba(colour));
        } else {
            const int sx = r.range(0, 119), sy = r.range(0, 89);
            const int w = r.range(1, 120 - sx), h = r.range(1, 90 - sy);
            // The position is limited by the size of the part, so the copy stays on the screen,
            // and only the clip can cut it.
            const int dx = r.range(0, 800 - w), dy = r.range(0, 480 - h);
            copyOffscreenNonRotated(g_fb, 800, dx, dy, w, h, source, 120, sx, sy);
            painter.drawImage(QPoint(dx, dy), opaqueSource, QRect(sx, sy, w, h));
        }
    }
    deClearClipRectangle();
    QCOMPARE(storedDrawBuffer(), peer);
}

void TestSm502::smallHelpers()
{
    QCOMPARE(mm2pixel(10), 54);
    QCOMPARE(mm2pixel(0), 0);
    // The alpha of a stored pixel is ignored, and the QColor comes out opaque. The other direction
    // likewise replaces the alpha 0x10 by 0xFF.
    QCOMPARE(pixelTypeToQColor(0x00123456u), QColor(0x12, 0x34, 0x56));
    QCOMPARE(qColorToPixelType(QColor(0x12, 0x34, 0x56, 0x10)), 0xFF123456u);
    m_fb = makeScreen(1);
    int x = 0, y = 0;
    rotateCoords(x, y);
    QCOMPARE(QPoint(x, y), QPoint(479, 0));
    x = 3;
    y = 4;
    // The mirroring uses the width of the given record, not that of the screen: x becomes 50 - 1 -
    // 4 = 45 and y becomes the old x, 3.
    rotateCoordsPitch(tagPitch(50, 100), x, y);
    QCOMPARE(QPoint(x, y), QPoint(45, 3));
}

QUILLON_TEST(TestSm502)

} // namespace Sm502Test

#include "tst_sm502.moc"
