/*
 * Tests the moving-coil meter view by building it from a configured instrument, painting frames
 * into three display buffers in turn, and reading back geometry, needle state or pixels. makeView
 * turns an instrument into an owned view, fullRepaint paints one frame into each buffer, and a
 * further frame lands in buffer 0 again, where boxes recorded earlier are restored. Each case gets
 * its own screen from init, while the working folder, palettes and scales are set up once in
 * initTestCase. Some cases change globals such as g_fb, g_FrameBuffer or the screen rotation
 * directly. Cases that build a view create their CachedFaces object first.
 */
#include "movingcoilviewtest.h"
#include "testregistry.h"

#include "config/schemecolor.h"
#include "instrumentview/movingcoildisplay.h"
#include "instrumentview/movingcoilneedle.h"
#include "instrumentview/numericdisplay.h"
#include "view/vramsprite.h"

#include <QPainter>
#include <QTest>

#include <cmath>

namespace MovingCoilViewTest {

using InstrumentViewTest::ViewPtr;

// Blue stands for restored face pixels and Marker for pixels nothing has touched. They must differ
// from each other, and both are opaque ARGB values so that the pixel counts compare exact words.
constexpr uint32_t Blue = 0xff0000ffu;
constexpr uint32_t Marker = 0xff123456u;
// Equals 2^23 - 1, the word that deflects a needle to exactly 1.0. The next word up, 8388608, is
// already above the range.
constexpr int FullScale = 8388607;

QImage solidPicture(int width, int height, uint32_t colour)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    // Filling with a uint32_t stores the raw pixel word in this 32-bit format, so the same
    // constant can later be compared with what is on the screen.
    picture.fill(colour);
    return picture;
}

ViewPtr<MovingCoilView> makeView(MovingCoilInstrument* coil, const QRect& rect = QRect(0, 0, 480, 272))
{
    // createView returns a more general type, and the static_cast does no check, so the instrument
    // must be one whose view is a MovingCoilView. The ViewPtr takes over the new view.
    return ViewPtr<MovingCoilView>(
        static_cast<MovingCoilView*>(coil->createView(rect.x(), rect.y(), rect.width(), rect.height())));
}

QString colourName(const QColor& colour)
{
    // Tested before the fixed colours because it comes from the palette: if the palette entry ever
    // matched one of them, the needle would still be reported as loudness.
    if (colour == getQtInstrumentColor(31))
        return QStringLiteral("loudness");
    const QList<QPair<QColor, QString>> names{{QColor(0, 192, 0), "green"},     {QColor(192, 24, 24), "red"},
                                              {QColor(240, 240, 240), "white"}, {QColor(240, 240, 0), "yellow"},
                                              {QColor(0, 0, 0), "black"}};
    for (const auto& name : names) {
        if (name.first == colour)
            return name.second;
    }
    // An unlisted colour comes out as #rrggbb, so a failing comparison shows the value actually
    // used.
    return colour.name();
}

// "place: channel colour slot, ... [readouts@first channel]" per dial, in building order.
QString summary(const MovingCoilView& view)
{
    // A dial's place is not read from the display itself; it is found by comparing its frame with
    // the frame the view keeps for each place. If none matches, the place stays empty and the text
    // starts with a colon.
    const QList<QPair<MovingCoilView::DialPlace, QString>> places{{MovingCoilView::TopDial, "top"},
                                                                   {MovingCoilView::BottomDial, "bottom"},
                                                                   {MovingCoilView::LeftDial, "left"},
                                                                   {MovingCoilView::RightDial, "right"}};
    QStringList dials;
    for (MovingCoilDisplay* display : view.getDisplays()) {
        QString place;
        for (const auto& entry : places) {
            if (view.getFrame(entry.first) == display->getFrame())
                place = entry.second;
        }
        QStringList needles;
        // The view keeps the needles of all dials in one list, so they are sorted out by parent.
        // Their building order is kept, and the expected strings rely on it: slot 1 comes before
        // slot 0 on a two-needle dial.
        for (MovingCoilNeedle* needle : view.getNeedles()) {
            if (needle->getParent() != display)
                continue;
            QString text = QStringLiteral("%1 %2 %3")
                               .arg(needle->getChannel())
                               .arg(colourName(needle->getColor()))
                               .arg(needle->getTipSlot());
            // Only a shortened needle shows its scale, for example "-1 loudness 0 x0.75"; a needle
            // of full length ends after its slot number.
            if (needle->getLengthScale() != 1.0f)
                text += QStringLiteral(" x%1").arg(double(needle->getLengthScale()));
            needles << text;
        }
        QString readouts;
        // A readout is reported by whether its pointer is set, so [LR] means that left and right
        // exist and no loudness readout was built.
        readouts += display->getLeftNumeric() ? "L" : "";
        readouts += display->getRightNumeric() ? "R" : "";
        readouts += display->getLoudnessNumeric() ? "M" : "";
        dials << place + ": " + needles.join(", ") + " [" + readouts + "]";
    }
    return dials.join(QStringLiteral(" | "));
}

