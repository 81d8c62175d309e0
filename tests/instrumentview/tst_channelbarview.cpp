/*
 * Checks the channel strip of a bar instrument: over lamp, numeric texts, scale notches, frame
 * memory and redrawing across the three frame buffers. Before each row, init builds a fresh
 * screen, fills the buffers with a known colour and resets clock and settings. makeStrip places a
 * strip and its scripted bars from a layout, and frame swaps to the next buffer and runs the
 * dynamic and fast passes. The tests then compare screen pixels with reference drawings or count
 * guard pixels that were left untouched. Time moves when a test advances the shared clock.
 */
#include "instrumentviewtest.h"
#include "scriptedbarview.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/schemecolor.h"
#include "instrument/barattribute.h"
#include "instrumentview/barinstrumentdimension.h"
#include "instrumentview/channelbarview.h"

#include <QPainter>
#include <QRect>
#include <QTest>

#include <clocale>
#include <memory>
#include <string>
#include <vector>

namespace ChannelBarViewTest {

// The background put into the buffers before each test, and the one showsLine assumes when it gets
// no picture.
constexpr uint32_t StripPaper = 0xff0000ffu;
// Painted over an area just before a call. Pixels that still have this colour afterwards were not
// touched by the call.
constexpr uint32_t StripGuard = 0xff123456u;
// The clock step between two frames. Hold times in the tables are worked out in these steps: frame
// 30 comes at 990 ms, frame 31 at 1023 ms.
constexpr qint64 FrameMicroseconds = 33000;

// A strip whose texts, label and over state the test sets.
class ScriptedStrip : public ChannelBarView
{
public:
    // Hands over the test clock, so hold times follow the test and not real time. The orientation
    // is not given here but in init.
    ScriptedStrip(const QRect& rect, std::shared_ptr<BarInstrumentDimension> layout, bool lampEnabled)
        : ChannelBarView(rect.x(), rect.y(), rect.width(), rect.height(), 0, std::move(layout), lampEnabled,
                         TestSupport::steppedClock)
    {
    }
    QString getChannelLabel() override { return label; }
    // Points into the string member, so the result is valid only until the test assigns a new
    // text. A null pointer and an empty text are separate cases, and noTexts selects the first.
    const char* getFirstNumLabel() override { return noTexts ? nullptr : first.c_str(); }
    const char* getSecondNumLabel() override { return noTexts ? nullptr : second.c_str(); }
    bool isOver() override { return over; }
    bool useOverHoldTime() override { return hold; }
    using ChannelBarView::setNoFrame;

