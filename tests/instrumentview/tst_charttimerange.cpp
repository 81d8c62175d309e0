/*
 * Checks how a chart's time window is chosen: by rounding, by stretching to the logged time, by
 * quick ranges, by single steps and by shifting or zooming a selection. The tests call the chart's
 * menu and button handlers and then compare the chart's own settings with the range its view took
 * over. Nearly all expectations build on the 60 s window that a new view gets when nothing is
 * logged, from which the quick ranges lead to 300 s and then 3600 s. Data tables hold the limits,
 * and the last test repeats some of the handlers with no view at all.
 */
#include "charttest.h"
#include "numericviewtest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "instrument/chartinstrument.h"
#include "instrumentview/chartgraph.h"
#include "instrumentview/chartview.h"

#include <QList>
#include <QTest>

namespace ChartTimeRangeTest {

using ChartTest::ChartFixture;
using InstrumentViewTest::Screen;

// 239 whole minutes, or 3 h 59 min.
constexpr int MaxRange = 14340;

// The chart's window from its operations: "<" and ">" shift, "+" and "-" zoom in and out,
// "=" applies the selection.
void runSelection(ChartInstrument* chart, const QString& operations)
{
    // The characters are applied from left to right, so "+>" narrows the selection before it moves
    // it. Characters without a case are skipped, and an empty string leaves the window as the menu
    // set it up.
    for (QChar operation : operations) {
        switch (operation.toLatin1()) {
        case '<':
            chart->onTimeShiftLeft();
            break;
        case '>':
            chart->onTimeShiftRight();
            break;
        case '+':
            chart->onTimeShiftZoomIn();
            break;
        case '-':
            chart->onTimeShiftZoomOut();
            break;
        case '=':
            chart->onTimeSelectZoom();
            break;
        default:
            break;
        }
    }
}

} // namespace ChartTimeRangeTest

// A slot with the suffix _data fills the table for the slot of the same name, which then runs once
// for every row. Each run builds its own fixture, so no window carries over from one row to the
// next.
class TestChartTimeRange : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { NumericViewTest::prepare(); }
    void cleanupTestCase() { g_configManager.terminate(); }
    void justify_data();
    void justify();
    void stretchToTheLoggedSpan_data();
    void stretchToTheLoggedSpan();
    void toggleCyclesQuickRanges();
    void timeSteps_data();
    void timeSteps();
    void selection_data();
    void selection();
    void mainMenu_data();
    void mainMenu();
    void modeWhileRunning();
    void withoutViewOnlySettingsChange();
};

void TestChartTimeRange::justify_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("justified");
    // Values below the minimum, zero and negative ones included, become 60. Others go up to the
    // next whole minute, as 61 does to 120.
    QTest::newRow("0") << 0 << 60;
    QTest::newRow("59") << 59 << 60;
    QTest::newRow("61") << 61 << 120;
    // Rounding up would give 14400, so the result is held at the maximum of 14340.
    QTest::newRow("14341") << 14341 << 14340;
    // A value that is already whole minutes comes back unchanged, even above the maximum.
    QTest::newRow("14400, whole minutes") << 14400 << 14400;
    QTest::newRow("-30") << -30 << 60;
}

void TestChartTimeRange::justify()
{
    using namespace ChartTimeRangeTest;
    QFETCH(int, seconds);
    QFETCH(int, justified);
    ChartTest::ChartFixture fixture;
    QCOMPARE(fixture.chart->getTimerangeMinimum(), 60);
    QCOMPARE(fixture.chart->getTimerangeMaximum(), ChartTimeRangeTest::MaxRange);
    QCOMPARE(fixture.chart->_justifyTimerange(seconds), justified);
}

void TestChartTimeRange::stretchToTheLoggedSpan_data()
{
    QTest::addColumn<int>("loggedSeconds");
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    // -1 means that nothing is fed and the group is not registered; the window is then the minimum
    // of one minute.
    QTest::newRow("empty store") << -1 << 60 << 0 << 1;
    // 9010 s round up to 151 min, which are 9060 s or 2 h 31 min.
    QTest::newRow("9010 s logged") << 9010 << 9060 << 2 << 31;
}

