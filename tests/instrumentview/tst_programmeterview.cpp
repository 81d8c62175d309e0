/*
 * Creates programme meter views on a test screen, drives them through the meter's actions and
 * paint passes, and checks both the objects they build and the pixels they leave. A test usually
 * builds an audio group with one meter, sets style, orientation and levels, and only then creates
 * the view, which chooses its strips, bars and scales while it is being built. Expected positions
 * come from the meter's layout object, and colours mostly from the palette, so the pixel checks
 * follow the layout instead of fixed coordinates. Button presses are queued and take effect when
 * g_instruments processes its events. The screen is renewed around every test and has to outlive
 * the view drawn on it.
 */
#include "instrumentviewtest.h"
#include "programmetertest.h"
#include "testregistry.h"

#include "application/instruments.h"
#include "config/schemecolor.h"
#include "instrumentview/bargraphicsinfo.h"
#include "instrumentview/barinstrumentdimension.h"
#include "instrumentview/barview.h"
#include "instrumentview/channelbarview.h"
#include "instrumentview/overindicator.h"
#include "instrumentview/programmeterview.h"
#include "instrumentview/scaleview.h"
#include "menubase/action.h"
#include "utility/scale.h"
#include "utility/scalemanager.h"
#include "view/framebuffer.h"
#include "view/sm502.h"
#include "view/virtualfb.h"
#include "view/vramsprite.h"
#include "view/widget.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace ProgramMeterViewTest {

using namespace ProgramMeterTest;
using InstrumentViewTest::paintAll;

// The programme meter's view: the blocks it builds for each arrangement, the spot
// correlator, the buttons bound to the meter's actions and the settling passes.
class TestProgramMeterView : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() once before everything else and cleanupTestCase() once at the
    // end. init() and cleanup() surround each test function, and each data row of a test that has
    // a matching _data slot.
    void initTestCase();
    void cleanupTestCase() { finish(); }
    void init();
    void cleanup();
    void barsByArrangement_data();
    void barsByArrangement();
    void spotCorrelatorStates_data();
    void spotCorrelatorStates();
    void buttonsActOnTheStrips();
    void gainReleaseStartsTheSettlingPasses();
    void trueAndFalseGainBindings();
    void noStandardGivesAnEmptyView();
    void impossibleLayoutIsTooSmall();
    void destroyedViewIsForgotten();
    void meterRemovedBeforeItsView();
    void gainSwitchesScalesAndBlanksPpmNumerics();
    void referenceLineShowsTheReferenceLevel_data();
    void referenceLineShowsTheReferenceLevel();
    void litEdgeFollowsTheWord_data();
    void litEdgeFollowsTheWord();
    void overLampColours_data();
    void overLampColours();
    void classicSpotsAreOneSegment();
    void loudnessSpotSharesThePpmCache();
    void steadyLevelsCopyNoBarPixelFromTheFourthFrame();
    void unusableRasterCells_data();
    void unusableRasterCells();
    void exhaustedVideoMemory();

private:
    // Deleted before its meter goes.
    using ViewPtr = InstrumentViewTest::ViewPtr<ProgramMeterView>;

    // The meter's view over the screen but a 10-pixel margin, or over the rectangle.
    static ViewPtr makeView(ProgramMeterInstrument* meter, QRect rect = QRect())
    {
        // QRect::isNull() is true for any rectangle whose width and height are both 0, wherever it
        // lies, so a deliberate zero-sized cell can't be requested through this helper.
        if (rect.isNull())
            rect = QRect(10, 10, g_screen_x_res - 20, g_screen_y_res - 20);
        // The returned pointer owns the view. Declared after the meter in a test, it is destroyed
        // first, because locals go in reverse order.
        return ViewPtr(
            static_cast<ProgramMeterView*>(meter->createView(rect.x(), rect.y(), rect.width(), rect.height())));
    }

    // Replaced for every test and every data row, so no pixels or screen memory state carry over
    // from one case to the next.
    std::unique_ptr<InstrumentViewTest::Screen> m_screen;
};

void TestProgramMeterView::initTestCase()
{
    // Paired with finish() in cleanupTestCase(); both run once for the whole class.
    prepare();
    // The tests compare screen pixels with scheme and instrument colours, so the palettes have to
    // be filled before the first lookup.
    initColorPalettes();
}

void TestProgramMeterView::init()
{
    m_screen = std::make_unique<InstrumentViewTest::Screen>(0);
}

void TestProgramMeterView::cleanup()
{
    // The test function has returned by now and its local views are gone, so the screen is
    // released after the last object that draws on it.
    m_screen.reset();
}

void TestProgramMeterView::barsByArrangement_data()
{
    QTest::addColumn<int>("arrangement");
    // One character per channel of the group, so a stereo meter takes two: "11" turns the loudness
    // bar on for both channels and "00" leaves the PPM bars alone.
    QTest::addColumn<QString>("loudnessBars");
    QTest::addColumn<int>("strips");
    QTest::addColumn<int>("barsPerStrip");
    QTest::addColumn<int>("scales");
    QTest::addColumn<QString>("warning");
    // In this style the loudness spot adds a second bar to each strip but no second scale, as the
    // next row shows by dropping from 2 bars to 1 with the scale count unchanged.
    QTest::newRow("0 PPM bar with loudness spot") << int(BarStylePpmBar) << "11" << 2 << 2 << 1 << "";
    QTest::newRow("0 PPM bar alone") << int(BarStylePpmBar) << "00" << 2 << 1 << 1 << "";
    QTest::newRow("1 loudness + PPM spots") << int(BarStyleLoudBar2xSpot) << "11" << 2 << 3 << 2 << "";
    QTest::newRow("2 loudness + U-type PPM") << int(BarStyleLoudBar2xBar) << "11" << 2 << 3 << 2 << "";
    QTest::newRow("3 dual") << int(BarStyleDual) << "11" << 2 << 2 << 2 << "";
    QTest::newRow("3 dual, PPM only") << int(BarStyleDual) << "00" << 2 << 1 << 1 << "";
    // The split styles give each measurement its own block: 2 channels times 2 blocks make 4
    // strips with a single bar each, instead of 2 strips with 2 bars.
    QTest::newRow("4 split") << int(BarStyleTwoBlocksHorizontal) << "11" << 4 << 1 << 2 << "";
    QTest::newRow("5 split") << int(BarStyleTwoBlocksVertical) << "11" << 4 << 1 << 2 << "";
    QTest::newRow("5 split, PPM only") << int(BarStyleTwoBlocksVertical) << "00" << 2 << 1 << 1 << "";
    // A style number outside the known ones must not fail. The counts equal those of the "3 dual"
    // row, and one warning names the rejected value.
    QTest::newRow("7 draws as dual") << 7 << "11" << 2 << 2 << 2
                                     << "warning: unknown bar style mode: 7, using BarStyleDual\n";
}

