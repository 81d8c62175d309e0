/*
 * Checks the numbers that the simulated level and loudness programs hand out. update() moves six
 * channel levels one frame on, and getData() turns the level of a channel into the word for a
 * command; index 6 means channel 0 again. A pending fake screenshot can replace the moving levels
 * by fixed ones, which lets tests expect exact words, and a scale turns bar positions into dB
 * words. The screenshot and the simulator scale are global, so cleanup() removes both after each
 * test.
 */
#include "dsptest.h"
#include "testregistry.h"

#include "dsp/ppmdsp.h"
#include "dsp/ppmdspsimulation.h"
#include "dsp/spldsp.h"
#include "dsp/spldspsimulation.h"
#include "utility/fastlog.h"
#include "view/fakescreenshot.h"

#include <QTest>

#include <climits>

namespace DspSimulationTest {

using namespace DspTest;

// The simulated results of the level and loudness programs.
class TestDspSimulation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void freshLevelChannelTurnsAtFullScale();
    void indicesRepeatSixChannels();
    void fixedPreviewShowsFixedLevels();
    void previewAsIsShowsTheLiveLevels();
    void barNumericWithoutScaleIsPerMille();
    void scaledNumericsFollowTheScale();
    void heldNumericLastsThirtyReads();
    void heldNumericRanksAboveFullScaleByLevel();
    void quietLoudnessChannelShowsTheNext();
    void loudnessWords();
    void fixedSeedGivesAFixedSequence();
    void badReadsAnswerZero();
};

void TestDspSimulation::initTestCase()
{
    prepare();
}

void TestDspSimulation::cleanupTestCase()
{
    finish();
}

// A screenshot left behind would freeze the levels of the tests that follow. The null pointer
// keeps the next cleanup from deleting the same object twice.
void TestDspSimulation::cleanup()
{
    delete g_pFakeScreenshot;
    g_pFakeScreenshot = nullptr;
    setScaleForSimulator(nullptr);
}

void TestDspSimulation::freshLevelChannelTurnsAtFullScale()
{
    PpmDspSimulation simulation;
    QCOMPARE(simulation.getData(PpmRxBal, 0), valueToNumeric(1.0f));
    QCOMPARE(simulation.getData(PpmRxBal, 0), 0xffffff);
    // The first update only turns the channel round: the value stays at 1.0 and the direction is
    // now -1. The second one takes the first step down, 1.0 - 0.015 = 0.985.
    simulation.update();
    for (int c = 0; c < PpmDspSimulation::ChannelCount; ++c) {
        const tagSimulationData channel = simulation.getChannel(c);
        QCOMPARE(channel.value, 1.0f);
        QCOMPARE(channel.upperBound, 1.0f);
        QCOMPARE(channel.lowerBound, 0.5f);
        QCOMPARE(channel.step, 0.015f);
        QCOMPARE(channel.direction, -1.0f);
    }
    simulation.update();
    QCOMPARE(simulation.getChannel(3).value, 0.985f);
}

void TestDspSimulation::indicesRepeatSixChannels()
{
    PpmDspSimulation simulation;
    simulation.seed(11);
    for (int frame = 0; frame < 40; ++frame)
        simulation.update();
    // Fresh channels all stand at 1.0, so without this difference the comparisons of indices below
    // would pass even if the index were ignored. 7 and 31 both leave 1 when divided by 6.
    QVERIFY(simulation.getChannel(1).value != simulation.getChannel(0).value);
    for (int command : {int(PpmRxBal), int(PpmRxTruePeak), int(PpmRxPpmCorr), int(PpmRxPpmOverNull)}) {
        QCOMPARE(simulation.getData(command, 7), simulation.getData(command, 1));
        QCOMPARE(simulation.getData(command, 31), simulation.getData(command, 1));
    }
    QCOMPARE(simulation.getData(PpmRxBal, 7), valueToNumeric(simulation.getChannel(1).value));
    // The factor is applied in double and then narrowed to float; working in float throughout
    // could give a slightly different word.
    QCOMPARE(simulation.getData(PpmRxTruePeak, 2), valueToNumeric(float(double(simulation.getChannel(2).value) * 1.05)));
    for (int index : {1, 7, 13, 19})
        QCOMPARE(simulation.getData(PpmRxPpmOverNull, index), 1);
    for (int index : {0, 2, 6, 8, 12})
        QCOMPARE(simulation.getData(PpmRxPpmOverNull, index), 0);
    for (int command : {int(Keepalive), int(PpmRxSample), int(PpmRxMovingBits), int(PpmRxTimecodeReader)})
        QCOMPARE(simulation.getData(command, 1), 0);
}

void TestDspSimulation::fixedPreviewShowsFixedLevels()
{
    PpmDspSimulation level;
    SplDspSimulation loudness;
    RegisterScreenshot(false, false);
    for (int frame = 0; frame < 5; ++frame) {
        level.update();
        loudness.update();
        QCOMPARE(level.getData(PpmRxBal, 1), valueToNumeric(0.95f));
        QCOMPARE(level.getData(PpmRxBal, 3), valueToNumeric(0.3f));
        QCOMPARE(level.getData(PpmRxPpmCorr, frame), valueToNumeric(0.39999998f));
        QCOMPARE(loudness.getData(SplRxSpl, 0), valueToNumeric(0.72f));
        QCOMPARE(loudness.getData(SplRxSplNum, 5), valueToNumeric(0.4f));
    }
}

