/*
 * Checks the gated integrated loudness from the level word of a block to the final dB value, its
 * word and its bar position. update() sorts a block into one of 2000 histogram bins if the timer
 * says it is due, updateSum() adds up a tenth of the bins per call, and the tenth call publishes
 * the loudness and the relative gate. One pass finds that gate and the next applies it, so with
 * the relative gate on a settled value takes two passes, which updateSumFull() runs at once. The
 * stepped clock and the demo mode are shared globals that init() sets before each test.
 */
#include "comparedb.h"
#include "dsptest.h"
#include "loudnessreference.h"
#include "testregistry.h"
#include "testsupport.h"

#include "dsp/dsp.h"
#include "dsp/ebuloudnesscalculator.h"
#include "utility/scalemanager.h"

#include <QTest>

#include <climits>
#include <cmath>
#include <thread>

// QFETCH and addColumn carry the parameters through Qt's meta-type system, and this macro has to
// stand in the global namespace.
Q_DECLARE_METATYPE(EbuLoudnessCalculatorParameters)

namespace EbuLoudnessCalculatorTest {

using namespace LoudnessReference;

namespace {

// Common parameters of the tests: the relative gate lies 10 below the mean, there is no offset,
// and the overlap is 1 unless given, with which every block counts and the clock plays no part.
EbuLoudnessCalculatorParameters integratedGates(bool useSilenceGate, float silenceGateDb, bool useRelativeGate,
                                                int overlap = 1)
{
    EbuLoudnessCalculatorParameters parameters;
    parameters.useSilenceGate = useSilenceGate;
    parameters.silenceGateDb = silenceGateDb;
    parameters.useRelativeGate = useRelativeGate;
    parameters.relativeGateLu = -10.0f;
    parameters.absoluteOffsetDb = 0.0f;
    parameters.overlap = overlap;
    return parameters;
}

// Interleaved blocks, blocksEach of every level (levels at bin centres).
void feedLevels(EbuLoudnessCalculator& calculator, const QList<float>& levels, int blocksEach)
{
    // A bin is 0.05 dB wide and bin 0 starts at -100 dB, so -19.975 is the centre of bin 1600:
    // -100 + 1600.5 * 0.05. The histogram keeps the bin and not the exact level, so levels at bin
    // centres come back without a rounding error.
    for (int n = 0; n < blocksEach; ++n) {
        for (float level : levels)
            calculator.update(wordOf(level));
    }
}

void sumSteps(EbuLoudnessCalculator& calculator, int steps)
{
    for (int i = 0; i < steps; ++i)
        calculator.updateSum();
}

// Averages the energies and not the dB values: for -19.975 and -39.975 the mean energy is 0.505 of
// the louder one, so the result is about -22.94 dB. The list must not be empty.
double energyMeanDb(const QList<float>& levels)
{
    double sum = 0.0;
    for (float level : levels)
        sum += std::pow(10.0, double(level) / 10.0);
    return 10.0 * std::log10(sum / levels.size());
}

QString histogramText(const EbuLoudnessCalculator& calculator)
{
    TestSupport::StdoutCapture out;
    calculator.printHisto();
    return out.text();
}

constexpr qint64 ClockStartUs = 1000000000000LL;

} // namespace

// Gated integrated loudness: block counting and timing, summing passes, both gates,
// taking blocks out, the published reference programmes and sharing between threads.
class TestEbuLoudnessCalculator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void constructionReadsUnsettled_data();
    void constructionReadsUnsettled();
    void wordsCountInTheirBin_data();
    void wordsCountInTheirBin();
    void blockIntervalFollowsTheFrameRate_data();
    void blockIntervalFollowsTheFrameRate();
    void blocksAreTimed_data();
    void blocksAreTimed();
    void notDueKeepsTheTimer();
    void withoutFrameRateEveryBlockCounts();
    void passesSettleTheGates_data();
    void passesSettleTheGates();
    void offsetAppliesOutsideDemoMode_data();
    void offsetAppliesOutsideDemoMode();
    void integratedScaleIsTheBarPosition_data();
    void integratedScaleIsTheBarPosition();
    void updateSumFullFinishesARunningPass();
    void blockInASummedBinEntersWithTheNextPass();
    void removeTakesBackWhatWasSummed_data();
    void removeTakesBackWhatWasSummed();
    void removeBeforeSummingLowersTheCount();
    void badBinsChangeNothing();
    void histogramPrintout();
    void publishedProgrammes_data();
    void publishedProgrammes();
    void threadsShareOneCalculator();

private:
    int m_savedDemoModus = 0;
};

