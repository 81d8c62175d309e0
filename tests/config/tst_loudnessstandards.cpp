/*
 * Pins down what ten loudness standards answer and how they save and load their settings: SPL,
 * seven published ones, a custom one and a cinema one. Standards are built on a FakeGroup, which
 * supplies channel labels and the digital or analog state, or on no group at all. Offsets and
 * display ranges depend on scales in the global g_scaleManager, so initTestCase must load them
 * first, and the saturation test has to put them back. The last test changes one stored number at
 * a time and checks that the answers stay within bounds.
 */
#include "testregistry.h"
#include "testsupport.h"
#include "tst_loudnessfakegroup.h"

#include "config/loudnesstype/agcomloudnesstype.h"
#include "config/loudnesstype/aribloudnesstype.h"
#include "config/loudnesstype/atscloudnesstype.h"
#include "config/loudnesstype/calmloudnesstype.h"
#include "config/loudnesstype/cinemaloudnesstype.h"
#include "config/loudnesstype/customloudnesstype.h"
#include "config/loudnesstype/ebuloudnesstype.h"
#include "config/loudnesstype/ituloudnesstype.h"
#include "config/loudnesstype/op59loudnesstype.h"
#include "config/loudnesstype/splloudnesstype.h"
#include "utility/fastxml.h"
#include "utility/scalemanager.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <utility>

namespace LoudnessStandardsTest {

using namespace LoudnessTest;

namespace {

// Gives the caller ownership of a new object, which the tests put into a unique_ptr. The cast
// gives null for a standard that is not a LoudnessLoudnessType, so this is for names whose
// settings include a target, gates and tolerances.
LoudnessLoudnessType* createLoudness(const QString& name, AudioGroup* group)
{
    return dynamic_cast<LoudnessLoudnessType*>(LoudnessType::createByName(name, group));
}

// Turns the enum values into numbers, so that expected lists can be written and shown as plain
// ints.
QList<int> toInts(const QList<MomentaryIntegrationTime>& times)
{
    QList<int> values;
    for (MomentaryIntegrationTime time : times)
        values.append(int(time));
    return values;
}

// Both ends are included: range(8, 16) gives nine values. If from is larger than to, the list is
// empty.
QList<int> range(int from, int to)
{
    QList<int> values;
    for (int value = from; value <= to; ++value)
        values.append(value);
    return values;
}

} // namespace

using Floats = QList<float>;
using Ints = QList<int>;
using Mutation = std::function<void(LoudnessLoudnessType*)>;

} // namespace LoudnessStandardsTest

// This macro specialises a Qt template in the global namespace, so it cannot stand inside
// LoudnessStandardsTest; the namespace is closed before it and opened again after. It also has to
// come before the first addColumn or QFETCH that uses Mutation.
Q_DECLARE_METATYPE(LoudnessStandardsTest::Mutation)

namespace LoudnessStandardsTest {

namespace {

// Each instantiation has the same signature whatever the standard, which is what lets its address
// stand in the table below. The group is only passed on and may be null.
template <typename Standard>
std::unique_ptr<LoudnessType> makeStandard(AudioGroup* group)
{
    return std::make_unique<Standard>(group);
}

// Every standard, by the name its rows show.
struct StandardRow
{
    // The name used in row titles and looked up by createStandard. It need not be the name
    // createByName knows: ITU here is ITU_BS_1771 there.
    const char* name;
    std::unique_ptr<LoudnessType> (*create)(AudioGroup* group);
};

// A standard added here gets its rows in answersStayDefinedForAnyStoredNumber without further
// work, as they are generated from this table.
const StandardRow Standards[] = {
    {"SPL", makeStandard<SplLoudnessType>},
    {"ITU", makeStandard<ItuLoudnessType>},
    {"EBU", makeStandard<EbuLoudnessType>},
    {"ATSC", makeStandard<AtscLoudnessType>},
    {"ARIB", makeStandard<AribLoudnessType>},
    {"CALM", makeStandard<CalmLoudnessType>},
    {"OP-59", makeStandard<Op59LoudnessType>},
    {"AGCOM", makeStandard<AgcomLoudnessType>},
    {"Custom", makeStandard<CustomLoudnessType>},
    {"CINEMA", makeStandard<CinemaLoudnessType>},
};

// Compares names exactly, case included, and gives null for one that is not in the table. Its only
// caller passes names taken from the same table.
std::unique_ptr<LoudnessType> createStandard(const QString& name, AudioGroup* group)
{
    for (const StandardRow& row : Standards) {
        if (name == QLatin1String(row.name))
            return row.create(group);
    }
    return nullptr;
}

} // namespace

// The rows of a _data slot are each run as a separate call of the matching test, so standards and
// groups are built inside the test body and nothing carries over except the global scales.
class TestLoudnessStandards : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void splSavesItsSettingsInOrder();
    void splBallistik_data();
    void splBallistik();
    void splOffsetsFollowTheReferenceLevel_data();
    void splOffsetsFollowTheReferenceLevel();
    void splAnswers();
    void splWeightings_data();
    void splWeightings();
    void splDisplayRange();
    void splDisplayRangeSaturates_data();
    void splDisplayRangeSaturates();
    void splLoadsOutOfRangeValuesWithoutHarm();
    void publishedStandards_data();
    void publishedStandards();
    void correctionRuleOffsets_data();
    void correctionRuleOffsets();
    void ebuComplianceFlipsOnEachCondition_data();
    void ebuComplianceFlipsOnEachCondition();
    void publishedLoadForcesMomentaryWindowAndCalmTarget_data();
    void publishedLoadForcesMomentaryWindowAndCalmTarget();
    void customStartsFromEbu();
    void customLoadKeepsWhatWasStored_data();
    void customLoadKeepsWhatWasStored();
    void cinemaAnswers();
    void cinemaSavesLoudnessThenSplSettings();
    void cinemaLoadKeepsStoredWeightings();
    void answersStayDefinedForAnyStoredNumber_data();
    void answersStayDefinedForAnyStoredNumber();
};

