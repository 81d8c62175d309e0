/*
 * Checks the values a line-up analysis hands to its report. A test scripts a signal sequence,
 * plays it to the analyser, takes a BlitsAnalysisData snapshot and compares the snapshot and the
 * cell texts and judgements that BlitsTable derives from it. The large table varies one channel at
 * a time while the others stay at -24 dB and on time, so a failure points to one rule. Snapshots
 * without an instrument and input numbers out of range are checked separately.
 */
#include "blitsviewtest.h"
#include "testregistry.h"

#include "instrumentview/blitsanalysisdata.h"
#include "instrumentview/blitstable.h"

#include <QTest>

namespace BlitsAnalysisDataTest {

using namespace BlitsViewTest;

// The channel whose cells a row of the table below describes.
constexpr int Subject = 1;
// 20 us a sample, so that 400, 500 and 1000 us are whole samples.
constexpr int FineSamplerate = 50000;

// The snapshot of a line-up result, its judgements and the report's cell texts.
class TestBlitsAnalysisData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { BlitsViewTest::prepare(); }
    void cleanupTestCase() { BlitsTest::finish(); }

    void emptyResult();
    void inputNames_data();
    void inputNames();
    void cells_data();
    void cells();
    void snapshotTakesTheTolerances();
};

// A default value and the snapshot of no instrument: nothing found, judged bad.
void TestBlitsAnalysisData::emptyResult()
{
    // Both ways of having no instrument must give the same values, tolerances included.
    const BlitsAnalysisData values[] = {BlitsAnalysisData(), BlitsAnalysisData(nullptr)};
    for (const BlitsAnalysisData& data : values) {
        QVERIFY(!data.isFinished());
        QCOMPARE(data.getReferenceLevel(), -24.0f);
        QCOMPARE(data.getLevelTolerance(), 0.1f);
        QCOMPARE(data.getDelayTolerance(), 0.5f);
        for (int i = 0; i < BlitsInstrument::Channels; ++i) {
            QCOMPARE(data.getDetectedChannel(i), QStringLiteral("-"));
            QCOMPARE(data.getInputChannel(i), BlitsInstrument::channelNames[i]);
            QCOMPARE(data.getLevel(i), 0);
            QCOMPARE(data.getPhase(i), -1);
            // True means inverted. An unmeasured channel therefore reads as inverted, with level 0
            // and phase -1, and fails each judgement instead of passing by default.
            QVERIFY(data.getPolarity(i));
            QVERIFY(!data.isChannelOk(i));
            QVERIFY(!data.isLevelOk(i));
            QVERIFY(!data.isPhaseOk(i));
            QVERIFY(!data.isPolarityOk(i));
            QVERIFY(!data.isResultOk(i));
        }
    }
    // The flag is changed from its default first, so a copy or an assignment that dropped it would
    // show.
    BlitsAnalysisData copy;
    copy.setFinished(true);
    BlitsAnalysisData assigned;
    assigned = copy;
    QVERIFY(BlitsAnalysisData(copy).isFinished());
    QVERIFY(assigned.isFinished());
}

// Inputs 0 to 5 have names. The first number past them, 6, and negative ones down to INT_MIN must
// give the dash and not read outside the name list.
void TestBlitsAnalysisData::inputNames_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<QString>("name");
    QTest::newRow("not found") << -1 << "-";
    QTest::newRow("0") << 0 << "L";
    QTest::newRow("3") << 3 << "LFE";
    QTest::newRow("5") << 5 << "RS";
    QTest::newRow("6") << 6 << "-";
    QTest::newRow("7") << 7 << "-";
    QTest::newRow("lowest") << INT_MIN << "-";
}

void TestBlitsAnalysisData::inputNames()
{
    QFETCH(int, input);
    QFETCH(QString, name);
    QCOMPARE(BlitsAnalysisData::inputName(input), name);
}

