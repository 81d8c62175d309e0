/*
 * Checks the scrolling loudness graph: its sizes, its step arithmetic, its modes, its use of the
 * picture pool, and its pictures against golden images. A ChartScene builds a measuring group with
 * a chart and makes graphs for it. A test then calls setTimerange and start, sends sets through
 * insert, and calls draw before it reads pixels. The expected columns and rows come from helpers
 * that repeat the arithmetic independently of the graph. Tests share the global clock, settings
 * and instrument groups, so init and cleanup reset these around each test function.
 */
#include "loudnessviewtest.h"
#include "measuringgroup.h"
#include "numericviewtest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "application/loudnessthread.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "config/schemecolor.h"
#include "hardware/hardware.h"
#include "hardware/systemfunctions.h"
#include "instrument/chartbarattribute.h"
#include "instrument/chartgraphattribute.h"
#include "instrument/chartinstrument.h"
#include "instrumentview/chartgraph.h"
#include "utility/scale.h"
#include "utility/scalemanager.h"
#include "view/fastfont.h"
#include "view/framebuffer.h"
#include "view/vramsprite.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRandomGenerator>
#include <QRect>
#include <QScopeGuard>
#include <QSize>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace ChartGraphTest {

using InstrumentViewTest::Screen;
using InstrumentViewTest::screenPixel;

// The test clock counts microseconds, while the timestamps of sets and the time offset count
// milliseconds. Both starts describe the same moment, and code that moves the clock multiplies
// milliseconds by 1000.
constexpr qint64 StartUs = 1700000000000000LL;
constexpr qint64 StartMs = StartUs / 1000;
constexpr int GraphX = 20;
constexpr int GraphY = 20;
constexpr int GraphWidth = 400;
constexpr int GraphHeight = 200;
// The graph moves on in steps of three columns, so a step's newest column is the scroll position
// minus 1 and its middle the scroll position minus 2.
constexpr int StepWidth = 3;
constexpr uint32_t White = 0xFFFFFFFFu;
constexpr uint32_t PoolGuard = 0xdeadbeefu;
constexpr int PoolGuardWords = 64;
const QString Main = QStringLiteral("Main");

Scale* loudnessScale()
{
    return g_scaleManager.getScale(QStringLiteral("Ebu18"));
}

Scale* truePeakScale()
{
    return g_scaleManager.getScale(QStringLiteral("TruePeak60-3"));
}

// dB values of a scale's labelled ticks, in the file's order.
std::vector<float> labelledValues(const Scale* scale)
{
    std::vector<float> values;
    for (int i = 0; i < scale->getScalesCount(); ++i) {
        const Scale::_scale& entry = scale->getScalesList()[i];
        // The label is a fixed-size array, so strnlen limits the search to it even if no
        // terminator is found. Ticks without a label are left out.
        if (strnlen(entry.label, Scale::LabelSize) > 0)
            values.push_back(entry.level);
    }
    return values;
}

// The width of a scale's widest label in the scale font.
int widestLabel(const Scale* scale)
{
    int widest = 0;
    for (int i = 0; i < scale->getScalesCount(); ++i) {
        const char* label = scale->getScalesList()[i].label;
        // The bounded copy gives getTextWidth a terminated string even for a label that fills its
        // whole array.
        const QByteArray text(label, int(strnlen(label, Scale::LabelSize)));
        widest = std::max(widest, g_font10->getTextWidth(text.constData()));
    }
    return widest;
}

// The scroll-buffer row of a value: rows 1 to chart height, larger values higher.
int traceRow(const Scale* scale, float db, int chartHeight)
{
    // Scale rows count from 0 and buffer rows from 1, hence the added 1. The clamp keeps values
    // beyond the scale on its first or last row: with a chart height of 180 the result stays
    // within 1 to 180.
    return std::clamp(scale->getValueByDb(db, chartHeight - 1) + 1, 1, chartHeight);
}

// Puts the same value into all readings, so a test can switch on any of these rows and expect the
// same loudness. The time is relative to StartMs, and a frame of -1 stands for a set without
// timecode.
LoudnessSet setAt(qint64 ms, float loudness, int frame = -1)
{
    LoudnessSet set;
    set.timestamp = quint64(StartMs + ms);
    set.frame = frame;
    set.M400ms = loudness;
    set.S = loudness;
    set.I = loudness;
    set.LRA = loudness;
    set.TP = loudness;
    return set;
}

// A chart of a measuring group whose graph rows of the listed readings are on, all in
// one style. The group owns the chart.
struct ChartScene
{
    // Builds the group before the chart and registers it with the configuration manager, whose
    // deleteInstrumentGroups call in cleanup removes it. The scene has no destructor, so its
    // pointers are valid only until then.
    ChartScene(const std::vector<LoudnessDataType>& rows, ChartGraphStyle style, bool timecode = false)
    {
        group = new MeasuringGroup(TestSupport::steppedClock);
        group->setObjectName(Main);
        g_configManager.addInstrumentGroup(group);
        if (timecode) {
            // Timecode control is set up before the chart is made, so the chart finds it in its
            // group from the beginning.
            group->standard()->getTestTimeControlStartAttribute()->setValue(TestTimeControlStartTimecodeRecalc);
            MeasuringGroup::addTimecodeGroup(TestSupport::steppedClock);
        }
        chart = new ChartInstrument(group, TestSupport::steppedClock);
        group->addInstrument(chart);
        if (timecode)
            chart->createView(0, 0, 0, 0);
        for (ChartGraphAttribute* graph : chart->getChartGraphAttributes()) {
            // Each row gets a style of its own, Line or Off, which decides only whether it has a
            // trace. A reading that the chart does not offer is silently ignored.
            const bool on = std::find(rows.begin(), rows.end(), graph->getType()) != rows.end();
            // A row of its own style Off has no trace; the graph draws all in the chart's style.
            graph->setStyle(on ? ChartGraphStyleLine : ChartGraphStyleOff);
        }
        chart->getChartGraphStyleAttribute()->setValue(style);
    }

    std::unique_ptr<ChartGraph> graph(bool sumBar = false, bool relativeGate = false, int width = GraphWidth,
                                      bool withTruePeakScale = false)
    {
        Scale* tp = withTruePeakScale ? truePeakScale() : nullptr;
        // The smallest offset that holds the scale, and the sum bar if there is one, so the chart
        // gets the rest of the width. The caller owns the graph and must let it go before the
        // group is deleted.
        const int scaleWidth = ChartGraph::getMinChartOffset(loudnessScale(), tp, sumBar);
        return std::make_unique<ChartGraph>(GraphX, GraphY, width, GraphHeight, scaleWidth, chart, loudnessScale(), 0,
                                            tp, sumBar, relativeGate);
    }

    MeasuringGroup* group = nullptr;
    ChartInstrument* chart = nullptr;
};

// The window column of the buffer column on the screen, for a graph not yet full.
QPoint onScreen(const ChartGraph& graph, int column, int row)
{
    // The 1 after the scale width skips the chart's frame column, and the 1 taken from the row
    // matches buffer rows that count from 1. Row 1 is therefore exactly at the chart's top.
    return QPoint(GraphX + graph.getScaleWidth() + 1 + column, GraphY + graph.getChartTop() + row - 1);
}

uint32_t shownAt(const ChartGraph& graph, int column, int row)
{
    const QPoint point = onScreen(graph, column, row);
    return screenPixel(point.x(), point.y());
}

// Feeds one set every 100 ms from the start for that many sets, drawing after each.
int feedSweep(ChartGraph& graph, int sets, float from, float to, qint64 firstMs = 100)
{
    int steps = 0;
    for (int i = 0; i < sets; ++i) {
        const qint64 ms = firstMs + i * 100;
        TestSupport::clockMicroseconds = StartUs + ms * 1000;
        const float loudness = from + (to - from) * float(i % 60) / 59.0f;
        steps += graph.insert(setAt(ms, loudness), -10.0f) ? 1 : 0;
        graph.draw();
    }
    return steps;
}

