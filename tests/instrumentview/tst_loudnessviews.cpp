/*
 * These QTest classes check the loudness, SPL, loudness range and monitoring views by what they
 * paint on an in-memory screen and by the state of their instruments. A typical test builds a
 * Screen, then a Configured instrument whose attributes are set before setup(), then the view, and
 * finally paints and reads pixels, labels or levels back. Declaring them in that order matters,
 * because the view must be destroyed before the instrument it shows. User actions are queued, so
 * their effect is checked after g_instruments->processEvents(). Configuration, the simulation
 * switch and the scales are global state, which small guard objects change and restore.
 */
#include "loudnessviewtest.h"
#include "programmetertest.h"
#include "testregistry.h"

#include "config/globalconfig.h"
#include "config/loudnesstype/loudnesstype.h"
#include "instrument/barattribute.h"
#include "dsp/outputdata.h"
#include "dsp/spldsp.h"
#include "dsp/sploutputdata.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "instrument/barconfig.h"
#include "instrument/loudnesssuminstrument.h"
#include "instrument/lrainstrument.h"
#include "instrument/monitoringinstrument.h"
#include "instrument/splsuminstrument.h"
#include "instrumentview/barinstrumentdimension.h"
#include "instrumentview/barview.h"
#include "instrumentview/channelbarview.h"
#include "instrumentview/loudnesssumview.h"
#include "instrumentview/lrabarview.h"
#include "instrumentview/lraview.h"
#include "instrumentview/monitoringbarview.h"
#include "instrumentview/ppmbarview.h"
#include "instrumentview/monitoringview.h"
#include "instrumentview/scaleview.h"
#include "instrumentview/speaker.h"
#include "datamodel/numericattribute.h"
#include "instrumentview/splsumview.h"
#include "menubase/action.h"
#include "utility/scale.h"
#include "view/fakescreenshot.h"

#include <QColor>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <cmath>
#include <limits>

namespace LoudnessViewsTests {

using LoudnessViewTest::Configured;
using LoudnessViewTest::makeView;
using LoudnessViewTest::paintAll;
using LoudnessViewTest::Screen;
using LoudnessViewTest::ViewPtr;
using ProgramMeterTest::setBars;

namespace {

// The configured maximum level off while it lives.
class UncappedLevel
{
public:
    // Minus infinity takes the limit away, so the levels a test sets or slides to can be compared
    // exactly with what the instrument returns.
    UncappedLevel() { attribute()->setValue(-std::numeric_limits<float>::infinity()); }
    // Restoring in the destructor also covers a QVERIFY or QCOMPARE that fails, since both leave
    // the test function by a return.
    ~UncappedLevel() { attribute()->setValue(saved); }
    // A copy would put the saved limit back at its own end, while the original still has to keep
    // the limit off.
    UncappedLevel(const UncappedLevel&) = delete;
    UncappedLevel& operator=(const UncappedLevel&) = delete;

private:
    static NumericAttribute<float>* attribute() { return g_globalConfig->getMonitoringMaximumSplLevelAttribute(); }
    // Member initialisers run before the constructor's body, so this holds the configured limit
    // and not the minus infinity written there.
    const float saved = attribute()->getValue();
};


} // namespace

// The loudness sum view: its strips by enabled bar, the standards it can show, the
// peak-hold reset and an impossible layout.
class TestLoudnessSumView : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls initTestCase once before the first test function of the class and
    // cleanupTestCase once after the last, so the tests of a class share one prepared
    // configuration.
    void initTestCase() { LoudnessViewTest::prepare(); }
    void cleanupTestCase() { g_configManager.terminate(); }
    void stripsByEnabledBar_data();
    void stripsByEnabledBar();
    void standardsWithoutTolerances_data();
    void standardsWithoutTolerances();
    void resetDropsEveryPeak();
    void lampLightsWhileTheMeasurementRuns();
    void toleranceZonesAndPeakMark();
    void impossibleLayoutPrintsOnce();
};

// QTest runs the test function once for each row added here. In the bars column a character stands
// for one bar, first bar first, and 1 means enabled: "011" leaves out bar 0 and keeps bars 1 and
// 2.
void TestLoudnessSumView::stripsByEnabledBar_data()
{
    QTest::addColumn<QString>("bars");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<bool>("tooSmall");
    QTest::addColumn<bool>("scaleShown");
    QTest::newRow("three") << "111" << QStringList{"M", "S", "I"} << false << true;
    QTest::newRow("momentary off") << "011" << QStringList{"S", "I"} << false << true;
    QTest::newRow("none") << "000" << QStringList{} << false << false;
}

// Strips keep the bar's number: its label, output data and numeric.
void TestLoudnessSumView::stripsByEnabledBar()
{
    QFETCH(QString, bars);
    QFETCH(QStringList, labels);
    QFETCH(bool, tooSmall);
    QFETCH(bool, scaleShown);
    Screen screen(0);
    Configured<LoudnessSumInstrument> sum;
    // The bars are chosen before setup() and before the view is made, so both see the same
    // selection.
    setBars(sum.instrument->getBarConfig(), bars);
    sum.instrument->getNumericOnAttribute()->setValue(true);
    sum.setup();
    auto view = makeView<LoudnessSumView>(sum.instrument, 10, 10, 200, 240);
    // Having no bar enabled is not the same as having no room: the row "none" expects no strips
    // and no scale, but still not too small.
    QCOMPARE(view->isTooSmall(), tooSmall);
    const QStringList configured = sum.instrument->getBarConfig()->getChannelLabels();
    QStringList shown;
    int index = 0;
    for (ChannelBarView* strip : view->getChannelBarViews()) {
        // Strips exist for enabled bars, so the strip's place in the list is not its bar number.
        // For "011" the first strip skips index 0 and is compared with bar 1, the second with bar
        // 2.
        while (bars.at(index) != QLatin1Char('1'))
            ++index;
        shown << strip->getChannelLabel();
        QCOMPARE(strip->getChannelLabel(), configured.value(index));
        QCOMPARE(strip->getBarView(0)->getDspData(), sum.instrument->getDspData(index));
        QCOMPARE(QByteArray(strip->getSecondNumLabel()), QByteArray(sum.instrument->getNumDisplayValue(index)));
        // In this view the numeric stands on the second line, so the first line must stay empty.
        QCOMPARE(QByteArray(strip->getFirstNumLabel()), QByteArray());
        ++index;
    }
    // The texts were already compared with the bar configuration in the loop, so the row's list
    // gives the expected number of strips here.
    QCOMPARE(shown.size(), labels.size());
    QCOMPARE(view->getScaleView() != nullptr, scaleShown);
    paintAll(*view);
}

void TestLoudnessSumView::standardsWithoutTolerances_data()
{
    QTest::addColumn<QString>("standard");
    // A null QString means that no standard is given; the test expects the same empty view from it
    // as from a standard of the SPL family.
    QTest::newRow("none") << QString();
    QTest::newRow("SPL, another family") << "SPL";
}

void TestLoudnessSumView::standardsWithoutTolerances()
{
    QFETCH(QString, standard);
    Screen screen(0);
    Configured<LoudnessSumInstrument> sum(standard);
    sum.setup();
    auto view = makeView<LoudnessSumView>(sum.instrument, 10, 10, 200, 240);
    QVERIFY(view->getChannelBarViews().empty());
    QVERIFY(!view->getScaleView());
    // Painting must also cope with a view that has neither strips nor a scale.
    paintAll(*view);
}

