/*
 * Qt tests for LraInstrument, covering which scale it picks, how its settings are stored as XML,
 * which loudness output it reads and how it is laid out. The tests take a measuring group from
 * MeasurementTest, put an instrument in it, and set attributes or load XML text before calling
 * setupDsp. That call gives the instrument its scale and attaches the range output if the group
 * has one, so start, resetLoudness and stop come after it. Groups are expected to offer a range
 * output only once buildLoudnessOutputs has run.
 */
#include "loudnessinstrumenttest.h"
#include "measurementtest.h"
#include "testregistry.h"

#include "config/loudnesstype/loudnesstype.h"
#include "dsp/lraoutputdata.h"
#include "instrument/lrainstrument.h"
#include "instrumentview/barinstrumentdimension.h"
#include "utility/scale.h"

#include <QTest>

namespace LraInstrumentTest {

using namespace LoudnessInstrumentTest;

// Qt Test runs each private slot as a test and pairs a slot with the one of the same name ending
// in _data, calling it once per row. Because Q_OBJECT sits in a source file, the moc include at
// the end is required.
class TestLraInstrument : public Fixture
{
    Q_OBJECT

private slots:
    void scaleChoice_data();
    void scaleChoice();
    void settingsFollowTheBases();
    void missingElementsKeepTheirValues();
    void attachesTheRangeOutputByType();
    void withoutARangeOutput();
    void sizesAndLayout();
    void allowedByTheStandard();
    void badInputIsHarmless_data();
    void badInputIsHarmless();
};

// Mode and range are plain ints so that rows can hold values outside the enums. The "(standard)"
// marker stands in for a name that is only known once scaleChoice has a group with a loudness
// type.
void TestLraInstrument::scaleChoice_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("range");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<bool>("relative");
    const QString standard = QStringLiteral("(standard)");
    const QStringList bar{"LRA6ABS", "LRA10ABS", "LRA20ABS", "LRA30ABS"};
    const QStringList eye{"LRA6", "LRA10", "LRA20", "LRA30"};
    // Gives 16 rows. With range 2, mode 0 expects LRA20ABS, mode 1 expects LRA20, and modes 2 and
    // 3 expect the loudness type's own scale whatever the range is.
    for (int range = 0; range < 4; ++range) {
        QTest::addRow("bar %d", range) << 0 << range << bar.at(range) << false;
        QTest::addRow("magic eye %d", range) << 1 << range << eye.at(range) << false;
        QTest::addRow("relative %d", range) << 2 << range << standard << true;
        QTest::addRow("relative numeric %d", range) << 3 << range << standard << true;
    }
    // A range outside 0 to 3 falls back to the names for 10, at either end: both 7 and -1 give
    // LRA10 in magic eye mode. Relative mode ignores the range, so 7 changes nothing there.
    QTest::newRow("bar, range 7") << 0 << 7 << "LRA10ABS" << false;
    QTest::newRow("magic eye, range 7") << 1 << 7 << "LRA10" << false;
    QTest::newRow("magic eye, range -1") << 1 << -1 << "LRA10" << false;
    QTest::newRow("relative, range 7") << 2 << 7 << standard << true;
    // An unknown mode counts as not relative and ends with the scale Dig60, even when the range is
    // valid.
    QTest::newRow("mode 9") << 9 << 1 << "Dig60" << false;
    QTest::newRow("mode -1") << -1 << 0 << "Dig60" << false;
}

// The name chosen, and the scale that setupDsp takes for it.
void TestLraInstrument::scaleChoice()
{
    QFETCH(int, mode);
    QFETCH(int, range);
    QFETCH(QString, scale);
    QFETCH(bool, relative);
    MeasuringGroup* group = MeasurementTest::addGroup();
    // Set before the expected name is read below, so the relative rows follow the type's current
    // setting.
    group->getLoudnessType()->getScaleNameAttribute()->setValue(QStringLiteral("Rel"));
    auto* lra = addInstrument<LraInstrument>(group);
    const QString expected = scale == QLatin1String("(standard)") ? group->getLoudnessType()->getScaleName() : scale;
    // No scale may exist yet, which proves that the one checked later comes from setupDsp.
    QVERIFY(!lra->getScale());
    lra->getModeAttribute()->setValue(LraMode(mode));
    lra->getRangeAttribute()->setValue(LraRange(range));
    QCOMPARE(lra->isRelative(), relative);
    lra->setupDsp();
    QVERIFY(lra->getScale());
    QCOMPARE(lra->getScale()->getName(), expected);
    // Dig60 is the fallback of setupDsp, not a result of scaleNameFor. For mode 9 the instrument
    // ends with Dig60 while scaleNameFor returns an empty string.
    const QString name = expected == QLatin1String("Dig60") ? QString() : expected;
    QCOMPARE(LraInstrument::scaleNameFor(LraMode(mode), LraRange(range), group->getLoudnessType()), name);
}