// The frames of a full repaint into the three buffers.
void fullRepaint(Widget& view, int& frame)
{
    // The counter is passed by reference and moves on by three, so the caller carries on in the
    // right buffer: starting from 0 this paints buffers 0, 1 and 2, and the next frame, number 3,
    // goes to buffer 0 again.
    for (int i = 0; i < 3; ++i)
        runFrame(view, frame++ % 3);
}

float distance(float x1, float y1, float x2, float y2)
{
    return std::hypot(x2 - x1, y2 - y1);
}

// Sets the rotation and physical width for the object's life.
class ScreenRotation
{
public:
    ScreenRotation(int rotation, int physicalWidth, int physicalHeight)
    {
        // Here rotation is the parameter, which hides the member of the same name. The member
        // already holds the old global value by now, because default member initialisers run
        // before the constructor body.
        g_screen_rotate = rotation;
        g_physical_screen_x_res = physicalWidth;
        g_physical_screen_y_res = physicalHeight;
    }
    ~ScreenRotation()
    {
        // With no parameter in the way, rotation is the saved member, so this puts back the value
        // from before construction, even when a failed check returns early from the test.
        g_screen_rotate = rotation;
        g_physical_screen_x_res = width;
        g_physical_screen_y_res = height;
    }
    // A copy would save the changed globals as if they were the originals and restore in the wrong
    // order.
    ScreenRotation(const ScreenRotation&) = delete;
    ScreenRotation& operator=(const ScreenRotation&) = delete;

private:
    const int rotation = g_screen_rotate;
    const int width = g_physical_screen_x_res;
    const int height = g_physical_screen_y_res;
};

// Qt Test runs the private slots in the order declared, and a slot ending in _data feeds the rows
// of the slot with the same name. Q_OBJECT in a .cpp file needs the generated .moc included after
// the class, as the last line does.
class TestMovingCoilView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void frameFitsThePicture_data();
    void frameFitsThePicture();
    void frameRestoresTheGrownBoxesOfItsBuffer();
    void missingPictureShowsTheClearedBackground();
    void tooSmall_data();
    void tooSmall();
    void arrangements_data();
    void arrangements();
    void displayGeometry_data();
    void displayGeometry();
    void needleDeflection_data();
    void needleDeflection();
    void needleMemory();
    void nearTipsWidenTheSlotOneNeedle_data();
    void nearTipsWidenTheSlotOneNeedle();
    void shortNeedleLength();
    void rotatedPoints_data();
    void rotatedPoints();
    void repairPerBuffer();
    void memoryResetReachesEveryNeedleAndReadout();
    void badInput();
    void nothingIsDrawnOutsideTheScreen();

private:
    // The dial faces load from the shipped pictures, by the product's relative paths.
    std::unique_ptr<TestSupport::ScopedCurrentDir> m_productFolder;
    // Replaced by init before each test function and each data row, so no case paints on the
    // Screen object of an earlier one.
    std::unique_ptr<InstrumentViewTest::Screen> m_screen;
};

void TestMovingCoilView::initTestCase()
{
    ProgramMeterTest::prepare();
    // Held by a member rather than a local so that the folder change lasts until cleanupTestCase.
    m_productFolder = std::make_unique<TestSupport::ScopedCurrentDir>(TestSupport::productWorkingFolder());
    initColorPalettes();
    g_scaleManager.loadScales(productScaleFolder());
}

void TestMovingCoilView::cleanupTestCase()
{
    // g_scaleManager is global, so the product scales loaded for this class are swapped back for
    // those of ProgramMeterTest before finish is called and the working folder is given up.
    g_scaleManager.loadScales(ProgramMeterTest::scaleFolder());
    ProgramMeterTest::finish();
    m_productFolder.reset();
}

void TestMovingCoilView::init()
{
    m_screen = std::make_unique<InstrumentViewTest::Screen>(5);
}

void TestMovingCoilView::cleanup()
{
    m_screen.reset();
}

void TestMovingCoilView::frameFitsThePicture_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("cell");
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QRect>("display");
    // The picture keeps its proportions and the tighter side decides: 500/1000 = 0.5 gives 500 x
    // 300, centred with (500 - 300) / 2 = 100 above. The display leaves 43 pixels on each side, so
    // 500 - 86 = 414 and 300 - 86 = 214.
    QTest::newRow("1000 x 600 in 500 x 500") << QSize(1000, 600) << QSize(500, 500) << QSize(500, 300)
                                             << QPoint(0, 100) << QRect(43, 43, 414, 214);
    // Height decides here: 1000 * 136 / 600 = 226.67 is cut to 226, which leaves (480 - 226) / 2 =
    // 127 on the left. The border is 19, giving 226 - 38 = 188 by 136 - 38 = 98.
    QTest::newRow("flat cell") << QSize(1000, 600) << QSize(480, 136) << QSize(226, 136) << QPoint(127, 0)
                               << QRect(19, 19, 188, 98);
}

