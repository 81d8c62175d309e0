/*
 * Renders moving-coil meter views and single numeric readouts onto a test screen and checks the
 * resulting pixels. Readout tests build a Readout, call draw() and compare its label box and value
 * box with sprites or with text drawn by the same font. Dial tests configure a coil, create its
 * view, run some frames and then read either the static layer or the screen, by sampled points, by
 * colour counts or against golden pictures. A fresh screen filled with Marker precedes each test,
 * so a pixel still in that colour was not drawn. Scales, settings and face pictures are global
 * state, so a test that replaces scales or settings restores them through a scope guard.
 */
#include "movingcoilviewtest.h"
#include "testregistry.h"

#include "config/globalconfig.h"
#include "config/schemecolor.h"
#include "instrument/barconfig.h"
#include "instrumentview/movingcoildisplay.h"
#include "instrumentview/movingcoilneedle.h"
#include "instrumentview/numericdisplay.h"
#include "utility/fastlog.h"
#include "view/antialiasedfontcache.h"
#include "view/vramsprite.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace MovingCoilDisplayTest {

using namespace MovingCoilViewTest;
using InstrumentViewTest::ViewPtr;

constexpr uint32_t Blue = 0xff0000ffu;
constexpr uint32_t Marker = 0xff123456u;
// The largest 24-bit signed value, 2^23 - 1; the tests derive their needle words from it.
constexpr int FullScale = 8388607;
// The glyphs the readout font is created with; a text expected in a value box has to be made of
// these.
const char* const Characters = ".+-0123456789dBLKUFS ";

// The cast is unchecked: createView() has to return a MovingCoilView for the coil it is called on.
ViewPtr<MovingCoilView> makeView(MovingCoilInstrument* coil, const QRect& rect = QRect(0, 0, 480, 272))
{
    return ViewPtr<MovingCoilView>(
        static_cast<MovingCoilView*>(coil->createView(rect.x(), rect.y(), rect.width(), rect.height())));
}

// The number passed to runFrame() cycles 0, 1, 2 and starts at 0 again on each call, so
// frames(view, 4) passes 0, 1, 2, 0.
void frames(Widget& view, int count)
{
    for (int i = 0; i < count; ++i)
        runFrame(view, i % 3);
}

// Whether the screen rectangle shows the sprite's pixels.
bool showsSprite(const VramSprite* sprite, int x, int y)
{
    for (int row = 0; row < sprite->getHeight(); ++row) {
        for (int column = 0; column < sprite->getWidth(); ++column) {
            // The full 32-bit values are compared, so one pixel that differs by a single step
            // makes the result false.
            if (InstrumentViewTest::screenPixel(x + column, y + row) != sprite->getPixel(column, row))
                return false;
        }
    }
    return true;
}

// The picture pixel at a point of the dial, as the static layer holds it.
QColor layerColour(const MovingCoilFrame* frame, const QPointF& point)
{
    // The coordinates are truncated, not rounded: 10.9 reads pixel 10. The point has to lie inside
    // the background sprite.
    return QColor::fromRgba(frame->getBackgroundSprite()->getPixel(int(point.x()), int(point.y())));
}

// Converts a polar position to pixels. Angle 0 points straight up and positive angles turn to the
// right, so -45 lies up and to the left of the pivot.
QPointF onDial(const MovingCoilDisplay* display, float angle, float radius)
{
    const MovingCoilFrame* frame = display->getFrame();
    const float cx = float(frame->getDisplayX0()) + float(frame->getDisplayWidth()) / 2.0f;
    // The pivot lies below the display's lower edge by getScaleMarkerBelow(), which is why radii
    // are larger than the visible dial suggests.
    const float cy = float(frame->getDisplayY0() + frame->getDisplayHeight()) + display->getScaleMarkerBelow();
    const float a = angle * float(M_PI / 180.0);
    // Screen y grows downwards, so the cosine part is subtracted. With radius 100, angle 0 gives
    // (cx, cy - 100) and angle 90 gives (cx + 100, cy).
    return QPointF(cx + radius * std::sin(a), cy - radius * std::cos(a));
}

