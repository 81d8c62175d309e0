/*
 * Drives a chart through start, stop, reset, freezing and the loss of its view, and checks the run
 * time, the window and what lands in the graph. Time is the shared test clock, moved by hand or in
 * frames of 20 ms, so the expected seconds follow exactly from the calls. The insertion test runs
 * the measuring group frame by frame, because a set has to be pending in the group before the
 * chart's update can take it. In every test the view is made before the chart starts.
 */
#include "charttest.h"
#include "numericviewtest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/loudnesstype/loudnessloudnesstype.h"
#include "instrument/chartinstrument.h"
#include "instrumentview/chartgraph.h"
#include "instrumentview/chartview.h"
#include "datamodel/attribute.h"
#include "menubase/action.h"

#include <QTest>

namespace ChartRecorderTest {

using ChartTest::ChartFixture;
using ChartTest::StartMs;
using ChartTest::StartUs;
using InstrumentViewTest::Screen;

// The test clock counts microseconds, so 5500 ms adds 5500000.
void advanceMs(qint64 ms)
{
    TestSupport::clockMicroseconds += ms * 1000;
}

// One frame of the group: the clock moves on 20 ms, then its update and per-frame step.
void frame(MeasuringGroup* group)
{
    // The clock moves first, so that both group steps run at the new time.
    advanceMs(20);
    group->update(false);
    group->onVSync();
}

// Frames until the group has a set pending for the chart (at most 100 frames).
bool frameUntilPending(MeasuringGroup* group)
{
    // A new set is recognised by a changed timestamp of the last loudness. The limit of 100 frames
    // is 2 s of clock time; after that the caller's QVERIFY fails instead of the loop running on.
    const quint64 before = group->getLastLoudness().timestamp;
    for (int i = 0; i < 100; ++i) {
        frame(group);
        if (group->getLastLoudness().timestamp != before)
            return true;
    }
    return false;
}

} // namespace ChartRecorderTest

// Qt Test calls initTestCase first and cleanupTestCase last, with the other slots in declared
// order between them. The .moc include at the end is needed because the Q_OBJECT class stands in a
// .cpp file.
class TestChartRecorder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { NumericViewTest::prepare(); }
    void cleanupTestCase() { g_configManager.terminate(); }
    void runTimeFollowsStartStopAndReset();
    void timecodeChartKeepsStampZero();
    void stopWhileFrozen_data();
    void stopWhileFrozen();
    void updateInsertsOnlyConsumedSets();
    void recalculationReachesTheGraph();
    void viewGoneLeavesTheChartAlone();
};

void TestChartRecorder::runTimeFollowsStartStopAndReset()
{
    using namespace ChartRecorderTest;
    // Declared before the fixture, the screen is destroyed after it, so the fixture and its view
    // go while the screen still stands.
    InstrumentViewTest::Screen screen(0);
    ChartTest::ChartFixture fixture;
    fixture.makeView(10, 10, 600, 300);
    ChartInstrument* chart = fixture.chart;
    chart->start();
    QVERIFY(chart->isRunning());
    QCOMPARE(chart->getStartTimestamp(), StartMs);
    QVERIFY(chart->getStartAction()->isDimmed());
    advanceMs(5500);
    // Whole seconds, cut off: 5.5 s gives 5.
    QCOMPARE(chart->getTimeRunning(), 5);
    chart->stop();
    QVERIFY(!chart->isRunning());
    QVERIFY(chart->getStopAction()->isDimmed());
    // The pause does not count: 5.5 s before it and 2 s after it make 7.5 s, shown as 7.
    advanceMs(10000);
    QCOMPARE(chart->getTimeRunning(), 5);
    chart->start();
    advanceMs(2000);
    QCOMPARE(chart->getTimeRunning(), 7);
    chart->resetLoudness();
    // The new start is clock time with the pause included: 5500 + 10000 + 2000 = 17500 ms.
    QCOMPARE(chart->getStartTimestamp(), StartMs + 17500);
    QCOMPARE(chart->getTimeRunning(), 0);
    QVERIFY(chart->isRunning());
}

void TestChartRecorder::timecodeChartKeepsStampZero()
{
    using namespace ChartRecorderTest;
    InstrumentViewTest::Screen screen(0);
    ChartTest::ChartFixture fixture(true);
    fixture.makeView(10, 10, 600, 300);
    ChartInstrument* chart = fixture.chart;
    QVERIFY(chart->usesTimecode());
    QCOMPARE(chart->getTimecodeFramerate(), 25.0f);
    chart->start();
    advanceMs(3000);
    chart->resetLoudness();
    chart->stop();
    // On timecode the start stamp stays 0 through start, reset and stop, although the clock has
    // moved 3 s.
    QCOMPARE(chart->getStartTimestamp(), qint64(0));
}

void TestChartRecorder::stopWhileFrozen_data()
{
    QTest::addColumn<bool>("autoResize");
    QTest::newRow("auto stretch") << true;
    QTest::newRow("no auto stretch") << false;
}

