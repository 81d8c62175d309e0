/*
 * Checks what the virtual frame buffer widget paints and how points are mapped between host and
 * buffer. The tests write pixels straight into the shown image, grab the widget and read the
 * result; a grab runs a paint, so it also moves a running fade or slide on by one step. Much of
 * the paint state is global, such as g_instruments, g_OvHostWidget, g_screen_rotate and
 * g_ForceRefresh, and init sets it for each test after making the screen.
 */
#include "application/instruments.h"
#include "config/globalconfig.h"
#include "config/schemecolor.h"
#include "testregistry.h"
#include "client/ovlibmode.h"
#include "viewtest.h"

#include <QPixmap>
#include <QTest>

#include <algorithm>

namespace VirtualFbTest {

using namespace ViewTest;

class TestVirtualFb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initSettingsOnce(); }
    void init();
    void cleanup();

    void paintsNothingWithoutScreenOrMenu();
    void instrumentViewIsDimmedByBrightness();
    void fadeInStepsToFullOpacity();
    void stretchRightSlidesAndBack();
    void scaledToDestination();
    void equalDestinationIsDrawnUnscaled();
    void coordinateMapping_data();
    void coordinateMapping();
    void mappingRoundTrip();
    void forwardersReachTheOverlay();
    void aNewScreenStartsOnItsBackground_data();
    void aNewScreenStartsOnItsBackground();

private:
    int redAt(int x, int y);
    void fillShown(uint32_t colour);

    std::unique_ptr<VirtualFb> m_fb;
    // g_instruments points to this member from init to cleanup.
    Instruments m_instruments;
};

void TestVirtualFb::init()
{
    m_fb = makeScreen(0);
    QPalette palette = m_fb->palette();
    // Parts of the widget that the image does not cover show the window colour; with black they
    // read as red 0.
    palette.setColor(QPalette::Window, Qt::black);
    m_fb->setPalette(palette);
    m_instruments.showNewMenu(true);
    g_instruments = &m_instruments;
    // With 1 the image is painted at full brightness, with 0 it is dimmed as the instrument view.
    OvLibMode::g_OvHostWidget = 1;
    g_screen_rotate = 0;
    g_ForceRefresh = false;
}

void TestVirtualFb::cleanup()
{
    // Cleared first, so the global no longer refers to the test object while the screen is closed.
    g_instruments = nullptr;
    OvLibMode::g_OvHostWidget = -1;
    m_fb.reset();
    g_screen_rotate = 0;
}

// Each call paints the widget once. In a fade or slide it is therefore a step forward, and the
// state must be read after it.
int TestVirtualFb::redAt(int x, int y)
{
    return m_fb->grab().toImage().pixelColor(x, y).red();
}

void TestVirtualFb::fillShown(uint32_t colour)
{
    // constBits makes no deep copy, so the fill reaches the very memory that is painted.
    uint32_t* shown = const_cast<uint32_t*>(reinterpret_cast<const uint32_t*>(m_fb->shownImage()->constBits()));
    std::fill_n(shown, 800 * 480, colour);
}

void TestVirtualFb::paintsNothingWithoutScreenOrMenu()
{
    fillShown(0xFFFF0000u);
    m_instruments.showNewMenu(false);
    QCOMPARE(redAt(10, 10), 0);
    m_instruments.showNewMenu(true);
    QCOMPARE(redAt(10, 10), 255);
}

void TestVirtualFb::instrumentViewIsDimmedByBrightness()
{
    fillShown(0xFFFF0000u);
    QCOMPARE(g_globalConfig->getDisplayBrightness(), 80);
    QCOMPARE(redAt(10, 10), 255);
    OvLibMode::g_OvHostWidget = 0;
    // 80 percent of 255 is 204; one level is allowed for rounding.
    QVERIFY(qAbs(redAt(10, 10) - 204) <= 1);
}

void TestVirtualFb::fadeInStepsToFullOpacity()
{
    fillShown(0xFFFF0000u);
    OvLibMode::g_OvHostWidget = 0;
    StartFadeIn();
    QVERIFY(g_ForceRefresh);
    QCOMPARE(m_fb->fadeLevel(), 0);
    // Each grab raises the opacity by 10 percent: step 3 expects 3 * 255 / 10 = 76. The brightness
    // of 80 does not count during the fade, so step 10 reaches 255.
    for (int step = 1; step <= 10; ++step) {
        const int red = redAt(5, 5);
        QVERIFY2(qAbs(red - step * 255 / 10) <= 2, qPrintable(QString::number(red)));
        // Still set after the tenth step, so one more paint is asked for, which ends the fade.
        QVERIFY(g_ForceRefresh);
    }
    QCOMPARE(m_fb->fadeLevel(), 100);
    // The first paint after the fade clears the flag and shows the brightness again.
    QVERIFY(qAbs(redAt(5, 5) - 204) <= 1);
    QVERIFY(!g_ForceRefresh);
}

