/*
 * Drives ShortOutputData frame by frame with made-up block counts and channel energies and
 * compares its readings with loudness worked out independently. A test writes the words of a frame
 * into the fixture, calls update() and then reads the level, the bar value and the numeric value;
 * feed() does the writing and updating for a run of equal frames. The globals g_fps and
 * g_DemoModus take part in the results, so init() sets both before a test changes them.
 */
#include "comparedb.h"
#include "dsptest.h"
#include "loudnessfixture.h"
#include "programmewords.h"
#include "testregistry.h"
#include "testsupport.h"

#include "application/instruments.h"
#include "dsp/ebusamples.h"
#include "dsp/shortoutputdata.h"
#include "utility/fastlog.h"

#include <QTest>

#include <cmath>
#include <deque>
#include <limits>

namespace {

struct Frame
{
    int blocks;
    // Room for two channels. expectedDb() indexes this by weight, so it must not be given more
    // than two weights.
    long long energies[2];
};

// The short-term loudness of the frames a window of n holds: the weighted sum of each
// channel's mean block energy, relative to a full-scale block.
double expectedDb(const std::deque<Frame>& frames, int window, const QList<double>& weights)
{
    long long blocks = 0;
    long long energies[2] = {0, 0};
    // A window of 181 holds 180 frames. While fewer have arrived, the start is held at 0 and the
    // mean covers what is there.
    const int first = std::max(0, int(frames.size()) - (window - 1));
    for (size_t f = size_t(first); f < frames.size(); ++f) {
        blocks += frames[f].blocks;
        energies[0] += frames[f].energies[0];
        energies[1] += frames[f].energies[1];
    }
    // The mean block energy is an integer division, cut off before the weighting. Without blocks
    // the sum stays 0 and the logarithm gives -infinity.
    double sum = 0.0;
    for (int c = 0; c < weights.size(); ++c)
        sum += blocks > 0 ? double(energies[c] / blocks) * weights[c] : 0.0;
    return 10.0 * std::log10(sum / 549755813888.0);
}

QList<double> weightsOf(LoudnessLoudnessType* type, int channels)
{
    QList<double> weights;
    for (int c = 0; c < channels; ++c)
        weights << std::pow(10.0, (type->getChannelWeightingOffset() + type->getChannelWeightings()->value(c)) / 10.0);
    return weights;
}

} // namespace

// The short-term loudness of a group from the loudness program's block words: its
// windows, channel weightings, readings, reset and bad block words.
class TestShortOutputData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Qt Test pairs slots by name: the one ending in _data fills the table, then its partner runs
    // once per row.
    void windowsSpanTheStandardsTime_data();
    void windowsSpanTheStandardsTime();
    void windowsFollowTheFrameRate_data();
    void windowsFollowTheFrameRate();
    void fullScaleBlocksReadZeroDb();
    void withoutBlocksTheLevelIsSilence();
    void offsetAppliesOutsideDemoMode_data();
    void offsetAppliesOutsideDemoMode();
    void resetClearsReadingsAndWindows();
    void stoppedValueKeepsItsReading();
    void blockCountsOutsideAByteAreLimited_data();
    void blockCountsOutsideAByteAreLimited();
    void missingWeightingsCountWithZeroDb_data();
    void missingWeightingsCountWithZeroDb();
    void withoutProgramOrStandardNothingIsMeasured();
};

void TestShortOutputData::initTestCase()
{
    DspTest::prepare();
}

void TestShortOutputData::cleanupTestCase()
{
    DspTest::finish();
}

// Qt Test calls this before each data row, so a changed global does not reach the next one. The
// window lengths and frame counts below rely on the 60 frames a second set here.
void TestShortOutputData::init()
{
    g_DemoModus = 1;
    g_fps = 60.0f;
}

void TestShortOutputData::cleanup()
{
    g_fps = 0.0f;
}

// The window is the limited time in seconds times 60 frames, plus 1: 3 s gives 181, 25 s is cut to
// 20 s and gives 1201, and -4 s is raised to 1 s and gives 61.
void TestShortOutputData::windowsSpanTheStandardsTime_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("window");
    QTest::newRow("3 s") << 3 << 181;
    QTest::newRow("1 s") << 1 << 61;
    QTest::newRow("0 s: the program's 10 s") << 0 << 601;
    QTest::newRow("25 s: at most 20 s") << 25 << 1201;
    QTest::newRow("negative: at least 1 s") << -4 << 61;
}

