/*
 * Checks the small over lamps and their captions by reading sprite pixels back. Captions are
 * compared as lists of pixel positions: one list is read from the finished lamp, the other comes
 * from drawing the same letters with the font on an empty surface, so layout is tested apart from
 * colour. Further tests cover memory reuse, drawing into a larger sprite, unusable sizes, colours
 * and fonts, an exhausted pool, and the contrast between a caption and its lamp. The tests share
 * one virtual screen, made anew before each of them and replaced inside those that also run on a
 * turned screen.
 */
#include "instrumentviewtest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/schemecolor.h"
#include "hardware/systemfunctions.h"
#include "instrumentview/overindicator.h"
#include "view/vramsprite.h"

#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

const QColor LampRed(224, 57, 57);
// Fills a block allocated behind a lamp's memory; a changed word there shows that drawing ran past
// the lamp.
constexpr uint32_t LampGuard = 0xdeadbeefu;

using Ink = QList<QPoint>;
using SurfaceDrawing = std::function<void(uint32_t* surface, const tagPitch& pitch)>;

// What expected captions are drawn in on an empty surface.
constexpr uint32_t ExpectedInk = 0xFFFFFFFFu;

// A caption is in scheme colour 21, or in black or white where that is too faint.
bool isCaptionColour(uint32_t pixel)
{
    // All three colours count because the drawing picks one by contrast. This works only while a
    // bare lamp contains none of them, which badInputIsHarmless() confirms for LampRed by
    // expecting no ink without a font or a text.
    return pixel == getSM502SchemeColor(SchemeColor21) || pixel == 0xFF000000u || pixel == 0xFFFFFFFFu;
}

uint32_t keyColour()
{
    // Looked up on each call, since the colour scheme can change between tests.
    return getSM502SchemeColor(SchemeColor1);
}

tagPitch lampPitch(int width, int height)
{
    // On a turned screen the sides are swapped: a lamp of 40 x 20 is stored with a pitch of 20 and
    // 40 rows.
    return isVerticalScreen(g_screen_rotate) ? tagPitch(height, width) : tagPitch(width, height);
}

// The caption pixels of a lamp, by logical position.
Ink inkOf(const VramSprite& sprite)
{
    // Points are gathered row by row, in the same order as in expectedInk(). The lists are
    // compared element by element, so both loops must keep that order.
    Ink ink;
    for (int y = 0; y < sprite.getHeight(); ++y)
        for (int x = 0; x < sprite.getWidth(); ++x)
            if (isCaptionColour(sprite.getPixel(x, y)))
                ink << QPoint(x, y);
    return ink;
}

// What a drawing puts in ExpectedInk on an empty surface of the lamp's size.
Ink expectedInk(int width, int height, const SurfaceDrawing& draw)
{
    const tagPitch pitch = lampPitch(width, height);
    // The size is the same for both screen directions, as swapping the sides does not change their
    // product.
    std::vector<uint32_t> surface(size_t(width) * size_t(height), 0);
    draw(surface.data(), pitch);
    Ink ink;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The loop runs over logical positions, and rotateCoordsPitch() turns the copies in
            // place into the stored position. The index has to be built from sx and sy, while the
            // point kept is the logical one.
            int sx = x, sy = y;
            rotateCoordsPitch(pitch, sx, sy);
            if (surface[size_t(sy) * size_t(pitch.pitch) + size_t(sx)] == ExpectedInk)
                ink << QPoint(x, y);
        }
    }
    return ink;
}

// Compares each channel by itself and ignores alpha; the tolerance absorbs rounding in colour
// conversion.
bool near(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// Takes ownership of the lamp that createOverIndicator() returns. With memory left null the sprite
// gets its own; otherwise it draws into the block passed in.
std::unique_ptr<VramSprite> lamp(int width, int height, bool lit, const QString& text = QString(),
                                 uint32_t* memory = nullptr, const QColor& colour = LampRed)
{
    return std::unique_ptr<VramSprite>(createOverIndicator(colour, width, height, lit, g_font10, text, memory));
}

} // namespace

class TestOverIndicator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void landscapeCaptionIsOneCentredLine_data();
    void landscapeCaptionIsOneCentredLine();
    void uprightCaptionIsStacked_data();
    void uprightCaptionIsStacked();
    void litAndDarkDifferOnlyInTheCentre();
    void previousMemoryIsReused();
    void drawIndicatorPaintsTheLampIntoARegion();
    void badInputIsHarmless();
    void longCaptionsStayInsideTheLamp();
    void lampSheet();
    void contrastRatioIsWcags_data();
    void contrastRatioIsWcags();
    void captionsStandOutFromTheirLamps_data();
    void captionsStandOutFromTheirLamps();