void TestProgramMeterView::barsByArrangement()
{
    QFETCH(int, arrangement);
    QFETCH(QString, loudnessBars);
    QFETCH(int, strips);
    QFETCH(int, barsPerStrip);
    QFETCH(int, scales);
    QFETCH(QString, warning);
    ConfiguredMeter configured(QStringLiteral("stereo"), true, QStringLiteral("Dig60"));
    ProgramMeterInstrument* meter = configured.meter;
    meter->setBarStyle(BarStyle(arrangement));
    setBars(meter->getLoudnessBarConfig(), loudnessBars);
    // The capture has to start before the view is created, since the warning is printed while the
    // view chooses its arrangement.
    TestSupport::StdoutCapture output;
    ViewPtr view = makeView(meter);
    const QString printed = output.text();
    // The count is what catches an unexpected warning: every string contains the empty string, so
    // the contains() check below can't fail for the rows that expect none.
    QCOMPARE(printed.count(QStringLiteral("warning")), warning.isEmpty() ? 0 : 1);
    QVERIFY(printed.contains(warning));
    QVERIFY(!view->isTooSmall());
    QCOMPARE(int(view->getChannelBarViews().size()), strips);
    for (ChannelBarView* strip : view->getChannelBarViews())
        QCOMPARE(strip->getBarCount(), barsPerStrip);
    QCOMPARE(int(view->getScaleViews().size()), scales);
    // All three paint passes run for each arrangement. No pixel is compared here; the saved image
    // allows a look at the result.
    view->paintUpdate();
    view->paintDynamic();
    view->paintFast();
    QVERIFY(InstrumentViewTest::saveArtifact(InstrumentViewTest::logicalScreen(), "programmeterview",
                                             QString::fromLatin1(QTest::currentDataTag())));
}

void TestProgramMeterView::spotCorrelatorStates_data()
{
    QTest::addColumn<int>("reading");
    QTest::addColumn<int>("state");
    // Readings are 24-bit two's complement words. The neutral band reaches from -0x80000 to
    // 0x80000 with both ends included: 0xF80000 stands for 0xF80000 - 0x1000000 = -0x80000.
    QTest::newRow("0x80000") << 0x80000 << int(ProgramMeterView::SpotCorrelatorNeutral);
    QTest::newRow("0xF80000") << 0xF80000 << int(ProgramMeterView::SpotCorrelatorNeutral);
    QTest::newRow("0") << 0 << int(ProgramMeterView::SpotCorrelatorNeutral);
    // One step beyond the neutral band on the positive side; the next row is the largest positive
    // 24-bit word.
    QTest::newRow("0x80001") << 0x80001 << int(ProgramMeterView::SpotCorrelatorPositive);
    QTest::newRow("0x7FFFFF") << 0x7FFFFF << int(ProgramMeterView::SpotCorrelatorPositive);
    // The most negative 24-bit word. The row after it, 0xF7FFFF, is -0x80001 and so lies one step
    // below the neutral band.
    QTest::newRow("0x800000") << 0x800000 << int(ProgramMeterView::SpotCorrelatorNegative);
    QTest::newRow("0xF7FFFF") << 0xF7FFFF << int(ProgramMeterView::SpotCorrelatorNegative);
    // Only the low 24 bits may count: -1 as a 32-bit int and 0xFFFFFF both mean -1, which is
    // inside the neutral band.
    QTest::newRow("-1 sign-extended") << -1 << int(ProgramMeterView::SpotCorrelatorNeutral);
}

void TestProgramMeterView::spotCorrelatorStates()
{
    QFETCH(int, reading);
    QFETCH(int, state);
    QCOMPARE(int(ProgramMeterView::spotCorrelatorState(reading)), state);
}

void TestProgramMeterView::buttonsActOnTheStrips()
{
    ConfiguredMeter configured(QStringLiteral("stereo"), true, QStringLiteral("Dig60"));
    ProgramMeterInstrument* meter = configured.meter;
    meter->setNumericType(NumericTypePpm);
    ViewPtr view = makeView(meter);
    // Runs the settling passes of the new view down to 0, so that they can't disturb the readings
    // taken below.
    for (int pass = 0; pass < 180; ++pass)
        view->paintDynamic();
    QCOMPARE(view->getResetCountdown(), 0);
    ChannelBarView* strip = view->getChannelBarViews().front();
    configured.setPpmNumeric(0, numericWordOf(-10.0));
    // fromLatin1() copies the characters, so the saved text stays as it is when the label changes
    // later.
    const QString loud = QString::fromLatin1(strip->getFirstNumLabel());
    configured.setPpmNumeric(0, numericWordOf(-30.0));
    const QString quiet = QString::fromLatin1(strip->getFirstNumLabel());

    // The handler only queues the press; the view changes its state when the events are processed
    // on the next line.
    meter->getMemoryAction()->onMousePressed();
    g_instruments->processEvents();
    QVERIFY(view->isMemory());
    // The current value is already -30, yet the label goes back to the -10 text: the strip
    // remembers the louder reading from before the button was pressed.
    QCOMPARE(QString::fromLatin1(strip->getFirstNumLabel()), loud);
    // The reset drops the remembered reading while the memory button is still down, so the label
    // falls to the present -30 value and the memory mode itself stays on.
    meter->getResetMemoryAction()->onMousePressed();
    g_instruments->processEvents();
    QCOMPARE(QString::fromLatin1(strip->getFirstNumLabel()), quiet);
    meter->getMemoryAction()->onMouseReleased();
    g_instruments->processEvents();
    QVERIFY(!view->isMemory());
}

