/*
 * Checks a horizontal history strip by feeding it loudness sets and reading back its state and its
 * pixels. History reaches the strip in two ways: a replay, where setTimerange gets a LoggingGroup
 * with a cache of sets, and live input, where start comes before insert and draw. The pixel checks
 * rest on the helpers in ChartBarTest, which turn a history column into a screen position from the
 * constants at the top. The strips are built on rows of a chart fixture or on a hand-made row, and
 * take their time from the stepped test clock.
 */
#include "charttest.h"
#include "numericviewtest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "application/loudnessthread.h"
#include "config/schemecolor.h"
#include "datamodel/data.h"
#include "instrument/chartbarattribute.h"
#include "instrument/chartinstrument.h"
#include "instrumentview/chartbar.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QTest>

#include <algorithm>
#include <memory>

namespace ChartBarTest {

using ChartTest::ChartFixture;
using ChartTest::StartMs;
using InstrumentViewTest::Screen;

constexpr int BarX = 20;
constexpr int BarY = 40;
constexpr int BarHeight = 30;
constexpr int LabelWidth = 40;
// 180 history columns over 60 s: one 3-column step per second.
constexpr int BarWidth = LabelWidth + 182;
constexpr int RangeSeconds = 60;
constexpr uint32_t White = 0xFFFFFFFFu;

// Returns the first row that shows the given reading, or null if the chart has none. The strips
// are built directly on the returned row, so the tests declare the fixture before the strip and
// the strip is destroyed first.
ChartBarAttribute* rowOf(ChartInstrument* chart, LoudnessDataType type)
{
    for (ChartBarAttribute* bar : chart->getBarAttributes()) {
        if (bar->getLoudnessType() == type)
            return bar;
    }
    return nullptr;
}

// The short-term row's strip, placed by the clock.
std::unique_ptr<ChartBar> shortTermStrip(ChartInstrument* chart)
{
    return std::make_unique<ChartBar>(BarX, BarY, BarWidth, BarHeight, LabelWidth, false, 0.0f, 0.0f, 5,
                                      rowOf(chart, LoudnessDataTypeShort), TestSupport::steppedClock);
}

// The screen column of a history column while the strip is not full.
int screenColumn(const ChartBar& bar, int column)
{
    // The history lies at the right end of the strip, inside a frame one pixel wide. With a bar
    // width of 182, column 0 is at 20 + 222 - 182 + 1 = 61 and column 119 at 180.
    return BarX + BarWidth - bar.getBarWidth() + 1 + column;
}

int rowMiddle(const ChartBar& bar)
{
    // The bar is centred in the strip's height, so half the leftover height comes before half the
    // bar.
    return BarY + (BarHeight - bar.getBarHeight()) / 2 + bar.getBarHeight() / 2;
}

} // namespace ChartBarTest

class TestChartBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { NumericViewTest::prepare(); }
    void cleanupTestCase() { g_configManager.terminate(); }
    void labelText_data();
    void labelText();
    void zonesAndStopMarker();
    void everyStopAddsOnlyItsOwnRun();
    void sampleRateMessage_data();
    void sampleRateMessage();
    void frozenStripCollectsNothing();
    void narrowStripRecordsNothing();
};

void TestChartBar::labelText_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::newRow("short") << "LRA" << "LRA:";
    QTest::newRow("two") << "TP" << "TP:";
    // A label too wide for the 40-pixel label area is cut to its first letter and dots, and the
    // colon stays.
    QTest::newRow("long") << "Integrated" << "I...:";
}

void TestChartBar::labelText()
{
    using namespace ChartBarTest;
    QFETCH(QString, label);
    QFETCH(QString, text);
    InstrumentViewTest::Screen screen(0);
    Data owner;
    ChartBarAttribute attribute(&owner, QStringLiteral("Row"), label, LoudnessDataTypeShort, true, -1.0f, 1.0f);
    ChartBar bar(0, 0, 200, 30, 40, false, 0.0f, 0.0f, 1, &attribute, TestSupport::steppedClock);
    QCOMPARE(bar.getLabelText(), text);
    QVERIFY(ChartBar::getBarOffset(200, 30, label) > 3);
}

