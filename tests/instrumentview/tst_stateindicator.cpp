#include "instrumentviewtest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/schemecolor.h"
#include "instrumentview/stateindicator.h"
#include "view/antialiasedfontcache.h"
#include "view/vramsprite.h"

#include <QTest>

#include <algorithm>
#include <memory>

namespace {

constexpr uint32_t IndicatorPaper = 0xff000000u;
const QColor Green(0, 160, 0);
const QColor Red(200, 0, 0);
const char* const FlickerWarning = "WARNING: Changing the state while redrawing may cause flickering!";

// The indicator at (100, 50), 60 x 20, with state 1 green and state 2 red.
std::unique_ptr<StateIndicator> makeIndicator()
{
    auto indicator = std::make_unique<StateIndicator>(100, 50, 60, 20, nullptr);
    indicator->addState(1, IndicatorState(QStringLiteral("OK"), Green, Qt::white));
    indicator->addState(2, IndicatorState(QStringLiteral("ERR"), Red, Qt::white));
    return indicator;
}

// One frame of the owning view: the colour drawn at a filled pixel of the lamp, or the
// paper when nothing was drawn.
QColor frame(StateIndicator& indicator, bool force = false)
{
    std::fill_n(g_fb, size_t(g_physical_screen_x_res) * g_physical_screen_y_res, IndicatorPaper);
    indicator.paintDynamic(force);
    return pixelTypeToQColor(InstrumentViewTest::screenPixel(106, 60));
}

// Frames drawn in a row until one draws nothing, at most limit.
int framesUntilIdle(StateIndicator& indicator, const QColor& colour, int limit = 20)
{
    int drawn = 0;
    while (drawn < limit && frame(indicator) == colour)
        ++drawn;
    return drawn;
}

bool samePixels(const VramSprite& a, const VramSprite& b)
{
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixel(x, y) != b.getPixel(x, y))
                return false;
    return true;
}

} // namespace

class TestStateIndicator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstStateIsDrawnWhileTheStartRedrawsLast();
    void sameStateStartsNoRedraw();
    void secondSwitchWhileRedrawingWarnsAndAddsThree();
    void forcedPaintDrawsOnlyAnImage();
    void missingStateShowsNothing();
    void replacedImageIsShown();
    void captionFontSize_data();
    void captionFontSize();
    void tooWideCaptionIsDrawnSmaller();
    void badInputIsHarmless();

private:
    std::unique_ptr<VirtualFb> m_fb;
};

void TestStateIndicator::initTestCase()
{
    InstrumentViewTest::prepareOnce();
}

void TestStateIndicator::init()
{
    InstrumentViewTest::makeScreen(m_fb, 0, IndicatorPaper);
}

void TestStateIndicator::cleanup()
{
    m_fb.reset();
}

// A new indicator has three redraws pending: its first state adds three more.
void TestStateIndicator::firstStateIsDrawnWhileTheStartRedrawsLast()
{
    const auto indicator = makeIndicator();
    QCOMPARE(frame(*indicator), pixelTypeToQColor(IndicatorPaper));
    TestSupport::StdoutCapture capture;
    indicator->setState(1);
    QVERIFY(capture.text().contains(FlickerWarning));
    // A frame without an image spends none of them.
    QCOMPARE(framesUntilIdle(*indicator, Green), 6);
}

void TestStateIndicator::sameStateStartsNoRedraw()
{
    const auto indicator = makeIndicator();
    indicator->setState(1);
    framesUntilIdle(*indicator, Green);
    TestSupport::StdoutCapture capture;
    indicator->setState(1);
    QVERIFY(capture.text().isEmpty());
    QCOMPARE(framesUntilIdle(*indicator, Green), 0);
}

void TestStateIndicator::secondSwitchWhileRedrawingWarnsAndAddsThree()
{
    const auto indicator = makeIndicator();
    indicator->setState(1);
    framesUntilIdle(*indicator, Green);
    QString printed;
    {
        TestSupport::StdoutCapture capture;
        indicator->setState(2);
        printed = capture.text();
    }
    QVERIFY(printed.isEmpty());
    QCOMPARE(frame(*indicator), Red);
    {
        TestSupport::StdoutCapture capture;
        indicator->setState(1);
        printed = capture.text();
    }
    QVERIFY(printed.contains(FlickerWarning));
    // Two left and three more: the newest image in each of five frames.
    QCOMPARE(framesUntilIdle(*indicator, Green), 5);
}

void TestStateIndicator::forcedPaintDrawsOnlyAnImage()
{
    const auto indicator = makeIndicator();
    QCOMPARE(frame(*indicator, true), pixelTypeToQColor(IndicatorPaper));
    indicator->setState(2);
    framesUntilIdle(*indicator, Red);
    QCOMPARE(frame(*indicator, true), Red);
    QCOMPARE(frame(*indicator, true), Red);
    QCOMPARE(frame(*indicator), pixelTypeToQColor(IndicatorPaper));
}

void TestStateIndicator::missingStateShowsNothing()
{
    const auto indicator = makeIndicator();
    indicator->setState(1);
    framesUntilIdle(*indicator, Green);
    indicator->setState(7);
    QCOMPARE(frame(*indicator), pixelTypeToQColor(IndicatorPaper));
    QCOMPARE(frame(*indicator, true), pixelTypeToQColor(IndicatorPaper));
    indicator->setState(2);
    QCOMPARE(frame(*indicator), Red);
}

