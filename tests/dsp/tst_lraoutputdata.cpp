/*
 * Drives LraOutputData with the values of a ShortOutputData and compares it with an LraCalculator
 * fed by hand. In each frame the blocks and the energy are set, then the short-term value is
 * updated, then the range; the other way round the range would read the value of the frame before.
 * The radar variant gets its range from a FakeRadar instead, with no frames fed.
 */
#include "dsptest.h"
#include "loudnessfixture.h"
#include "testregistry.h"

#include "dsp/lracalculator.h"
#include "dsp/lraoutputdata.h"
#include "dsp/radarlraoutputdata.h"
#include "dsp/shortoutputdata.h"
#include "utility/fastlog.h"

#include <QTest>

// The loudness range of a group from its short-term loudness, its controls, and the
// radar variant.
class TestLraOutputData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void followsTheShortTermLoudness();
    void stopAndReset();
    void withoutShortTermValueNothingIsMeasured();
    void radarVariantReadsTheRadar_data();
    void radarVariantReadsTheRadar();
};

void TestLraOutputData::initTestCase()
{
    DspTest::prepare();
}

void TestLraOutputData::cleanupTestCase()
{
    DspTest::finish();
}

void TestLraOutputData::init()
{
    g_DemoModus = 1;
}

// The range sees each frame's short-term value of that frame, as a calculator fed the
// same values does.
void TestLraOutputData::followsTheShortTermLoudness()
{
    LoudnessFixture fixture;
    ShortOutputData shortTerm(fixture.channels, LoudnessFixture::scale(), fixture.type());
    LraOutputData range(&shortTerm, fixture.type());
    LraCalculator reference(-20.0f);
    QVERIFY(range.isRunning());
    for (int f = 0; f < 1200; ++f) {
        fixture.setBlockCount(1);
        // An eighth of the energy is about 9 dB less, enough of a step for the range to pass 5.
        fixture.setEnergy(0, f < 600 ? 1LL << 36 : 1LL << 33);
        shortTerm.update();
        range.update();
        reference.update(shortTerm.getShortDb());
    }
    // Rules out that the comparisons below agree only because both ranges are 0.
    QVERIFY(range.getDb() > 5.0f);
    QCOMPARE(range.getDb(), reference.getDb());
    QCOMPARE(range.getIntegrated(), reference.getDb());
    QCOMPARE(range.getDataNum(), reference.getIntegratedNum());
    QCOMPARE(QString::fromLatin1(range.getText()), QString::fromLatin1(reference.getText()));
    QCOMPARE(range.getData(), 0);
}

void TestLraOutputData::stopAndReset()
{
    LoudnessFixture fixture;
    ShortOutputData shortTerm(fixture.channels, LoudnessFixture::scale(), fixture.type());
    LraOutputData range(&shortTerm, fixture.type());
    fixture.feed({&shortTerm, &range}, 1, 1LL << 36, 600);
    fixture.feed({&shortTerm, &range}, 1, 1LL << 33, 600);
    const float db = range.getDb();
    range.stop();
    QVERIFY(!range.isRunning());
    // 256 times less energy than before, about 24 dB, goes by without touching the stopped range.
    fixture.feed({&shortTerm, &range}, 1, 1LL << 25, 600);
    QCOMPARE(range.getDb(), db);
    // The short-term value is reset too, so that after start() the range sees one constant level
    // and ends at 0, without a trace of the quiet frames.
    shortTerm.reset();
    range.reset();
    const LraCalculator empty(-20.0f);
    QCOMPARE(range.getDb(), empty.getDb());
    QCOMPARE(range.getDataNum(), empty.getIntegratedNum());
    QCOMPARE(QString::fromLatin1(range.getText()), QString::fromLatin1(empty.getText()));
    // reset() leaves the range stopped, so start() has to follow before frames count again.
    QVERIFY(!range.isRunning());
    range.start();
    fixture.feed({&shortTerm, &range}, 1, 1LL << 33, 600);
    QCOMPARE(range.getDb(), 0.0f);
}

void TestLraOutputData::withoutShortTermValueNothingIsMeasured()
{
    LoudnessFixture fixture;
    LraOutputData range(nullptr, fixture.type());
    range.update();
    range.updateAsync();
    range.reset();
    QCOMPARE(range.getData(), 0);
    QCOMPARE(range.getDataNum(), 0);
    // Without a source the range reads 0, not the 10 of a calculator that has counted nothing.
    QCOMPARE(range.getDb(), 0.0f);
    QCOMPARE(range.getIntegrated(), 0.0f);
    QCOMPARE(QString::fromLatin1(range.getText()), QString());
}

void TestLraOutputData::radarVariantReadsTheRadar_data()
{
    QTest::addColumn<bool>("withRadar");
    QTest::addColumn<float>("loudnessRange");
    QTest::addColumn<float>("db");
    QTest::addColumn<int>("numeric");
    QTest::addColumn<QString>("text");
    // The text is rounded to one decimal; the number is made from 7.26 itself.
    QTest::newRow("7.26") << true << 7.26f << 7.26f << dbToNumeric(7.26f) << QStringLiteral("7.3");
    QTest::newRow("0") << true << 0.0f << 0.0f << 0xffffff << QStringLiteral("0.0");
    // The level goes through unchanged, but the number stays where it is for 0.
    QTest::newRow("negative") << true << -2.0f << -2.0f << 0xffffff << QStringLiteral("-2.0");
    QTest::newRow("no radar") << false << 7.26f << 0.0f << 0 << QStringLiteral("0.0");
}

void TestLraOutputData::radarVariantReadsTheRadar()
{
    QFETCH(bool, withRadar);
    QFETCH(float, loudnessRange);
    QFETCH(float, db);
    QFETCH(int, numeric);
    QFETCH(QString, text);
    LoudnessFixture fixture;
    FakeRadar radar;
    radar.values[RadarDescriptorLoudnessRange] = loudnessRange;
    // A second, different value, which would show up if the wrong descriptor were read.
    radar.values[RadarDescriptorProgramLoudness] = -23.0f;
    RadarLraOutputData range(withRadar ? &radar : nullptr, fixture.type());
    range.update();
    // reset() clears nothing here: the values checked below are still those of the radar.
    range.reset();
    QCOMPARE(range.getDb(), db);
    QCOMPARE(range.getIntegrated(), db);
    QCOMPARE(range.getDataNum(), numeric);
    QCOMPARE(QString::fromLatin1(range.getText()), text);
    QCOMPARE(range.getData(), 0);
    range.stop();
    QVERIFY(!range.isRunning());
}

QUILLON_TEST(TestLraOutputData)
#include "tst_lraoutputdata.moc"
