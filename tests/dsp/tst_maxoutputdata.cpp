/*
 * Feeds level words into the momentary, short-term and true-peak maxima and checks which word they
 * hold. The comparison goes by level and not by integer size, since +0.5 dB has a larger word than
 * +1 dB. Each frame sets the source first and then calls update() on the maximum, which takes in
 * nothing while stopped. The true-peak maximum holds the word as measured and shows it raised by
 * an offset, so a restored level has to be lowered by that offset before it is held.
 */
#include "dsptest.h"
#include "loudnessfixture.h"
#include "testregistry.h"

#include "dsp/mmaxoutputdata.h"
#include "dsp/shortoutputdata.h"
#include "dsp/smaxoutputdata.h"
#include "dsp/tpmaxoutputdata.h"
#include "utility/fastlog.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {

// Plays one frame per level, so the order of the list is the order in time; the word has to be in
// place before update() reads it.
void holdMomentary(LoudnessFixture& fixture, MMaxOutputData& maximum, const QList<float>& levels)
{
    for (float db : levels) {
        fixture.setMomentaryWord(dbToNumeric(db));
        maximum.update();
    }
}

// One frame of true-peak words, one per group channel.
void holdTruePeaks(LoudnessFixture& fixture, TpMaxOutputData& maximum, const QList<int>& words)
{
    for (int c = 0; c < words.size(); ++c)
        fixture.setTruePeak(c, words[c]);
    maximum.update();
}

// The word getDataNum() should give for a held word: back to dB, plus the offset, and coded again.
// A held -15 dB with the analog offset of 6 is shown as -9 dB.
int shownTruePeak(int held, float offset)
{
    return dbToNumeric(numericToDbExt(held) + offset);
}

} // namespace

// The maxima of a loudness measurement: momentary, short-term and true peak, compared
// in level order, with their controls and restoring from the loudness log.
class TestMaxOutputData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void momentaryMaximumHoldsTheLoudest();
    void shortTermMaximumHoldsTheShortTermWord();
    void stoppedMaximumKeepsItsWord();
    void resetWithValueHoldsTheLevel_data();
    void resetWithValueHoldsTheLevel();
    void truePeakOffset_data();
    void truePeakOffset();
    void truePeakFrameMaximumIsInLevelOrder_data();
    void truePeakFrameMaximumIsInLevelOrder();
    void truePeakResetWithValueHoldsBelowTheOffset();
    void withoutSourceOrLevelProgramNothingIsHeld();
};

void TestMaxOutputData::initTestCase()
{
    DspTest::prepare();
}

void TestMaxOutputData::cleanupTestCase()
{
    DspTest::finish();
}

void TestMaxOutputData::init()
{
    g_DemoModus = 1;
}

// Above full scale too: +0.5 dB after +1 dB has the larger word but the lower level.
void TestMaxOutputData::momentaryMaximumHoldsTheLoudest()
{
    LoudnessFixture fixture;
    MMaxOutputData maximum(fixture.momentary);
    QCOMPARE(maximum.getDataNum(), 0);
    holdMomentary(fixture, maximum, {-20.0f, -10.0f, -15.0f});
    QCOMPARE(maximum.getDataNum(), dbToNumeric(-10.0f));
    holdMomentary(fixture, maximum, {1.0f});
    QCOMPARE(maximum.getDataNum(), dbToNumeric(1.0f));
    // Makes sure the next step tests something: an integer comparison would let +0.5 dB replace +1
    // dB.
    QVERIFY(dbToNumeric(0.5f) > dbToNumeric(1.0f));
    holdMomentary(fixture, maximum, {0.5f, -3.0f});
    QCOMPARE(maximum.getDataNum(), dbToNumeric(1.0f));
    QCOMPARE(maximum.getData(), 0);
}