void TestProgramMeterView::gainReleaseStartsTheSettlingPasses()
{
    ConfiguredMeter configured(QStringLiteral("stereo"), true, QStringLiteral("Dig60"));
    ProgramMeterInstrument* meter = configured.meter;
    ViewPtr view = makeView(meter);
    // A new view begins with the full count, so the passes have to be used up before a restart by
    // the gain button can be told apart from the initial state.
    QCOMPARE(view->getResetCountdown(), 180);
    for (int pass = 0; pass < 180; ++pass)
        view->paintDynamic();
    meter->getGainAction()->onMousePressed();
    g_instruments->processEvents();
    QVERIFY(view->isGain());
    QVERIFY(meter->isGain());
    // While gain is on the meter returns a single space for the PPM number, which blanks the
    // readout.
    QCOMPARE(QString::fromLatin1(meter->getPpmBalNumDisplayValue(0)), QStringLiteral(" "));
    meter->getGainAction()->onMouseReleased();
    g_instruments->processEvents();
    QVERIFY(!view->isGain());
    QVERIFY(!meter->isGain());
    // Releasing gain, not pressing it, sets the count back to 180, and each dynamic pass takes one
    // off.
    QCOMPARE(view->getResetCountdown(), 180);
    view->paintDynamic();
    QCOMPARE(view->getResetCountdown(), 179);
}

void TestProgramMeterView::trueAndFalseGainBindings()
{
    ConfiguredMeter truePeak(QStringLiteral("stereo"), true, QStringLiteral("TruePeak60-3"));
    // The count is taken before the view exists and compared afterwards, so the test shows that
    // creating a view for this standard binds nothing to the gain button. The action may be null,
    // which counts as 0.
    const int before = truePeak.meter->getGainAction() ? truePeak.meter->getGainAction()->getPressedCallbackCount() : 0;
    ViewPtr truePeakView = makeView(truePeak.meter);
    if (truePeak.meter->getGainAction())
        QCOMPARE(truePeak.meter->getGainAction()->getPressedCallbackCount(), before);
    ConfiguredMeter digital(QStringLiteral("stereo"), true, QStringLiteral("Dig60"));
    ViewPtr digitalView = makeView(digital.meter);
    // Here the new view must bind exactly one press and one release handler. A second binding
    // would make one click act twice.
    QCOMPARE(digital.meter->getGainAction()->getPressedCallbackCount(), 1);
    QCOMPARE(digital.meter->getGainAction()->getReleasedCallbackCount(), 1);
}

void TestProgramMeterView::noStandardGivesAnEmptyView()
{
    // A null name stands for a group without a standard. The view must then build no strips and no
    // scales.
    std::unique_ptr<AudioGroup> group = makeGroup(QStringLiteral("stereo"), true, QString());
    auto* meter = new ProgramMeterInstrument(group.get());
    group->addInstrument(meter);
    ViewPtr view = makeView(meter);
    QVERIFY(view->getChannelBarViews().empty());
    QVERIFY(view->getScaleViews().empty());
    // With nothing to act on, the view must leave every action of the meter unbound, not just the
    // gain button.
    for (const std::shared_ptr<Action>& action : meter->getAllActions()) {
        QCOMPARE(action->getPressedCallbackCount(), 0);
        QCOMPARE(action->getReleasedCallbackCount(), 0);
    }
    // Painting has to cope with empty strip and scale lists.
    view->paintUpdate();
    view->paintDynamic();
    view->paintFast();
}

void TestProgramMeterView::impossibleLayoutIsTooSmall()
{
    ConfiguredMeter configured(QStringLiteral("5.1"), true, QStringLiteral("Dig60"));
    TestSupport::StdoutCapture output;
    // Six channels can't be laid out in 30 by 20 pixels. The view is still created, but it reports
    // the failure, marks itself too small and holds no strips.
    ViewPtr view = makeView(configured.meter, QRect(10, 10, 30, 20));
    QVERIFY(output.text().contains(QStringLiteral("barInstrumentDimension not possible\n")));
    QVERIFY(view->isTooSmall());
    QVERIFY(view->getChannelBarViews().empty());
    // A view without a layout can still be asked to paint, so all three passes must return
    // normally.
    view->paintUpdate();
    view->paintDynamic();
    view->paintFast();
}