// Ten seconds in each zone of the true-peak row, replayed from a cache that ends with a
// stop: four colour blocks, then the white dashed marker.
void TestChartBar::zonesAndStopMarker()
{
    using namespace ChartBarTest;
    InstrumentViewTest::Screen screen(0);
    ChartTest::ChartFixture fixture;
    ChartBarAttribute* row = rowOf(fixture.chart, LoudnessDataTypeTruePeak);
    QVERIFY(row);
    const float high = row->getToleranceRangeHigh();
    // The low tolerance of this row is stored relative to the high one, so adding both gives the
    // absolute limit.
    const float low = row->getToleranceRangeLow() + high;
    const float over = high + 2.0f;
    // One value per zone: 3 below the lower limit, midway between the limits, 1 above the upper
    // limit, and 1 above the over limit.
    const float zoneValues[] = {low - 3.0f, (low + high) / 2.0f, high + 1.0f, over + 1.0f};
    ChartBar bar(BarX, BarY, BarWidth, BarHeight, LabelWidth, false, 0.0f, over, 5, row, TestSupport::steppedClock);
    QCOMPARE(bar.getBarWidth() - 2, 180);
    LoggingGroup entry;
    for (int i = 0; i <= 400; ++i) {
        LoudnessSet set;
        const qint64 ms = qint64(i) * 100;
        set.timestamp = quint64(StartMs + ms);
        // Subtracting 1 ms puts the set on a boundary into the zone that ends there: 10000 ms
        // gives 9999 / 10000 = 0, and 10100 ms gives 1. The last set, at 40000 ms, still gives 3.
        set.TP = zoneValues[std::min(3, int(std::max<qint64>(0, ms - 1) / 10000))];
        // Event 1 is a start and 2 a stop, so the cache holds exactly one closed run of 40 s.
        set.events = i == 0 ? 1 : (i == 400 ? 2 : 0);
        entry.cache.append(set);
    }
    bar.setTimerange(&entry, entry.cache.last(), RangeSeconds, RangeSeconds, 0, int(entry.cache.size()));
    // 40 s at 3 columns per second are 120 columns. The stop then moves the time offset on by the
    // length of its run, 40000 ms.
    QCOMPARE(bar.getScrollPosition(), 120);
    QCOMPARE(bar.getTimeOffset(), qint64(40000));
    InstrumentViewTest::fillScreen(QRect(0, 0, 300, 120), getSM502SchemeColor(SchemeColor1));
    bar.draw();
    const QImage picture = InstrumentViewTest::logicalScreen().copy(0, 20, 300, 80);
    QVERIFY(InstrumentViewTest::saveArtifact(picture.scaled(picture.size() * 3), "TestChartBar",
                                             QStringLiteral("zones")));
    const int y = rowMiddle(bar);
    const int colours[] = {row->getNormalColorIndex(), row->getOperationColorIndex(), row->getOverColorIndex(),
                           row->getInvalidColorIndex()};
    for (int zone = 0; zone < 4; ++zone) {
        // Ten seconds fill 30 columns, so the probes at columns 15, 45, 75 and 105 hit the middle
        // of the four blocks.
        const uint32_t shown = InstrumentViewTest::screenPixel(screenColumn(bar, zone * 30 + 15), y);
        QCOMPARE(shown, getSM502InstrumentColor(colours[zone]));
    }
    int white = 0;
    for (int row = BarY; row < BarY + BarHeight; ++row)
        white += InstrumentViewTest::screenPixel(screenColumn(bar, 119), row) == White ? 1 : 0;
    // The marker sits in the last recorded column, 119. Being dashed, it must show several white
    // pixels but fewer than the full bar height.
    QVERIFY(white > 4);
    QVERIFY(white < bar.getBarHeight());
    // The area was filled with the background colour before drawing, so a smaller count proves
    // that the label was painted.
    QVERIFY(InstrumentViewTest::countScreen(QRect(BarX, BarY, LabelWidth, BarHeight),
                                            getSM502SchemeColor(SchemeColor1))
            < LabelWidth * BarHeight);
}