void TestLraInstrument::settingsFollowTheBases()
{
    MeasuringGroup* group = MeasurementTest::addGroup();
    auto* lra = addInstrument<LraInstrument>(group);
    // The starting value 2 differs from the attribute's default value 1, so both are pinned.
    QCOMPARE(lra->getCenterRange(), 2.0f);
    QCOMPARE(lra->getCenterRangeAttribute()->getDefaultValue(), 1.0f);
    QCOMPARE(lra->getComfortZone(), 4.0f);
    QCOMPARE(lra->getRange(), LraRange10);
    QCOMPARE(lra->getColorAssignment(), LraColorAssignmentBlend);
    std::unique_ptr<XmlNode> root(xmlCreateRoot(lra->className()));
    lra->save(root.get());
    const QStringList names = childNames(root.get());
    const QStringList own{"CenterRangeColorIndex", "ComfortZoneColorIndex", "WarningRangeColorIndex",
                          "BlendColorIndex",       "CenterRange",           "ComfortZone",
                          "Mode",                  "Range",                 "ColorAssignment"};
    // The nine elements must follow BarConfig as one unbroken run in this order. If the first is
    // absent, indexOf gives -1 and the next check fails.
    const int first = int(names.indexOf(own.first()));
    QVERIFY(first > int(names.indexOf(QStringLiteral("BarConfig"))));
    QCOMPARE(names.mid(first, own.size()), own);
    QCOMPARE(xmlGetText(root.get(), QStringLiteral("CenterRangeColorIndex")), QStringLiteral("16"));
    QCOMPARE(xmlGetText(root.get(), QStringLiteral("WarningRangeColorIndex")), QStringLiteral("6"));
}

void TestLraInstrument::missingElementsKeepTheirValues()
{
    MeasuringGroup* group = MeasurementTest::addGroup();
    auto* lra = addInstrument<LraInstrument>(group);
    loadText(lra, QStringLiteral("<LraInstrument><Mode>LraModeMagicEyeAbsolute</Mode>"
                                 "<CenterRange>3.5</CenterRange></LraInstrument>"));
    QCOMPARE(lra->getMode(), LraModeMagicEyeAbsolute);
    QCOMPARE(lra->getCenterRange(), 3.5f);
    QCOMPARE(lra->getRange(), LraRange10);
    QCOMPARE(lra->getColorAssignment(), LraColorAssignmentBlend);
    // Saving, loading into a second instrument and saving again must give the same text.
    // CenterRange is 3.5 here instead of 2, so losing it on load would show.
    const QString text = savedText(lra);
    auto* copy = addInstrument<LraInstrument>(group);
    loadText(copy, text);
    QCOMPARE(savedText(copy), text);
}

void TestLraInstrument::attachesTheRangeOutputByType()
{
    MeasuringGroup* group = MeasurementTest::addGroup();
    group->buildLoudnessOutputs();
    auto* lra = addInstrument<LraInstrument>(group);
    QVERIFY(lra->isLraRequired());
    QVERIFY(group->isLraRequired());
    QVERIFY(!lra->getAttachedLraOutputData());
    lra->setupDsp();
    // The range output is expected at index 3. A missing entry gives a null pointer, which the
    // next check reports before anything dereferences it.
    auto* range = dynamic_cast<LraOutputData*>(group->getLoudnessOutputDatas().value(3));
    QVERIFY(range);
    QCOMPARE(lra->getAttachedLraOutputData(), range);
    // Stopping first makes the later running state attributable to start, which the instrument
    // passes on to the attached output.
    lra->stop();
    QVERIFY(!range->isRunning());
    lra->start();
    QVERIFY(range->isRunning());
    lra->resetLoudness();
    QCOMPARE(lra->getLra(), range->getDb());
    QCOMPARE(QString::fromLatin1(lra->getLraText()), QString::fromLatin1(range->getText()));
    QCOMPARE(lra->getReference(), float(group->getLoudnessType()->getTargetLevel()));
}