private:
    // The screen the lamps are made on. init() sets it up as format 0 and cleanup() drops it, so
    // no video memory carries over to the next data row.
    std::unique_ptr<VirtualFb> m_fb;
};

void TestOverIndicator::initTestCase()
{
    InstrumentViewTest::prepareOnce();
}

void TestOverIndicator::init()
{
    InstrumentViewTest::makeScreen(m_fb, 0, 0xff000000u);
}

void TestOverIndicator::cleanup()
{
    m_fb.reset();
}

void TestOverIndicator::landscapeCaptionIsOneCentredLine_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("horizontal screen") << 0;
    QTest::newRow("vertical screen") << 1;
}

void TestOverIndicator::landscapeCaptionIsOneCentredLine()
{
    QFETCH(int, format);
    // Replaces the screen from init(), and must come before the lamp is made, because the layout
    // of the pixels depends on the screen's direction.
    InstrumentViewTest::makeScreen(m_fb, format, 0xff000000u);
    const auto sprite = lamp(40, 20, true, QStringLiteral("L"));
    const Ink ink = inkOf(*sprite);
    // Without this check two empty lists would compare equal and a missing caption would pass.
    QVERIFY(!ink.isEmpty());
    QCOMPARE(ink, expectedInk(40, 20, [](uint32_t* surface, const tagPitch& pitch) {
                 g_font10->drawTextLineInRect(0, 0, 40, 20, ExpectedInk, "L", TextAlignmentCenter, surface, pitch);
             }));
    // One line, in the middle.
    const int left = (40 - g_font10->getCharWidth('L')) / 2;
    for (const QPoint& p : ink) {
        QVERIFY(p.y() >= 5 && p.y() < 15);
        QVERIFY(p.x() >= left && p.x() < left + g_font10->getCharWidth('L'));
    }
}

void TestOverIndicator::uprightCaptionIsStacked_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("top");
    for (int format : {0, 1}) {
        const char* screen = format == 0 ? "horizontal screen" : "vertical screen";
        // Each letter takes 10 pixels of height, so 40 / 10 = 4 fit and the stack starts at 0. A
        // fifth letter is dropped, and the top stays the same.
        QTest::addRow("%s, 20 x 40, four letters", screen) << format << 20 << 40 << "ABCD" << 4 << 0;
        QTest::addRow("%s, 20 x 40, five letters", screen) << format << 20 << 40 << "ABCDE" << 4 << 0;
        // A lamp as wide as it is high counts as upright: the two letters are stacked, not set
        // side by side.
        QTest::addRow("%s, square lamp", screen) << format << 20 << 20 << "AB" << 2 << 0;
        // Three letters need 30 of the 45 pixels; half of the remaining 15, rounded down, puts the
        // top at 7.
        QTest::addRow("%s, 20 x 45, three letters", screen) << format << 20 << 45 << "ABC" << 3 << 7;
        // 8 pixels are less than one letter's 10, so no ink at all is expected.
        QTest::addRow("%s, 8 x 8, no letter fits", screen) << format << 8 << 8 << "A" << 0 << 0;
    }
}

// The characters stand one below the other from top, each centred; those that do not
// fit are left out from the end.
void TestOverIndicator::uprightCaptionIsStacked()
{
    QFETCH(int, format);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, text);
    QFETCH(int, shown);
    QFETCH(int, top);
    InstrumentViewTest::makeScreen(m_fb, format, 0xff000000u);
    const auto sprite = lamp(width, height, false, text);
    const QByteArray letters = text.toLatin1();
    const Ink expected = expectedInk(width, height, [&](uint32_t* surface, const tagPitch& pitch) {
        for (int i = 0; i < shown; ++i)
            g_font10->drawChar(width / 2 - g_font10->getCharWidth(letters[i]) / 2, top + 10 * i, ExpectedInk,
                               letters[i], surface, pitch);
    });
    QCOMPARE(inkOf(*sprite), expected);
    // Guards the expectation itself: it may be empty only in the row where no letter fits.
    QCOMPARE(expected.isEmpty(), shown == 0);
}