void TestVirtualFb::stretchRightSlidesAndBack()
{
    uint32_t* shown = const_cast<uint32_t*>(reinterpret_cast<const uint32_t*>(m_fb->shownImage()->constBits()));
    // Red grows by one every four columns, so the red at the left edge tells how far the image has
    // slid.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 800; ++x)
            shown[y * 800 + x] = 0xFF000000u | uint32_t(x / 4) << 16;
    m_fb->setDestinationSize(QSize(600, 480));
    SetVirtualStretchProperty(VirtualFb::StretchRight);
    // A destination of 600 leaves 800 - 600 = 200 hidden columns. The slide moves 60 per paint and
    // the last step is cut: 180 + 60 becomes 200.
    const int right[] = {60, 120, 180, 200, 200};
    for (int i = 0; i < 5; ++i) {
        // Goes first, since this grab makes the step that the next two checks look at.
        QCOMPARE(redAt(0, 0), (right[i] / 4));
        QCOMPARE(m_fb->slideOffset(), right[i]);
        // The refresh is asked for only while the end is not reached: at offset 200 the flag is
        // off.
        QCOMPARE(g_ForceRefresh, i < 3);
    }
    SetVirtualStretchProperty(VirtualFb::StretchLeft);
    const int left[] = {140, 80, 20, 0, 0};
    for (int offset : left) {
        QCOMPARE(redAt(0, 0), offset / 4);
        QCOMPARE(m_fb->slideOffset(), offset);
    }
}

void TestVirtualFb::scaledToDestination()
{
    uint32_t* shown = const_cast<uint32_t*>(reinterpret_cast<const uint32_t*>(m_fb->shownImage()->constBits()));
    // Blue everywhere, then red over the upper 240 rows. At half size the border lies at row 120,
    // between the probes at 20 and 200.
    std::fill_n(shown, 800 * 480, 0xFF0000FFu);
    std::fill_n(shown, 800 * 240, 0xFFFF0000u);
    m_fb->setDestinationSize(QSize(400, 240));
    const QImage grabbed = m_fb->grab().toImage();
    QCOMPARE(grabbed.pixel(200, 20), 0xFFFF0000u);
    QCOMPARE(grabbed.pixel(200, 200), 0xFF0000FFu);
    // x = 600 is right of the 400 wide picture and y = 300 below its 240 rows, so the window
    // colour shows.
    QCOMPARE(grabbed.pixel(600, 100), 0xFF000000u);
    QCOMPARE(grabbed.pixel(200, 300), 0xFF000000u);
}

void TestVirtualFb::equalDestinationIsDrawnUnscaled()
{
    uint32_t* shown = const_cast<uint32_t*>(reinterpret_cast<const uint32_t*>(m_fb->shownImage()->constBits()));
    // With a fixed seed the noise is the same in every run, and scaling, smoothing or a shift by
    // one pixel would change it.
    ViewTest::Random random(7);
    for (int i = 0; i < 800 * 480; ++i)
        shown[i] = 0xFF000000u | (random.next() & 0xFFFFFF);
    // QImage counts images of different formats as unequal, so the grab is converted first.
    const QImage grabbed = m_fb->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(grabbed, m_fb->shownImage()->copy());
}

void TestVirtualFb::coordinateMapping_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QSize>("destination");
    QTest::addColumn<QPoint>("host");
    QTest::addColumn<QPoint>("toBuffer");
    QTest::addColumn<QPoint>("fromBuffer");
    // The factor is 800 / 400 = 2 in both directions: times 2 towards the buffer, divided by 2
    // back.
    QTest::newRow("scaled") << 0 << 0 << QSize(400, 240) << QPoint(100, 50) << QPoint(200, 100) << QPoint(50, 25);
    // Rotation 2 mirrors only the way to the buffer: 800 - 200 = 600 and 480 - 100 = 380.
    QTest::newRow("scaled rotated") << 0 << 2 << QSize(400, 240) << QPoint(100, 50) << QPoint(600, 380)
                                    << QPoint(50, 25);
    // The factor is 4 / 3: 1 gives 1.33, rounded to 1, and back 0.75, also rounded to 1.
    QTest::newRow("scaled rounds") << 0 << 0 << QSize(600, 360) << QPoint(1, 1) << QPoint(1, 1) << QPoint(1, 1);
    QTest::newRow("scaled rounds up") << 0 << 0 << QSize(600, 360) << QPoint(2, 2) << QPoint(3, 3)
                                      << QPoint(2, 2);
    // The hidden width of 200 is added towards the buffer and subtracted on the way back, where
    // the result may be negative.
    QTest::newRow("right") << 2 << 0 << QSize(600, 480) << QPoint(10, 20) << QPoint(210, 20) << QPoint(-190, 20);
    QTest::newRow("right rotated") << 2 << 2 << QSize(600, 480) << QPoint(10, 20) << QPoint(590, 460)
                                   << QPoint(-190, 20);
    // The left mode passes points through unchanged, even with rotation 2.
    QTest::newRow("left") << 1 << 2 << QSize(600, 480) << QPoint(10, 20) << QPoint(10, 20) << QPoint(10, 20);
    // Without a destination there is no factor to divide by, and points stay as they are.
    QTest::newRow("null destination") << 0 << 0 << QSize(0, 0) << QPoint(10, 20) << QPoint(10, 20)
                                      << QPoint(10, 20);
}