void TestMaxOutputData::shortTermMaximumHoldsTheShortTermWord()
{
    LoudnessFixture fixture;
    ShortOutputData shortTerm(fixture.channels, LoudnessFixture::scale(), fixture.type());
    SMaxOutputData maximum(&shortTerm);
    int loudest = 0;
    for (long long energy : {1LL << 30, 1LL << 36, 1LL << 20, 1LL << 20}) {
        fixture.setBlockCount(1);
        fixture.setEnergy(0, energy);
        shortTerm.update();
        maximum.update();
        // std::max compares integers, which matches the order of levels as long as no word lies
        // above full scale.
        loudest = std::max(loudest, shortTerm.getDataNum());
        QCOMPARE(maximum.getDataNum(), loudest);
    }
    QCOMPARE(maximum.getData(), 0);
}

void TestMaxOutputData::stoppedMaximumKeepsItsWord()
{
    LoudnessFixture fixture;
    MMaxOutputData maximum(fixture.momentary);
    holdMomentary(fixture, maximum, {-20.0f});
    maximum.stop();
    QVERIFY(!maximum.isRunning());
    // Louder than the held word, yet it is lost while stopped and counts only when it comes again
    // after start().
    holdMomentary(fixture, maximum, {-10.0f});
    QCOMPARE(maximum.getDataNum(), dbToNumeric(-20.0f));
    maximum.start();
    QVERIFY(maximum.isRunning());
    holdMomentary(fixture, maximum, {-10.0f});
    QCOMPARE(maximum.getDataNum(), dbToNumeric(-10.0f));
    maximum.stop();
    // A reset while stopped clears the word but does not start the maximum again.
    maximum.reset();
    QCOMPARE(maximum.getDataNum(), 0);
    QVERIFY(!maximum.isRunning());
}

void TestMaxOutputData::resetWithValueHoldsTheLevel_data()
{
    QTest::addColumn<float>("db");
    QTest::addColumn<int>("held");
    QTest::newRow("-12.5 dB") << -12.5f << dbToNumeric(-12.5f);
    QTest::newRow("+3 dB") << 3.0f << dbToNumeric(3.0f);
    // A level that is not a number must leave the maximum empty, at the word 0.
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << 0;
}

// A restored maximum is where the next louder word starts from.
void TestMaxOutputData::resetWithValueHoldsTheLevel()
{
    QFETCH(float, db);
    QFETCH(int, held);
    LoudnessFixture fixture;
    MMaxOutputData maximum(fixture.momentary);
    // -1 dB is louder than the restored -12.5 dB, so the restored level has to replace the held
    // word, not compete with it.
    holdMomentary(fixture, maximum, {-1.0f});
    maximum.resetWithValue(db);
    QCOMPARE(maximum.getDataNum(), held);
    holdMomentary(fixture, maximum, {-20.0f});
    // After -12.5 or +3 dB the new -20 dB changes nothing; after NaN the held word is 0 and -20 dB
    // becomes the maximum.
    QCOMPARE(maximum.getDataNum(), MaxOutputData::louder(held, dbToNumeric(-20.0f)));
}

void TestMaxOutputData::truePeakOffset_data()
{
    QTest::addColumn<bool>("digital");
    QTest::addColumn<float>("offset");
    // Digital is a factor of exactly 2, about 6.0206 dB, while analog takes a round 6 dB; the
    // tolerance of 1e-5 tells them apart.
    QTest::newRow("digital") << true << float(20.0 * std::log10(2.0));
    QTest::newRow("analog") << false << 6.0f;
}

void TestMaxOutputData::truePeakOffset()
{
    QFETCH(bool, digital);
    QFETCH(float, offset);
    LoudnessFixture fixture(QStringLiteral("stereo"), digital);
    TpMaxOutputData maximum(fixture.type());
    QVERIFY(qAbs(maximum.getOffset() - offset) < 1e-5f);
    QCOMPARE(TpMaxOutputData::truePeakOffset(nullptr, nullptr), float(20.0 * std::log10(2.0)));
}