void TestLoudnessSumView::resetDropsEveryPeak()
{
    Screen screen(0);
    Configured<LoudnessSumInstrument> sum;
    sum.setup();
    auto view = makeView<LoudnessSumView>(sum.instrument, 10, 10, 200, 240);
    // One callback means that one press is handled once. A second registration, for example by
    // building the view's handlers twice, would show up here.
    QCOMPARE(sum.instrument->getResetPeakholdAction()->getPressedCallbackCount(), 1);
    AudioGroup* group = sum.group.get();
    // Counts the outputs of the group whose held peak is not zero. Entries of the list can be null
    // and are passed over.
    auto heldWords = [group] {
        int held = 0;
        for (OutputData* data : group->getLoudnessOutputDatas())
            held += data && data->getPeakHold().getValue() != 0 ? 1 : 0;
        return held;
    };
    // A few frames of simulated levels, held by the group.
    for (int frame = 0; frame < 5; ++frame) {
        g_dspController.update();
        group->updatePeakHold();
        paintAll(*view);
    }
    // Without a held peak at this point, the zero expected after the reset would prove nothing.
    QVERIFY(heldWords() > 0);
    // The press is queued and takes effect in processEvents(); checking the peaks between the two
    // calls would be too early.
    sum.instrument->getResetPeakholdAction()->onMousePressed();
    g_instruments->processEvents();
    QCOMPARE(heldWords(), 0);
    paintAll(*view);
}

// Green pixels of the lamp above a vertical strip.
int greenLampPixels(ChannelBarView* strip, int lampHeight)
{
    int green = 0;
    for (int y = strip->getY0(); y < strip->getY0() + lampHeight; ++y) {
        for (int x = strip->getX0(); x < strip->getX0() + strip->getWidth(); ++x) {
            const QColor pixel = QColor::fromRgb(InstrumentViewTest::screenPixel(x, y));
            // A pixel counts as green when it is bright and green clearly dominates. (0, 200, 0)
            // counts, while white (255, 255, 255) does not, because 255 is not more than twice
            // 255; light label text is therefore not taken for a lit lamp.
            green += pixel.green() > 100 && pixel.green() > 2 * pixel.red() && pixel.green() > 2 * pixel.blue() ? 1 : 0;
        }
    }
    return green;
}

// Only the integrated strip's lamp is lit while the measurement runs; it is dark in the
// first frame after the stop.
void TestLoudnessSumView::lampLightsWhileTheMeasurementRuns()
{
    Screen screen(0);
    Configured<LoudnessSumInstrument> sum;
    setBars(sum.instrument->getBarConfig(), QStringLiteral("111"));
    // The pixel count looks at the top rows of a strip, which is where the lamp lies when the bars
    // stand upright.
    sum.instrument->getBarOrientationAttribute()->setValue(BarOrientationVertical);
    sum.setup();
    auto view = makeView<LoudnessSumView>(sum.instrument, 10, 10, 200, 240);
    QCOMPARE(int(view->getChannelBarViews().size()), 3);
    const int lampHeight = sum.instrument->getBarInstrumentDimension()->getBarLabelHeight();
    QVERIFY(lampHeight > 0);
    // One entry for each strip in the order M, S, I, so the expected lists below can be read from
    // left to right.
    auto lamps = [&] {
        QList<bool> lit;
        for (ChannelBarView* strip : view->getChannelBarViews())
            lit << (greenLampPixels(strip, lampHeight) > 0);
        return lit;
    };
    paintAll(*view);
    QCOMPARE(lamps(), QList<bool>({false, false, false}));
    sum.group->start(false);
    // Just the dynamic part is painted after the start and after the stop. The lamp has to be
    // switched on and off there, without the help of a full repaint.
    view->paintDynamic();
    QCOMPARE(lamps(), QList<bool>({false, false, true}));
    sum.group->stop();
    view->paintDynamic();
    QCOMPARE(lamps(), QList<bool>({false, false, false}));
}

namespace {

// The simulation off while the object lives: result words are set by hand.
class SimulationOff
{
public:
    // With the simulation on, the words written by hand could be replaced by simulated ones before
    // the bars read them.
    SimulationOff() { g_DemoModus = 0; }
    ~SimulationOff() { g_DemoModus = saved; }
    SimulationOff(const SimulationOff&) = delete;
    SimulationOff& operator=(const SimulationOff&) = delete;

private:
    // Initialised before the constructor's body clears the switch, so the destructor can put the
    // earlier value back.
    const int saved = g_DemoModus;
};

// The group's momentary bar word (the SPL program's level word of the group's sum
// channel), written into the frame of results the bars read.
void setMomentaryWord(AudioGroup* group, int word)
{
    // The first loudness output belongs to the momentary bar. value(0) gives null for an empty
    // list, and the cast gives null for another kind of output; in both cases nothing is written,
    // which the caller notices by reading the bar's word back.
    auto* momentary = dynamic_cast<SplOutputData*>(group->getLoudnessOutputDatas().value(0));
    SplDsp* program = group->getSplDsp();
    if (!momentary || !program)
        return;
    // The results are stored frame after frame, so the frame in use begins at its index times the
    // words in a frame: with index 2 and 100 words a frame, at word 200.
    const size_t frame = size_t(g_dspController.getItemIndex()) * size_t(program->getFrameWords());
    // Within the frame the level words start at the command's offset, and the output's own data
    // index selects the channel among them.
    program->getDataPointer()[frame + size_t(g_splCommands[SplRxSpl].offset + momentary->getDspDataIndex())] = word;
}

// Each row of a vertical bar from its top, by the colour it shows: p peak mark, n normal,
// o operation, v over, . none of them.
QString barZoneRows(BarView* bar, const BarAttribute& attribute)
{
    // The order decides when a row shows several colours: the first entry found wins. The peak
    // mark comes first, so a row it covers reads p whatever zone lies beneath it.
    const QList<QPair<uint32_t, QChar>> zones{{getSM502InstrumentColor(attribute.getPeakholdColorIndex()), 'p'},
                                              {getSM502InstrumentColor(attribute.getOverColorIndex()), 'v'},
                                              {getSM502InstrumentColor(attribute.getOperationColorIndex()), 'o'},
                                              {getSM502InstrumentColor(attribute.getNormalColorIndex()), 'n'}};
    QString rows;
    for (int y = bar->getY0(); y < bar->getY0() + bar->getHeight(); ++y) {
        QChar row = QLatin1Char('.');
        for (const auto& [colour, letter] : zones) {
            // A single pixel of the colour anywhere across the bar's width is enough to name the
            // row.
            if (InstrumentViewTest::countScreen(QRect(bar->getX0(), y, bar->getWidth(), 1), colour) > 0) {
                row = letter;
                break;
            }
        }
        rows += row;
    }
    return rows;
}

} // namespace

