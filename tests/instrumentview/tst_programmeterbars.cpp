/*
 * Checks what a programme meter's channel strips and bars report, by comparing them with the meter
 * they read from. A test builds a ConfiguredMeter, sets the numeric type and enabled bars, writes
 * numeric words into it and then creates a strip or bar on that meter. The expected texts come
 * from the meter's own display functions, so the checks concern selection, memory and channel
 * choice rather than number formatting. Strips and bars are declared after the ConfiguredMeter, so
 * they are destroyed before it.
 */
#include "programmetertest.h"
#include "testregistry.h"

#include "instrumentview/ppmbarview.h"
#include "instrumentview/programmeterchannelbarview.h"
#include "instrumentview/splbarview.h"

#include <QTest>

#include <memory>

namespace ProgramMeterBarsTest {

using namespace ProgramMeterTest;

// A strip of channel 0 of the configured meter, without a layout: readouts only.
std::unique_ptr<ProgramMeterChannelBarView> makeStrip(ProgramMeterInstrument* meter, int channel = 0)
{
    // The caller owns the strip but not the meter behind it, and has to keep the meter alive as
    // long as the strip is used.
    return std::make_unique<ProgramMeterChannelBarView>(0, 0, 40, 200, channel, nullptr, meter, true);
}

// Copies the characters, so a readout kept for later doesn't change with the next call. A null
// pointer gives a null QString, which compares equal to an empty one, so both count as "nothing
// shown".
QString text(const char* value)
{
    return QString::fromLatin1(value);
}

// The programme meter's strips and bars: readouts, their memories and permissions,
// the channel label and the DSP access of both bar kinds.
class TestProgramMeterBars : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these once, before the first and after the last test of the class, so all
    // tests here share what prepare() sets up.
    void initTestCase() { prepare(); }
    void cleanupTestCase() { finish(); }
    void readoutsByNumericType_data();
    void readoutsByNumericType();
    void splitBlocksForbidTheOtherReadout();
    void memoryShowsTheLargestValueUntilReset();
    void channelLabelAndOver();
    void barsReadTheirChannel();
    void channelOutsideTheLists();
};

// A readout appears only if the numeric type includes it and the bar of its own kind is enabled
// for the channel. In the bar strings the first character belongs to channel 0, the one the strip
// shows, so "01" hides its readout although channel 1 stays enabled.
void TestProgramMeterBars::readoutsByNumericType_data()
{
    QTest::addColumn<int>("numericType");
    QTest::addColumn<QString>("ppmBars");
    QTest::addColumn<QString>("loudnessBars");
    QTest::addColumn<bool>("ppmShown");
    QTest::addColumn<bool>("loudnessShown");
    QTest::newRow("off") << int(NumericTypeOff) << "11" << "11" << false << false;
    QTest::newRow("ppm") << int(NumericTypePpm) << "11" << "11" << true << false;
    QTest::newRow("loudness") << int(NumericTypeSpl) << "11" << "11" << false << true;
    QTest::newRow("both") << int(NumericTypePpmSpl) << "11" << "11" << true << true;
    QTest::newRow("ppm bar disabled") << int(NumericTypePpm) << "01" << "11" << false << false;
    QTest::newRow("both, loudness bar disabled") << int(NumericTypePpmSpl) << "11" << "01" << true << false;
    QTest::newRow("both, ppm bar disabled") << int(NumericTypePpmSpl) << "01" << "11" << false << true;
}

