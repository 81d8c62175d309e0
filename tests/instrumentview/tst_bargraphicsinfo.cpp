/*
 * Draws BarGraphicsInfo bars into memory taken from g_FrameBuffer and compares single pixels or
 * whole pictures with values worked out by hand. The pixel tests build a bar with makeInfo, set
 * its zones and hand it to renderGuarded, which calls render directly and reads the result back as
 * an upright QImage. The cache tests call create instead and compare the pointers it returns. Both
 * ways depend on the global g_screen_rotate, which has to be set before makeInfo and stay the same
 * until the picture has been read. init and cleanup empty the image cache around each test, so
 * that each one starts with no shared images and a screen of format 0.
 */
#include "barzones.h"
#include "instrumentviewtest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/schemecolor.h"
#include "hardware/systemfunctions.h"
#include "instrumentview/bargraphicsinfo.h"

#include <QRandomGenerator>
#include <QTest>

#include <climits>
#include <functional>
#include <iterator>
#include <memory>

namespace {

// The background and the three zone colours differ from each other and from black, so a single
// pixel tells which zone was drawn there. SheetPaper and Black have the same value, so the paper
// of the sheet cannot be told from a black gap.
constexpr uint32_t SheetPaper = 0xff000000u;
constexpr uint32_t Background = 0xff303030u;
constexpr uint32_t NormalColour = 0xff00c000u;
constexpr uint32_t OperationColour = 0xffe0e000u;
constexpr uint32_t OverColour = 0xffe00000u;
constexpr uint32_t Black = 0xff000000u;
constexpr uint32_t TickColour = 0xff808080u;
// Differs from the bar colours above, so a stray pixel in one of them changes a guard word.
constexpr uint32_t Guard = 0xdeadbeefu;
constexpr int GuardWords = 64;

// Long ticks at 0, 500 and 1000 per mille, a short tick at 250 and a second short
// tick at 750.
const QByteArray BarScaleText = ":-40, 0, , *, , , , -40\n"
                                ":-30, 250, , , *, , , \n"
                                ":-20, 500, , *, , , , -20\n"
                                ":-10, 750, , , , *, , \n"
                                ":0, 1000, , *, , , , 0\n";

uint32_t colourOf(BarGraphicsInfo::SegmentColor color)
{
    return BarGraphicsInfo::getSegmentColor(color);
}

// A vertical screen stores pictures turned, so the two sides change places: a 20 x 30 bar gets
// tagPitch(30, 20) there. The rotation is read at the time of the call, so a pitch made before a
// change of g_screen_rotate no longer fits.
tagPitch pitchFor(int width, int height)
{
    return isVerticalScreen(g_screen_rotate) ? tagPitch(height, width) : tagPitch(width, height);
}

// A bar of the design with the test colours and nothing lit.
BarGraphicsInfo makeInfo(BarDesign design, BarOrientation orientation, int width, int height, Scale* scale = nullptr)
{
    BarGraphicsInfo info;
    info.setScale(scale);
    info.setPitch(pitchFor(width, height));
    info.setWidth(width);
    info.setHeight(height);
    info.setBackgroundColor(Background);
    info.setNormalColor(NormalColour);
    info.setOperationColor(OperationColour);
    info.setOverColor(OverColour);
    info.setBarOrientation(orientation);
    // The two flags together select the design: solid sets neither, classic sets both, and segment
    // sets segmented alone.
    info.setSegmented(design != BarDesignSolid);
    info.setClassic(design == BarDesignClassic);
    // Gives 1, 3 or 5 pixels for solid, classic and segment, the step to which zone ends are
    // rounded.
    info.setSegmentHeight(getSegmentHeight(design));
    return info;
}

// A logical pixel of a surface stored in the screen's rotation.
uint32_t pixelAt(const uint32_t* image, const tagPitch& pitch, int x, int y)
{
    // Turns the logical x and y into stored ones in place. Both are copies, so the caller's values
    // stay as they were.
    rotateCoordsPitch(pitch, x, y);
    return image[size_t(y) * size_t(pitch.pitch) + size_t(x)];
}

// Works out the pitch anew from the current rotation, so it has to run under the same rotation in
// which the picture was rendered.
QImage logicalImage(const uint32_t* image, int width, int height)
{
    const tagPitch pitch = pitchFor(width, height);
    // In this format setPixel stores the 32-bit value unchanged, so pixels can later be compared
    // directly with the colour constants.
    QImage result(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            result.setPixel(x, y, pixelAt(image, pitch, x, y));
    return result;
}

// A surface of the pool with guard words on both sides.
class GuardedImage
{
public:
    // The order of the three requests matters: the picture is asked for between the two guards, so
    // a pool that hands out memory in sequence puts one on each side of it. The class gives
    // nothing back, so long loops have to reset the pool themselves.
    explicit GuardedImage(int pixels)
    {
        before = g_FrameBuffer.allocate(GuardWords);
        image = g_FrameBuffer.allocate(pixels);
        after = g_FrameBuffer.allocate(GuardWords);
        // The guards are filled even when the picture itself could not be had, and valid() then
        // reports the failure.
        if (before && after) {
            std::fill_n(before, GuardWords, Guard);
            std::fill_n(after, GuardWords, Guard);
        }
    }
    bool valid() const { return before && image && after; }
    // Reads through both guard pointers without a check, so valid() must have returned true
    // before.
    bool intact() const
    {
        auto untouched = [](const uint32_t* p) { return std::all_of(p, p + GuardWords, [](uint32_t w) { return w == Guard; }); };
        return untouched(before) && untouched(after);
    }

    uint32_t* before = nullptr;
    uint32_t* image = nullptr;
    uint32_t* after = nullptr;
};

// Renders the info into a guarded surface; the logical picture, or a null image when
// the guards were hit.
QImage renderGuarded(BarGraphicsInfo& info, int width, int height)
{
    // A null image stands for two failures, a pool without room and an overwritten guard. Callers
    // therefore test isNull() before they look at pixels.
    GuardedImage surface(width * height);
    if (!surface.valid())
        return QImage();
    // Calls render and not create, so the cache takes no part and the same key can be drawn again
    // and again. The surface is not filled beforehand, so a pixel that render left out would show
    // whatever the memory held.
    info.render(surface.image);
    if (!surface.intact())
        return QImage();
    return logicalImage(surface.image, width, height);
}

// A scale without entries, only to be another scale.
Scale s_otherScale;

// Field changes that each make a different key, on a screen of rotation 0.
struct KeyChange
{
    // Serves as the name of the data row.
    const char* name;
    // Sets a value that differs from the 20 x 30 vertical solid bar that serves as the base. A new
    // entry must do the same, or the two keys would compare equal.
    std::function<void(BarGraphicsInfo&)> apply;
    // Makes the changed key renderable again where the change alone does not.
    std::function<void(BarGraphicsInfo&)> repair;
};

// Changes of size or pitch need a repair because bar and pitch have to fit together: a bar 21 wide
// does not fit a pitch of 20, so the pitch is raised to 21 as well. The tagPitch values are
// written for rotation 0 and are not swapped.
const KeyChange KeyChanges[] = {
    {"scale", [](BarGraphicsInfo& i) { i.setScale(&s_otherScale); }, nullptr},
    {"pitch", [](BarGraphicsInfo& i) { i.setPitch(tagPitch(31, 30)); },
     [](BarGraphicsInfo& i) {
         i.setWidth(31);
         i.setHeight(30);
     }},
    {"width", [](BarGraphicsInfo& i) { i.setWidth(21); }, [](BarGraphicsInfo& i) { i.setPitch(tagPitch(21, 30)); }},
    {"height", [](BarGraphicsInfo& i) { i.setHeight(31); }, [](BarGraphicsInfo& i) { i.setPitch(tagPitch(20, 31)); }},
    {"background colour", [](BarGraphicsInfo& i) { i.setBackgroundColor(0xff010203u); }, nullptr},
    {"normal colour", [](BarGraphicsInfo& i) { i.setNormalColor(0xff010203u); }, nullptr},
    {"operation colour", [](BarGraphicsInfo& i) { i.setOperationColor(0xff010203u); }, nullptr},
    {"over colour", [](BarGraphicsInfo& i) { i.setOverColor(0xff010203u); }, nullptr},
    {"orientation", [](BarGraphicsInfo& i) { i.setBarOrientation(BarOrientationHorizontal); }, nullptr},
    {"position", [](BarGraphicsInfo& i) { i.setPosition(7); }, nullptr},
    {"normal end", [](BarGraphicsInfo& i) { i.setNormalEnd(7); }, nullptr},
    {"normal start", [](BarGraphicsInfo& i) { i.setNormalStart(7); }, nullptr},
    {"operation end", [](BarGraphicsInfo& i) { i.setOperationEnd(7); }, nullptr},
    {"operation start", [](BarGraphicsInfo& i) { i.setOperationStart(7); }, nullptr},
    {"over end", [](BarGraphicsInfo& i) { i.setOverEnd(7); }, nullptr},
    {"over start", [](BarGraphicsInfo& i) { i.setOverStart(7); }, nullptr},
    {"segmented", [](BarGraphicsInfo& i) { i.setSegmented(true); }, nullptr},
    {"classic", [](BarGraphicsInfo& i) { i.setClassic(true); }, nullptr},
    {"segment height", [](BarGraphicsInfo& i) { i.setSegmentHeight(3); }, nullptr},
    {"marker height", [](BarGraphicsInfo& i) { i.setMarkerHeight(7); }, nullptr},
};

const BarDesign Designs[] = {BarDesignSolid, BarDesignClassic, BarDesignSegment};
const BarOrientation Orientations[] = {BarOrientationVertical, BarOrientationHorizontal};

const char* designName(BarDesign design)
{
    return design == BarDesignSolid ? "solid" : design == BarDesignClassic ? "classic" : "segment";
}

// Copies w x h of an image at (sx, sy) to the screen at (x, y).
void blit(uint32_t* image, const tagPitch& pitch, int x, int y, int w, int h, int sx, int sy)
{
    // Passes over a null image from a failed create and a part without area. That place on the
    // sheet then keeps what was there before.
    if (image && w > 0 && h > 0)
        copyOffscreen(g_fb, InstrumentViewTest::screenRecord(), x, y, w, h, image, pitch, sx, sy);
}

// Every design and orientation as off, on, gain and a bar lit to 60 per cent, with
// the operation zone from 60 and the over zone from 80 per cent, inside a 480 x 480
// corner so that both screen formats hold it.
void drawContactSheet(Scale* scale)
{
    // The sizes fit the 480 x 480 corner. Three designs with four pictures make 12 vertical bars,
    // the last at x 10 + 11 x 36 = 406 and ending before 430. The 12 horizontal bars end with the
    // one at y 230 + 11 x 20 = 450, 16 high.
    constexpr int Long = 200;
    constexpr int VerticalWidth = 24;
    constexpr int HorizontalHeight = 16;
    // Vertical bars advance the column and horizontal ones the row, so the two counters run
    // independently through both loops.
    int column = 0;
    int row = 0;
    for (BarDesign design : Designs) {
        for (BarOrientation orientation : Orientations) {
            const bool horizontal = orientation == BarOrientationHorizontal;
            const int width = horizontal ? Long : VerticalWidth;
            const int height = horizontal ? HorizontalHeight : Long;
            BarGraphicsInfo info = makeInfo(design, orientation, width, height, scale);
            info.setMarkerHeight(50);
            // With a length of 200 the operation zone starts at 120 and the over zone at 160.
            const int a = Long * 6 / 10;
            const int b = Long * 8 / 10;
            // The three pictures come from one info whose zones are changed between the calls.
            // Each change makes another key, so create returns a separate image and the earlier
            // pointers keep their pictures.
            setBarZones(info, a, b, 0);
            uint32_t* off = info.create();
            setBarZones(info, a, b, Long);
            uint32_t* on = info.create();
            // With both limits at the full length the normal zone fills the whole bar, which gives
            // the gain picture.
            setBarZones(info, Long, Long, Long);
            uint32_t* gain = info.create();
            const tagPitch pitch = pitchFor(width, height);
            const int level = Long * 6 / 10;
            for (int k = 0; k < 4; ++k) {
                const int x = horizontal ? 10 : 10 + column * 36;
                const int y = horizontal ? 230 + row * 20 : 10;
                uint32_t* whole = k == 0 ? off : k == 1 ? on : gain;
                if (k < 3)
                    blit(whole, pitch, x, y, width, height, 0, 0);
                else if (horizontal) {
                    // A horizontal bar fills from the left: columns 0 to 119 come from the lit
                    // picture and columns 120 to 199 from the unlit one, each read at the place
                    // where it is drawn.
                    blit(on, pitch, x, y, level, height, 0, 0);
                    blit(off, pitch, x + level, y, width - level, height, level, 0);
                } else {
                    // A vertical bar fills from the bottom: rows 0 to 79 come from the unlit
                    // picture and rows 80 to 199 from the lit one.
                    blit(off, pitch, x, y, width, height - level, 0, 0);
                    blit(on, pitch, x, y + height - level, width, level, 0, height - level);
                }
                (horizontal ? row : column)++;
            }
        }
    }
}

} // namespace

class TestBarGraphicsInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void equalKeysShareOneImage();
    void everyKeyFieldMakesANewImage_data();
    void everyKeyFieldMakesANewImage();
    void clearedCacheSharesNothingAfterPoolReset();
    void failedRequestIsNotCached_data();
    void failedRequestIsNotCached();