void TestMovingCoilView::frameFitsThePicture()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, cell);
    QFETCH(QSize, image);
    QFETCH(QPoint, offset);
    QFETCH(QRect, display);
    CachedFaces faces(solidPicture(picture.width(), picture.height(), Blue));
    // No instrument is passed, since the fit depends only on the picture and the cell. The
    // position 10, 20 must not affect the relative values checked next.
    MovingCoilFrame frame(nullptr, 10, 20, cell.width(), cell.height(), nullptr);
    QCOMPARE(QSize(frame.getImageWidth(), frame.getImageHeight()), image);
    QCOMPARE(QPoint(frame.getImageOffsetX(), frame.getImageOffsetY()), offset);
    QCOMPARE(QRect(frame.getDisplayX0(), frame.getDisplayY0(), frame.getDisplayWidth(), frame.getDisplayHeight()),
             display);
    // The absolute origin adds up cell position, centring offset and border. In the first row that
    // is 10 + 0 + 43 = 53 and 20 + 100 + 43 = 163.
    QCOMPARE(QPoint(frame.getDisplayX0Absolut(), frame.getDisplayY0Absolut()),
             QPoint(10, 20) + offset + display.topLeft());
}

// Boxes recorded while buffer 1 was drawn come back in buffer 1 only, grown by 4 and
// cut at the screen's last column.
void TestMovingCoilView::frameRestoresTheGrownBoxesOfItsBuffer()
{
    CachedFaces faces(solidPicture(480, 272, Blue));
    MovingCoilFrame frame(nullptr, 0, 0, 480, 272, nullptr);
    // The background image has to exist before anything can be restored from it, so a failure here
    // stops the test early.
    QVERIFY(frame.startBackgroundImage());
    frame.finishBackgroundImage();
    g_fb = bufferMemory(0);
    // Moving g_fb alone is not enough: the index that picks the list of boxes is updated by this
    // call, so it must follow each change of g_fb and come before a box is added.
    updateFramebufferIndex();
    frame.addRestoreBackgroundRect(1, 1, 2, 2);
    g_fb = bufferMemory(1);
    updateFramebufferIndex();
    InstrumentViewTest::fillScreen(QRect(0, 0, 480, 272), Marker);
    // The corners may come in either order. This box spans x 90 to 100 and y 150 to 200; grown by
    // 4 it covers 86 up to but not including 104, and 146 up to 204, which is 18 x 58 pixels.
    frame.addRestoreBackgroundRect(100, 200, 90, 150);
    // Grown by 4 this would run from 466 to 504, but it stops before column 479, so 13 columns
    // remain. Vertically it covers 6 up to 24, which is 18 rows.
    frame.addRestoreBackgroundRect(470, 10, 500, 20);
    frame.paintDynamic();

    using InstrumentViewTest::screenPixel;
    // The two boxes do not overlap, so their areas can simply be added. A larger count would mean
    // that the box recorded for buffer 0 had been restored here as well.
    QCOMPARE(InstrumentViewTest::countScreen(QRect(0, 0, 480, 272), Blue), 18 * 58 + 13 * 18);
    QCOMPARE(InstrumentViewTest::countScreen(QRect(86, 146, 18, 58), Blue), 18 * 58);
    QCOMPARE(screenPixel(85, 146), Marker);
    QCOMPARE(screenPixel(104, 146), Marker);
    QCOMPARE(screenPixel(478, 6), Blue);
    QCOMPARE(screenPixel(479, 6), Marker);
    // Painting uses up the list of the current buffer only; the box of buffer 0 stays until that
    // buffer is painted.
    QVERIFY(frame.getRestoreRects(1).empty());
    QCOMPARE(frame.getRestoreRects(0).size(), size_t(1));
    // An emptied list restores nothing the next time round.
    InstrumentViewTest::fillScreen(QRect(0, 0, 480, 272), Marker);
    frame.paintDynamic();
    QCOMPARE(InstrumentViewTest::countScreen(QRect(0, 0, 480, 272), Blue), 0);
}