// The step arithmetic: the buffer column of each time, a step when it has moved on by at
// least a step width since the last one.
std::vector<int> stepsOf(const std::vector<qint64>& timesMs, int chartWidth, int rangeSeconds)
{
    // Columns per millisecond. For 300 columns over 60 s this is 0.005, so 700 ms lies in column 3
    // and 1300 ms in column 6.
    const double delta = chartWidth / (rangeSeconds * 1000.0);
    std::vector<int> stepAfter;
    int scroll = 0;
    for (qint64 t : timesMs) {
        const int column = int(delta * double(t));
        // A time adds at most one step, however far its column is ahead. In the example above 700
        // ms moves the position from 0 to 3, 800 ms leaves it there, and 1300 ms moves it to 6.
        if ((column - scroll) % chartWidth >= StepWidth)
            scroll += StepWidth;
        stepAfter.push_back(scroll);
    }
    return stepAfter;
}

void setScheme(bool bright)
{
    InstrumentViewTest::setGlobalSetting(QStringLiteral("ColorScheme"),
                                         bright ? QStringLiteral("ColorSchemeBright")
                                                : QStringLiteral("ColorSchemeDark"));
}

void setUnits(bool shown)
{
    InstrumentViewTest::setGlobalSetting(QStringLiteral("UnitsEnabled"),
                                         shown ? QStringLiteral("1") : QStringLiteral("0"));
}

// Milliseconds after the start of set i when every set moves the graph on by one step.
qint64 stepTime(int i, int chartWidth, int rangeSeconds)
{
    // The added millisecond makes up for rounding down. With 360 columns over 10 s a step lasts
    // 83.33 ms: 83 ms would give column 2.988, cut to 2, and no step, while 84 ms gives 3.024 and
    // the step happens.
    return qint64(std::llround(double(i) * StepWidth * rangeSeconds * 1000.0 / chartWidth)) + 1;
}

// Set i of a sweep up and down between the two values.
float sweepAt(int i, float low, float high)
{
    // The phase runs from 0 to 2 over 80 sets, and its second half is mirrored. Between -20 and 8,
    // set 40 gives 8, set 60 gives -6, and set 90 gives -13.
    const float phase = float(i % 80) / 40.0f;
    return low + (high - low) * (phase <= 1.0f ? phase : 2.0f - phase);
}

// A loudness sweep up and down across the band, one step per set, drawn after each.
void feedSteps(ChartGraph& graph, int first, int count, int rangeSeconds, float low, float high, int firstFrame = 0)
{
    // The set number determines both the time and the value, so a later call with the next number
    // continues the same sweep. Callers must have set the time range and started the graph.
    for (int i = first; i < first + count; ++i) {
        const qint64 ms = stepTime(i, graph.getChartWidth(), rangeSeconds);
        TestSupport::clockMicroseconds = StartUs + ms * 1000;
        // Frames follow the time at 25 per second, cut to whole frames, so neighbouring sets may
        // carry the same frame.
        LoudnessSet set = setAt(ms, sweepAt(i, low, high), firstFrame + int(ms * 25 / 1000));
        graph.insert(set, -12.0f);
        graph.draw();
    }
}

QImage graphPicture(int width = GraphWidth)
{
    // Reads the logical screen, so the picture has the same orientation on a rotated screen.
    return InstrumentViewTest::logicalScreen().copy(GraphX, GraphY, width, GraphHeight);
}

} // namespace ChartGraphTest

class TestChartGraph : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { NumericViewTest::prepare(); }
    void init()
    {
        // Tests move the clock forward, so each one has to begin at the same start again.
        TestSupport::clockMicroseconds = ChartGraphTest::StartUs;
        // Remembered here because some tests change the units setting; cleanup puts this value
        // back.
        unitsShown = g_globalConfig->isUnitsEnabled();
    }
    void cleanup()
    {
        // The test function has returned by now and its local graphs are gone, so no graph is left
        // that refers to a chart in these groups. Qt Test also calls cleanup after a failed check.
        g_configManager.deleteInstrumentGroups();
        ChartGraphTest::setScheme(false);
        ChartGraphTest::setUnits(unitsShown);
    }
    void cleanupTestCase() { g_configManager.terminate(); }

    void sizesFromShippedScales_data();
    void sizesFromShippedScales();
    void minHeightWithoutTwoLabels();
    void twoTracesTakeTheirOwnOverRows();
    void fillStyleDrawsInColourNine();
    void legendWiderThanTheChartIsNotMade();
    void overlappingLabelsAreSkipped();
    void setsWithinOneStepCollectTheirMaximum();
    void traceWithoutValuesSitsAtScaleMinimum();
    void firstRectangularStepStartsAtColumnZero();
    void frozenGraphCollectsNothing();
    void resetBeforeTheFirstStepChangesNothing();
    void stopMarker_data();
    void stopMarker();
    void recalculation_data();
    void recalculation();
    void replayFromTheCache_data();
    void replayFromTheCache();
    void longFeedsKeepThePoolIntact_data();
    void longFeedsKeepThePoolIntact();
    void badInputIsHarmless_data();
    void badInputIsHarmless();

private:
    bool unitsShown = true;
};