    QString label;
    std::string first;
    std::string second;
    bool noTexts = false;
    bool over = false;
    bool hold = true;
};

// The rectangle is that of the whole instrument. The areas of a strip and its bar are worked out
// by the layout and read through the placement getters.
std::shared_ptr<BarInstrumentDimension> makeLayout(BarOrientation orientation, int barCount, const QRect& rect)
{
    return std::make_shared<BarInstrumentDimension>(rect.x(), rect.y(), rect.width(), rect.height(), orientation,
                                                    BarDesignSolid, false, barCount, nullptr, 0, nullptr, 0,
                                                    QStringList{"L", "R", "C"}, NumericTypePpm, false, 255, 1000);
}

// Valid for the channel the layout is currently placing, so startPlacement has to be called first.
QRect stripRect(const BarInstrumentDimension& layout)
{
    return QRect(layout.getPlacementChannelBarX0(), layout.getPlacementChannelBarY0(),
                 layout.getPlacementChannelBarW(), layout.getPlacementChannelBarH());
}

QRect barRect(const BarInstrumentDimension& layout)
{
    return QRect(layout.getPlacementBarX0(), layout.getPlacementBarY0(), layout.getPlacementBarW(),
                 layout.getPlacementBarH());
}

QImage screenRegion(const QRect& rect)
{
    return InstrumentViewTest::logicalScreen().copy(rect);
}

// Red lamp or grey lamp, read near the lamp's left edge, away from its caption.
bool lampLit(const QRect& lamp)
{
    // Grey has nearly equal red and green, which gives a difference near 0, while a red lamp gives
    // a large one; 60 separates the two.
    const QColor c = pixelTypeToQColor(InstrumentViewTest::screenPixel(lamp.x() + 3, lamp.y() + lamp.height() / 2));
    return c.red() - c.green() > 60;
}

// Whether the region shows exactly the text as one centred line over what it showed
// without it (plain paper when no picture is given).
bool showsLine(const QRect& rect, const char* text, const QImage& before = QImage())
{
    const uint32_t colour = getSM502SchemeColor(SchemeColor21);
    const int w = rect.width();
    const int h = rect.height();
    // The expected picture is drawn in ordinary memory with the same font and then compared with
    // the screen pixel by pixel.
    std::vector<uint32_t> surface(size_t(w) * size_t(h), StripPaper);
    // Without a picture the loop does not run and the paper colour stays.
    for (int y = 0; y < h && !before.isNull(); ++y)
        for (int x = 0; x < w; ++x)
            surface[size_t(y) * size_t(w) + size_t(x)] = before.pixel(x, y);
    const std::vector<uint32_t> plain = surface;
    g_font10->drawTextLineInRect(0, 0, w, h, colour, text, surface.data(), tagPitch(w, h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t expected = surface[size_t(y) * size_t(w) + size_t(x)];
            if (InstrumentViewTest::screenPixel(rect.x() + x, rect.y() + y) != expected)
                return false;
        }
    }
    // A text that leaves no pixels would match any untouched background, so such a match counts as
    // a failure.
    return surface != plain;
}

// Qt Test calls init and cleanup around every data row, so no row sees the pixels, cached graphics
// or clock of the one before.
class TestChannelBarView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void overLamp_data();
    void overLamp();
    void overHoldEndsAfterALongPause();
    void updateRedrawsBarsAndLampInEveryBuffer();
    void roundedNumbers_data();
    void roundedNumbers();
    void roundingIgnoresTheLocale();
    void verticalTexts_data();
    void verticalTexts();
    void horizontalTexts_data();
    void horizontalTexts();
    void marks_data();
    void marks();
    void initAgainReusesOnlyMemoryThatFits();
    void badInputIsHarmless();
    void stripSheet();

private:
    // A strip of the first channel of the layout with one bar of full size.
    std::unique_ptr<ScriptedStrip> makeStrip(const std::shared_ptr<BarInstrumentDimension>& layout,
                                             bool lampEnabled = true, int bars = 1);
    // One frame into the next buffer: dynamic and fast pass.
    void frame(ChannelBarView& strip);

    // Rebuilt for each row by init and released by cleanup.
    std::unique_ptr<VirtualFb> m_fb;
    // The bars get its address, so it is a member and outlives the strips, which are local to the
    // tests.
    BarAttribute m_attribute;
};

void TestChannelBarView::initTestCase()
{
    InstrumentViewTest::prepareOnce();
    initColorPalettes();
}

void TestChannelBarView::init()
{
    InstrumentViewTest::makeScreen(m_fb, 0, StripPaper);
    // Frames rotate through three buffers, so all of them need the known background and not just
    // the current one.
    for (uint32_t* buffer : {g_fb_org, g_fb2_org, g_fb3_org})
        std::fill_n(buffer, size_t(g_physical_screen_x_res) * g_physical_screen_y_res, StripPaper);
    // Graphics cached by an earlier row must not stand in for those this row should produce.
    clearBarGraphicsCache();
    TestSupport::clockMicroseconds = 1000000;
    InstrumentViewTest::setGlobalSetting(QStringLiteral("OverHoldTime"), QStringLiteral("OverHoldTimeTime1"));
}

void TestChannelBarView::cleanup()
{
    // The setting is global, and a test may have left it on manual reset.
    InstrumentViewTest::setGlobalSetting(QStringLiteral("OverHoldTime"), QStringLiteral("OverHoldTimeTime1"));
    clearBarGraphicsCache();
    // Goes last, after the cached graphics have been dropped.
    m_fb.reset();
}