    void classicHorizontalBar();
    void classicZonesEndOnWholeSegments();
    void segmentBarLightsWholeSegments();
    void classicLitZoneShowsLongTicksAndMarker_data();
    void classicLitZoneShowsLongTicksAndMarker();
    void solidTicks_data();
    void solidTicks();
    void emptyZoneIsNotDrawn_data();
    void emptyZoneIsNotDrawn();
    void solidZonesAndEdges_data();
    void solidZonesAndEdges();

    void roundSegment_data();
    void roundSegment();
    void segmentHeightOfDesigns_data();
    void segmentHeightOfDesigns();
    void segmentColors_data();
    void segmentColors();
    void segmentOfPosition_data();
    void segmentOfPosition();

    void everyRotationStoresTheSameBar_data();
    void everyRotationStoresTheSameBar();
    void renderingStaysInsideTheImage_data();
    void renderingStaysInsideTheImage();
    void contactSheet_data();
    void contactSheet();
    void verticalScreenShowsTheSameSheetTurned();
    void paletteErrorsDrawBlack();

private:
    // Filled once in initTestCase and then handed to the bars by pointer, so both scales must
    // outlive every info that uses them.
    Scale m_scale;
    // Entries far outside 0 to 1000 per mille, two of them beyond the range of an int, for the
    // test that rendering stays inside the image.
    Scale m_oddScale;
    std::unique_ptr<VirtualFb> m_fb;
};