void TestLraInstrument::withoutARangeOutput()
{
    // The outputs are deliberately not built, so setupDsp finds nothing to attach. The calls that
    // follow must cope with that, leaving a level of 0 and an empty text.
    MeasuringGroup* group = MeasurementTest::addGroup();
    auto* lra = addInstrument<LraInstrument>(group);
    lra->setupDsp();
    QVERIFY(!lra->getAttachedLraOutputData());
    lra->start();
    lra->resetLoudness();
    lra->stop();
    QCOMPARE(lra->getLra(), 0.0f);
    QCOMPARE(QString::fromLatin1(lra->getLraText()), QString());

    // Here the reference is 0 and relative mode has no type scale to use, so setupDsp settles on
    // Dig60. The layout must still produce one bar.
    MeasuringGroup* bare = MeasurementTest::addGroup(QStringLiteral("stereo"), QString());
    auto* alone = addInstrument<LraInstrument>(bare);
    QCOMPARE(alone->getReference(), 0.0f);
    alone->getModeAttribute()->setValue(LraModeMagicEyeRelative);
    alone->setupDsp();
    QCOMPARE(alone->getScale()->getName(), QStringLiteral("Dig60"));
    alone->initBarInstrumentDimension(0, 0, 120, 300);
    QCOMPARE(alone->getBarInstrumentDimension()->getBarCount(), 1);
}

void TestLraInstrument::sizesAndLayout()
{
    MeasuringGroup* group = MeasurementTest::addGroup();
    auto* lra = addInstrument<LraInstrument>(group);
    QCOMPARE(lra->getMinPixelWidth(), 43);
    QCOMPARE(lra->getMinPixelHeight(), 89);
    // Turning the bar is not a plain swap of the sizes: 43 by 89 becomes 119 by 43.
    lra->setBarOrientation(BarOrientationHorizontal);
    QCOMPARE(lra->getMinPixelWidth(), 119);
    QCOMPARE(lra->getMinPixelHeight(), 43);
    lra->initBarInstrumentDimension(0, 0, 300, 60);
    const auto dimension = lra->getBarInstrumentDimension();
    QVERIFY(dimension);
    QCOMPARE(dimension->getBarCount(), 1);
    QCOMPARE(dimension->getNumericType(), NumericTypeSpl);
    QCOMPARE(lra->getLabel(), QStringLiteral("LRA"));
}

void TestLraInstrument::allowedByTheStandard()
{
    MeasuringGroup* group = MeasurementTest::addGroup();
    LoudnessType* type = group->getLoudnessType();
    // A null group is accepted, as the answer depends on the loudness type; a null type means not
    // allowed.
    QCOMPARE(LraInstrument::isAllowed(nullptr, type), type->isLoudnessSumAllowed());
    QVERIFY(!LraInstrument::isAllowed(group, nullptr));
    QCOMPARE(group->getInstrumentClassNames().contains(QStringLiteral("LraInstrument")),
             type->isLoudnessSumAllowed());
    Instrument* made = Instrument::createByType(QStringLiteral("LraInstrument"), group);
    QVERIFY(dynamic_cast<LraInstrument*>(made));
    group->addInstrument(made);
}

void TestLraInstrument::badInputIsHarmless_data()
{
    QTest::addColumn<QString>("body");
    // The rows cover unknown enum tokens, a colour index too large for a 32-bit int, a negative
    // index, an empty BarConfig and no elements at all.
    QTest::newRow("unknown tokens") << "<Mode>LraModeRadar</Mode><Range>LraRange99</Range>"
                                       "<ColorAssignment>none</ColorAssignment>";
    QTest::newRow("huge numbers") << "<CenterRange>-1e30</CenterRange><ComfortZone>1e30</ComfortZone>"
                                     "<BlendColorIndex>99999999999</BlendColorIndex>"
                                     "<CenterRangeColorIndex>-7</CenterRangeColorIndex>";
    QTest::newRow("no bar configuration") << "<BarConfig></BarConfig>";
    QTest::newRow("nothing") << "";
}

// Apart from the scale check, a row passes by getting through every call without a crash, so the
// results of the last calls are ignored.
void TestLraInstrument::badInputIsHarmless()
{
    QFETCH(QString, body);
    MeasuringGroup* group = MeasurementTest::addGroup();
    group->buildLoudnessOutputs();
    auto* lra = addInstrument<LraInstrument>(group);
    loadText(lra, QStringLiteral("<LraInstrument>%1</LraInstrument>").arg(body));
    lra->setupDsp();
    QVERIFY(lra->getScale());
    lra->start();
    lra->resetLoudness();
    lra->stop();
    lra->getLraText();
    lra->initBarInstrumentDimension(0, 0, 300, 300);
    lra->getAllActions();
}

QUILLON_TEST(TestLraInstrument)

} // namespace LraInstrumentTest

#include "tst_lrainstrument.moc"