void TestChartGraph::sizesFromShippedScales_data()
{
    QTest::addColumn<QString>("scaleName");
    QTest::addColumn<bool>("units");
    for (const char* name : {"Ebu18", "Ebu9", "TruePeak60-3", "Dig60", "ItuBS1771", "Spl"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, units off").arg(QLatin1String(name))))
            << QString::fromLatin1(name) << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, units on").arg(QLatin1String(name))))
            << QString::fromLatin1(name) << true;
    }
}

void TestChartGraph::sizesFromShippedScales()
{
    using namespace ChartGraphTest;
    QFETCH(QString, scaleName);
    QFETCH(bool, units);
    setUnits(units);
    Scale* scale = g_scaleManager.getScale(scaleName);
    // Makes sure that the lookup really gave the named scale, since the sizes below would
    // otherwise be checked against a different one.
    QCOMPARE(scale->getName(), scaleName);
    const std::vector<float> labels = labelledValues(scale);
    QVERIFY(labels.size() >= 2);
    // The first two labels define the step, and 7 rows are reckoned for each step up to the last
    // label, less 2. Labels at -20, -10 and 0 would give (20 / 10) * 7 - 2 = 12.
    const int first = int(labels.front());
    const int step = int(labels[1]) - first;
    QCOMPARE(ChartGraph::getMinHeight(scale), ((int(labels.back()) - first) / step) * 7 - 2);

    const int width00 = g_font10->getTextWidth("00");
    const int unitWidth = g_font10->getTextWidth(scale->getUnit().toLatin1().constData());
    // The unit counts only when units are shown, and then only if it is wider than two digits with
    // their 9 columns of ticks and bar.
    const int scaleWidth = units ? std::max(width00 + 9, unitWidth) : width00 + 9;
    QCOMPARE(ChartGraph::_getScaleWidth(scale), scaleWidth);
    QCOMPARE(ChartGraph::getMinChartOffset(scale, nullptr, false), std::max(width00 + 11, scaleWidth));
    // A sum bar widens the digits' part from 11 to 25 extra columns, 14 more than without it. The
    // scale width remains the lower limit in both cases.
    QCOMPARE(ChartGraph::getMinChartOffset(scale, nullptr, true), std::max(width00 + 25, scaleWidth));
    QCOMPARE(ChartGraph::getMinChartOffset(nullptr, scale, false), std::max(width00 + 11, scaleWidth));
    // On the right: ticks, bar and gap in 10 columns, then the widest label whole.
    QCOMPARE(ChartGraph::getExtraScaleWidth(loudnessScale(), scale), std::max(scaleWidth, widestLabel(scale) + 10));
    // The strip on the right exists only when both scales are given. A single scale, whichever it
    // is, stands on the left.
    QCOMPARE(ChartGraph::getExtraScaleWidth(nullptr, scale), 0);
    QCOMPARE(ChartGraph::getExtraScaleWidth(scale, nullptr), 0);
}

void TestChartGraph::minHeightWithoutTwoLabels()
{
    Scale one;
    // The second tick has no label, so there is no distance between labels to derive a height
    // from.
    QVERIFY(InstrumentViewTest::loadScale(one, ":-20, 0, , *, , , , -20\n:0, 1000, , *\n"));
    QCOMPARE(ChartGraph::getMinHeight(&one), 0);
    Scale same;
    // Both -20.2 and -20.7 are cut to -20, which makes the step 0. The answer must be 0 here
    // instead of a division by that step.
    QVERIFY(InstrumentViewTest::loadScale(same, ":-20.2, 0, , *, , , , a\n"
                                                ":-20.7, 500, , *, , , , b\n"
                                                ":0, 1000, , *, , , , c\n"));
    QCOMPARE(ChartGraph::getMinHeight(&same), 0);
    QCOMPARE(ChartGraph::getMinHeight(nullptr), 0);
}

void TestChartGraph::twoTracesTakeTheirOwnOverRows()
{
    using namespace ChartGraphTest;
    Screen screen(0);
    ChartScene scene({LoudnessDataTypeMomentary, LoudnessDataTypeTruePeak}, ChartGraphStyleBarOutline);
    scene.chart->getGraphToleranceStyleAttribute()->setValue(true);
    // The attribute is set through a boolean, and true stands for the fill style. The chart keeps
    // that style, but a graph with two traces reports Off.
    QCOMPARE(int(scene.chart->getGraphToleranceStyle()), int(ChartGraphToleranceStyleFill));
    auto graph = scene.graph(false, false, GraphWidth, true);
    QCOMPARE(graph->getToleranceStyle(), int(ChartGraphToleranceStyleOff));
    const std::vector<ChartGraph::Chart>& traces = graph->getCharts();
    QCOMPARE(int(traces.size()), 2);
    const int chartHeight = graph->getChartHeight();
    for (const ChartGraph::Chart& trace : traces) {
        // Finds the chart's own row for the trace, because the order of the traces need not be
        // that of the list given to the scene.
        ChartGraphAttribute* row = nullptr;
        for (ChartGraphAttribute* graphRow : scene.chart->getChartGraphAttributes())
            row = graphRow->getType() == trace.type ? graphRow : row;
        QVERIFY(row);
        const bool truePeak = trace.type == LoudnessDataTypeTruePeak;
        const float high = row->getToleranceRangeHigh();
        // The true-peak row stores its low limit relative to the high one, whereas the other row
        // stores it as an absolute value.
        const float low = truePeak ? row->getToleranceRangeLow() + high : row->getToleranceRangeLow();
        QCOMPARE(trace.toleranceHigh, high);
        QCOMPARE(trace.toleranceLow, low);
        // Each trace is placed on the scale of its own reading, so equal dB values may lie on
        // different rows for the two traces.
        const Scale* scale = truePeak ? truePeakScale() : loudnessScale();
        QCOMPARE(trace.overRow, traceRow(scale, high, chartHeight));
        QCOMPARE(trace.lowRow, traceRow(scale, low, chartHeight));
        QCOMPARE(trace.scaleMin, scale->getMinDb());
    }
    // The band is the first trace's, drawn whatever the tolerance style.
    const ChartGraph::Chart& first = traces.front();
    const Scale* firstScale = first.type == LoudnessDataTypeTruePeak ? truePeakScale() : loudnessScale();
    // Unlike trace rows, the band's rows count from 0, so the clamp goes from 0 to the height
    // minus 1 and no 1 is added.
    const int bandTop = std::clamp(firstScale->getValueByDb(first.toleranceHigh, chartHeight - 1), 0, chartHeight - 1);
    const int bandBottom =
        std::clamp(firstScale->getValueByDb(first.toleranceLow, chartHeight - 1), 0, chartHeight - 1);
    // Without room above the band and inside it, the probes below would not tell the tint from the
    // background.
    QVERIFY(bandTop > 0 && bandTop < bandBottom);
    graph->setTimerange(nullptr, LoudnessSet(), 10, 10, -1, -1);
    graph->draw();
    const uint32_t tint = getSM502InstrumentColor(scene.chart->getGraphToleranceColor());
    // The tint marks what lies outside the band. shownAt counts rows from 1, so bandTop + 1 reads
    // the band's first row, which is plain, and bandBottom + 1 reads the row where the tint begins
    // again.
    QCOMPARE(shownAt(*graph, 50, bandTop - 1), tint);
    QCOMPARE(shownAt(*graph, 50, bandTop + 1), getSM502SchemeColor(SchemeColor1));
    QCOMPARE(shownAt(*graph, 50, bandBottom + 1), tint);
    // The right-hand scale takes its width from the chart.
    const int strip = ChartGraph::getExtraScaleWidth(loudnessScale(), truePeakScale());
    // The 2 columns are the chart's frame, and what remains after both scales belongs to the
    // history.
    QCOMPARE(graph->getChartWidth(), GraphWidth - graph->getScaleWidth() - 2 - strip);
}

void TestChartGraph::fillStyleDrawsInColourNine()
{
    using namespace ChartGraphTest;
    Screen screen(0);
    ChartScene scene({LoudnessDataTypeMomentary, LoudnessDataTypeShort}, ChartGraphStyleFillRect);
    auto graph = scene.graph();
    for (const ChartGraph::Chart& trace : graph->getCharts())
        QCOMPARE(trace.color, getSM502InstrumentColor(9));
    const VramSprite* legend = graph->getLegend();
    QVERIFY(legend);
    const uint32_t text = getSM502SchemeColor(SchemeColor21);
    int textPixels = 0;
    int traceColourPixels = 0;
    // The margin of 2 pixels on each side is left out, so only the text area is searched.
    for (int y = 2; y < legend->getHeight() - 2; ++y)
        for (int x = 2; x < legend->getWidth() - 2; ++x) {
            textPixels += legend->getPixel(x, y) == text;
            traceColourPixels += legend->getPixel(x, y) == getSM502InstrumentColor(9);
        }
    QVERIFY(textPixels > 0);
    // With both traces in one colour the legend could not tell them apart by colour, so its text
    // must use the normal text colour.
    QCOMPARE(traceColourPixels, 0);
}

void TestChartGraph::legendWiderThanTheChartIsNotMade()
{
    using namespace ChartGraphTest;
    Screen screen(0);
    ChartScene scene({LoudnessDataTypeMomentary, LoudnessDataTypeShort, LoudnessDataTypeIntegrated},
                     ChartGraphStyleLine);
    QStringList labels;
    for (ChartGraphAttribute* row : scene.chart->getChartGraphAttributes()) {
        if (row->isEnabled())
            labels.append(row->getLabel());
    }
    // The enabled rows' labels are joined by single blanks, with a margin of 2 pixels at either
    // end.
    const int legendWidth = g_font10->getTextWidth(labels.join(QLatin1Char(' ')).toLatin1().constData()) + 4;
    const int scaleWidth = ChartGraph::getMinChartOffset(loudnessScale(), nullptr, false);
    // Centred, the legend clears the unit label at the chart's left edge.
    const int unitWidth = ChartGraph::getUnitLabelWidth(loudnessScale());
    QVERIFY(unitWidth > 0);
    // A centred legend leaves equal gaps, so the unit label's width is needed twice. A legend of
    // 100 and a unit of 20 need 140 chart columns; with 139 the left gap would be only 19.
    const int fitting = legendWidth + 2 * unitWidth + scaleWidth + 2;
    ChartGraph fits(GraphX, GraphY, fitting, GraphHeight, scaleWidth, scene.chart, loudnessScale(), 0, nullptr, false,
                    false);
    QVERIFY(fits.getLegend());
    QCOMPARE(fits.getLegend()->getWidth(), legendWidth);
    // One column less than the fitting width must already drop the legend as a whole; it is not
    // cut to size.
    ChartGraph narrow(GraphX, GraphY, fitting - 1, GraphHeight, scaleWidth, scene.chart, loudnessScale(), 0, nullptr,
                      false, false);
    QVERIFY(!narrow.getLegend());
}

void TestChartGraph::overlappingLabelsAreSkipped()
{
    using namespace ChartGraphTest;
    Screen screen(0);
    ChartScene scene({LoudnessDataTypeMomentary}, ChartGraphStyleLine);
    // The label "-39" lies within a font height of the first one, "-40".
    Scale crowded;
    QVERIFY(InstrumentViewTest::loadScale(crowded, ":-40, 0, , *, , , , -40\n"
                                                   ":-39, 20, , *, , , , -39\n"
                                                   ":-20, 500, , *, , , , -20\n"
                                                   ":0, 1000, , *, , , , 0\n"));
    // The same ticks, but without a label at -39. If the crowded label is skipped properly, both
    // scales give the same picture.
    Scale spaced;
    QVERIFY(InstrumentViewTest::loadScale(spaced, ":-40, 0, , *, , , , -40\n"
                                                  ":-39, 20, , *\n"
                                                  ":-20, 500, , *, , , , -20\n"
                                                  ":0, 1000, , *, , , , 0\n"));
    // The width comes from one scale and serves both graphs, so a difference in the pictures can
    // only come from the labels drawn.
    const int scaleWidth = ChartGraph::getMinChartOffset(&crowded, nullptr, false);
    // Only labels lie left of the scale bar.
    const QRect labels(0, 0, scaleWidth - 7, GraphHeight);
    auto labelColumn = [&](Scale* scale) {
        // The screen is cleared first, or labels left by the previous graph would show up in the
        // copy.
        std::fill_n(g_fb, size_t(g_physical_screen_x_res) * g_physical_screen_y_res, 0xff000000u);
        ChartGraph graph(0, 0, GraphWidth, GraphHeight, scaleWidth, scene.chart, scale, 0, nullptr, false, false);
        graph.drawBackground();
        return InstrumentViewTest::logicalScreen().copy(labels);
    };
    const QImage withCrowded = labelColumn(&crowded);
    QCOMPARE(withCrowded, labelColumn(&spaced));
    const uint32_t text = getSM502SchemeColor(SchemeColor21);
    const int chartTop = 4;
    const int fontHeight = g_font10->getSize();
    std::fill_n(g_fb, size_t(g_physical_screen_x_res) * g_physical_screen_y_res, 0xff000000u);
    ChartGraph graph(0, 0, GraphWidth, GraphHeight, scaleWidth, scene.chart, &crowded, 0, nullptr, false, false);
    graph.drawBackground();
    const std::vector<int>& rows = graph.getTickRows();
    // The row of the skipped label is still listed, which is why the indexes checked below are 0,
    // 2 and 3.
    QCOMPARE(int(rows.size()), 4);
    // First, last and the free one in between are drawn.
    for (int index : {0, 2, 3}) {
        // A label is centred on its tick but kept inside the chart. With a font height of 10, a
        // tick in row 0 has its label start at 0 and not at -5.
        const int start = std::clamp(rows[size_t(index)] - fontHeight / 2, 0, graph.getChartHeight() - fontHeight);
        QVERIFY2(InstrumentViewTest::countScreen(QRect(0, chartTop + start, labels.width(), fontHeight), text) > 0,
                 qPrintable(QString::number(index)));
    }
}

void TestChartGraph::setsWithinOneStepCollectTheirMaximum()
{
    using namespace ChartGraphTest;
    Screen screen(0);
    ChartScene scene({LoudnessDataTypeMomentary}, ChartGraphStyleBarOutline);
    auto graph = scene.graph();
    const int range = 60;
    graph->setTimerange(nullptr, LoudnessSet(), range, range, -1, -1);
    graph->start();
    const int chartWidth = graph->getChartWidth();
    std::vector<qint64> times;
    for (int i = 1; i <= 40; ++i)
        times.push_back(i * 100);
    const std::vector<int> expected = stepsOf(times, chartWidth, range);
    // The highest value is in the middle of the cycle, so a graph that kept merely the first or
    // the last set of a step would draw the wrong row sooner or later.
    const float loudness[] = {-20.0f, -5.0f, -12.0f};
    int previous = 0;
    int stepIndex = 0;
    for (size_t i = 0; i < times.size(); ++i) {
        TestSupport::clockMicroseconds = StartUs + times[i] * 1000;
        const bool stepped = graph->insert(setAt(times[i], loudness[i % 3]), -10.0f);
        // insert must report true exactly when the position moves on, because callers use the
        // result to see that a step was made.
        QCOMPARE(stepped, expected[i] != previous);
        QCOMPARE(graph->getScrollPosition(), expected[i]);
        if (stepped) {
            graph->draw();
            // The highest value since the last step is drawn.
            float highest = -1000.0f;
            for (size_t j = size_t(stepIndex); j <= i; ++j)
                highest = std::max(highest, loudness[j % 3]);
            // The next step starts collecting after this set. The set that triggers a step still
            // belongs to it.
            stepIndex = int(i) + 1;
            const int row = traceRow(loudnessScale(), highest, graph->getChartHeight());
            const uint32_t colour = graph->getCharts().front().color;
            // The outline's horizontal part spans the whole step, so both its first and its last
            // column are probed.
            QCOMPARE(shownAt(*graph, expected[i] - StepWidth, row), colour);
            QCOMPARE(shownAt(*graph, expected[i] - 1, row), colour);
            QCOMPARE(graph->getCharts().front().lastY, row);
        }
        previous = expected[i];
    }
    // Guards against a vacuous pass: more than three steps must have happened.
    QVERIFY(previous > 3 * StepWidth);
}

void TestChartGraph::traceWithoutValuesSitsAtScaleMinimum()
{
    using namespace ChartGraphTest;
    Screen screen(0);
    ChartScene scene({LoudnessDataTypeMomentary}, ChartGraphStyleBarOutline);
    auto graph = scene.graph();
    graph->setTimerange(nullptr, LoudnessSet(), 10, 10, -1, -1);
    graph->start();
    // Far below the scale: the minimum wins.
    QVERIFY(graph->insert(setAt(1000, -200.0f), -10.0f));
    graph->draw();
    const int row = traceRow(loudnessScale(), loudnessScale()->getMinDb(), graph->getChartHeight());
    QCOMPARE(graph->getCharts().front().lastY, row);
    QCOMPARE(shownAt(*graph, 1, row), graph->getCharts().front().color);
}

void TestChartGraph::firstRectangularStepStartsAtColumnZero()
{
    using namespace ChartGraphTest;
    Screen screen(0);
    ChartScene scene({LoudnessDataTypeMomentary}, ChartGraphStyleBarOutline);
    auto graph = scene.graph();
    graph->setTimerange(nullptr, LoudnessSet(), 10, 10, -1, -1);
    graph->start();
    QVERIFY(graph->insert(setAt(1000, 0.0f), -10.0f));
    graph->draw();
    const int chartHeight = graph->getChartHeight();
    const int row = traceRow(loudnessScale(), 0.0f, chartHeight);
    // The probe lies halfway between the value's row and the bottom, where only the vertical
    // connector can have the trace colour, not the horizontal part.
    const uint32_t colour = graph->getCharts().front().color;
    // The connector rises from the reset position at column 0, not half a step on.
    QCOMPARE(shownAt(*graph, 0, (row + chartHeight - 1) / 2), colour);
    QVERIFY(shownAt(*graph, 1, (row + chartHeight - 1) / 2) != colour);
    // The next one starts in the middle of the last step.
    QVERIFY(graph->insert(setAt(1100, 10.0f), -10.0f));
    graph->draw();
    const int higher = traceRow(loudnessScale(), 10.0f, chartHeight);
    QCOMPARE(shownAt(*graph, 2, (row + higher) / 2), colour);
}

void TestChartGraph::frozenGraphCollectsNothing()
{
    using namespace ChartGraphTest;
    Screen screen(0);
    ChartScene scene({LoudnessDataTypeMomentary}, ChartGraphStyleBarOutline);
    auto graph = scene.graph();
    graph->setTimerange(nullptr, LoudnessSet(), 10, 10, -1, -1);
    graph->freeze();
    QCOMPARE(graph->getDrawMode(), ChartGraph::DrawModeFrozen);
    QVERIFY(!graph->insert(setAt(1000, 0.0f), -10.0f));
    // The refused set must not be kept for later either, or it would appear in the first step
    // after unfreezing.
    QVERIFY(graph->getCharts().front().values.empty());
    QCOMPARE(graph->getScrollPosition(), 0);
    graph->unfreeze();
    // Unfreezing returns to the mode from before the freeze. This graph was not started yet, so it
    // stays frozen; after start the same pair of calls ends in the running mode.
    QCOMPARE(graph->getDrawMode(), ChartGraph::DrawModeFrozen);
    graph->start();
    graph->freeze();
    graph->unfreeze();
    QCOMPARE(graph->getDrawMode(), ChartGraph::DrawModeRunning);
}

void TestChartGraph::resetBeforeTheFirstStepChangesNothing()
{
    using namespace ChartGraphTest;
    Screen screen(0);
    ChartScene scene({LoudnessDataTypeMomentary}, ChartGraphStyleBarOutline);
    auto graph = scene.graph();
    graph->setTimerange(nullptr, LoudnessSet(), 10, 10, -1, -1);
    graph->start();
    // The clock moves on by 5 s although the set is only 1 ms old. What counts for the reset is
    // the missing step, not the time that has passed.
    TestSupport::clockMicroseconds += 5000000;
    graph->insert(setAt(1, -5.0f), -10.0f);
    graph->reset(true);
    // At 1 ms the column is still 0, so there is no step and the collected value waits. A reset at
    // this point must not lose it.
    QCOMPARE(graph->getCharts().front().values.size(), size_t(1));
    QCOMPARE(graph->getScrollPosition(), 0);
    // After a step, a reset starts the buffer and the time again.
    QVERIFY(graph->insert(setAt(1000, -5.0f), -10.0f));
    graph->draw();
    graph->reset(true);
    QCOMPARE(graph->getScrollPosition(), 0);
    QCOMPARE(graph->getTimeOffset(), qint64(0));
    QVERIFY(graph->getCharts().front().values.empty());
}

void TestChartGraph::stopMarker_data()
{
    QTest::addColumn<bool>("timecode");
    QTest::newRow("by the clock") << false;
    QTest::newRow("by timecode") << true;
}

void TestChartGraph::stopMarker()
{
    using namespace ChartGraphTest;
    QFETCH(bool, timecode);
    Screen screen(0);
    ChartScene scene({LoudnessDataTypeMomentary}, ChartGraphStyleBarOutline, timecode);
    auto graph = scene.graph();
    graph->setTimerange(nullptr, LoudnessSet(), 10, 10, -1, -1);
    graph->start();
    for (int i = 1; i <= 10; ++i) {
        TestSupport::clockMicroseconds = StartUs + i * 100000;
        // Frames count from 1 at 25 per second: set 1 has frame 25 / 10 + 1 = 3 and set 10 has
        // frame 26.
        graph->insert(setAt(i * 100, -30.0f, i * 25 / 10 + 1), -10.0f);
        graph->draw();
    }
    // The marker is drawn over the newest recorded column, so the position is taken before the
    // stop.
    const int column = graph->getScrollPosition() - 1;
    QVERIFY(column > 0);
    const qint64 offsetBefore = graph->getTimeOffset();
    TestSupport::clockMicroseconds = StartUs + 2000000;
    graph->stop();
    QCOMPARE(graph->getDrawMode(), ChartGraph::DrawModeIdle);
    // stop changes only the graph's state and buffer; the marker can be read from the screen after
    // a draw.
    graph->draw();
    int marked = 0;
    for (int row = 1; row <= graph->getChartHeight(); ++row)
        marked += shownAt(*graph, column, row) == White;
    QCOMPARE(marked > 0, !timecode);
    // By the clock, the stop at 2 s adds the whole run of 2000 ms to the offset, including the
    // second without sets. With timecode, position comes from the frames, so neither offset nor
    // marker changes.
    QCOMPARE(graph->getTimeOffset(), timecode ? offsetBefore : offsetBefore + 2000);
}

void TestChartGraph::recalculation_data()
{
    QTest::addColumn<QList<QList<int>>>("steps");
    QTest::addColumn<int>("drawMode");
    QTest::addColumn<bool>("cursor");
    // Each step: frame, timecode status, recalculation status. The graph has recorded
    // frames 1 to 250 (10 s at 25 fps) and runs.
    QTest::newRow("timecode lost") << QList<QList<int>>{{260, 0, 0}} << 0 << false;
    QTest::newRow("timecode transition") << QList<QList<int>>{{260, 3, 0}} << 3 << true;
    QTest::newRow("inside the window") << QList<QList<int>>{{100, 1, 2}} << 2 << true;
    QTest::newRow("continuing after a recalculation") << QList<QList<int>>{{100, 1, 2}, {260, 1, 3}} << 1 << false;
    // Only a status that continues from the recalculation brings the running mode back; a jump to
    // a distant frame ends it.
    QTest::newRow("elsewhere after a recalculation") << QList<QList<int>>{{100, 1, 2}, {9000, 1, 4}} << 0 << false;
    // Frame 400 would fit into the 20 s range, which holds 500 frames, but it lies beyond the last
    // recorded frame, 250. The window is what was recorded, not the range.
    QTest::newRow("frame after the window") << QList<QList<int>>{{400, 1, 2}} << 0 << false;
    // The recording starts with frame 1, so frame 0 is just outside its lower end.
    QTest::newRow("frame before the start") << QList<QList<int>>{{0, 1, 2}} << 0 << false;
}

void TestChartGraph::recalculation()
{
    using namespace ChartGraphTest;
    QFETCH(QList<QList<int>>, steps);
    QFETCH(int, drawMode);
    QFETCH(bool, cursor);
    Screen screen(0);
    ChartScene scene({LoudnessDataTypeIntegrated}, ChartGraphStyleBarOutline, true);
    auto graph = scene.graph();
    graph->setTimerange(nullptr, LoudnessSet(), 20, 20, -1, -1);
    graph->start();
    for (int frame = 1; frame <= 250; ++frame) {
        // The first frame is reported as a start and the following ones as a continuation. The
        // status is set before the insert, since it decides how the set is taken.
        graph->setRecalcStatus(frame, 1, frame == 1 ? 1 : 3);
        graph->insert(setAt(frame * 40, -30.0f, frame), -10.0f);
        graph->draw();
    }
    QCOMPARE(graph->getEndFrame(), 250);
    for (const QList<int>& step : steps)
        graph->setRecalcStatus(step[0], step[1], step[2]);
    QCOMPARE(int(graph->getDrawMode()), drawMode);
    // Clearing the screen makes sure that a white pixel found below comes from the next draw and
    // not from an earlier one.
    std::fill_n(g_fb, size_t(g_physical_screen_x_res) * g_physical_screen_y_res, 0xff000000u);
    graph->draw();
    // Column c is shown at scale width + 1 + c, so leaving out the 1 puts the cursor over the
    // newest column. Its tip is probed one row above the chart, where no trace can be.
    const int cursorX = GraphX + graph->getScaleWidth() + graph->getScrollPosition();
    QCOMPARE(screenPixel(cursorX, GraphY + graph->getChartTop() - 1) == White, cursor);
    if (drawMode != 2)
        return;
    // Recalculated steps overwrite from the frame's column, in the invalid colour and
    // without a connector to the old trace.
    const int column = int(graph->getChartWidth() / 20000.0 * (100 - 1) / 25.0 * 1000.0);
    QCOMPARE(graph->getScrollPosition(), column);
    const ChartGraph::Chart& trace = graph->getCharts().front();
    for (int frame = 100; frame < 110; ++frame) {
        graph->setRecalcStatus(frame, 1, 2);
        LoudnessSet set = setAt(frame * 40, -10.0f, frame);
        graph->insert(set, -10.0f);
        graph->draw();
    }
    const int row = traceRow(loudnessScale(), -10.0f, graph->getChartHeight());
    const int oldRow = traceRow(loudnessScale(), -30.0f, graph->getChartHeight());
    // The middle column of the newest recalculated step must already have the new value's row and
    // colour.
    QCOMPARE(shownAt(*graph, graph->getScrollPosition() - 2, row), trace.recalcColor);
    QVERIFY(trace.recalcColor != trace.color);
    int connector = 0;
    // The values jump from -30 to -10, so a connector would fill the rows between the two. The
    // rows of the values themselves are left out.
    for (int r = row + 1; r < oldRow; ++r)
        connector += shownAt(*graph, column, r) == trace.recalcColor;
    QCOMPARE(connector, 0);
}

void TestChartGraph::replayFromTheCache_data()
{
    QTest::addColumn<bool>("timecode");
    QTest::newRow("by the clock") << false;
    QTest::newRow("by timecode") << true;
}

void TestChartGraph::replayFromTheCache()
{
    using namespace ChartGraphTest;
    QFETCH(bool, timecode);
    Screen screen(0);
    // The store is local and is destroyed on return, whereas the groups live until cleanup. The
    // guard below is declared after it and so clears the global pointer before the store goes.
    LoudnessThread store;
    g_loudnessThread = &store;
    // The groups, which outlive the store, must not find it.
    const auto forget = qScopeGuard([] { g_loudnessThread = nullptr; });
    ChartScene scene({LoudnessDataTypeMomentary}, ChartGraphStyleBarOutline, timecode);
    LoudnessLoudnessType* standard = scene.group->standard();
    if (!timecode)
        standard->getTestTimeControlStartAttribute()->setValue(TestTimeControlStartManual);
    store.slotRegisterAudioGroup(scene.group);
    auto graph = scene.graph();
    const int range = 10;
    const int chartWidth = graph->getChartWidth();
    // Three chart widths of sets, 100 ms apart, with a stop and a start in the first width.
    const int count = 3 * chartWidth;
    QList<LoudnessSet> sets;
    for (int i = 0; i < count; ++i) {
        // From set 20 on, times are shifted by 5 s: set 19 is at 1900 ms and set 20 at 7000 ms.
        // The stop is at 1000 ms, so sets 11 to 19 fall between the stop and the start.
        sets.append(setAt(qint64(i) * 100 + (i >= 20 ? 5000 : 0), -20.0f + float(i % 7), i + 1));
        if (i == 10)
            sets.last().events = 2;
        if (i == 20)
            sets.last().events = 1;
    }
    // The sets arrive in batches of five, and mid cuts the last batch short if the count is not a
    // multiple of five.
    for (qsizetype i = 0; i < sets.size(); i += 5)
        store.slotInsert(Main, sets.mid(i, 5), 0);
    QCOMPARE(store.getCacheSize(Main), count);

    // The cache is read under the lock, so setTimerange must finish its replay before
    // releaseGroup, and the entry is not used afterwards.
    LoggingGroup* entry = store.lockGroup(Main);
    QVERIFY(entry);
    // The last two arguments give the first cache index and the one past the end. The other tests
    // pass -1 for both together with a null group, which means that nothing is replayed.
    graph->setTimerange(entry, sets.last(), range, range, 0, count);
    store.releaseGroup(entry);

    QCOMPARE(graph->getDrawMode(), ChartGraph::DrawModeRunning);
    // One chart width is replayed, and nothing after it.
    QVERIFY(graph->getScrollPosition() >= chartWidth);
    QVERIFY(graph->getScrollPosition() < chartWidth + StepWidth);
    QVERIFY(graph->getCharts().front().values.empty());
    graph->draw();
    int markers = 0;
    for (int column = 0; column < chartWidth; ++column) {
        int white = 0;
        for (int row = 1; row <= graph->getChartHeight(); ++row)
            white += shownAt(*graph, column, row) == White;
        // The marker is dashed, so a column counts as one if over a quarter of its rows are white.
        // Single white pixels do not count.
        markers += white > graph->getChartHeight() / 4 ? 1 : 0;
    }
    if (timecode) {
        QVERIFY(graph->getEndFrame() > 1);
        QVERIFY(graph->getEndFrame() < count / 2);
        QCOMPARE(graph->getTimeOffset(), qint64(0));
        QCOMPARE(markers, 1);
    } else {
        // The stop moves the time offset by the run before it; the pause is not drawn.
        QCOMPARE(graph->getTimeOffset(), qint64(1000));
        QCOMPARE(markers, 1);
    }
}

void TestChartGraph::longFeedsKeepThePoolIntact_data()
{
    QTest::addColumn<bool>("timecode");
    QTest::addColumn<int>("style");
    for (int style = 0; style <= 6; ++style) {
        QTest::newRow(qPrintable(QStringLiteral("clock, style %1").arg(style))) << false << style;
        QTest::newRow(qPrintable(QStringLiteral("timecode, style %1").arg(style))) << true << style;
    }
}

void TestChartGraph::longFeedsKeepThePoolIntact()
{
    using namespace ChartGraphTest;
    QFETCH(bool, timecode);
    QFETCH(int, style);
    setUnits(true);
    Screen screen(0);
    LoudnessThread store;
    g_loudnessThread = &store;
    // The groups, which outlive the store, must not find it.
    const auto forget = qScopeGuard([] { g_loudnessThread = nullptr; });
    ChartScene scene({LoudnessDataTypeMomentary, LoudnessDataTypeIntegrated, LoudnessDataTypeTruePeak},
                     ChartGraphStyle(style), timecode);
    store.slotRegisterAudioGroup(scene.group);
    // Guard words directly before and after the graph's pictures show a write beyond either end.
    // This works because the pool hands out neighbouring blocks in the order of the calls.
    uint32_t* before = g_FrameBuffer.allocate(PoolGuardWords);
    std::fill_n(before, PoolGuardWords, PoolGuard);
    auto graph = scene.graph(true, true, 200, true);
    uint32_t* after = g_FrameBuffer.allocate(PoolGuardWords);
    QVERIFY(before && after);
    std::fill_n(after, PoolGuardWords, PoolGuard);
    // The pool holds the pictures in the order they are made: the scales with their unit
    // labels, the scroll buffer, the legend, the fill gradient, the linear-fill work
    // picture and the sum bar's gradient. Only the scroll buffer and the work picture
    // change after construction.
    const VramSprite* unitLabel = graph->getUnitLabel();
    const VramSprite* legend = graph->getLegend();
    QVERIFY(unitLabel && legend);
    const uint32_t* bufferStart = unitLabel->getVram() + unitLabel->getWidth() * unitLabel->getHeight();
    const uint32_t* bufferEnd = legend->getVram();
    // The scroll buffer is two chart widths wide and has one extra row above and one below the
    // chart. If this layout changes, the ranges excluded from the comparison have to change with
    // it.
    QCOMPARE(bufferEnd - bufferStart, qint64(2 * graph->getChartWidth() * (graph->getChartHeight() + 2)));
    const uint32_t* workStart = legend->getVram() + legend->getWidth() * legend->getHeight()
                                + StepWidth * graph->getChartHeight();
    // Only the linear fill has a work picture, one column and one row larger on each side than a
    // step. For the other styles the range is empty, so the words there are compared as well.
    const uint32_t* workEnd = style == ChartGraphStyleFillLinear
                                  ? workStart + (StepWidth + 2) * (graph->getChartHeight() + 2)
                                  : workStart;
    // A copy of all pool words the graph has taken, made before the first draw; whatever lies
    // outside the two changing ranges must still equal it at the end.
    const std::vector<uint32_t> pool(before + PoolGuardWords, after);
    auto unchangedOutside = [&]() {
        for (size_t i = 0; i < pool.size(); ++i) {
            const uint32_t* word = before + PoolGuardWords + i;
            const bool changing = (word >= bufferStart && word < bufferEnd) || (word >= workStart && word < workEnd);
            if (!changing && *word != pool[i])
                return false;
        }
        return true;
    };

    // The seed depends on the data row alone, so each row repeats its own fixed sequence and a
    // failure can be reproduced.
    QRandomGenerator random(uint32_t(style * 2 + timecode));
    QList<LoudnessSet> cached;
    qint64 ms = 0;
    int frame = 1;
    graph->setTimerange(nullptr, LoudnessSet(), 5, 5, -1, -1);
    graph->start();
    for (int i = 0; i < 6000; ++i) {
        const int action = random.bounded(1000);
        ms += random.bounded(250);
        // Frames move by -1 to 3, so timecode sometimes repeats or runs backwards.
        frame += random.bounded(-1, 4);
        TestSupport::clockMicroseconds = StartUs + ms * 1000;
        // The bounded call gives a value between -80 and 0, so the loudness lies between -65 and
        // 15 and partly leaves the scales.
        LoudnessSet set = setAt(ms, float(random.bounded(-80.0) + 15.0), frame);
        set.flags = random.bounded(10) == 0 ? LoudnessSet::FlagRecalculated : 0;
        cached.append(set);
        // The limits are shares of 1000. Out of 6000 rounds, about 30 reset, 18 stop and restart,
        // 12 freeze, 18 replay and 280 change the recalculation status; the rest only insert and
        // draw.
        if (action < 5) {
            graph->reset(random.bounded(2) == 0);
        } else if (action < 8) {
            graph->stop();
            graph->start();
        } else if (action < 10) {
            graph->freeze();
            graph->unfreeze();
        } else if (action < 13) {
            // The list is cleared once the store has its sets, so a later replay does not insert
            // them a second time.
            store.slotInsert(Main, cached, 0);
            cached.clear();
            LoggingGroup* entry = store.lockGroup(Main);
            const int size = entry ? int(entry->cache.size()) : 0;
            // The first index may equal the size, which leaves an empty stretch to replay. The
            // range varies from 5 to 7 s, so the step arithmetic changes in mid-run.
            graph->setTimerange(entry, set, 5 + random.bounded(3), 5, random.bounded(size + 1), size);
            store.releaseGroup(entry);
            graph->start();
        } else if (action < 60) {
            // Status values from 0 to 4 are combined freely with frames up to 199 back, including
            // combinations that a regular timecode would not produce.
            graph->setRecalcStatus(frame - random.bounded(200), int(random.bounded(5)), int(random.bounded(5)));
        }
        graph->insert(set, float(random.bounded(-30.0)));
        graph->draw();
        graph->drawBackground();
    }
    // The checks come after the whole feed, because a stray write stays visible in the guard words
    // until then.
    QVERIFY(std::all_of(before, before + PoolGuardWords, [](uint32_t w) { return w == PoolGuard; }));
    QVERIFY(std::all_of(after, after + PoolGuardWords, [](uint32_t w) { return w == PoolGuard; }));
    QVERIFY(unchangedOutside());
}

void TestChartGraph::badInputIsHarmless_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("exhausted");
    QTest::addColumn<bool>("nullScales");
    QTest::newRow("1-pixel graph") << 1 << 1 << false << false;
    // Of 30 columns the scale takes 20 and the frame 2, so at most 8 remain, and the second scale
    // needs room of its own.
    QTest::newRow("chart narrower than a step") << 30 << 200 << false << false;
    QTest::newRow("chart lower than the font") << 400 << 8 << false << false;
    QTest::newRow("no video memory") << 400 << 200 << true << false;
    QTest::newRow("no scales") << 400 << 200 << false << true;
}