void TestBarGraphicsInfo::initTestCase()
{
    // Runs once before the other tests. If a scale fails to load here, Qt Test skips the remaining
    // tests of the class.
    InstrumentViewTest::prepareOnce();
    QVERIFY(InstrumentViewTest::loadScale(m_scale, BarScaleText));
    QCOMPARE(m_scale.getScalesCount(), 5);
    QVERIFY(InstrumentViewTest::loadScale(m_oddScale, ":-99, -500, , *, *, , , -99\n"
                                                      ":0, 400, , *, , *, , 0\n"
                                                      ":99, 100000, , *, *, , , 99\n"
                                                      ":100, 3e9, , *, , *, , 100\n"
                                                      ":101, -3e9, , *, *, *, , 101\n"));
}

void TestBarGraphicsInfo::init()
{
    // Cached entries point into pool memory, so they are dropped before the screen is made anew.
    // Qt Test calls init before every data row as well, so rows share no images either.
    clearBarGraphicsCache();
    InstrumentViewTest::makeScreen(m_fb, 0, SheetPaper);
}

void TestBarGraphicsInfo::cleanup()
{
    // Same order as in init: the cache is emptied while the screen still exists.
    clearBarGraphicsCache();
    m_fb.reset();
}

void TestBarGraphicsInfo::equalKeysShareOneImage()
{
    BarGraphicsInfo first = makeInfo(BarDesignSolid, BarOrientationVertical, 20, 30);
    setBarZones(first, 10, 20, 30);
    // The offset is no part of the key: 4 and -90 differ, yet both infos compare equal and share
    // one image.
    first.setOffset(4);
    BarGraphicsInfo second = first;
    second.setOffset(-90);
    QVERIFY(first == second);
    uint32_t* image = first.create();
    QVERIFY(image);
    const int allocated = g_FrameBuffer.allocated();
    // The same pointer and an unchanged pool count together show that the second request was
    // answered without drawing.
    QCOMPARE(second.create(), image);
    QCOMPARE(g_FrameBuffer.allocated(), allocated);
}

void TestBarGraphicsInfo::everyKeyFieldMakesANewImage_data()
{
    QTest::addColumn<int>("change");
    for (int i = 0; i < int(std::size(KeyChanges)); ++i)
        QTest::newRow(KeyChanges[i].name) << i;
}

void TestBarGraphicsInfo::everyKeyFieldMakesANewImage()
{
    QFETCH(int, change);
    const BarGraphicsInfo base = makeInfo(BarDesignSolid, BarOrientationVertical, 20, 30);
    BarGraphicsInfo changed = base;
    // The keys are compared before the repair, so it is this one field that has to make them
    // differ. The repair then touches further fields only to let create succeed.
    KeyChanges[change].apply(changed);
    QVERIFY(!(base == changed));
    QVERIFY(base != changed);
    if (KeyChanges[change].repair)
        KeyChanges[change].repair(changed);
    // A copy, because base is const and stays the reference for the comparison.
    BarGraphicsInfo first = base;
    uint32_t* baseImage = first.create();
    uint32_t* changedImage = changed.create();
    QVERIFY(baseImage);
    QVERIFY(changedImage);
    QVERIFY(changedImage != baseImage);
    // A second request must find the new entry, so the change leads to one more image and not to a
    // new one for each call.
    QCOMPARE(changed.create(), changedImage);
}

void TestBarGraphicsInfo::clearedCacheSharesNothingAfterPoolReset()
{
    BarGraphicsInfo lit = makeInfo(BarDesignSolid, BarOrientationVertical, 20, 30);
    setBarZones(lit, 10, 20, 30);
    BarGraphicsInfo unlit = makeInfo(BarDesignSolid, BarOrientationVertical, 20, 30);
    uint32_t* old = lit.create();
    QVERIFY(old);
    // Row 29 is the bottom of the bar, where the normal zone begins, so the lit bar shows the
    // normal colour there and the unlit one the background.
    QCOMPARE(pixelAt(old, pitchFor(20, 30), 10, 29), NormalColour);

    // The two calls belong together. Resetting the pool alone would leave cached pointers to
    // memory that is handed out again.
    clearBarGraphicsCache();
    g_FrameBuffer.resetAllocation();
    // The other key now takes the old image's memory: a stale entry would answer with it.
    QCOMPARE(unlit.create(), old);
    // The lit key has to be drawn afresh, at another address, because the unlit bar now holds the
    // first one.
    uint32_t* renewed = lit.create();
    QVERIFY(renewed);
    QVERIFY(renewed != old);
    QCOMPARE(pixelAt(renewed, pitchFor(20, 30), 10, 29), NormalColour);
    // Drawing the lit bar again must leave the unlit picture in the old memory untouched.
    QCOMPARE(pixelAt(old, pitchFor(20, 30), 10, 29), Background);
}

