/*
 * Checks the numbers a programme meter hands to the DSP and the readings it takes back. Some tests
 * build a bare meter on a group, let it work out correction, gain and sum/difference words and
 * compare these with fixed integers. Others use ConfiguredMeter, put result words in place with
 * setPpmNumeric or setLoudnessItem and read back display texts, over flags or XML; setGain is also
 * followed to the words a scripted device has recorded. prepare runs before the first test and
 * finish after the last.
 */
#include "programmetertest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "utility/fastxml.h"
#include "instrument/ppmbarconfig.h"
#include "instrument/programmeterinstrument.h"

#include <QTest>

#include <memory>

namespace ProgramMeterDspTest {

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
    void analogCalibrationAndTruePeakNotice();
    void britishIIaMarks_data();
    void britishIIaMarks();
    void gainStepBlanksPeakNumericsOnly();
    void isOver_data();
    void isOver();
    void integrationTimes_data();
    void integrationTimes();
    void readingsOutsideTheLists();
    void setGainSendsTheGainWords();
    void onReadShowsTheNumerics();
};

// With calibration 0 the analogue bar word 2092183 is about 1.995 times the digital 1048575, or 6
// dB up, and the numeric word 4204262 is about 0.501 times 8388607, or 6 dB down. A true-peak
// scale halves the digital numeric word to 4194303 and leaves the bar word alone.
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
    // The 77 is a marker: setupBallistik fills in the references but must leave the reserved word
    // as the caller set it.
    DspPpmChaKorrektur correction{0, 0, 0, 77};
    meter.setupBallistik(0, &correction);
    // -1: follows the ballistics table's analogue correction.
    if (integration >= 0)
        QCOMPARE(correction.integrationCorrection, integration);
    QCOMPARE(correction.barReference, bar);
    QCOMPARE(correction.numericReference, numeric);
    QCOMPARE(correction.reserved, 77);
}

// Measured against 1048576, 525532 is 6 dB down and 2955288 is 9 dB up. 1234 is the caller's own
// start value: on a digital group with an arrangement other than the PPM bar,
// calculateSplBallistik leaves the word untouched.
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

// Against 1048576, M3 is 3 dB down (742334) and M6 is 6 dB down (525532). The S gain raises the
// difference word by 20 dB and leaves the sum: 742334 becomes 7423349, not exactly ten times as
// much, so these words can't be replaced by a plain multiplication.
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
    // At this point no mix group is attached, and the call has to cope with that. The gains are
    // looked at only after setSumDiffInfo has handed over the group by pointer and
    // updateAndWriteSumDiffGroup has run.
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
    // A stereo meter has channels 0 and 1, so -1 and 2 probe the first index outside the range on
    // either side.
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

// Calibration 20 (2.0 dB) gives a = 4 dB, so word 2 = bar(4); a true-peak scale prints
// its notice and word 3 is the true-peak reference.
void TestProgramMeterDsp::analogCalibrationAndTruePeakNotice()
{
    auto group = makeGroup(QStringLiteral("stereo"), false);
    ProgramMeterInstrument meter(group.get());
    group->setAnalogCalibration10(0, 20);
    DspPpmChaKorrektur correction{};
    meter.setupBallistik(0, &correction);
    QCOMPARE(correction.barReference, 1661880);

    meter.getPpmBarConfig()->setScaleName(QStringLiteral("TruePeak60-3"));
    // The capture starts after the first setupBallistik call, so the expected notice must come
    // from the second call alone, and just once.
    TestSupport::StdoutCapture out;
    meter.setupBallistik(0, &correction);
    QCOMPARE(out.text(), QStringLiteral("\n Analog TRUE PEAK SKALA gewählt\n"));
    // Calibration 20 is still set, yet the word equals that of the digital true-peak row in
    // correctionWords_data.
    QCOMPARE(correction.numericReference, 4194303);
}

// The shown mark is 4 plus a quarter of the dB value: -4 dB gives 3.0 and 0 dB gives 4.0. At -20
// dB the result is -1, for which the text is a single space.
void TestProgramMeterDsp::britishIIaMarks_data()
{
    QTest::addColumn<double>("db");
    QTest::addColumn<QString>("text");
    QTest::newRow("mark 3") << -4.0 << "3.0";
    QTest::newRow("mark 4 at 0 dB") << 0.0 << "4.0";
    QTest::newRow("mark -1 stays blank") << -20.0 << " ";
}