// The momentary bar, lit to full scale on a 300-pixel bar of the EBU +9 scale (headroom
// 0, tolerances -1 and +1 LU): the over zone down to +1 LU, the operation zone down to
// -1 LU, the normal zone below. The scale puts +1 LU at 703.7 and -1 LU at 629.6 per
// mille, taken whole: 210 and 188 pixels up, so the zones start at rows 90 and 112. When
// the level falls the bar's own peak mark stays at the top until the peak hold is reset;
// then it marks the level.
void TestLoudnessSumView::toleranceZonesAndPeakMark()
{
    Screen screen(0);
    Configured<LoudnessSumInstrument> sum;
    setBars(sum.instrument->getBarConfig(), QStringLiteral("100"));
    // With manual reset the held peak does not fall back by itself, so the mark is still at the
    // top when the level drops, however long the test takes.
    sum.instrument->getBarConfig()->getPeakholdFallbackTimeAttribute()->setValue(PeakholdFallbackTimeManualReset);
    sum.instrument->getBarOrientationAttribute()->setValue(BarOrientationVertical);
    auto* standard = dynamic_cast<LoudnessLoudnessType*>(sum.group->getLoudnessType());
    QVERIFY(standard);
    standard->getToleranceAttributeLowMomentary()->setValue(-1.0f);
    standard->getToleranceAttributeHighMomentary()->setValue(1.0f);
    // The row numbers expected below hold for a headroom of 0; another value would shift the
    // zones, so this is checked before they are used.
    QCOMPARE(standard->getHeadroom(), 0);
    sum.setup();
    // The programs turned the simulation on.
    SimulationOff simulationOff;
    // A view of 334 pixels holds a bar of 300.
    auto view = makeView<LoudnessSumView>(sum.instrument, 10, 10, 120, 334);
    BarView* bar = view->getChannelBarViews().at(0)->getBarView(0);
    // The expected strings count one letter for each pixel row, so they depend on this exact
    // height.
    QCOMPARE(bar->getHeight(), 300);
    const BarAttribute& attribute = *barAttributeOf(sum.instrument->getBarConfig(), 0);
    // 0x7fffff is the largest positive 24-bit number, and it fills the bar to the top. Reading it
    // back through the bar proves that the word landed in the place the bar reads.
    setMomentaryWord(sum.group.get(), 0x7fffff);
    QCOMPARE(bar->getDspData(), 0x7fffff);
    paintAll(*view);
    // Expected from the top: one v row, three rows of the mark and 86 more v rows make 90; 22 o
    // rows lead to row 112; the remaining 188 n rows complete the 300.
    const QString full = barZoneRows(bar, attribute);
    // The mark of the held peak covers rows 1 to 3.
    QCOMPARE(full, QStringLiteral("vppp") + QString(86, 'v') + QString(22, 'o') + QString(188, 'n'));
    // Down to the middle of the normal zone: the mark stays on top.
    Scale* scale = g_scaleManager.getScale(standard->getScaleName());
    // The level of -12 dB lies below the -1 LU tolerance, so neither the over nor the operation
    // colour may remain in the bar.
    setMomentaryWord(sum.group.get(), OutputData::barValueOfDb(scale, -12.0f));
    paintAll(*view);
    const QString fallen = barZoneRows(bar, attribute);
    // The pattern wants one dark row, the unchanged mark on rows 1 to 3, dark rows and then the
    // normal zone down to the bottom. A leftover v or o would break the match.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\.ppp\\.+n+$")).match(fallen).hasMatch(), qPrintable(fallen));
    sum.instrument->getResetPeakholdAction()->onMousePressed();
    g_instruments->processEvents();
    paintAll(*view);
    const QString reset = barZoneRows(bar, attribute);
    // After the reset the three rows of the mark sit directly on the first lit row, with no dark
    // row between them, so the mark has followed the level down.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\.+pppn+$")).match(reset).hasMatch(), qPrintable(reset));
}

void TestLoudnessSumView::impossibleLayoutPrintsOnce()
{
    Screen screen(0);
    Configured<LoudnessSumInstrument> sum;
    sum.setup();
    // Capturing starts before the view is built and ends after painting. A count of 1 therefore
    // shows that the message is neither missing nor repeated by the paint.
    TestSupport::StdoutCapture capture;
    auto view = makeView<LoudnessSumView>(sum.instrument, 10, 10, 8, 8);
    paintAll(*view);
    QCOMPARE(capture.text().count(QStringLiteral("LoudnessSumView: barInstrumentDimension not possible\n")), 1);
    QVERIFY(view->isTooSmall());
    QVERIFY(view->getChannelBarViews().empty());
}

// The SPL sum view: one strip with the reading on its first line, a dark lamp, the
// scale's headroom part down to 78 dB and its construction lines.
class TestSplSumView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { LoudnessViewTest::prepare(); }
    void cleanupTestCase() { g_configManager.terminate(); }
    void oneStrip_data();
    void oneStrip();
    void impossibleLayoutPrintsOnce();
};

void TestSplSumView::oneStrip_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("numerics");
    // The enumerators are cast to int because the column is declared as int, and QTest requires
    // the type of each value to match its column.
    QTest::newRow("vertical, numerics") << int(BarOrientationVertical) << true;
    QTest::newRow("vertical, no numerics") << int(BarOrientationVertical) << false;
    QTest::newRow("horizontal, numerics") << int(BarOrientationHorizontal) << true;
}

void TestSplSumView::oneStrip()
{
    QFETCH(int, orientation);
    QFETCH(bool, numerics);
    Screen screen(0);
    Configured<SplSumInstrument> spl(QStringLiteral("SPL"));
    spl.instrument->getBarOrientationAttribute()->setValue(BarOrientation(orientation));
    spl.instrument->getNumericOnAttribute()->setValue(numerics);
    spl.setup();
    TestSupport::StdoutCapture capture;
    auto view = makeView<SplSumView>(spl.instrument, 10, 10, 200, 200);
    // The output is taken before anything is painted, so the line counted next comes from building
    // the view, and it must be printed once.
    const QString printed = capture.text();
    QCOMPARE(printed.count(QStringLiteral("SplSumView::createBars ----> labelOffset = ")), 1);
    QCOMPARE(int(view->getChannelBarViews().size()), 1);
    ChannelBarView* strip = view->getChannelBarViews().at(0);
    // Here the reading belongs on the first line, unlike in the loudness sum view. With numerics
    // off both lines must be empty.
    QCOMPARE(QByteArray(strip->getFirstNumLabel()),
             numerics ? QByteArray(spl.instrument->getNumDisplayValue(0)) : QByteArray());
    QCOMPARE(QByteArray(strip->getSecondNumLabel()), QByteArray());
    QVERIFY(!strip->isOver());
    BarView* bar = strip->getBarView(0);
    // The scale runs along the bar, so its length in pixels is the width of a horizontal bar and
    // the height of a vertical one.
    const int length = orientation == BarOrientationHorizontal ? bar->getWidth() : bar->getHeight();
    Scale* scale = g_scaleManager.getScale(spl.group->getLoudnessType()->getScaleName());
    // The headroom part is given in pixels: it is the position of 78 dB on a scale as long as this
    // bar.
    QCOMPARE(view->getScaleView()->getHeadroom(), scale->getValueByDb(78.0f, length));
    paintAll(*view);
}

void TestSplSumView::impossibleLayoutPrintsOnce()
{
    Screen screen(0);
    Configured<SplSumInstrument> spl(QStringLiteral("SPL"));
    spl.setup();
    TestSupport::StdoutCapture capture;
    auto view = makeView<SplSumView>(spl.instrument, 10, 10, 6, 6);
    paintAll(*view);
    const QString printed = capture.text();
    QCOMPARE(printed.count(QStringLiteral("SPL: barInstrumentDimension not possible\n")), 1);
    // The line that createBars prints must not appear, which shows that the layout gave up before
    // any bar was made.
    QVERIFY(!printed.contains(QStringLiteral("labelOffset")));
    QVERIFY(view->isTooSmall());
    QVERIFY(view->getChannelBarViews().empty());
}

// Loudness range: the bar's helpers.
class TestLraView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { LoudnessViewTest::prepare(); }
    void cleanupTestCase() { g_configManager.terminate(); }
    void roundSegmentRounds_data();
    void roundSegmentRounds();
    void blendSaturates_data();
    void blendSaturates();
    void structureByMode_data();
    void structureByMode();
    void segmentsSnapToFivePixels();
    void barColours_data();
    void barColours();
    void integratedMark_data();
    void integratedMark();
    void labelsStayReadableOverTheMarks_data();
    void labelsStayReadableOverTheMarks();
};