// Builds a strip ready to paint: place the first channel, add the bars, then call init. All bars
// share the same rectangle, which is enough for tests that count bars or look at the area as a
// whole.
std::unique_ptr<ScriptedStrip> TestChannelBarView::makeStrip(const std::shared_ptr<BarInstrumentDimension>& layout,
                                                             bool lampEnabled, int bars)
{
    // Has to come before stripRect and barRect, which read the current placement.
    layout->startPlacement();
    auto strip = std::make_unique<ScriptedStrip>(stripRect(*layout), layout, lampEnabled);
    const QRect bar = barRect(*layout);
    for (int i = 0; i < bars; ++i) {
        // Handed to the strip through addBar; nothing here deletes it.
        auto* view = new ScriptedBarView(bar.x(), bar.y(), bar.width(), bar.height(), 1000, 2000);
        view->initBars(layout->isHorizontal() ? BarOrientationHorizontal : BarOrientationVertical, BarDesignSolid,
                       &m_attribute, nullptr, false);
        // Half the bar's length, measured along the direction in which it grows, so both the
        // filled and the empty part show.
        view->level = barValueFor(layout->isHorizontal() ? bar.width() / 2 : bar.height() / 2,
                                  layout->isHorizontal() ? bar.width() : bar.height());
        strip->addBar(view);
    }
    strip->init(layout->isHorizontal() ? BarOrientationHorizontal : BarOrientationVertical, 0, 0, 0);
    return strip;
}

// The swap comes first, so the buffer just painted stays current and the test can read its pixels
// straight away.
void TestChannelBarView::frame(ChannelBarView& strip)
{
    g_FrameBuffer.swapFramebuffer();
    strip.paintDynamic();
    strip.paintFast();
}

void TestChannelBarView::overLamp_data()
{
    // In overs and lit one character stands for one frame, 1 meaning over or lamp lit. resetAt is
    // the frame before which resetMemory is called, and -1 means never.
    QTest::addColumn<bool>("manual");
    QTest::addColumn<bool>("hold");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("resetAt");
    QTest::addColumn<QString>("overs");
    QTest::addColumn<QString>("lit");

    // Frames 33 ms apart; an over in the first frame only.
    const QString once = QStringLiteral("1") + QString(39, QLatin1Char('0'));
    // Frame 30 at 990 ms is still inside the second, frame 31 at 1023 ms is past it: 31 lit
    // frames, then 9 dark.
    const QString oneSecond = QString(31, QLatin1Char('1')) + QString(9, QLatin1Char('0'));
    QTest::newRow("automatic hold: lit for 1 s") << false << true << true << -1 << once << oneSecond;
    QTest::newRow("automatic hold: resetMemory does not end it") << false << true << true << 5 << once << oneSecond;
    // The second over comes in frame 9, at 297 ms, and extends the hold to 1297 ms. The last
    // frame, 39, is at 1287 ms, so the lamp never goes dark.
    QTest::newRow("automatic hold: a second over restarts the second")
        << false << true << true << -1 << QStringLiteral("1000000001") + QString(30, QLatin1Char('0'))
        << QString(40, QLatin1Char('1'));
    // With manual reset, time does not matter: frames 0 to 34 are lit, and the reset before frame
    // 35 puts the lamp out.
    QTest::newRow("manual: lit until resetMemory")
        << true << true << true << 35 << once << QString(35, QLatin1Char('1')) + QString(5, QLatin1Char('0'));
    // Overs in frames 0 and 4 with a reset before frame 3 leave just frame 3 dark.
    QTest::newRow("manual: an over after the reset lights it again")
        << true << true << true << 3 << QStringLiteral("10001") + QString(5, QLatin1Char('0'))
        << QStringLiteral("1110111111");
    // Without hold the lamp has no memory, so the two strings are equal.
    QTest::newRow("no over hold: follows the over") << false << false << true << -1 << QStringLiteral("1011000110")
                                                    << QStringLiteral("1011000110");
    QTest::newRow("no over hold, manual setting: follows the over")
        << true << false << true << -1 << QStringLiteral("1011000110") << QStringLiteral("1011000110");
    QTest::newRow("disabled lamp never lights")
        << false << true << false << -1 << once << QString(40, QLatin1Char('0'));
    QTest::newRow("disabled lamp, no over hold") << false << false << false << -1 << QStringLiteral("1111")
                                                 << QStringLiteral("0000");
}