void TestBlitsAnalysisData::cells_data()
{
    // The input found for each channel, by position: 1 at position 0 means that channel 0 was
    // found on input 1, and -1 means it was not found.
    QTest::addColumn<QList<int>>("wiring");
    QTest::addColumn<int>("level");
    QTest::addColumn<float>("levelTolerance");
    QTest::addColumn<int>("onsetSamples");
    QTest::addColumn<float>("delayTolerance");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<bool>("silent");
    // "IN", "LEVEL", "DIFF", degrees, ms, "POL".
    QTest::addColumn<QStringList>("texts");
    // One entry for each text. LEVEL and DIFF share a result in these rows, and so do degrees and
    // ms.
    QTest::addColumn<QList<bool>>("judgements");
    const QList<int> swapped{1, 0, 2, 3, 4, 5};
    const QList<int> rMissing{0, -1, 2, 3, 4, 5};
    const int at24 = levelWord(-24.0);
    QTest::newRow("-24.0 dB within 0.5 dB, no delay")
        << Straight << at24 << 0.5f << 0 << 0.0f << false << false
        << QStringList{"R", "-24.0", "0.0", "0", "0.00", "+"} << QList<bool>{true, true, true, true, true, true};
    // The level limit is exclusive: a deviation of exactly 0.5 dB at a tolerance of 0.5 dB is
    // already bad.
    QTest::newRow("deviation equal to the tolerance")
        << Straight << levelWord(-24.5) << 0.5f << 0 << 0.0f << false << false
        << QStringList{"R", "-24.5", "-0.5", "0", "0.00", "+"} << QList<bool>{true, false, false, true, true, true};
    QTest::newRow("deviation inside the tolerance")
        << Straight << levelWord(-23.6) << 0.5f << 0 << 0.0f << false << false
        << QStringList{"R", "-23.6", "0.4", "0", "0.00", "+"} << QList<bool>{true, true, true, true, true, true};
    // This word is too low for a level text, yet DIFF still shows a number; the silent channel
    // below has a dash in both cells.
    QTest::newRow("level word 100")
        << Straight << 100 << 0.5f << 0 << 0.0f << false << false
        << QStringList{"R", "-", "-975.0", "0", "0.00", "+"} << QList<bool>{true, false, false, true, true, true};
    // No polarity can be read from silence, so it counts as inverted and fails, while delay stays
    // good.
    QTest::newRow("silent channel")
        << Straight << at24 << 0.5f << 0 << 0.0f << false << true
        << QStringList{"R", "-", "-", "0", "0.00", "-"} << QList<bool>{true, false, false, true, true, false};
    // One sample is 20 us, shown as 0.02 ms. With a tolerance of 0 even that is bad, and only a
    // delay of 0 passes.
    QTest::newRow("one sample late, tolerance 0")
        << Straight << at24 << 0.5f << 1 << 0.0f << false << false
        << QStringList{"R", "-24.0", "0.0", "15", "0.02", "+"} << QList<bool>{true, true, true, false, false, true};
    QTest::newRow("400 us, tolerance 0")
        << Straight << at24 << 0.5f << 20 << 0.0f << false << false
        << QStringList{"R", "-24.0", "0.0", "300", "0.40", "+"} << QList<bool>{true, true, true, false, false, true};
    QTest::newRow("400 us, tolerance 0.5 ms")
        << Straight << at24 << 0.5f << 20 << 0.5f << false << false
        << QStringList{"R", "-24.0", "0.0", "300", "0.40", "+"} << QList<bool>{true, true, true, true, true, true};
    // 25 samples are 500 us, exactly the tolerance, and pass: the delay limit is inclusive, unlike
    // the level limit. The ms text has one decimal here and two for 0.40.
    QTest::newRow("500 us, tolerance 0.5 ms")
        << Straight << at24 << 0.5f << 25 << 0.5f << false << false
        << QStringList{"R", "-24.0", "0.0", "374", "0.5", "+"} << QList<bool>{true, true, true, true, true, true};
    // 50 samples are 1000 us, beyond the tolerance; the degrees are shown as a bound instead of a
    // number.
    QTest::newRow("1000 us, tolerance 0.5 ms")
        << Straight << at24 << 0.5f << 50 << 0.5f << false << false
        << QStringList{"R", "-24.0", "0.0", ">720", "1.0", "+"} << QList<bool>{true, true, true, false, false, true};
    QTest::newRow("inverted")
        << Straight << at24 << 0.5f << 0 << 0.0f << true << false
        << QStringList{"R", "-24.0", "0.0", "0", "0.00", "-"} << QList<bool>{true, true, true, true, true, false};
    // The wrong input spoils the IN cell alone; the measured values are still judged on their own.
    QTest::newRow("found on the other input")
        << swapped << at24 << 0.5f << 0 << 0.0f << false << false
        << QStringList{"L", "-24.0", "0.0", "0", "0.00", "+"} << QList<bool>{false, true, true, true, true, true};
    QTest::newRow("never found")
        << rMissing << at24 << 0.5f << 0 << 0.0f << false << false
        << QStringList{"-", "-24.0", "0.0", "0", "0.00", "+"} << QList<bool>{false, true, true, true, true, true};
}

