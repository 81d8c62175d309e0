/*
 * Feeds block counts and energies frame by frame into LoudnessSourceOutputData and compares the
 * linear value it returns with one worked out in the test. An energy of 2^39 per block reads 1.0
 * once the channel weighting cancels the offset of the loudness type. Weightings are set before
 * the source is built, because its constructor already checks them. init() sets g_fps for each
 * run, which decides how many frames make up 100 ms, and cleanup() puts it back to 0, the state
 * before the first measurement.
 */
#include "dsptest.h"
#include "loudnessfixture.h"
#include "testregistry.h"
#include "testsupport.h"

#include "application/instruments.h"
#include "dsp/loudnesssourceoutputdata.h"

#include <QTest>

#include <cmath>
#include <limits>

// The loudness source of a group for its loudness log: the weighted mean block energy
// of the frames of the last 100 ms as a linear value.
class TestLoudnessSourceOutputData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void fullScaleBlocksGiveOne();
    void windowHoldsTheLastTenthOfASecond_data();
    void windowHoldsTheLastTenthOfASecond();
    void blockCountsOutsideAByteAreLimited_data();
    void blockCountsOutsideAByteAreLimited();
    void missingWeightingsCountWithZeroDb();
    void withoutProgramOrStandardNothingIsMeasured();
};

void TestLoudnessSourceOutputData::initTestCase()
{
    DspTest::prepare();
}

void TestLoudnessSourceOutputData::cleanupTestCase()
{
    DspTest::finish();
}

void TestLoudnessSourceOutputData::init()
{
    g_DemoModus = 1;
    g_fps = 60.0f;
}

void TestLoudnessSourceOutputData::cleanup()
{
    g_fps = 0.0f;
}

void TestLoudnessSourceOutputData::fullScaleBlocksGiveOne()
{
    LoudnessFixture fixture(QStringLiteral("single"));
    fixture.setWeightings({-fixture.type()->getChannelWeightingOffset()});
    LoudnessSourceOutputData source(fixture.spl.get(), fixture.channels, fixture.type());
    // -100 marks a source that has seen no frame, which sets it apart from the 0.0 of a measured
    // window without blocks.
    QCOMPARE(source.getLoudnessSource(), -100.0f);
    // Ten frames run past the six of the window at 60 per second, so the mean has to hold while
    // the window fills and after old frames leave it.
    for (int f = 0; f < 10; ++f) {
        fixture.feed({&source}, 1, 1LL << 39, 1);
        QCOMPARE(source.getLoudnessSource(), 1.0f);
    }
    QCOMPARE(source.getData(), 0);
    QCOMPARE(source.getDataNum(), 0);
}

void TestLoudnessSourceOutputData::windowHoldsTheLastTenthOfASecond_data()
{
    QTest::addColumn<float>("measured");  // g_fps; 0 before the first measurement
    QTest::addColumn<int>("frames");
    QTest::newRow("60") << 60.0f << 6;
    QTest::newRow("the meter's 57.74") << 57.74f << 6;
    QTest::newRow("the desktop's 30") << 30.0f << 3;
    // A rate of 0 must still leave a window of 3 frames, the same as at 30 per second.
    QTest::newRow("not measured yet: the timer's rate") << 0.0f << 3;
    QTest::newRow("1000") << 1000.0f << 100;
}

// Frame f brings f mod 3 blocks of energy (f * f + 1) << 30 in all: the value is the
// mean over the most recent frames of 100 ms.
void TestLoudnessSourceOutputData::windowHoldsTheLastTenthOfASecond()
{
    QFETCH(float, measured);
    QFETCH(int, frames);
    g_fps = measured;
    LoudnessFixture fixture(QStringLiteral("single"));
    fixture.setWeightings({-fixture.type()->getChannelWeightingOffset()});
    LoudnessSourceOutputData source(fixture.spl.get(), fixture.channels, fixture.type());
    QList<long long> energies;
    QList<int> blocks;
    for (int f = 0; f < frames + 12; ++f) {
        // Widened before the shift: in the last frame of the 1000 row the factor is 12322, and
        // 12322 << 30 would not fit an int.
        energies << (static_cast<long long>(f * f + 1) << 30);
        blocks << (f % 3);
        fixture.feed({&source}, blocks.last(), energies.last(), 1);
        const int first = std::max(0, f - (frames - 1));
        long long energySum = 0;
        long long blockSum = 0;
        for (int i = first; i <= f; ++i) {
            energySum += energies[i];
            blockSum += blocks[i];
        }
        // A frame without blocks still adds its energy: after frame 1 the sums are 3 << 30 and 1
        // block, so 3 / 512 is expected. Frame 0 alone has no block and must give 0, not a
        // division by zero.
        const double expected = blockSum > 0 ? double(energySum / blockSum) / std::pow(2.0, 39.0) : 0.0;
        const float value = source.getLoudnessSource();
        QVERIFY2(qAbs(value - expected) <= expected * 1e-6,
                 qPrintable(QStringLiteral("frame %1: %2 against %3").arg(f).arg(value).arg(expected)));
    }
}