void TestChannelBarView::overLamp()
{
    QFETCH(bool, manual);
    QFETCH(bool, hold);
    QFETCH(bool, enabled);
    QFETCH(int, resetAt);
    QFETCH(QString, overs);
    QFETCH(QString, lit);
    // Set before the strip is made, so the strip never sees the other setting.
    InstrumentViewTest::setGlobalSetting(QStringLiteral("OverHoldTime"), manual
                                             ? QStringLiteral("OverHoldTimeTimeManualReset")
                                             : QStringLiteral("OverHoldTimeTime1"));
    const auto layout = makeLayout(BarOrientationVertical, 2, QRect(50, 40, 200, 300));
    auto strip = makeStrip(layout, enabled);
    strip->hold = hold;
    // The lamp takes the full width at the top of the strip.
    const QRect lamp(strip->getX0(), strip->getY0(), strip->getWidth(), layout->getBarOverHeight());
    QString shown;
    for (int i = 0; i < overs.size(); ++i) {
        // The reset comes before this frame's over state is set and painted, so its effect shows
        // in the same frame.
        if (i == resetAt)
            strip->resetMemory();
        strip->over = overs[i] == QLatin1Char('1');
        frame(*strip);
        shown += lampLit(lamp) ? QLatin1Char('1') : QLatin1Char('0');
        // Advanced after painting, so frame i runs i times 33 ms after the first.
        TestSupport::clockMicroseconds += FrameMicroseconds;
    }
    // Comparing whole strings shows at which frame the lamp went wrong.
    QCOMPARE(shown, lit);
}

// No frame runs while a menu is open: a lamp latched before still goes out after more
// than the 35 minutes a 32-bit microsecond count holds.
void TestChannelBarView::overHoldEndsAfterALongPause()
{
    const auto layout = makeLayout(BarOrientationVertical, 2, QRect(50, 40, 200, 300));
    auto strip = makeStrip(layout);
    const QRect lamp(strip->getX0(), strip->getY0(), strip->getWidth(), layout->getBarOverHeight());
    strip->over = true;
    frame(*strip);
    QVERIFY(lampLit(lamp));
    strip->over = false;
    // 2^31 microseconds are about 35.8 minutes. Kept in a signed 32-bit number, this difference
    // would wrap to a negative one and the hold would seem not to have ended. The LL suffix keeps
    // the shift itself from overflowing an int.
    TestSupport::clockMicroseconds += (1LL << 31) + 500000;
    frame(*strip);
    QVERIFY(!lampLit(lamp));
}

// paintUpdate restores the strip; then every bar and the lamp are drawn whole into each
// of the three buffers, and afterwards only what changes.
void TestChannelBarView::updateRedrawsBarsAndLampInEveryBuffer()
{
    const auto layout = makeLayout(BarOrientationVertical, 2, QRect(50, 40, 200, 300));
    auto strip = makeStrip(layout, true, 2);
    const QRect lamp(strip->getX0(), strip->getY0(), strip->getWidth(), layout->getBarOverHeight());
    const QRect bar = barRect(*layout);
    // Lets each buffer receive its first full drawing, so nothing is pending when the quiet frames
    // below are checked.
    for (int i = 0; i < 3; ++i)
        frame(*strip);
    // The guard is painted after paintUpdate and before the two passes, so whatever covers it was
    // drawn by the passes and not by the restored frame.
    auto guardedFrame = [&](bool update) {
        g_FrameBuffer.swapFramebuffer();
        if (update)
            strip->paintUpdate();
        InstrumentViewTest::fillScreen(lamp, StripGuard);
        InstrumentViewTest::fillScreen(bar, StripGuard);
        strip->paintDynamic();
        strip->paintFast();
    };
    // Level and lamp state have not changed, so all guard pixels have to survive in each buffer.
    for (int i = 0; i < 3; ++i) {
        guardedFrame(false);
        QCOMPARE(InstrumentViewTest::countScreen(lamp, StripGuard), lamp.width() * lamp.height());
        QCOMPARE(InstrumentViewTest::countScreen(bar, StripGuard), bar.width() * bar.height());
    }
    for (int i = 0; i < 3; ++i) {
        // Every round calls paintUpdate for its own buffer, and the following passes have to draw
        // bar and lamp whole again there.
        guardedFrame(true);
        // The lamp may leave up to a quarter of its area untouched, whereas the bar has to cover
        // its area completely.
        QVERIFY(InstrumentViewTest::countScreen(lamp, StripGuard) < lamp.width() * lamp.height() / 4);
        QCOMPARE(InstrumentViewTest::countScreen(bar, StripGuard), 0);
    }
    // One frame without an update shows that the full redraw has ended.
    guardedFrame(false);
    QCOMPARE(InstrumentViewTest::countScreen(bar, StripGuard), bar.width() * bar.height());

    // The frame sprite itself: paintUpdate copies the whole strip.
    const QRect all(strip->getX0(), strip->getY0(), strip->getWidth(), strip->getHeight());
    // This time the guard goes on before paintUpdate, so the restored frame itself has to cover
    // it.
    InstrumentViewTest::fillScreen(all, StripGuard);
    strip->paintUpdate();
    QCOMPARE(InstrumentViewTest::countScreen(all, StripGuard), 0);
}