void TestLoudnessStandards::initTestCase()
{
    // Sends QStandardPaths to separate test locations, so it has to come before anything that
    // might look up a user folder.
    QStandardPaths::setTestModeEnabled(true);
    buildTablesOnce();
    g_scaleManager.loadScales(TestSupport::testData("config/loudness/scales/"));
    // Several tests below use ATSC0 as their correction scale. If it were missing or of another
    // kind, their offsets would be wrong for a reason hard to see; a failure here keeps the tests
    // from running at all.
    QVERIFY(g_scaleManager.getScale(QStringLiteral("ATSC0"))->isCorrectionScaling());
}

void TestLoudnessStandards::splSavesItsSettingsInOrder()
{
    SplLoudnessType standard(nullptr);
    std::unique_ptr<XmlNode> element(xmlCreateRoot("LoudnessType"));
    standard.save(element.get());
    // The order of the elements is checked as well as their names: ScaleName comes first and Name
    // last, after the standard's own settings.
    QCOMPARE(childNames(element.get()), QStringList({"ScaleName", "WeightingFilter", "ChannelWeightings",
                                                     "ReferenceLevel", "SplIntegration", "Name"}));
    QCOMPARE(xmlGetText(element.get(), "ScaleName"), QStringLiteral("Spl"));
    QCOMPARE(xmlGetText(element.get(), "WeightingFilter"), QStringLiteral("WeightingFilterAwt"));
    QCOMPARE(xmlGetText(element.get(), "ReferenceLevel"), QStringLiteral("78"));
    QCOMPARE(xmlGetText(element.get(), "SplIntegration"), QStringLiteral("SplIntegrationFast"));
    QCOMPARE(xmlGetText(element.get(), "Name"), QStringLiteral("SPL"));
    // The text shown to the user differs from the token saved: the file holds WeightingFilterAwt,
    // the display reads A (Leq(A)).
    QCOMPARE(standard.getWeightingFilterAttribute()->getDisplayValue(), QStringLiteral("A (Leq(A))"));
    QCOMPARE(standard.getReferenceLevelAttribute()->getUnit(), QStringLiteral("dB"));
    // The limits lie 10 on either side of the default 78. They are the bounds that the offsets are
    // computed within, even when a number beyond them is stored.
    QCOMPARE(standard.getReferenceLevelAttribute()->getMinValue(), 68);
    QCOMPARE(standard.getReferenceLevelAttribute()->getMaxValue(), 88);
}

// Only the third word is the same for both kinds of group; the other three change with the digital
// flag.
void TestLoudnessStandards::splBallistik_data()
{
    QTest::addColumn<bool>("digital");
    QTest::addColumn<Ints>("words");

    QTest::newRow("digital") << true << Ints({1048576, 8388607, 1048576, 786432});
    QTest::newRow("analog") << false << Ints({2955288, 2955288, 1048576, 263390});
}

void TestLoudnessStandards::splBallistik()
{
    QFETCH(bool, digital);
    QFETCH(Ints, words);

    FakeGroup group;
    group.digital = digital;
    // Set for both rows; the analog words expected above go with this value, so a change here
    // means working them out again.
    group.dbFor0dbfs = 15.0f;
    SplLoudnessType standard(&group);
    // The four start values differ from each other and from the expected words, so a word that was
    // not written would show.
    int first = 1, second = 2, third = 3, fourth = 4;
    standard.calculateBallistik(nullptr, first, second, third, fourth);
    QCOMPARE(Ints({first, second, third, fourth}), words);

    // The cinema standard uses the same words.
    CinemaLoudnessType cinema(&group);
    // Cleared so that the words of the SPL call cannot pass for an answer of the cinema standard.
    first = second = third = fourth = 0;
    cinema.calculateBallistik(nullptr, first, second, third, fourth);
    QCOMPARE(Ints({first, second, third, fourth}), words);
}

// The numeric offset is the reference level plus 21 and the label offset is the level minus 78: 88
// gives 109 and 10. A level out of range is first brought to the nearest end, so 100 counts as 88,
// and INT_MIN as 68, which gives 89 and -10.
void TestLoudnessStandards::splOffsetsFollowTheReferenceLevel_data()
{
    QTest::addColumn<int>("reference");
    QTest::addColumn<int>("numericOffset");
    QTest::addColumn<int>("labelOffset");

    QTest::newRow("78") << 78 << 99 << 0;
    QTest::newRow("88") << 88 << 109 << 10;
    QTest::newRow("68") << 68 << 89 << -10;
    // Stored as given, computed with at the end of the range.
    QTest::newRow("above the range") << 100 << 109 << 10;
    QTest::newRow("below the range") << INT_MIN << 89 << -10;
}

void TestLoudnessStandards::splOffsetsFollowTheReferenceLevel()
{
    QFETCH(int, reference);
    QFETCH(int, numericOffset);
    QFETCH(int, labelOffset);

    SplLoudnessType standard(nullptr);
    standard.getReferenceLevelAttribute()->setValue(reference);
    QCOMPARE(standard.getNumericOffset(), numericOffset);
    QCOMPARE(standard.getScaleLabelOffset(), labelOffset);
    // Going back from the numeric offset gives the level that was actually used: for a stored 100,
    // 109 - 21 is 88, while the attribute below still returns 100.
    QCOMPARE(standard.getReferenceLevel(), numericOffset - 21);
    QCOMPARE(standard.getReferenceLevelAttribute()->getValue(), reference);
}