void TestEbuLoudnessCalculator::initTestCase()
{
    DspTest::prepare();
    m_savedDemoModus = g_DemoModus;
}

void TestEbuLoudnessCalculator::cleanupTestCase()
{
    g_DemoModus = m_savedDemoModus;
    DspTest::finish();
}

void TestEbuLoudnessCalculator::init()
{
    // Demo mode keeps the absolute offset out of the results, so tests that do not switch it off
    // read the plain levels.
    g_DemoModus = 1;
    TestSupport::clockMicroseconds = ClockStartUs;
}

void TestEbuLoudnessCalculator::constructionReadsUnsettled_data()
{
    QTest::addColumn<int>("demo");
    QTest::addColumn<float>("offset");
    QTest::addColumn<float>("gate");
    // The offset moves the unsettled gate, -300 + 3 = -297, but not the unsettled loudness, which
    // reads -70 in both rows.
    QTest::newRow("demo mode") << 1 << 3.0f << -300.0f;
    QTest::newRow("with offset") << 0 << 3.0f << -297.0f;
}

void TestEbuLoudnessCalculator::constructionReadsUnsettled()
{
    QFETCH(int, demo);
    QFETCH(float, offset);
    QFETCH(float, gate);
    g_DemoModus = demo;
    EbuLoudnessCalculatorParameters parameters = integratedGates(true, -70.0f, true, 6);
    parameters.absoluteOffsetDb = offset;
    EbuLoudnessCalculator calculator(g_scaleManager.getScale(QStringLiteral("Lin20")), parameters);
    for (int step = 0; step < 2; ++step) {
        QCOMPARE(calculator.getIntegrated(), -70.0f);
        QCOMPARE(calculator.getIntegratedNum(), 0);
        QCOMPARE(calculator.getIntegratedScale(), 0);
        QCOMPARE(calculator.getRelativeGate(), gate);
        // Nothing is due, so a summing step changes nothing.
        calculator.updateSum();
    }
    QCOMPARE(calculator.getBlockIntervalMicroseconds(),
             EbuLoudnessCalculator::blockIntervalMicroseconds(6, g_globalConfig->getVsyncSamplerate()));
    QCOMPARE(histogramText(calculator), QStringLiteral("Histogram: Total=0\n"));
}

void TestEbuLoudnessCalculator::wordsCountInTheirBin_data()
{
    QTest::addColumn<int>("word");
    QTest::addColumn<int>("bin");
    QTest::newRow("full scale") << 0x7fffff << 1999;
    // Half scale is -6.02 dB: (100 - 6.02) / 0.05 = 1879.6, cut to 1879.
    QTest::newRow("half scale") << 0x400000 << 1879;
    // Words below the -100 dB start of the histogram share bin 0 with silence and negative words,
    // just as words above full scale share the last bin.
    QTest::newRow("about -120 dB") << 8 << 0;
    QTest::newRow("silence") << 0 << 0;
    QTest::newRow("negative") << -5 << 0;
    QTest::newRow("most negative") << INT_MIN << 0;
    QTest::newRow("above full scale") << 0x800000 << 1999;
    QTest::newRow("largest word") << INT_MAX << 1999;
}

void TestEbuLoudnessCalculator::wordsCountInTheirBin()
{
    QFETCH(int, word);
    QFETCH(int, bin);
    EbuLoudnessCalculator calculator(nullptr, integratedGates(true, -70.0f, true));
    QCOMPARE(calculator.update(word), bin);
    QCOMPARE(calculator.update(word), bin);
    QVERIFY(histogramText(calculator).contains(QStringLiteral("[%1] 002 - 100 % |").arg(bin, 4, 10, QChar('0'))));
}

void TestEbuLoudnessCalculator::blockIntervalFollowsTheFrameRate_data()
{
    QTest::addColumn<int>("overlap");
    QTest::addColumn<float>("rate");
    QTest::addColumn<int>("intervalUs");
    // Overlap frames divided by the rate, cut to whole microseconds: 6 / 59.9503 s is 100082.9 us.
    QTest::newRow("59.9503 Hz") << 6 << 59.9503f << 100082;
    QTest::newRow("59.0795 Hz") << 6 << 59.0795f << 101558;
    QTest::newRow("57.74 Hz") << 6 << 57.74f << 103914;
    // An interval of 0 means no waiting, so an unusable rate or overlap lets every block count. A
    // result too large for an int stops at INT_MAX.
    QTest::newRow("no rate") << 6 << 0.0f << 0;
    QTest::newRow("rate not a number") << 6 << std::nanf("") << 0;
    QTest::newRow("negative overlap") << -6 << 57.74f << 0;
    QTest::newRow("beyond an int") << INT_MAX << 0.001f << INT_MAX;
}