void TestChannelBarView::roundedNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("shown");
    // A number with a point is rounded once it has five characters, even where there is room.
    // Halves go away from zero: -12.5 becomes -13, not -12.
    QTest::newRow("-12.5 is five characters") << "-12.5" << 80 << "-13";
    QTest::newRow("-9.4 fits") << "-9.4" << 80 << "-9.4";
    // Four characters would be allowed, but they do not fit into 12 pixels, so the width forces
    // the rounding.
    QTest::newRow("-9.4 too wide") << "-9.4" << 12 << "-9";
    QTest::newRow("12.5 rounds up") << "12.5" << 12 << "13";
    QTest::newRow("+12.5 loses its sign") << "+12.5" << 80 << "13";
    QTest::newRow("-12.49 rounds down") << "-12.49" << 80 << "-12";
    // The sign goes too: the result is 0 and not -0.
    QTest::newRow("-0.4 becomes 0") << "-0.4" << 12 << "0";
    // Without a point there is nothing to round, so the text stays as it is even when it is too
    // wide.
    QTest::newRow("no point") << "-1234" << 12 << "-1234";
    QTest::newRow("letters") << "-12.5dB" << 80 << "-12.5dB";
    QTest::newRow("word") << "OVER" << 80 << "OVER";
    QTest::newRow("two points") << "1.2.3" << 80 << "1.2.3";
    // The rounded value would not fit an int, so the text is shown unchanged.
    QTest::newRow("beyond an int") << "99999999999.5" << 80 << "99999999999.5";
}

void TestChannelBarView::roundedNumbers()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, shown);
    const QRect rect(100, 100, width, 14);
    InstrumentViewTest::fillScreen(rect.adjusted(-2, -2, 2, 2), StripPaper);
    // Kept in a variable because constData points into it.
    const QByteArray bytes = text.toLatin1();
    ChannelBarView::drawTextLineInRectRounded(g_font10, rect.x(), rect.y(), rect.width(), rect.height(),
                                              getSM502SchemeColor(SchemeColor21), bytes.constData());
    QVERIFY(showsLine(rect, shown.toLatin1().constData()));
}

void TestChannelBarView::roundingIgnoresTheLocale()
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because a later setlocale call may overwrite the string it returned.
    const std::string saved = previous ? previous : "C";
    // German writes a decimal comma, so a parser that follows the locale would stop at the point
    // and read -12. If the call fails the locale is unchanged, and skipping needs no restoring.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        QSKIP("the de_DE.UTF-8 locale is not available");
    const QRect rect(100, 100, 80, 14);
    ChannelBarView::drawTextLineInRectRounded(g_font10, rect.x(), rect.y(), rect.width(), rect.height(),
                                              getSM502SchemeColor(SchemeColor21), "-12.5");
    // Restored before the check, since a failing QVERIFY returns at once and would leave the
    // German locale to later tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
    QVERIFY(showsLine(rect, "-13"));
}