void TestLoudnessStandards::splAnswers()
{
    FakeGroup group;
    SplLoudnessType standard(&group);
    QCOMPARE(standard.getMomentaryIntegrationTime(), MomentaryIntegrationTime125);
    // The momentary window follows the SPL integration setting, 125 ms for fast and 1000 ms for
    // slow; these are the only two windows the standard allows.
    standard.getSplIntegrationAttribute()->setValue(SplIntegrationSlow);
    QCOMPARE(standard.getMomentaryIntegrationTime(), MomentaryIntegrationTime1000);
    QCOMPARE(toInts(standard.getAllowedMomentaryIntegrationTimes()), Ints({0, 5}));
    QCOMPARE(standard.getChannelLabels(), QStringList({"SPL"}));
    QCOMPARE(standard.getChannelWeightingOffset(), 0.0f);
    QVERIFY(standard.isCustom());
    QVERIFY(standard.hasReferenceLine());
    QCOMPARE(standard.getTargetLevel(), 0);
    QCOMPARE(standard.getHeadroom(), 0);
    QVERIFY(!standard.isLoudnessSumAllowed());
    QVERIFY(!standard.isLoudnessNumericAllowed());
    QVERIFY(!standard.isRadarAllowed());

    // The flags are changed step by step on one group. Surround is set while single is still true,
    // so the last case shows that surround is enough by itself, and having no group at all means
    // no sum.
    group.stereo = true;
    QVERIFY(standard.isSplSumAllowed());
    group.stereo = false;
    group.single = true;
    QVERIFY(!standard.isSplSumAllowed());
    group.surround = true;
    QVERIFY(standard.isSplSumAllowed());
    QVERIFY(!SplLoudnessType(nullptr).isSplSumAllowed());
}

// A channel is switched off only when its label is exactly LFE. The lower-case spelling keeps
// weighting 0, and a group made of a single LFE channel has it switched off too.
void TestLoudnessStandards::splWeightings_data()
{
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<Floats>("weightings");

    QTest::newRow("5.1") << QStringList({"L", "R", "C", "LFE", "LS", "RS"}) << Floats({0, 0, 0, kOff, 0, 0});
    QTest::newRow("no LFE") << QStringList({"L", "R", "C"}) << Floats({0, 0, 0});
    QTest::newRow("lower case lfe counts") << QStringList({"L", "lfe"}) << Floats({0, 0});
    QTest::newRow("mono LFE") << QStringList({"LFE"}) << Floats({kOff});
}

void TestLoudnessStandards::splWeightings()
{
    QFETCH(QStringList, labels);
    QFETCH(Floats, weightings);

    FakeGroup group;
    group.setLabels(labels);
    SplLoudnessType standard(&group);
    // A new SPL standard stores no weightings. The ones expected here are worked out from the
    // group's labels on request, which is why the stored list is empty while the computed one has
    // an entry per channel.
    QVERIFY(standard.getChannelWeightings()->isEmpty());
    QCOMPARE(standard.getStandardChannelWeightings(), weightings);
}

void TestLoudnessStandards::splDisplayRange()
{
    SplLoudnessType standard(nullptr);
    // Start values that no scale used here would give. They show that on the Rel scale both
    // numbers are left as the caller set them, so a caller needs defined values before the call.
    int min = 7;
    int max = 8;
    standard.getScaleNameAttribute()->setValue("Rel");
    standard.getMinMaxSplDisplayValues(min, max);
    QCOMPARE(min, 7);
    QCOMPARE(max, 8);

    // The SplZero scale gives 0 and 0 even at reference level 88, so no shift for the level is
    // added there.
    standard.getScaleNameAttribute()->setValue("SplZero");
    standard.getReferenceLevelAttribute()->setValue(88);
    standard.getMinMaxSplDisplayValues(min, max);
    QCOMPARE(min, 0);
    QCOMPARE(max, 0);

    standard.getScaleNameAttribute()->setValue("Spl");
    standard.getMinMaxSplDisplayValues(min, max);
    // The limits are in tenths, so a label offset of 10 at level 88 adds 100 to each: -405 becomes
    // -305 and 120 becomes 220.
    QCOMPARE(min, -405 + 100);
    QCOMPARE(max, 120 + 100);

    // The cinema standard shifts by its own label offset, 0 off a correction scale.
    CinemaLoudnessType cinema(nullptr);
    // Level 88 would shift the SPL standard by 100 tenths. Here the limits stay as the scale gives
    // them, because the cinema label offset comes from the target and the kind of scale.
    cinema.getReferenceLevelAttribute()->setValue(88);
    cinema.getMinMaxSplDisplayValues(min, max);
    QCOMPARE(min, -405);
    QCOMPARE(max, 120);
}

// Converting NaN, an infinity or 1e30 straight to int is undefined in C++, so the expected results
// are fixed: NaN becomes 0 and anything too large ends at the nearest int limit. The last two rows
// sit exactly on those limits.
void TestLoudnessStandards::splDisplayRangeSaturates_data()
{
    QTest::addColumn<QByteArray>("threshold");
    QTest::addColumn<int>("tenths");
    QTest::newRow("nan") << QByteArray("nan") << 0;
    QTest::newRow("inf") << QByteArray("inf") << INT_MAX;
    QTest::newRow("-inf") << QByteArray("-inf") << INT_MIN;
    QTest::newRow("1e30") << QByteArray("1e30") << INT_MAX;
    QTest::newRow("-1e30") << QByteArray("-1e30") << INT_MIN;
    QTest::newRow("int max") << QByteArray("2147483647") << INT_MAX;
    QTest::newRow("int min") << QByteArray("-2147483648") << INT_MIN;
}

// A scale file's display thresholds past what an int holds, shifted by either end of
// the reference level's range: the range saturates.
void TestLoudnessStandards::splDisplayRangeSaturates()
{
    QFETCH(QByteArray, threshold);
    QFETCH(int, tenths);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Runs on every way out, including the early return of a failed check. The scale manager is
    // global, so later tests would otherwise work with the single scale written here. It is set up
    // before the scales are replaced.
    auto restore = qScopeGuard([] { g_scaleManager.loadScales(TestSupport::testData("config/loudness/scales/")); });
    // Puts the same threshold at the low and the high end, so one row covers both limits.
    QVERIFY(TestSupport::writeFile(folder.filePath(QStringLiteral("Spl.ska")),
                                   "@Spl\n@NumDisplayThresholdLow " + threshold + "\n@NumDisplayThresholdHigh "
                                       + threshold + "\n:-40,0\n:12,1000\n"));
    g_scaleManager.loadScales(folder.path() + QLatin1Char('/'));
    // The two levels shift the range by -100 and +100 tenths. The expected value is the same for
    // both, so limiting has to come after the shift: a threshold cut to INT_MAX first would end up
    // at INT_MAX - 100 for level 68.
    for (const int reference : {68, 88}) {
        SplLoudnessType standard(nullptr);
        standard.getReferenceLevelAttribute()->setValue(reference);
        int min = 7;
        int max = 8;
        standard.getMinMaxSplDisplayValues(min, max);
        QCOMPARE(min, tenths);
        QCOMPARE(max, tenths);
    }
}