// The image of a state given again replaces the old one, also on screen when it was
// the state shown.
void TestStateIndicator::replacedImageIsShown()
{
    const auto indicator = makeIndicator();
    indicator->setState(1);
    framesUntilIdle(*indicator, Green);
    indicator->addState(1, IndicatorState(QStringLiteral("OK"), Red, Qt::white));
    QCOMPARE(framesUntilIdle(*indicator, Red), 3);
    indicator->addState(2, IndicatorState(QStringLiteral("ERR"), Green, Qt::white));
    QCOMPARE(framesUntilIdle(*indicator, Red), 0);
    indicator->setState(2);
    QCOMPARE(frame(*indicator), Green);
}

void TestStateIndicator::captionFontSize_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("size");
    QTest::newRow("height 20") << 20 << 15;
    QTest::newRow("height 28") << 28 << 23;
    QTest::newRow("height 29") << 29 << 24;
    QTest::newRow("height 40") << 40 << 24;
}

// The caption is the text in a font of that size at ((w - text width) / 2,
// (h - size) / 2 - 1) over the plain lamp.
void TestStateIndicator::captionFontSize()
{
    QFETCH(int, height);
    QFETCH(int, size);
    constexpr int Width = 90;
    const IndicatorState captioned(QStringLiteral("RUN"), Green, Qt::white);
    const std::unique_ptr<VramSprite> image(createIndicator(Width, height, captioned));
    const std::unique_ptr<VramSprite> expected(createIndicator(Width, height, IndicatorState(QString(), Green, Qt::white)));
    QVERIFY(!samePixels(*image, *expected));
    const std::unique_ptr<AntialiasedFontCache> font(AntialiasedFontCache::createFont(Qt::white, Green, size, "RUN"));
    font->drawTextOffscreen(expected->getVram(), expected->getPitch(), (Width - font->getTextWidth("RUN")) / 2,
                            (height - size) / 2 - 1, "RUN");
    QVERIFY(samePixels(*image, *expected));
}

// A caption too wide for the indicator at its size is drawn smaller, whole and clear of
// the indicator's ends.
void TestStateIndicator::tooWideCaptionIsDrawnSmaller()
{
    constexpr int Width = 120;
    constexpr int Height = 30;
    const std::unique_ptr<VramSprite> image(
        createIndicator(Width, Height, IndicatorState(QStringLiteral("Channel Allocation"), Green, Qt::white)));
    const std::unique_ptr<VramSprite> bare(createIndicator(Width, Height, IndicatorState(QString(), Green, Qt::white)));
    int left = Width;
    int right = -1;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            if (image->getPixel(x, y) != bare->getPixel(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    QVERIFY(right >= 0);
    QVERIFY2(left >= 2 && right < Width - 2, qPrintable(QStringLiteral("%1 to %2").arg(left).arg(right)));
    // Wider than half the room: not shrunk further than it needs.
    QVERIFY(right - left > Width / 2);
}

void TestStateIndicator::badInputIsHarmless()
{
    QString printed;
    {
        TestSupport::StdoutCapture capture;
        StateIndicator flat(10, 10, 0, 20, nullptr);
        flat.addState(1, IndicatorState(QStringLiteral("OK"), Green, Qt::white));
        flat.setState(1);
        flat.paintDynamic(true);
        printed = capture.text();
    }
    QVERIFY(printed.contains(QStringLiteral("Vram sprite size (0x20) invalid!")));

    // Too low for a caption: the plain lamp.
    const std::unique_ptr<VramSprite> low(createIndicator(40, 5, IndicatorState(QStringLiteral("OK"), Green, Qt::white)));
    const std::unique_ptr<VramSprite> plain(createIndicator(40, 5, IndicatorState(QString(), Green, Qt::white)));
    QVERIFY(samePixels(*low, *plain));

    const std::unique_ptr<VramSprite> invalid(createIndicator(40, 20, IndicatorState()));
    QCOMPARE(invalid->getPixel(0, 0), getSM502SchemeColor(SchemeColor1));
    const std::unique_ptr<VramSprite> blank(createIndicator(40, 20, IndicatorState(QString(), QColor(), QColor())));
    QVERIFY(samePixels(*invalid, *blank));

    // A caption that does not fit even the smallest font is left out whole.
    for (int length : {60, 3000}) {
        const QString longText(length, QLatin1Char('M'));
        const std::unique_ptr<VramSprite> wide(createIndicator(40, 20, IndicatorState(longText, Green, Qt::white)));
        const std::unique_ptr<VramSprite> bare(createIndicator(40, 20, IndicatorState(QString(), Green, Qt::white)));
        QVERIFY(samePixels(*wide, *bare));
    }
    {
        const InstrumentViewTest::ExhaustedPool exhausted;
        TestSupport::StdoutCapture capture;
        const std::unique_ptr<VramSprite> none(createIndicator(40, 20, IndicatorState(QStringLiteral("OK"), Green, Qt::white)));
        QVERIFY(!none->getVram());
        QVERIFY(capture.text().contains(QStringLiteral("VramSprite: out of VRAM")));
    }
}

QUILLON_TEST(TestStateIndicator)
#include "tst_stateindicator.moc"