void TestOverIndicator::litAndDarkDifferOnlyInTheCentre()
{
    const auto lit = lamp(40, 20, true);
    const auto dark = lamp(40, 20, false);
    // Outside the path: the key in both.
    QCOMPARE(lit->getPixel(0, 0), keyColour());
    QCOMPARE(dark->getPixel(0, 0), keyColour());
    // The outer half of the outline lies on the first row and column: the same in both.
    for (int x = 6; x < 34; ++x) {
        QCOMPARE(lit->getPixel(x, 0), dark->getPixel(x, 0));
        QVERIFY(lit->getPixel(x, 0) != keyColour());
    }
    for (int y = 6; y < 14; ++y) {
        QCOMPARE(lit->getPixel(0, y), dark->getPixel(0, y));
        QVERIFY(lit->getPixel(0, y) != keyColour());
    }
    const QColor litCentre = pixelTypeToQColor(lit->getPixel(20, 10));
    const QColor darkCentre = pixelTypeToQColor(dark->getPixel(20, 10));
    // The centre shows the colour changed by a factor of 1.6. For the dark lamp (224, 57, 57) is
    // divided to about (140, 36, 36), and each channel may be off by 4.
    QVERIFY2(near(litCentre, LampRed.lighter(160), 4), qPrintable(litCentre.name()));
    QVERIFY2(near(darkCentre, LampRed.darker(160), 4), qPrintable(darkCentre.name()));
}

void TestOverIndicator::previousMemoryIsReused()
{
    const auto first = lamp(30, 16, true);
    QVERIFY(first->getVram());
    // Counted while only the first lamp exists. The comparison below has to happen before the
    // third lamp is made, since that one takes memory of its own.
    const int allocated = g_FrameBuffer.allocated();
    const auto second = lamp(30, 16, false, QString(), first->getVram());
    QCOMPARE(second->getVram(), first->getVram());
    QCOMPARE(g_FrameBuffer.allocated(), allocated);
    // A dark lamp in fresh memory is the reference: if any pixel of the lit lamp had survived in
    // the reused block, the two would differ.
    const auto dark = lamp(30, 16, false);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 30; ++x)
            QCOMPARE(second->getPixel(x, y), dark->getPixel(x, y));
}

void TestOverIndicator::drawIndicatorPaintsTheLampIntoARegion()
{
    VramSprite target(100, 40, keyColour(), nullptr);
    QPainter* painter = target.startPainting();
    QVERIFY(painter);
    // Gives every pixel outside the lamp a known value for the comparison below. The key colour
    // also matches the lamp's own corners, which lie outside its outline.
    painter->fillRect(0, 0, 100, 40, getQColorSchemeColor(SchemeColor1));
    target.finishPainting();
    drawIndicator(LampRed, 30, 10, 40, 20, true, &target);
    const auto reference = lamp(40, 20, true);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 100; ++x) {
            // The lamp covers x 30 to 69 and y 10 to 29. Subtracting its origin maps a target
            // pixel to the lamp's own, so (30, 10) is compared with (0, 0).
            const bool inside = x >= 30 && x < 70 && y >= 10 && y < 30;
            QCOMPARE(target.getPixel(x, y), inside ? reference->getPixel(x - 30, y - 10) : keyColour());
        }
    }
    // Cut to the target at its edges.
    drawIndicator(LampRed, 80, 30, 40, 20, false, &target);
    QCOMPARE(target.getPixel(99, 39), lamp(40, 20, false)->getPixel(19, 9));

    {
        // The block ends the shortage again, so that it is confined to these calls.
        const InstrumentViewTest::ExhaustedPool exhausted;
        VramSprite withoutMemory(10, 10, keyColour(), nullptr);
        // Starts after withoutMemory is built, so the message looked for comes from the
        // drawIndicator() calls and not from making the target.
        TestSupport::StdoutCapture capture;
        drawIndicator(LampRed, 0, 0, 10, 10, true, &withoutMemory);
        drawIndicator(LampRed, 0, 0, 10, 10, true, nullptr);
        QVERIFY(capture.text().contains(QStringLiteral("VramSprite: out of VRAM")));
    }
}