void TestBarGraphicsInfo::failedRequestIsNotCached_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("exhausted");
    QTest::addColumn<bool>("badPitch");
    QTest::addColumn<QString>("message");
    QTest::newRow("width 0") << 0 << 30 << false << false << "wrong bar dimension: width: 0, height: 30\n";
    QTest::newRow("negative height") << 20 << -3 << false << false
                                     << "wrong bar dimension: width: 20, height: -3\n";
    QTest::newRow("pool exhausted") << 20 << 30 << true << false << "Bar alloc: out of VRAM memory\n";
    // 100000 x 100000 is 10000000000 pixels, more than a 32-bit int can hold. The row expects this
    // to be reported as lack of memory and not to wrap round to a smaller size that might fit.
    QTest::newRow("larger than any pool") << 100000 << 100000 << false << false << "Bar alloc: out of VRAM memory\n";
    // The pitch set in the test is 20 x 20, so the width fits but the height of 30 does not.
    QTest::newRow("pitch smaller than the bar") << 20 << 30 << false << true << "wrong bar pitch: pitch: 20, height: 20\n";
}

void TestBarGraphicsInfo::failedRequestIsNotCached()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, exhausted);
    QFETCH(bool, badPitch);
    QFETCH(QString, message);
    BarGraphicsInfo info = makeInfo(BarDesignClassic, BarOrientationHorizontal, width, height);
    if (badPitch)
        info.setPitch(tagPitch(20, 20));
    setBarZones(info, 5, 10, 15);
    // The second attempt is the real check: had the failure been cached, the request would be
    // answered without the message. Each attempt has its own capture, so the text has to be
    // printed twice.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Declared inside the loop, so the pool is usable again at the end of each attempt and
        // after the last one.
        std::unique_ptr<InstrumentViewTest::ExhaustedPool> pool;
        if (exhausted)
            pool = std::make_unique<InstrumentViewTest::ExhaustedPool>();
        // Read after the pool has been exhausted, so the comparison covers create alone.
        const int allocated = g_FrameBuffer.allocated();
        TestSupport::StdoutCapture capture;
        QVERIFY(!info.create());
        QVERIFY2(capture.text().contains(message), qPrintable(message));
        QCOMPARE(g_FrameBuffer.allocated(), allocated);
    }
    if (!exhausted)
        return;
    // With room in the pool the same info now succeeds, and the next call gets the same pointer.
    // The other rows stop before this because their sizes or pitch stay unusable.
    uint32_t* image = info.create();
    QVERIFY(image);
    QCOMPARE(info.create(), image);
}

// Unlit lines every 3 pixels in colour 0, from the over area on (80 rounded up to 81)
// in colour 1, black between them, background on the two long edges.
void TestBarGraphicsInfo::classicHorizontalBar()
{
    // There is no scale and no lit zone, so just the unlit pattern remains. setOverStart alone is
    // enough to place the unlit over area.
    BarGraphicsInfo info = makeInfo(BarDesignClassic, BarOrientationHorizontal, 100, 10);
    info.setOverStart(80);
    const QImage image = renderGuarded(info, 100, 10);
    QVERIFY(!image.isNull());
    for (int x = 0; x < 100; ++x) {
        QCOMPARE(image.pixel(x, 0), Background);
        QCOMPARE(image.pixel(x, 9), Background);
        uint32_t expected = Black;
        // Column 78 is the last line in colour 0. Columns 79 and 80 are black gaps although the
        // over start of 80 lies among them, and 81 is the first line in colour 1.
        if (x % 3 == 0)
            expected = x <= 78 ? colourOf(BarGraphicsInfo::SegmentColorUnlit)
                               : colourOf(BarGraphicsInfo::SegmentColorUnlitOver);
        for (int y = 1; y <= 8; ++y)
            QCOMPARE(image.pixel(x, y), expected);
    }
    QCOMPARE(image.pixel(81, 4), colourOf(BarGraphicsInfo::SegmentColorUnlitOver));
}

// Zones of a classic bar are rounded up to multiples of 3 at both ends, in both
// orientations; lit lines take colour 2, the over zone colour 3.
void TestBarGraphicsInfo::classicZonesEndOnWholeSegments()
{
    for (BarOrientation orientation : Orientations) {
        const bool horizontal = orientation == BarOrientationHorizontal;
        const int width = horizontal ? 100 : 10;
        const int height = horizontal ? 10 : 100;
        BarGraphicsInfo info = makeInfo(BarDesignClassic, orientation, width, height);
        // Horizontally 10 becomes 12, 50 becomes 51, 70 becomes 72 and 77 becomes 78. A vertical
        // bar is measured from the top before rounding: the over end lies at 100 - 77 = 23, which
        // becomes 24, and the over start at 100 - 70 = 30, which stays.
        info.setNormalStart(10);
        info.setNormalEnd(50);
        info.setOverStart(70);
        info.setOverEnd(77);
        const QImage image = renderGuarded(info, width, height);
        QVERIFY(!image.isNull());
        // Along the bar from its stored origin: x, or y from the top of a vertical bar.
        auto at = [&](int along) { return horizontal ? image.pixel(along, 5) : image.pixel(5, along); };
        const uint32_t lit = colourOf(BarGraphicsInfo::SegmentColorLit);
        const uint32_t litOver = colourOf(BarGraphicsInfo::SegmentColorLitOver);
        const uint32_t unlit = colourOf(BarGraphicsInfo::SegmentColorUnlit);
        const uint32_t unlitOver = colourOf(BarGraphicsInfo::SegmentColorUnlitOver);
        if (horizontal) {
            // Normal [12, 51), over [72, 78); the unlit over area starts at 72.
            QCOMPARE(at(9), unlit);
            QCOMPARE(at(12), lit);
            QCOMPARE(at(48), lit);
            QCOMPARE(at(51), unlit);
            QCOMPARE(at(69), unlit);
            QCOMPARE(at(72), litOver);
            QCOMPARE(at(75), litOver);
            QCOMPARE(at(78), unlitOver);
        } else {
            // The unlit over area covers rows 0 to 29. Over from top 23 to 30 rounded:
            // [24, 30); normal from 50 to 90: [51, 90).
            QCOMPARE(at(21), unlitOver);
            QCOMPARE(at(24), litOver);
            QCOMPARE(at(27), litOver);
            QCOMPARE(at(30), unlit);
            QCOMPARE(at(48), unlit);
            QCOMPARE(at(51), lit);
            QCOMPARE(at(87), lit);
            QCOMPARE(at(90), unlit);
        }
        // None of these is a multiple of 3, so they fall into the black gaps, which stay black in
        // lit and unlit areas alike.
        for (int along : {13, 14, 52, 73})
            QCOMPARE(at(along), Black);
    }
}