// Radii of the ticks: outer, short outer and inner.
struct Radii
{
    float r;
    float rs;
    float ri;
};

// Measures from the pivot used by onDial(). With height 100, marker below 20, offset 10 and marker
// length 8, r is 110, rs is 106 and ri is 102.
Radii radiiOf(const MovingCoilDisplay* display)
{
    const float r = float(display->getFrame()->getDisplayHeight()) + display->getScaleMarkerBelow() -
                    display->getScaleMarkerYofs();
    return {r, r - display->getScaleMarkerLength() / 2.0f, r - display->getScaleMarkerLength()};
}

// One readout on its own, with the static layer it paints its background into.
struct Readout
{
    // The label box is drawn at 100,100 on the screen and the value box directly under it at
    // 100,120, each 60 x 20. In the layer the readout starts at 10,10.
    explicit Readout(bool vu, bool enabled = true)
        : layer(120, 60, QImage::Format_ARGB32)
    {
        // readoutLooks() tells from this colour whether the constructor of the display painted
        // into the layer.
        layer.fill(Marker);
        const QColor background = vu ? QColor(214, 183, 84) : getQColorSchemeColor(SchemeColor31);
        const QColor text = vu ? QColor(Qt::black) : getQColorSchemeColor(SchemeColor21);
        const QColor label = vu ? QColor(Qt::black) : getQColorSchemeColor(SchemeColor34);
        font.reset(AntialiasedFontCache::createFont(text, background, 14, Characters));
        // The painter ends with this constructor while the readout lives on, so the static
        // background has to be painted during construction.
        QPainter painter(&layer);
        readout = std::make_unique<NumericDisplay>(&painter, 10, 10, 100, 100, 60, 20, 14.0f, QStringLiteral("L"),
                                                   font.get(), QColor(192, 24, 24), enabled, text, background, label,
                                                   getQColorSchemeColor(SchemeColor33));
    }

    // Whether the value box shows exactly the text over the background.
    bool showsValue(const QByteArray& text) const
    {
        const uint32_t background = readoutBackground();
        // The expected text is centred in the 60-pixel box: a width of 40 starts at x = 10. A text
        // wider than the box gets a negative start.
        const int width = font->getTextWidth(text.constData());
        // For an empty text there is nothing to draw, so a value box filled completely with the
        // background, 1200 pixels, is accepted as well.
        return InstrumentViewTest::showsDrawing(
                   100, 120, 60, 20, background,
                   [&](uint32_t* surface, const tagPitch& pitch) {
                       font->drawTextOffscreen(surface, pitch, (60 - width) / 2, 0, text.constData());
                   }) ||
               (text.isEmpty() && InstrumentViewTest::countScreen(QRect(100, 120, 60, 20), background) == 60 * 20);
    }

    // The corner pixel of the label sprite serves as the background colour of both boxes.
    uint32_t readoutBackground() const { return readout->getNormalSprite()->getPixel(0, 0); }

    // The order of these members matters: they are destroyed in reverse, so the readout goes
    // before the font whose raw pointer it was given.
    QImage layer;
    std::unique_ptr<AntialiasedFontCache> font;
    std::unique_ptr<NumericDisplay> readout;
};

// The screen kept for a look and held against the committed instrumentview/movingcoil_<name>.png.
QString goldenMismatch(const QImage& image, const QString& name)
{
    return InstrumentViewTest::goldenMismatch(image, "movingcoil", name, QStringLiteral("movingcoil_") + name);
}

// Screens side by side, two to a row.
QImage sheet(const QList<QImage>& screens)
{
    // The list must not be empty, and the first screen's size sets the cell size for all of them.
    const QSize size = screens.first().size();
    // The row count is rounded up: five screens need three rows, and the unused sixth cell stays
    // white.
    QImage result(size.width() * 2, size.height() * int((screens.size() + 1) / 2), QImage::Format_ARGB32);
    result.fill(Qt::white);
    QPainter painter(&result);
    for (int i = 0; i < screens.size(); ++i)
        painter.drawImage((i % 2) * size.width(), (i / 2) * size.height(), screens[i]);
    return result;
}