void TestLoudnessStandards::splLoadsOutOfRangeValuesWithoutHarm()
{
    std::unique_ptr<XmlNode> element(xmlCreateRoot("LoudnessType"));
    // Three values that the settings would not offer in this form: a level above 88, an
    // integration token that does not exist, and weightings although there is no group with
    // channels.
    xmlAddIntNode(element.get(), "ReferenceLevel", 120);
    xmlAddTextNode(element.get(), "SplIntegration", "SplIntegrationMedium");
    xmlAddTextNode(element.get(), "ChannelWeightings", "1,2");
    SplLoudnessType standard(nullptr);
    standard.load(element.get());
    // The level is kept as loaded and limited only when it is used, so saving again would not lose
    // the 120.
    QCOMPARE(standard.getReferenceLevelAttribute()->getValue(), 120);
    QCOMPARE(standard.getReferenceLevel(), 88);
    // An unknown token ends up as slow, not as the default fast that a new standard starts with.
    QCOMPARE(standard.getSplIntegrationAttribute()->getValue(), SplIntegrationSlow);
    QCOMPARE(QList<float>(*standard.getChannelWeightings()), Floats({1, 2}));
}

// Every answer of the seven published standards, one row each.
void TestLoudnessStandards::publishedStandards_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<float>("relativeGate");
    QTest::addColumn<int>("truepeakItem");
    QTest::addColumn<float>("toleranceRange");
    QTest::addColumn<float>("tolerance");
    QTest::addColumn<int>("gateMode");
    QTest::addColumn<Ints>("windows");
    QTest::addColumn<bool>("shortEditable");
    QTest::addColumn<int>("kxLib");

    // Most rows allow these nine windows; only ITU and ATSC are held to the single window 10.
    const Ints sliding = range(8, 16);
    // EBU is the only row with target -23, unit LUFS and its own scale Ebu9. ITU has a scale of
    // its own as well, while the other five share ATSC0.
    QTest::newRow("EBU") << "EBU" << "EBU R128" << -23 << "LUFS" << "Ebu9" << -10.0f << 0 << 1.0f << 1.0f << 0
                         << sliding << false << 1;
    QTest::newRow("ITU") << "ITU_BS_1771" << "ITU BS.1771" << -24 << "LKFS" << "ItuBS1771" << -10.0f << 1 << 2.0f
                         << 2.0f << 2 << Ints({10}) << true << 0;
    QTest::newRow("ARIB") << "ARIB" << "ARIB" << -24 << "LKFS" << "ATSC0" << -10.0f << 0 << 0.0f << 0.0f << 2
                          << sliding << false << 1;
    QTest::newRow("ATSC") << "ATSC" << "ATSC A/85" << -24 << "LKFS" << "ATSC0" << -10.0f << 1 << 2.0f << 2.0f << 2
                          << Ints({10}) << true << 0;
    // The relative gate of -8 and the tolerance of 0.5 set AGCOM apart from the other rows.
    QTest::newRow("AGCOM") << "AGCOM" << "AGCOM" << -24 << "LKFS" << "ATSC0" << -8.0f << 1 << 0.5f << 0.5f << 0
                           << sliding << true << 1;
    QTest::newRow("CALM") << "CALM" << "CALM" << -24 << "LKFS" << "ATSC0" << -10.0f << 1 << 2.0f << 2.0f << 2
                          << sliding << true << 1;
    QTest::newRow("OP-59") << "OP-59" << "OP-59" << -24 << "LKFS" << "ATSC0" << -10.0f << 1 << 2.0f << 2.0f << 2
                           << sliding << true << 1;
}

void TestLoudnessStandards::publishedStandards()
{
    QFETCH(QString, name);
    QFETCH(QString, label);
    QFETCH(int, target);
    QFETCH(QString, unit);
    QFETCH(QString, scale);
    QFETCH(float, relativeGate);
    QFETCH(int, truepeakItem);
    QFETCH(float, toleranceRange);
    QFETCH(float, tolerance);
    QFETCH(int, gateMode);
    QFETCH(Ints, windows);
    QFETCH(bool, shortEditable);
    QFETCH(int, kxLib);

    FakeGroup group;
    // Labels are set before the standard is created, because creation already works out the
    // channel weightings from them.
    group.setLabels({"L", "R"});
    std::unique_ptr<LoudnessLoudnessType> standard(createLoudness(name, &group));
    // An unknown name would give null, so this has to pass before anything is read.
    QVERIFY(standard);
    QCOMPARE(standard->getObjectName(), name);
    QCOMPARE(standard->getLabel(), label);
    QCOMPARE(standard->getTargetLevel(), target);
    QCOMPARE(standard->getTargetLevelAttribute()->getUnit(), unit);
    QCOMPARE(standard->getScaleName(), scale);
    QCOMPARE(standard->getRelativeGate(), relativeGate);
    QCOMPARE(standard->getSilenceGate(), -70.0f);
    QCOMPARE(standard->getShortWeightingTime(), 3);
    QCOMPARE(standard->getWeightingFilter(), WeightingFilterITU);
    QCOMPARE(standard->getMomentaryIntegrationTime(), MomentaryIntegrationTimeSlidingWindow400);
    // Creating the standard writes the true-peak choice into its group, so it is read from the
    // group and not from the standard.
    QCOMPARE(group.truepeakItem, truepeakItem);
    QCOMPARE(standard->getToleranceRange(), toleranceRange);
    // The tolerances lie evenly around the target, so one column serves all three windows: the
    // high limit is the value, the low limit its negative.
    QCOMPARE(standard->getToleranceHighMomentary(), tolerance);
    QCOMPARE(standard->getToleranceLowMomentary(), -tolerance);
    QCOMPARE(standard->getToleranceHighShort(), tolerance);
    QCOMPARE(standard->getToleranceLowShort(), -tolerance);
    QCOMPARE(standard->getToleranceHighIntegrated(), tolerance);
    QCOMPARE(standard->getToleranceLowIntegrated(), -tolerance);
    QCOMPARE(standard->getRelativeGateMode(), gateMode);
    QCOMPARE(toInts(standard->getAllowedMomentaryIntegrationTimes()), windows);
    QCOMPARE(standard->isShortWeightingTimeEditable(), shortEditable);
    QCOMPARE(standard->getKxLibInitValue(), kxLib);
    QVERIFY(!standard->isCustom());
    QVERIFY(standard->isStandard());
    QVERIFY(standard->isStandardWeightings());
    QVERIFY(standard->isRadarAllowed());

    // Without a group nothing is touched and nothing fails.
    std::unique_ptr<LoudnessLoudnessType> prototype(createLoudness(name, nullptr));
    // The target is a property of the standard and stays the same without a group, but weightings
    // need channels, so their list is empty.
    QCOMPARE(prototype->getTargetLevel(), target);
    QVERIFY(prototype->getChannelWeightings()->isEmpty());
}