void TestProgramMeterDsp::britishIIaMarks()
{
    QFETCH(double, db);
    QFETCH(QString, text);
    ConfiguredMeter configured(QStringLiteral("stereo"), true, QStringLiteral("Bbc"));
    configured.setPpmNumeric(1, numericWordOf(db));
    QCOMPARE(QString::fromLatin1(configured.meter->getPpmBalNumDisplayValue(1)), text);
}

void TestProgramMeterDsp::gainStepBlanksPeakNumericsOnly()
{
    ConfiguredMeter configured(QStringLiteral("stereo"), true, QStringLiteral("Dig60"));
    ProgramMeterInstrument* meter = configured.meter;
    configured.setPpmNumeric(0, numericWordOf(-20.0));
    configured.setLoudnessItem(SplRxSplNum, 0, numericWordOf(-20.0));
    const QString peak = QString::fromLatin1(meter->getPpmBalNumDisplayValue(0));
    const QString sumDiff = QString::fromLatin1(meter->getSumDiffNumDisplayValue(0));
    const QString loudness = QString::fromLatin1(meter->getSplNumDisplayValue(0));
    // If one of these texts were blank already, the comparisons after setGain would prove nothing.
    QVERIFY(peak != QLatin1String(" ") && sumDiff != QLatin1String(" ") && loudness != QLatin1String(" "));
    meter->setGain(true);
    QVERIFY(meter->isGain());
    QCOMPARE(QString::fromLatin1(meter->getPpmBalNumDisplayValue(0)), QStringLiteral(" "));
    QCOMPARE(QString::fromLatin1(meter->getSumDiffNumDisplayValue(0)), QStringLiteral(" "));
    QCOMPARE(QString::fromLatin1(meter->getSplNumDisplayValue(0)), loudness);
}

// item: the loudness result word set to 1, the plain or the true-peak over.
void TestProgramMeterDsp::isOver_data()
{
    // A true-peak scale, or the analogue true-peak option, makes the meter follow the true-peak
    // word in place of the plain one, not in addition to it. That is why setting the other word to
    // 1 must not raise an over.
    QTest::addColumn<bool>("digital");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<bool>("analogTpOver");
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("over");
    QTest::newRow("digital true peak, TP over") << true << "TruePeak60-3" << false << int(SplRxSplOverTruePeak) << true;
    QTest::newRow("digital true peak, plain over") << true << "TruePeak60-3" << false << int(SplRxSplOver) << false;
    QTest::newRow("digital, plain over") << true << "Dig60" << false << int(SplRxSplOver) << true;
    QTest::newRow("digital, TP over") << true << "Dig60" << false << int(SplRxSplOverTruePeak) << false;
    QTest::newRow("analog TP over on, TP over") << false << "Din5" << true << int(SplRxSplOverTruePeak) << true;
    QTest::newRow("analog TP over on, plain over") << false << "Din5" << true << int(SplRxSplOver) << false;
    QTest::newRow("analog TP over off, TP over") << false << "Din5" << false << int(SplRxSplOverTruePeak) << false;
}

void TestProgramMeterDsp::isOver()
{
    QFETCH(bool, digital);
    QFETCH(QString, scale);
    QFETCH(bool, analogTpOver);
    QFETCH(int, item);
    QFETCH(bool, over);
    ConfiguredMeter configured(QStringLiteral("stereo"), digital, scale);
    configured.meter->getAnalogTruepeakOverEnabledAttribute()->setValue(analogTpOver);
    configured.setLoudnessItem(item, 1, 1);
    QCOMPARE(configured.meter->isOver(1), over);
    // Only channel 1 was given an over: 0 shows that the channels are kept apart, and 2 lies past
    // the last channel of a stereo meter.
    QVERIFY(!configured.meter->isOver(0));
    QVERIFY(!configured.meter->isOver(2));
}

