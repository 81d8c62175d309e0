#pragma once

#include "instrumentviewtest.h"
#include "measuringgroup.h"
#include "testsupport.h"

#include "application/loudnessthread.h"
#include "config/configmanager.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "instrument/chartgraphattribute.h"
#include "instrument/fieldattribute.h"
#include "instrument/chartinstrument.h"
#include "instrumentview/chartview.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <vector>

// A chart of the measuring group "Main" on the stepped clock, a log store that is the
// global one while the fixture lives, and the chart's view.
namespace ChartTest {

constexpr qint64 StartUs = 1700000000000000LL;
constexpr qint64 StartMs = StartUs / 1000;
constexpr int FirstFrame = 1000;
constexpr int FramesPerSet = 4;
const QString Main = QStringLiteral("Main");

// One run of the measurement: count sets 100 ms apart from startMs (after StartMs).
struct Run
{
    qint64 startMs = 0;
    int count = 0;
};

// Sets of the runs, each opened by a start event; every run but an open last one ends
// with a stop event. Frames count on by FramesPerSet from FirstFrame.
inline QList<LoudnessSet> cacheOf(const std::vector<Run>& runs, bool lastOpen = true)
{
    QList<LoudnessSet> sets;
    for (size_t r = 0; r < runs.size(); ++r) {
        for (int i = 0; i < runs[r].count; ++i) {
            LoudnessSet set;
            set.timestamp = quint64(StartMs + runs[r].startMs + qint64(i) * 100);
            set.frame = FirstFrame + FramesPerSet * int(sets.size());
            set.S = -23.0f + float(int(sets.size()) % 9);
            set.M400ms = set.S;
            set.I = -23.0f;
            if (i == 0)
                set.events |= 1;
            if (i == runs[r].count - 1 && (r + 1 < runs.size() || !lastOpen))
                set.events |= 2;
            sets.append(set);
        }
    }
    return sets;
}

class ChartFixture
{
public:
    explicit ChartFixture(bool timecode = false, const QString& standard = QStringLiteral("EBU"))
    {
        TestSupport::clockMicroseconds = StartUs;
        g_loudnessThread = &store;
        group = new MeasuringGroup(TestSupport::steppedClock, QStringLiteral("stereo"), standard);
        group->setObjectName(Main);
        g_configManager.addInstrumentGroup(group);
        if (LoudnessLoudnessType* type = group->standard())
            type->getTestTimeControlStartAttribute()->setValue(timecode ? TestTimeControlStartTimecodeRecalc
                                                                        : TestTimeControlStartManual);
        if (timecode)
            MeasuringGroup::addTimecodeGroup(TestSupport::steppedClock);
        chart = new ChartInstrument(group, TestSupport::steppedClock);
        group->addInstrument(chart);
    }
    ~ChartFixture()
    {
        view.reset();
        store.slotUnregisterAudioGroup(Main);
        // The groups must not find the store as they go.
        g_loudnessThread = nullptr;
        g_configManager.deleteInstrumentGroups();
    }
    ChartFixture(const ChartFixture&) = delete;
    ChartFixture& operator=(const ChartFixture&) = delete;

    // Only the graph rows of the types are shown.
    void showRows(const std::vector<LoudnessDataType>& types)
    {
        for (FieldAttribute* smart : chart->getGraphSmartAttributes())
            smart->setEnabled(false);
        const std::vector<ChartGraphAttribute*> graphs = chart->getChartGraphAttributes();
        const std::vector<FieldAttribute*> smart = chart->getGraphSmartAttributes();
        for (size_t k = 0; k < graphs.size() && k < smart.size(); ++k) {
            const bool on = std::find(types.begin(), types.end(), graphs[k]->getType()) != types.end();
            smart[k]->setEnabled(on);
        }
    }
    void registerGroup() { store.slotRegisterAudioGroup(group); }
    void feed(const QList<LoudnessSet>& sets)
    {
        for (qsizetype i = 0; i < sets.size(); i += 5)
            store.slotInsert(Main, sets.mid(i, 5), 0);
    }
    // The chart's view, made as the screen's rebuild does.
    ChartView* makeView(int x, int y, int width, int height)
    {
        view.reset();
        view.reset(dynamic_cast<ChartView*>(chart->createView(x, y, width, height)));
        return view.get();
    }

    LoudnessThread store;
    MeasuringGroup* group = nullptr;
    ChartInstrument* chart = nullptr;
    InstrumentViewTest::ViewPtr<ChartView> view;
};

} // namespace ChartTest