// The level simulation shows the live state to a preview that asks for it; the
// loudness simulation shows its fixed levels to any pending preview.
void TestDspSimulation::previewAsIsShowsTheLiveLevels()
{
    PpmDspSimulation level;
    SplDspSimulation loudness;
    level.seed(3);
    for (int frame = 0; frame < 20; ++frame)
        level.update();
    RegisterScreenshot(false, true);
    QVERIFY(g_pFakeScreenshot->asIs());
    const float live = level.getChannel(1).value;
    QVERIFY(live != 0.95f);
    QCOMPARE(level.getData(PpmRxBal, 1), valueToNumeric(live));
    // The correlation maps a level from 0..1 to -1..1, so a level of 0.5 reads as 0.
    QCOMPARE(level.getData(PpmRxPpmCorr, 1), valueToNumeric((live - 0.5f) * 2.0f));
    QCOMPARE(loudness.getData(SplRxSpl, 1), valueToNumeric(0.9f));
}

void TestDspSimulation::barNumericWithoutScaleIsPerMille()
{
    PpmDspSimulation simulation;
    RegisterScreenshot(false, false);
    // Channel 0 stands at 0.5 in the preview and the numerics carry the factor 1.05: 1000 * 0.5 *
    // 1.05 = 525. Channel 1 at 0.95 gives 997.5, cut to 997.
    QCOMPARE(simulation.getData(PpmRxBalNum, 0), 525);
    QCOMPARE(simulation.getData(PpmRxTruePeakNum, 0), 525);
    QCOMPARE(simulation.getData(PpmRxBalNum, 1), 997);
    QCOMPARE(simulation.getScaledProMill(-3), -3);
}

// Test scale "Dig60": -60, -20 and 0 dB at 0, 500 and 1000 per mille.
void TestDspSimulation::scaledNumericsFollowTheScale()
{
    Scale* scale = g_scaleManager.getScale("Dig60");
    QVERIFY(scale);
    setScaleForSimulator(scale);
    QCOMPARE(g_PpmDspSimulation.getScaledProMill(500), dbToNumeric(-20.0f));
    // Halfway between the marks at 500 and 1000 lies halfway between -20 and 0 dB. 1050, which the
    // factor 1.05 can produce, is held at the end of the scale.
    QCOMPARE(g_PpmDspSimulation.getScaledProMill(750), dbToNumeric(-10.0f));
    QCOMPARE(g_PpmDspSimulation.getScaledProMill(1050), dbToNumeric(0.0f));
    RegisterScreenshot(false, false);
    QCOMPARE(g_PpmDspSimulation.getData(PpmRxBalNum, 0), dbToNumeric(scale->getDbByProMill(525)));
}

// A peak stays for 30 reads while the level falls, then follows the level again.
void TestDspSimulation::heldNumericLastsThirtyReads()
{
    PpmDspSimulation simulation;
    simulation.update();
    QCOMPARE(simulation.getData(PpmRxBalNum, 0), 1050);
    // The read above was the first of the thirty. One update before each read lets the level fall
    // by 0.015 at a time while the word stays.
    for (int read = 2; read <= 30; ++read) {
        simulation.update();
        QCOMPARE(simulation.getData(PpmRxBalNum, 0), 1050);
    }
    simulation.update();
    const float v = simulation.getChannel(0).value;
    QVERIFY(v < 0.6f);
    // After thirty steps down the level is about 1.0 - 30 * 0.015 = 0.55, which gives about 577.
    // The double arithmetic and the cut to int matter, as the comparison is exact.
    const int now = int(1000.0 * (double(v) * 1.05));
    QCOMPARE(simulation.getData(PpmRxBalNum, 0), now);
    // The true-peak numeric keeps its own hold: its first read takes the level now.
    QCOMPARE(simulation.getData(PpmRxTruePeakNum, 0), now);
    // Channel 6 is channel 0 with its held value.
    QCOMPARE(simulation.getData(PpmRxBalNum, 6), now);
}

// Test scale "Over10": -20, 0 and +10 dB at 0, 500 and 1000 per mille. Words above full scale
// shrink as the level rises, so a held +10 dB word stays above a later +5 dB one.
void TestDspSimulation::heldNumericRanksAboveFullScaleByLevel()
{
    Scale* scale = g_scaleManager.getScale("Over10");
    QVERIFY(scale && scale->getName() == QLatin1String("Over10"));
    PpmDspSimulation simulation;
    simulation.SetScale(scale);
    simulation.update();
    const int peak = simulation.getData(PpmRxBalNum, 0);
    QCOMPARE(peak, dbToNumeric(10.0f));
    for (int read = 2; read <= 30; ++read) {
        simulation.update();
        QCOMPARE(simulation.getData(PpmRxBalNum, 0), peak);
    }
    // The level is now above full scale, yet below the peak.
    const int now = simulation.getData(PpmRxTruePeakNum, 0);
    // The level has made 29 steps to about 0.565, or 593 per mille with the factor, which is about
    // +1.9 dB on this scale. Its raw word is larger than the peak's, so a hold that compared raw
    // words would have dropped the peak; dspComplement() gives the order by level.
    QVERIFY(now & 0x800000);
    QVERIFY(dspComplement(now) < dspComplement(peak));
    QVERIFY(now > peak);
}