void TestProgramMeterView::destroyedViewIsForgotten()
{
    ConfiguredMeter configured(QStringLiteral("stereo"), false, QStringLiteral("Analog20"));
    ProgramMeterInstrument* meter = configured.meter;
    // The gain switch reaches the groups of the preset.
    AudioGroup* group = configured.group.release();
    // The configured fixture has given up the group, which now belongs to the configuration until
    // deleteInstrumentGroup() at the end. The meter belongs to the group and lives just as long.
    g_configManager.addInstrumentGroup(group);
    ViewPtr view = makeView(meter);
    QCOMPARE(meter->getProgramMeterView(), view.get());
    // Unlike a press on the meter's own action, the switch of the group reaches the view at once,
    // without event processing.
    group->gainPressed();
    QVERIFY(view->isGain());
    group->gainReleased();
    QVERIFY(!view->isGain());
    // Presses still queued when the view goes.
    meter->getMemoryAction()->onMousePressed();
    meter->getResetMemoryAction()->onMousePressed();
    // Destroying the view must clear the meter's pointer to it and remove its handlers from the
    // actions, which live on with the meter.
    view.reset();
    QCOMPARE(meter->getProgramMeterView(), nullptr);
    QCOMPARE(meter->getGainAction()->getPressedCallbackCount(), 0);
    QCOMPARE(meter->getMemoryAction()->getReleasedCallbackCount(), 0);
    // From here on the group switch, a new press, a release and the presses queued earlier all run
    // without a view. Any handler or pointer left behind would reach a deleted object.
    group->gainPressed();
    meter->getGainAction()->onMousePressed();
    meter->getMemoryAction()->onMouseReleased();
    g_instruments->processEvents();
    group->gainReleased();
    // Comes after the queue has been processed, because the queued events belong to actions of the
    // meter that is deleted with this group.
    g_configManager.deleteInstrumentGroup(group);
}

// Removing an audio group deletes its meters before the screen is rebuilt.
void TestProgramMeterView::meterRemovedBeforeItsView()
{
    std::unique_ptr<AudioGroup> group = makeGroup(QStringLiteral("stereo"), true);
    auto* meter = new ProgramMeterInstrument(group.get());
    group->addInstrument(meter);
    ViewPtr view = makeView(meter);
    QVERIFY(!view->getChannelBarViews().empty());
    // Reverses the usual order: the meter goes with its group while the view still exists, so the
    // destructor of the view must not touch the meter any more.
    group.reset();
    view.reset();
}

void TestProgramMeterView::gainSwitchesScalesAndBlanksPpmNumerics()
{
    ConfiguredMeter configured(QStringLiteral("stereo"), false, QStringLiteral("Analog20"));
    ProgramMeterInstrument* meter = configured.meter;
    meter->setNumericType(NumericTypePpm);
    meter->setBarStyle(BarStyleDual);
    // Both channels get a value before the first paint, so that the readout has text to lose when
    // gain is switched on.
    configured.setPpmNumeric(0, numericWordOf(-10.0));
    configured.setPpmNumeric(1, numericWordOf(-10.0));
    ViewPtr view = makeView(meter);
    QVERIFY(!view->getScaleViews().empty());
    ScaleView& scale = *view->getScaleViews().front();
    // The rectangle is kept as a value, so that the same area of the screen is compared before,
    // during and after gain.
    const QRect scaleRect(scale.getX0(), scale.getY0(), scale.getWidth(), scale.getHeight());
    ChannelBarView& strip = *view->getChannelBarViews().front();
    const BarInstrumentDimension& layout = *meter->getBarInstrumentDimension();
    // The readout lies directly below the channel label of the strip. The pixels of its text
    // colour are counted in this area only, which leaves out text drawn elsewhere.
    const QRect numeric(strip.getX0(), strip.getY0() + layout.getBarLabelHeight(), strip.getWidth(),
                        layout.getBarNumericHeight());
    const uint32_t textColour = getSM502SchemeColor(SchemeColor21);
    auto screenOf = [&](const QRect& r) { return InstrumentViewTest::logicalScreen().copy(r); };

    InstrumentViewTest::paintAll(*view);
    const QImage normalScale = screenOf(scaleRect);
    QVERIFY(InstrumentViewTest::countScreen(numeric, textColour) > 0);
    meter->getGainAction()->onMousePressed();
    g_instruments->processEvents();
    InstrumentViewTest::paintAll(*view);
    // Gain must bring up another scale, so at least one pixel of the area has to differ.
    QVERIFY(screenOf(scaleRect) != normalScale);
    // No pixel of the text colour may remain; a readout that merely stopped updating would leave
    // the old digits on the screen.
    QCOMPARE(InstrumentViewTest::countScreen(numeric, textColour), 0);
    QVERIFY(InstrumentViewTest::saveArtifact(InstrumentViewTest::logicalScreen(), "programmeterview", "gain"));
    meter->getGainAction()->onMouseReleased();
    g_instruments->processEvents();
    QCOMPARE(view->getResetCountdown(), 180);
    InstrumentViewTest::paintAll(*view);
    // After release the scale must match the first image pixel for pixel, so nothing of the gain
    // scale may be left over.
    QCOMPARE(screenOf(scaleRect), normalScale);
    QVERIFY(InstrumentViewTest::countScreen(numeric, textColour) > 0);
}

namespace {

const char* orientationName(int orientation)
{
    return orientation == BarOrientationHorizontal ? "horizontal" : "vertical";
}

// Whether every pixel that the 10-pixel font sets when it draws the text centred in the
// logical rectangle shows the colour on the screen (other drawings may lie around it).
bool showsTextInk(const char* text, const QRect& rect, uint32_t colour)
{
    // Starts as all zeros, so after drawing the pixels equal to the colour are exactly those set
    // by the text. The pitch matches the rectangle, which makes the index y * width + x.
    std::vector<uint32_t> surface(size_t(rect.width()) * size_t(rect.height()), 0);
    const tagPitch pitch(rect.width(), rect.height());
    g_font10->drawTextInRectImpl(0, 0, rect.width(), rect.height(), colour, text, TextAlignmentCenter,
                                 surface.data(), pitch);
    int ink = 0;
    for (int y = 0; y < rect.height(); ++y)
        for (int x = 0; x < rect.width(); ++x) {
            if (surface[size_t(y) * size_t(rect.width()) + size_t(x)] != colour)
                continue;
            ++ink;
            if (InstrumentViewTest::screenPixel(rect.x() + x, rect.y() + y) != colour)
                return false;
        }
    // Text that sets no pixel, for instance an empty string, counts as not shown instead of
    // passing without a comparison.
    return ink > 0;
}

} // namespace