void TestChartGraph::badInputIsHarmless()
{
    using namespace ChartGraphTest;
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, exhausted);
    QFETCH(bool, nullScales);
    Screen screen(0);
    ChartScene scene({LoudnessDataTypeMomentary, LoudnessDataTypeTruePeak}, ChartGraphStyleFillLinear);
    // The capture is created before the graph, so messages printed during construction are counted
    // as well.
    TestSupport::StdoutCapture output;
    std::unique_ptr<InstrumentViewTest::ExhaustedPool> pool;
    // The pool must be exhausted before the graph is built, since the graph makes its pictures in
    // the constructor. It stays so until the function returns.
    if (exhausted)
        pool = std::make_unique<InstrumentViewTest::ExhaustedPool>();
    Scale* scale = nullScales ? nullptr : loudnessScale();
    Scale* tp = nullScales ? nullptr : truePeakScale();
    ChartGraph graph(GraphX, GraphY, width, height, std::min(width, 20), scene.chart, scale, 0, tp, true, true);
    graph.setTimerange(nullptr, LoudnessSet(), 10, 10, -1, -1);
    graph.start();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float values[] = {nan, inf, -inf, 0.0f, -1.0e30f, 1.0e30f};
    qint64 ms = 0;
    for (int i = 0; i < 300; ++i) {
        // Four sets go forward by 150 ms and the fifth goes back by 700, a net loss of 100 ms.
        // After 300 sets the time is 6 s before the start.
        ms += (i % 5 == 4) ? -700 : 150;
        LoudnessSet set = setAt(ms, values[i % 6], 1000 - i);
        // The second value is shifted by one in the cycle, so the relative gate also receives NaN
        // and both infinities, but not in the same call as the same loudness.
        graph.insert(set, values[(i + 1) % 6]);
        graph.draw();
    }
    // Ending calls are made in this state too: a draw after stop and reset has to cope with
    // whatever the feed left behind.
    graph.stop();
    graph.reset(true);
    graph.drawBackground();
    graph.draw();
    QVERIFY(graph.getScrollPosition() >= 0);
    if (exhausted)
        QVERIFY(!graph.getLegend());
    // Labels at the graph's edge are cut to their pictures.
    QCOMPARE(output.text().count(QStringLiteral("out of range")), 0);
}