void TestBarGraphicsInfo::segmentBarLightsWholeSegments()
{
    BarGraphicsInfo info = makeInfo(BarDesignSegment, BarOrientationHorizontal, 50, 10);
    // 10 is a multiple of 5, so exactly two segments light up: columns 0 to 3 and 5 to 8.
    info.setNormalEnd(10);
    const QImage image = renderGuarded(info, 50, 10);
    QVERIFY(!image.isNull());
    for (int x = 0; x < 50; ++x) {
        // A segment has four coloured pixels and a black one, so columns 4, 9, 14 and so on are
        // gaps. Unlike the classic design, an unlit segment shows the background colour.
        uint32_t expected = x % 5 == 4 ? Black : Background;
        if (x < 9 && x % 5 != 4)
            expected = NormalColour;
        QCOMPARE(image.pixel(x, 5), expected);
    }
}

void TestBarGraphicsInfo::classicLitZoneShowsLongTicksAndMarker_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("markerAt");
    QTest::addColumn<int>("tickAt");
    // Horizontal 100 wide, marker 20: 100 - 20 - 1 = 79 rounds to 81; tick at per
    // mille 500: 99 x 500 / 1000 = 49 rounds to 51.
    QTest::newRow("horizontal") << int(BarOrientationHorizontal) << 81 << 51;
    // Vertical 100 high, marker 20 rounds to 21; tick at 500: 100 - 50 = 50 rounds to 51.
    QTest::newRow("vertical") << int(BarOrientationVertical) << 21 << 51;
}

void TestBarGraphicsInfo::classicLitZoneShowsLongTicksAndMarker()
{
    QFETCH(int, orientation);
    QFETCH(int, markerAt);
    QFETCH(int, tickAt);
    const bool horizontal = orientation == BarOrientationHorizontal;
    BarGraphicsInfo info = makeInfo(BarDesignClassic, BarOrientation(orientation), horizontal ? 100 : 10,
                                    horizontal ? 10 : 100, &m_scale);
    info.setMarkerHeight(20);
    // The normal zone covers the whole bar and the over zone is empty. The lit over colour can
    // therefore come only from the ticks and the marker.
    setBarZones(info, 100, 100, 100);
    const QImage lit = renderGuarded(info, horizontal ? 100 : 10, horizontal ? 10 : 100);
    QVERIFY(!lit.isNull());
    auto at = [&](const QImage& image, int along) { return horizontal ? image.pixel(along, 5) : image.pixel(5, along); };
    const uint32_t litColour = colourOf(BarGraphicsInfo::SegmentColorLit);
    const uint32_t lineColour = colourOf(BarGraphicsInfo::SegmentColorLitOver);
    QCOMPARE(at(lit, markerAt), lineColour);
    QCOMPARE(at(lit, tickAt), lineColour);
    // The neighbouring lines at 78 and 54, or 18 and 54 in a vertical bar, keep the lit colour, so
    // a tick or marker takes up a single segment line.
    QCOMPARE(at(lit, markerAt - 3), litColour);
    QCOMPARE(at(lit, tickAt + 3), litColour);
    // The lines cover the lit rows or columns only.
    QCOMPARE(horizontal ? lit.pixel(tickAt, 0) : lit.pixel(0, tickAt), Background);
    // Unlit segments carry no lines.
    setBarZones(info, 100, 100, 0);
    // The same info is drawn again with zones lit to 0. Marker and scale are unchanged, so the
    // lines vanish because of the zones alone.
    const QImage unlit = renderGuarded(info, horizontal ? 100 : 10, horizontal ? 10 : 100);
    QVERIFY(!unlit.isNull());
    QVERIFY(at(unlit, markerAt) != lineColour);
    QVERIFY(at(unlit, tickAt) != lineColour);
}

void TestBarGraphicsInfo::solidTicks_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("proMill");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // A horizontal bar 101 x 30: x = 100 x p / 1000; long ticks rows 1 to 29, short
    // ticks rows 10 to 20.
    QTest::newRow("horizontal long at 0") << 1 << 0 << 0 << 1 << 29;
    QTest::newRow("horizontal short at 250") << 1 << 250 << 25 << 10 << 20;
    QTest::newRow("horizontal long at 500") << 1 << 500 << 50 << 1 << 29;
    QTest::newRow("horizontal second short at 750") << 1 << 750 << 75 << 10 << 20;
    QTest::newRow("horizontal long at 1000") << 1 << 1000 << 100 << 1 << 29;
    // A vertical bar 30 x 100: y = 100 - 100 x p / 1000; per mille 0 lies below it.
    QTest::newRow("vertical long at 0 is not drawn") << 0 << 0 << 100 << 0 << -1;
    // 100 - 100 x 250 / 1000 puts the tick at row 75, counted from the top.
    QTest::newRow("vertical short at 250") << 0 << 250 << 75 << 10 << 20;
    QTest::newRow("vertical long at 500") << 0 << 500 << 50 << 1 << 29;
    QTest::newRow("vertical second short at 750") << 0 << 750 << 25 << 10 << 20;
    QTest::newRow("vertical long at 1000") << 0 << 1000 << 0 << 1 << 29;
}