// Whether the screen has at least count pixels near the colour.
bool hasColour(const QImage& screen, const QColor& colour, int count)
{
    int found = 0;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            const QColor pixel = screen.pixelColor(x, y);
            // The differences of the three channels are summed. Against (12, 12, 12), a pixel of
            // (20, 20, 20) differs by 24 and counts, while (22, 22, 22) differs by 30 and does
            // not.
            found += std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                         std::abs(pixel.blue() - colour.blue()) <
                     30;
        }
    }
    return found >= count;
}

// Equal sizes and no channel of any pixel more than a few steps apart.
bool nearlyEqual(const QImage& a, const QImage& b)
{
    // Checked first because the loops use the bounds of a to read pixels of b.
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            // A difference of 4 in a channel still passes and 5 fails. Alpha is not compared.
            if (std::abs(p.red() - q.red()) > 4 || std::abs(p.green() - q.green()) > 4 ||
                std::abs(p.blue() - q.blue()) > 4)
                return false;
        }
    }
    return true;
}

// Qt Test calls init() and cleanup() around every test function and every data row, so each row
// gets its own screen, while the working folder and the scales stay for the whole class.
class TestMovingCoilDisplay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void disabledReadoutShowsTheLabelBoxLower();
    void memoryModeHoldsTheHighestLevel();
    void silentChannelAfterResetShowsNoText();
    void unit_data();
    void unit();
    void overSpriteInOverFrames();
    void readoutLooks_data();
    void readoutLooks();
    void longTextsAreCut();

    void shortTicksOfACoarseScale_data();
    void shortTicksOfACoarseScale();
    void vuTicksAndRing();

    void gallery_data();
    void gallery();
    void needlePositions();
    void memoryAndOver();
    void rotations();

private:
    // The dial faces load from the shipped pictures, by the product's relative paths.
    std::unique_ptr<TestSupport::ScopedCurrentDir> m_productFolder;
    // A pointer, so that rotations() can replace the screen by one of another format within a
    // test.
    std::unique_ptr<InstrumentViewTest::Screen> m_screen;
};

void TestMovingCoilDisplay::initTestCase()
{
    ProgramMeterTest::prepare();
    // Has to be current before face pictures are loaded, since their paths are relative to it.
    m_productFolder = std::make_unique<TestSupport::ScopedCurrentDir>(TestSupport::productWorkingFolder());
    // Readout and several tests take their expected colours from the colour schemes, so the
    // palettes are set up before any test runs.
    initColorPalettes();
    g_scaleManager.loadScales(productScaleFolder());
}

void TestMovingCoilDisplay::cleanupTestCase()
{
    // The scale manager is global and outlives this class, so the scales of ProgramMeterTest are
    // loaded again here.
    g_scaleManager.loadScales(ProgramMeterTest::scaleFolder());
    ProgramMeterTest::finish();
    m_productFolder.reset();
}

void TestMovingCoilDisplay::init()
{
    // Format 5 is the one rotations() uses for rotation 0; the tests rely on a logical size of 480
    // x 272.
    m_screen = std::make_unique<InstrumentViewTest::Screen>(5);
    InstrumentViewTest::fillScreen(QRect(0, 0, 480, 272), Marker);
}

void TestMovingCoilDisplay::cleanup()
{
    // Runs after the test function has returned, so its local views are already destroyed when the
    // screen goes.
    m_screen.reset();
}