void TestChannelBarView::verticalTexts_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("shown");
    // Wide enough to show more than 23 characters.
    QTest::newRow("both") << 300 << "-12" << "-20" << "-12 / -20";
    QTest::newRow("second only") << 300 << "" << "-20" << "-20";
    QTest::newRow("first only") << 300 << "-12" << "" << "-12";
    QTest::newRow("long pair cut to 23 characters")
        << 300 << QString(40, QLatin1Char('1')) << QString(40, QLatin1Char('2')) << QString(23, QLatin1Char('1'));
    // "-12 / " takes 6 of the 23 characters, which leaves 17 letters, a to q.
    QTest::newRow("long second text") << 300 << "-12" << "abcdefghijklmnopqrstuvwxyz"
                                      << "-12 / abcdefghijklmnopq";
    // At 40 pixels the pair has no room. The first text has four characters and fits, so it keeps
    // its decimal.
    QTest::newRow("narrow: the first whole") << 40 << "65.2" << "-23.0" << "65.2";
    // Here the first text has five characters, so it is rounded as well.
    QTest::newRow("narrow: the first rounded") << 40 << "-12.5" << "-23.0" << "-13";
}

// A pair that does not fit the field shows its first text alone rather than a cut of both.
void TestChannelBarView::verticalTexts()
{
    QFETCH(int, width);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, shown);
    const auto layout = makeLayout(BarOrientationVertical, 2, QRect(50, 40, 400, 300));
    auto strip = makeStrip(layout);
    strip->setBounds(strip->getX0(), strip->getY0(), width, strip->getHeight());
    // The strip's size has changed, so init has to run again to build its frame for the new width.
    strip->init(BarOrientationVertical, 0, 0, 0);
    const QRect field = strip->getNumericFieldRect();
    QCOMPARE(field, QRect(strip->getX0(), strip->getY0() + layout->getBarLabelHeight(), width,
                          layout->getBarNumericHeight()));
    frame(*strip);
    // The texts are still empty, so this is the bare field against which showsLine compares the
    // drawn text.
    const QImage blank = screenRegion(field);
    strip->first = first.toStdString();
    strip->second = second.toStdString();
    frame(*strip);
    QVERIFY(showsLine(field, shown.toLatin1().constData(), blank));
}

void TestChannelBarView::horizontalTexts_data()
{
    QTest::addColumn<int>("bars");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("two bars, both texts") << 2 << "-12" << "-20";
    QTest::newRow("two bars, second only") << 2 << "" << "-20";
    QTest::newRow("three bars, both texts") << 3 << "-12" << "-20";
    QTest::newRow("one bar, first only") << 1 << "-12" << "";
}

// Horizontal strips stack the texts in the numeric field left of the bar.
void TestChannelBarView::horizontalTexts()
{
    QFETCH(int, bars);
    QFETCH(QString, first);
    QFETCH(QString, second);
    const auto layout = makeLayout(BarOrientationHorizontal, 2, QRect(50, 40, 400, 200));
    auto strip = makeStrip(layout, true, bars);
    const int x = strip->getX0();
    const int y = strip->getY0();
    // For a horizontal strip the layout's numeric height is measured across the screen, so it
    // gives the width of the field.
    const int w = layout->getBarNumericHeight() - 2;
    const int h = strip->getHeight();
    frame(*strip);
    const QImage blank = screenRegion(QRect(x, y, w, h));
    // Hides the function of the same name and cuts the matching part out of the blank picture,
    // whose origin is the strip's corner.
    auto showsLine = [&](const QRect& rect, const char* text) {
        return ChannelBarViewTest::showsLine(rect, text, blank.copy(rect.translated(-x, -y)));
    };
    strip->first = first.toStdString();
    strip->second = second.toStdString();
    frame(*strip);
    const int f = g_font10->getSize();
    const QByteArray a = first.toLatin1();
    const QByteArray b = second.toLatin1();
    if (bars == 3) {
        QVERIFY(showsLine(QRect(x, y, w, f), a.constData()));
        // With three bars each text gets its own line of font height f, the second below the
        // first. The second area is h - 2f high, or h - f if that is less than one line: with f =
        // 14, h = 50 gives 22, while h = 40 would give 12 and so takes 26.
        QVERIFY(showsLine(QRect(x, y + f, w, h - 2 * f < f ? h - f : h - 2 * f), b.constData()));
    } else if (bars == 2 && !a.isEmpty()) {
        // With two bars each text is centred in its own half of the height.
        QVERIFY(showsLine(QRect(x, y, w, h / 2), a.constData()));
        QVERIFY(showsLine(QRect(x, y + h / 2, w, h / 2), b.constData()));
    } else if (bars == 2) {
        // The second text stays in the lower half even when the first is empty; it does not move
        // up.
        QVERIFY(showsLine(QRect(x, y + h / 2, w, h / 2), b.constData()));
    } else {
        QVERIFY(showsLine(QRect(x, y, w, h), a.constData()));
    }
}