// The frozen window is redrawn from the cache; with auto stretch the window then covers
// the logged time.
void TestChartRecorder::stopWhileFrozen()
{
    using namespace ChartRecorderTest;
    QFETCH(bool, autoResize);
    InstrumentViewTest::Screen screen(0);
    ChartTest::ChartFixture fixture;
    fixture.registerGroup();
    ChartView* view = fixture.makeView(10, 10, 600, 300);
    ChartInstrument* chart = fixture.chart;
    // The attribute is looked up by name. If no name matched, the value would stay the same for
    // both data rows and the check after the loop would fail for one of them.
    for (Attribute* attribute : chart->getAttributes()) {
        if (attribute->getName() == QStringLiteral("AutoResize"))
            attribute->initByString(autoResize ? QStringLiteral("1") : QStringLiteral("0"));
    }
    QCOMPARE(chart->getAutoResize(), autoResize);
    // The first quick range is 5 min, which is the window the row without auto stretch must still
    // have at the end.
    chart->onToggleTimeRange();
    chart->start();
    chart->onTimerangeMenu();
    QCOMPARE(view->getChartGraph()->getDrawMode(), ChartGraph::DrawModeFrozen);
    // 1300 sets 100 ms apart span about 130 s; rounded up to whole minutes this is the 180 s
    // expected with auto stretch.
    fixture.feed(ChartTest::cacheOf({ChartTest::Run{0, 1300}}));
    advanceMs(130000);
    chart->stop();
    QCOMPARE(chart->getChartMode(), ChartModeFrozen);
    // The replay leaves the graph drawing.
    QVERIFY(view->getChartGraph()->getScrollPosition() > 0);
    QCOMPARE(chart->getViewEnd(), autoResize ? 180 : 300);
    QCOMPARE(view->getTimeRange(), autoResize ? 180 : 300);
    QCOMPARE(chart->getTimerangeMinute(), autoResize ? 3 : 5);
}

// A frame without a set handed over adds nothing to the graph.
void TestChartRecorder::updateInsertsOnlyConsumedSets()
{
    using namespace ChartRecorderTest;
    InstrumentViewTest::Screen screen(0);
    ChartTest::ChartFixture fixture;
    MeasuringGroup* group = fixture.group;
    group->buildLoudnessOutputs();
    ChartView* view = fixture.makeView(10, 10, 600, 300);
    ChartInstrument* chart = fixture.chart;
    ChartGraph* graph = view->getChartGraph();
    group->start(true);
    QVERIFY(chart->isRunning());
    const auto collected = [graph] { return graph->getCharts().front().values.size(); };
    chart->update();
    QCOMPARE(collected(), size_t(0));
    QVERIFY(frameUntilPending(group));
    // Takes the pending sets away before the chart can, so its next update finds nothing to
    // insert.
    while (group->insertLoudness()) {
    }
    chart->update();
    QCOMPARE(collected(), size_t(0));
    QVERIFY(frameUntilPending(group));
    chart->update();
    QCOMPARE(collected(), size_t(1));
    // The set was consumed by the update before, so a second update in the same frame must not
    // insert it again.
    chart->update();
    QCOMPARE(collected(), size_t(1));
    // Opening the time range menu freezes the chart; a set that becomes pending now must not reach
    // the graph.
    chart->onTimerangeMenu();
    QVERIFY(frameUntilPending(group));
    chart->update();
    QCOMPARE(collected(), size_t(1));
    group->stop();
}

void TestChartRecorder::recalculationReachesTheGraph()
{
    using namespace ChartRecorderTest;
    InstrumentViewTest::Screen screen(0);
    ChartTest::ChartFixture fixture(true);
    ChartView* view = fixture.makeView(10, 10, 600, 300);
    ChartGraph* graph = view->getChartGraph();
    fixture.chart->start();
    // Puts the graph on hold directly, so that the return to running can only come from the
    // chart's startRecalc.
    graph->setRecalcStatus(100, 3, 0);
    QCOMPARE(graph->getDrawMode(), ChartGraph::DrawModeRecalcHold);
    fixture.chart->startRecalc();
    QCOMPARE(graph->getDrawMode(), ChartGraph::DrawModeRunning);
}

// The screen deletes the view; the chart's steps then find none.
void TestChartRecorder::viewGoneLeavesTheChartAlone()
{
    using namespace ChartRecorderTest;
    InstrumentViewTest::Screen screen(0);
    ChartTest::ChartFixture fixture;
    fixture.makeView(10, 10, 600, 300);
    fixture.chart->start();
    fixture.view.reset();
    QVERIFY(!fixture.chart->getView());
    // Without a view stop() does not end the run, which is why the last check expects the chart to
    // be running still.
    fixture.chart->stop();
    fixture.chart->update();
    fixture.chart->onToggleTimeRange();
    QVERIFY(fixture.chart->isRunning());
}

QUILLON_TEST(TestChartRecorder)

#include "tst_chartrecorder.moc"