// On a correction scale the label offset is -23 minus the target, and the numeric offset is the
// target itself: -24 gives 1 and -24, and -20 gives -3 and -20. A plain scale gives 0 for both.
// ITU is the exception, staying at 0 and 0 even on a correction scale.
void TestLoudnessStandards::correctionRuleOffsets_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("labelOffset");
    QTest::addColumn<int>("numericOffset");

    QTest::newRow("ATSC on a correction scale") << "ATSC" << "ATSC0" << -24 << 1 << -24;
    QTest::newRow("EBU on a correction scale") << "EBU" << "ATSC0" << -23 << 0 << -23;
    QTest::newRow("ATSC on a plain scale") << "ATSC" << "Rel" << -24 << 0 << 0;
    QTest::newRow("ITU on a correction scale") << "ITU_BS_1771" << "ATSC0" << -24 << 0 << 0;
    QTest::newRow("Custom on a correction scale") << "Custom" << "ATSC0" << -20 << -3 << -20;
}

void TestLoudnessStandards::correctionRuleOffsets()
{
    QFETCH(QString, name);
    QFETCH(QString, scale);
    QFETCH(int, target);
    QFETCH(int, labelOffset);
    QFETCH(int, numericOffset);

    std::unique_ptr<LoudnessLoudnessType> standard(createLoudness(name, nullptr));
    // Scale and target are set after creation, so the offsets must come from the current settings
    // and not from values kept since construction.
    standard->getScaleNameAttribute()->setValue(scale);
    standard->getTargetLevelAttribute()->setValue(target);
    QCOMPARE(standard->getScaleLabelOffset(), labelOffset);
    QCOMPARE(standard->getNumericOffset(), numericOffset);
}

// Each row changes a single setting of a fresh EBU standard, so a false answer can only come from
// that one condition. Two rows stay true: the untouched standard and the change to Ebu18abs,
// another scale that EBU accepts.
void TestLoudnessStandards::ebuComplianceFlipsOnEachCondition_data()
{
    QTest::addColumn<Mutation>("mutation");
    QTest::addColumn<bool>("standard");

    QTest::newRow("as created") << Mutation([](LoudnessLoudnessType*) {}) << true;
    QTest::newRow("other standard scale") << Mutation([](LoudnessLoudnessType* s) {
        s->getScaleNameAttribute()->setValue("Ebu18abs");
    }) << true;
    // Relies on the weightings having been filled from the group's six labels; on a standard
    // without channels there would be no element 0 to change.
    QTest::newRow("weightings edited") << Mutation([](LoudnessLoudnessType* s) {
        (*s->getChannelWeightings())[0] = 1.0f;
    }) << false;
    // A list with too few entries does not count as standard, even though each entry left in it is
    // right.
    QTest::newRow("weightings short") << Mutation([](LoudnessLoudnessType* s) {
        s->getChannelWeightings()->removeLast();
    }) << false;
    QTest::newRow("target -24") << Mutation([](LoudnessLoudnessType* s) {
        s->getTargetLevelAttribute()->setValue(-24);
    }) << false;
    QTest::newRow("scale ItuBS1771") << Mutation([](LoudnessLoudnessType* s) {
        s->getScaleNameAttribute()->setValue("ItuBS1771");
    }) << false;
    // Scale names are compared with case, so ebu9 is not taken for Ebu9.
    QTest::newRow("scale in lower case") << Mutation([](LoudnessLoudnessType* s) {
        s->getScaleNameAttribute()->setValue("ebu9");
    }) << false;
    QTest::newRow("short-term 4 s") << Mutation([](LoudnessLoudnessType* s) {
        s->getShortWeightingTimeAttribute()->setValue(4);
    }) << false;
    QTest::newRow("silence gate off") << Mutation([](LoudnessLoudnessType* s) { s->setSilenceGate(kOff); }) << false;
    // Half a unit away from -70, to show that the gate is compared as a fraction and not rounded
    // or cut to a whole number first.
    QTest::newRow("silence gate -69.5") << Mutation([](LoudnessLoudnessType* s) { s->setSilenceGate(-69.5f); })
                                        << false;
    QTest::newRow("relative gate off") << Mutation([](LoudnessLoudnessType* s) { s->setRelativeGate(kOff); })
                                       << false;
    QTest::newRow("relative gate -8") << Mutation([](LoudnessLoudnessType* s) { s->setRelativeGate(-8.0f); })
                                      << false;
    QTest::newRow("300 ms window") << Mutation([](LoudnessLoudnessType* s) {
        s->setMomentaryIntegrationTime(MomentaryIntegrationTimeSlidingWindow300);
    }) << false;
}