void TestMovingCoilView::missingPictureShowsTheClearedBackground()
{
    CachedFaces faces{QImage()};
    ConfiguredCoil configured(QStringLiteral("stereo"), MovingCoilModePpm, MovingCoilArrangementDual);
    // A reading at full scale rules out that a missing needle is merely one with nothing to show.
    configured.setBal(0, FullScale);
    ViewPtr<MovingCoilView> view = makeView(configured.coil);
    int frame = 0;
    fullRepaint(*view, frame);
    // The fourth frame returns to buffer 0, so the checks also cover a frame that comes after the
    // first repaint.
    runFrame(*view, frame++ % 3);
    MovingCoilFrame* dial = view->getFrame(MovingCoilView::TopDial);
    QVERIFY(dial);
    QCOMPARE(QSize(dial->getImageWidth(), dial->getImageHeight()), QSize(0, 0));
    QVERIFY(!dial->getBackgroundSprite());
    // Only the view's own frame and cleared inside: no needle, no readout.
    const uint32_t background = getSM502SchemeColor(SchemeColor1);
    // The area leaves 20 pixels on each side of the 480 x 272 view, which keeps the view's own
    // border out of the count. One needle or readout pixel of another colour would break the
    // equality.
    QCOMPARE(InstrumentViewTest::countScreen(QRect(20, 20, 440, 232), background), 440 * 232);
    QVERIFY(dial->getRestoreRects(0).empty());
}

void TestMovingCoilView::tooSmall_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("tooSmall");
    // The limit is 179 x 103 and each side counts alone: the first two rows miss it by one pixel
    // in one direction, and the third just meets it.
    QTest::newRow("178 x 103") << QSize(178, 103) << true;
    QTest::newRow("179 x 102") << QSize(179, 102) << true;
    QTest::newRow("179 x 103") << QSize(179, 103) << false;
}

void TestMovingCoilView::tooSmall()
{
    QFETCH(QSize, size);
    QFETCH(bool, tooSmall);
    CachedFaces faces;
    ConfiguredCoil configured(QStringLiteral("stereo"), MovingCoilModePpm, MovingCoilArrangementDual);
    ViewPtr<MovingCoilView> view = makeView(configured.coil, QRect(QPoint(0, 0), size));
    QCOMPARE(view->isTooSmall(), tooSmall);
    int frame = 0;
    fullRepaint(*view, frame);
    runFrame(*view, frame % 3);
    // A hidden needle records nothing to restore.
    QCOMPARE(view->getFrame(MovingCoilView::TopDial)->getRestoreRects(0).empty(), tooSmall);
}

void TestMovingCoilView::arrangements_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("arrangement");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("dials");
    const int lr = MovingCoilTypeLR;
    const int ms = MovingCoilTypeMS;
    const int ppm = MovingCoilModePpm;
    // A single-channel instrument gets one dial with one needle, whatever the arrangement asks
    // for.
    QTest::newRow("single, two-dial arrangement")
        << "single" << ppm << int(MovingCoilArrangementDualPlusMsVertical) << lr << "top: 0 white 0 [L]";
    QTest::newRow("single, VU") << "single" << int(MovingCoilModeVu) << int(MovingCoilArrangementDual) << lr
                                << "top: 0 black 0 [L]";
    QTest::newRow("Dual+M/S vertical")
        << "stereo" << ppm << int(MovingCoilArrangementDualPlusMsVertical) << lr
        << "top: 1 green 1, 0 red 0 [LR] | bottom: 2 white 1, 3 yellow 0 [LR]";
    // The type makes no difference when L/R and M/S are both on show: channels 0 and 1 stay red
    // and green, and 2 and 3 stay white and yellow. In the one-pair arrangements below, M/S turns
    // channels 0 and 1 white and yellow.
    QTest::newRow("Dual+M/S horizontal, M/S")
        << "stereo" << ppm << int(MovingCoilArrangementDualPlusMsHorizontal) << ms
        << "left: 1 green 1, 0 red 0 [LR] | right: 2 white 1, 3 yellow 0 [LR]";
    QTest::newRow("stereo horizontal") << "stereo" << ppm << int(MovingCoilArrangementStereoHorizontal) << lr
                                       << "left: 0 red 0 [L] | right: 1 green 0 [R]";
    QTest::newRow("stereo vertical, M/S") << "stereo" << ppm << int(MovingCoilArrangementStereoVertical) << ms
                                          << "top: 0 white 0 [L] | bottom: 1 yellow 0 [R]";
    QTest::newRow("dual, M/S") << "stereo" << ppm << int(MovingCoilArrangementDual) << ms
                               << "top: 1 yellow 1, 0 white 0 [LR]";
    QTest::newRow("stereo horizontal, VU") << "stereo" << int(MovingCoilModeVu)
                                           << int(MovingCoilArrangementStereoHorizontal) << lr
                                           << "left: 0 black 0 [L] | right: 1 black 0 [R]";
    // Loudness has no channel of its own, so its needle reports -1. It shares tip slot 0 with
    // channel 0, has three quarters of the length and brings the third readout.
    QTest::newRow("dual, PPM + loudness")
        << "stereo" << int(MovingCoilModePpmLoudness) << int(MovingCoilArrangementDual) << lr
        << "top: 1 green 1, 0 red 0, -1 loudness 0 x0.75 [LRM]";
    // Values outside the enums must fall back to PPM and a dual dial instead of leaving the view
    // empty.
    QTest::newRow("mode 9, arrangement 7 draw as dual")
        << "stereo" << 9 << 7 << lr << "top: 1 green 1, 0 red 0 [LR]";
}

