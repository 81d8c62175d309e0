/*
 * Tests the SPL sum instrument: its saved element, the outputs it reads, the text it makes from a
 * level word, its layout, and how it copes with a missing standard or odd XML. A test typically
 * adds a measuring group, puts a sum on it and drives the sum directly. On the numeric path the
 * test writes a momentary word into the group, an attached output hands it on, and the sum turns
 * it into text. Starting a configuration empties the output list, so outputs are attached after
 * it.
 */
#include "loudnessinstrumenttest.h"
#include "measurementtest.h"
#include "testregistry.h"

#include "config/loudnesstype/splloudnesstype.h"
#include "dsp/dspcontroller.h"
#include "dsp/sploutputdata.h"
#include "instrument/splsuminstrument.h"
#include "instrumentview/barinstrumentdimension.h"
#include "utility/fastlog.h"

#include <QTest>

#include <cmath>

namespace SplSumInstrumentTest {

using namespace LoudnessInstrumentTest;

namespace {

// The numeric word of a level in dB below full scale, over-flagged above it.
int wordOfDb(double db)
{
    // The magnitude shrinks with the distance from full scale on both sides, and only the flag
    // tells them apart: -20 dB gives 838860, 20 dB gives 838860 with NumericOverFlag, and 0 dB
    // gives 8388607 without it.
    const int magnitude = int(8388607.0 * std::pow(10.0, -std::fabs(db) / 20.0));
    return db > 0 ? (magnitude | NumericOverFlag) : magnitude;
}

} // namespace

class TestSplSumInstrument : public Fixture
{
    Q_OBJECT

private slots:
    void aNewSumSavesOneBarAndTheNumerics();
    void outputListFollowsTheConfiguration();
    void numericTexts_data();
    void numericTexts();
    void layoutFollowsTheNumerics();
    void withoutAStandard();
    void allowedByTheStandard();
    void badInputIsHarmless_data();
    void badInputIsHarmless();
};

void TestSplSumInstrument::aNewSumSavesOneBarAndTheNumerics()
{
    MeasuringGroup* group = MeasurementTest::addGroup(QStringLiteral("stereo"), QStringLiteral("SPL"));
    auto* sum = addInstrument<SplSumInstrument>(group);
    QCOMPARE(int(sum->getBarConfig()->getBarAttributes().size()), 1);
    QCOMPARE(sum->getBarConfig()->getChannelLabels(), QStringList{"SPL"});
    QVERIFY(sum->getAllActions().empty());
    std::unique_ptr<XmlNode> root(xmlCreateRoot(sum->className()));
    sum->save(root.get());
    const QStringList names = childNames(root.get());
    const int bars = int(names.indexOf(QStringLiteral("BarConfig")));
    // indexOf gives -1 for a missing BarConfig, and value(bars + 1) would then look at the first
    // child instead.
    QVERIFY(bars >= 0);
    QCOMPARE(names.value(bars + 1), QStringLiteral("NumericOn"));
    QCOMPARE(xmlGetText(root.get(), QStringLiteral("NumericOn")), QStringLiteral("1"));
    const XmlNode* actions = xmlGetNode(root.get(), QStringLiteral("Actions"));
    QVERIFY(!actions || actions->getChildCount() == 0);
    const QString text = savedText(sum);
    // The copy is created from the class name alone and then loaded, so the round trip covers the
    // type lookup as well as saving and loading.
    Instrument* copy = Instrument::createByType(sum->className(), group);
    QVERIFY(dynamic_cast<SplSumInstrument*>(copy));
    group->addInstrument(copy);
    loadText(copy, text);
    QCOMPARE(savedText(copy), text);
}

void TestSplSumInstrument::outputListFollowsTheConfiguration()
{
    MeasuringGroup* group = MeasurementTest::addGroup(QStringLiteral("stereo"), QStringLiteral("SPL"));
    auto* sum = addInstrument<SplSumInstrument>(group);
    SplOutputData first(&group->loudness, SplRxSpl, SplRxSplNum, MeasuringGroup::MomentaryChannel, -1,
                        group->getLoudnessType(), nullptr);
    SplOutputData second(&group->loudness, SplRxSpl, SplRxSplNum, 1, 1, group->getLoudnessType(), nullptr);
    // With no output attached the word is 0 and the text is empty, not the text of some level.
    QCOMPARE(sum->getDspDataNum(0), 0);
    QCOMPARE(QString::fromLatin1(sum->getNumDisplayValue(0)), QString());
    sum->addSplOutputData(&first);
    sum->addSplOutputData(&second);
    QCOMPARE(sum->getSplOutputDataCount(), 2);
    group->setMomentaryWord(wordOfDb(-20.0));
    QCOMPARE(sum->getDspDataNum(0), wordOfDb(-20.0));
    // Two outputs are attached, so 2 is the first index past the end. Bad indices give 0 on either
    // side of the list.
    for (int i : {-1, 2, 1000})
        QCOMPARE(sum->getDspDataNum(i), 0);
    QVERIFY(!sum->isOver(0));
    // The sum was given the addresses of two locals, and a new configuration must drop them from
    // its list.
    sum->startDspConfig();
    QCOMPARE(sum->getSplOutputDataCount(), 0);
}

void TestSplSumInstrument::numericTexts_data()
{
    QTest::addColumn<int>("reference");
    QTest::addColumn<double>("level");
    QTest::addColumn<QString>("text");
    // At 78 dB the text equals the level, and -41 dB gives no text because it lies under the lower
    // limit of -40.5 dB.
    QTest::newRow("reference 78, -20 dB") << 78 << -20.0 << "-20.0";
    QTest::newRow("reference 78, below the lower limit") << 78 << -41.0 << "";
    // Reference 88 dB raises the texts and the limits (-40.5 and 12 dB on the scale) by 10 dB.
    QTest::newRow("reference 88, -20 dB") << 88 << -20.0 << "-10.0";
    QTest::newRow("reference 88, full scale") << 88 << 0.0 << "10.0";
    // -50.5 dB is shown as -40.5 at this reference, which is under the raised lower limit of
    // -30.5, so the text stays empty.
    QTest::newRow("reference 88, below the lower limit") << 88 << -50.5 << "";
    // 20 dB would be shown as 30, past the raised upper limit of 12 + 10 = 22, so the text is the
    // limit behind a ">".
    QTest::newRow("reference 88, above the upper limit") << 88 << 20.0 << ">22.0";
}

void TestSplSumInstrument::numericTexts()
{
    QFETCH(int, reference);
    QFETCH(double, level);
    QFETCH(QString, text);
    MeasuringGroup* group = MeasurementTest::addGroup(QStringLiteral("stereo"), QStringLiteral("SPL"));
    auto* standard = dynamic_cast<SplLoudnessType*>(group->getLoudnessType());
    QVERIFY(standard);
    // The reference is set before the sum is added and set up, so the whole set-up sees the row's
    // value.
    standard->getReferenceLevelAttribute()->setValue(reference);
    auto* sum = addInstrument<SplSumInstrument>(group);
    sum->startDspConfig();
    sum->setupDsp();
    // Outputs left by the set-up are cleared so that the test's own output has index 0, which the
    // checks below read.
    sum->clearSplOutputData();
    SplOutputData output(&group->loudness, SplRxSpl, SplRxSplNum, MeasuringGroup::MomentaryChannel, -1, standard,
                         nullptr);
    sum->addSplOutputData(&output);
    group->setMomentaryWord(wordOfDb(level));
    QCOMPARE(QString::fromLatin1(sum->getNumDisplayValue(0)), text);
    // This holds for the 20 dB row too, whose word carries the over flag.
    QVERIFY(!sum->isOver(0));
}

void TestSplSumInstrument::layoutFollowsTheNumerics()
{
    MeasuringGroup* group = MeasurementTest::addGroup(QStringLiteral("stereo"), QStringLiteral("SPL"));
    auto* sum = addInstrument<SplSumInstrument>(group);
    sum->initBarInstrumentDimension(0, 0, 100, 300);
    QCOMPARE(sum->getBarInstrumentDimension()->getBarCount(), 1);
    QCOMPARE(sum->getBarInstrumentDimension()->getNumericType(), NumericTypeSpl);
    sum->getNumericOnAttribute()->setValue(false);
    // The layout is computed again with the same arguments, so the numerics switch is the only
    // difference from the first one.
    sum->initBarInstrumentDimension(0, 0, 100, 300);
    QCOMPARE(sum->getBarInstrumentDimension()->getNumericType(), NumericTypeOff);
}

void TestSplSumInstrument::withoutAStandard()
{
    MeasuringGroup* group = MeasurementTest::addGroup(QStringLiteral("stereo"), QString());
    auto* sum = addInstrument<SplSumInstrument>(group);
    // Without a standard there is no reference level to shift the numerics by, so the offset is 0.
    QCOMPARE(sum->getNumericOffset(), 0);
    sum->startDspConfig();
    sum->setupDsp();
    QCOMPARE(QString::fromLatin1(sum->getNumDisplayValue(0)), QString());
    sum->initBarInstrumentDimension(0, 0, 100, 300);
    QVERIFY(sum->getBarInstrumentDimension());
    // "maybe" is not a valid switch value. No check follows, as the load only has to return.
    loadText(sum, QStringLiteral("<SplSumInstrument><NumericOn>maybe</NumericOn></SplSumInstrument>"));
}

void TestSplSumInstrument::allowedByTheStandard()
{
    MeasuringGroup* spl = MeasurementTest::addGroup(QStringLiteral("stereo"), QStringLiteral("SPL"));
    MeasuringGroup* ebu = MeasurementTest::addGroup();
    // The standard alone decides here: the answer equals the standard's own even with a null
    // group.
    QCOMPARE(SplSumInstrument::isAllowed(nullptr, spl->getLoudnessType()),
             spl->getLoudnessType()->isSplSumAllowed());
    QVERIFY(!SplSumInstrument::isAllowed(ebu, ebu->getLoudnessType()));
    // The reverse does not hold, as an SPL group without a standard passed in is refused.
    QVERIFY(!SplSumInstrument::isAllowed(spl, nullptr));
    QVERIFY(!ebu->getInstrumentClassNames().contains(QStringLiteral("SplSumInstrument")));
}

void TestSplSumInstrument::badInputIsHarmless_data()
{
    QTest::addColumn<QString>("body");
    QTest::newRow("unknown tokens") << "<NumericOn>maybe</NumericOn><BarConfig><PeakholdFallbackTime>never"
                                       "</PeakholdFallbackTime><NumericType>NumericType99</NumericType></BarConfig>";
    // The first index does not fit a 32-bit integer and the second is negative.
    QTest::newRow("huge colour indices") << "<BarConfig><BarAttribute><NormalColorIndex>99999999999</NormalColorIndex>"
                                            "<OverColorIndex>-7</OverColorIndex></BarAttribute></BarConfig>";
    QTest::newRow("no bars") << "<BarConfig></BarConfig>";
    QString many;
    for (int i = 0; i < 50; ++i)
        many += QStringLiteral("<BarAttribute><BargraphEnabled>true</BargraphEnabled></BarAttribute>");
    QTest::newRow("fifty bars") << "<BarConfig>" + many + "</BarConfig>";
    QTest::newRow("nothing") << "";
}

void TestSplSumInstrument::badInputIsHarmless()
{
    QFETCH(QString, body);
    MeasuringGroup* group = MeasurementTest::addGroup(QStringLiteral("stereo"), QStringLiteral("SPL"));
    auto* sum = addInstrument<SplSumInstrument>(group);
    loadText(sum, QStringLiteral("<SplSumInstrument>%1</SplSumInstrument>").arg(body));
    sum->startDspConfig();
    sum->setupDsp();
    QVERIFY(sum->getAllActions().empty());
    const int count = int(sum->getBarConfig()->getBarAttributes().size());
    // The loop runs from one before the first bar to one past the last. With one bar that is -1, 0
    // and 1, and with none it still tries -1 and 0.
    for (int i = -1; i <= count; ++i) {
        sum->getNumDisplayValue(i);
        QVERIFY(!sum->isOver(i));
    }
    sum->initBarInstrumentDimension(0, 0, 300, 300);
    // The loaded bars also go through the horizontal layout, in a flat area after the square one.
    sum->setBarOrientation(BarOrientationHorizontal);
    sum->initBarInstrumentDimension(0, 0, 300, 60);
}

QUILLON_TEST(TestSplSumInstrument)

} // namespace SplSumInstrumentTest

#include "tst_splsuminstrument.moc"