void TestLoudnessStandards::ebuComplianceFlipsOnEachCondition()
{
    QFETCH(Mutation, mutation);
    QFETCH(bool, standard);

    FakeGroup group;
    // Must come before ebu is built, as its weightings are made from these labels.
    group.setLabels({"L", "R", "C", "LFE", "LS", "RS"});
    EbuLoudnessType ebu(&group);
    mutation(&ebu);
    QCOMPARE(ebu.isStandard(), standard);
}

// Each standard is given a target of -20. Six of them keep it, and only CALM goes back to its own
// -24.
void TestLoudnessStandards::publishedLoadForcesMomentaryWindowAndCalmTarget_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("loadedTarget");

    QTest::newRow("EBU") << "EBU" << -20;
    QTest::newRow("ITU") << "ITU_BS_1771" << -20;
    QTest::newRow("ARIB") << "ARIB" << -20;
    QTest::newRow("ATSC") << "ATSC" << -20;
    QTest::newRow("AGCOM") << "AGCOM" << -20;
    QTest::newRow("CALM") << "CALM" << -24;
    QTest::newRow("OP-59") << "OP-59" << -20;
}

void TestLoudnessStandards::publishedLoadForcesMomentaryWindowAndCalmTarget()
{
    QFETCH(QString, name);
    QFETCH(int, loadedTarget);

    FakeGroup group;
    group.setLabels({"L", "R"});
    std::unique_ptr<XmlNode> element(xmlCreateRoot("LoudnessType"));
    // These weightings, like the 800 ms window below, must not survive: loading a published
    // standard brings back 0 for both channels and the 400 ms window.
    xmlAddTextNode(element.get(), "ChannelWeightings", "5,5");
    xmlAddIntNode(element.get(), "TargetLevel", -20);
    xmlAddTextNode(element.get(), "MomentaryIntegrationTime", "MomentaryIntegrationTimeSlidingWindow800");
    // A gate that is switched off is kept, which shows that loading does not simply restore all of
    // the standard's defaults.
    xmlAddFloatNode(element.get(), "RelativeGate", kOff);
    std::unique_ptr<LoudnessLoudnessType> standard(createLoudness(name, &group));
    standard->load(element.get());
    QCOMPARE(standard->getMomentaryIntegrationTime(), MomentaryIntegrationTimeSlidingWindow400);
    QCOMPARE(standard->getTargetLevel(), loadedTarget);
    QCOMPARE(QList<float>(*standard->getChannelWeightings()), Floats({0, 0}));
    QCOMPARE(standard->getRelativeGate(), kOff);
}

void TestLoudnessStandards::customStartsFromEbu()
{
    FakeGroup group;
    group.setLabels({"L", "R"});
    CustomLoudnessType custom(&group);
    QCOMPARE(custom.getObjectName(), QStringLiteral("Custom"));
    QCOMPARE(custom.getLabel(), QStringLiteral("Custom"));
    QCOMPARE(custom.getTargetLevel(), -23);
    QCOMPARE(custom.getTargetLevelAttribute()->getUnit(), QStringLiteral("LUFS"));
    QCOMPARE(custom.getScaleName(), QStringLiteral("Ebu9"));
    QCOMPARE(custom.getMomentaryIntegrationTime(), MomentaryIntegrationTimeSlidingWindow400);
    QCOMPARE(custom.getRelativeGate(), -10.0f);
    QCOMPARE(group.truepeakItem, 0);
    QCOMPARE(custom.getToleranceHighShort(), 1.0f);
    QCOMPARE(custom.getToleranceLowIntegrated(), -1.0f);
    // One of the differences from EBU, whose tolerance range is 1; the tolerances above it are the
    // same as for EBU.
    QCOMPARE(custom.getToleranceRange(), 0.0f);
    // Being custom and meeting the standard are separate answers: the new object still has the EBU
    // values, so both are true.
    QVERIFY(custom.isCustom());
    QVERIFY(custom.isStandard());
    QVERIFY(!custom.isShortWeightingTimeEditable());
    QCOMPARE(custom.getRelativeGateMode(), 1);
    // Allows the windows 0 to 16 except 3, sixteen in all, where EBU allows only 8 to 16.
    Ints windows = range(0, 16);
    windows.removeAll(3);
    QCOMPARE(toInts(custom.getAllowedMomentaryIntegrationTimes()), windows);
    // Set after creation, so the sum question is answered from the group's present state.
    group.surround = true;
    QVERIFY(custom.isLoudnessSumAllowed());
    QVERIFY(!custom.isRadarAllowed());
}

// Unlike the published standards, custom keeps the loaded window and weightings. The one
// replacement is 500 ms, which turns into 400 ms.
void TestLoudnessStandards::customLoadKeepsWhatWasStored_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("loaded");
    QTest::addColumn<QString>("weightingsText");
    QTest::addColumn<Floats>("weightings");

    QTest::newRow("2000 kept") << "MomentaryIntegrationTime2000" << int(MomentaryIntegrationTime2000)
                               << "1,-inf,2.5" << Floats({1.0f, kOff, 2.5f});
    QTest::newRow("500 becomes 400") << "MomentaryIntegrationTime500" << int(MomentaryIntegrationTime400)
                                     << "1,-inf,2.5" << Floats({1.0f, kOff, 2.5f});
    // The group, not the standard, resets a list shorter than its channels.
    QTest::newRow("short list kept") << "MomentaryIntegrationTime2000" << int(MomentaryIntegrationTime2000) << "4"
                                     << Floats({4.0f});
}

void TestLoudnessStandards::customLoadKeepsWhatWasStored()
{
    QFETCH(QString, stored);
    QFETCH(int, loaded);
    QFETCH(QString, weightingsText);
    QFETCH(Floats, weightings);

    FakeGroup group;
    // Three channels: the lists of three in the first rows fit them, and the single entry of the
    // last row is too short and still comes back as it was stored.
    group.setLabels({"L", "R", "C"});
    std::unique_ptr<XmlNode> element(xmlCreateRoot("LoudnessType"));
    xmlAddTextNode(element.get(), "ChannelWeightings", weightingsText);
    xmlAddTextNode(element.get(), "MomentaryIntegrationTime", stored);
    std::unique_ptr<LoudnessType> standard(LoudnessType::createByName("Custom", &group));
    standard->load(element.get());
    QCOMPARE(int(standard->getMomentaryIntegrationTime()), loaded);
    QCOMPARE(QList<float>(*standard->getChannelWeightings()), weightings);
    QVERIFY(!standard->isStandardWeightings());
}