// The reference line lies where the header (which holds the numeric area only with a
// readout) and the scale put it, with the reference level written at its start.
void TestProgramMeterView::referenceLineShowsTheReferenceLevel_data()
{
    QTest::addColumn<int>("barOrientation");
    // The loop below walks the numeric types as consecutive integers from NumericTypeOff up to and
    // including NumericTypePpmSpl, for both orientations.
    QTest::addColumn<int>("numericType");
    for (int orientation : {int(BarOrientationVertical), int(BarOrientationHorizontal)})
        for (int type = NumericTypeOff; type <= NumericTypePpmSpl; ++type)
            QTest::addRow("%s, numeric type %d", orientationName(orientation), type) << orientation << type;
}

void TestProgramMeterView::referenceLineShowsTheReferenceLevel()
{
    QFETCH(int, barOrientation);
    QFETCH(int, numericType);
    TestSupport::TemporaryWorkFolder folder;
    // A failed check returns from the function early, so a guard reloads the normal scales on
    // every way out. It is declared before the group and the view, which are therefore destroyed
    // before the scales are replaced.
    const auto restoreScales = qScopeGuard([] { g_scaleManager.loadScales(scaleFolder()); });
    QVERIFY(loadScalesWithReference());
    Scale* scale = g_scaleManager.getScale(QStringLiteral("SplRef85"));
    QVERIFY(scale && scale->isSplRefAvailable());

    std::unique_ptr<AudioGroup> group = makeGroup(QStringLiteral("stereo"), true, QStringLiteral("SPL"));
    QVERIFY(group->getLoudnessType()->hasReferenceLine());
    const QByteArray level = QByteArray::number(group->getLoudnessType()->getReferenceLevel());
    auto* meter = new ProgramMeterInstrument(group.get());
    // Scale, style, orientation and numeric type all influence the layout, so they are set before
    // the view is created.
    meter->getPpmBarConfig()->setScaleName(QStringLiteral("SplRef85"));
    meter->setBarStyle(BarStylePpmBar);
    meter->setBarOrientation(BarOrientation(barOrientation));
    meter->setNumericType(NumericType(numericType));
    group->addInstrument(meter);
    ViewPtr view = makeView(meter);
    InstrumentViewTest::paintAll(*view);
    QVERIFY(InstrumentViewTest::saveArtifact(InstrumentViewTest::logicalScreen(), "programmeterview",
                                             QStringLiteral("reference line ") + QTest::currentDataTag()));

    const BarInstrumentDimension& layout = *meter->getBarInstrumentDimension();
    // Checks the condition the expected position rests on: the readout takes up room in the header
    // only when a numeric type is selected.
    QCOMPARE(layout.getBarNumericHeight() != 0, numericType != NumericTypeOff);
    // The offset counts pixels from the loud end of the bar. With a height of 400 and an offset of
    // 100, the line is at row 100 of a vertical bar and at column 400 - 100 - 1 = 299 of a
    // horizontal one, whose loud end is on the right.
    const int offset = scale->getValueByDb(85.0f, layout.getBarHeight());
    const int length = layout.getBarEndOffset() - layout.getBarStartOffset();
    QRect line;
    QRect text;
    if (barOrientation == BarOrientationHorizontal) {
        const int x = layout.getX0() + layout.getBarNumericHeight() + layout.getBarHeight() - offset - 1;
        const int y = layout.getY0() + layout.getBarStartOffset();
        line = QRect(x, y, 1, length);
        // The text box is placed around the start of the line, so that centred text lands where
        // the line begins.
        text = QRect(x - 20, y - 12, 40, 20);
    } else {
        const int x = layout.getX0() + layout.getBarStartOffset();
        const int y = layout.getY0() + layout.getBarHeaderHeight() + offset;
        line = QRect(x, y, length, 1);
        text = QRect(x - 20, y - 20, 40, 40);
    }
    // Dashed: every other pixel of the line is red.
    const int red = InstrumentViewTest::countScreen(line, 0xFFFF0000u);
    // One pixel of tolerance covers an odd length and the phase of the dashes: a length of 51
    // allows 24 to 26 red pixels.
    QVERIFY2(red >= length / 2 - 1 && red <= length / 2 + 1, qPrintable(QString::number(red)));
    QVERIFY(showsTextInk(level.constData(), text, 0xFFFF0000u));
}

// Each bar lights up to trunc(length x word / 8388607) pixels from its low end: the
// pixel just inside the edge shows a zone colour, the one just outside the unlit bar.
// Two neighbouring pixels are probed, so that a dashed tick can take only one of them.
void TestProgramMeterView::litEdgeFollowsTheWord_data()
{
    QTest::addColumn<int>("barOrientation");
    // 8388607 is the largest positive 24-bit value and lights the full bar. The words also include
    // a negative one and one above full scale, to cover both ends of the clamping.
    QTest::addColumn<int>("word");
    for (int orientation : {int(BarOrientationVertical), int(BarOrientationHorizontal)})
        for (int word : {-5, 0, 1, 838861, 4194304, 6291455, 8388606, 8388607, 9000000})
            QTest::addRow("%s, %d", orientationName(orientation), word) << orientation << word;
}

