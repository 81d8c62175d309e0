/*
 * Tests the memory behind the drawing code: three screen buffers that take turns as the drawing
 * target, and a pool that hands out offscreen pixels. Nearly every test builds a screen with
 * makeScreen and then reads the global pointers, which creating the screen sets and destroying it
 * clears, so the returned widget has to stay alive while its memory is in use. allocate and
 * extentFrom count in pixels, whereas allocated and g_vram_user_start count in bytes, so expected
 * values differ by a factor of 4.
 */
#include "config/schemecolor.h"
#include "testregistry.h"
#include "viewtest.h"

#include <QPainter>
#include <QTest>

#include <algorithm>

namespace FrameBufferTest {

using namespace ViewTest;

class TestFrameBuffer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initSettingsOnce(); }
    void initGivesThreeBackgroundBuffersAndPool();
    void allocatorHandsOutThreeScreens();
    void allocatorRejectsNegativeAndNull();
    void extentEndsAtTheBlock();
    void swapRotatesBuffers();
    void swapWithoutOverlayStillRotates();
    void destructionForgetsBuffers();
    void imageCopiesNeverMoveTheBuffers();
    void secondInitReplacesFirstWidget();
};

void TestFrameBuffer::initGivesThreeBackgroundBuffersAndPool()
{
    auto fb = makeScreen(0);
    QCOMPARE(g_physical_screen_x_res, 800);
    QCOMPARE(g_physical_screen_y_res, 480);
    QCOMPARE(g_screen_size, 800 * 480 * 4);
    QCOMPARE(g_vram_user_start, 3 * 800 * 480 * 4);
    QCOMPARE(m_defaultPitch.pitch, 800);
    QCOMPARE(m_defaultPitch.height, 480);
    QCOMPARE(fb->getDestinationSize(), QSize(800, 480));
    const uint32_t background = getSM502SchemeColor(SchemeColor0);
    QCOMPARE(background >> 24, 0xFFu);
    for (uint32_t* buffer : {g_fb, g_fb2, g_fb3}) {
        QVERIFY(buffer);
        QVERIFY(std::all_of(buffer, buffer + 800 * 480, [&](uint32_t p) { return p == background; }));
    }
    QCOMPARE(g_fb, g_physical_fb);
    QCOMPARE(g_fb2, g_physical_fb2);
    QCOMPARE(g_fb3, g_physical_fb3);
    QCOMPARE(g_framebufferIndex, 0);
    QVERIFY(g_physical_fb4);
    QCOMPARE(g_FrameBufferOverlay, fb.get());
    // The shown image wraps the buffer memory itself.
    QCOMPARE(reinterpret_cast<const uint32_t*>(fb->shownImage()->constBits()), g_physical_fb);
}

void TestFrameBuffer::allocatorHandsOutThreeScreens()
{
    auto fb = makeScreen(0);
    const int screen = 800 * 480;
    QCOMPARE(g_FrameBuffer.allocated(), 0);
    uint32_t* a = g_FrameBuffer.allocate(0);
    // A request for 0 pixels returns the next free place without moving it, which makes it a way
    // to read the position.
    QCOMPARE(g_FrameBuffer.allocate(0), a);
    QCOMPARE(a, g_physical_fb4);
    QCOMPARE(g_FrameBuffer.allocate(10), a);
    QCOMPARE(g_FrameBuffer.allocate(1), a + 10);
    // 10 + 1 pixels are taken by now, reported as 11 * 4 = 44 bytes.
    QCOMPARE(g_FrameBuffer.allocated(), 44);
    // The rest of the pool, 1152000 - 11 pixels, fits exactly. One pixel more gives null and
    // leaves the count unchanged.
    QCOMPARE(g_FrameBuffer.allocate(3 * screen - 11), a + 11);
    QVERIFY(!g_FrameBuffer.allocate(1));
    QCOMPARE(g_FrameBuffer.allocated(), 3 * screen * 4);
    // The reset gives everything back; every pixel of the range is writable.
    g_FrameBuffer.resetAllocation();
    uint32_t* all = g_FrameBuffer.allocate(3 * screen);
    QCOMPARE(all, g_physical_fb4);
    std::fill_n(all, 3 * screen, 0xFF123456u);
    QVERIFY(!g_FrameBuffer.allocate(1));
}

void TestFrameBuffer::allocatorRejectsNegativeAndNull()
{
    FrameBuffer unreset;
    QVERIFY(!unreset.allocate(1));
    QCOMPARE(unreset.allocated(), 0);
    auto fb = makeScreen(0);
    uint32_t* before = g_FrameBuffer.allocate(0);
    // A negative count must not move the position back over pixels already handed out.
    QVERIFY(!g_FrameBuffer.allocate(-1));
    QCOMPARE(g_FrameBuffer.allocate(0), before);
    QCOMPARE(g_FrameBuffer.allocated(), 0);
}

void TestFrameBuffer::extentEndsAtTheBlock()
{
    auto fb = makeScreen(0);
    uint32_t* a = g_FrameBuffer.allocate(100);
    uint32_t* b = g_FrameBuffer.allocate(50);
    QCOMPARE(g_FrameBuffer.extentFrom(a), 100LL);
    // The extent ends with the block that holds the pointer: a + 99 is the last of 100 pixels, so
    // 1 is left even though b follows directly.
    QCOMPARE(g_FrameBuffer.extentFrom(a + 99), 1LL);
    QCOMPARE(g_FrameBuffer.extentFrom(b), 50LL);
    QCOMPARE(g_FrameBuffer.extentFrom(b + 50), 0LL);
    // A screen buffer counts as a block as well. After one row of 800 pixels, 479 rows remain.
    QCOMPARE(g_FrameBuffer.extentFrom(g_fb + 800), 800LL * 479);
    uint32_t local = 0;
    QCOMPARE(g_FrameBuffer.extentFrom(&local), -1LL);
}