void TestEbuLoudnessCalculator::blockIntervalFollowsTheFrameRate()
{
    QFETCH(int, overlap);
    QFETCH(float, rate);
    QFETCH(int, intervalUs);
    QCOMPARE(EbuLoudnessCalculator::blockIntervalMicroseconds(overlap, rate), intervalUs);
}

void TestEbuLoudnessCalculator::blocksAreTimed_data()
{
    QTest::addColumn<int>("overlap");
    QTest::addColumn<qint64>("firstUs");
    QTest::addColumn<qint64>("laterUs");
    QTest::addColumn<bool>("fromInterval");  // laterUs counts from one block interval on
    QTest::addColumn<bool>("resetTimer");
    QTest::addColumn<bool>("counted");
    QTest::newRow("50 ms later") << 6 << ClockStartUs << 50000LL << false << false << false;
    // The interval depends on the configured frame rate, so this row and the next give only the
    // distance from it, and the test adds the interval itself.
    QTest::newRow("just before the interval") << 6 << ClockStartUs << -1LL << true << false << false;
    QTest::newRow("one interval later") << 6 << ClockStartUs << 0LL << true << false << true;
    QTest::newRow("400 ms later") << 6 << ClockStartUs << 400000LL << false << false << true;
    // A clock set back, even to 0, counts the block at once. Waiting for the old time to come
    // round again could stall the measurement for as long as the jump.
    QTest::newRow("clock went back") << 6 << ClockStartUs << -1LL << false << false << true;
    QTest::newRow("clock went far back") << 6 << ClockStartUs << -ClockStartUs << false << false << true;
    // Thirty frames take about half a second at frame rates near 60 Hz, yet 400 ms suffice: the
    // waiting time is capped there.
    QTest::newRow("long interval, 399,999 us") << 30 << ClockStartUs << 399999LL << false << false << false;
    QTest::newRow("long interval, 400 ms") << 30 << ClockStartUs << 400000LL << false << false << true;
    QTest::newRow("timer reset") << 6 << ClockStartUs << 50000LL << false << true << true;
    // A reading of 0 is a valid time for the first block and not a sign that none has come yet, so
    // 50 ms later is still too early.
    QTest::newRow("clock at zero") << 6 << 0LL << 50000LL << false << false << false;
    QTest::newRow("every block without overlap") << 1 << ClockStartUs << 0LL << false << false << true;
}

void TestEbuLoudnessCalculator::blocksAreTimed()
{
    QFETCH(int, overlap);
    QFETCH(qint64, firstUs);
    QFETCH(qint64, laterUs);
    QFETCH(bool, fromInterval);
    QFETCH(bool, resetTimer);
    QFETCH(bool, counted);
    EbuLoudnessCalculator calculator(nullptr, integratedGates(true, -70.0f, true, overlap), TestSupport::steppedClock);
    const int word = wordOf(-19.975);
    TestSupport::clockMicroseconds = firstUs;
    // The first block after construction counts whatever the clock reads.
    QCOMPARE(calculator.update(word), 1600);
    if (resetTimer)
        calculator.resetTimer();
    TestSupport::clockMicroseconds = firstUs + laterUs + (fromInterval ? calculator.getBlockIntervalMicroseconds() : 0);
    QCOMPARE(calculator.update(word), counted ? 1600 : EbuLoudnessCalculator::NotDue);
}

void TestEbuLoudnessCalculator::notDueKeepsTheTimer()
{
    EbuLoudnessCalculator calculator(nullptr, integratedGates(true, -70.0f, true, 6), TestSupport::steppedClock);
    const qint64 intervalUs = calculator.getBlockIntervalMicroseconds();
    QVERIFY(intervalUs > 60000);
    QVERIFY(calculator.update(0x400000) >= 0);
    TestSupport::clockMicroseconds += 60000;
    QCOMPARE(calculator.update(0x400000), EbuLoudnessCalculator::NotDue);
    // One full interval after the first block. Had the refused block restarted the timer, only the
    // interval less 60 ms would have passed and this one would be refused too.
    TestSupport::clockMicroseconds = ClockStartUs + intervalUs;
    QCOMPARE(calculator.update(0x400000), 1879);
    // A reset of the measurement keeps the timer.
    calculator.reset();
    TestSupport::clockMicroseconds += 1;
    QCOMPARE(calculator.update(0x400000), EbuLoudnessCalculator::NotDue);
}