// A disabled readout leaves its upper box alone, puts the label sprite where the value was, and
// keeps the level it remembered while enabled.
void TestMovingCoilDisplay::disabledReadoutShowsTheLabelBoxLower()
{
    Readout r(false);
    r.readout->draw(false, "-20.0", ProgramMeterTest::numericWordOf(-20.0), false);
    // Switches the readout to disabled through the false after the red colour; text, label and
    // colours stay as constructed.
    r.readout->update(nullptr, 10, 10, QStringLiteral("L"), QColor(192, 24, 24), false,
                      getQColorSchemeColor(SchemeColor21), getQColorSchemeColor(SchemeColor31),
                      getQColorSchemeColor(SchemeColor34), getQColorSchemeColor(SchemeColor33));
    // Wipes the pixels of the first draw, so that the checks below see only what the disabled draw
    // paints.
    InstrumentViewTest::fillScreen(QRect(0, 0, 480, 272), Marker);
    r.readout->draw(false, "-3.0", ProgramMeterTest::numericWordOf(-3.0), false);
    QCOMPARE(InstrumentViewTest::countScreen(QRect(100, 100, 60, 20), Marker), 60 * 20);
    QVERIFY(showsSprite(r.readout->getNormalSprite(), 100, 120));
    // -3.0 is higher than the held -20.0 and would have replaced it, had the disabled draw updated
    // the memory.
    QCOMPARE(r.readout->shownText("", true), QByteArray("-20.0"));
}

void TestMovingCoilDisplay::memoryModeHoldsTheHighestLevel()
{
    Readout r(false);
    const QList<QPair<const char*, double>> levels{{"-20.0", -20.0}, {"-12.5", -12.5}, {"-30.0", -30.0}};
    // The third entry repeats -12.5 because -30.0 is lower than the level already held.
    const QList<QByteArray> shown{"-20.0", "-12.5", "-12.5"};
    for (int i = 0; i < levels.size(); ++i) {
        r.readout->draw(false, levels[i].first, ProgramMeterTest::numericWordOf(levels[i].second), true);
        QVERIFY2(r.showsValue(shown[i]), shown[i].constData());
    }
    // After the reset the next level counts as the highest, so -30.0 appears although -12.5 was
    // held before.
    r.readout->memoryReset();
    r.readout->draw(false, "-30.0", ProgramMeterTest::numericWordOf(-30.0), true);
    QVERIFY(r.showsValue("-30.0"));
    // With memory mode off the current level is shown, even one below the held -30.0.
    r.readout->draw(false, "-40.0", ProgramMeterTest::numericWordOf(-40.0), false);
    QVERIFY(r.showsValue("-40.0"));
}

void TestMovingCoilDisplay::silentChannelAfterResetShowsNoText()
{
    Readout r(false);
    r.readout->draw(false, "-6.0", ProgramMeterTest::numericWordOf(-6.0), true);
    // Drops the -6.0, which would otherwise stay on show as the highest level.
    r.readout->memoryReset();
    r.readout->draw(false, "-inf", 0, true);
    QVERIFY(r.showsValue(QByteArray()));
    // Stricter than showsValue(), which for an empty text also accepts the answer of
    // showsDrawing(): here the box must be background throughout.
    QCOMPARE(InstrumentViewTest::countScreen(QRect(100, 120, 60, 20), r.readoutBackground()), 60 * 20);
}

void TestMovingCoilDisplay::unit_data()
{
    QTest::addColumn<bool>("drawUnit");
    QTest::addColumn<QString>("units");
    QTest::addColumn<QByteArray>("shown");
    // The unit appears only if both the scale has dB and the setting is on; the other two rows
    // turn off one condition each.
    QTest::newRow("scale with dB, units on") << true << "1" << QByteArray("-20.0 dB");
    QTest::newRow("scale with dB, units off") << true << "0" << QByteArray("-20.0");
    QTest::newRow("scale without dB") << false << "1" << QByteArray("-20.0");
}

void TestMovingCoilDisplay::unit()
{
    QFETCH(bool, drawUnit);
    QFETCH(QString, units);
    QFETCH(QByteArray, shown);
    // QVERIFY and QCOMPARE return from the function on failure, so the global setting is restored
    // by a guard instead of a last statement.
    const auto restore = qScopeGuard([] { InstrumentViewTest::setGlobalSetting("UnitsEnabled", "1"); });
    InstrumentViewTest::setGlobalSetting(QStringLiteral("UnitsEnabled"), units);
    Readout r(false);
    r.readout->setDrawUnit(drawUnit);
    r.readout->draw(false, "-20.0", ProgramMeterTest::numericWordOf(-20.0), false);
    QVERIFY(r.showsValue(shown));
}