// Compares whole graph pictures with stored golden images, and adds probes of single pixels whose
// place is calculated. The probes tell what is wrong where an image comparison only tells that
// something differs. Sweeps are fed one step per set from a fixed clock, so the pictures are
// repeatable.
class TestChartGraphPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { NumericViewTest::prepare(); }
    void init() { TestSupport::clockMicroseconds = ChartGraphTest::StartUs; }
    void cleanup()
    {
        g_configManager.deleteInstrumentGroups();
        ChartGraphTest::setScheme(false);
    }
    void cleanupTestCase() { g_configManager.terminate(); }
    void styles_data();
    void styles();
    void features_data();
    void features();
    void scrollingKeepsOneTrace_data();
    void scrollingKeepsOneTrace();
    void verticalScreen();
    void selectionOutline();
};

void TestChartGraphPictures::styles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("bright");
    for (int style = 0; style <= 6; ++style) {
        QTest::newRow(qPrintable(QStringLiteral("style %1 dark").arg(style))) << style << false;
        QTest::newRow(qPrintable(QStringLiteral("style %1 bright").arg(style))) << style << true;
    }
}

void TestChartGraphPictures::styles()
{
    using namespace ChartGraphTest;
    QFETCH(int, style);
    QFETCH(bool, bright);
    // The scheme is set before the scene and the graph, because the graph makes its scale and
    // legend pictures in the constructor.
    setScheme(bright);
    Screen screen(0);
    ChartScene scene({LoudnessDataTypeMomentary}, ChartGraphStyle(style));
    scene.chart->getGraphToleranceStyleAttribute()->setValue(true);
    auto graph = scene.graph();
    const int range = 10;
    graph->setTimerange(nullptr, LoudnessSet(), range, range, -1, -1);
    graph->start();
    graph->drawBackground();
    feedSteps(*graph, 1, 90, range, -20.0f, 8.0f);
    // The picture is taken before the probes, straight after the last draw.
    const QImage shown = graphPicture();
    QUILLON_VERIFY_GOLDEN(InstrumentViewTest::goldenMismatch(shown, "chartgraph", NumericViewTest::tagName()));
    // Probes: the newest step at its column and the row of its value.
    const ChartGraph::Chart& trace = graph->getCharts().front();
    // The first column of the newest step. The probe adds 3 / 2 = 1 to reach its middle, where the
    // outline, line and dot styles have the trace colour at the value's row.
    const int column = graph->getScrollPosition() - StepWidth;
    // Set 90 is 10 sets into its second sweep: a phase of 0.25 between -20 and 8 gives -13.
    const int row = traceRow(loudnessScale(), sweepAt(90, -20.0f, 8.0f), graph->getChartHeight());
    QCOMPARE(trace.lastY, row);
    if (style == ChartGraphStyleBarOutline || style == ChartGraphStyleLine || style == ChartGraphStyleDots)
        QCOMPARE(shownAt(*graph, column + StepWidth / 2, row), trace.color);
    if (style == ChartGraphStyleOff) {
        // Below the legend.
        const QRect chart(onScreen(*graph, 0, 30), QSize(column, graph->getChartHeight() - 30));
        QCOMPARE(InstrumentViewTest::countScreen(chart, trace.color), 0);
    }
}