// The view's creation stretches the window, whatever the settings said.
void TestChartTimeRange::stretchToTheLoggedSpan()
{
    using namespace ChartTimeRangeTest;
    QFETCH(int, loggedSeconds);
    QFETCH(int, window);
    QFETCH(int, hours);
    QFETCH(int, minutes);
    InstrumentViewTest::Screen screen(0);
    ChartTest::ChartFixture fixture;
    // 1 h 5 min differs from both expected results, so the check proves that making the view
    // replaced the setting.
    fixture.chart->setTimerangeHour(1);
    fixture.chart->setTimerangeMinute(5);
    if (loggedSeconds >= 0) {
        fixture.registerGroup();
        // One set every 10 s.
        QList<LoudnessSet> sets = ChartTest::cacheOf({ChartTest::Run{0, 0}});
        // Only the first set has events 1. The logged seconds must be a multiple of 10, or the
        // last set would fall short of the span compared below; 9010 s need 902 sets.
        for (int s = 0; s <= loggedSeconds; s += 10) {
            LoudnessSet set;
            set.timestamp = quint64(ChartTest::StartMs + qint64(s) * 1000);
            set.events = s == 0 ? 1 : 0;
            sets.append(set);
        }
        fixture.feed(sets);
        QCOMPARE(fixture.store.getTimerange(ChartTest::Main), loggedSeconds);
    }
    // The sets have to be in the store by now, because it is the creation of the view that reads
    // the span and stretches the window.
    ChartView* view = fixture.makeView(10, 10, 600, 300);
    QCOMPARE(fixture.chart->getViewStart(), 0);
    QCOMPARE(fixture.chart->getViewEnd(), window);
    QCOMPARE(fixture.chart->getTimerangeHour(), hours);
    QCOMPARE(fixture.chart->getTimerangeMinute(), minutes);
    QCOMPARE(view->getTimeRange(), window);
    // Stretching again with an unchanged log must give the same window.
    fixture.chart->onStretch();
    QCOMPARE(fixture.chart->getViewEnd(), window);
}

void TestChartTimeRange::toggleCyclesQuickRanges()
{
    using namespace ChartTimeRangeTest;
    InstrumentViewTest::Screen screen(0);
    ChartTest::ChartFixture fixture;
    ChartView* view = fixture.makeView(10, 10, 600, 300);
    // The cycle is 5 min, 1 h, 1 min and then 5 min again. The new view stands at 60 s, so the
    // first toggle already changes the window.
    for (int expected : {300, 3600, 60, 300}) {
        fixture.chart->onToggleTimeRange();
        QCOMPARE(fixture.chart->getTimerangeHour() * 3600 + fixture.chart->getTimerangeMinute() * 60, expected);
        QCOMPARE(fixture.chart->getViewEnd(), expected);
        QCOMPARE(view->getTimeRange(), expected);
    }
}

void TestChartTimeRange::timeSteps_data()
{
    QTest::addColumn<int>("resolution");
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("newHours");
    QTest::addColumn<int>("newMinutes");
    // False where the step changes nothing, so that the view is not given a new window.
    QTest::addColumn<bool>("updated");
    const int min = ChartTimeResMin;
    const int hour = ChartTimeResHour;
    QTest::newRow("min: 1 h 55 +10") << min << 1 << 55 << 10 << 2 << 5 << true;
    QTest::newRow("min: 0 h 59 +1") << min << 0 << 59 << 1 << 1 << 0 << true;
    // Stepping ends at 3 h, well below the maximum of a stretched window: 2 h 55 plus 10 min would
    // be 3 h 5 and is cut to 3 h 0.
    QTest::newRow("min: 2 h 55 +10") << min << 2 << 55 << 10 << 3 << 0 << true;
    QTest::newRow("min: 1 h 5 -10") << min << 1 << 5 << -10 << 0 << 55 << true;
    QTest::newRow("min: 1 h 10 -10") << min << 1 << 10 << -10 << 1 << 0 << true;
    // Below the minimum the result is 1 min, not 0.
    QTest::newRow("min: 0 h 5 -10") << min << 0 << 5 << -10 << 0 << 1 << true;
    // The limit also takes the minutes away: 3 h 30 becomes 3 h 0.
    QTest::newRow("hour: 2 h 30 +1") << hour << 2 << 30 << 1 << 3 << 0 << true;
    QTest::newRow("hour: 0 h 30 +1") << hour << 0 << 30 << 1 << 1 << 30 << true;
    // An hour less would leave 0 h 0, so the minutes are raised to 1.
    QTest::newRow("hour: 1 h 0 -1") << hour << 1 << 0 << -1 << 0 << 1 << true;
    // With no hour to take away the minutes stay, and the step counts as no change.
    QTest::newRow("hour: 0 h 30 -1") << hour << 0 << 30 << -1 << 0 << 30 << false;
    QTest::newRow("min: 3 h +1") << min << 3 << 0 << 1 << 3 << 0 << false;
    QTest::newRow("min: 3 h +10") << min << 3 << 0 << 10 << 3 << 0 << false;
    QTest::newRow("hour: 3 h +1") << hour << 3 << 0 << 1 << 3 << 0 << false;
    QTest::newRow("min: 3 h -1") << min << 3 << 0 << -1 << 2 << 59 << true;
}