void TestMovingCoilDisplay::overSpriteInOverFrames()
{
    Readout r(false);
    // The sequence covers entering the over state, staying in it and leaving it again; the value
    // below has to stay the same throughout.
    for (bool over : {false, true, true, false}) {
        r.readout->draw(over, "-1.0", ProgramMeterTest::numericWordOf(-1.0), false);
        QVERIFY(showsSprite(over ? r.readout->getOverSprite() : r.readout->getNormalSprite(), 100, 100));
        QVERIFY(r.showsValue("-1.0"));
    }
}

void TestMovingCoilDisplay::readoutLooks_data()
{
    QTest::addColumn<bool>("vu");
    QTest::newRow("British") << false;
    QTest::newRow("VU") << true;
}

// A British readout has its background in the static layer and a shaded label box; a
// VU readout neither.
void TestMovingCoilDisplay::readoutLooks()
{
    QFETCH(bool, vu);
    Readout r(vu);
    // Inside the label box, which covers x 10 to 69 and y 10 to 29 of the layer.
    const QColor layerAtBox = r.layer.pixelColor(40, 20);
    QCOMPARE(layerAtBox == QColor::fromRgba(Marker), vu);
    if (!vu)
        QCOMPARE(layerAtBox, getQColorSchemeColor(SchemeColor31));
    const VramSprite* normal = r.readout->getNormalSprite();
    // A point near the left edge of the label sprite, halfway down: shading makes it differ from
    // the corner pixel, a plain box does not.
    const bool plain = normal->getPixel(4, 10) == r.readoutBackground();
    QCOMPARE(plain, vu);
    // The over sprite has to stand out from the background in both looks.
    QVERIFY(r.readout->getOverSprite()->getPixel(4, 10) != r.readoutBackground());
}

void TestMovingCoilDisplay::longTextsAreCut()
{
    const auto restore = qScopeGuard([] { InstrumentViewTest::setGlobalSetting("UnitsEnabled", "1"); });
    InstrumentViewTest::setGlobalSetting(QStringLiteral("UnitsEnabled"), QStringLiteral("1"));
    Readout r(false);
    r.readout->setDrawUnit(true);
    const QByteArray text(40, '8');
    r.readout->draw(false, text.constData(), ProgramMeterTest::numericWordOf(-1.0), false);
    // The 40 digits are cut to 19 before the unit is added, so " dB" survives and the result has
    // 22 characters.
    QCOMPARE(r.readout->shownText(text.constData(), false), QByteArray(19, '8') + " dB");
    // The held text may be cut at another length, so only its start, its unit and the upper limit
    // are checked.
    const QByteArray held = r.readout->shownText(text.constData(), true);
    QVERIFY(held.startsWith("8888") && held.endsWith(" dB"));
    QVERIFY(held.size() <= NumericDisplay::MaxShownLength);
}

void TestMovingCoilDisplay::shortTicksOfACoarseScale_data()
{
    QTest::addColumn<bool>("fine");
    QTest::newRow("fine scale") << true;
    QTest::newRow("NOFINESCALE") << false;
}