void TestDspSimulation::quietLoudnessChannelShowsTheNext()
{
    SplDspSimulation simulation;
    simulation.seed(5);
    // Kept so that the run proves it met a quiet channel at all, and channel 5 in particular,
    // whose successor wraps round to channel 0.
    bool quietLast = false;
    int quiet = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        simulation.update();
        for (int c = 0; c < SplDspSimulation::ChannelCount; ++c) {
            float v = simulation.getChannel(c).value;
            if (v < 0.2f) {
                ++quiet;
                quietLast = quietLast || c == 5;
                // One step only: the next channel's level is shown even if it is below 0.2 itself.
                v = simulation.getChannel((c + 1) % 6).value;
            }
            QCOMPARE(simulation.getData(SplRxSpl, c), valueToNumeric(v));
            QCOMPARE(simulation.getData(SplRxItuSplBinRadar, c + 6), valueToNumeric(v));
        }
    }
    QVERIFY(quiet > 0);
    QVERIFY(quietLast);
}

void TestDspSimulation::loudnessWords()
{
    SplDspSimulation simulation;
    RegisterScreenshot(false, false);
    QCOMPARE(simulation.getData(SplRxEbuSamples, 0), 1);
    QCOMPARE(simulation.getData(SplRxEbuSamples, 6), 1);
    QCOMPARE(simulation.getData(SplRxEbuSamples, 1), int(0.001 * valueToNumeric(0.9f)));
    // The over flag does not follow the level: channel 1 at 0.9 has it, channel 2 at 0.95 does
    // not.
    QCOMPARE(simulation.getData(SplRxSplOver, 1), 1);
    QCOMPARE(simulation.getData(SplRxSplOver, 2), 0);
    QCOMPARE(simulation.getData(SplRxSplOverTruePeak, 2), valueToNumeric(float(double(0.95f) * 1.05)));
    for (int command : {int(SplKeepalive), int(SplRxData1), int(SplRxSsaScale), int(SplRxSsaNum), int(SplRxSsaLinBin)})
        QCOMPARE(simulation.getData(command, 0), 0);
}

void TestDspSimulation::fixedSeedGivesAFixedSequence()
{
    PpmDspSimulation levelA, levelB, levelOther;
    SplDspSimulation loudnessA, loudnessB;
    levelA.seed(42);
    levelB.seed(42);
    levelOther.seed(43);
    loudnessA.seed(42);
    loudnessB.seed(42);
    // The level channels start alike at 1.0 whatever the seed, so a different seed can show only
    // later; one difference anywhere in the run is enough.
    bool differs = false;
    for (int frame = 0; frame < 500; ++frame) {
        levelA.update();
        levelB.update();
        levelOther.update();
        loudnessA.update();
        loudnessB.update();
        for (int c = 0; c < 6; ++c) {
            QCOMPARE(levelA.getChannel(c).value, levelB.getChannel(c).value);
            QCOMPARE(loudnessA.getChannel(c).value, loudnessB.getChannel(c).value);
            differs = differs || levelA.getChannel(c).value != levelOther.getChannel(c).value;
            QVERIFY(levelA.getChannel(c).value >= 0.0f && levelA.getChannel(c).value <= 1.0f);
            QVERIFY(loudnessA.getChannel(c).value >= 0.0f && loudnessA.getChannel(c).value <= 1.0f);
        }
    }
    QVERIFY(differs);
}

void TestDspSimulation::badReadsAnswerZero()
{
    PpmDspSimulation level;
    SplDspSimulation loudness;
    // In C++ -7 % 6 is -1, so a plain modulo would reach before the first channel, and INT_MIN
    // cannot be negated within an int. A fresh level channel reads 0xffffff, so the 0 here is a
    // real refusal.
    for (int index : {-1, -7, INT_MIN}) {
        QCOMPARE(level.getData(PpmRxBal, index), 0);
        QCOMPARE(loudness.getData(SplRxSpl, index), 0);
    }
    QCOMPARE(level.getData(-1, 0), 0);
    QCOMPARE(level.getData(99, 0), 0);
    QCOMPARE(loudness.getData(99, 0), 0);
    QCOMPARE(level.getChannel(6).value, level.getChannel(0).value);
    QCOMPARE(loudness.getData(SplRxSpl, INT_MAX), loudness.getData(SplRxSpl, INT_MAX % 6));
}

QUILLON_TEST(TestDspSimulation)

} // namespace DspSimulationTest

#include "tst_dspsimulation.moc"