void TestProgramMeterBars::readoutsByNumericType()
{
    QFETCH(int, numericType);
    QFETCH(QString, ppmBars);
    QFETCH(QString, loudnessBars);
    QFETCH(bool, ppmShown);
    QFETCH(bool, loudnessShown);
    ConfiguredMeter configured(QStringLiteral("stereo"), true, QStringLiteral("Dig60"));
    ProgramMeterInstrument* meter = configured.meter;
    setBars(meter->getPpmBarConfig(), ppmBars);
    setBars(meter->getLoudnessBarConfig(), loudnessBars);
    meter->setNumericType(NumericType(numericType));
    // Two different values, -20 and -23, so that a strip showing the loudness text in the first
    // readout or the other way round is noticed.
    configured.setPpmNumeric(0, numericWordOf(-20.0));
    configured.setLoudnessItem(SplRxSplNum, 0, numericWordOf(-23.0));
    const QString ppmText = text(meter->getPpmBalNumDisplayValue(0));
    const QString loudnessText = text(meter->getSplNumDisplayValue(0));
    // An empty text would make "shown" and "hidden" look the same in the comparisons below.
    QVERIFY(!ppmText.trimmed().isEmpty() && !loudnessText.trimmed().isEmpty());

    auto strip = makeStrip(meter);
    QCOMPARE(text(strip->getFirstNumLabel()), ppmShown ? ppmText : QString());
    QCOMPARE(text(strip->getSecondNumLabel()), loudnessShown ? loudnessText : QString());
}

void TestProgramMeterBars::splitBlocksForbidTheOtherReadout()
{
    ConfiguredMeter configured(QStringLiteral("stereo"), true, QStringLiteral("Dig60"));
    // Both readouts are switched on first, so an empty one below can only come from the permission
    // taken away from that strip.
    configured.meter->setNumericType(NumericTypePpmSpl);
    setBars(configured.meter->getLoudnessBarConfig(), QStringLiteral("11"));
    configured.setPpmNumeric(0, numericWordOf(-20.0));
    configured.setLoudnessItem(SplRxSplNum, 0, numericWordOf(-23.0));
    auto ppmBlockStrip = makeStrip(configured.meter);
    ppmBlockStrip->setSplLabelAllowed(false);
    QVERIFY(!text(ppmBlockStrip->getFirstNumLabel()).isEmpty());
    QCOMPARE(text(ppmBlockStrip->getSecondNumLabel()), QString());
    auto loudnessBlockStrip = makeStrip(configured.meter);
    loudnessBlockStrip->setPpmLabelAllowed(false);
    QCOMPARE(text(loudnessBlockStrip->getFirstNumLabel()), QString());
    QVERIFY(!text(loudnessBlockStrip->getSecondNumLabel()).isEmpty());
}

// The strip tracks the largest value even while its memory display is off: the levels are read
// first and setMemory(true) comes afterwards, yet it must show the earlier maximum.
void TestProgramMeterBars::memoryShowsTheLargestValueUntilReset()
{
    ConfiguredMeter configured(QStringLiteral("stereo"), true, QStringLiteral("Dig60"));
    ProgramMeterInstrument* meter = configured.meter;
    meter->setNumericType(NumericTypePpmSpl);
    setBars(meter->getLoudnessBarConfig(), QStringLiteral("11"));
    auto strip = makeStrip(meter);
    // The maximum stands in the middle, so a strip that kept the first or the last value would
    // fail. Loudness runs 3 dB lower: -23, -13, -33.
    const double levels[] = {-20.0, -10.0, -30.0};
    QString largestPpm;
    QString largestLoudness;
    for (double db : levels) {
        configured.setPpmNumeric(0, numericWordOf(db));
        configured.setLoudnessItem(SplRxSplNum, 0, numericWordOf(db - 3.0));
        // Both labels are read after every level, which gives the strip a chance to take in each
        // value before the next one overwrites it in the meter.
        const QString ppm = text(strip->getFirstNumLabel());
        const QString loudness = text(strip->getSecondNumLabel());
        if (db == -10.0) {
            largestPpm = ppm;
            largestLoudness = loudness;
        }
    }
    const QString currentPpm = text(meter->getPpmBalNumDisplayValue(0));
    const QString currentLoudness = text(meter->getSplNumDisplayValue(0));
    // The meter now stands at -30 and -33. If these texts equalled the largest ones, the checks
    // below could not tell memory from live display.
    QVERIFY(largestPpm != currentPpm && largestLoudness != currentLoudness);

    strip->setMemory(true);
    QCOMPARE(text(strip->getFirstNumLabel()), largestPpm);
    QCOMPARE(text(strip->getSecondNumLabel()), largestLoudness);
    // Memory stays switched on here, so after a reset it starts again from the current value and
    // not from an empty readout.
    strip->resetMemory();
    QCOMPARE(text(strip->getFirstNumLabel()), currentPpm);
    QCOMPARE(text(strip->getSecondNumLabel()), currentLoudness);
    strip->setMemory(false);
    // A value below the -30 remembered since the reset: with memory off it has to show at once,
    // where a strip still in memory mode would stay at -30.
    configured.setPpmNumeric(0, numericWordOf(-40.0));
    QCOMPARE(text(strip->getFirstNumLabel()), text(meter->getPpmBalNumDisplayValue(0)));
}