void TestChartGraphPictures::features_data()
{
    QTest::addColumn<QString>("feature");
    for (const char* feature : {"stop marker", "recalculated", "relative gate", "sum bar", "true peak"})
        QTest::newRow(feature) << QString::fromLatin1(feature);
}

void TestChartGraphPictures::features()
{
    using namespace ChartGraphTest;
    QFETCH(QString, feature);
    Screen screen(0);
    const bool recalculated = feature == QLatin1String("recalculated");
    const bool truePeak = feature == QLatin1String("true peak");
    std::vector<LoudnessDataType> rows{LoudnessDataTypeIntegrated};
    if (truePeak)
        rows = {LoudnessDataTypeMomentary, LoudnessDataTypeTruePeak};
    // Timecode is needed only for the recalculated picture, as the other features run by the
    // clock.
    ChartScene scene(rows, ChartGraphStyleBarOutlineOver, recalculated);
    auto graph = scene.graph(feature == QLatin1String("sum bar"), feature == QLatin1String("relative gate"),
                             GraphWidth, truePeak);
    const int range = 10;
    graph->setTimerange(nullptr, LoudnessSet(), range, range, -1, -1);
    graph->start();
    graph->drawBackground();
    if (recalculated) {
        for (int i = 1; i <= 80; ++i) {
            const qint64 ms = stepTime(i, graph->getChartWidth(), range);
            // Frames count from 1 here, so time 0 is frame 1. With 370 columns, set 30 lies at
            // 2433 ms and has frame 60 + 1 = 61.
            const int frame = int(ms * 25 / 1000) + 1;
            graph->setRecalcStatus(frame, 1, i == 1 ? 1 : 3);
            graph->insert(setAt(ms, -12.0f + float(i % 20) / 2.0f, frame), -12.0f);
            graph->draw();
        }
        // Timecode jumps back into the history, and twenty steps are recalculated.
        for (int i = 30; i < 50; ++i) {
            const qint64 ms = stepTime(i, graph->getChartWidth(), range);
            const int frame = int(ms * 25 / 1000) + 1;
            graph->setRecalcStatus(frame, 1, 2);
            // The first pass stays between -12 and -2.5, so the constant -2 puts the recalculated
            // steps above the old trace, where they can be told apart.
            graph->insert(setAt(ms, -2.0f, frame), -12.0f);
            graph->draw();
        }
        QCOMPARE(graph->getDrawMode(), ChartGraph::DrawModeRecalc);
        const ChartGraph::Chart& trace = graph->getCharts().front();
        QCOMPARE(shownAt(*graph, graph->getScrollPosition() - 2, trace.lastY), trace.recalcColor);
    } else {
        feedSteps(*graph, 1, 45, range, -20.0f, 8.0f);
        if (feature == QLatin1String("stop marker")) {
            // After 45 steps of three columns the position is 135, so the marker is expected in
            // column 134.
            const int column = graph->getScrollPosition() - 1;
            graph->stop();
            // The pause of 3 s passes between stop and start, when it must not appear as a gap in
            // the trace.
            TestSupport::clockMicroseconds += 3000000;
            graph->start();
            graph->draw();
            // The marker is dashed, so row 1 may fall into a gap; row 3 is accepted as well.
            QVERIFY(shownAt(*graph, column, 1) == White || shownAt(*graph, column, 3) == White);
            feedSteps(*graph, 46, 45, range, -20.0f, 8.0f);
        } else {
            feedSteps(*graph, 46, 45, range, -20.0f, 8.0f);
        }
    }
    QUILLON_VERIFY_GOLDEN(InstrumentViewTest::goldenMismatch(graphPicture(), "chartgraph", NumericViewTest::tagName()));
}

