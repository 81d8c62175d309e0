// The audio groups' share of a frame: updateAudioGroups before the painting and every
// group's step of the per-frame pass, for a preset of twelve audio groups.
#include "measuringgroup.h"

#include "config/configmanager.h"
#include "config/defines.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/iloudnesslogstore.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "hardware/board/boardcontroller.h"
#include "instrument/logginginstrument.h"

#include <QCoreApplication>
#include <QThread>

#include <benchmark/benchmark.h>

#include <mutex>

namespace {

qint64 s_clockUs = 1700000000000000LL;

qint64 benchClock()
{
    return s_clockUs;
}

// A store that answers every status question under a lock, as the log store does, and
// drops what it is sent; it serves the queued signals in its own thread.
class BenchLogStore : public ILoudnessLogStore
{
public:
    int getRecalculationStatus(const QString&, int) override
    {
        const std::lock_guard<std::mutex> locker(m_mutex);
        return 1;
    }
    void setStopEvent(const QString&) override {}
    void slotRegisterAudioGroup(AudioGroup*) override {}
    void slotUnregisterAudioGroup(QString) override {}
    void slotInsert(QString, QList<LoudnessSet>, int) override {}
    void slotResetLoudness(QString) override {}

private:
    std::mutex m_mutex;
};

// Twelve groups: with logging, a timecode group and eleven groups that log with
// recalculation; without, twelve measuring groups that log nothing.
void addGroups(bool logging)
{
    if (logging) {
        auto* timecode = new MeasuringGroup(benchClock, QStringLiteral("Timecode"), QString());
        timecode->setLtcWords(0x000001, 0x000200, 0x030004);
        g_configManager.addInstrumentGroup(timecode);
    }
    for (int i = logging ? 1 : 0; i < 12; ++i) {
        auto* group = new MeasuringGroup(benchClock);
        group->buildLoudnessOutputs();
        group->setLevelDb(-20.0f);
        group->setMomentaryWord(838860);
        if (logging) {
            group->standard()->getTestTimeControlStartAttribute()->setValue(TestTimeControlStartTimecodeRecalc);
            group->addLoggingInstrument(LoggingModeUsb);
        }
        g_configManager.addInstrumentGroup(group);
    }
}

void BM_audioGroupsFrame(benchmark::State& state)
{
    const bool logging = state.range(0) != 0;
    QThread storeThread;
    BenchLogStore store;
    store.moveToThread(&storeThread);
    storeThread.start();
    g_loudnessThread = &store;
    addGroups(logging);
    const QList<InstrumentGroup*> groups = g_configManager.getInstrumentGroups();
    for (auto _ : state) {
        s_clockUs += 16667;
        updateAudioGroups();
        for (InstrumentGroup* group : groups)
            static_cast<AudioGroup*>(group)->onVSync();
    }
    state.SetLabel(logging ? "us per frame, logging with recalculation" : "us per frame, measuring");
    g_configManager.deleteInstrumentGroups();
    g_loudnessThread = nullptr;
    storeThread.quit();
    storeThread.wait();
}
BENCHMARK(BM_audioGroupsFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_LOGGING_RULES", "default.debug=false");
    QCoreApplication app(argc, argv);
    initDefines();
    g_globalConfig->init(false);
    g_configManager.init();
    g_boardController.init();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    g_configManager.terminate();
    return 0;
}