void TestProgramMeterView::litEdgeFollowsTheWord()
{
    QFETCH(int, barOrientation);
    QFETCH(int, word);
    ConfiguredMeter configured(QStringLiteral("stereo"), true, QStringLiteral("Dig60"));
    ProgramMeterInstrument* meter = configured.meter;
    meter->setBarStyle(BarStyleDual);
    meter->setBarOrientation(BarOrientation(barOrientation));
    setBars(meter->getLoudnessBarConfig(), QStringLiteral("11"));
    // With peak hold off only the current level lights the bar, so a held peak can't put a zone
    // colour beyond the expected edge.
    for (BarConfig* config : {meter->getPpmBarConfig(), meter->getLoudnessBarConfig()})
        config->getPeakholdFallbackTimeAttribute()->setValue(PeakholdFallbackTimeOff);
    for (int channel = 0; channel < 2; ++channel) {
        configured.setPpmBar(channel, word);
        configured.setLoudnessItem(SplRxSpl, channel, word);
    }
    // The meter must hand out the word unchanged, even -5 or 9000000, so limiting the level is
    // left to the bar view.
    QCOMPARE(meter->getPpmBal(1), word);
    QCOMPARE(meter->getSpl(1), word);
    ViewPtr view = makeView(meter);
    view->paintFast();

    const bool horizontal = barOrientation == BarOrientationHorizontal;
    // A stereo group's strips stand in channel order.
    QCOMPARE(int(view->getChannelBarViews().size()), 2);
    for (int channel = 0; channel < 2; ++channel) {
        ChannelBarView* strip = view->getChannelBarViews()[size_t(channel)];
        QCOMPARE(strip->getBarCount(), 2);
        for (int index = 0; index < 2; ++index) {
            const BarConfig* config = index == 0 ? meter->getPpmBarConfig() : meter->getLoudnessBarConfig();
            const BarAttribute& colours = *config->getBarAttributes().at(channel);
            // Colours are looked up per channel and per bar, since the PPM and loudness bars have
            // separate configurations.
            const uint32_t background = getSM502InstrumentColor(colours.getBackgroundColorIndex());
            const QList<uint32_t> lit = {getSM502InstrumentColor(colours.getNormalColorIndex()),
                                         getSM502InstrumentColor(colours.getOperationColorIndex()),
                                         getSM502InstrumentColor(colours.getOverColorIndex())};
            // The probes tell lit from unlit by colour alone, which works only if the background
            // differs from all three zone colours.
            QVERIFY(!lit.contains(background));
            BarView& bar = *strip->getBarView(index);
            const int length = horizontal ? bar.getWidth() : bar.getHeight();
            // For a length of 200, the word 4194304 gives 100. The word -5 gives 0, raised to 1
            // below, and 9000000 gives 214, cut to 200 for a vertical bar or 199 for a horizontal
            // one.
            int level = int(float(length) * (float(word) / 8388607.0f));
            // A bar shows at least one pixel; a horizontal one never lights its last column.
            level = std::clamp(level, 1, horizontal ? length - 1 : length);
            // The two pixels at a distance along the bar from its low end (0: the lowest).
            auto pixelsAt = [&](int along) {
                const int x = horizontal ? bar.getX0() + along : bar.getX0() + bar.getWidth() / 2;
                // A vertical bar grows upwards while screen rows count downwards, so its distance
                // is subtracted from the bottom row. The second probe lies across the bar, at the
                // same distance from the low end.
                const int y = horizontal ? bar.getY0() + bar.getHeight() / 2 : bar.getY0() + bar.getHeight() - 1 - along;
                return QList<uint32_t>{InstrumentViewTest::screenPixel(x, y),
                                       InstrumentViewTest::screenPixel(horizontal ? x : x + 1, horizontal ? y + 1 : y)};
            };
            const QString where = QStringLiteral("channel %1 bar %2 level %3").arg(channel).arg(index).arg(level);
            const QList<uint32_t> inside = pixelsAt(level - 1);
            QVERIFY2(!inside.contains(background) && (lit.contains(inside[0]) || lit.contains(inside[1])),
                     qPrintable(where));
            // A full vertical bar has no pixel beyond its edge; probing there would read outside
            // the bar. A horizontal bar always keeps its last column for this check.
            if (level < length) {
                const QList<uint32_t> outside = pixelsAt(level);
                QVERIFY2(!lit.contains(outside[0]) && !lit.contains(outside[1]) && outside.contains(background),
                         qPrintable(where));
            }
        }
    }
}

void TestProgramMeterView::overLampColours_data()
{
    QTest::addColumn<int>("barOrientation");
    for (int orientation : {int(BarOrientationVertical), int(BarOrientationHorizontal)})
        QTest::addRow("%s", orientationName(orientation)) << orientation;
}