// The mode decides the number of strips, whether a numeral font is needed, and the scale. The two
// relative modes have a second strip, and just the numeric one of them has the font.
void TestLraView::structureByMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("strips");
    QTest::addColumn<bool>("numerals");
    // The range scales are made by the scale manager, not loaded from files; empty: the
    // standard's scale.
    QTest::addColumn<QString>("scale");
    QTest::newRow("bar") << 0 << 1 << false << QStringLiteral("LRA10ABS");
    QTest::newRow("magic eye") << 1 << 1 << false << QStringLiteral("LRA10");
    QTest::newRow("relative") << 2 << 2 << false << QString();
    QTest::newRow("relative numeric") << 3 << 2 << true << QString();
}

void TestLraView::structureByMode()
{
    QFETCH(int, mode);
    QFETCH(int, strips);
    QFETCH(bool, numerals);
    QFETCH(QString, scale);
    Screen screen(0);
    Configured<LraInstrument> range;
    range.instrument->getModeAttribute()->setValue(LraMode(mode));
    range.setup();
    const QString expected = scale.isEmpty() ? range.group->getLoudnessType()->getScaleName() : scale;
    // Different names could lead to one and the same scale object. If the expected scale were
    // Dig60, the comparison on the next line would pass without showing that the mode chose its
    // own scale.
    QVERIFY(g_scaleManager.getScale(expected) != g_scaleManager.getScale(QStringLiteral("Dig60")));
    QCOMPARE(range.instrument->getScale(), g_scaleManager.getScale(expected));
    auto view = makeView<LraView>(range.instrument, 10, 10, 120, 240);
    QCOMPARE(int(view->getChannelBarViews().size()), strips);
    QCOMPARE(view->getNumeralFont() != nullptr, numerals);
    QCOMPARE(view->getChannelBarViews().at(0)->getChannelLabel(), QStringLiteral("LRA"));
    paintAll(*view);
    // Too small: nothing but the frame.
    auto small = makeView<LraView>(range.instrument, 10, 10, 6, 6);
    QVERIFY(small->getChannelBarViews().empty());
    paintAll(*small);
}

namespace {

// The bar's colours from its high end to its low end along the middle, one letter per
// run: b background, C centre range, Z comfort zone, W warning range; with blended
// colours C, Z and W stand for the blend colour and its two brighter steps.
QString barRuns(BarView* bar, const QHash<uint32_t, QChar>& letters, bool horizontal)
{
    QString runs;
    // The bar is sampled along its axis at the middle of its thickness, so borders at its sides do
    // not matter.
    const int length = horizontal ? bar->getWidth() : bar->getHeight();
    for (int i = 0; i < length; ++i) {
        // Step 0 is the high end in both orientations: the right edge of a horizontal bar, the top
        // edge of a vertical one. One expected string therefore serves both.
        const uint32_t pixel = horizontal
            ? InstrumentViewTest::screenPixel(bar->getX0() + bar->getWidth() - 1 - i, bar->getY0() + bar->getHeight() / 2)
            : InstrumentViewTest::screenPixel(bar->getX0() + bar->getWidth() / 2, bar->getY0() + i);
        // A colour outside the table gives a question mark, so an unexpected shade shows up in the
        // failed comparison instead of being skipped.
        const QChar letter = letters.value(pixel, QLatin1Char('?'));
        // Repeated letters are dropped, which makes the result independent of the bar's size:
        // pixels b b W W W Z C C b become bWZCb.
        if (!runs.endsWith(letter))
            runs += letter;
    }
    return runs;
}

constexpr float Inf = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

} // namespace

void TestLraView::barColours_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("assignment");
    QTest::addColumn<float>("range");
    QTest::addColumn<QString>("runs");
    // Centre range 2 LU, comfort zone 4 LU; the relative modes centre on -6 LU.
    const int bar = LraModeBar;
    const int eye = LraModeMagicEyeAbsolute;
    const int relative = LraModeMagicEyeRelative;
    const int individual = LraColorAssignmentIndividual;
    const int swap = LraColorAssignmentSwap;
    const int blended = LraColorAssignmentBlend;
    QTest::newRow("bar, range 0: background only") << bar << individual << 0.0f << "b";
    // A range of 7 LU exceeds both the centre range of 2 and the comfort zone of 4, so all three
    // colours appear, the warning colour outermost. The last b is the background left at the low
    // end.
    QTest::newRow("bar, above comfort: three nested") << bar << individual << 7.0f << "bWZCb";
    QTest::newRow("bar, blend above comfort") << bar << blended << 7.0f << "bWZCb";
    // With swap the whole bar takes one colour, chosen by where the range falls: 1.5 is within 2
    // and gives C, 3 lies between 2 and 4 and gives Z, 7 is above 4 and gives W.
    QTest::newRow("bar, swap within centre") << bar << swap << 1.5f << "bCb";
    QTest::newRow("bar, swap between centre and comfort") << bar << swap << 3.0f << "bZb";
    QTest::newRow("bar, swap above comfort") << bar << swap << 7.0f << "bWb";
    // The magic eye grows from its centre in both directions, so the letters read the same from
    // either end.
    QTest::newRow("magic eye, above comfort") << eye << individual << 7.0f << "bWZCZWb";
    QTest::newRow("magic eye, blend above comfort") << eye << blended << 7.0f << "bWZCZWb";
    QTest::newRow("magic eye, within centre") << eye << individual << 1.5f << "bCb";
    QTest::newRow("relative, above comfort") << relative << individual << 7.0f << "bWZCZWb";
    // NaN and minus infinity must be drawn like a range of 0, as background alone. Plus infinity
    // is cut off at the end of the scale.
    QTest::newRow("bar, NaN") << bar << individual << NaN << "b";
    // The scale's last tick lies at 990 per mille: a sliver of background stays on top.
    QTest::newRow("bar, +inf: up to the scale's end") << bar << individual << Inf << "bWZCb";
    QTest::newRow("bar, -inf") << bar << individual << -Inf << "b";
    QTest::newRow("magic eye, NaN") << eye << individual << NaN << "b";
    QTest::newRow("magic eye, +inf: full both ways") << eye << individual << Inf << "WZCZWb";
    QTest::newRow("magic eye, -inf") << eye << individual << -Inf << "b";
}

// The nested bars by pixels, in both bar orientations.
void TestLraView::barColours()
{
    QFETCH(int, mode);
    QFETCH(int, assignment);
    QFETCH(float, range);
    QFETCH(QString, runs);
    // Everything is built anew for each orientation, so no pixel of the vertical pass can be
    // counted in the horizontal one.
    for (BarOrientation orientation : {BarOrientationVertical, BarOrientationHorizontal}) {
        Screen screen(0);
        Configured<LraInstrument> lra;
        lra.instrument->getModeAttribute()->setValue(LraMode(mode));
        lra.instrument->getColorAssignmentAttribute()->setValue(LraColorAssignment(assignment));
        lra.instrument->getBarOrientationAttribute()->setValue(orientation);
        lra.setup();
        // The readings are fixed after setup(), so the painted range and integrated loudness are
        // the row's values and do not come from the simulation.
        LoudnessViewTest::FixedReadings readings(lra.instrument);
        readings.setRange(range);
        readings.setIntegrated(-6.0f);
        auto view = makeView<LraView>(lra.instrument, 10, 10, 240, 240);
        paintAll(*view);
        LraInstrument& in = *lra.instrument;
        // This local name hides the global function of the same name, which is why the calls below
        // are written with a leading ::.
        const bool blend = assignment == LraColorAssignmentBlend;
        const uint32_t base = getSM502InstrumentColor(in.getBlendColorIndex());
        const QHash<uint32_t, QChar> letters{
            {getSM502InstrumentColor(1), QLatin1Char('b')},
            {blend ? base : getSM502InstrumentColor(in.getCenterRangeColorIndex()), QLatin1Char('C')},
            {blend ? ::blend(base, 1.2f) : getSM502InstrumentColor(in.getComfortZoneColorIndex()), QLatin1Char('Z')},
            {blend ? ::blend(base, 1.4f) : getSM502InstrumentColor(in.getWarningRangeColorIndex()), QLatin1Char('W')}};
        // Two equal colours would share one key and shrink the table. Four entries prove that the
        // colours can be told apart, so the letters are unambiguous.
        QCOMPARE(letters.size(), 4);
        QCOMPARE(barRuns(view->getChannelBarViews().at(0)->getBarView(0), letters,
                         orientation == BarOrientationHorizontal),
                 runs);
    }
}