void TestEbuLoudnessCalculator::withoutFrameRateEveryBlockCounts()
{
    GlobalConfig* const saved = g_globalConfig;
    // The constructor takes the frame rate from here and warns without it. The pointer is put back
    // before the first check, because a failing QCOMPARE returns from the function and would leave
    // it null for the tests that follow.
    g_globalConfig = nullptr;
    TestSupport::StdoutCapture out;
    EbuLoudnessCalculator calculator(nullptr, integratedGates(true, -70.0f, true, 6), TestSupport::steppedClock);
    g_globalConfig = saved;
    QCOMPARE(out.text(), QStringLiteral("warning: EbuLoudnessCalculator: no frame rate, every block counts\n"));
    QCOMPARE(calculator.getBlockIntervalMicroseconds(), 0);
    QCOMPARE(calculator.update(0x400000), 1879);
    QCOMPARE(calculator.update(0x400000), 1879);
}

void TestEbuLoudnessCalculator::passesSettleTheGates_data()
{
    QTest::addColumn<EbuLoudnessCalculatorParameters>("parameters");
    QTest::addColumn<QList<float>>("levels");
    QTest::addColumn<double>("firstPass");
    QTest::addColumn<double>("gate");
    QTest::addColumn<double>("secondPass");
    const EbuLoudnessCalculatorParameters standard = integratedGates(true, -70.0f, true);
    const EbuLoudnessCalculatorParameters noRelative = integratedGates(true, -70.0f, false);
    const EbuLoudnessCalculatorParameters silence40 = integratedGates(true, -40.0f, true);
    const EbuLoudnessCalculatorParameters noSilence = integratedGates(false, -70.0f, true);
    const double twoLevels = energyMeanDb({-19.975f, -39.975f});
    const double noRelativeMean = energyMeanDb({-19.975f, -29.975f});
    // The columns hold the mean after one pass with the silence gate alone, the gate derived from
    // it, and the mean after the pass that may apply this gate. Here the only level lies above its
    // own gate, so the second pass changes nothing.
    QTest::newRow("single level") << standard << QList<float>{-19.975f} << -19.975 << -29.975 << -19.975;
    // -64.975 - 10 would be -74.975, but the gate stops at -70.
    QTest::newRow("gate at its floor") << standard << QList<float>{-64.975f} << -64.975 << -70.0 << -64.975;
    // The mean is about -22.94 and the gate about -32.94; -39.975 falls below it, so only the
    // louder level remains.
    QTest::newRow("relative gate drops the quiet blocks")
        << standard << QList<float>{-19.975f, -39.975f} << twoLevels << twoLevels - 10.0 << -19.975;
    // -130 is the result when no block passes; the gate then rests on its floor.
    QTest::newRow("all below the silence gate") << standard << QList<float>{-79.975f} << -130.0 << -70.0 << -130.0;
    QTest::newRow("no relative gate")
        << noRelative << QList<float>{-19.975f, -29.975f} << noRelativeMean << noRelativeMean - 10.0 << noRelativeMean;
    QTest::newRow("no relative gate, all below the silence gate")
        << noRelative << QList<float>{-79.975f} << -130.0 << -70.0 << -130.0;
    // -42.975 lies above the relative gate of -44.975, so it is the silence gate alone that keeps
    // it out, in the second pass as well.
    QTest::newRow("silence gate -40 keeps the quieter blocks out")
        << silence40 << QList<float>{-34.975f, -42.975f} << -34.975 << -44.975 << -34.975;
    QTest::newRow("silence gate -40, all below") << silence40 << QList<float>{-44.975f} << -130.0 << -70.0 << -130.0;
    // Without the silence gate the first pass takes -79.975 in, but the relative gate cannot go
    // below -70, so the second pass takes nothing.
    QTest::newRow("no silence gate: the relative gate's floor")
        << noSilence << QList<float>{-79.975f} << -79.975 << -70.0 << -130.0;
}

void TestEbuLoudnessCalculator::passesSettleTheGates()
{
    QFETCH(EbuLoudnessCalculatorParameters, parameters);
    QFETCH(QList<float>, levels);
    QFETCH(double, firstPass);
    QFETCH(double, gate);
    QFETCH(double, secondPass);
    EbuLoudnessCalculator calculator(nullptr, parameters);
    feedLevels(calculator, levels, 10);
    // The results change only when a pass of ten steps completes.
    sumSteps(calculator, 9);
    // Each step covers 200 of the 2000 bins, so nine steps leave the top 200 open and the starting
    // values must still show.
    QCOMPARE(calculator.getIntegrated(), -70.0f);
    QCOMPARE(calculator.getRelativeGate(), -300.0f);
    sumSteps(calculator, 1);
    COMPARE_DB(calculator.getIntegrated(), firstPass, 0.01);
    COMPARE_DB(calculator.getRelativeGate(), gate, 0.01);
    // Nothing changed during the pass: the results stand until the histogram changes.
    const float firstResult = calculator.getIntegrated();
    // While the histogram is unchanged, updateSum() does not go on to the gated pass by itself, so
    // the first result stays even in rows where the second differs.
    sumSteps(calculator, 10);
    QCOMPARE(calculator.getIntegrated(), firstResult);
    // The first pass after a reset used no relative gate; the second applies the one found.
    calculator.updateSumFull();
    COMPARE_DB(calculator.getIntegrated(), secondPass, 0.01);
    const float settled = calculator.getIntegrated();
    calculator.updateSumFull();
    QCOMPARE(calculator.getIntegrated(), settled);

    calculator.reset();
    QCOMPARE(calculator.getIntegrated(), -70.0f);
    QCOMPARE(calculator.getRelativeGate(), -300.0f);
    QCOMPARE(histogramText(calculator), QStringLiteral("Histogram: Total=0\n"));
}