// Sizes, pool, colours, fonts and captions that cannot draw a proper lamp draw what
// they can and nothing outside.
void TestOverIndicator::badInputIsHarmless()
{
    // Copied out of the block so that the checks run after the capture has ended and their own
    // output is not swallowed by it.
    QString printed;
    {
        TestSupport::StdoutCapture capture;
        const auto flat = lamp(0, 20, true, QStringLiteral("L"));
        const auto negative = lamp(30, -4, false, QStringLiteral("R"));
        QVERIFY(!flat->getVram());
        QVERIFY(!negative->getVram());
        printed = capture.text();
    }
    QVERIFY(printed.contains(QStringLiteral("Vram sprite size (0x20) invalid!")));
    QVERIFY(printed.contains(QStringLiteral("Vram sprite size (30x-4) invalid!")));
    {
        const InstrumentViewTest::ExhaustedPool exhausted;
        TestSupport::StdoutCapture capture;
        const auto none = lamp(40, 20, true, QStringLiteral("L"));
        QVERIFY(!none->getVram());
        QVERIFY(capture.text().contains(QStringLiteral("VramSprite: out of VRAM")));
    }
    // Only the corner is checked: it lies outside the outline and keeps the key colour, whatever
    // an invalid colour does to the inside.
    const auto invalidColour = lamp(40, 20, true, QStringLiteral("L"), nullptr, QColor());
    QCOMPARE(invalidColour->getPixel(0, 0), keyColour());
    const auto withoutFont =
        std::unique_ptr<VramSprite>(createOverIndicator(LampRed, 40, 20, true, nullptr, QStringLiteral("L"), nullptr));
    QVERIFY(inkOf(*withoutFont).isEmpty());
    QVERIFY(inkOf(*lamp(40, 20, true, QString())).isEmpty());
    // There is no result to compare; the call with a null sprite just has to return.
    setOverIndicatorText(g_font10, QStringLiteral("L"), nullptr);
}

void TestOverIndicator::longCaptionsStayInsideTheLamp()
{
    const QString longText(5000, QLatin1Char('W'));
    for (int format : {0, 1}) {
        InstrumentViewTest::makeScreen(m_fb, format, 0xff000000u);
        for (const QSize& size : {QSize(40, 20), QSize(20, 40), QSize(3, 3)}) {
            // The lamp gets this block instead of its own, and the guard is allocated straight
            // after it, so that writes running on into the next block are noticed.
            uint32_t* memory = g_FrameBuffer.allocate(size.width() * size.height());
            uint32_t* guard = g_FrameBuffer.allocate(64);
            QVERIFY(memory && guard);
            std::fill_n(guard, 64, LampGuard);
            TestSupport::StdoutCapture capture;
            const auto sprite = lamp(size.width(), size.height(), true, longText, memory);
            QVERIFY(std::all_of(guard, guard + 64, [](uint32_t w) { return w == LampGuard; }));
            // The column is 40 high, so four of the 5000 letters are expected, from the top down.
            // For the other sizes only the guard is checked.
            if (size == QSize(20, 40)) {
                // Four letters fit the column.
                QCOMPARE(inkOf(*sprite), expectedInk(20, 40, [](uint32_t* surface, const tagPitch& pitch) {
                             for (int i = 0; i < 4; ++i)
                                 g_font10->drawChar(10 - g_font10->getCharWidth('W') / 2, 10 * i, ExpectedInk,
                                                    'W', surface, pitch);
                         }));
            }
        }
    }
}

// Lit and dark lamps, landscape and upright, for a look.
void TestOverIndicator::lampSheet()
{
    for (int format : {0, 1}) {
        InstrumentViewTest::makeScreen(m_fb, format, 0xff000000u);
        const QColor colours[] = {LampRed, getQColorSchemeColor(SchemeColor41), QColor(40, 90, 220)};
        int x = 10;
        for (const QColor& colour : colours) {
            for (bool lit : {true, false}) {
                const std::unique_ptr<VramSprite> wide(
                    createOverIndicator(colour, 40, 20, lit, g_font10, QStringLiteral("L"), nullptr));
                const std::unique_ptr<VramSprite> tall(
                    createOverIndicator(colour, 20, 40, lit, g_font10, QStringLiteral("OVER"), nullptr));
                wide->draw(x, 10);
                tall->draw(x + 10, 40);
                // Three colours, lit and dark, make six steps of 50 from x 10, which ends at 310,
                // the width of the cut-out. The upright lamp, 20 wide, is moved by 10 to stand
                // centred below the wide one.
                x += 50;
            }
        }
        const QImage sheet = InstrumentViewTest::logicalScreen().copy(0, 0, 310, 90);
        QVERIFY(InstrumentViewTest::saveArtifact(sheet, "lamps", format == 0 ? "horizontal" : "vertical"));
    }
}