// At 60 frames a second. Every frame shifts both windows, frames without blocks too;
// once filled they hold the window - 1 most recent frames.
void TestShortOutputData::windowsSpanTheStandardsTime()
{
    QFETCH(int, seconds);
    QFETCH(int, window);
    LoudnessFixture fixture;
    fixture.type()->getShortWeightingTimeAttribute()->setValue(seconds);
    ShortOutputData data(fixture.channels, LoudnessFixture::scale(), fixture.type());
    const QList<double> weights = weightsOf(fixture.type(), 2);

    std::deque<Frame> frames;
    // The third frame of each four has no blocks, yet channel 1 still brings energy in it, which
    // has to count. Running 40 frames past the window length pushes 41 frames out, so the removal
    // is tested as well as the adding.
    const int blockPattern[] = {1, 2, 0, 3};
    for (int f = 0; f < window + 40; ++f) {
        const Frame frame = {blockPattern[f % 4], {1000000LL * (f % 7 + 1) * blockPattern[f % 4], 3000LL * (f + 1)}};
        frames.push_back(frame);
        fixture.setBlockCount(frame.blocks);
        fixture.setEnergy(0, frame.energies[0]);
        fixture.setEnergy(1, frame.energies[1]);
        data.update();
        COMPARE_DB(data.getShortDb(), expectedDb(frames, window, weights), 1e-4);
    }
    // The energy of channel 1 grows with each frame, so its exact integer sum shows whether
    // precisely the newest window - 1 frames are held, where the decibel tolerance could hide a
    // small error.
    long long lastEnergies = 0;
    for (int f = 0; f < window - 1; ++f)
        lastEnergies += frames[frames.size() - 1 - size_t(f)].energies[1];
    QCOMPARE(fixture.channels[1]->getSampleSum(), lastEnergies);
}

void TestShortOutputData::windowsFollowTheFrameRate_data()
{
    QTest::addColumn<float>("measured");  // g_fps; 0 before the first measurement
    QTest::addColumn<double>("framesPerSecond");
    QTest::newRow("the desktop's 30") << 30.0f << 30.0;
    QTest::newRow("the meter's 57.74") << 57.74f << 57.74;
    QTest::newRow("60") << 60.0f << 60.0;
    QTest::newRow("not measured yet: the timer's rate") << 0.0f << 1000.0 / 33.0;
    QTest::newRow("1000") << 1000.0f << 1000.0;
}

// The published alternation of 1.34 s at -20 dBFS and 1.66 s at -30 dBFS reads -23 LUFS
// in any window of 3 s.
void TestShortOutputData::windowsFollowTheFrameRate()
{
    QFETCH(float, measured);
    QFETCH(double, framesPerSecond);
    // Set before the object is built, so that it sees this rate from the start. The words below
    // are cut at the rate expected to result, 30.3 frames a second when nothing is measured yet.
    g_fps = measured;
    LoudnessFixture fixture;
    ShortOutputData data(fixture.channels, LoudnessFixture::scale(), fixture.type());
    QList<LoudnessReference::Segment> segments;
    for (int i = 0; i < 5; ++i)
        segments << LoudnessReference::stereo(1.34, -20.0f) << LoudnessReference::stereo(1.66, -30.0f);
    const LoudnessReference::Programme programme(segments);
    const ProgrammeWords words(programme, fixture.type(), framesPerSecond);
    const long long settled = 3 * LoudnessReference::SampleRate;
    int checked = 0;
    for (int frame = 0; frame < words.frameCount(); ++frame) {
        words.write(fixture, frame);
        data.update();
        // Until 3 s and one more frame have passed, the window is not sure to be full and its mean
        // may not cover a whole alternation.
        if (words.frameEnd(frame) < settled + words.frameEnd(0))
            continue;
        // One alternation lasts exactly 3 s, so its mean does not depend on where the window
        // starts: (1.34 x 0.01 + 1.66 x 0.001) / 3 = 0.00502, or -23.0 dB.
        COMPARE_DB(data.getShortDb(), -23.0, 0.1);
        ++checked;
    }
    QVERIFY(checked > 10);
}

// One channel weighted 0 dB in all, one block of full-scale energy per frame.
void TestShortOutputData::fullScaleBlocksReadZeroDb()
{
    LoudnessFixture fixture(QStringLiteral("single"));
    // The weighting cancels the standard's offset.
    fixture.setWeightings({-fixture.type()->getChannelWeightingOffset()});
    Scale* scale = LoudnessFixture::scale();
    ShortOutputData data(fixture.channels, scale, fixture.type());
    for (int f = 0; f < 200; ++f) {
        fixture.setBlockCount(1);
        // 2^39 is the full-scale block energy that expectedDb() divides by. The ratio is exactly
        // 1, so the level can be compared without a tolerance.
        fixture.setEnergy(0, 1LL << 39);
        data.update();
        QCOMPARE(data.getShortDb(), 0.0f);
        QCOMPARE(data.getDataNum(), 0xffffff);
        // The bar value falls as the scale value rises: a scale value of 0 would give 0x7fffff,
        // one of 32767 would give 0xff.
        QCOMPARE(data.getData(), 0x7fffff - 256 * scale->getValueByDb(0.0f, 32767));
    }
}