// A sequence whose channel 1 carries the row's values, the others -24 dB on time; the
// cells of row 1 as the report shows them.
void TestBlitsAnalysisData::cells()
{
    QFETCH(QList<int>, wiring);
    QFETCH(int, level);
    QFETCH(float, levelTolerance);
    QFETCH(int, onsetSamples);
    QFETCH(float, delayTolerance);
    QFETCH(bool, inverted);
    QFETCH(bool, silent);
    QFETCH(QStringList, texts);
    QFETCH(QList<bool>, judgements);
    Settings settings;
    settings.levelTolerance = levelTolerance;
    settings.delayTolerance = delayTolerance;
    Rig rig(settings, true, FineSamplerate);
    // The expected delays rest on 20 us a sample, so a rig at another rate must fail here and not
    // in the cells.
    QCOMPARE(rig.analyser->getSamplerate(), FineSamplerate);
    // SameOnsets and the level list are copied and changed at one position; the two masks carry
    // bit 1, value 2, for the same channel.
    QList<int> onsets = SameOnsets;
    onsets[Subject] = onsetSamples;
    QList<int> words = levels(-24.0);
    words[Subject] = level;
    const BlitsAnalysisData data =
        completedSnapshot(rig,
                          sequence(wiring, onsets, words, inverted ? 1 << Subject : 0, silent ? 1 << Subject : 0),
                          FineSamplerate);
    QVERIFY(data.isFinished());
    QCOMPARE(data.getLevelTolerance(), levelTolerance);
    QCOMPARE(data.getDelayTolerance(), delayTolerance);
    QStringList shown;
    QList<bool> judged;
    // Cell 0 has no entry in the expected lists, so the comparison starts at cell 1.
    for (int cell = 1; cell < BlitsTable::Cells; ++cell) {
        shown << BlitsTable::cellText(data, Subject, cell);
        judged << BlitsTable::isCellOk(data, Subject, cell);
    }
    QCOMPARE(shown, texts);
    QCOMPARE(judged, judgements);
    // A single bad cell makes the whole row bad. The loop after this leaves out row 0, because the
    // swapped wiring crosses inputs 0 and 1 and changes that row as well.
    QCOMPARE(data.isResultOk(Subject), !judgements.contains(false));
    // The rows of the other inputs stay good.
    for (int row : {2, 3, 4, 5})
        QVERIFY2(data.isResultOk(row), qPrintable(QString::number(row)));
}

// The snapshot reads the instrument's current values and tolerances; it is finished
// only when the view says so.
void TestBlitsAnalysisData::snapshotTakesTheTolerances()
{
    // Neither tolerance is the default, 0.1 and 0.5, so a snapshot that kept its defaults would be
    // noticed.
    Settings settings;
    settings.levelTolerance = 1.5f;
    settings.delayTolerance = 2.0f;
    Rig rig(settings);
    QList<int> words = levels(-24.0);
    words[4] = 0;
    // Input 0 inverted, input 4 silent, input 1 a millisecond late; the 2 kHz still
    // sounds when the snapshot is taken.
    const Step tone{Step::TwoKhz, 300, 0x3f & ~0x10, 0, {0, 48, 0, 0, 0, 0}, -1, words, 0x01};
    ScriptedFrames frames(rig.installed.device, rig.analyser);
    frames.play(Script{silence(100)} + sequenceBursts(Straight) + Script{tone});
    QCOMPARE(frames.newSequences, 1);
    // Built directly from the analyser and not through completedSnapshot, so the sequence has been
    // recognised but nothing has marked the result as finished.
    const BlitsAnalysisData data(rig.analyser);
    QVERIFY(!data.isFinished());
    QCOMPARE(data.getLevelTolerance(), 1.5f);
    QCOMPARE(data.getDelayTolerance(), 2.0f);
    QCOMPARE(data.getLevel(0), levelWord(-24.0));
    QCOMPARE(data.getLevel(4), 0);
    QCOMPARE(data.getDetectedChannel(2), QStringLiteral("C"));
    QCOMPARE(data.getPhase(1), 1000);
    QCOMPARE(data.getPhase(0), 0);
    QVERIFY(data.getPolarity(0));
    QVERIFY(!data.getPolarity(1));
    // A silent channel counts as inverted.
    QVERIFY(data.getPolarity(4));
}

// Registered inside the namespace here, so the class needs no using declaration.
QUILLON_TEST(TestBlitsAnalysisData)

} // namespace BlitsAnalysisDataTest

#include "tst_blitsanalysisdata.moc"