// Every second pixel of the tick from its first end on is grey; nothing else is.
void TestBarGraphicsInfo::solidTicks()
{
    QFETCH(int, orientation);
    QFETCH(int, at);
    QFETCH(int, from);
    QFETCH(int, to);
    const bool horizontal = orientation == BarOrientationHorizontal;
    const int width = horizontal ? 101 : 30;
    const int height = horizontal ? 30 : 100;
    BarGraphicsInfo info = makeInfo(BarDesignSolid, BarOrientation(orientation), width, height, &m_scale);
    const QImage image = renderGuarded(info, width, height);
    QVERIFY(!image.isNull());
    // Both bars are 30 pixels across, so one loop covers the full width of a tick in either
    // orientation.
    for (int across = 0; across < 30; ++across) {
        // A long tick is grey at 1, 3, 5 up to 29, and a short one at 10, 12 up to 20. With from 0
        // and to -1 the condition never holds.
        const bool onTick = across >= from && across <= to && (across - from) % 2 == 0;
        const QPoint point = horizontal ? QPoint(at, across) : QPoint(across, at);
        // The vertical tick at per mille 0 falls on row 100 of a bar that ends at row 99, so there
        // is no pixel to read.
        if (point.y() >= height)
            continue;
        QCOMPARE(image.pixel(point), onTick ? TickColour : Background);
    }
    // Checks that the tick at per mille 0 was not moved up into the last row. The next tick is at
    // row 75, so no other one can put grey there.
    if (!horizontal) {
        int grey = 0;
        for (int x = 0; x < width; ++x)
            grey += image.pixel(x, height - 1) == TickColour ? 1 : 0;
        QCOMPARE(grey, 0);
    }
}

void TestBarGraphicsInfo::emptyZoneIsNotDrawn_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    // The end of a zone is exclusive, so equal ends cover no pixel.
    QTest::newRow("end equals start") << 20 << 20;
    QTest::newRow("end below start") << 30 << 10;
    QTest::newRow("negative start, negative end") << -10 << -2;
    QTest::newRow("negative start, end 0") << -10 << 0;
    QTest::newRow("beyond the bar") << 120 << 150;
}

void TestBarGraphicsInfo::emptyZoneIsNotDrawn()
{
    QFETCH(int, start);
    QFETCH(int, end);
    for (BarDesign design : Designs) {
        for (BarOrientation orientation : Orientations) {
            const bool horizontal = orientation == BarOrientationHorizontal;
            const int width = horizontal ? 100 : 12;
            const int height = horizontal ? 12 : 100;
            BarGraphicsInfo plain = makeInfo(design, orientation, width, height);
            // Not tested for null by itself: a null picture would fail the comparison below, since
            // image is known to be valid by then.
            const QImage expected = renderGuarded(plain, width, height);
            // Zone 0 is the normal zone, 1 the operation zone and 2 the over zone. Each pass
            // starts from a fresh copy of plain, so one zone at a time holds the empty range.
            for (int zone = 0; zone < 3; ++zone) {
                BarGraphicsInfo info = plain;
                if (zone == 0) {
                    info.setNormalStart(start);
                    info.setNormalEnd(end);
                } else if (zone == 1) {
                    info.setOperationStart(start);
                    info.setOperationEnd(end);
                } else {
                    // The over start also places a classic bar's unlit over area.
                    if (design == BarDesignClassic)
                        continue;
                    info.setOverStart(start);
                    info.setOverEnd(end);
                }
                const QImage image = renderGuarded(info, width, height);
                QVERIFY(!image.isNull());
                QVERIFY2(image == expected, designName(design));
            }
        }
    }
}

void TestBarGraphicsInfo::solidZonesAndEdges_data()
{
    QTest::addColumn<int>("orientation");
    QTest::newRow("vertical") << int(BarOrientationVertical);
    QTest::newRow("horizontal") << int(BarOrientationHorizontal);
}

// The three zones cut to the bar, a 1-pixel background edge on both long sides, and
// the over zone drawn last.
void TestBarGraphicsInfo::solidZonesAndEdges()
{
    QFETCH(int, orientation);
    const bool horizontal = orientation == BarOrientationHorizontal;
    const int width = horizontal ? 100 : 12;
    const int height = horizontal ? 12 : 100;
    BarGraphicsInfo info = makeInfo(BarDesignSolid, BarOrientation(orientation), width, height);
    // The zones reach past both ends on purpose: -40 has to be cut to 0 and 400 to 100. The
    // operation zone runs to 85 and overlaps the over zone from 80 to 84, where the over colour
    // must win.
    info.setNormalStart(-40);
    info.setNormalEnd(60);
    info.setOperationStart(60);
    info.setOperationEnd(85);
    info.setOverStart(80);
    info.setOverEnd(400);
    const QImage image = renderGuarded(info, width, height);
    QVERIFY(!image.isNull());
    for (int along = 0; along < 100; ++along) {
        // The zones start inclusively: pixel 59 is normal, 60 operation, 79 operation and 80 over.
        const uint32_t expected = along >= 80 ? OverColour : along >= 60 ? OperationColour : NormalColour;
        // Pixels from the low end: up from the bottom of a vertical bar.
        const QPoint middle = horizontal ? QPoint(along, 6) : QPoint(6, 99 - along);
        const QPoint edge = horizontal ? QPoint(along, 0) : QPoint(0, 99 - along);
        const QPoint otherEdge = horizontal ? QPoint(along, 11) : QPoint(11, 99 - along);
        QCOMPARE(image.pixel(middle), expected);
        QCOMPARE(image.pixel(edge), Background);
        QCOMPARE(image.pixel(otherEdge), Background);
    }
}

void TestBarGraphicsInfo::roundSegment_data()
{
    QTest::addColumn<int>("segmentHeight");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("rounded");
    // Values are rounded up to the next multiple, so 11 by 5 gives 15 and -1 by 3 gives 0. A
    // segment height of 0 or less leaves the value unchanged.
    QTest::newRow("0 by 3") << 3 << 0 << 0;
    QTest::newRow("1 by 3") << 3 << 1 << 3;
    QTest::newRow("3 by 3") << 3 << 3 << 3;
    QTest::newRow("80 by 3") << 3 << 80 << 81;
    QTest::newRow("-1 by 3") << 3 << -1 << 0;
    QTest::newRow("11 by 5") << 5 << 11 << 15;
    QTest::newRow("7 by 1") << 1 << 7 << 7;
    QTest::newRow("no segment height") << 0 << 7 << 7;
    QTest::newRow("negative segment height") << -4 << 7 << 7;
    // The next multiple of 5 above 2147483647 would be 2147483650, which no longer fits an int, so
    // the value is expected back as it is.
    QTest::newRow("largest int") << 5 << INT_MAX << INT_MAX;
}

void TestBarGraphicsInfo::roundSegment()
{
    QFETCH(int, segmentHeight);
    QFETCH(int, value);
    QFETCH(int, rounded);
    BarGraphicsInfo info;
    info.setSegmentHeight(segmentHeight);
    QCOMPARE(info.roundSegment(value), rounded);
}

