/*
 * Checks how block levels become an integrated loudness, with a stepped clock and emulated block
 * words in place of real time and a running program. A test moves the clock, sets a level word and
 * calls update(); the block lands in a histogram bin, which getHistoIndex() hands out. updateSum()
 * then turns the histogram into the level and the relative gate that the tests compare. The clock
 * is a global shared by the tests, so init() sets it back before each one. Expected bins follow a
 * 0.05 dB grid: bin 1000 is centred on -49.975 and bin 1200 on -39.975.
 */
#include "comparedb.h"
#include "dsptest.h"
#include "loudnessfixture.h"
#include "loudnessreference.h"
#include "testregistry.h"
#include "testsupport.h"

#include "dsp/ebuloudnesscalculator.h"
#include "dsp/integratedoutputdata.h"
#include "dsp/radarintegratedoutputdata.h"
#include "utility/fastlog.h"

#include <QTest>

namespace {

constexpr qint64 StartTimeUs = 1000000000000LL;
// A block interval of the standard's overlap passes between two of these steps.
constexpr qint64 BlockStepUs = 400000;

// The tests read the histogram through its printed form, so the capture has to be in place before
// printHistogram() writes.
QString histogramText(IntegratedOutputData& data)
{
    TestSupport::StdoutCapture out;
    data.printHistogram();
    return out.text();
}

// Counts one block of the level while running.
void countBlock(LoudnessFixture& fixture, IntegratedOutputData& data, double lufs)
{
    // Clock and word are set before update(), which depends on both. Without the step the interval
    // since the last block might not have passed, and the level would be skipped.
    TestSupport::clockMicroseconds += BlockStepUs;
    fixture.setBlockWord(LoudnessReference::wordOf(lufs));
    data.update();
}

} // namespace

// The integrated loudness of a group: blocks into the gating histogram while running,
// the pending bin, the histogram operations of recalculation and logging, and the
// radar variant.
class TestIntegratedOutputData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void startsStoppedWithTheCalculatorsEmptyState();
    void countsBlocksOnlyWhileRunning();
    void pendingBinIsHandedOutOnce();
    void histogramOperations();
    void badBinsChangeNothing();
    void resetEmptiesTheHistogramAndKeepsRunning();
    void withoutMomentaryProgramOrStandardNothingIsCounted();
    void radarVariantReadsTheRadar_data();
    void radarVariantReadsTheRadar();
};

void TestIntegratedOutputData::initTestCase()
{
    DspTest::prepare();
}

void TestIntegratedOutputData::cleanupTestCase()
{
    DspTest::finish();
}

void TestIntegratedOutputData::init()
{
    g_DemoModus = 1;
    TestSupport::clockMicroseconds = StartTimeUs;
}

void TestIntegratedOutputData::startsStoppedWithTheCalculatorsEmptyState()
{
    LoudnessFixture fixture;
    Scale* scale = LoudnessFixture::scale();
    IntegratedOutputData data(fixture.momentary, scale, fixture.type(), TestSupport::steppedClock);
    // The reference is a calculator that has received no blocks, built with the same scale and
    // relative gate, so a change of its empty state needs no new numbers here.
    EbuLoudnessCalculatorParameters parameters;
    parameters.relativeGateLu = fixture.type()->getRelativeGate();
    const EbuLoudnessCalculator empty(scale, parameters);
    QVERIFY(!data.isRunning());
    QCOMPARE(data.getIntegrated(), empty.getIntegrated());
    QCOMPARE(data.getDataNum(), empty.getIntegratedNum());
    QCOMPARE(data.getData(), empty.getIntegratedScale());
    QCOMPARE(data.getGateRelative(), empty.getRelativeGate());
    QCOMPARE(data.getHistoIndex(), -1);
}

void TestIntegratedOutputData::countsBlocksOnlyWhileRunning()
{
    LoudnessFixture fixture;
    IntegratedOutputData data(fixture.momentary, LoudnessFixture::scale(), fixture.type(), TestSupport::steppedClock);
    countBlock(fixture, data, -20.0);
    QCOMPARE(data.getHistoIndex(), -1);
    data.start();
    QVERIFY(data.isRunning());
    for (int i = 0; i < 10; ++i) {
        countBlock(fixture, data, -20.0);
        data.updateAsync();
    }
    data.stop();
    // This block comes after stop(). Were it counted, the total below would be 11 instead of 10.
    countBlock(fixture, data, -60.0);
    data.updateSum();
    // A level of -20 lies on a border of the grid, (100 - 20) / 0.05 = 1600, so the centre of its
    // bin is 0.025 dB away on one side or the other. The tolerance covers both.
    COMPARE_DB(data.getIntegrated(), -20.0, 0.05);
    QCOMPARE(data.getDataNum(), dbToNumeric(data.getIntegrated()));
    QCOMPARE(data.getData(), OutputData::barValueOfDb(LoudnessFixture::scale(), data.getIntegrated()));
    // The gate lies 10 LU under the level of the ten equal blocks: -20 - 10 = -30.
    COMPARE_DB(data.getGateRelative(), -30.0, 0.05);
    QVERIFY(histogramText(data).startsWith(QStringLiteral("Histogram: Total=10\n")));
}