void TestMaxOutputData::truePeakFrameMaximumIsInLevelOrder_data()
{
    QTest::addColumn<QList<int>>("words");
    QTest::addColumn<int>("loudest");
    const int plusOne = dbToNumeric(1.0f);
    const int plusTwo = dbToNumeric(2.0f);
    // The pair comes in both orders, so neither the channel nor the last word decides.
    QTest::newRow("+1 and +2 dB") << QList<int>{plusOne, plusTwo} << plusTwo;
    QTest::newRow("+2 and +1 dB") << QList<int>{plusTwo, plusOne} << plusTwo;
    QTest::newRow("-3 and +1 dB") << QList<int>{dbToNumeric(-3.0f), plusOne} << plusOne;
    QTest::newRow("-6 and -3 dB") << QList<int>{dbToNumeric(-6.0f), dbToNumeric(-3.0f)} << dbToNumeric(-3.0f);
    QTest::newRow("silence") << QList<int>{0, 0} << 0;
}

void TestMaxOutputData::truePeakFrameMaximumIsInLevelOrder()
{
    QFETCH(QList<int>, words);
    QFETCH(int, loudest);
    LoudnessFixture fixture;
    TpMaxOutputData maximum(fixture.type());
    holdTruePeaks(fixture, maximum, words);
    // Silence reads -999 dB, whatever the offset: the word 0.
    QCOMPARE(maximum.getDataNum(), loudest == 0 ? 0 : shownTruePeak(loudest, maximum.getOffset()));
    QCOMPARE(maximum.getData(), 0);
    int frame = 0;
    // The loudest word of the frame comes back through the reference without the offset.
    QVERIFY(TpMaxOutputData::readFrameTruePeak(fixture.group.get(), frame));
    QCOMPARE(frame, loudest);
}

// The log store restores the shown level; the held word lies the offset below it.
void TestMaxOutputData::truePeakResetWithValueHoldsBelowTheOffset()
{
    LoudnessFixture fixture(QStringLiteral("stereo"), false);
    TpMaxOutputData maximum(fixture.type());
    QCOMPARE(maximum.getOffset(), 6.0f);
    holdTruePeaks(fixture, maximum, {dbToNumeric(-1.0f), 0});
    maximum.resetWithValue(-12.5f);
    QCOMPARE(maximum.getDataNum(), dbToNumeric(-12.5f));
    // -20 dB lies below the held -18.5 dB (-12.5 less 6), so the shown level stays.
    holdTruePeaks(fixture, maximum, {dbToNumeric(-20.0f), 0});
    QCOMPARE(maximum.getDataNum(), shownTruePeak(dbToNumeric(-18.5f), 6.0f));
    // -15 dB beats the held -18.5 dB and shows as -9 dB. Had -12.5 dB been held without taking off
    // the offset, this peak would have been missed.
    holdTruePeaks(fixture, maximum, {0, dbToNumeric(-15.0f)});
    QCOMPARE(maximum.getDataNum(), shownTruePeak(dbToNumeric(-15.0f), 6.0f));
    maximum.reset();
    QCOMPARE(maximum.getDataNum(), 0);
    maximum.resetWithValue(std::numeric_limits<float>::quiet_NaN());
    QCOMPARE(maximum.getDataNum(), 0);
}

void TestMaxOutputData::withoutSourceOrLevelProgramNothingIsHeld()
{
    LoudnessFixture fixture;
    MMaxOutputData noMomentary(nullptr);
    SMaxOutputData noShortTerm(nullptr);
    TpMaxOutputData noStandard(nullptr);
    TpMaxOutputData noProgram(fixture.type());
    // Taken away after the maximum was built, so update() itself has to cope with a group that has
    // no level program.
    fixture.group->setPpmDsp(nullptr);
    fixture.setMomentaryWord(dbToNumeric(-1.0f));
    fixture.setTruePeak(0, dbToNumeric(-1.0f));
    const std::initializer_list<MaxOutputData*> maxima = {&noMomentary, &noShortTerm, &noStandard, &noProgram};
    for (MaxOutputData* maximum : maxima) {
        maximum->update();
        QCOMPARE(maximum->getDataNum(), 0);
    }
    int frame = 0;
    // False sets a missing reading apart from silence, which gives true and the word 0.
    QVERIFY(!TpMaxOutputData::readFrameTruePeak(fixture.group.get(), frame));
    QVERIFY(!TpMaxOutputData::readFrameTruePeak(nullptr, frame));
}

QUILLON_TEST(TestMaxOutputData)
#include "tst_maxoutputdata.moc"
