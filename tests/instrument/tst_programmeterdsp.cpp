#include "programmetertest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "dsp/ppmdsp.h"
#include "instrument/ppmbarconfig.h"
#include "instrument/programmeterinstrument.h"

#include <QTest>

#include <memory>

using namespace ProgramMeterTest;

// The programme meter's side of the DSP set-up: correction words, loudness gains,
// sum/difference gains and the readings of an unconfigured meter.
class TestProgramMeterDsp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { prepare(); }
    void cleanupTestCase() { finish(); }
    void correctionWords_data();
    void correctionWords();
    void loudnessGain_data();
    void loudnessGain();
    void sumDiffGains_data();
    void sumDiffGains();
    void readingsBeforeSetUp();
};

void TestProgramMeterDsp::correctionWords_data()
{
    QTest::addColumn<bool>("digital");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<int>("integration");
    QTest::addColumn<int>("bar");
    QTest::addColumn<int>("numeric");
    QTest::newRow("digital, no flags") << true << "Dig60" << 1048575 << 1048575 << 8388607;
    QTest::newRow("digital true peak") << true << "TruePeak60-3" << 1048575 << 1048575 << 4194303;
    QTest::newRow("analog, calibration 0") << false << "Dig60" << -1 << 2092183 << 4204262;
}

void TestProgramMeterDsp::correctionWords()
{
    QFETCH(bool, digital);
    QFETCH(QString, scale);
    QFETCH(int, integration);
    QFETCH(int, bar);
    QFETCH(int, numeric);
    auto group = makeGroup(QStringLiteral("stereo"), digital);
    ProgramMeterInstrument meter(group.get());
    meter.getPpmBarConfig()->setScaleName(scale);
    group->setAnalogCalibration10(0, 0);
    DspPpmChaKorrektur correction{0, 0, 0, 77};
    meter.setupBallistik(0, &correction);
    // -1: follows the ballistics table's analogue correction.
    if (integration >= 0)
        QCOMPARE(correction.integrationCorrection, integration);
    QCOMPARE(correction.barReference, bar);
    QCOMPARE(correction.numericReference, numeric);
    QCOMPARE(correction.reserved, 77);
}

void TestProgramMeterDsp::loudnessGain_data()
{
    QTest::addColumn<bool>("digital");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("gain");
    QTest::newRow("digital true peak, PPM arrangement") << true << "TruePeak60-3" << int(BarStylePpmBar) << 525532;
    QTest::newRow("digital, other arrangement") << true << "TruePeak60-3" << 1 << 1234;
    QTest::newRow("analog, other arrangement") << false << "Dig60" << 3 << 2955288;
    QTest::newRow("analog, PPM arrangement") << false << "Dig60" << int(BarStylePpmBar) << 1048576;
}

void TestProgramMeterDsp::loudnessGain()
{
    QFETCH(bool, digital);
    QFETCH(QString, scale);
    QFETCH(int, style);
    QFETCH(int, gain);
    auto group = makeGroup(QStringLiteral("stereo"), digital);
    ProgramMeterInstrument meter(group.get());
    meter.getPpmBarConfig()->setScaleName(scale);
    meter.setBarStyle(BarStyle(style));
    int word = 1234;
    meter.calculateSplBallistik(word);
    QCOMPARE(word, gain);
}

void TestProgramMeterDsp::sumDiffGains_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("sGain");
    QTest::addColumn<int>("sum");
    QTest::addColumn<int>("difference");
    QTest::newRow("M3") << int(SumDiffMode3) << false << 742334 << 742334;
    QTest::newRow("M3, S gain") << int(SumDiffMode3) << true << 742334 << 7423349;
    QTest::newRow("M6") << int(SumDiffMode6) << false << 525532 << 525532;
    QTest::newRow("M6, S gain") << int(SumDiffMode6) << true << 525532 << 5255328;
}

void TestProgramMeterDsp::sumDiffGains()
{
    QFETCH(int, mode);
    QFETCH(bool, sGain);
    QFETCH(int, sum);
    QFETCH(int, difference);
    auto group = makeGroup(QStringLiteral("stereo"), true);
    ProgramMeterInstrument meter(group.get());
    meter.getSumDiffModeAttribute()->setValue(SumDiffMode(mode));
    meter.setSumDiffGain(sGain);
    meter.updateSumDiffGroup();
    _DspSdMixGroup mix{1, 16, 0, 0};
    meter.setSumDiffInfo(16, &mix);
    meter.updateAndWriteSumDiffGroup();
    QCOMPARE(mix.sumGain, sum);
    QCOMPARE(mix.differenceGain, difference);
    QCOMPARE(mix.firstInternalChannel, 16);
}

// Nothing attached: values 0, texts blank, the gain step unchanged.
void TestProgramMeterDsp::readingsBeforeSetUp()
{
    auto group = makeGroup(QStringLiteral("stereo"), true);
    ProgramMeterInstrument meter(group.get());
    for (int i : {-1, 0, 1, 2}) {
        QCOMPARE(meter.getPpmBal(i), 0);
        QCOMPARE(meter.getSplNum(i), 0);
        QCOMPARE(meter.getSumDiff(i), 0);
        QCOMPARE(meter.getSumDiffNum(i), 0);
        QCOMPARE(meter.getPpmDspIndex(i), -1);
        QVERIFY(!meter.isOver(i));
        QCOMPARE(QString::fromLatin1(meter.getPpmBalNumDisplayValue(i)), QStringLiteral(" "));
        QCOMPARE(QString::fromLatin1(meter.getSplNumDisplayValue(i)), QStringLiteral(" "));
        QCOMPARE(QString::fromLatin1(meter.getSumDiffNumDisplayValue(i)), QStringLiteral(" "));
    }
    QCOMPARE(meter.getPpmDspNumber(), -1);
    QCOMPARE(meter.getSpotCorrelator(), 0);
    meter.setGain(true);
    QVERIFY(!meter.isGain());
}

QUILLON_TEST(TestProgramMeterDsp)
#include "tst_programmeterdsp.moc"