// A bin waits for its reader through frames without a new block; the next block replaces it.
void TestIntegratedOutputData::pendingBinIsHandedOutOnce()
{
    LoudnessFixture fixture;
    IntegratedOutputData data(fixture.momentary, LoudnessFixture::scale(), fixture.type(), TestSupport::steppedClock);
    data.start();
    // The first block after start() counts without a clock step. Its level is the centre of a bin,
    // (100 - 49.975) / 0.05 = 1000.5, cut to 1000, so a small rounding error in the word can't
    // move it to a neighbour.
    fixture.setBlockWord(LoudnessReference::wordOf(-49.975));
    data.update();
    const int first = 1000;
    for (int frame = 0; frame < 3; ++frame) {
        // Three frames make about 50 ms, less than a block interval, so the level of -10 is not
        // counted and the first bin stays pending.
        TestSupport::clockMicroseconds += 16667;
        fixture.setBlockWord(LoudnessReference::wordOf(-10.0));
        data.update();
    }
    QCOMPARE(data.getHistoIndex(), first);
    QCOMPARE(data.getHistoIndex(), -1);
    // The bin of this block is not fetched before the next one arrives and is lost to the reader,
    // though not to the histogram. A reader that needs each bin must ask at least once per block.
    countBlock(fixture, data, -60.0);
    countBlock(fixture, data, -39.975);
    QCOMPARE(data.getHistoIndex(), 1200);
    QCOMPARE(data.getHistoIndex(), -1);
}

// What the log store restores and the group's recalculation takes out again.
void TestIntegratedOutputData::histogramOperations()
{
    LoudnessFixture fixture;
    IntegratedOutputData data(fixture.momentary, LoudnessFixture::scale(), fixture.type(), TestSupport::steppedClock);
    for (int i = 0; i < 3; ++i)
        data.addHisto(1500);
    data.addHisto(1400);
    data.updateSum();
    // Levels are averaged as energy, not in dB: three entries at -24.975 and one at -29.975 give
    // about -25.79. The relative gate is then near -35.8, so both bins stay in the sum.
    const double mean = 10.0 * std::log10((3.0 * std::pow(10.0, -2.4975) + std::pow(10.0, -2.9975)) / 4.0);
    COMPARE_DB(data.getIntegrated(), mean, 0.01);
    // Takes out one count; the level follows with the next updateSum(), when just the three
    // entries of bin 1500 are left.
    data.removeFromHisto(1400);
    data.updateSum();
    COMPARE_DB(data.getIntegrated(), -24.975, 0.01);
    QCOMPARE(histogramText(data),
             QStringLiteral("Histogram: Total=3\n[1500] 003 - 100 % |%1\n").arg(QString(70, QChar('*'))));
    // The block timer restarts: the next block counts at once.
    data.start();
    countBlock(fixture, data, -19.975);
    QCOMPARE(data.getHistoIndex(), 1600);
    // One frame later no block interval has passed, so the unchanged word is not counted again.
    TestSupport::clockMicroseconds += 16667;
    data.update();
    QCOMPARE(data.getHistoIndex(), -1);
    // Lifts that wait: the clock has not moved since the last update(), yet the same word is
    // counted once more.
    data.startRecalc();
    data.update();
    QCOMPARE(data.getHistoIndex(), 1600);
}

void TestIntegratedOutputData::badBinsChangeNothing()
{
    LoudnessFixture fixture;
    IntegratedOutputData data(fixture.momentary, LoudnessFixture::scale(), fixture.type(), TestSupport::steppedClock);
    data.addHisto(1500);
    const QString before = histogramText(data);
    TestSupport::StdoutCapture out;
    // getHistoIndex() returns -1 when no bin waits, so a caller that passes its result straight on
    // ends up here. Such a bin has to be ignored without any output.
    data.addHisto(-1);
    data.removeFromHisto(-2);
    QCOMPARE(out.text(), QString());
    QCOMPARE(histogramText(data), before);
}