void TestChannelBarView::marks_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("mark");
    QTest::addColumn<bool>("notch");
    for (int orientation : {int(BarOrientationVertical), int(BarOrientationHorizontal)}) {
        const char* name = orientation == BarOrientationVertical ? "vertical" : "horizontal";
        // 9 and 10 are the two sides of the limit: the first draws no notch, the second does.
        QTest::addRow("%s, mark 9", name) << orientation << 9 << false;
        QTest::addRow("%s, mark 10", name) << orientation << 10 << true;
        QTest::addRow("%s, mark 60", name) << orientation << 60 << true;
    }
}

// A notch changes the strip's frame; a mark below 10 leaves it as without marks.
void TestChannelBarView::marks()
{
    QFETCH(int, orientation);
    QFETCH(int, mark);
    QFETCH(bool, notch);
    const auto layout = makeLayout(BarOrientation(orientation), 2, QRect(50, 40, 300, 300));
    auto strip = makeStrip(layout);
    const QRect rect(strip->getX0(), strip->getY0(), strip->getWidth(), strip->getHeight());
    strip->paintUpdate();
    // Taken while the strip still has the three zero marks from makeStrip.
    const QImage plain = screenRegion(rect);
    for (int which = 0; which < 3; ++which) {
        // Sets one of the three marks per round and leaves the others at 0, so each position is
        // shown to work by itself.
        const int marks[3] = {which == 0 ? mark : 0, which == 1 ? mark : 0, which == 2 ? mark : 0};
        // Replaces the marks of the round before. With mark 9 the frame has to equal the plain one
        // each time.
        strip->init(BarOrientation(orientation), marks[0], marks[1], marks[2]);
        strip->paintUpdate();
        QCOMPARE(screenRegion(rect) != plain, notch);
    }
}

// A second init at the same size paints into the same memory; a larger strip takes new
// memory and leaves the pool's next block alone.
void TestChannelBarView::initAgainReusesOnlyMemoryThatFits()
{
    const auto layout = makeLayout(BarOrientationVertical, 2, QRect(50, 40, 200, 300));
    auto strip = makeStrip(layout);
    const int used = g_FrameBuffer.allocated();
    strip->init(BarOrientationVertical, 20, 0, 0);
    // The size is the same, so the new marks are painted into the existing block and the pool does
    // not grow.
    QCOMPARE(g_FrameBuffer.allocated(), used);

    // A block taken right after the strip's own. If the larger frame were written into the old
    // memory, it could run into these words.
    uint32_t* next = g_FrameBuffer.allocate(64);
    QVERIFY(next);
    std::fill_n(next, 64, StripGuard);
    strip->setBounds(strip->getX0(), strip->getY0(), strip->getWidth() + 10, strip->getHeight() + 10);
    strip->init(BarOrientationVertical, 0, 0, 0);
    // allocate counts 32-bit words but allocated counts bytes, hence 64 * 4. Anything beyond that
    // is the strip's new block.
    QVERIFY(g_FrameBuffer.allocated() > used + 64 * 4);
    QVERIFY(std::all_of(next, next + 64, [](uint32_t word) { return word == StripGuard; }));
    strip->paintUpdate();
}

