/*
 * Checks what is taken from the spare buffer g_fb2: raw pixels from getScreenshot and a BMP
 * picture from saveScreenshot. The tests fill that buffer with colours that encode the position,
 * so a pixel in the result tells where it came from. A screen has to exist before the buffer is
 * filled.
 */
#include "testregistry.h"
#include "viewtest.h"

#include "view/screencopy.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

#include <memory>

namespace ScreenCopyTest {

using namespace ViewTest;

namespace {

// Every pixel of the spare buffer names its place: x in green and blue, y in red.
uint32_t placeColour(int x, int y)
{
    // For (799, 479) y & 0xFF is 0xDF and x is 0x031F, giving 0xFFDF031F. The red part repeats
    // every 256 rows.
    return 0xFF000000u | uint32_t(y & 0xFF) << 16 | uint32_t(x & 0xFFFF);
}

void fillSpareBuffer()
{
    for (int y = 0; y < g_physical_screen_y_res; ++y) {
        for (int x = 0; x < g_physical_screen_x_res; ++x)
            g_fb2[y * g_physical_screen_x_res + x] = placeColour(x, y);
    }
}

} // namespace

// Copies of the spare screen buffer: raw pixels, and an upright BMP picture.
class TestScreenCopy : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initSettingsOnce(); }
    void cleanup() { g_screen_rotate = 0; }
    void pixelsAreACopy();
    void noBufferNoCopy();
    void pictureIsTurnedUpright_data();
    void pictureIsTurnedUpright();
};

void TestScreenCopy::pixelsAreACopy()
{
    const std::unique_ptr<VirtualFb> fb = makeScreen(0);
    fillSpareBuffer();
    const std::unique_ptr<uint32_t[]> copy(getScreenshot());
    QVERIFY(copy);
    QCOMPARE(copy[0], placeColour(0, 0));
    QCOMPARE(copy[479 * 800 + 799], placeColour(799, 479));
    g_fb2[0] = 0xFF000000u;
    QCOMPARE(copy[0], placeColour(0, 0));
}

void TestScreenCopy::noBufferNoCopy()
{
    // The screen is destroyed at once, which leaves the buffer pointers null.
    makeScreen(0).reset();
    QCOMPARE(getScreenshot(), nullptr);
    QBuffer device;
    device.open(QIODevice::WriteOnly);
    saveScreenshot(&device);
    QVERIFY(device.data().isEmpty());
}

void TestScreenCopy::pictureIsTurnedUpright_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("cornerSource");
    // A horizontal screen is turned by 180 degrees, a vertical one by -90.
    QTest::newRow("horizontal") << 0 << QSize(800, 480) << QPoint(799, 479);
    // The stored buffer is 272 wide and 480 high. Turning it by -90 brings its top right pixel,
    // (271, 0), to the top left.
    QTest::newRow("vertical") << 8 << QSize(480, 272) << QPoint(271, 0);
}

void TestScreenCopy::pictureIsTurnedUpright()
{
    QFETCH(int, format);
    QFETCH(QSize, size);
    QFETCH(QPoint, cornerSource);
    const std::unique_ptr<VirtualFb> fb = makeScreen(format);
    fillSpareBuffer();
    QBuffer device;
    device.open(QIODevice::WriteOnly);
    saveScreenshot(&device);
    QImage picture;
    // BMP keeps the colours exactly, so the corner can be compared without a tolerance.
    QVERIFY(picture.loadFromData(device.data(), "BMP"));
    QCOMPARE(picture.size(), size);
    QCOMPARE(picture.pixel(0, 0), placeColour(cornerSource.x(), cornerSource.y()));
}

QUILLON_TEST(TestScreenCopy)

} // namespace ScreenCopyTest

#include "tst_screencopy.moc"
