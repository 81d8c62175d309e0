/*
 * Draws a level bar straight to a test screen and reads single pixels back to see the frame, the
 * lit part and the unlit part. Every test row starts on a new screen filled with one paper colour,
 * which shows where nothing was drawn. Values set on a bar appear on the screen only after draw is
 * called.
 */
#include "instrumentviewtest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/schemecolor.h"
#include "instrumentview/gradientbar.h"

#include <QColor>
#include <QTest>

#include <memory>

namespace {

// Any pixel that still has this colour was not touched by the bar.
constexpr uint32_t GradientPaper = 0xff123456u;

uint32_t schemePixel(SchemeColor role)
{
    return getSM502SchemeColor(role);
}

} // namespace

class TestGradientBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void levelFillsTheBar_data();
    void levelFillsTheBar();
    void fillRunsFromGreenToRed();
    void movedBarDrawsAtItsNewPlace();
    void tooSmallOrWithoutMemoryDrawsOnlyTheFrame();

private:
    std::unique_ptr<VirtualFb> m_fb;
};

void TestGradientBar::initTestCase()
{
    InstrumentViewTest::prepareOnce();
}

void TestGradientBar::init()
{
    InstrumentViewTest::makeScreen(m_fb, 0, GradientPaper);
}

void TestGradientBar::cleanup()
{
    m_fb.reset();
}

void TestGradientBar::levelFillsTheBar_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("litColumns");
    // The inside of a 102 x 12 bar is 100 columns wide.
    QTest::newRow("half") << 100 << 50 << 50;
    QTest::newRow("full") << 100 << 100 << 100;
    QTest::newRow("above the maximum") << 100 << 250 << 100;
    // 1 * 100 / 3 is 33.3, and the fraction is dropped: column 32 is the last one lit.
    QTest::newRow("a third, truncated") << 3 << 1 << 33;
    QTest::newRow("zero") << 100 << 0 << 0;
    QTest::newRow("negative level") << 100 << -20 << 0;
    // A maximum of 0 or less leaves the bar empty, whatever the level.
    QTest::newRow("maximum 0") << 0 << 50 << 0;
    QTest::newRow("negative maximum") << -5 << 50 << 0;
}

void TestGradientBar::levelFillsTheBar()
{
    QFETCH(int, maximum);
    QFETCH(int, level);
    QFETCH(int, litColumns);
    GradientBar bar(10, 20, 102, 12);
    bar.setLevelMaximum(maximum);
    bar.setLevel(level);
    bar.draw();
    const uint32_t inside = schemePixel(SchemeColor30);
    // The frame covers x 10 to 111, and its top and bottom rows are 20 and 20 + 12 - 1 = 31.
    for (int x = 10; x < 112; ++x) {
        QCOMPARE(InstrumentViewTest::screenPixel(x, 20), schemePixel(SchemeColor32));
        QCOMPARE(InstrumentViewTest::screenPixel(x, 31), schemePixel(SchemeColor32));
    }
    for (int column = 0; column < 100; ++column) {
        const uint32_t pixel = InstrumentViewTest::screenPixel(11 + column, 26);
        // The lit colour changes along the gradient, so lit columns are only required to differ
        // from the empty colour, while the others must equal it.
        if (column < litColumns)
            QVERIFY2(pixel != inside, qPrintable(QString::number(column)));
        else
            QCOMPARE(pixel, inside);
    }
    QCOMPARE(InstrumentViewTest::screenPixel(9, 26), GradientPaper);
}

void TestGradientBar::fillRunsFromGreenToRed()
{
    GradientBar bar(10, 20, 102, 12);
    bar.setLevelMaximum(10);
    bar.setLevel(10);
    bar.draw();
    const QColor first = pixelTypeToQColor(InstrumentViewTest::screenPixel(11, 21));
    // The last inside pixel lies one within the frame: 10 + 102 - 2 = 110 and 20 + 12 - 2 = 30.
    const QColor last = pixelTypeToQColor(InstrumentViewTest::screenPixel(110, 30));
    QVERIFY(first.green() > 240 && first.red() < 15);
    QVERIFY(last.red() > 240 && last.green() < 15);
    QCOMPARE(first.blue(), 0);
}

void TestGradientBar::movedBarDrawsAtItsNewPlace()
{
    GradientBar bar(10, 20, 102, 12);
    bar.setLevelMaximum(10);
    bar.setLevel(5);
    bar.setPosition(200, 100);
    bar.draw();
    QCOMPARE(InstrumentViewTest::screenPixel(10, 20), GradientPaper);
    QCOMPARE(InstrumentViewTest::screenPixel(200, 100), schemePixel(SchemeColor32));
    QVERIFY(InstrumentViewTest::screenPixel(201, 101) != schemePixel(SchemeColor30));
    // Half of 100 columns are lit, x 201 to 250, so 251 is the first empty one.
    QCOMPARE(InstrumentViewTest::screenPixel(251, 101), schemePixel(SchemeColor30));
}

void TestGradientBar::tooSmallOrWithoutMemoryDrawsOnlyTheFrame()
{
    QString printed;
    {
        TestSupport::StdoutCapture capture;
        // A frame of one pixel on each side leaves an inside of 0 x 0, for which the sprite is
        // refused with the message checked below.
        GradientBar tiny(10, 20, 2, 2);
        tiny.setLevelMaximum(1);
        tiny.setLevel(1);
        tiny.draw();
        printed = capture.text();
    }
    QVERIFY(printed.contains(QStringLiteral("Vram sprite size (0x0) invalid!")));
    QCOMPARE(InstrumentViewTest::screenPixel(10, 20), schemePixel(SchemeColor32));

    // Declared outside the block so that the bar outlives the exhausted pool and is drawn when
    // memory is available again.
    std::unique_ptr<GradientBar> bar;
    {
        const InstrumentViewTest::ExhaustedPool exhausted;
        TestSupport::StdoutCapture capture;
        bar = std::make_unique<GradientBar>(10, 40, 102, 12);
        printed = capture.text();
    }
    QVERIFY(printed.contains(QStringLiteral("VramSprite: out of VRAM")));
    bar->setLevelMaximum(1);
    bar->setLevel(1);
    bar->draw();
    // The level is at its maximum, yet the inside stays empty: the sprite that failed at
    // construction is not made up for later.
    QCOMPARE(InstrumentViewTest::screenPixel(11, 46), schemePixel(SchemeColor30));
}

QUILLON_TEST(TestGradientBar)
#include "tst_gradientbar.moc"