// A short tick at the top of the dial: its line only on a fine scale, its label in any case.
void TestMovingCoilDisplay::shortTicksOfACoarseScale()
{
    QFETCH(bool, fine);
    QTemporaryDir folder;
    QByteArray text = "@ScaleName Coarse\n@ShortName Coarse\n@unit dB\n@Domain DIGITAL\n";
    if (!fine)
        text += "@NOFINESCALE\n";
    // Three ticks at 0, 500 and 1000 per mille. The star in the fourth field marks the two end
    // ticks as long, the one in the fifth field marks -20 as short; at 500 it falls on angle 0,
    // the top of the dial.
    text += ":-40,0,,*,,,,-40\n:-20,500,,,*,,,-20\n:0,1000,,*,,,,0\n";
    QVERIFY(TestSupport::writeFile(folder.filePath(QStringLiteral("Coarse.ska")), text));
    g_scaleManager.loadScales(folder.path() + QLatin1Char('/'));
    // Declared after the folder and before the view, so on return the view goes first, then the
    // product's scales come back, and only then is the folder deleted.
    const auto restore = qScopeGuard([] { g_scaleManager.loadScales(productScaleFolder()); });
    CachedFaces faces(QImage(1000, 600, QImage::Format_ARGB32));
    // A face of one colour makes every other colour found in the static layer ink drawn by the
    // display.
    g_menuImages[MovingCoilFrame::pictureFile(false)].fill(Blue);
    ConfiguredCoil configured(QStringLiteral("stereo"), MovingCoilModePpm, MovingCoilArrangementDual);
    configured.coil->getPpmBarConfig()->setScaleName(QStringLiteral("Coarse"));
    ViewPtr<MovingCoilView> view = makeView(configured.coil);
    frames(*view, 1);
    const MovingCoilDisplay* display = view->getDisplays()[0];
    QCOMPARE(display->getScale()->getName(), QStringLiteral("Coarse"));
    const MovingCoilFrame* frame = display->getFrame();
    const Radii radii = radiiOf(display);
    // The middle of a short tick, which reaches from ri to rs only.
    const float middle = (radii.ri + radii.rs) / 2.0f;
    QCOMPARE(layerColour(frame, onDial(display, 0, middle)) != QColor(Qt::blue), fine);
    // The long tick at the left end is drawn on both scales, which also shows that the sampled
    // geometry meets the ticks.
    QVERIFY(layerColour(frame, onDial(display, -45, (radii.ri + radii.r) / 2.0f)) != QColor(Qt::blue));
    // The label's ink around its centre.
    const QPointF label = onDial(display, 0, radii.rs + display->proMilToLength(60));
    // Counts ink in a window of 25 x 13 pixels, as the glyphs need not touch the exact centre of
    // the label.
    int ink = 0;
    for (int dy = -6; dy <= 6; ++dy)
        for (int dx = -12; dx <= 12; ++dx)
            ink += layerColour(frame, label + QPointF(dx, dy)) != QColor(Qt::blue);
    QVERIFY(ink > 10);
}

// Ticks above 0 dB in red, the others grey; the percent ring's dots at 0 and 20 to 100 %.
void TestMovingCoilDisplay::vuTicksAndRing()
{
    CachedFaces faces;
    ConfiguredCoil configured(QStringLiteral("stereo"), MovingCoilModeVu, MovingCoilArrangementDual);
    QCOMPARE(configured.coil->getPpmBarConfig()->getScaleName(), QStringLiteral("VuDig"));
    ViewPtr<MovingCoilView> view = makeView(configured.coil);
    frames(*view, 1);
    const MovingCoilDisplay* display = view->getDisplays()[0];
    const MovingCoilFrame* frame = display->getFrame();
    const Radii radii = radiiOf(display);
    const float tickMiddle = (radii.ri + radii.r) / 2.0f;
    // Sampled halfway along a long tick, at 778.7 per mille for the red side and 685.7 for the
    // last grey tick at 0 dB.
    const QColor plusOne = layerColour(frame, onDial(display, display->proMilToAngle(778.7f), tickMiddle));
    const QColor zero = layerColour(frame, onDial(display, display->proMilToAngle(685.7f), tickMiddle));
    QVERIFY2(plusOne.red() > 150 && plusOne.green() < 60, qPrintable(plusOne.name()));
    // The grey is 64 per channel with a tolerance of 29 for red and green, which absorbs
    // antialiasing against the yellow face.
    QVERIFY2(std::abs(zero.red() - 64) < 30 && std::abs(zero.green() - 64) < 30, qPrintable(zero.name()));

    const Scale* scale = display->getScale();
    // The ring's dots lie 20 per mille of length inside the inner end of the ticks.
    const float ring = radii.ri - display->proMilToLength(20);
    for (int percent = 0; percent <= 100; percent += 10) {
        // Percent of amplitude to dB: 100 gives 0, 50 gives about -6.02 and 20 about -13.98. The
        // logarithm of 0 is minus infinity, so 0 % uses -999 instead.
        const float level = percent == 0 ? -999.0f : 20.0f * std::log10(float(percent) / 100.0f);
        // getValueByDb() counts from the opposite end of the scale, so its result is turned round:
        // 300 of 1000 becomes 700 before the conversion to an angle.
        const float angle = display->proMilToAngle(float(1000 - scale->getValueByDb(level, 1000)));
        // 10 % lies below the scale's start, on the 0 % dot.
        if (percent != 10)
            QCOMPARE(layerColour(frame, onDial(display, angle, ring)), QColor(Qt::black));
    }
}