// Built once; the second and third repaint build nothing and take no video memory.
void TestMovingCoilView::arrangements()
{
    QFETCH(QString, group);
    QFETCH(int, mode);
    QFETCH(int, arrangement);
    QFETCH(int, type);
    QFETCH(QString, dials);
    CachedFaces faces;
    ConfiguredCoil configured(group, MovingCoilMode(mode), MovingCoilArrangement(arrangement), MovingCoilType(type));
    ViewPtr<MovingCoilView> view = makeView(configured.coil);
    runFrame(*view, 0);
    QCOMPARE(summary(*view), dials);
    const int allocated = g_FrameBuffer.allocated();
    // Without this the later comparison could pass with nothing allocated at all.
    QVERIFY(allocated > 0);
    std::vector<const NumericDisplay*> readouts;
    for (MovingCoilDisplay* display : view->getDisplays())
        readouts.insert(readouts.end(),
                        {display->getLeftNumeric(), display->getRightNumeric(), display->getLoudnessNumeric()});
    runFrame(*view, 1);
    runFrame(*view, 2);
    QCOMPARE(summary(*view), dials);
    QCOMPARE(g_FrameBuffer.allocated(), allocated);
    std::vector<const NumericDisplay*> after;
    for (MovingCoilDisplay* display : view->getDisplays())
        after.insert(after.end(),
                     {display->getLeftNumeric(), display->getRightNumeric(), display->getLoudnessNumeric()});
    QVERIFY(after == readouts);
}

void TestMovingCoilView::displayGeometry_data()
{
    QTest::addColumn<int>("pictureWidth");
    QTest::addColumn<int>("displayWidth");
    QTest::addColumn<double>("penSize");
    QTest::addColumn<double>("tickLength");
    QTest::addColumn<double>("needleOfs");
    // The tick length is 4 percent of the display width and the needle offset half of that: 300 *
    // 0.04 = 12 and 12 / 2 = 6. The picture is 62 pixels wider than the display because of the
    // border, 31 on each side.
    QTest::newRow("300") << 362 << 300 << 2.7 << 12.0 << 6.0;
    QTest::newRow("826") << 1000 << 826 << 4.7 << 33.04 << 16.52;
    QTest::newRow("1500") << 1814 << 1500 << 5.7 << 60.0 << 30.0;
}

void TestMovingCoilView::displayGeometry()
{
    QFETCH(int, pictureWidth);
    QFETCH(int, displayWidth);
    QFETCH(double, penSize);
    QFETCH(double, tickLength);
    QFETCH(double, needleOfs);
    CachedFaces faces(solidPicture(pictureWidth, pictureWidth / 2, Blue));
    ConfiguredCoil configured(QStringLiteral("stereo"), MovingCoilModePpm, MovingCoilArrangementDual);
    MovingCoilFrame frame(configured.coil, 0, 0, pictureWidth, pictureWidth / 2, nullptr);
    QCOMPARE(frame.getDisplayWidth(), displayWidth);
    auto* display = new MovingCoilDisplay(&frame, configured.coil);
    QCOMPARE(display->getScaleMarkerPenSize(), float(penSize));
    QCOMPARE(display->getScaleMarkerLength(), float(tickLength));
    QCOMPARE(display->getNeedleOfs(), float(needleOfs));
    // The scale runs linearly over 90 degrees with its centre upright, so 500 per mil lies at 0
    // and the ends at 45 degrees either way.
    QCOMPARE(display->proMilToAngle(0), -45.0f);
    QCOMPARE(display->proMilToAngle(500), 0.0f);
    QCOMPARE(display->proMilToAngle(1000), 45.0f);
}