// A channel over its limit lights its lamp in scheme colour 33, the other shows 34: the
// lamp on the screen is the lamp drawn in that colour, at the place the layout gives.
void TestProgramMeterView::overLampColours()
{
    QFETCH(int, barOrientation);
    ConfiguredMeter configured(QStringLiteral("stereo"), true, QStringLiteral("Dig60"));
    ProgramMeterInstrument* meter = configured.meter;
    meter->setBarStyle(BarStyleDual);
    meter->setBarOrientation(BarOrientation(barOrientation));
    // One channel is over and the other is not, so a lamp that ignores its channel's state fails
    // for one of them.
    configured.setLoudnessItem(SplRxSplOver, 0, 1);
    configured.setLoudnessItem(SplRxSplOver, 1, 0);
    QVERIFY(meter->isOver(0) && !meter->isOver(1));
    ViewPtr view = makeView(meter);
    paintAll(*view);
    QVERIFY(InstrumentViewTest::saveArtifact(InstrumentViewTest::logicalScreen(), "programmeterview",
                                             QStringLiteral("lamps ") + QTest::currentDataTag()));

    const BarInstrumentDimension& layout = *meter->getBarInstrumentDimension();
    QCOMPARE(int(view->getChannelBarViews().size()), 2);
    for (int channel = 0; channel < 2; ++channel) {
        ChannelBarView* strip = view->getChannelBarViews()[size_t(channel)];
        const bool over = channel == 0;
        // A vertical strip has the lamp across its top. In a horizontal strip it lies in the
        // header at the right: with a width of 600, a header of 80 and a correlator of 10, it
        // starts 600 - 80 + 2 + 10 = 532 pixels from the left edge.
        const QRect lamp = barOrientation == BarOrientationHorizontal
            ? QRect(strip->getX0() + strip->getWidth() - layout.getBarHeaderHeight() + 2 +
                        layout.getStereoCorrelatorHeight(),
                    strip->getY0(), layout.getBarLabelHeight() - 2, strip->getHeight())
            : QRect(strip->getX0(), strip->getY0(), strip->getWidth(), layout.getBarOverHeight());
        const uint32_t colour = getSM502SchemeColor(over ? SchemeColor33 : SchemeColor34);
        // Pins the palette values as well, so that a changed scheme can't shift the expected lamp
        // and the painted one together unnoticed.
        QCOMPARE(colour, over ? 0xffe03939u : 0xff616161u);
        std::unique_ptr<VramSprite> expected(createOverIndicator(QColor::fromRgba(colour), lamp.width(),
                                                                 lamp.height(), over, layout.getLabelFont(),
                                                                 strip->getChannelLabel(), nullptr));
        QVERIFY(expected->getVram());
        // Pixels in the key colour are not part of the lamp; the screen may show something else
        // there, so they are skipped.
        const uint32_t key = getSM502SchemeColor(SchemeColor1);
        int shown = 0;
        for (int y = 0; y < lamp.height(); ++y)
            for (int x = 0; x < lamp.width(); ++x) {
                const uint32_t pixel = expected->getPixel(x, y);
                if (pixel == key)
                    continue;
                QCOMPARE(InstrumentViewTest::screenPixel(lamp.x() + x, lamp.y() + y), pixel);
                ++shown;
            }
        // More than half of the area must have been compared, otherwise a sprite made up mostly of
        // the key colour would pass with hardly any check.
        QVERIFY(shown > lamp.width() * lamp.height() / 2);
    }
}

// A classic strip is 25 pixels wide, so the side bars of "Loud + PPM Spot" are 25 / 7 =
// 3 pixels, of which a classic image lights the middle column, and each PPM spot, a
// window of the side bars' width, is one lit segment beside the loudness bar.
void TestProgramMeterView::classicSpotsAreOneSegment()
{
    // Only these two colours count as lit in this test; each row of a column that shows one of
    // them adds one to the count.
    const QList<uint32_t> lit = {0xffdc6300u, 0xffff8000u};
    ConfiguredMeter configured(QStringLiteral("stereo"), true, QStringLiteral("Dig60"));
    ProgramMeterInstrument* meter = configured.meter;
    meter->setBarStyle(BarStyleLoudBar2xSpot);
    meter->getBarDesignAttribute()->setValue(BarDesignClassic);
    setBars(meter->getLoudnessBarConfig(), QStringLiteral("11"));
    for (int channel = 0; channel < 2; ++channel) {
        // Half scale for the PPM spots and three quarters for the loudness bar, so the two kinds
        // of bar show different levels.
        configured.setPpmBar(channel, 4194304);
        configured.setLoudnessItem(SplRxSpl, channel, 6291455);
    }
    ViewPtr view = makeView(meter);
    view->paintFast();
    QVERIFY(InstrumentViewTest::saveArtifact(InstrumentViewTest::logicalScreen(), "programmeterview",
                                             QStringLiteral("classic spots")));

    const BarInstrumentDimension& layout = *meter->getBarInstrumentDimension();
    // Fixes the two widths on which the expected numbers below depend, so a layout change fails
    // here first.
    QCOMPARE(layout.getBarWidth(), 25);
    QCOMPARE(layout.getSideBarsWidth(), 3);
    auto litInColumn = [&](BarView& bar, int column) {
        int count = 0;
        for (int y = bar.getY0(); y < bar.getY0() + bar.getHeight(); ++y)
            count += lit.contains(InstrumentViewTest::screenPixel(bar.getX0() + column, y));
        return count;
    };
    QCOMPARE(int(view->getChannelBarViews().size()), 2);
    for (ChannelBarView* strip : view->getChannelBarViews()) {
        QCOMPARE(strip->getBarCount(), 3);
        BarView& loudness = *strip->getBarView(0);
        QCOMPARE(loudness.getWidth(), 25 - 10 - 2 * 3);
        // Three quarters of the bar, rounded up to whole segments: a segment line every
        // third row.
        const int level = (int(float(loudness.getHeight()) * (6291455.0f / 8388607.0f)) + 2) / 3 * 3;
        // For a height of 402, three quarters is 301 rows, rounded up to 303. With one counted
        // pixel in every three rows, the middle column then shows 303 / 3 = 101.
        QCOMPARE(litInColumn(loudness, loudness.getWidth() / 2), level / 3);
        for (int index = 1; index < 3; ++index) {
            BarView& side = *strip->getBarView(index);
            QCOMPARE(side.getWidth(), 3);
            QCOMPARE(litInColumn(side, 1), 1);
            // The columns left and right of the middle one must stay dark in a side bar that is 3
            // pixels wide.
            QCOMPARE(litInColumn(side, 0) + litInColumn(side, 2), 0);
        }
    }
}

void TestProgramMeterView::loudnessSpotSharesThePpmCache()
{
    ConfiguredMeter configured(QStringLiteral("stereo"), true, QStringLiteral("Dig60"));
    ProgramMeterInstrument* meter = configured.meter;
    meter->setBarStyle(BarStylePpmBar);
    setBars(meter->getLoudnessBarConfig(), QStringLiteral("11"));
    ViewPtr view = makeView(meter);
    // Bar 0 is the PPM bar and bar 1 the loudness spot. All three cache entries must be the same
    // for both, so the spot brings no images of its own.
    for (ChannelBarView* strip : view->getChannelBarViews()) {
        QCOMPARE(strip->getBarCount(), 2);
        for (int index = 0; index < 3; ++index)
            QCOMPARE(strip->getBarView(1)->getBarCache(index), strip->getBarView(0)->getBarCache(index));
    }
}