// A replayed stop that no start follows: the time up to the next stop counts once.
void TestChartBar::everyStopAddsOnlyItsOwnRun()
{
    using namespace ChartBarTest;
    InstrumentViewTest::Screen screen(0);
    ChartTest::ChartFixture fixture;
    const std::unique_ptr<ChartBar> strip = shortTermStrip(fixture.chart);
    ChartBar& bar = *strip;
    LoggingGroup entry;
    for (int i = 0; i <= 200; ++i) {
        LoudnessSet set;
        set.timestamp = quint64(StartMs + qint64(i) * 100);
        // A start at 0 s, then stops at 10 s and 20 s with no start between them.
        set.events = i == 0 ? 1 : (i % 100 == 0 ? 2 : 0);
        entry.cache.append(set);
    }
    bar.setTimerange(&entry, entry.cache.last(), RangeSeconds, RangeSeconds, 0, int(entry.cache.size()));
    // The stops add 10 s each. If the second one counted from the start again, the offset would be
    // 30000.
    QCOMPARE(bar.getTimeOffset(), qint64(20000));
}

void TestChartBar::sampleRateMessage_data()
{
    QTest::addColumn<int>("range");
    QTest::addColumn<bool>("message");
    // 180 columns: a step of 3 columns is range / 60 seconds.
    QTest::newRow("a step of 167 ms") << 10 << false;
    QTest::newRow("a step of 83 ms") << 5 << true;
}

void TestChartBar::sampleRateMessage()
{
    using namespace ChartBarTest;
    QFETCH(int, range);
    QFETCH(bool, message);
    InstrumentViewTest::Screen screen(0);
    ChartTest::ChartFixture fixture;
    const std::unique_ptr<ChartBar> strip = shortTermStrip(fixture.chart);
    ChartBar& bar = *strip;
    // The capture begins after the strip is built, so it holds what setTimerange prints and
    // nothing from the constructor.
    TestSupport::StdoutCapture capture;
    bar.setTimerange(nullptr, LoudnessSet(), range, range, 0, 0);
    QCOMPARE(capture.text().contains(QStringLiteral("not sufficient for rendering frequency")), message);
}

void TestChartBar::frozenStripCollectsNothing()
{
    using namespace ChartBarTest;
    InstrumentViewTest::Screen screen(0);
    ChartTest::ChartFixture fixture;
    const std::unique_ptr<ChartBar> strip = shortTermStrip(fixture.chart);
    ChartBar& bar = *strip;
    bar.setTimerange(nullptr, LoudnessSet(), RangeSeconds, RangeSeconds, 0, 0);
    bar.start();
    bar.freeze();
    // The same set is offered twice: refused while frozen, then accepted as a step after unfreeze.
    // This shows that the refusal comes from freezing and not from the set's time.
    QVERIFY(!bar.insert(-20.0f, StartMs + 5000, 0));
    bar.unfreeze();
    QVERIFY(bar.insert(-20.0f, StartMs + 5000, 0));
    QVERIFY(bar.draw());
    bar.stop();
    QCOMPARE(bar.getDrawMode(), ChartBar::DrawModeIdle);
}

// Strips without room for history, in both formats, draw and record nothing.
void TestChartBar::narrowStripRecordsNothing()
{
    using namespace ChartBarTest;
    for (int format : {0, 1}) {
        InstrumentViewTest::Screen screen(format);
        ChartTest::ChartFixture fixture;
        ChartBarAttribute* row = rowOf(fixture.chart, LoudnessDataTypeShort);
        // A width of 42 leaves 2 pixels beside the label, and the frame takes both, so there are
        // no history columns.
        for (int width : {1, LabelWidth + 2}) {
            ChartBar bar(BarX, BarY, width, 1, LabelWidth, false, 0.0f, 0.0f, 5, row, TestSupport::steppedClock);
            bar.setTimerange(nullptr, LoudnessSet(), RangeSeconds, RangeSeconds, 0, 0);
            bar.start();
            QVERIFY(!bar.insert(-20.0f, StartMs + 50000, 0));
            bar.draw();
        }
        ChartBar wide(BarX, BarY, BarWidth, BarHeight, LabelWidth, true, 0.0f, 0.0f, 5, row,
                      TestSupport::steppedClock);
        wide.setTimerange(nullptr, LoudnessSet(), RangeSeconds, RangeSeconds, 0, 0);
        wide.start();
        wide.setRecalcStatus(10, 2, 2);
        // 1999 sets at 100 ms cover almost 200 s, over three times the 60 s range, so the strip
        // has to scroll while a recalculation status is set.
        for (int i = 1; i < 2000; ++i)
            wide.insert(-20.0f, StartMs + i * 100, i);
        wide.draw();
    }
}

QUILLON_TEST(TestChartBar)

#include "tst_chartbar.moc"