void TestBarGraphicsInfo::segmentHeightOfDesigns_data()
{
    QTest::addColumn<int>("design");
    QTest::addColumn<int>("segmentHeight");
    QTest::newRow("solid") << 0 << 1;
    QTest::newRow("classic") << 1 << 3;
    QTest::newRow("segment") << 2 << 5;
    // A design outside the known values gets height 1, with which roundSegment changes nothing.
    QTest::newRow("unknown") << 7 << 1;
}

void TestBarGraphicsInfo::segmentHeightOfDesigns()
{
    QFETCH(int, design);
    QFETCH(int, segmentHeight);
    QCOMPARE(getSegmentHeight(BarDesign(design)), segmentHeight);
}

void TestBarGraphicsInfo::segmentColors_data()
{
    QTest::addColumn<int>("color");
    QTest::addColumn<uint>("argb");
    QTest::newRow("0 unlit") << 0 << 0xff401d00u;
    QTest::newRow("1 unlit over") << 1 << 0xff702000u;
    QTest::newRow("2 lit") << 2 << 0xffdc6300u;
    QTest::newRow("3 lit over") << 3 << 0xffff8000u;
    // Values outside 0 to 3 fall back to the unlit colour, on both sides of the range.
    QTest::newRow("4 as 0") << 4 << 0xff401d00u;
    QTest::newRow("-1 as 0") << -1 << 0xff401d00u;
}

void TestBarGraphicsInfo::segmentColors()
{
    QFETCH(int, color);
    QFETCH(uint, argb);
    QCOMPARE(BarGraphicsInfo::getSegmentColor(BarGraphicsInfo::SegmentColor(color)), argb);
}

// The result is 0 for normal, 1 for operation and 2 for over. 0 is also the answer for a position
// that lies in neither of the other two zones, even beyond the bar.
void TestBarGraphicsInfo::segmentOfPosition_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("operationStart");
    QTest::addColumn<int>("operationEnd");
    QTest::addColumn<int>("overStart");
    QTest::addColumn<int>("overEnd");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("segment");
    // Horizontal bars are 100 wide, vertical ones 50 high.
    QTest::newRow("normal") << 1 << 60 << 80 << 80 << 100 << 30 << 0;
    QTest::newRow("operation start inclusive") << 1 << 60 << 80 << 80 << 100 << 60 << 1;
    // Position 80 ends the operation zone and starts the over zone, and both ends count as inside
    // here, so the order of the checks decides.
    QTest::newRow("over wins where both end") << 1 << 60 << 80 << 80 << 100 << 80 << 2;
    QTest::newRow("over end inclusive") << 1 << 60 << 80 << 80 << 100 << 100 << 2;
    QTest::newRow("over cut to the width") << 1 << 60 << 80 << 80 << 500 << 100 << 2;
    QTest::newRow("beyond the cut over zone") << 1 << 60 << 80 << 80 << 500 << 101 << 0;
    // An over zone from 80 to 80 has no extent and matches nothing, so position 80 falls to the
    // operation zone that ends there.
    QTest::newRow("empty over zone") << 1 << 60 << 80 << 80 << 80 << 80 << 1;
    QTest::newRow("over zone beyond the bar") << 1 << 60 << 80 << 120 << 150 << 100 << 0;
    // The over end of 100 is cut to the height of 50, and since the end is inclusive, position 50
    // is still in the over zone.
    QTest::newRow("vertical bar cut to its height") << 0 << 30 << 40 << 40 << 100 << 50 << 2;
    QTest::newRow("vertical beyond its height") << 0 << 30 << 40 << 40 << 100 << 60 << 0;
    QTest::newRow("negative operation start") << 1 << -20 << 10 << 80 << 100 << 0 << 1;
}

void TestBarGraphicsInfo::segmentOfPosition()
{
    QFETCH(int, orientation);
    QFETCH(int, operationStart);
    QFETCH(int, operationEnd);
    QFETCH(int, overStart);
    QFETCH(int, overEnd);
    QFETCH(int, position);
    QFETCH(int, segment);
    // Both orientations use the same 100 x 50 bar, so the results show that width limits a
    // horizontal bar and height a vertical one.
    BarGraphicsInfo info = makeInfo(BarDesignSolid, BarOrientation(orientation), 100, 50);
    info.setNormalEnd(operationStart);
    info.setOperationStart(operationStart);
    info.setOperationEnd(operationEnd);
    info.setOverStart(overStart);
    info.setOverEnd(overEnd);
    QCOMPARE(info.getSegment(position), segment);
}

void TestBarGraphicsInfo::everyRotationStoresTheSameBar_data()
{
    QTest::addColumn<int>("rotation");
    QTest::newRow("rotation 1") << 1;
    QTest::newRow("rotation 2") << 2;
    QTest::newRow("rotation 3") << 3;
}

// Read back logically, every design and orientation looks the same in every rotation.
void TestBarGraphicsInfo::everyRotationStoresTheSameBar()
{
    QFETCH(int, rotation);
    for (BarDesign design : Designs) {
        for (BarOrientation orientation : Orientations) {
            const bool horizontal = orientation == BarOrientationHorizontal;
            const int width = horizontal ? 90 : 14;
            const int height = horizontal ? 14 : 90;
            auto picture = [&](int screenRotation) {
                // Set before makeInfo, because pitchFor reads it there and again when the picture
                // is read back. The global is left changed when the test ends.
                g_screen_rotate = screenRotation;
                BarGraphicsInfo info = makeInfo(design, orientation, width, height, &m_scale);
                info.setMarkerHeight(20);
                setBarZones(info, 50, 70, 80);
                return renderGuarded(info, width, height);
            };
            const QImage upright = picture(0);
            const QImage turned = picture(rotation);
            QVERIFY(!upright.isNull());
            // Both pictures are in logical coordinates, so a difference means that a pixel was
            // stored in the wrong place for this rotation.
            QVERIFY2(turned == upright, designName(design));
        }
    }
}

void TestBarGraphicsInfo::renderingStaysInsideTheImage_data()
{
    QTest::addColumn<int>("rotation");
    for (int rotation = 0; rotation < 4; ++rotation)
        QTest::addRow("rotation %d", rotation) << rotation;
}