void TestLraView::integratedMark_data()
{
    QTest::addColumn<float>("integrated");
    QTest::addColumn<bool>("strip");
    QTest::addColumn<bool>("dot");
    // The standard's scale runs from -18 to +9 LU.
    QTest::newRow("middle") << -6.0f << true << true;
    // -17.5 LU is half a unit above the scale's low end of -18. So close to an end the dot and its
    // line are left out, while the strip on the scale is still drawn.
    QTest::newRow("within 13 px of the low end") << -17.5f << true << false;
    QTest::newRow("within 13 px of the high end") << 8.5f << true << false;
    // Below the scale there is nothing to mark, so strip and dot are both absent; minus infinity
    // and NaN are expected to look the same.
    QTest::newRow("below the scale") << -40.0f << false << false;
    QTest::newRow("+inf: strip to the top") << Inf << true << false;
    QTest::newRow("-inf") << -Inf << false << false;
    QTest::newRow("NaN: no reading") << NaN << false << false;
}

// The integrated loudness's strip on the scale, and its dot with the line across the
// range's bar; the range is 0, so the bar itself stays background.
void TestLraView::integratedMark()
{
    QFETCH(float, integrated);
    QFETCH(bool, strip);
    QFETCH(bool, dot);
    for (BarOrientation orientation : {BarOrientationVertical, BarOrientationHorizontal}) {
        Screen screen(0);
        Configured<LraInstrument> lra;
        lra.instrument->getModeAttribute()->setValue(LraModeMagicEyeRelative);
        lra.instrument->getBarOrientationAttribute()->setValue(orientation);
        // The dot and the line in a colour of their own.
        lra.instrument->getCenterRangeColorIndexAttribute()->setValue(2);
        lra.setup();
        LoudnessViewTest::FixedReadings readings(lra.instrument);
        // No range is set here, so the colours of the range's own bar cannot be confused with the
        // line drawn across it.
        readings.setIntegrated(integrated);
        auto view = makeView<LraView>(lra.instrument, 10, 10, 240, 240);
        paintAll(*view);
        ScaleView* scale = view->getScaleView();
        const QRect scaleRect(scale->getX0(), scale->getY0(), scale->getWidth(), scale->getHeight());
        BarView* bar = view->getChannelBarViews().at(0)->getBarView(0);
        const QRect barRect(bar->getX0(), bar->getY0(), bar->getWidth(), bar->getHeight());
        // The strip counts in either of two colours, the normal one or that of the headroom part,
        // so the test does not depend on which part of the scale the level reaches.
        const uint32_t stripColour = getSM502InstrumentColor(16);
        const uint32_t headroomColour = getSM502InstrumentColor(28);
        // This is the colour index given to the centre range above, so its pixels on the scale
        // come from the dot and those on the bar from the line.
        const uint32_t dotColour = getSM502InstrumentColor(2);
        QCOMPARE(InstrumentViewTest::countScreen(scaleRect, stripColour)
                         + InstrumentViewTest::countScreen(scaleRect, headroomColour)
                     > 0,
                 strip);
        QCOMPARE(InstrumentViewTest::countScreen(scaleRect, dotColour) > 0, dot);
        // The line across the bar goes with the dot: where the dot is left out, the bar must not
        // show the colour either.
        QCOMPARE(InstrumentViewTest::countScreen(barRect, dotColour) > 0, dot);
    }
}

void TestLraView::labelsStayReadableOverTheMarks_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<float>("integrated");
    for (int mode : {int(LraModeMagicEyeRelative), int(LraModeMagicEyeRelativeNumeric)}) {
        for (int orientation : {int(BarOrientationVertical), int(BarOrientationHorizontal)}) {
            // The levels put the mark at different heights of the scale, so it meets the labels in
            // different ways.
            for (float level : {-6.0f, -3.0f, -7.5f}) {
                // The row's name is built from its values, for example "dot vertical at -6.0",
                // which keeps the names distinct across the three loops.
                QTest::addRow("%s %s at %.1f", mode == LraModeMagicEyeRelative ? "dot" : "numerals",
                              orientation == BarOrientationVertical ? "vertical" : "horizontal", double(level))
                    << mode << orientation << level;
            }
        }
    }
}

// The scale's labels read the same with the integrated loudness's dot, line and
// numerals drawn over their level as without any mark.
void TestLraView::labelsStayReadableOverTheMarks()
{
    QFETCH(int, mode);
    QFETCH(int, orientation);
    QFETCH(float, integrated);
    Screen screen(0);
    Configured<LraInstrument> lra;
    lra.instrument->getModeAttribute()->setValue(LraMode(mode));
    lra.instrument->getBarOrientationAttribute()->setValue(BarOrientation(orientation));
    lra.instrument->getCenterRangeColorIndexAttribute()->setValue(2);
    lra.setup();
    LoudnessViewTest::FixedReadings readings(lra.instrument);
    readings.setRange(7.0f, "7.0");
    auto view = makeView<LraView>(lra.instrument, 10, 10, 150, 240);
    ScaleView* scale = view->getScaleView();
    QVERIFY(scale);
    // The labels within their band beside the marks.
    const QRect band = orientation == BarOrientationVertical ? QRect(0, 0, scale->getTextWidth(), scale->getHeight())
                                                             : QRect(0, 0, scale->getWidth(), scale->getTextWidth());
    // Copies the picture of each label. The rectangles are relative to the scale, so they are
    // first cut to the band and then moved to the scale's place on the screen.
    const auto labels = [&] {
        QList<QImage> shown;
        for (const QRect& r : scale->getLabelRects(false))
            shown << InstrumentViewTest::logicalScreen().copy((r & band).translated(scale->getX0(), scale->getY0()));
        return shown;
    };
    // NaN means that there is no reading and no mark, so this pass gives the pictures to compare
    // with.
    readings.setIntegrated(NaN);
    paintAll(*view);
    const QList<QImage> unmarked = labels();
    // Two empty lists would also be equal, so a fair number of labels is required before the
    // comparison counts.
    QVERIFY(unmarked.size() > 3);
    readings.setIntegrated(integrated);
    paintAll(*view);
    // Proves that the mark was really painted on or near the scale, with 10 pixels of margin on
    // all sides. Without this, unchanged labels could simply mean that nothing was drawn over
    // them.
    QVERIFY(InstrumentViewTest::countScreen(QRect(scale->getX0() - 10, scale->getY0() - 10, scale->getWidth() + 20,
                                                  scale->getHeight() + 20),
                                            getSM502InstrumentColor(2))
            > 0);
    QCOMPARE(labels(), unmarked);
}