void TestOverIndicator::contrastRatioIsWcags_data()
{
    QTest::addColumn<uint>("a");
    QTest::addColumn<uint>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("white on black") << 0xFFFFFFFFu << 0xFF000000u << 21.0;
    // The same pair the other way round: the ratio must not depend on the order of the arguments.
    QTest::newRow("black on white") << 0xFF000000u << 0xFFFFFFFFu << 21.0;
    QTest::newRow("the same grey") << 0xFF808080u << 0xFF808080u << 1.0;
    // This grey and the next lie on either side of 4.5, the limit captionsStandOutFromTheirLamps()
    // uses, so a small error in the formula would show here.
    QTest::newRow("#767676 on white") << 0xFF767676u << 0xFFFFFFFFu << 4.54;
    QTest::newRow("#777777 on white") << 0xFF777777u << 0xFFFFFFFFu << 4.48;
    // Red has a luminance of 0.2126, and 1.05 / 0.2626 is just under 4.0, within the tolerance of
    // 0.01.
    QTest::newRow("pure red on white") << 0xFFFF0000u << 0xFFFFFFFFu << 4.0;
    QTest::newRow("alpha ignored") << 0x00FFFFFFu << 0xFF000000u << 21.0;
}

void TestOverIndicator::contrastRatioIsWcags()
{
    QFETCH(uint, a);
    QFETCH(uint, b);
    QFETCH(double, ratio);
    QVERIFY2(std::abs(contrastRatio(a, b) - ratio) < 0.01, qPrintable(QString::number(contrastRatio(a, b))));
}

void TestOverIndicator::captionsStandOutFromTheirLamps_data()
{
    QTest::addColumn<bool>("bright");
    QTest::addColumn<int>("scheme");
    QTest::addColumn<bool>("lit");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("text");
    for (bool bright : {false, true}) {
        const char* name = bright ? "bright" : "dark";
        // The channel pills of the bar meters, over and not; the loudness bars' over lamp.
        QTest::addRow("%s over pill", name) << bright << int(SchemeColor33) << true << QSize(30, 14) << "LS";
        QTest::addRow("%s narrow over pill", name) << bright << int(SchemeColor33) << true << QSize(18, 12)
                                                  << "LFE";
        QTest::addRow("%s upright over pill", name) << bright << int(SchemeColor33) << true << QSize(14, 40)
                                                   << "LS";
        QTest::addRow("%s label pill", name) << bright << int(SchemeColor34) << false << QSize(30, 14) << "LS";
        QTest::addRow("%s loudness over pill", name) << bright << int(SchemeColor41) << true << QSize(30, 14)
                                                    << "R";
    }
}

// Every caption pixel inside the lamp's outline keeps a contrast of at least 4.5 to the
// lamp under it, in both schemes.
void TestOverIndicator::captionsStandOutFromTheirLamps()
{
    QFETCH(bool, bright);
    QFETCH(int, scheme);
    QFETCH(bool, lit);
    QFETCH(QSize, size);
    QFETCH(QString, text);
    // Set before the colour is looked up and the lamps are made, since both depend on the scheme.
    InstrumentViewTest::setGlobalSetting(QStringLiteral("ColorScheme"),
                                         bright ? QStringLiteral("ColorSchemeBright") : QStringLiteral("ColorSchemeDark"));
    const QColor colour = getQColorSchemeColor(SchemeColor(scheme));
    // Two lamps that differ only in the caption: wherever their pixels differ there is ink, and
    // the bare lamp tells the colour beneath it.
    const auto bare = lamp(size.width(), size.height(), lit, QString(), nullptr, colour);
    const auto captioned = lamp(size.width(), size.height(), lit, text, nullptr, colour);
    // Put back before the first check, because a failed check leaves the function and would hand
    // the bright scheme to the tests that follow. The lamps are already painted and keep their
    // colours.
    InstrumentViewTest::setGlobalSetting(QStringLiteral("ColorScheme"), QStringLiteral("ColorSchemeDark"));
    int inked = 0;
    // Starts at the highest ratio there is, black against white, so the first ink pixel can only
    // lower it.
    double least = 21.0;
    // Two pixels along each edge are skipped to stay clear of the outline. In a pill of 18 x 12
    // this leaves 14 x 8 pixels to examine.
    for (int y = 2; y < size.height() - 2; ++y) {
        for (int x = 2; x < size.width() - 2; ++x) {
            const uint32_t under = bare->getPixel(x, y);
            const uint32_t shown = captioned->getPixel(x, y);
            if (shown == under)
                continue;
            ++inked;
            least = std::min(least, contrastRatio(shown, under));
        }
    }
    // With no ink at all, least would still be 21 and the next check would pass without having
    // tested anything.
    QVERIFY(inked > 0);
    QVERIFY2(least >= 4.5, qPrintable(QString::number(least)));
}

QUILLON_TEST(TestOverIndicator)
#include "tst_overindicator.moc"