// Odd sizes, zones, markers and scales in every design, orientation and rotation:
// nothing is written beyond the image's guard words, and no pixel outside the image is
// even attempted (the display layer would refuse it with a line).
void TestBarGraphicsInfo::renderingStaysInsideTheImage()
{
    QFETCH(int, rotation);
    g_screen_rotate = rotation;
    // Started before the first bar is drawn, so that the count at the end covers every refused
    // pixel of the run.
    TestSupport::StdoutCapture capture;
    // The seed is fixed for each rotation, so a failing combination comes up again in the next
    // run.
    QRandomGenerator random(quint32(4711 + rotation));
    const int sizes[][2] = {{1, 1}, {1, 7}, {7, 1}, {2, 2}, {3, 40}, {40, 3}, {5, 17}, {17, 5}, {13, 64}};
    const int extremes[] = {INT_MIN, -1000, -1, 0, 1, 2, 1000, INT_MAX};
    // About one value in four is an extreme, and the rest run from -length to 2 x length
    // inclusive. For a bar of length 5 that is -5 to 10, which gives zones before, across and
    // behind the bar.
    auto pick = [&](int length) {
        return random.bounded(4) == 0 ? extremes[random.bounded(int(std::size(extremes)))]
                                      : random.bounded(-length, 2 * length + 1);
    };
    int rendered = 0;
    for (const auto& size : sizes) {
        for (BarDesign design : Designs) {
            for (BarOrientation orientation : Orientations) {
                for (Scale* scale : {static_cast<Scale*>(nullptr), &m_scale, &m_oddScale}) {
                    for (int trial = 0; trial < 6; ++trial) {
                        // The guarded surfaces are not given back, so the pool is emptied for each
                        // trial. This is possible because renderGuarded goes round the cache, and
                        // no cached pointer refers to the memory.
                        g_FrameBuffer.resetAllocation();
                        // The length runs along the bar: the width of a horizontal one, the height
                        // of a vertical one.
                        const int length = orientation == BarOrientationHorizontal ? size[0] : size[1];
                        BarGraphicsInfo info = makeInfo(design, orientation, size[0], size[1], scale);
                        info.setNormalStart(pick(length));
                        info.setNormalEnd(pick(length));
                        info.setOperationStart(pick(length));
                        info.setOperationEnd(pick(length));
                        info.setOverStart(pick(length));
                        info.setOverEnd(pick(length));
                        info.setMarkerHeight(pick(length));
                        QVERIFY2(!renderGuarded(info, size[0], size[1]).isNull(), designName(design));
                        ++rendered;
                    }
                }
            }
        }
    }
    // 9 sizes, 3 designs, 2 orientations, 3 scales and 6 trials make 972 bars. The check fails if
    // a loop is shortened without notice.
    QCOMPARE(rendered, int(std::size(sizes)) * 3 * 2 * 3 * 6);
    QCOMPARE(capture.text().count(QStringLiteral("pixel out of range")), 0);
}

void TestBarGraphicsInfo::contactSheet_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("horizontal screen") << 0;
    QTest::newRow("vertical screen") << 1;
}

// Kept for a look and held against the committed picture.
void TestBarGraphicsInfo::contactSheet()
{
    QFETCH(int, format);
    // Replaces the screen from init. The cache is still empty at this point, so no image is left
    // from the earlier screen.
    InstrumentViewTest::makeScreen(m_fb, format, SheetPaper);
    drawContactSheet(&m_scale);
    const QImage sheet = InstrumentViewTest::logicalScreen().copy(0, 0, 480, 480);
    const QString name = format == 0 ? QStringLiteral("horizontal") : QStringLiteral("vertical");
    // Saved before the comparison, so the picture can be looked at when the comparison fails. This
    // copy is in stored orientation, while the comparison uses the logical sheet.
    QVERIFY(InstrumentViewTest::saveArtifact(InstrumentViewTest::storedScreen(), "bargraphics", name + "-stored"));
    // Both formats are compared with the same committed picture, bargraphics_sheet, so the sheet
    // has to look alike on either screen.
    QUILLON_VERIFY_GOLDEN(
        InstrumentViewTest::goldenMismatch(sheet, "bargraphics", name, QStringLiteral("bargraphics_sheet")));
}

void TestBarGraphicsInfo::verticalScreenShowsTheSameSheetTurned()
{
    drawContactSheet(&m_scale);
    const QImage horizontal = InstrumentViewTest::logicalScreen().copy(0, 0, 480, 480);
    // Empties the cache before the second screen is made, so no bar stored for the upright screen
    // is used on the turned one.
    clearBarGraphicsCache();
    InstrumentViewTest::makeScreen(m_fb, 1, SheetPaper);
    // Makes sure that format 1 really turns the screen. Otherwise the comparison of the two sheets
    // would prove nothing.
    QCOMPARE(g_screen_rotate, 1);
    drawContactSheet(&m_scale);
    QCOMPARE(InstrumentViewTest::logicalScreen().copy(0, 0, 480, 480), horizontal);
    // Stored turned: logical (x, y) lies at (pitch - 1 - y, x).
    const QImage stored = InstrumentViewTest::storedScreen();
    // Logical (30, 100) is expected in stored column pitch - 1 - 100 and row 30, with the physical
    // x resolution as the pitch.
    QCOMPARE(stored.pixel(g_physical_screen_x_res - 1 - 100, 30), horizontal.pixel(30, 100));
    // The stored corner must differ from the logical one, which shows that the pixels were turned
    // in memory.
    QVERIFY(stored.copy(0, 0, 480, 480) != horizontal);
}

// A colour from outside the palette is reported by the palette and drawn black.
void TestBarGraphicsInfo::paletteErrorsDrawBlack()
{
    BarGraphicsInfo info = makeInfo(BarDesignSolid, BarOrientationVertical, 10, 40);
    // Has to exist before the palette is asked, since the message is printed during that call.
    TestSupport::StdoutCapture capture;
    info.setNormalColor(getSM502InstrumentColor(99));
    QVERIFY(capture.text().contains(QStringLiteral("getSM502InstrumentColor: index out of range: 99")));
    // Lights the full height of 40, so the pixel read at row 20 lies in the normal zone.
    info.setNormalEnd(40);
    uint32_t* image = info.create();
    QVERIFY(image);
    // The mask leaves out the top byte, so just red, green and blue have to be 0.
    QCOMPARE(pixelAt(image, pitchFor(10, 40), 5, 20) & 0xffffffu, 0u);
}

// The test class is declared in a .cpp file with Q_OBJECT, so the moc output has to be included
// below it.
QUILLON_TEST(TestBarGraphicsInfo)
#include "tst_bargraphicsinfo.moc"