// A run at y = 3 of height 12 fills rows 5 to 8, 10 to 13 and 15 to 18.
void TestLraView::segmentsSnapToFivePixels()
{
    Screen screen(0);
    Configured<LraInstrument> range;
    // The segment design is set before the bar is made; it is this design that splits a filled run
    // into pieces of four rows with a dark row between them.
    range.instrument->getBarDesignAttribute()->setValue(BarDesignSegment);
    range.setup();
    // The bar is made on its own, without a view, so the fill can be tried at exact screen rows.
    LraBarView bar(20, 0, 10, 100, 0, 0, range.instrument);
    const uint32_t ink = 0xff00ff00u;
    bar.fillRectSegmented(20, 3, 10, 12, ink);
    QString rows;
    // Column 25 lies in the middle of the filled width, which runs from 20 to 29. Reading 22 rows
    // takes in the dark rows before the first and after the last segment.
    for (int y = 0; y < 22; ++y)
        rows += InstrumentViewTest::screenPixel(25, y) == ink ? QLatin1Char('#') : QLatin1Char('.');
    QCOMPARE(rows, QStringLiteral(".....####.####.####..."));
}

void TestLraView::roundSegmentRounds_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("rounded");
    // Values are rounded up to the next multiple of five: 1 becomes 5 and 6 becomes 10, while 0
    // and 5 stay as they are.
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("1") << 1 << 5;
    QTest::newRow("5") << 5 << 5;
    QTest::newRow("6") << 6 << 10;
    // Rounding goes up for negative values too, so -3 becomes 0 and not -5.
    QTest::newRow("-3") << -3 << 0;
}

void TestLraView::roundSegmentRounds()
{
    QFETCH(int, value);
    QFETCH(int, rounded);
    QCOMPARE(roundSegment(value), rounded);
}

void TestLraView::blendSaturates_data()
{
    QTest::addColumn<uint>("colour");
    QTest::addColumn<float>("factor");
    QTest::addColumn<uint>("blended");
    // Each colour byte is multiplied on its own: 0x64 is 100, times 1.2 gives 120, which is 0x78.
    // The top byte of the result is 0xFF even though it is 0 in the input.
    QTest::newRow("x1.2") << 0x00646464u << 1.2f << 0xFF787878u;
    QTest::newRow("x1.4") << 0x00646464u << 1.4f << 0xFF8C8C8Cu;
    // The red byte 0xC8 is 200, and 200 times 1.4 is 280, which is held at 255. Green goes from
    // 100 to 140 and blue from 50 to 70, so one saturated byte does not disturb its neighbours.
    QTest::newRow("saturating") << 0xFFC86432u << 1.4f << 0xFFFF8C46u;
    QTest::newRow("white") << 0xFFFFFFFFu << 1.2f << 0xFFFFFFFFu;
}

void TestLraView::blendSaturates()
{
    QFETCH(uint, colour);
    QFETCH(float, factor);
    QFETCH(uint, blended);
    QCOMPARE(uint(blend(colour, factor)), blended);
}

// Monitoring: handlers through queued events, the slide and the speaker symbol.
class TestMonitoringView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { LoudnessViewTest::prepare(); }
    void cleanupTestCase() { g_configManager.terminate(); }
    void speakerOutline();
    void handlers_data();
    void handlers();
    void slideStartsInsideTheBar();
    void rowsGivePerMille_data();
    void rowsGivePerMille();
    void nonFiniteLevels_data();
    void nonFiniteLevels();
    void goneViewGetsNoQueuedPress();
};

void TestMonitoringView::nonFiniteLevels_data()
{
    QTest::addColumn<float>("level");
    QTest::addColumn<int>("orientation");
    for (int orientation : {int(BarOrientationVertical), int(BarOrientationHorizontal)}) {
        const char* name = orientation == BarOrientationVertical ? "vertical" : "horizontal";
        QTest::addRow("%s NaN", name) << std::numeric_limits<float>::quiet_NaN() << orientation;
        QTest::addRow("%s +inf", name) << std::numeric_limits<float>::infinity() << orientation;
        QTest::addRow("%s -inf", name) << -std::numeric_limits<float>::infinity() << orientation;
        // A finite level far outside the scale can overflow a pixel position just as an infinite
        // one can, so it has a row of its own.
        QTest::addRow("%s far below", name) << -1e30f << orientation;
    }
}

// The knob stays within 5 pixels of the bar.
void TestMonitoringView::nonFiniteLevels()
{
    QFETCH(float, level);
    QFETCH(int, orientation);
    Screen screen(0);
    // With the configured maximum in force, plus infinity could be cut down to an ordinary level
    // before it reached the view.
    UncappedLevel uncapped;
    Configured<MonitoringInstrument> monitoring;
    monitoring.instrument->getBarOrientationAttribute()->setValue(BarOrientation(orientation));
    monitoring.setup();
    auto view = makeView<MonitoringView>(monitoring.instrument, 10, 10, 200, 200);
    monitoring.instrument->setLevel(level, true);
    BarView* bar = view->getChannelBarViews().at(0)->getBarView(0);
    // This area is one pixel wider on each side than the reach allowed below, so a knob drawn one
    // pixel too far is counted here but not there.
    const QRect around(bar->getX0() - 6, bar->getY0() - 6, bar->getWidth() + 12, bar->getHeight() + 12);
    // A known colour wipes the surroundings first, so knob pixels counted later were painted by
    // the call below.
    InstrumentViewTest::fillScreen(around, 0xff123456u);
    paintAll(*view);
    const uint32_t knob = getSM502InstrumentColor(7);
    QVERIFY(InstrumentViewTest::countScreen(around, knob) > 0);
    const QRect reach(bar->getX0() - 5, bar->getY0() - 5, bar->getWidth() + 10, bar->getHeight() + 10);
    // Equal counts mean that no knob pixel lies in the outermost ring; the check before made sure
    // that there is a knob at all.
    QCOMPARE(InstrumentViewTest::countScreen(around, knob), InstrumentViewTest::countScreen(reach, knob));
}

namespace {

// Both functions are global configuration and apply beyond one test, so whoever changes them has
// to set them back.
void setFunctions(MonitoringFunction mute, MonitoringFunction dim)
{
    g_globalConfig->getMonitoringMuteFunctionAttribute()->setValue(mute);
    g_globalConfig->getMonitoringFunctionAttribute()->setValue(dim);
}

} // namespace

void TestMonitoringView::handlers_data()
{
    QTest::addColumn<int>("muteFunction");
    QTest::addColumn<int>("dimFunction");
    QTest::addColumn<bool>("mute");
    QTest::addColumn<bool>("dim");
    // M / D press, m / d release; each step is processed through the event queue.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("states");
    QTest::addColumn<bool>("muteCheckbox");
    const int momentary = MonitoringFunctionMomentary;
    const int hold = MonitoringFunctionHold;
    // The label is a single space when neither mute nor dim holds. Dim was on before this row's
    // press, yet the label after the release is blank: mute ends the dim, and it does not come
    // back.
    QTest::newRow("momentary mute while dimmed") << momentary << momentary << false << true << "Mm" << "Mute, " << false;
    QTest::newRow("momentary dim while muted") << momentary << momentary << true << false << "Dd" << "Mute,Mute" << false;
    // While muted, pressing or releasing dim changes nothing in either function, so the label
    // stays Mute in both steps.
    QTest::newRow("hold dim while muted") << momentary << hold << true << false << "Dd" << "Mute,Mute" << false;
    // In hold mode the press toggles and the release does nothing: the first press mutes, its
    // release keeps that, the second press unmutes, and its release keeps that as well.
    QTest::newRow("hold mute toggles") << hold << momentary << false << false << "MmMm" << "Mute,Mute, , " << true;
    QTest::newRow("momentary dim") << momentary << momentary << false << false << "Dd" << "Dim, " << false;
    QTest::newRow("hold dim toggles") << hold << hold << false << false << "DdDd" << "Dim,Dim, , " << true;
}