void TestChannelBarView::badInputIsHarmless()
{
    {
        // A capture for this block alone, so the message expected here cannot be confused with the
        // one in the next block.
        TestSupport::StdoutCapture capture;
        ScriptedStrip strip(QRect(10, 10, 30, 200), nullptr, true);
        // A null bar is ignored and not counted, and asking for a bar outside the range gives
        // null.
        strip.addBar(nullptr);
        QCOMPARE(strip.getBarCount(), 0);
        QVERIFY(!strip.getBarView(0));
        QVERIFY(!strip.getBarView(-1));
        // Without a layout init reports the problem, and the calls after it have to return without
        // one.
        strip.init(BarOrientationVertical, 10, 20, 30);
        strip.over = true;
        frame(strip);
        strip.paintUpdate();
        strip.resetMemory();
        strip.setMemory(true);
        strip.peakholdReset();
        strip.setGain(true);
        QVERIFY(capture.text().contains(QStringLiteral("ChannelBarView::init: no layout")));
    }
    {
        // No size.
        TestSupport::StdoutCapture capture;
        const auto layout = makeLayout(BarOrientationVertical, 2, QRect(50, 40, 200, 300));
        ScriptedStrip strip(QRect(10, 10, 0, 0), layout, true);
        strip.init(BarOrientationVertical, 0, 0, 0);
        frame(strip);
        strip.paintUpdate();
        QVERIFY(capture.text().contains(QStringLiteral("Vram sprite size (0x0) invalid!")));
    }
    // Texts that are null, a label far longer than the lamp.
    const auto layout = makeLayout(BarOrientationVertical, 2, QRect(50, 40, 200, 300));
    auto strip = makeStrip(layout);
    // The text getters now return null, not empty strings.
    strip->noTexts = true;
    strip->label = QString(300, QLatin1Char('W'));
    // Run again so that the strip is set up with the long label.
    strip->init(BarOrientationVertical, 0, 0, 0);
    const QRect all(strip->getX0(), strip->getY0(), strip->getWidth(), strip->getHeight());
    // A margin of 4 pixels on each side catches anything drawn past the strip's edges.
    const QRect around = all.adjusted(-4, -4, 4, 4);
    InstrumentViewTest::fillScreen(around, StripGuard);
    strip->over = true;
    strip->paintUpdate();
    frame(*strip);
    // Together with the swap inside frame these make three, which brings back the buffer that
    // holds the guard and the restored strip.
    g_FrameBuffer.swapFramebuffer();
    g_FrameBuffer.swapFramebuffer();
    // The difference of the two counts is the guard left in the margin alone, and it has to equal
    // the margin's whole area. A strip of 30 x 200 would give 38 * 208 - 6000 = 1904.
    QCOMPARE(InstrumentViewTest::countScreen(around, StripGuard) - InstrumentViewTest::countScreen(all, StripGuard),
             around.width() * around.height() - all.width() * all.height());
    // A null font or a null text has to return without drawing; getting past both calls is the
    // whole check.
    ChannelBarView::drawTextLineInRectRounded(nullptr, 0, 0, 10, 10, 0, "-12.5");
    ChannelBarView::drawTextLineInRectRounded(g_font10, 0, 0, 10, 10, 0, nullptr);
}

// Vertical and horizontal strips with texts, notches and lit and dark lamps, for a look.
void TestChannelBarView::stripSheet()
{
    // Fills the current buffer only. No swap follows, so both strips and the saved picture use
    // this buffer.
    std::fill_n(g_fb, size_t(g_physical_screen_x_res) * g_physical_screen_y_res, getSM502SchemeColor(SchemeColor0));
    const auto vertical = makeLayout(BarOrientationVertical, 2, QRect(20, 20, 200, 300));
    auto left = makeStrip(vertical, true, 1);
    left->label = QStringLiteral("L");
    left->first = "-12.5";
    left->second = "-20";
    // Called again after makeStrip to bring in the label and the notches at 60 and 120.
    left->init(BarOrientationVertical, 60, 120, 0);
    left->over = true;
    // paintUpdate lays down the frame first, then the two passes draw lamp, texts and bars over
    // it.
    left->paintUpdate();
    left->paintDynamic();
    left->paintFast();

    const auto horizontal = makeLayout(BarOrientationHorizontal, 2, QRect(260, 20, 400, 120));
    auto top = makeStrip(horizontal, true, 2);
    top->label = QStringLiteral("R");
    top->first = "-9.4";
    top->second = "-18";
    top->init(BarOrientationHorizontal, 80, 200, 0);
    top->paintUpdate();
    top->paintDynamic();
    top->paintFast();
    // The picture is only saved for viewing and not compared with a stored one, so the test fails
    // only when saving does.
    QVERIFY(InstrumentViewTest::saveArtifact(InstrumentViewTest::logicalScreen().copy(0, 0, 680, 340), "channelbarview",
                                             QStringLiteral("strips")));
}

} // namespace ChannelBarViewTest

using ChannelBarViewTest::TestChannelBarView;
QUILLON_TEST(TestChannelBarView)
#include "tst_channelbarview.moc"
