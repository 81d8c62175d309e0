/*
 * Checks the true peak kept for the loudness log, with peak words supplied by a loudness fixture.
 * Each update() folds the current words into a running maximum, and getTruePeak() returns it in dB
 * with the group's offset added. Reading also marks the maximum as used, so the next update()
 * begins a new one; the order of reads and updates therefore decides each expected value.
 */
#include "dsptest.h"
#include "loudnessfixture.h"
#include "testregistry.h"

#include "dsp/tplogoutputdata.h"
#include "dsp/tpmaxoutputdata.h"
#include "utility/fastlog.h"

#include <QTest>

// The true peak of a group for its loudness log: the loudest word since the log last
// read it, in level order, with the true-peak offset.
class TestTpLogOutputData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void startsWithoutATruePeak();
    void readingStartsANewMaximum();
    void frameMaximumIsInLevelOrder();
    void withoutLevelProgramTheTruePeakStays();
};

void TestTpLogOutputData::initTestCase()
{
    DspTest::prepare();
}

void TestTpLogOutputData::cleanupTestCase()
{
    DspTest::finish();
}

void TestTpLogOutputData::init()
{
    g_DemoModus = 1;
}

void TestTpLogOutputData::startsWithoutATruePeak()
{
    LoudnessFixture fixture;
    TpLogOutputData log(fixture.group.get());
    // Before the first update the value is a bare -999, without the offset.
    QCOMPARE(log.getTruePeak(), -999.0f);
    QCOMPARE(log.getData(), 0);
    QCOMPARE(log.getDataNum(), 0);
    // Silence reads as the offset above -999 dB.
    log.update();
    const float offset = TpMaxOutputData::truePeakOffset(fixture.group.get(), fixture.type());
    QCOMPARE(log.getTruePeak(), offset - 999.0f);
}

// Two reads without an update give the same value; the update after a read starts over.
void TestTpLogOutputData::readingStartsANewMaximum()
{
    LoudnessFixture fixture(QStringLiteral("stereo"), false);
    TpLogOutputData log(fixture.group.get());
    fixture.setTruePeak(0, dbToNumeric(-3.0f));
    log.update();
    // The quieter word must not replace the louder one: -3 dB plus the offset of 6 gives about 3
    // dB. After the reads, the same -9 dB word alone gives about -3 dB.
    fixture.setTruePeak(0, dbToNumeric(-9.0f));
    log.update();
    const float loudest = 6.0f + numericToDbExt(dbToNumeric(-3.0f));
    QCOMPARE(log.getTruePeak(), loudest);
    QCOMPARE(log.getTruePeak(), loudest);
    log.update();
    QCOMPARE(log.getTruePeak(), 6.0f + numericToDbExt(dbToNumeric(-9.0f)));
}

void TestTpLogOutputData::frameMaximumIsInLevelOrder()
{
    LoudnessFixture fixture;
    TpLogOutputData log(fixture.group.get());
    fixture.setTruePeak(0, dbToNumeric(1.0f));
    fixture.setTruePeak(1, dbToNumeric(2.0f));
    log.update();
    const float offset = TpMaxOutputData::truePeakOffset(fixture.group.get(), fixture.type());
    QCOMPARE(log.getTruePeak(), offset + numericToDbExt(dbToNumeric(2.0f)));
    // The comparison above sends both sides through the same conversion; this one checks against
    // plain 2 dB, so a shared conversion error would show.
    QVERIFY(qAbs(log.getTruePeak() - (offset + 2.0f)) < 0.01f);
}

void TestTpLogOutputData::withoutLevelProgramTheTruePeakStays()
{
    LoudnessFixture fixture;
    TpLogOutputData log(fixture.group.get());
    TpLogOutputData noGroup(nullptr);
    fixture.setTruePeak(0, dbToNumeric(-3.0f));
    log.update();
    const float truePeak = log.getTruePeak();
    // The read above would let the next update start over, but with no level program there is
    // nothing to start from and the old value has to survive.
    fixture.group->setPpmDsp(nullptr);
    log.update();
    noGroup.update();
    QCOMPARE(log.getTruePeak(), truePeak);
    QCOMPARE(noGroup.getTruePeak(), -999.0f);
}

QUILLON_TEST(TestTpLogOutputData)
#include "tst_tplogoutputdata.moc"