// The label after each step; the Dim action ends deselected whenever mute holds.
void TestMonitoringView::handlers()
{
    QFETCH(int, muteFunction);
    QFETCH(int, dimFunction);
    QFETCH(bool, mute);
    QFETCH(bool, dim);
    QFETCH(QString, keys);
    QFETCH(QString, states);
    QFETCH(bool, muteCheckbox);
    // Set before the instrument and the view are built, so both start with the functions of this
    // row.
    setFunctions(MonitoringFunction(muteFunction), MonitoringFunction(dimFunction));
    Screen screen(0);
    Configured<MonitoringInstrument> monitoring;
    monitoring.setup();
    MonitoringInstrument* instrument = monitoring.instrument;
    instrument->setMute(mute);
    instrument->setDim(dim);
    auto view = makeView<MonitoringView>(instrument, 10, 10, 120, 240);
    QCOMPARE(instrument->getMuteAction()->isCheckbox(), muteCheckbox);
    // An action behaves as a checkbox when its function is hold, because it then keeps its state
    // after the release.
    QCOMPARE(instrument->getDimAction()->isCheckbox(), dimFunction == MonitoringFunctionHold);
    ChannelBarView* strip = view->getChannelBarViews().at(0);
    QStringList labels;
    for (QChar key : keys) {
        // The letter picks the action and its case the event: M is a press of mute, m its release.
        Action* action = key.toUpper() == QLatin1Char('M') ? instrument->getMuteAction().get()
                                                           : instrument->getDimAction().get();
        if (key.isUpper())
            action->onMousePressed();
        else
            action->onMouseReleased();
        // Press and release are queued, so the label is up to date only after the queue has been
        // processed, once for each step.
        g_instruments->processEvents();
        labels << strip->getChannelLabel();
        if (instrument->isMute())
            QVERIFY(!instrument->getDimAction()->isSelected());
    }
    QCOMPARE(labels.join(QLatin1Char(',')), states);
    // Later tests of the class start from momentary functions again.
    setFunctions(MonitoringFunctionMomentary, MonitoringFunctionMomentary);
}

void TestMonitoringView::slideStartsInsideTheBar()
{
    Screen screen(0);
    Configured<MonitoringInstrument> monitoring;
    monitoring.setup();
    MonitoringInstrument* instrument = monitoring.instrument;
    auto view = makeView<MonitoringView>(instrument, 10, 10, 120, 240);
    auto* bar = static_cast<MonitoringBarView*>(view->getChannelBarViews().at(0)->getBarView(0));
    UncappedLevel uncapped;
    Scale* scale = instrument->getScale();
    // Starting from the middle of the scale leaves room on both sides, so a slide that is wrongly
    // accepted would change the level visibly.
    instrument->setLevel(scale->getDbByProMill(500), false);
    const float start = instrument->getLevel();
    const int centreX = bar->getX0() + bar->getWidth() / 2;
    // Outside: nothing, also far beyond the screen.
    QVERIFY(!view->mouseSlide(centreX, -100000));
    // Coordinates at the limits of int must be refused as well; computing a distance from them
    // without care would overflow.
    QVERIFY(!view->mouseSlide(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    QCOMPARE(instrument->getLevel(), start);
    // A slide has to begin on the bar. Once begun, it follows the pointer anywhere until the
    // button is released.
    QVERIFY(view->mouseSlide(centreX, bar->getY0() + bar->getHeight() / 2));
    QVERIFY(bar->isSliding());
    // Beyond the top: the top row's level, until the release.
    QVERIFY(view->mouseSlide(centreX, std::numeric_limits<int>::min()));
    const int height = bar->getHeight();
    // The top row gives the level of height - 1 rows out of height, in whole per mille: for a
    // height of 200 that is 199 * 1000 / 200 = 995, not 1000.
    QCOMPARE(instrument->getLevel(), scale->getDbByProMill((height - 1) * 1000 / height));
    QVERIFY(!view->mouseReleased(centreX, 0));
    QVERIFY(!bar->isSliding());
    // The release ended the slide, so a point outside the bar is refused again.
    QVERIFY(!view->mouseSlide(centreX, std::numeric_limits<int>::max()));
    paintAll(*view);
}

void TestMonitoringView::rowsGivePerMille_data()
{
    QTest::addColumn<bool>("top");
    QTest::newRow("top row") << true;
    QTest::newRow("bottom row") << false;
}

void TestMonitoringView::rowsGivePerMille()
{
    QFETCH(bool, top);
    Screen screen(0);
    Configured<MonitoringInstrument> monitoring;
    monitoring.setup();
    MonitoringInstrument* instrument = monitoring.instrument;
    auto view = makeView<MonitoringView>(instrument, 10, 10, 120, 240);
    MonitoringBarView* bar = static_cast<MonitoringBarView*>(view->getChannelBarViews().at(0)->getBarView(0));
    const int height = bar->getHeight();
    // The last row of the bar is one less than its start plus its height; the row after it is
    // already outside.
    const int row = top ? bar->getY0() : bar->getY0() + height - 1;
    UncappedLevel uncapped;
    QVERIFY(view->mouseSlide(bar->getX0() + 1, row));
    // The bottom row counts as one row and not as zero: with a height of 200 it gives 5 per mille,
    // and the top row gives 995.
    const int proMill = top ? (height - 1) * 1000 / height : 1000 / height;
    QCOMPARE(instrument->getLevel(), instrument->getScale()->getDbByProMill(proMill));
}

// The view's callbacks leave both actions with it, and presses already queued are dropped
// (the sanitizer build catches a press that reaches the deleted view).
void TestMonitoringView::goneViewGetsNoQueuedPress()
{
    Screen screen(0);
    Configured<MonitoringInstrument> monitoring;
    monitoring.setup();
    MonitoringInstrument* instrument = monitoring.instrument;
    // The counts before the view exists are the reference, since the instrument may have callbacks
    // of its own on these actions.
    const int pressed = instrument->getMuteAction()->getPressedCallbackCount();
    const int released = instrument->getDimAction()->getReleasedCallbackCount();
    auto view = makeView<MonitoringView>(instrument, 10, 10, 120, 240);
    // The view adds two callbacks for a press of mute. Both must be gone again once it is
    // destroyed.
    QCOMPARE(instrument->getMuteAction()->getPressedCallbackCount(), pressed + 2);
    // A press and a release are now waiting in the queue, and the view is destroyed before they
    // are processed.
    instrument->getMuteAction()->onMousePressed();
    instrument->getDimAction()->onMouseReleased();
    view.reset();
    QCOMPARE(instrument->getMuteAction()->getPressedCallbackCount(), pressed);
    QCOMPARE(instrument->getDimAction()->getReleasedCallbackCount(), released);
    g_instruments->processEvents();
    // The queued press was dropped together with the view's callbacks, so it does not mute the
    // instrument either.
    QVERIFY(!instrument->isMute());
}

void TestMonitoringView::speakerOutline()
{
    // The point is measured from the symbol's centre, which is 10 for a size of 20: 10 - 20 * 0.26
    // / 2 is 7.4 and 10 - 20 * 0.44 / 2 is 5.6.
    const QPointF first = Speaker::outlinePoint(0, 0, 20);
    QCOMPARE(float(first.x()), 7.4f);
    QCOMPARE(float(first.y()), 5.6f);
    // The offset from the centre, (-2.6, -4.4), turns into (4.4, -2.6), so the point moves to
    // (14.4, 7.4).
    const QPointF turned = Speaker::outlinePoint(0, 2, 20);
    // A quarter turn clockwise: (u, v) becomes (-v, u).
    QVERIFY(std::abs(turned.x() - (10.0 + 20 * 0.44 / 2)) < 1e-4);
    QVERIFY(std::abs(turned.y() - (10.0 - 20 * 0.26 / 2)) < 1e-4);
    Screen screen(0);
    Speaker speaker(2, 20, 0xff282828u);
    QCOMPARE(speaker.getWidth(), 20);
}

// Pictures of the four views on a screen, for a look: both screen orientations and
// both bar orientations, the levels from the preview simulation.
class TestLoudnessViewPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { LoudnessViewTest::prepare(); }
    void cleanupTestCase() { g_configManager.terminate(); }
    void screens_data();
    void screens();
};

namespace {

// The sums, the range views and the monitoring level, each in a loudness group of its
// own (a group keeps one instrument of a class), and the SPL sum in an SPL group; all set
// up on one program pair and running. The range views read a range of 7 LU and an
// integrated loudness of -6 LU.
struct PictureScene
{
    explicit PictureScene(BarOrientation orientation)
    {
        // One configuration run is opened for the whole scene; the groups are set up in it one
        // after another further down.
        g_dspController.startConfig();
        const QStringList bars{"111", "011", "000"};
        for (int i = 0; i < bars.size(); ++i) {
            auto* sum = add<LoudnessSumInstrument>(QStringLiteral("EBU"), orientation);
            setBars(sum->getBarConfig(), bars.at(i));
            // Numerics are shown for the first sum alone, so the picture holds bars with and
            // without them.
            sum->getNumericOnAttribute()->setValue(i == 0);
            sums.push_back(sum);
        }
        for (int mode = 0; mode < 4; ++mode) {
            auto* lra = add<LraInstrument>(QStringLiteral("EBU"), orientation);
            lra->getModeAttribute()->setValue(LraMode(mode));
            // The four modes share three colour assignments, so they get 0, 1, 2 and 0 again.
            lra->getColorAssignmentAttribute()->setValue(LraColorAssignment(mode % 3));
            ranges.push_back(lra);
        }
        monitoring = add<MonitoringInstrument>(QStringLiteral("EBU"), orientation);
        splSum = add<SplSumInstrument>(QStringLiteral("SPL"), orientation);
        splSum->getNumericOnAttribute()->setValue(true);
        // All instruments have their attributes by now. For each group the order is the group's
        // programs, then the instruments' own setup, then the start.
        for (auto& group : groups) {
            g_dspController.setupAudioGroup(group.get());
            for (Instrument* instrument : group->getInstrumentList())
                instrument->setupDsp();
            group->start(false);
        }
        for (LraInstrument* lra : ranges) {
            readings.push_back(std::make_unique<LoudnessViewTest::FixedReadings>(lra));
            readings.back()->setRange(7.0f, "7.0");
            readings.back()->setIntegrated(-6.0f);
        }
    }

    template <class T>
    T* add(const QString& standard, BarOrientation orientation)
    {
        // Each instrument gets a new group, as a second one of its class would not fit into the
        // same group. The instrument is handed to the group, and the scene never deletes it.
        groups.push_back(AudioGroupFixture::makeGroup(QStringLiteral("stereo"), true, standard));
        auto* instrument = new T(groups.back().get());
        instrument->getBarOrientationAttribute()->setValue(orientation);
        groups.back()->addInstrument(instrument);
        return instrument;
    }

    // Members are destroyed in reverse order, so the fixed readings go before the groups whose
    // instruments they refer to. The plain pointers below borrow from these groups.
    std::vector<std::unique_ptr<AudioGroup>> groups;
    InstalledDevice installed;
    std::vector<std::unique_ptr<LoudnessViewTest::FixedReadings>> readings;
    std::vector<LoudnessSumInstrument*> sums;
    std::vector<LraInstrument*> ranges;
    MonitoringInstrument* monitoring = nullptr;
    SplSumInstrument* splSum = nullptr;
};

} // namespace

void TestLoudnessViewPictures::screens_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("orientation");
    QTest::newRow("wide vertical bars") << 0 << int(BarOrientationVertical);
    QTest::newRow("wide horizontal bars") << 0 << int(BarOrientationHorizontal);
    QTest::newRow("tall vertical bars") << 1 << int(BarOrientationVertical);
    QTest::newRow("tall horizontal bars") << 1 << int(BarOrientationHorizontal);
}