void TestChartGraphPictures::scrollingKeepsOneTrace_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("narrow") << 200;
    QTest::newRow("medium") << 400;
    QTest::newRow("wide") << 600;
}

void TestChartGraphPictures::scrollingKeepsOneTrace()
{
    using namespace ChartGraphTest;
    QFETCH(int, width);
    Screen screen(0);
    ChartScene scene({LoudnessDataTypeShort}, ChartGraphStyleLine);
    auto graph = scene.graph(false, false, width);
    const int range = 10;
    graph->setTimerange(nullptr, LoudnessSet(), range, range, -1, -1);
    graph->start();
    graph->drawBackground();
    const int chartWidth = graph->getChartWidth();
    // Three chart widths: the buffer wraps at least once.
    feedSteps(*graph, 1, chartWidth, range, -30.0f, 10.0f);
    QVERIFY(graph->isGraphFull());
    // The comparison is made now but judged last, so a gap in the trace is reported with its
    // column before a general difference in the picture.
    const QString mismatch =
        InstrumentViewTest::goldenMismatch(graphPicture(width), "chartgraph", NumericViewTest::tagName() + "-scrolled");
    const uint32_t colour = graph->getCharts().front().color;
    const QPoint corner = onScreen(*graph, 0, 1);
    // A line trace must leave at least one pixel in each column. The columns of the newest step at
    // the right edge are not checked.
    for (int column = 0; column < chartWidth - StepWidth; ++column) {
        const int inked = InstrumentViewTest::countScreen(QRect(corner.x() + column, corner.y(), 1,
                                                                graph->getChartHeight()),
                                                          colour);
        QVERIFY2(inked > 0, qPrintable(QStringLiteral("column %1").arg(column)));
    }
    QUILLON_VERIFY_GOLDEN(mismatch);
}