void TestLoudnessStandards::cinemaAnswers()
{
    FakeGroup group;
    group.setLabels({"L", "R", "C", "LFE", "LS", "RS"});
    group.surround = true;
    CinemaLoudnessType cinema(&group);
    QCOMPARE(cinema.getObjectName(), QStringLiteral("CINEMA"));
    QCOMPARE(cinema.getLabel(), QStringLiteral("CINEMA LABEL"));
    // The target is derived from the reference level as minus the sum of the level and 21: 78
    // gives -99 and, after the next line, 88 gives -109. The stored target setting keeps its -24
    // all the while.
    QCOMPARE(cinema.getTargetLevel(), -99);
    cinema.getReferenceLevelAttribute()->setValue(88);
    QCOMPARE(cinema.getTargetLevel(), -109);
    QCOMPARE(cinema.getTargetLevelAttribute()->getValue(), -24);
    QCOMPARE(cinema.getTargetLevelAttribute()->getUnit(), QStringLiteral("dB LEQ(M)"));
    QCOMPARE(cinema.getWeightingFilter(), WeightingFilterCCIR);
    QCOMPARE(cinema.getScaleName(), QStringLiteral("Spl"));
    QCOMPARE(cinema.getIntegratedBarLabel(), QStringLiteral("I/LEQ(M)"));
    QVERIFY(!cinema.isIntegratedUseSilenceGate());
    QVERIFY(!cinema.isIntegratedUseRelativeGate());
    // Unlike the published standards and the custom one, cinema does not choose a true-peak
    // setting for its group when created.
    QCOMPARE(group.truepeakWrites, 0);
    QCOMPARE(QList<float>(*cinema.getChannelWeightings()), Floats({0, 0, 0, 0, 0, 0}));
    QCOMPARE(cinema.getToleranceHighMomentary(), 0.0f);
    // Minus zero compares equal to zero, so only the sign bit can show that the low tolerance
    // carries the negative sign.
    QVERIFY(std::signbit(cinema.getToleranceLowIntegrated()));
    QCOMPARE(cinema.getToleranceRange(), 1.0f);
    QVERIFY(!cinema.isStandard());
    QVERIFY(!cinema.isCustom());
    QVERIFY(!cinema.isRadarAllowed());
    // The group is surround, which would be enough for the SPL standard to allow its sum; cinema
    // refuses the SPL sum and offers the loudness sum instead.
    QVERIFY(!cinema.isSplSumAllowed());
    QVERIFY(cinema.isLoudnessSumAllowed());
    QVERIFY(cinema.hasReferenceLine());
    QCOMPARE(cinema.getReferenceLevel(), 88);
    // At the same level 88 the SPL standard answers 109 here, so cinema takes over the reference
    // level but not the offset made from it.
    QCOMPARE(cinema.getNumericOffset(), 0);
    QCOMPARE(cinema.getRelativeGateMode(), 0);
    QCOMPARE(cinema.getChannelWeightingOffset(), 0.0f);
    QCOMPARE(cinema.getChannelLabels().size(), 8);
    QCOMPARE(cinema.getMomentaryIntegrationTime(), MomentaryIntegrationTime125);
    cinema.getSplIntegrationAttribute()->setValue(SplIntegrationSlow);
    QCOMPARE(cinema.getMomentaryIntegrationTime(), MomentaryIntegrationTime1000);
    // The window in use comes from the SPL integration setting. The momentary attribute inherited
    // from the loudness settings keeps its own value and does not follow.
    QCOMPARE(cinema.getMomentaryIntegrationTimeAttribute()->getValue(), MomentaryIntegrationTimeSlidingWindow400);
    QCOMPARE(toInts(cinema.getAllowedMomentaryIntegrationTimes()), Ints({0, 5}));
    // The label offset reads the setting, not the target derived from the reference.
    cinema.getScaleNameAttribute()->setValue("ATSC0");
    // Reading the setting -24 gives -23 + 24 = 1. The derived target of -109 would have given 86.
    QCOMPARE(cinema.getScaleLabelOffset(), 1);
    QCOMPARE(cinema.getHeadroom(), 0);
    // Digital, relative scale: the offset moves the derived target to 0.
    QCOMPARE(cinema.getAbsoluteOffset(), 109.0f);
}

void TestLoudnessStandards::cinemaSavesLoudnessThenSplSettings()
{
    CinemaLoudnessType cinema(nullptr);
    std::unique_ptr<XmlNode> element(xmlCreateRoot("LoudnessType"));
    cinema.save(element.get());
    const QStringList names = childNames(element.get());
    // A fixed total, so a setting added or lost anywhere in the list shows even if it lies between
    // the two stretches compared below.
    QCOMPARE(names.size(), 36);
    QCOMPARE(names.mid(0, 4), QStringList({"ScaleName", "WeightingFilter", "ChannelWeightings", "TargetLevel"}));
    // The loudness settings fill positions 0 to 32 and end with TP Operation; the two SPL settings
    // follow, and Name closes the list.
    QCOMPARE(names.mid(32), QStringList({"TP Operation", "ReferenceLevel", "SplIntegration", "Name"}));
    QCOMPARE(xmlGetText(element.get(), "Name"), QStringLiteral("CINEMA"));
}