void TestEbuLoudnessCalculator::offsetAppliesOutsideDemoMode_data()
{
    QTest::addColumn<int>("demo");
    QTest::addColumn<float>("level");
    QTest::addColumn<double>("integrated");
    QTest::addColumn<double>("gate");
    QTest::addColumn<int>("numeric");
    const auto below = [](double db) { return int(8388607.0 * std::pow(10.0, db / 20.0)); };
    QTest::newRow("demo mode") << 1 << -19.975f << -19.975 << -29.975 << below(-19.975);
    QTest::newRow("offset") << 0 << -19.975f << -16.975 << -26.975 << below(-16.975);
    // From 0 dB up the word holds full scale divided by the ratio, flagged.
    QTest::newRow("offset above full scale") << 0 << -0.025f << 2.975 << -7.025 << (below(-2.975) | 0x800000);
    // Even the results that stand for nothing measured are shifted: -130 + 3 and -70 + 3.
    QTest::newRow("offset on nothing passed") << 0 << -80.0f << -127.0 << -67.0 << below(-127.0);
}

void TestEbuLoudnessCalculator::offsetAppliesOutsideDemoMode()
{
    QFETCH(int, demo);
    QFETCH(float, level);
    QFETCH(double, integrated);
    QFETCH(double, gate);
    QFETCH(int, numeric);
    g_DemoModus = demo;
    EbuLoudnessCalculatorParameters parameters = integratedGates(true, -70.0f, true);
    parameters.absoluteOffsetDb = 3.0f;
    EbuLoudnessCalculator calculator(nullptr, parameters);
    feedLevels(calculator, {level}, 3);
    calculator.updateSumFull();
    COMPARE_DB(calculator.getIntegrated(), integrated, 0.01);
    COMPARE_DB(calculator.getRelativeGate(), gate, 0.01);
    // One unit of rounding apart at most.
    const int word = calculator.getIntegratedNum();
    QVERIFY2(qAbs(word - numeric) <= 1, qPrintable(QString::number(word, 16)));
}

void TestEbuLoudnessCalculator::integratedScaleIsTheBarPosition_data()
{
    QTest::addColumn<QString>("scale");
    QTest::addColumn<float>("level");
    QTest::addColumn<double>("share");  // of the bar from its start; negative: no scale
    QTest::newRow("bottom of -20 to 0") << "Lin20" << -19.975f << 0.025 / 20.0;
    QTest::newRow("middle") << "Lin20" << -9.975f << 10.025 / 20.0;
    QTest::newRow("top") << "Lin20" << -0.025f << 19.975 / 20.0;
    QTest::newRow("below the scale") << "Lin20" << -40.025f << 0.0;
    // This scale has -20 dB at half its length, so the last 20 dB fill the upper half: 0.5 + 0.5 *
    // 0.50125 is about 0.7506 of the bar.
    QTest::newRow("upper half of -60 to -20 to 0") << "Dig60" << -9.975f << 0.5 + 0.5 * 10.025 / 20.0;
    QTest::newRow("no scale") << "" << -9.975f << -1.0;
}

void TestEbuLoudnessCalculator::integratedScaleIsTheBarPosition()
{
    QFETCH(QString, scale);
    QFETCH(float, level);
    QFETCH(double, share);
    EbuLoudnessCalculator calculator(scale.isEmpty() ? nullptr : g_scaleManager.getScale(scale),
                                     integratedGates(true, -70.0f, true));
    feedLevels(calculator, {level}, 1);
    calculator.updateSumFull();
    if (share < 0.0) {
        QCOMPARE(calculator.getIntegratedScale(), 0);
        return;
    }
    // The scale works in hundredths of a dB on a bar 15 bits deep: 0.01 dB on a 20 dB bar.
    const double expected = share * 0x7fffff;
    QVERIFY2(qAbs(calculator.getIntegratedScale() - expected) <= 0x7fffff / 2000,
             qPrintable(QString::number(calculator.getIntegratedScale())));
}