void TestChartGraphPictures::verticalScreen()
{
    using namespace ChartGraphTest;
    Screen screen(1);
    // Makes sure that the screen is really rotated, or the test would only repeat the horizontal
    // case.
    QVERIFY(isVerticalScreen(g_screen_rotate));
    ChartScene scene({LoudnessDataTypeMomentary, LoudnessDataTypeTruePeak}, ChartGraphStyleBarOutlineOver);
    auto graph = scene.graph(true, true, GraphWidth, true);
    const int range = 10;
    graph->setTimerange(nullptr, LoudnessSet(), range, range, -1, -1);
    graph->start();
    graph->drawBackground();
    feedSteps(*graph, 1, 90, range, -20.0f, 8.0f);
    const ChartGraph::Chart& trace = graph->getCharts().back();
    // The row is calculated on the loudness scale, so the trace taken above has to be the one that
    // uses this scale and not the true-peak one.
    const int row = traceRow(loudnessScale(), sweepAt(90, -20.0f, 8.0f), graph->getChartHeight());
    QCOMPARE(trace.lastY, row);
    QCOMPARE(shownAt(*graph, graph->getScrollPosition() - 2, row), trace.color);
    QUILLON_VERIFY_GOLDEN(InstrumentViewTest::goldenMismatch(graphPicture(), "chartgraph", QStringLiteral("vertical")));
}

void TestChartGraphPictures::selectionOutline()
{
    using namespace ChartGraphTest;
    Screen screen(0);
    ChartScene scene({LoudnessDataTypeShort}, ChartGraphStyleLine);
    auto graph = scene.graph();
    graph->setTimerange(nullptr, LoudnessSet(), 10, 10, -1, -1);
    // The selection covers columns 40 to 99, with the end excluded, which makes it 60 columns
    // wide.
    graph->setTimeSelection(40, 100);
    graph->drawSelection();
    const int left = GraphX + graph->getScaleWidth() + 40;
    const int top = GraphY + graph->getChartTop();
    QCOMPARE(screenPixel(left, top + 50), White);
    // The right edge is the last selected column, 40 + 59 = 99. Both sides are probed 50 rows
    // down, away from the horizontal edges.
    QCOMPARE(screenPixel(left + 59, top + 50), White);
    QCOMPARE(screenPixel(left + 30, top), White);
    // Only the outline is drawn; the inside has to keep what the graph shows there.
    QVERIFY(screenPixel(left + 30, top + 50) != White);
    graph->clearSelection();
    // Clearing does not repaint the chart, so the old outline is painted over first. White pixels
    // found afterwards could only come from a selection that still exists.
    InstrumentViewTest::fillScreen(QRect(left, top, 60, graph->getChartHeight()), 0xff000000u);
    graph->drawSelection();
    QCOMPARE(InstrumentViewTest::countScreen(QRect(left, top, 60, graph->getChartHeight()), White), 0);
}

QUILLON_TEST(TestChartGraph)
QUILLON_TEST(TestChartGraphPictures)

#include "tst_chartgraph.moc"