void TestProgramMeterView::steadyLevelsCopyNoBarPixelFromTheFourthFrame()
{
    // A marker colour that the bars are not expected to paint: a pixel that no longer shows it was
    // written by the paint pass.
    constexpr uint32_t Guard = 0xff123456u;
    ConfiguredMeter configured(QStringLiteral("5.1"), true, QStringLiteral("Dig60"));
    ProgramMeterInstrument* meter = configured.meter;
    meter->setBarStyle(BarStyleDual);
    setBars(meter->getLoudnessBarConfig(), QStringLiteral("111111"));
    meter->getPpmBarConfig()->getPeakholdFallbackTimeAttribute()->setValue(PeakholdFallbackTimeOff);
    for (int channel = 0; channel < 6; ++channel) {
        // Each channel gets its own level, which then stays fixed for all frames: 8388607 / 2 for
        // the first PPM bar, 8388607 / 3 for the second and so on.
        configured.setPpmBar(channel, 8388607 / (channel + 2));
        configured.setLoudnessItem(SplRxSpl, channel, 8388607 / (channel + 3));
    }
    ViewPtr view = makeView(meter);
    QVERIFY(!view->getChannelBarViews().empty());
    std::vector<QRect> bars;
    for (ChannelBarView* strip : view->getChannelBarViews())
        for (int index = 0; index < strip->getBarCount(); ++index) {
            BarView* bar = strip->getBarView(index);
            bars.emplace_back(bar->getX0(), bar->getY0(), bar->getWidth(), bar->getHeight());
        }
    // Six channels with two bars each. The exact count makes sure that the areas measured below
    // include every bar.
    QCOMPARE(int(bars.size()), 12);
    for (int frame = 0; frame < 8; ++frame) {
        // Each frame goes to the next framebuffer, which is why one copy of a bar isn't enough:
        // the first three frames must all draw, and only then may an unchanged level be skipped.
        g_FrameBuffer.swapFramebuffer();
        for (const QRect& bar : bars)
            InstrumentViewTest::fillScreen(bar, Guard);
        view->paintFast();
        int copied = 0;
        // Everything that lost the marker colour counts as copied: a bar of 20 by 300 pixels with
        // 5900 of them still marked adds 100.
        for (const QRect& bar : bars)
            copied += bar.width() * bar.height() - InstrumentViewTest::countScreen(bar, Guard);
        if (frame < 3)
            QVERIFY(copied > 0);
        else
            QCOMPARE(copied, 0);
    }
}

void TestProgramMeterView::unusableRasterCells_data()
{
    QTest::addColumn<QRect>("cell");
    // The cells cover a rectangle without any area, each side being zero by itself, and the
    // smallest cell that does have an area.
    QTest::newRow("zero-sized") << QRect(10, 10, 0, 0);
    QTest::newRow("zero width") << QRect(10, 10, 0, 200);
    QTest::newRow("zero height") << QRect(10, 10, 400, 0);
    QTest::newRow("one pixel") << QRect(0, 0, 1, 1);
}

void TestProgramMeterView::unusableRasterCells()
{
    QFETCH(QRect, cell);
    ConfiguredMeter configured(QStringLiteral("5.1"), true, QStringLiteral("Dig60"));
    configured.meter->setBarStyle(BarStyleTwoBlocksHorizontal);
    TestSupport::StdoutCapture output;
    // Calls createView() directly, because makeView() would take the zero-sized cell for a missing
    // rectangle and use nearly the whole screen instead.
    ViewPtr view(static_cast<ProgramMeterView*>(
        configured.meter->createView(cell.x(), cell.y(), cell.width(), cell.height())));
    const QString printed = output.text();
    QVERIFY(view->isTooSmall());
    QVERIFY(view->getChannelBarViews().empty());
    // Checks only the common part of the message, and prints the full output if it is absent.
    QVERIFY2(printed.contains(QStringLiteral("not possible")), qPrintable(printed));
    // A view that was refused its layout must still get through a complete paint.
    InstrumentViewTest::paintAll(*view);
}

void TestProgramMeterView::exhaustedVideoMemory()
{
    ConfiguredMeter configured(QStringLiteral("5.1"), true, QStringLiteral("Dig60"));
    configured.meter->setBarStyle(BarStyleLoudBar2xSpot);
    // Hand out the whole pool, in blocks of shrinking size.
    for (int block = 1 << 22; block > 0; block /= 2)
        while (g_FrameBuffer.allocate(block)) {
        }
    // The loop above requests blocks from 4194304 bytes down to 1 and halves the size whenever a
    // request fails, so small gaps are used up too. The view must still build its strips when no
    // video memory is left for its images.
    ViewPtr view = makeView(configured.meter);
    QVERIFY(!view->getChannelBarViews().empty());
    // Above the neutral limit of 0x80000, so the spot correlator has a positive state to show
    // during the frames below.
    configured.setSpotCorrelator(0x100000);
    // Nothing is compared here; the test passes if painting gets through without images. Four
    // frames go one beyond the three in which steady bars are still copied.
    for (int frame = 0; frame < 4; ++frame) {
        g_FrameBuffer.swapFramebuffer();
        InstrumentViewTest::paintAll(*view);
    }
}

// The class with Q_OBJECT is declared in a source file, so the moc output has to be included
// below, after the full class definition.
QUILLON_TEST(TestProgramMeterView)

} // namespace ProgramMeterViewTest

#include "tst_programmeterview.moc"