void TestMovingCoilView::needleDeflection_data()
{
    QTest::addColumn<int>("word");
    QTest::addColumn<bool>("loudness");
    QTest::addColumn<double>("angle");
    QTest::newRow("full scale") << FullScale << false << 45.0;
    QTest::newRow("half") << 4194304 << false << 0.0;
    QTest::newRow("zero") << 0 << false << -45.0;
    // 10066329 / 8388607 is about 1.2. The needle must stop at the end of the scale instead of
    // swinging past it.
    QTest::newRow("1.2 pinned") << 10066329 << false << 45.0;
    QTest::newRow("negative pinned") << -100 << false << -45.0;
    QTest::newRow("above 24 bits pinned") << 0x7fffffff << false << 45.0;
    // Only the loudness needle drops to the bottom for a word above full scale, here by just one;
    // the other needles stay pinned at the top for such words.
    QTest::newRow("loudness above full scale falls") << 8388608 << true << -45.0;
    QTest::newRow("loudness at full scale") << FullScale << true << 45.0;
}

void TestMovingCoilView::needleDeflection()
{
    QFETCH(int, word);
    QFETCH(bool, loudness);
    QFETCH(double, angle);
    const float a = MovingCoilNeedle::angle(MovingCoilNeedle::deflection(word, loudness), 90.0f);
    QVERIFY2(std::abs(a - float(angle)) < 1e-3f, qPrintable(QString::number(double(a))));
    // The divisor is 8388607, not 8388608, so 4194304 gives slightly more than one half and the
    // angle is just above 0. The tolerance above would not notice the difference.
    if (word == 4194304)
        QVERIFY(a > 0.0f);
    if (loudness && word > FullScale)
        QCOMPARE(MovingCoilNeedle::deflection(word, loudness), 0.0f);
}

// The highest deflection is kept whether or not memory mode is on; right after a reset
// memory mode shows the current value.
void TestMovingCoilView::needleMemory()
{
    CachedFaces faces;
    ConfiguredCoil configured(QStringLiteral("stereo"), MovingCoilModePpm, MovingCoilArrangementDual);
    ViewPtr<MovingCoilView> view = makeView(configured.coil);
    int frame = 0;
    fullRepaint(*view, frame);
    // Needles are kept in building order, so index 1 is channel 0 in slot 0; index 0 is channel 1.
    // The next check guards that assumption.
    MovingCoilNeedle* left = view->getNeedles()[1];
    QCOMPARE(left->getChannel(), 0);
    configured.setBal(0, FullScale);
    runFrame(*view, frame++ % 3);
    const float fullTip = left->getTipX();
    configured.setBal(0, FullScale / 2);
    runFrame(*view, frame++ % 3);
    // The reading has already fallen to half and memory mode is still off, yet the peak of 1.0
    // must be kept so that it can be shown when the button is pressed.
    QCOMPARE(left->getMemoryValue(), 1.0f);
    const float halfTip = left->getTipX();
    QVERIFY(halfTip < fullTip);

    configured.coil->onMovingCoilMemoryPressed();
    runFrame(*view, frame++ % 3);
    QCOMPARE(left->getTipX(), fullTip);
    view->memoryReset();
    // -999 marks an empty memory. It lies below any deflection from 0 to 1, so the next reading
    // replaces it, and the frame after this shows the half-scale tip although memory mode is still
    // on.
    QCOMPARE(left->getMemoryValue(), -999.0f);
    runFrame(*view, frame++ % 3);
    QCOMPARE(left->getTipX(), halfTip);
    configured.coil->onMovingCoilMemoryReleased();
}

void TestMovingCoilView::nearTipsWidenTheSlotOneNeedle_data()
{
    QTest::addColumn<float>("apart");
    QTest::addColumn<float>("extra");
    QTest::newRow("1.5 px") << 1.5f << 2.0f;
    // The limit is exclusive: tips exactly 2 pixels apart count as separate, while 1.5 pixels adds
    // 2 to the pen width.
    QTest::newRow("2 px") << 2.0f << 0.0f;
}

void TestMovingCoilView::nearTipsWidenTheSlotOneNeedle()
{
    QFETCH(float, apart);
    QFETCH(float, extra);
    CachedFaces faces;
    ConfiguredCoil configured(QStringLiteral("stereo"), MovingCoilModePpm, MovingCoilArrangementDual);
    ViewPtr<MovingCoilView> view = makeView(configured.coil);
    int frame = 0;
    fullRepaint(*view, frame);
    runFrame(*view, frame % 3);
    MovingCoilNeedle* slotOne = view->getNeedles()[0];
    MovingCoilNeedle* slotZero = view->getNeedles()[1];
    QCOMPARE(slotOne->getTipSlot(), 1);
    MovingCoilDisplay* display = view->getDisplays()[0];
    // Moves only the tip stored on the display for slot 0, not the needle itself. Keeping the same
    // y makes the distance exactly the value of apart.
    display->setNeedleEnd(0, slotOne->getTipX() + apart, slotOne->getTipY());
    const float pen = display->getScaleMarkerPenSize();
    QCOMPARE(slotOne->penWidth(), pen + extra);
    // Only the slot 1 needle widens, so it stays visible beside the other one; if both grew, they
    // would still cover each other.
    QCOMPARE(slotZero->penWidth(), pen);
}