void TestEbuLoudnessCalculator::updateSumFullFinishesARunningPass()
{
    EbuLoudnessCalculator calculator(nullptr, integratedGates(true, -70.0f, true));
    feedLevels(calculator, {-19.975f, -39.975f}, 2);
    sumSteps(calculator, 5);
    // Has to finish the five open steps and then run the gated pass. Stopping at the end of the
    // current pass would give the ungated mean of about -22.94.
    calculator.updateSumFull();
    COMPARE_DB(calculator.getIntegrated(), -19.975, 0.01);
    // The gate still comes from the blocks above the silence gate, about -32.94. Worked out from
    // the gated mean it would climb to -29.975.
    COMPARE_DB(calculator.getRelativeGate(), energyMeanDb({-19.975f, -39.975f}) - 10.0, 0.01);

    // Without the relative gate one pass settles.
    EbuLoudnessCalculator single(nullptr, integratedGates(true, -70.0f, false));
    feedLevels(single, {-19.975f, -29.975f}, 2);
    sumSteps(single, 9);
    single.updateSumFull();
    COMPARE_DB(single.getIntegrated(), energyMeanDb({-19.975f, -29.975f}), 0.01);
}

void TestEbuLoudnessCalculator::blockInASummedBinEntersWithTheNextPass()
{
    EbuLoudnessCalculator calculator(nullptr, integratedGates(true, -70.0f, false));
    feedLevels(calculator, {-19.975f}, 1);
    sumSteps(calculator, 9);
    // Bin 1400 lies behind the running pass.
    QCOMPARE(calculator.update(wordOf(-29.975)), 1400);
    // This step sums only the top 200 bins, so the new block, whose bin was passed in step 8, is
    // missing from the result. The changed histogram then makes the next ten steps a real pass,
    // unlike the idle ones in passesSettleTheGates().
    sumSteps(calculator, 1);
    COMPARE_DB(calculator.getIntegrated(), -19.975, 0.01);
    sumSteps(calculator, 10);
    COMPARE_DB(calculator.getIntegrated(), energyMeanDb({-19.975f, -29.975f}), 0.01);
}

void TestEbuLoudnessCalculator::removeTakesBackWhatWasSummed_data()
{
    QTest::addColumn<EbuLoudnessCalculatorParameters>("parameters");
    QTest::addColumn<int>("steps");
    QTest::addColumn<float>("removed");
    QTest::addColumn<double>("integrated");
    QTest::addColumn<double>("gate");
    const EbuLoudnessCalculatorParameters standard = integratedGates(true, -70.0f, true);
    // Blocks at -19.975 (bin 1600) and one lower level; seven steps sum the bins below 1400.
    QTest::newRow("summed block") << standard << 7 << -39.975f << -19.975 << -29.975;
    QTest::newRow("summed block, no relative gate") << integratedGates(true, -70.0f, false) << 7 << -39.975f
                                                    << -19.975 << -29.975;
    // Bin 1100 has been passed but was kept out by the gate at -40, so its removal must not touch
    // the sum; taking off energy that was never added would falsify the mean of the other block.
    QTest::newRow("block the silence gate kept out") << integratedGates(true, -40.0f, true) << 7 << -44.975f
                                                     << -19.975 << -29.975;
    // Three steps reach bin 599, so the sum does not hold bin 1200 yet. Lowering the count is
    // enough, since the pass will find the bin empty.
    QTest::newRow("block not summed yet") << standard << 3 << -39.975f << -19.975 << -29.975;
}

void TestEbuLoudnessCalculator::removeTakesBackWhatWasSummed()
{
    QFETCH(EbuLoudnessCalculatorParameters, parameters);
    QFETCH(int, steps);
    QFETCH(float, removed);
    QFETCH(double, integrated);
    QFETCH(double, gate);
    EbuLoudnessCalculator calculator(nullptr, parameters);
    calculator.update(wordOf(-19.975));
    const int bin = calculator.update(wordOf(removed));
    sumSteps(calculator, steps);
    // In the rows with seven steps and -39.975, bin 1200 was added in step 7, so its energy must
    // come out of the running sum; otherwise this pass would end at about -22.94.
    calculator.remove(bin);
    // The rest of the pass, then one more for the change.
    sumSteps(calculator, 10 - steps);
    COMPARE_DB(calculator.getIntegrated(), integrated, 0.01);
    COMPARE_DB(calculator.getRelativeGate(), gate, 0.01);
    sumSteps(calculator, 10);
    COMPARE_DB(calculator.getIntegrated(), integrated, 0.01);
}

