/*
 * Checks how the loudness range, SPL sum and monitoring instruments attach to the DSP programs and
 * what they make the device receive. A holder builds a group, installs a scripted device, runs one
 * configuration pass and keeps the instrument for the test. Results are then followed both ways:
 * from words in program memory up to the instrument, and from level settings down to the last
 * downmix block written. Monitoring levels, the SDI switch and the demo mode are global, so
 * settings that the set-up depends on go in before the holder is built, and they are put back
 * afterwards or before the next test.
 */
#include "dspdevicelog.h"
#include "dsptest.h"
#include "testregistry.h"

#include "config/globalconfig.h"
#include "dsp/lraoutputdata.h"
#include "dsp/ppmdsp.h"
#include "dsp/sploutputdata.h"
#include "dsp/spldsp.h"
#include "instrument/lrainstrument.h"
#include "instrument/monitoringinstrument.h"
#include "instrument/splsuminstrument.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

namespace SumMeterSetupsTest {

using namespace DspTest;

// An instrument of a group placed on fresh programs and set up as the screen's rebuild
// does; the simulation is off so that result words stay as written. The device goes
// before the group.
template <class T>
struct ConfiguredInstrument
{
    // Members are initialised in the order declared below: the old demo mode is saved, the group
    // is made and the device is installed, all before this body runs the pass.
    explicit ConfiguredInstrument(const QString& standard, const QString& mode = QStringLiteral("stereo"))
        : group(makeGroup(mode, true, standard))
    {
        instrument = new T(group.get());
        group->addInstrument(instrument);
        // The controller's pass is opened and the group set up before the instrument takes part.
        // startDspConfig() then drops the instrument's old outputs and setupDsp() attaches new
        // ones; a repeat without startDspConfig() adds to the old ones, as the SPL sum test shows.
        g_dspController.startConfig();
        g_dspController.setupAudioGroup(group.get());
        instrument->startDspConfig();
        instrument->setupDsp();
        g_DemoModus = 0;
    }
    // A failed QVERIFY or QCOMPARE returns from the test early; restoring in the destructor covers
    // that path too.
    ~ConfiguredInstrument() { g_DemoModus = demoModus; }

    const int demoModus = g_DemoModus;
    std::unique_ptr<AudioGroup> group;
    InstalledDevice installed;
    T* instrument = nullptr;
};

// The two gain words of the last downmix block sent.
std::pair<int, int> downmixGainWords(const ScriptedHardwareDevice& device)
{
    const std::vector<int> words = lastWrite(device, PpmDsp::DownmixCommand);
    // The gains are words 1 and 2. A shorter block gives {-1, -1}, which no expected pair equals,
    // so the test fails instead of reading past the end.
    if (words.size() < 3)
        return {-1, -1};
    return {words[1], words[2]};
}

// The loudness range, SPL sum and monitoring instruments on the real DSP programs.
class TestSumMeterSetups : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase() { finish(); }

    void rangeTakesTheProgramsRangeOutput();
    void splSumHasOneOutputPerSetup();
    void monitoringWritesTheDownmixGains_data();
    void monitoringWritesTheDownmixGains();
    void monitoringPowerOnOffIsSilent();
};

void TestSumMeterSetups::initTestCase()
{
    prepare();
}

void TestSumMeterSetups::init()
{
    // Qt Test calls this before each data row as well, so a reference or power-on level changed by
    // one test does not reach the next.
    g_globalConfig->getMonitoringPowerOnSplAttribute()->setValue(78.0f);
    g_globalConfig->getMonitoringMaximumSplLevelAttribute()->setValue(78.0f);
    g_globalConfig->getMonitoringOutReferenceAttribute()->setValue(0.0f);
    g_globalConfig->getMonitoringDimLevelAttribute()->setValue(-20.0f);
}

void TestSumMeterSetups::cleanup()
{
    g_globalConfig->setOv5Sdi(false);
}

void TestSumMeterSetups::rangeTakesTheProgramsRangeOutput()
{
    ConfiguredInstrument<LraInstrument> configured(QStringLiteral("EBU"));
    LraInstrument* lra = configured.instrument;
    const QList<OutputData*> outputs = configured.group->getLoudnessOutputDatas();
    QVERIFY(outputs.size() > 3);
    // The range output is found by its position in the group's list; the cast catches a change in
    // that order.
    auto* range = dynamic_cast<LraOutputData*>(outputs.at(3));
    QVERIFY(range);
    QCOMPARE(lra->getAttachedLraOutputData(), range);
    QCOMPARE(lra->getLra(), range->getDb());
}