// "10 ms" appears twice because two of the offered entries share that label and are not merged.
// Analogue groups lose only the "Sample" entry.
void TestProgramMeterDsp::integrationTimes_data()
{
    QTest::addColumn<bool>("digital");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("digital") << true << "Times" << QStringList{"Sample", "1 ms", "10 ms", "10 ms", "300 ms"};
    QTest::newRow("analog, no Sample") << false << "Times" << QStringList{"1 ms", "10 ms", "10 ms", "300 ms"};
}

void TestProgramMeterDsp::integrationTimes()
{
    QFETCH(bool, digital);
    QFETCH(QString, scale);
    QFETCH(QStringList, labels);
    auto group = makeGroup(QStringLiteral("stereo"), digital);
    ProgramMeterInstrument meter(group.get());
    meter.getPpmBarConfig()->setScaleName(scale);
    QStringList offered;
    for (const auto& item : meter.getPossibleIntegrationTimes())
        offered << item->getLabel();
    QCOMPARE(offered, labels);
}

void TestProgramMeterDsp::readingsOutsideTheLists()
{
    ConfiguredMeter configured(QStringLiteral("stereo"), true, QStringLiteral("Dig60"));
    ProgramMeterInstrument* meter = configured.meter;
    // With a DSP attached, the zeros and -1 below must come from the index checks and not, as in
    // readingsBeforeSetUp, from having nothing attached.
    QVERIFY(meter->getPpmDsp());
    QCOMPARE(meter->getSumDiff(2), 0);
    QCOMPARE(meter->getSumDiffNum(-1), 0);
    QCOMPARE(meter->getPpmDspIndex(2), -1);
    QCOMPARE(meter->getSplDspIndex(-1), -1);
    QCOMPARE(meter->getPpmDspIndex(1), 1);
    QCOMPARE(QString::fromLatin1(meter->getSumDiffNumDisplayValue(2)), QStringLiteral(" "));
}

// Both channels of the first group take DSP data indices 0 and 1; the other 14 gain
// words stay at unity. An analog scale with a gain step also switches the board.
void TestProgramMeterDsp::setGainSendsTheGainWords()
{
    ConfiguredMeter configured(QStringLiteral("stereo"), false, QStringLiteral("Analog20"));
    ScriptedHardwareDevice& device = configured.installed.device;
    // Drops what the set-up has recorded, so the writes examined below belong to the gain step.
    device.clearCalls();
    configured.meter->setGain(true);
    std::vector<int> words(16, 65536);
    // The step is tenfold: 655360 is 10 times 65536, or 20 dB above unity.
    words[0] = words[1] = 655360;
    const auto writes = device.dspWrites();
    // back() needs at least one element; QVERIFY leaves the function when there is none.
    QVERIFY(!writes.empty());
    QCOMPARE(writes.back().command, PpmDsp::GainCommand);
    QCOMPARE(writes.back().words, words);
    QVERIFY2(device.calls().contains(QStringLiteral("setGain(0,1)")), qPrintable(device.calls().join(' ')));
    configured.meter->setGain(false);
    QCOMPARE(device.dspWrites().back().words, std::vector<int>(16, 65536));
    QVERIFY(!configured.meter->isGain());
}

void TestProgramMeterDsp::onReadShowsTheNumerics()
{
    ConfiguredMeter configured(QStringLiteral("stereo"), true, QStringLiteral("Bbc"));
    // By the rule in britishIIaMarks these words read 3.0 and 4.0; the two differ so that swapped
    // channels would show.
    configured.setPpmNumeric(0, numericWordOf(-4.0));
    configured.setPpmNumeric(1, numericWordOf(0.0));
    std::unique_ptr<XmlNode> root(xmlCreateRoot(QStringLiteral("Read")));
    configured.meter->onRead(root.get());
    const QString text = TestSupport::compactText(root.get());
    QVERIFY2(text.contains(QLatin1String("<PeakNumeric><Level>3.0</Level><Level>4.0</Level></PeakNumeric>")),
             qPrintable(text));
}

// The macro takes the unqualified class name and so stands inside the namespace. The moc include
// below must follow the class, which is defined in this source, and stay outside the namespace,
// because moc writes fully qualified names.
QUILLON_TEST(TestProgramMeterDsp)

} // namespace ProgramMeterDspTest

#include "tst_programmeterdsp.moc"