void TestEbuLoudnessCalculator::removeBeforeSummingLowersTheCount()
{
    EbuLoudnessCalculator calculator(nullptr, integratedGates(true, -70.0f, true));
    feedLevels(calculator, {-19.975f}, 2);
    calculator.remove(calculator.update(wordOf(-29.975)));
    QCOMPARE(histogramText(calculator), QStringLiteral("Histogram: Total=2\n[1600] 002 - 100 % |%1\n")
                                            .arg(QString(70, QChar('*'))));
    calculator.updateSumFull();
    COMPARE_DB(calculator.getIntegrated(), -19.975, 0.01);

    // An empty bin has nothing to give: nothing changes and nothing is due.
    const QString before = histogramText(calculator);
    calculator.remove(0);
    calculator.remove(1599);
    QCOMPARE(histogramText(calculator), before);
    const float settled = calculator.getIntegrated();
    // add() puts a block straight into a bin, without a level word or the timer. Taken back at
    // once, it must leave the loudness as it was.
    calculator.add(1000);
    calculator.remove(1000);
    calculator.updateSumFull();
    QCOMPARE(calculator.getIntegrated(), settled);

    calculator.add(1600);
    QVERIFY(histogramText(calculator).startsWith(QStringLiteral("Histogram: Total=3\n")));
}

void TestEbuLoudnessCalculator::badBinsChangeNothing()
{
    EbuLoudnessCalculator calculator(nullptr, integratedGates(true, -70.0f, true));
    feedLevels(calculator, {-19.975f}, 1);
    calculator.updateSumFull();
    const QString before = histogramText(calculator);
    TestSupport::StdoutCapture out;
    calculator.add(-1);
    calculator.add(2000);
    calculator.remove(INT_MIN);
    calculator.remove(2000);
    QCOMPARE(out.text(), QStringLiteral("warning: EbuLoudnessCalculator::add: bin out of range: -1\n"
                                        "warning: EbuLoudnessCalculator::add: bin out of range: 2000\n"
                                        "warning: EbuLoudnessCalculator::remove: bin out of range: -2147483648\n"
                                        "warning: EbuLoudnessCalculator::remove: bin out of range: 2000\n"));
    QCOMPARE(histogramText(calculator), before);
}

void TestEbuLoudnessCalculator::histogramPrintout()
{
    EbuLoudnessCalculator calculator(nullptr, integratedGates(true, -70.0f, true));
    calculator.update(0);
    for (int i = 0; i < 3; ++i)
        calculator.update(0x7fffff);
    // 199 blocks in all: 195 * 100 / 199 is 97.99 and 195 * 70 / 199 is 68.6, both cut, hence 97 %
    // and 68 asterisks. Bin 1999 with 3 blocks gets 1.06 asterisks, cut to one.
    for (int i = 0; i < 195; ++i)
        calculator.add(1000);
    // Shares of 0.5 %, 1.5 % and 97.5 %: at least one asterisk each.
    QCOMPARE(histogramText(calculator), QStringLiteral("Histogram: Total=199\n"
                                                       "[0000] 001 - 00 % |*\n"
                                                       "[1000] 195 - 97 % |%1\n"
                                                       "[1999] 003 - 01 % |*\n")
                                            .arg(QString(68, QChar('*'))));
}

void TestEbuLoudnessCalculator::publishedProgrammes_data()
{
    QTest::addColumn<QList<Segment>>("segments");
    QTest::addColumn<int>("overlap");
    QTest::addColumn<double>("integrated");
    Segment surround;
    surround.seconds = 20.0;
    const float surroundDbfs[Channels] = {-28.0f, -28.0f, -24.0f, -30.0f, -30.0f};
    std::copy(surroundDbfs, surroundDbfs + Channels, surround.dbfs);
    // In case 3 the mean over all blocks is near -24.2, so a gate near -34.2 drops the parts at
    // -36. In case 4 the parts at -72 already fall to the silence gate. In case 5 nothing is
    // dropped: 40 s at -26 and 20.1 s at -20 average to -23.
    const struct
    {
        const char* name;
        QList<Segment> segments;
        double integrated;
    } cases[] = {
        {"case 1", {stereo(20.0, -23.0f)}, -23.0},
        {"case 2", {stereo(20.0, -33.0f)}, -33.0},
        {"case 3", {stereo(10.0, -36.0f), stereo(60.0, -23.0f), stereo(10.0, -36.0f)}, -23.0},
        {"case 4",
         {stereo(10.0, -72.0f), stereo(10.0, -36.0f), stereo(60.0, -23.0f), stereo(10.0, -36.0f), stereo(10.0, -72.0f)},
         -23.0},
        {"case 5", {stereo(20.0, -26.0f), stereo(20.1, -20.0f), stereo(20.0, -26.0f)}, -23.0},
        {"case 6 (5.0)", {surround}, -23.0},
    };
    for (const auto& row : cases) {
        for (int overlap : {1, 6})
            QTest::addRow("%s, overlap %d", row.name, overlap) << row.segments << overlap << row.integrated;
    }
}