void TestLoudnessSourceOutputData::blockCountsOutsideAByteAreLimited_data()
{
    QTest::addColumn<int>("blocks");
    QTest::addColumn<int>("counted");
    // Cut to a byte, 256 would turn into 0 blocks and -1 into 255; the limits keep them at 255 and
    // 0.
    QTest::newRow("256") << 256 << 255;
    QTest::newRow("1000") << 1000 << 255;
    QTest::newRow("negative") << -1 << 0;
}

void TestLoudnessSourceOutputData::blockCountsOutsideAByteAreLimited()
{
    QFETCH(int, blocks);
    QFETCH(int, counted);
    LoudnessFixture fixture(QStringLiteral("single"));
    fixture.setWeightings({-fixture.type()->getChannelWeightingOffset()});
    LoudnessSourceOutputData source(fixture.spl.get(), fixture.channels, fixture.type());
    const long long energy = 255LL << 39;
    fixture.feed({&source}, blocks, energy, 50);
    QCOMPARE(source.getLoudnessSource(), counted > 0 ? float(255 / counted) : 0.0f);
    // Six frames replace the whole window at 60 per second; a count left over from the limited
    // frames would move the mean away from 1.0.
    fixture.feed({&source}, 1, 1LL << 39, 6);
    QCOMPARE(source.getLoudnessSource(), 1.0f);
}

void TestLoudnessSourceOutputData::missingWeightingsCountWithZeroDb()
{
    LoudnessFixture fixture;
    fixture.setWeightings({});
    TestSupport::StdoutCapture out;
    LoudnessSourceOutputData source(fixture.spl.get(), fixture.channels, fixture.type());
    QCOMPARE(out.text(), QStringLiteral("----warning: LoudnessSourceOutputData: 0 channel weightings for 2 channels, "
                                        "the others count with 0 dB\n"));
    fixture.setEnergy(1, 1LL << 39);
    fixture.feed({&source}, 1, 1LL << 39, 1);
    // Both channels bring 1.0, and with weightings of 0 dB only the offset of the type is left as
    // a factor.
    const double expected = 2.0 * std::pow(10.0, fixture.type()->getChannelWeightingOffset() / 10.0);
    QVERIFY(qAbs(source.getLoudnessSource() - expected) < 1e-6);
}

void TestLoudnessSourceOutputData::withoutProgramOrStandardNothingIsMeasured()
{
    LoudnessFixture fixture;
    LoudnessSourceOutputData noProgram(nullptr, fixture.channels, fixture.type());
    LoudnessSourceOutputData noStandard(fixture.spl.get(), fixture.channels, nullptr);
    QList<SplOutputData*> withPlaceholder = {nullptr, fixture.channels[1]};
    LoudnessSourceOutputData noChannel(fixture.spl.get(), withPlaceholder, fixture.type());
    fixture.feed({&noProgram}, 1, 1LL << 39, 3);
    fixture.feed({&noStandard}, 1, 1LL << 39, 3);
    fixture.feed({&noChannel}, 1, 1LL << 39, 3);
    QCOMPARE(noProgram.getLoudnessSource(), -100.0f);
    QCOMPARE(noStandard.getLoudnessSource(), -100.0f);
    // An empty place in the channel list is passed over and the measurement still runs, hence 0.0
    // and not -100.
    QCOMPARE(noChannel.getLoudnessSource(), 0.0f);
}

QUILLON_TEST(TestLoudnessSourceOutputData)
#include "tst_loudnesssourceoutputdata.moc"