void TestLoudnessStandards::cinemaLoadKeepsStoredWeightings()
{
    FakeGroup group;
    group.setLabels({"L", "R"});
    CinemaLoudnessType cinema(&group);
    std::unique_ptr<XmlNode> element(xmlCreateRoot("LoudnessType"));
    // Cinema keeps loaded weightings, a switched-off channel included, where a published standard
    // would put its own back.
    xmlAddTextNode(element.get(), "ChannelWeightings", "2,-inf");
    // The custom standard turns a stored 500 ms into 400 ms; cinema must leave it as it is.
    xmlAddTextNode(element.get(), "MomentaryIntegrationTime", "MomentaryIntegrationTime500");
    xmlAddIntNode(element.get(), "ReferenceLevel", 70);
    cinema.load(element.get());
    QCOMPARE(QList<float>(*cinema.getChannelWeightings()), Floats({2.0f, kOff}));
    QCOMPARE(cinema.getReferenceLevel(), 70);
    // The second pass reads the stored momentary setting back unchanged.
    QCOMPARE(cinema.getMomentaryIntegrationTimeAttribute()->getValue(), MomentaryIntegrationTime500);
}

// A number the settings pages never offer, loaded from a file into any numeric setting:
// every answer the instruments and the DSP set-up take from the standard stays defined,
// on a digital and on an analog group, with the standard's own scale and with a
// correction scale, whose labels follow the target.
void TestLoudnessStandards::answersStayDefinedForAnyStoredNumber_data()
{
    QTest::addColumn<QString>("standard");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    for (const StandardRow& row : Standards) {
        const QString name = QLatin1String(row.name);
        // Created without a group, only to list its settings. Taking them from the object means
        // that a new numeric setting is covered without a change here.
        const std::unique_ptr<LoudnessType> standard = row.create(nullptr);
        for (Attribute* attribute : standard->getAttributes()) {
            // Only int and float settings can take these numbers; names, switches and enums are
            // passed over.
            if (!dynamic_cast<NumericAttribute<int>*>(attribute) && !dynamic_cast<NumericAttribute<float>*>(attribute))
                continue;
            // The same seven texts go to int and float settings alike, so an int setting also has
            // to cope with text such as nan or 1e30.
            for (const char* value : {"nan", "inf", "-inf", "1e30", "-1e30", "2147483647", "-2147483648"}) {
                QTest::addRow("%s %s = %s", qPrintable(name), qPrintable(attribute->getName()), value)
                    << name << attribute->getName() << QString::fromLatin1(value);
            }
        }
    }
}

void TestLoudnessStandards::answersStayDefinedForAnyStoredNumber()
{
    QFETCH(QString, standard);
    QFETCH(QString, key);
    QFETCH(QString, value);
    // Replaces the content of the element with the given name. The pattern stops at the next angle
    // bracket, so it cannot run on into a neighbouring element; text is taken by value, and the
    // caller's string stays as it was.
    const auto withText = [](QString text, const QString& name, const QString& newText) {
        return text.replace(QRegularExpression(QStringLiteral("<%1>[^<]*</%1>").arg(name)),
                            QStringLiteral("<%1>%2</%1>").arg(name, newText));
    };
    // Covers the four combinations of digital or analog group and own or correction scale. Each
    // one starts with a new group and a new standard, so nothing loaded in one reaches the next.
    for (const auto& [digital, correctionScale] : {std::pair(true, false), std::pair(false, false),
                                                   std::pair(true, true), std::pair(false, true)}) {
        FakeGroup group;
        group.setLabels({"L", "R", "C", "LFE", "LS", "RS"});
        group.digital = digital;
        const std::unique_ptr<LoudnessType> loaded = createStandard(standard, &group);
        std::unique_ptr<XmlNode> element(xmlCreateRoot("LoudnessType"));
        // The standard's own fresh settings serve as the starting text, so after the replacement
        // the stored number is the only unusual value in it.
        loaded->save(element.get());
        QString text = withText(writeTree(element.get()), key, value);
        if (correctionScale)
            text = withText(text, QStringLiteral("ScaleName"), QStringLiteral("ATSC0"));
        // The text is already complete at this point, so the saved tree can be released and
        // replaced by the one read back.
        element.reset(readTree(text));
        loaded->load(element.get());
        // Confirms that the scale took effect. On another scale the label offset could be 0, and
        // the range check further down would pass without testing anything.
        if (correctionScale)
            QCOMPARE(loaded->getScaleName(), QStringLiteral("ATSC0"));

        // Zeroed because the display range may leave its two numbers untouched. The calls that
        // follow are made for their arithmetic, and their results are mostly not compared; turning
        // NaN or an oversized float into an int would be undefined there.
        int numbers[4] = {};
        loaded->getMinMaxSplDisplayValues(numbers[0], numbers[1]);
        loaded->calculateBallistik(nullptr, numbers[0], numbers[1], numbers[2], numbers[3]);
        loaded->getAbsoluteOffset();
        loaded->getNumericOffset();
        const int labelOffset = loaded->getScaleLabelOffset();
        loaded->getHeadroom();
        loaded->getReferenceLevel();
        loaded->getChannelLabels();
        loaded->getChannelWeightingOffset();
        loaded->isStandardWeightings();
        loaded->getAnalogCorrectionFactor();
        loaded->getKxLibInitValue();
        loaded->isStandard();
        loaded->getIntegratedOverlap();
        // The cinema standard's target follows its reference level: -109 to -89.
        const int target = loaded->getTargetLevel();
        // Standards of another kind have none of these settings and end with the calls above.
        if (auto* loudness = dynamic_cast<LoudnessLoudnessType*>(loaded.get())) {
            // One range for all: the ordinary targets run from -30 to -10, and the cinema target
            // goes down to -109 at reference level 88. The label offset reads the stored target
            // instead, so its limits are -23 + 10 = -13 and -23 + 30 = 7 for cinema too.
            QVERIFY2(target >= -109 && target <= -10, qPrintable(QString::number(target)));
            // The short-term time must come out between 1 and 20 seconds, whatever number was
            // stored for it.
            QVERIFY(loudness->getShortTermSeconds() >= 1 && loudness->getShortTermSeconds() <= 20);
            // A correction scale labels the target 0 LU on a -23 scale: the offset of a
            // target from -30 to -10.
            if (correctionScale)
                QVERIFY2(labelOffset >= -13 && labelOffset <= 7, qPrintable(QString::number(labelOffset)));
        }
    }
}

QUILLON_TEST(TestLoudnessStandards)

} // namespace LoudnessStandardsTest

#include "tst_loudnessstandards.moc"