void TestShortOutputData::withoutBlocksTheLevelIsSilence()
{
    LoudnessFixture fixture;
    ShortOutputData data(fixture.channels, LoudnessFixture::scale(), fixture.type());
    fixture.setBlockCount(0);
    // Energy with no block to share it must read as silence and not lead to a division by zero.
    fixture.setEnergy(0, 1LL << 30);
    data.update();
    QCOMPARE(data.getShortDb(), -std::numeric_limits<float>::infinity());
    QCOMPARE(data.getDataNum(), 0);
    // Blocks of no energy give no level either.
    data.reset();
    fixture.setBlockCount(1);
    fixture.setEnergy(0, 0);
    data.update();
    QCOMPARE(data.getShortDb(), -std::numeric_limits<float>::infinity());
    QCOMPARE(data.getDataNum(), 0);
}

// The stored short-term loudness stays uncorrected; the readings carry the standard's
// absolute offset unless the programs answer from the simulation.
void TestShortOutputData::offsetAppliesOutsideDemoMode_data()
{
    QTest::addColumn<int>("demo");
    QTest::newRow("demo mode") << 1;
    QTest::newRow("outside demo mode") << 0;
}

void TestShortOutputData::offsetAppliesOutsideDemoMode()
{
    QFETCH(int, demo);
    LoudnessFixture fixture(QStringLiteral("stereo"), false);
    Scale* scale = LoudnessFixture::scale();
    ShortOutputData data(fixture.channels, scale, fixture.type());
    const float offset = demo ? 0.0f : fixture.type()->getAbsoluteOffset();
    QVERIFY(demo || offset != 0.0f);
    g_DemoModus = demo;
    fixture.setBlockCount(1);
    fixture.setEnergy(0, 1LL << 33);
    data.update();
    // Demo mode is back on before the readings are taken, so the offset can only have come in
    // during update(), not in the getters.
    g_DemoModus = 1;
    const float db = data.getShortDb();
    // 2^33 / 2^39 = 2^-6 is -18.06 dB, and the channel's weight of -3.01 dB brings it to -21.07
    // dB.
    COMPARE_DB(db, 10.0 * std::log10(std::pow(2.0, -6.0) * std::pow(10.0, -0.301)), 1e-4);
    QCOMPARE(data.getDataNum(), dbToNumeric(db + offset));
    QCOMPARE(data.getData(), OutputData::barValueOfDb(scale, db + offset));
}

void TestShortOutputData::resetClearsReadingsAndWindows()
{
    LoudnessFixture fixture;
    ShortOutputData data(fixture.channels, LoudnessFixture::scale(), fixture.type());
    fixture.feed({&data}, 2, 1LL << 36, 50);
    QVERIFY(data.getDataNum() != 0);
    data.reset();
    // A reset value reads -100 dB, unlike measured silence, which reads -infinity.
    QCOMPARE(data.getShortDb(), -100.0f);
    QCOMPARE(data.getData(), 0);
    QCOMPARE(data.getDataNum(), 0);
    QCOMPARE(fixture.channels[0]->getSampleSum(), 0LL);
    // The next frame is all the windows hold.
    fixture.feed({&data}, 1, 1LL << 33, 1);
    // Had the 50 earlier frames stayed, the mean would be (50 x 2^36 + 2^33) / 101 blocks, about 6
    // dB too high.
    COMPARE_DB(data.getShortDb(), 10.0 * std::log10(std::pow(2.0, -6.0) * std::pow(10.0, -0.301)), 1e-4);
}

void TestShortOutputData::stoppedValueKeepsItsReading()
{
    LoudnessFixture fixture;
    ShortOutputData data(fixture.channels, LoudnessFixture::scale(), fixture.type());
    QVERIFY(data.isRunning());
    fixture.feed({&data}, 1, 1LL << 33, 3);
    const float db = data.getShortDb();
    data.stop();
    QVERIFY(!data.isRunning());
    fixture.feed({&data}, 1, 1LL << 38, 3);
    QCOMPARE(data.getShortDb(), db);
    data.start();
    fixture.feed({&data}, 1, 1LL << 38, 1);
    // Only a rise is required, which leaves open whether the windows moved on while the value was
    // stopped.
    QVERIFY(data.getShortDb() > db);
}