void TestVirtualFb::coordinateMapping()
{
    QFETCH(int, mode);
    QFETCH(int, rotation);
    QFETCH(QSize, destination);
    QFETCH(QPoint, host);
    QFETCH(QPoint, toBuffer);
    QFETCH(QPoint, fromBuffer);
    g_screen_rotate = rotation;
    m_fb->SetVirtualStretchProperty(VirtualFb::enStretchMode(mode));
    m_fb->setDestinationSize(destination);
    QCOMPARE(ConvertToStretchedCoordinates(host), toBuffer);
    // Converts the same host point, not the result of the line above, so the two directions are
    // checked apart.
    QCOMPARE(ConvertFromStretchedCoordinates(host), fromBuffer);
}

void TestVirtualFb::mappingRoundTrip()
{
    m_fb->setDestinationSize(QSize(613, 297));
    QCOMPARE(GetStretchFactors(), QSizeF(800.0 / 613, 480.0 / 297));
    ViewTest::Random random(3);
    for (int i = 0; i < 2000; ++i) {
        const QPoint p(random.range(0, 612), random.range(0, 296));
        const QPoint back = ConvertFromStretchedCoordinates(ConvertToStretchedCoordinates(p));
        // Both conversions round to whole pixels; x and y together may be off by two.
        QVERIFY((back - p).manhattanLength() <= 2);
    }
}

void TestVirtualFb::forwardersReachTheOverlay()
{
    SetVirtualDestinationSize(QSize(100, 60));
    QCOMPARE(m_fb->getDestinationSize(), QSize(100, 60));
    QCOMPARE(GetStretchFactors(), QSizeF(8, 8));
    flipDisplayBuffers(0, 1, false);
    QCOMPARE(reinterpret_cast<const uint32_t*>(m_fb->shownImage()->constBits()), g_physical_fb3);
    QWidget host;
    SetParentWidgetForVirtualFB(&host);
    QCOMPARE(m_fb->parentWidget(), &host);
    // Qt hides a widget when its parent changes, so the forwarder has to show it again.
    QVERIFY(!m_fb->isHidden());
    // A Qt parent deletes its children. Without this, host would delete the widget at the end of
    // the test although m_fb owns it.
    m_fb->setParent(nullptr);
    g_VirtualFbMainWidget = &host;
    ForceVirtualFbRepaint();
    // host lives on the stack, so the global must not keep pointing to it.
    g_VirtualFbMainWidget = nullptr;
}

void TestVirtualFb::aNewScreenStartsOnItsBackground_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("same size") << QSize(800, 480);
    QTest::newRow("another size") << QSize(480, 272);
}

// The screen made after another was closed shows none of the old one's pixels, and its
// pool hands out memory that may be written.
void TestVirtualFb::aNewScreenStartsOnItsBackground()
{
    QFETCH(QSize, size);
    // Read before the screen is closed, as the new one changes the resolution.
    const int oldPixels = g_physical_screen_x_res * g_physical_screen_y_res;
    for (uint32_t* screen : {g_fb, g_fb2, g_fb3})
        std::fill_n(screen, oldPixels, 0xFF123456u);
    m_fb.reset();

    // Built by hand instead of with makeScreen, so that the geometry set before Init decides the
    // resolution.
    m_fb = std::make_unique<VirtualFb>(nullptr);
    m_fb->setGeometry(0, 0, size.width(), size.height());
    QVERIFY(m_fb->Init());

    QCOMPARE(QSize(g_physical_screen_x_res, g_physical_screen_y_res), size);
    const uint32_t background = getSM502SchemeColor(SchemeColor0);
    const int pixels = size.width() * size.height();
    for (const uint32_t* screen : {g_fb, g_fb2, g_fb3}) {
        QVERIFY(screen);
        QVERIFY(std::all_of(screen, screen + pixels, [&](uint32_t p) { return p == background; }));
    }
    g_FrameBuffer.resetAllocation();
    uint32_t* block = g_FrameBuffer.allocate(pixels);
    QVERIFY(block);
    // Writes a full screen of pixels, 480 * 272 = 130560 in the second row, which needs the pool
    // to stand on the new screen's memory.
    std::fill_n(block, pixels, 0xFF000000u);
}

QUILLON_TEST(TestVirtualFb)

} // namespace VirtualFbTest

#include "tst_virtualfb.moc"