void TestSumMeterSetups::splSumHasOneOutputPerSetup()
{
    ConfiguredInstrument<SplSumInstrument> configured(QStringLiteral("SPL"));
    SplSumInstrument* sum = configured.instrument;
    SplDsp* program = g_dspController.getCurrentSplDsp();
    QVERIFY(program);
    QCOMPARE(sum->getSplOutputDataCount(), 1);
    SplOutputData* output = program->getSplOutputDatas().back();
    // The newest output belongs to this instrument. Its word lies at the start of the SPL block
    // plus the output's own index, so reading 4242 back shows that the instrument uses that same
    // place.
    program->getDataPointer()[g_splCommands[SplRxSplNum].offset + output->getDspDataIndex()] = 4242;
    QCOMPARE(sum->getDspDataNum(0), 4242);
    QVERIFY(!sum->isOver(0));

    // Without startDspConfig() in between, a second set-up appends an output.
    sum->setupDsp();
    QCOMPARE(sum->getSplOutputDataCount(), 2);

    // A new configuration pass forgets the outputs of the last.
    g_dspController.startConfig();
    g_dspController.setupAudioGroup(configured.group.get());
    sum->startDspConfig();
    QCOMPARE(sum->getSplOutputDataCount(), 0);
    sum->setupDsp();
    QCOMPARE(sum->getSplOutputDataCount(), 1);
}

void TestSumMeterSetups::monitoringWritesTheDownmixGains_data()
{
    QTest::addColumn<float>("reference");
    QTest::addColumn<float>("level");
    QTest::addColumn<bool>("mute");
    QTest::addColumn<bool>("dim");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    // Unity gain is 0x100000; words of 0x100000 x 10^(dB/20).
    QTest::newRow("90 capped at 78") << 0.0f << 90.0f << false << false << 1048576 << 700809;
    // The first gain stays at 0 dB, since 90 is cut to 78. The second is 3.5 dB lower and drops by
    // the reference as well: -5 dB gives 589657.6, cut to 589657.
    QTest::newRow("90 capped at 78, reference 1.5") << 1.5f << 90.0f << false << false << 1048576 << 589657;
    // 70 is 8 dB under 78 and the dim level takes 20 more: -28 dB, or 41744. The second gain is
    // 3.5 + 2 dB below that, at -33.5 dB, or 22161.
    QTest::newRow("70 dimmed, reference 2") << 2.0f << 70.0f << false << true << 41744 << 22161;
    QTest::newRow("muted") << 0.0f << 78.0f << true << false << 0 << 0;
}

// The level and the mute and dim switches reach the SDI variant's downmix block.
void TestSumMeterSetups::monitoringWritesTheDownmixGains()
{
    QFETCH(float, reference);
    QFETCH(float, level);
    QFETCH(bool, mute);
    QFETCH(bool, dim);
    QFETCH(int, first);
    QFETCH(int, second);
    // Switch and reference are set before the holder is built, because its constructor already
    // runs the set-up.
    g_globalConfig->setOv5Sdi(true);
    g_globalConfig->getMonitoringOutReferenceAttribute()->setValue(reference);
    ConfiguredInstrument<MonitoringInstrument> configured(QStringLiteral("EBU"));
    MonitoringInstrument* monitoring = configured.instrument;
    QVERIFY(g_dspController.getCurrentPpmDsp());
    // The set-up prepares the block without sending it.
    QCOMPARE(countWrites(configured.installed.device, PpmDsp::DownmixCommand), 0);
    monitoring->setLevel(level, true);
    monitoring->setMute(mute);
    monitoring->setDim(dim);
    // The block is read after this call, once level, mute and dim are all in place.
    monitoring->updateLevelForDimMute();
    QCOMPARE(downmixGainWords(configured.installed.device), std::make_pair(first, second));
}

// A power-on level that is switched off: both gains minus infinity, the downmix silent.
void TestSumMeterSetups::monitoringPowerOnOffIsSilent()
{
    g_globalConfig->setOv5Sdi(true);
    g_globalConfig->getMonitoringPowerOnSplAttribute()->setValue(-std::numeric_limits<float>::infinity());
    ConfiguredInstrument<MonitoringInstrument> configured(QStringLiteral("EBU"));
    MonitoringInstrument* monitoring = configured.instrument;
    monitoring->updateLevelForDimMute();
    QCOMPARE(downmixGainWords(configured.installed.device), std::make_pair(0, 0));
    // Dimming adds a finite -20 dB to minus infinity, which stays minus infinity, and 10^(dB/20)
    // stays 0.
    monitoring->setDim(true);
    monitoring->updateLevelForDimMute();
    QCOMPARE(downmixGainWords(configured.installed.device), std::make_pair(0, 0));
}

QUILLON_TEST(TestSumMeterSetups)

} // namespace SumMeterSetupsTest

#include "tst_summetersetups.moc"