void TestShortOutputData::blockCountsOutsideAByteAreLimited_data()
{
    QTest::addColumn<int>("blocks");
    QTest::addColumn<int>("counted");
    QTest::newRow("256") << 256 << 255;
    QTest::newRow("300") << 300 << 255;
    QTest::newRow("int max") << std::numeric_limits<int>::max() << 255;
    QTest::newRow("negative") << -5 << 0;
}

// What the block-count window adds it removes again: after a long run of bad counts the
// value follows good counts exactly.
void TestShortOutputData::blockCountsOutsideAByteAreLimited()
{
    QFETCH(int, blocks);
    QFETCH(int, counted);
    LoudnessFixture fixture(QStringLiteral("single"));
    fixture.setWeightings({-fixture.type()->getChannelWeightingOffset()});
    ShortOutputData data(fixture.channels, LoudnessFixture::scale(), fixture.type());
    // Divisible by 255, so the mean for a limited count is exactly 2^30, which is 2^-9 of full
    // scale or -27.1 dB.
    const long long energy = 255LL << 30;
    fixture.feed({&data}, blocks, energy, 400);
    if (counted > 0)
        COMPARE_DB(data.getShortDb(), 10.0 * std::log10(double(energy / counted) / std::pow(2.0, 39.0)), 1e-4);
    else
        QCOMPARE(data.getShortDb(), -std::numeric_limits<float>::infinity());
    // At 60 frames a second 180 frames refill a 3 s window, so no bad count may be left in it. The
    // level is then 255 / 512 of full scale, -3.03 dB; a remainder in the block sum would shift
    // it.
    fixture.feed({&data}, 1, energy, 180);
    COMPARE_DB(data.getShortDb(), 10.0 * std::log10(double(energy) / std::pow(2.0, 39.0)), 1e-4);
}

void TestShortOutputData::missingWeightingsCountWithZeroDb_data()
{
    QTest::addColumn<QList<float>>("weightings");
    QTest::addColumn<QString>("warning");
    QTest::newRow("all") << QList<float>{1.5f, -2.0f} << QString();
    QTest::newRow("one") << QList<float>{1.5f}
                         << QStringLiteral("----warning: ShortOutputData: 1 channel weightings for 2 channels, "
                                           "the others count with 0 dB\n");
    QTest::newRow("none") << QList<float>{}
                          << QStringLiteral("----warning: ShortOutputData: 0 channel weightings for 2 channels, "
                                            "the others count with 0 dB\n");
}

void TestShortOutputData::missingWeightingsCountWithZeroDb()
{
    QFETCH(QList<float>, weightings);
    QFETCH(QString, warning);
    LoudnessFixture fixture;
    fixture.setWeightings(weightings);
    // The capture has to start before the object is built, because the warning is printed during
    // construction.
    TestSupport::StdoutCapture out;
    ShortOutputData data(fixture.channels, LoudnessFixture::scale(), fixture.type());
    QCOMPARE(out.text(), warning);
    fixture.setEnergy(1, 1LL << 36);
    fixture.feed({&data}, 1, 1LL << 36, 3);
    const float offset = fixture.type()->getChannelWeightingOffset();
    double sum = 0.0;
    for (int c = 0; c < 2; ++c)
        sum += std::pow(10.0, (offset + weightings.value(c, 0.0f)) / 10.0);
    // Both channels carry 2^36, an eighth of full scale, so the two weights can be added first and
    // divided by 8 together.
    COMPARE_DB(data.getShortDb(), 10.0 * std::log10(sum / 8.0), 1e-4);
}

void TestShortOutputData::withoutProgramOrStandardNothingIsMeasured()
{
    LoudnessFixture fixture;
    ShortOutputData noStandard(fixture.channels, LoudnessFixture::scale(), nullptr);
    ShortOutputData noProgram(fixture.channels, LoudnessFixture::scale(), fixture.type());
    // Taken away after both objects were built, so the program is gone by the time the frames
    // reach update().
    fixture.group->setSplDsp(nullptr);
    for (ShortOutputData* data : {&noStandard, &noProgram}) {
        fixture.feed({data}, 1, 1LL << 36, 3);
        // These are the same values that reset() leaves behind, so the louder frames had no
        // effect.
        QCOMPARE(data->getShortDb(), -100.0f);
        QCOMPARE(data->getData(), 0);
        QCOMPARE(data->getDataNum(), 0);
    }
}

QUILLON_TEST(TestShortOutputData)
#include "tst_shortoutputdata.moc"