void TestIntegratedOutputData::resetEmptiesTheHistogramAndKeepsRunning()
{
    LoudnessFixture fixture;
    IntegratedOutputData data(fixture.momentary, LoudnessFixture::scale(), fixture.type(), TestSupport::steppedClock);
    data.start();
    for (int i = 0; i < 5; ++i)
        countBlock(fixture, data, -20.0);
    data.updateSum();
    // Besides the counts, this drops the bin that the last block left unfetched. The running state
    // stays, so the block below counts without another start().
    data.reset();
    QVERIFY(data.isRunning());
    QCOMPARE(data.getHistoIndex(), -1);
    QCOMPARE(histogramText(data), QStringLiteral("Histogram: Total=0\n"));
    countBlock(fixture, data, -30.0);
    data.updateSum();
    // Old entries would show here: with the five blocks at -20 still present the result would be
    // about -20.7.
    COMPARE_DB(data.getIntegrated(), -30.0, 0.05);
}

void TestIntegratedOutputData::withoutMomentaryProgramOrStandardNothingIsCounted()
{
    LoudnessFixture fixture;
    IntegratedOutputData noMomentary(nullptr, LoudnessFixture::scale(), fixture.type(), TestSupport::steppedClock);
    IntegratedOutputData noStandard(fixture.momentary, LoudnessFixture::scale(), nullptr, TestSupport::steppedClock);
    IntegratedOutputData noProgram(fixture.momentary, LoudnessFixture::scale(), fixture.type(),
                                   TestSupport::steppedClock);
    // The program is taken away after the objects have been built, so its absence has to be
    // noticed at update time and not in the constructor.
    fixture.group->setSplDsp(nullptr);
    for (IntegratedOutputData* data : {&noMomentary, &noStandard, &noProgram}) {
        data->start();
        countBlock(fixture, *data, -20.0);
        data->updateAsync();
        data->updateSum();
        QCOMPARE(data->getHistoIndex(), -1);
        QCOMPARE(histogramText(*data), QStringLiteral("Histogram: Total=0\n"));
    }
    // Without a momentary source the getters return zero, so 0.0 here does not stand for a
    // measured 0 LUFS.
    QCOMPARE(noMomentary.getData(), 0);
    QCOMPARE(noMomentary.getDataNum(), 0);
    QCOMPARE(noMomentary.getIntegrated(), 0.0f);
}

void TestIntegratedOutputData::radarVariantReadsTheRadar_data()
{
    QTest::addColumn<bool>("withRadar");
    QTest::addColumn<float>("programLoudness");
    QTest::addColumn<float>("integrated");
    QTest::newRow("-23.0") << true << -23.0f << -23.0f;
    QTest::newRow("+1.5") << true << 1.5f << 1.5f;
    // The loudness in this row must not come through: the object gets a null radar and reports 0.
    QTest::newRow("no radar") << false << -23.0f << 0.0f;
}

// The standards of these tests have a numeric offset of 0.
void TestIntegratedOutputData::radarVariantReadsTheRadar()
{
    QFETCH(bool, withRadar);
    QFETCH(float, programLoudness);
    QFETCH(float, integrated);
    LoudnessFixture fixture;
    QCOMPARE(fixture.type()->getNumericOffset(), 0);
    FakeRadar radar;
    radar.values[RadarDescriptorProgramLoudness] = programLoudness;
    // A second descriptor with a different value, so that reading the wrong one would give 7 and
    // fail.
    radar.values[RadarDescriptorLoudnessRange] = 7.0f;
    Scale* scale = LoudnessFixture::scale();
    RadarIntegratedOutputData data(withRadar ? &radar : nullptr, scale, fixture.type());
    QCOMPARE(data.getIntegrated(), integrated);
    QCOMPARE(data.getDataNum(), withRadar ? dbToNumeric(integrated) : 0);
    QCOMPARE(data.getData(), withRadar ? OutputData::barValueOfDb(scale, integrated) : 0);
    // It counts no blocks and hands out no bins.
    data.start();
    countBlock(fixture, data, -20.0);
    data.addHisto(1500);
    data.startRecalc();
    data.reset();
    QCOMPARE(data.getHistoIndex(), -1);
    // Not even the line with the total appears, which an empty histogram of IntegratedOutputData
    // does print.
    QCOMPARE(histogramText(data), QString());
    QCOMPARE(data.getIntegrated(), integrated);
}

QUILLON_TEST(TestIntegratedOutputData)
#include "tst_integratedoutputdata.moc"