void TestChartTimeRange::timeSteps()
{
    using namespace ChartTimeRangeTest;
    QFETCH(int, resolution);
    QFETCH(int, hours);
    QFETCH(int, minutes);
    QFETCH(int, step);
    QFETCH(int, newHours);
    QFETCH(int, newMinutes);
    QFETCH(bool, updated);
    InstrumentViewTest::Screen screen(0);
    ChartTest::ChartFixture fixture;
    ChartView* view = fixture.makeView(10, 10, 600, 300);
    ChartInstrument* chart = fixture.chart;
    // The setters alone do not touch the view; it still shows 60 s until one of the handlers below
    // runs.
    chart->setTimeResolution(ChartTimeResolution(resolution));
    chart->setTimerangeHour(hours);
    chart->setTimerangeMinute(minutes);
    switch (step) {
    case 1:
        chart->onTimeInc1();
        break;
    case -1:
        chart->onTimeDec1();
        break;
    case 10:
        chart->onTimeInc10();
        break;
    // The only value left in the table is -10.
    default:
        chart->onTimeDec10();
        break;
    }
    QCOMPARE(chart->getTimerangeHour(), newHours);
    QCOMPARE(chart->getTimerangeMinute(), newMinutes);
    const int window = newHours * 3600 + newMinutes * 60;
    // A refused step leaves the 60 s from the creation of the view, although the settings say
    // something else, such as 3 h.
    QCOMPARE(view->getTimeRange(), updated ? window : 60);
    QCOMPARE(chart->getViewEnd(), updated ? window : 60);
    chart->onTimerange();
    // The handler switches between the two resolutions, whose values are 0 and 1: 1 - resolution
    // is the other one.
    QCOMPARE(int(chart->getTimeResolution()), 1 - resolution);
}

void TestChartTimeRange::selection_data()
{
    QTest::addColumn<QString>("operations");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    // From the window 0 .. 3600 s selected whole; the big step is 10 min.
    QTest::newRow("nothing") << "" << 0 << 3600 << 0 << 3600;
    QTest::newRow("whole window left stops at 0") << "<" << 0 << 3600 << 0 << 3600;
    // A selection as wide as the window moves by its whole length, here 3600 s, and not by the big
    // step.
    QTest::newRow("whole window right") << ">" << 3600 << 7200 << 3600 << 3600;
    // The third shift would end at 14400, so the window stops at 14340 - 3600 = 10740 and the
    // fourth changes nothing.
    QTest::newRow("whole window stops at the maximum") << ">>>>" << 10740 << 14340 << 10740 << 3600;
    QTest::newRow("zoom in by a step on each side") << "+" << 0 << 3600 << 600 << 2400;
    QTest::newRow("zoom in to two steps") << "++" << 0 << 3600 << 1200 << 1200;
    // At 1200 s a step from both sides would leave nothing, so the start stays and only the length
    // drops to 600.
    QTest::newRow("two steps zoom in to one") << "+++" << 0 << 3600 << 1200 << 600;
    QTest::newRow("narrower than two steps stays") << "++++" << 0 << 3600 << 1200 << 600;
    // There is no room to the left of 0, so the length grows by one step only, and the window
    // widens with it to 4200.
    QTest::newRow("zoom out from 0 grows to the right") << "-" << 0 << 4200 << 0 << 4200;
    QTest::newRow("zoom out elsewhere grows both sides") << "+-" << 0 << 3600 << 0 << 3600;
    // The window grows by two steps to 4800 s and has to end at 14340, hence the start at 9540.
    // The selection keeps its place and length.
    QTest::newRow("zoom out at the maximum") << ">>>>-" << 9540 << 14340 << 10740 << 3600;
    // The selection moves by one step, from 600 to 1200, and ends at 3600, just inside the window.
    QTest::newRow("narrow selection moves alone") << "+>" << 0 << 3600 << 1200 << 2400;
    // The second step ends the selection at 1800 + 2400 = 4200, 600 s past the window, so the
    // window follows by 600.
    QTest::newRow("narrow selection drags the window") << "+>>" << 600 << 4200 << 1800 << 2400;
    QTest::newRow("narrow selection stops at 0") << "+<<<" << 0 << 3600 << 0 << 2400;
    // Applying makes the selection of 600 to 3000 the new window.
    QTest::newRow("apply") << "+=" << 600 << 3000 << 600 << 2400;
}