void TestMovingCoilDisplay::gallery_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("PPM") << int(MovingCoilModePpm);
    QTest::newRow("VU") << int(MovingCoilModeVu);
    QTest::newRow("Loudness") << int(MovingCoilModeLoudness);
    QTest::newRow("PPM + Loudness") << int(MovingCoilModePpmLoudness);
}

// The five arrangements of one mode, needles at a third and two thirds.
void TestMovingCoilDisplay::gallery()
{
    QFETCH(int, mode);
    CachedFaces faces;
    QList<QImage> screens;
    for (int arrangement = 0; arrangement <= 4; ++arrangement) {
        // All five arrangements share one screen, so the previous one's picture is wiped first.
        InstrumentViewTest::fillScreen(QRect(0, 0, 480, 272), Marker);
        ConfiguredCoil configured(QStringLiteral("stereo"), MovingCoilMode(mode),
                                  MovingCoilArrangement(arrangement));
        for (int channel = 0; channel < 2; ++channel) {
            // Channel 0 gets 2796202 and channel 1 gets 5592404; their readouts below get -9 and
            // -15 dB.
            configured.setBal(channel, FullScale / 3 * (channel + 1));
            configured.setNum(channel, ProgramMeterTest::numericWordOf(-9.0 - 6.0 * channel));
        }
        ViewPtr<MovingCoilView> view = makeView(configured.coil);
        frames(*view, 4);
        const QImage screen = InstrumentViewTest::logicalScreen();
        // The face has to fill at least 1000 pixels, yellow for VU and nearly black otherwise, and
        // the line below asks for 20 pixels of black or red, so a blank screen fails without the
        // golden picture.
        QVERIFY(hasColour(screen, mode == MovingCoilModeVu ? QColor(214, 183, 84) : QColor(12, 12, 12), 1000));
        QVERIFY(hasColour(screen, mode == MovingCoilModeVu ? QColor(0, 0, 0) : QColor(192, 24, 24), 20));
        screens << screen;
        // As every rebuild of the screen does.
        view.reset();
        // Done only after the view is destroyed, so that no live view holds sprites across the
        // reset.
        g_FrameBuffer.resetAllocation();
    }
    // Turns the row's name into a file name: "PPM + Loudness" becomes "ppm-loudness".
    const QString name = QString::fromLatin1(QTest::currentDataTag()).toLower().remove(' ').replace('+', '-');
    QUILLON_VERIFY_GOLDEN(goldenMismatch(sheet(screens), QStringLiteral("arrangements_") + name));
}

void TestMovingCoilDisplay::needlePositions()
{
    CachedFaces faces;
    QList<QImage> screens;
    for (bool vu : {false, true}) {
        // Rest, exact middle and full deflection: FullScale / 2 + 1 is 4194304, or 2^22. With two
        // modes this gives six screens, three rows of the sheet.
        for (int word : {0, FullScale / 2 + 1, FullScale}) {
            ConfiguredCoil configured(QStringLiteral("stereo"), vu ? MovingCoilModeVu : MovingCoilModePpm,
                                      MovingCoilArrangementStereoHorizontal);
            configured.setBal(0, word);
            configured.setBal(1, word);
            ViewPtr<MovingCoilView> view = makeView(configured.coil);
            frames(*view, 4);
            screens << InstrumentViewTest::logicalScreen();
            view.reset();
            g_FrameBuffer.resetAllocation();
        }
    }
    QUILLON_VERIFY_GOLDEN(goldenMismatch(sheet(screens), QStringLiteral("needles")));
}