void TestLoudnessViewPictures::screens()
{
    QFETCH(int, format);
    QFETCH(int, orientation);
    Screen screen(format);
    PictureScene scene{BarOrientation(orientation)};
    // Three sums, the SPL sum, four range views and the monitoring view make nine, so one of the
    // ten cells stays empty.
    std::vector<Instrument*> shown;
    for (Instrument* instrument : scene.sums)
        shown.push_back(instrument);
    shown.push_back(scene.splSum);
    for (Instrument* instrument : scene.ranges)
        shown.push_back(instrument);
    shown.push_back(scene.monitoring);
    // Five cells a row, two rows.
    const int cellW = (g_screen_x_res - 10) / 5;
    // The views start at 10 across and 20 down and are smaller than their cells by 14 and 24
    // pixels, which leaves gaps between neighbours and keeps the last column and row on the
    // screen.
    const int cellH = (g_screen_y_res - 10) / 2;
    // Declared after the scene, so the views are destroyed while their instruments still exist.
    std::vector<ViewPtr<InstrumentView>> views;
    for (size_t i = 0; i < shown.size(); ++i) {
        // The list is laid out row by row: index 6 falls into column 1 of row 1.
        const int column = int(i % 5);
        const int row = int(i / 5);
        views.push_back(makeView<InstrumentView>(shown[i], 10 + column * cellW, 20 + row * cellH, cellW - 14,
                                                 cellH - 24));
        QVERIFY(views.back());
    }
    // A pending preview makes the simulation show its fixed levels.
    RegisterScreenshot(false, false);
    // The guard takes the preview back even when a check below leaves the function early;
    // otherwise the simulation would go on showing fixed levels in later tests.
    const auto unregister = qScopeGuard([] { UnRegisterScreenshot(); });
    for (int frame = 0; frame < 30; ++frame) {
        // New results are fetched before the views paint them, and many frames are run so that the
        // dynamic parts are painted repeatedly and not just once.
        g_dspController.update();
        for (auto& view : views)
            paintAll(*view);
    }
    // The row's name becomes part of the picture's name, with hyphens for spaces: "wide vertical
    // bars" gives wide-vertical-bars. Renaming a row therefore also changes which golden picture
    // it is compared with.
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    const QImage picture = InstrumentViewTest::logicalScreen();
    // The picture is saved before it is compared, so it is there to look at when the comparison
    // fails.
    QVERIFY(InstrumentViewTest::saveArtifact(picture, "loudnessviews", name));
    QUILLON_VERIFY_GOLDEN(InstrumentViewTest::goldenMismatch(picture, "loudnessviews", name));
}

// The classes use Q_OBJECT inside a source file, so the moc output has to be included at the end,
// after their definitions; without it they would not link.
QUILLON_TEST(TestLoudnessViewPictures)
QUILLON_TEST(TestLoudnessSumView)
QUILLON_TEST(TestSplSumView)
QUILLON_TEST(TestLraView)
QUILLON_TEST(TestMonitoringView)

} // namespace LoudnessViewsTests

#include "tst_loudnessviews.moc"