void TestChartTimeRange::selection()
{
    using namespace ChartTimeRangeTest;
    QFETCH(QString, operations);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    InstrumentViewTest::Screen screen(0);
    ChartTest::ChartFixture fixture;
    ChartView* view = fixture.makeView(10, 10, 600, 300);
    ChartInstrument* chart = fixture.chart;
    // From 60 s by way of 300 s to 3600 s, the window the table starts from.
    chart->onToggleTimeRange();
    chart->onToggleTimeRange();
    chart->onTimeSelectMenu();
    QCOMPARE(chart->getControlbarPage(), 2);
    QCOMPARE(chart->getChartMode(), ChartModeFrozen);
    // In minutes: a window of one hour has 10 min steps, the 600 s by which the operations work.
    QCOMPARE(view->getScaleStepBig(), 10);
    ChartTimeRangeTest::runSelection(chart, operations);
    QCOMPARE(chart->getViewStart(), start);
    QCOMPARE(chart->getViewEnd(), end);
    QCOMPARE(chart->getSelectionStart(), selectionStart);
    QCOMPARE(chart->getSelectionLength(), selectionLength);
    QCOMPARE(view->getTimeRange(), end - start);
    QVERIFY(view->getChartGraph()->isSelectionShown());
}

void TestChartTimeRange::mainMenu_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("window");
    // Leaving the time selection stretches to the log, which is empty here and gives 60 s. Leaving
    // the time range page keeps the hour set before.
    QTest::newRow("from the time selection: stretched") << 2 << 60;
    QTest::newRow("from the time range: the last window") << 1 << 3600;
}

void TestChartTimeRange::mainMenu()
{
    using namespace ChartTimeRangeTest;
    QFETCH(int, page);
    QFETCH(int, window);
    InstrumentViewTest::Screen screen(0);
    ChartTest::ChartFixture fixture;
    ChartView* view = fixture.makeView(10, 10, 600, 300);
    ChartInstrument* chart = fixture.chart;
    chart->onToggleTimeRange();
    chart->onToggleTimeRange();
    if (page == 2) {
        chart->onTimeSelectMenu();
        // Moves the window to 3600 .. 7200 first, so that going back has a shifted window to undo.
        chart->onTimeShiftRight();
    } else {
        chart->onTimerangeMenu();
    }
    QCOMPARE(chart->getChartMode(), ChartModeFrozen);
    chart->onMainMenu();
    QCOMPARE(chart->getControlbarPage(), 0);
    QCOMPARE(chart->getChartMode(), ChartModeLive);
    QVERIFY(!view->getChartGraph()->isSelectionShown());
    QCOMPARE(view->getTimeRange(), window);
    // Only the length is compared with the table, not where the window starts.
    QCOMPARE(chart->getViewEnd() - chart->getViewStart(), window);
    chart->onLoudnessMenu();
    QCOMPARE(chart->getControlbarPage(), 3);
}

// While running the view freezes and thaws with the chart.
void TestChartTimeRange::modeWhileRunning()
{
    using namespace ChartTimeRangeTest;
    InstrumentViewTest::Screen screen(0);
    ChartTest::ChartFixture fixture;
    ChartView* view = fixture.makeView(10, 10, 600, 300);
    ChartInstrument* chart = fixture.chart;
    ChartGraph* graph = view->getChartGraph();
    chart->start();
    QCOMPARE(graph->getDrawMode(), ChartGraph::DrawModeRunning);
    chart->onTimerangeMenu();
    QCOMPARE(chart->getChartMode(), ChartModeFrozen);
    QCOMPARE(graph->getDrawMode(), ChartGraph::DrawModeFrozen);
    // Setting the mode the chart already has must not thaw the graph.
    chart->_setMode(ChartModeFrozen, true);
    QCOMPARE(graph->getDrawMode(), ChartGraph::DrawModeFrozen);
    chart->onMainMenu();
    QCOMPARE(chart->getChartMode(), ChartModeLive);
    QCOMPARE(graph->getDrawMode(), ChartGraph::DrawModeRunning);
    chart->onClearChart();
    QCOMPARE(graph->getScrollPosition(), 0);
}

// Neither a screen nor a view exists here, so the handlers have only the chart's own values to
// work on.
void TestChartTimeRange::withoutViewOnlySettingsChange()
{
    using namespace ChartTimeRangeTest;
    ChartTest::ChartFixture fixture;
    ChartInstrument* chart = fixture.chart;
    chart->setTimerangeMinute(30);
    chart->onTimeInc1();
    QCOMPARE(chart->getTimerangeMinute(), 31);
    // The cycle starts at 5 min whatever was set by hand, here 31 min.
    chart->onToggleTimeRange();
    QCOMPARE(chart->getTimerangeMinute(), 5);
    // From here on nothing may move the window: its end is still the 300 s of the toggle after the
    // shift, the return to the main menu, the automatic range and the clearing.
    chart->onTimeSelectMenu();
    chart->onTimeShiftRight();
    chart->onMainMenu();
    chart->_setTimerangeAuto(true);
    chart->onClearChart();
    QCOMPARE(chart->getChartMode(), ChartModeLive);
    QCOMPARE(chart->getViewEnd(), 300);
}

QUILLON_TEST(TestChartTimeRange)

#include "tst_charttimerange.moc"