void TestMovingCoilDisplay::memoryAndOver()
{
    CachedFaces faces;
    ConfiguredCoil configured(QStringLiteral("stereo"), MovingCoilModePpm, MovingCoilArrangementDual);
    configured.coil->setMovingCoilPeakIndicator(MovingCoilPeakIndicatorPeak);
    ViewPtr<MovingCoilView> view = makeView(configured.coil);
    // Three frames at full scale give the peak indicator and the number memory a high value before
    // the level drops to a quarter.
    configured.setBal(0, FullScale);
    configured.setNum(0, ProgramMeterTest::numericWordOf(-1.0));
    frames(*view, 3);
    configured.setBal(0, FullScale / 4);
    configured.setNum(0, ProgramMeterTest::numericWordOf(-20.0));
    configured.setSumDiff(SplRxSplOver, 1, 1);
    // Held down while the next frames run, so these are drawn with the memory in use.
    configured.coil->onMovingCoilMemoryPressed();
    frames(*view, 3);
    configured.coil->onMovingCoilMemoryReleased();
    // No frame runs after the release, so the picture still shows the state with the memory
    // pressed.
    const QImage screen = InstrumentViewTest::logicalScreen();
    const NumericDisplay* right = view->getDisplays()[0]->getRightNumeric();
    // Only the right readout may show the over sprite; the left one keeps its normal label.
    QVERIFY(showsSprite(right->getOverSprite(), right->getX0(), right->getY0()));
    const NumericDisplay* left = view->getDisplays()[0]->getLeftNumeric();
    QVERIFY(showsSprite(left->getNormalSprite(), left->getX0(), left->getY0()));
    QUILLON_VERIFY_GOLDEN(goldenMismatch(screen, QStringLiteral("memory_over")));
}

// The logical screen is the same on rotations 0, 2 and 3, but for the antialiasing's
// rounding along the needles; rotation 1 (a portrait screen) is looked at.
void TestMovingCoilDisplay::rotations()
{
    CachedFaces faces;
    QImage screens[4];
    // Screen formats whose rotations are 0, 1, 2 and 3 in this order; the comparison in the loop
    // confirms it.
    const int formats[4] = {5, 4, 9, 10};
    for (int rotation = 0; rotation < 4; ++rotation) {
        // Assigning directly would construct the new Screen before destroying the old one. The
        // view of the previous pass is gone already, being local to the loop body.
        m_screen.reset();
        m_screen = std::make_unique<InstrumentViewTest::Screen>(formats[rotation]);
        QCOMPARE(g_screen_rotate, rotation);
        InstrumentViewTest::fillScreen(QRect(0, 0, g_screen_x_res, g_screen_y_res), Marker);
        ConfiguredCoil configured(QStringLiteral("stereo"), MovingCoilModePpm, MovingCoilArrangementDual);
        // A square of 272 fits the landscape screens and the portrait one alike, so the copied
        // pictures have equal sizes.
        ViewPtr<MovingCoilView> view = makeView(configured.coil, QRect(0, 0, 272, 272));
        configured.setBal(0, FullScale);
        configured.setBal(1, FullScale / 2);
        frames(*view, 3);
        // The needle falls from full scale to a fifth, so the picture also depends on the old
        // needle being removed properly in each rotation.
        configured.setBal(0, FullScale / 5);
        frames(*view, 6);
        screens[rotation] = InstrumentViewTest::logicalScreen().copy(0, 0, 272, 272);
        QVERIFY(InstrumentViewTest::saveArtifact(screens[rotation], "movingcoil",
                                                 QStringLiteral("rotation%1").arg(rotation)));
        QVERIFY(InstrumentViewTest::saveArtifact(InstrumentViewTest::storedScreen(), "movingcoil",
                                                 QStringLiteral("rotation%1-stored").arg(rotation)));
        // For rotation 1 this and the saved pictures are the only check of its content, as it is
        // left out of the comparisons below.
        QVERIFY(hasColour(screens[rotation], QColor(192, 24, 24), 20));
    }
    QVERIFY(nearlyEqual(screens[3], screens[0]));
    QVERIFY(nearlyEqual(screens[2], screens[0]));
}

} // namespace MovingCoilDisplayTest

using MovingCoilDisplayTest::TestMovingCoilDisplay;
QUILLON_TEST(TestMovingCoilDisplay)

#include "tst_movingcoildisplay.moc"