// The loudness needle of three quarters length on a display 200 pixels high.
void TestMovingCoilView::shortNeedleLength()
{
    CachedFaces faces(solidPicture(400, 268, Blue));
    ConfiguredCoil configured(QStringLiteral("stereo"), MovingCoilModePpmLoudness, MovingCoilArrangementDual);
    ViewPtr<MovingCoilView> view = makeView(configured.coil, QRect(0, 0, 400, 268));
    int frame = 0;
    fullRepaint(*view, frame);
    runFrame(*view, frame % 3);
    MovingCoilDisplay* display = view->getDisplays()[0];
    QCOMPARE(display->getFrame()->getDisplayHeight(), 200);
    QCOMPARE(display->getScaleMarkerBelow(), display->getScaleMarkerYofs());
    MovingCoilNeedle* loudness = view->getNeedles()[2];
    QCOMPARE(loudness->getChannel(), -1);
    const float length =
        distance(loudness->getPivotX(), loudness->getPivotY(), loudness->getTipX(), loudness->getTipY());
    // Three quarters of the 200 pixel display height is 150, and the needle offset comes off after
    // scaling. Scaling the difference instead would give a longer needle. The full needle below
    // has the same offset taken from 200.
    QVERIFY(std::abs(length - (150.0f - display->getNeedleOfs())) < 1e-3f);
    MovingCoilNeedle* full = view->getNeedles()[0];
    QVERIFY(std::abs(distance(full->getPivotX(), full->getPivotY(), full->getTipX(), full->getTipY()) -
                     (200.0f - display->getNeedleOfs())) < 1e-3f);
}

void TestMovingCoilView::rotatedPoints_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QRectF>("rect");
    QTest::newRow("0") << 0 << QPointF(10, 20) << QRectF(10, 20, 30, 40);
    // On a 640 x 480 panel the point (10, 20) becomes x = 640 - 1 - 20 = 619 and y = 10. Width and
    // height swap, and the width turns negative because the rectangle then extends to the left; it
    // is not normalised.
    QTest::newRow("1") << 1 << QPointF(619, 10) << QRectF(619, 10, -40, 30);
    // A half turn counts back from both physical sizes: 640 - 10 = 630 and 480 - 20 = 460, with
    // both extents negative.
    QTest::newRow("2") << 2 << QPointF(630, 460) << QRectF(630, 460, -30, -40);
    QTest::newRow("3 as the engine stores it") << 3 << QPointF(20, 10) << QRectF(20, 10, 40, 30);
}

void TestMovingCoilView::rotatedPoints()
{
    QFETCH(int, rotation);
    QFETCH(QPointF, point);
    QFETCH(QRectF, rect);
    ScreenRotation turned(rotation, 640, 480);
    TestSupport::StdoutCapture output;
    QCOMPARE(rotatedPoint(QPointF(10, 20)), point);
    QCOMPARE(rotatedRect(QRectF(10, 20, 30, 40)), rect);
    // None of the four rotations may print a message.
    QCOMPARE(output.text(), QString());
}

// Frames after the needle stopped equal, buffer by buffer, a fresh view showing the
// same reading: every box a moving needle drew was taken back in its own buffer.
void TestMovingCoilView::repairPerBuffer()
{
    CachedFaces faces;
    ConfiguredCoil configured(QStringLiteral("stereo"), MovingCoilModePpmLoudness, MovingCoilArrangementDual);
    configured.setNum(0, ProgramMeterTest::numericWordOf(-12.0));
    configured.setNum(1, ProgramMeterTest::numericWordOf(-18.0));
    const auto hold = [&] {
        configured.setBal(0, 6000000);
        configured.setBal(1, 2500000);
    };
    QImage moved[3];
    {
        ViewPtr<MovingCoilView> view = makeView(configured.coil);
        int frame = 0;
        fullRepaint(*view, frame);
        for (int word : {1000000, 4000000, 8000000}) {
            configured.setBal(0, word);
            // The second needle mirrors the first, so the two move in opposite directions and pass
            // each other, which makes their recorded boxes overlap at times.
            configured.setBal(1, FullScale - word);
            runFrame(*view, frame++ % 3);
        }
        hold();
        // One frame per buffer must be enough. Each buffer still holds the needles of a different
        // earlier reading, and this frame is its only chance to take them back.
        for (int i = 0; i < 3; ++i)
            runFrame(*view, frame++ % 3);
        for (int i = 0; i < 3; ++i)
            moved[i] = bufferImage(i);
        QVERIFY(InstrumentViewTest::saveArtifact(moved[2], "movingcoil", QStringLiteral("repaired")));
    }
    // The first view has gone with its scope, so its video memory can be released here; the
    // instrument lives on and keeps the held readings for the fresh view.
    g_FrameBuffer.resetAllocation();
    ViewPtr<MovingCoilView> fresh = makeView(configured.coil);
    int frame = 0;
    fullRepaint(*fresh, frame);
    for (int i = 0; i < 3; ++i)
        runFrame(*fresh, frame++ % 3);
    for (int i = 0; i < 3; ++i)
        QVERIFY2(bufferImage(i) == moved[i], qPrintable(QString::number(i)));
}