void TestFrameBuffer::swapRotatesBuffers()
{
    auto fb = makeScreen(0);
    uint32_t* b0 = g_fb;
    uint32_t* b1 = g_fb2;
    uint32_t* b2 = g_fb3;
    // A swap shows the buffer just drawn and moves the others up: b0 goes on show and to the end
    // of the queue, and b1 becomes the target. Three swaps restore the starting order.
    g_FrameBuffer.swapFramebuffer();
    QCOMPARE(g_fb, b1);
    QCOMPARE(g_fb2, b2);
    QCOMPARE(g_fb3, b0);
    QCOMPARE(g_framebufferIndex, 1);
    QCOMPARE(reinterpret_cast<const uint32_t*>(fb->shownImage()->constBits()), b0);
    g_FrameBuffer.swapFramebuffer();
    QCOMPARE(g_fb, b2);
    QCOMPARE(g_framebufferIndex, 2);
    QCOMPARE(reinterpret_cast<const uint32_t*>(fb->shownImage()->constBits()), b1);
    g_FrameBuffer.swapFramebuffer();
    QCOMPARE(g_fb, b0);
    QCOMPARE(g_framebufferIndex, 0);
    QCOMPARE(reinterpret_cast<const uint32_t*>(fb->shownImage()->constBits()), b2);
}

void TestFrameBuffer::swapWithoutOverlayStillRotates()
{
    uint32_t a = 0, b = 0, c = 0;
    // Single local pixels are enough as buffers, since only the pointers are compared.
    g_fb = g_fb_org = &a;
    g_fb2 = g_fb2_org = &b;
    g_fb3 = g_fb3_org = &c;
    QVERIFY(!g_FrameBufferOverlay);
    g_FrameBuffer.swapFramebuffer();
    QCOMPARE(g_fb, &b);
    QCOMPARE(g_fb3, &a);
    QCOMPARE(g_framebufferIndex, 1);
    // Forwarders are neutral without an overlay.
    QCOMPARE(ConvertToStretchedCoordinates(QPoint(3, 4)), QPoint(3, 4));
    QVERIFY(!GetStretchFactors().isValid());
    // The globals must not keep addresses of locals that end with this function.
    g_fb = g_fb2 = g_fb3 = g_fb_org = g_fb2_org = g_fb3_org = nullptr;
}

void TestFrameBuffer::destructionForgetsBuffers()
{
    auto fb = makeScreen(0);
    uint32_t* block = g_FrameBuffer.allocate(16);
    QVERIFY(block);
    fb.reset();
    QVERIFY(!g_fb);
    QVERIFY(!g_fb2);
    QVERIFY(!g_fb3);
    QVERIFY(!g_FrameBufferOverlay);
    QVERIFY(!g_physical_fb4);
    // Nothing is handed out from a freed pool, and drawing has no target.
    QVERIFY(!g_FrameBuffer.allocate(1));
    // No result is compared here. The calls pass by returning while g_fb is null.
    fillRect(0, 0, 10, 10, 0xFFFFFFFFu);
    setPixel(1, 1, 0xFFFFFFFFu);
}

void TestFrameBuffer::imageCopiesNeverMoveTheBuffers()
{
    auto fb = makeScreen(0);
    uint32_t* buffer = g_fb;
    const uint32_t before = buffer[0];
    // Copying a QImage shares its pixels until one side is written to. The painter must therefore
    // give the copy its own memory and leave g_fb where it is.
    QImage copy = *fb->shownImage();
    {
        QPainter painter(&copy);
        painter.fillRect(copy.rect(), Qt::red);
    }
    QCOMPARE(g_fb, buffer);
    QCOMPARE(buffer[0], before);
    QCOMPARE(reinterpret_cast<const uint32_t*>(fb->shownImage()->constBits()), buffer);
    QCOMPARE(copy.pixel(0, 0), 0xFFFF0000u);
    // A foreign image handed in is detached first, so its pixels do not move later.
    QImage foreign(4, 4, QImage::Format_ARGB32);
    // While shared refers to the same pixels, write access through foreign moves them to new
    // memory. That split has to happen before the address is stored in g_fb2.
    QImage shared = foreign;
    QVERIFY(fb->UpdateGlobalPointer(1, &foreign));
    QCOMPARE(g_fb2, reinterpret_cast<uint32_t*>(foreign.bits()));
    // Index 1 sets g_fb2 and index 2 sets g_fb3, where null is accepted. Index 3 is refused.
    QVERIFY(!fb->UpdateGlobalPointer(3, &foreign));
    QVERIFY(fb->UpdateGlobalPointer(2, nullptr));
    QVERIFY(!g_fb3);
}

void TestFrameBuffer::secondInitReplacesFirstWidget()
{
    auto first = makeScreen(0);
    // Creating the second screen deletes the first widget, so the smart pointer gives up ownership
    // to avoid a second delete. The QPointer owns nothing and turns null when the widget goes.
    QPointer<VirtualFb> watch(first.release());
    auto second = makeScreen(5);
    QVERIFY(watch.isNull());
    QCOMPARE(g_FrameBufferOverlay, second.get());
    QCOMPARE(g_physical_screen_x_res, 480);
    QCOMPARE(g_physical_screen_y_res, 272);
    QVERIFY(g_fb);
}

QUILLON_TEST(TestFrameBuffer)

} // namespace FrameBufferTest

#include "tst_framebuffer.moc"