void TestProgramMeterBars::channelLabelAndOver()
{
    ConfiguredMeter configured(QStringLiteral("stereo"), true, QStringLiteral("Dig60"));
    ProgramMeterInstrument* meter = configured.meter;
    // Both channels of the stereo meter are checked, so a strip that took its label or over state
    // from channel 0 regardless would fail wherever the two differ.
    for (int channel = 0; channel < 2; ++channel) {
        auto strip = makeStrip(meter, channel);
        QCOMPARE(strip->getChannelLabel(), configured.group->getUserChannelLabel(channel));
        QCOMPARE(strip->isOver(), meter->isOver(channel));
        QVERIFY(strip->useOverHoldTime());
    }
}

// Channel 1 is used instead of 0 so that a bar ignoring its channel argument can be noticed, and
// the two words differ so that a mix-up of the two bar kinds shows.
void TestProgramMeterBars::barsReadTheirChannel()
{
    ConfiguredMeter configured(QStringLiteral("stereo"), true, QStringLiteral("Dig60"));
    ProgramMeterInstrument* meter = configured.meter;
    configured.setPpmNumeric(1, numericWordOf(-6.0));
    configured.setLoudnessItem(SplRxSplNum, 1, numericWordOf(-18.0));
    PpmBarView ppm(0, 0, 10, 100, 80, 90, 1, meter);
    SplBarView loudness(0, 0, 10, 100, 80, 90, 1, meter);
    QCOMPARE(ppm.getDspData(), meter->getPpmBal(1));
    QCOMPARE(ppm.getDspDataNum(), numericWordOf(-6.0));
    QCOMPARE(ppm.getDspNumber(), meter->getPpmDspNumber());
    QCOMPARE(ppm.getDspIndex(), meter->getPpmDspIndex(1));
    QCOMPARE(loudness.getDspData(), meter->getSpl(1));
    QCOMPARE(loudness.getDspDataNum(), numericWordOf(-18.0));
    QCOMPARE(loudness.getDspNumber(), meter->getSplDspNumber());
    QCOMPARE(loudness.getDspIndex(), meter->getSplDspIndex(1));
    // A channel without a DSP slot gives index -1. If both bar and meter returned that, the
    // comparisons above would pass without proving anything.
    QVERIFY(ppm.getDspIndex() >= 0 && loudness.getDspIndex() >= 0);
}

// Channel 7 lies past the end of a stereo meter's lists and -1 before their start. Either has to
// give empty texts, data 0 or index -1 instead of reading outside the lists, also after init().
void TestProgramMeterBars::channelOutsideTheLists()
{
    ConfiguredMeter configured(QStringLiteral("stereo"), true, QStringLiteral("Dig60"));
    ProgramMeterInstrument* meter = configured.meter;
    meter->setNumericType(NumericTypePpmSpl);
    auto strip = makeStrip(meter, 7);
    QCOMPARE(text(strip->getFirstNumLabel()), QString());
    QCOMPARE(text(strip->getSecondNumLabel()), QString());
    PpmBarView ppm(0, 0, 10, 100, 80, 90, 7, meter);
    ppm.init();
    QCOMPARE(ppm.getDspData(), 0);
    QCOMPARE(ppm.getDspIndex(), -1);
    SplBarView loudness(0, 0, 10, 100, 80, 90, -1, meter);
    loudness.init();
    QCOMPARE(loudness.getDspDataNum(), 0);
}

// Registered inside the namespace, so the class name needs no using declaration. The moc include
// has to stay outside, since moc writes the namespace into the names itself.
QUILLON_TEST(TestProgramMeterBars)

} // namespace ProgramMeterBarsTest

#include "tst_programmeterbars.moc"