void TestMovingCoilView::memoryResetReachesEveryNeedleAndReadout()
{
    CachedFaces faces;
    ConfiguredCoil configured(QStringLiteral("stereo"), MovingCoilModePpm,
                              MovingCoilArrangementDualPlusMsVertical);
    ViewPtr<MovingCoilView> view = makeView(configured.coil);
    int frame = 0;
    fullRepaint(*view, frame);
    runFrame(*view, frame % 3);
    for (MovingCoilNeedle* needle : view->getNeedles())
        QVERIFY(needle->getMemoryValue() > -999.0f);
    configured.coil->onMovingCoilResetMemory();
    for (MovingCoilNeedle* needle : view->getNeedles())
        QCOMPARE(needle->getMemoryValue(), -999.0f);
}

// Nothing crashes, and the sanitizers stay quiet.
void TestMovingCoilView::badInput()
{
    CachedFaces faces;
    {
        ConfiguredCoil configured(QStringLiteral("stereo"), MovingCoilModePpmLoudness, MovingCoilArrangementDual);
        // One pixel leaves no room for a border or a dial, so this exercises sizes that would turn
        // negative once margins are taken off.
        ViewPtr<MovingCoilView> tiny = makeView(configured.coil, QRect(0, 0, 1, 1));
        int frame = 0;
        fullRepaint(*tiny, frame);
        runFrame(*tiny, frame % 3);
    }
    {
        ConfiguredCoil configured(QStringLiteral("stereo"), MovingCoilModePpm, MovingCoilArrangementDualPlusMsVertical);
        configured.setBal(0, -5);
        configured.setBal(1, 0x7fffffff);
        TestSupport::StdoutCapture output;
        // Must exist before the view is built and painted, so that its requests for video memory
        // fail. The capture starts earlier still, to catch the message.
        InstrumentViewTest::ExhaustedPool exhausted;
        ViewPtr<MovingCoilView> view = makeView(configured.coil);
        int frame = 0;
        fullRepaint(*view, frame);
        runFrame(*view, frame % 3);
        QVERIFY(output.text().contains(QStringLiteral("fb::allocate: no memory available")));
    }
    {
        // The instrument goes first: the view is hidden until the screen is rebuilt.
        auto configured = std::make_unique<ConfiguredCoil>(QStringLiteral("stereo"), MovingCoilModePpm,
                                                           MovingCoilArrangementDual);
        ViewPtr<MovingCoilView> view = makeView(configured->coil);
        int frame = 0;
        fullRepaint(*view, frame);
        configured.reset();
        // The view outlives its instrument here, so neither the reset nor the two paint passes
        // through the main widget may reach for it.
        view->memoryReset();
        g_mainWidget->paintDynamicRecursive();
        g_mainWidget->paintDynamicFramebufferRecursive();
    }
}

} // namespace MovingCoilViewTest

using MovingCoilViewTest::TestMovingCoilView;
// Views that fill the screen or sit in its corner: every border and face lies on it,
// so the display layer refuses nothing.
void TestMovingCoilView::nothingIsDrawnOutsideTheScreen()
{
    // The definition stands at global scope, yet names such as ViewPtr and makeView are still
    // found, because lookup inside a member function goes on through the namespace of its class.
    CachedFaces faces;
    const QList<QRect> places{QRect(0, 0, g_screen_x_res, g_screen_y_res),
                              QRect(g_screen_x_res / 2, g_screen_y_res / 2, g_screen_x_res / 2, g_screen_y_res / 2)};
    // Started before the first view, since a refused drawing is known only by its printed message
    // and may already come from building or the first frame.
    TestSupport::StdoutCapture output;
    for (MovingCoilMode mode : {MovingCoilModePpm, MovingCoilModeVu}) {
        ConfiguredCoil configured(QStringLiteral("stereo"), mode, MovingCoilArrangementDualPlusMsHorizontal);
        for (const QRect& place : places) {
            ViewPtr<MovingCoilView> view = makeView(configured.coil, place);
            int frame = 0;
            fullRepaint(*view, frame);
        }
    }
    QCOMPARE(output.text().count(QStringLiteral("out of range")), 0);
}

QUILLON_TEST(TestMovingCoilView)

#include "tst_movingcoilview.moc"