void TestEbuLoudnessCalculator::publishedProgrammes()
{
    QFETCH(QList<Segment>, segments);
    QFETCH(int, overlap);
    QFETCH(double, integrated);
    const Programme programme(segments);
    EbuLoudnessCalculator calculator(nullptr, integratedGates(true, -70.0f, true, overlap), TestSupport::steppedClock);
    if (overlap == 1) {
        for (int block = 0; block < programme.blockCount(); ++block)
            calculator.update(wordOf(programme.blockLoudness(block)));
    } else {
        // Every frame hands on the newest block.
        constexpr double FrameRate = 59.9503;
        for (long long frame = 0;; ++frame) {
            // Worked out afresh from the frame number, so rounding errors do not add up over the
            // programme.
            const long long sample = std::llround(double(frame) * SampleRate / FrameRate);
            if (sample > programme.lengthSamples())
                break;
            // Until a full block of samples has passed there is none to hand on, and the block
            // index below could turn negative.
            if (sample < BlockSamples)
                continue;
            TestSupport::clockMicroseconds = ClockStartUs + static_cast<long long>(double(frame) * 1e6 / FrameRate);
            // The division cuts down to the last block that has ended. Where several frames hand
            // on the same block, the timer keeps it from being counted each time.
            calculator.update(wordOf(programme.blockLoudness(int((sample - BlockSamples) / HopSamples))));
        }
    }
    calculator.updateSumFull();
    COMPARE_DB(calculator.getIntegrated(), integrated, 0.1);
}

// The frame loop counts blocks and reads, the update thread sums and the log store's
// thread rebuilds, all at once on one calculator.
void TestEbuLoudnessCalculator::threadsShareOneCalculator()
{
    EbuLoudnessCalculator calculator(g_scaleManager.getScale(QStringLiteral("Lin20")),
                                     integratedGates(true, -70.0f, true, 6), TestSupport::steppedClock);
    constexpr int Frames = 6000;
    constexpr int Steps = 6000;
    constexpr int Rebuilds = 300;
    // The frame loop below makes no checks, as a failing one would return while the threads are
    // unjoined, and destroying a joinable std::thread ends the program. The results are checked
    // after both joins.
    std::thread updateThread([&calculator] {
        for (int i = 0; i < Steps; ++i)
            calculator.updateSum();
    });
    std::thread storeThread([&calculator] {
        for (int i = 0; i < Rebuilds; ++i) {
            // Adds and removes cancel out, so this thread leaves no blocks behind and the final
            // total must equal the frame loop's own count. A block left in bin 1999, near 0 dB,
            // would also move the loudness.
            calculator.add(1000);
            calculator.add(1999);
            calculator.updateSumFull();
            calculator.remove(1999);
            calculator.remove(1000);
        }
    });
    int counted = 0;
    const int word = wordOf(-19.975);
    for (int frame = 0; frame < Frames; ++frame) {
        // About one frame at 57.74 Hz. Six of them make 103914 us, the interval that
        // blockIntervalFollowsTheFrameRate_data() gives for this rate. Only this loop moves the
        // clock and calls update().
        TestSupport::clockMicroseconds += 17319;
        if (calculator.update(word) >= 0)
            ++counted;
        calculator.getIntegrated();
        calculator.getIntegratedNum();
        calculator.getIntegratedScale();
        calculator.getRelativeGate();
    }
    updateThread.join();
    storeThread.join();

    // With a block due about every sixth frame, roughly 1000 of the 6000 count; the limit of 857
    // leaves some room below that.
    QVERIFY(counted > Frames / 7);
    QVERIFY(histogramText(calculator).startsWith(QStringLiteral("Histogram: Total=%1\n").arg(counted)));
    calculator.updateSumFull();
    COMPARE_DB(calculator.getIntegrated(), -19.975, 0.01);
    COMPARE_DB(calculator.getRelativeGate(), -29.975, 0.01);
}

QUILLON_TEST(TestEbuLoudnessCalculator)

} // namespace EbuLoudnessCalculatorTest

#include "tst_ebuloudnesscalculator.moc"
