/*
 * Checks the loudness standards: their enum tables, creation by name, settings, XML storage,
 * presets, channel weightings and the level arithmetic for scales and analog outputs. Most tests
 * drive a bare standard that adds no preset, either without a group or with a fake group whose
 * labels and flags stand in for a real channel layout. Data slots supply rows of inputs and
 * expected results, and the slot of the same name builds fresh objects for each row. The enum
 * tables and the scale manager are global, so they must be filled before the first test, and a
 * test that swaps the scales has to load them again.
 */
#include "globalconfigfiletest.h"
#include "testregistry.h"
#include "tst_loudnessfakegroup.h"

#include "config/loudnesstype/cinemaloudnesstype.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "config/loudnesstype/loudnesstype.h"
#include "config/loudnesstype/splloudnesstype.h"
#include "datamodel/numericattribute.h"
#include "utility/fastxml.h"
#include "utility/scalemanager.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <cmath>
#include <limits>
#include <memory>

namespace LoudnessTypeTest {

using namespace LoudnessTest;

namespace {

// A loudness-measuring standard with no preset of its own, so that the settings
// show the values their registration gave them.
class BareStandard : public LoudnessLoudnessType
{
public:
    // LoudnessType is named here although it is not a direct base, which C++ permits only for a
    // virtual base. The most derived class constructs a virtual base, so this group is the one
    // LoudnessType receives; the initializer in LoudnessLoudnessType is ignored for that part.
    explicit BareStandard(AudioGroup* group, bool custom = false)
        : LoudnessType(group)
        , LoudnessLoudnessType(group)
        , m_custom(custom)
    {
        setObjectName(QStringLiteral("Bare"));
    }
    QString getLabel() override { return QStringLiteral("Bare"); }
    // An empty list does not restrict loading: the load test still gets the 2000 ms time and the
    // sliding windows back unchanged with this standard.
    QList<MomentaryIntegrationTime> getAllowedMomentaryIntegrationTimes() override { return {}; }
    // Decides what load does with stored channel weightings: a custom standard keeps them, while a
    // published one goes back to the weightings that follow from the channel labels.
    bool isCustom() override { return m_custom; }
    int getRelativeGateMode() override { return 1; }

private:
    // Fixed at construction, so a test that needs both behaviours builds two standards.
    bool m_custom;
};

using GlobalConfigFileTest::attributeByKey;

} // namespace

using Floats = QList<float>;

// Qt Test calls initTestCase first and then the other slots in the order declared here; a slot
// ending in _data feeds the slot it is named after. Because Q_OBJECT stands in a source file, the
// generated moc file has to be included at the end, after the class is complete.
class TestLoudnessType : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void itemTables_data();
    void itemTables();
    void createByName_data();
    void createByName();
    void settingsInOrderWithKeysLabelsAndRanges_data();
    void settingsInOrderWithKeysLabelsAndRanges();
    void saveWritesBaseSettingsSettingsThenName();
    void blankKeysAndSwitchedOffGatesRoundTrip();
    void loadKeepsMissingValuesAndCorrectsMomentaryTime_data();
    void loadKeepsMissingValuesAndCorrectsMomentaryTime();
    void loadRestoresWeightingsUnlessCustom();
    void standardWeightings_data();
    void standardWeightings();
    void standardWeightingsCompareLengthAndValues();
    void presets_data();
    void presets();
    void presetsWithoutGroupTouchNothing();
    void tolerancesAndTestTimeControls();
    void channelLabels();
    void ballistik_data();
    void ballistik();
    void offsetsHeadroomAndAnalogFactor_data();
    void offsetsHeadroomAndAnalogFactor();
    void displayRange_data();
    void displayRange();
    void permissionsFollowTheGroup();
    void missingScaleLeavesTheRangeAndWordsSound();
    void possibleBarStyles_data();
    void possibleBarStyles();

};

// Prepares the global state and then proves the scale files are usable. A failed check in
// initTestCase makes Qt Test skip the remaining slots, so a missing scale shows up here and not as
// dozens of wrong numbers later.
void TestLoudnessType::initTestCase()
{
    // Must come before anything asks for a standard path, so that files go to Qt's test locations
    // and the user's own settings stay untouched.
    QStandardPaths::setTestModeEnabled(true);
    buildTablesOnce();
    g_scaleManager.loadScales(TestSupport::testData("config/loudness/scales/"));
    // The range, offset and ballistics rows depend on these properties: "Abs" must be absolute and
    // "ATSC0" must be a correction scale, or their expected numbers belong to another branch of
    // the arithmetic.
    QVERIFY(g_scaleManager.getScale(QStringLiteral("Abs")));
    QVERIFY(g_scaleManager.getScale(QStringLiteral("Abs"))->isScaleAbsolute());
    QVERIFY(g_scaleManager.getScale(QStringLiteral("ATSC0"))->isCorrectionScaling());
}

// One row per enum value. The names matter beyond the display, since settings are saved by item
// name: the EBU standard writes "WeightingFilterITU" for value 4. Renaming an item would therefore
// stop stored files from matching.
void TestLoudnessType::itemTables_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");

    const auto row = [](const char* table, int value, const char* name, const char* label) {
        // The row title is built from table and value, as in "WeightingFilter 4". Labels would not
        // do as titles because some occur twice in one table.
        QTest::addRow("%s %d", table, value) << table << value << name << label;
    };
    row("WeightingFilter", 0, "WeightingFilterLinear", "linear");
    row("WeightingFilter", 1, "WeightingFilterAwt", "A (Leq(A))");
    row("WeightingFilter", 2, "WeightingFilterCwt", "C");
    row("WeightingFilter", 3, "WeightingFilterCCIR", "CCIR (Leq(M))");
    row("WeightingFilter", 4, "WeightingFilterITU", "ITU BS.1770 (k)");
    row("MomentaryIntegrationTime", 0, "MomentaryIntegrationTime125", "IEC 125 ms fast");
    row("MomentaryIntegrationTime", 1, "MomentaryIntegrationTime250", "250 ms (IRT)");
    // The fixed times and the sliding windows share some labels: "400 ms" belongs to values 2 and
    // 10, "500 ms" to 3 and 11. Only value and name tell them apart.
    row("MomentaryIntegrationTime", 2, "MomentaryIntegrationTime400", "400 ms");
    row("MomentaryIntegrationTime", 3, "MomentaryIntegrationTime500", "500 ms");
    row("MomentaryIntegrationTime", 4, "MomentaryIntegrationTime750", "750 ms");
    row("MomentaryIntegrationTime", 5, "MomentaryIntegrationTime1000", "IEC 1000 ms slow");
    row("MomentaryIntegrationTime", 6, "MomentaryIntegrationTime1500", "1500 ms");
    row("MomentaryIntegrationTime", 7, "MomentaryIntegrationTime2000", "2000 ms");
    row("MomentaryIntegrationTime", 8, "MomentaryIntegrationTimeSlidingWindow200", "200 ms");
    row("MomentaryIntegrationTime", 9, "MomentaryIntegrationTimeSlidingWindow300", "300 ms");
    row("MomentaryIntegrationTime", 10, "MomentaryIntegrationTimeSlidingWindow400", "400 ms");
    row("MomentaryIntegrationTime", 11, "MomentaryIntegrationTimeSlidingWindow500", "500 ms");
    row("MomentaryIntegrationTime", 12, "MomentaryIntegrationTimeSlidingWindow600", "600 ms");
    row("MomentaryIntegrationTime", 13, "MomentaryIntegrationTimeSlidingWindow700", "700 ms");
    row("MomentaryIntegrationTime", 14, "MomentaryIntegrationTimeSlidingWindow800", "800 ms");
    row("MomentaryIntegrationTime", 15, "MomentaryIntegrationTimeSlidingWindow900", "900 ms");
    row("MomentaryIntegrationTime", 16, "MomentaryIntegrationTimeSlidingWindow1000", "1000 ms");
    row("TestTimeControlStart", 0, "TestTimeControlStartAutostart", "autostart after load preset");
    row("TestTimeControlStart", 1, "TestTimeControlStartManual", "manual control only");
    row("TestTimeControlStart", 2, "TestTimeControlStartAutostartGate", "autostart gate");
    row("TestTimeControlStart", 3, "TestTimeControlStartAutostartGateReset", "autostart gate / autoreset");
    row("TestTimeControlStart", 4, "TestTimeControlStartTimecode", "link to timecode");
    row("TestTimeControlStart", 5, "TestTimeControlStartTimecodeRecalc", "link to timecode + recalc");
    row("TestTimeControlStop", 0, "TestTimeControlStopManual", "manual control only");
    row("TestTimeControlStop", 1, "TestTimeControlStopAutostopGate", "autostop gate");
    row("TestTimeControlStop", 2, "TestTimeControlStopAutostopGateTime", "autostop gate and time");
    row("TestTimeControlStop", 3, "TestTimeControlStopTimecode", "link to timecode");
    row("SplIntegration", 0, "SplIntegrationSlow", "slow");
    row("SplIntegration", 1, "SplIntegrationFast", "fast");
}

// Each table holds its items in value order: the row's position is its value.
template <typename T>
void checkItem(const EnumItemList<T>& table, size_t size, int value, const QString& name, const QString& label)
{
    // Checked first because a failing QCOMPARE returns from the function, which keeps the indexed
    // read on the next line within the table. That return leaves only this helper, not its caller,
    // so the helper should stay the last thing a test does.
    QCOMPARE(table.size(), size);
    QCOMPARE(int(table.at(size_t(value))->getValue()), value);
    QCOMPARE(EnumItem<T>::getName(table, T(value)), name);
    QCOMPARE(EnumItem<T>::getLabelByValue(table, T(value)), label);
}

// The tables hold different item types, so the row carries a table name and the branch picks the
// template instance.
void TestLoudnessType::itemTables()
{
    QFETCH(QString, table);
    QFETCH(int, value);
    QFETCH(QString, name);
    QFETCH(QString, label);
    // A name that matches no branch ends in the SplIntegration table, so a further table needs its
    // own branch as well as its rows. The size given here must grow together with the enum.
    if (table == "WeightingFilter")
        checkItem(g_weightingFilters, 5, value, name, label);
    else if (table == "MomentaryIntegrationTime")
        checkItem(g_momentaryIntegrationTimes, 17, value, name, label);
    else if (table == "TestTimeControlStart")
        checkItem(g_testTimeControlStarts, 6, value, name, label);
    else if (table == "TestTimeControlStop")
        checkItem(g_testTimeControlStops, 4, value, name, label);
    else
        checkItem(g_splIntegrations, 2, value, name, label);
}

// Each row gives the name asked for, the object name of the standard that results, its label and
// whether the name counts as available. Name and label can differ, as with "ITU_BS_1771" and "ITU
// BS.1771".
void TestLoudnessType::createByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("created");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("available");

    QTest::newRow("SPL") << "SPL" << "SPL" << "SPL" << true;
    QTest::newRow("EBU") << "EBU" << "EBU" << "EBU R128" << true;
    QTest::newRow("ARIB") << "ARIB" << "ARIB" << "ARIB" << true;
    QTest::newRow("ITU") << "ITU_BS_1771" << "ITU_BS_1771" << "ITU BS.1771" << true;
    QTest::newRow("ATSC") << "ATSC" << "ATSC" << "ATSC A/85" << true;
    QTest::newRow("CALM") << "CALM" << "CALM" << "CALM" << true;
    QTest::newRow("OP-59") << "OP-59" << "OP-59" << "OP-59" << true;
    QTest::newRow("AGCOM") << "AGCOM" << "AGCOM" << "AGCOM" << true;
    // The desktop is never one of the larger models, so Smart Device does not matter.
    QTest::newRow("Custom") << "Custom" << "Custom" << "Custom" << true;
    // The last four rows show the fall-back: a name that is not matched exactly still yields a
    // standard, the SPL one. Matching respects case and does not trim blanks, so "ebu" and "EBU "
    // both miss. Cinema is treated as unavailable here even though its class can be constructed
    // directly.
    QTest::newRow("cinema falls back") << "CINEMA" << "SPL" << "SPL" << false;
    QTest::newRow("lower case falls back") << "ebu" << "SPL" << "SPL" << false;
    QTest::newRow("trailing blank falls back") << "EBU " << "SPL" << "SPL" << false;
    QTest::newRow("empty falls back") << "" << "SPL" << "SPL" << false;
}

void TestLoudnessType::createByName()
{
    QFETCH(QString, name);
    QFETCH(QString, created);
    QFETCH(QString, label);
    QFETCH(bool, available);

    // The caller owns the returned standard. Even an unknown name gives an object and not null, so
    // isAvailable is what tells a real match from the fall-back.
    std::unique_ptr<LoudnessType> standard(LoudnessType::createByName(name, nullptr));
    QVERIFY(standard);
    QCOMPARE(standard->getObjectName(), created);
    QCOMPARE(standard->getLabel(), label);
    QCOMPARE(LoudnessType::isAvailable(name), available);
    // A group-less prototype answers its group questions without one.
    QVERIFY(standard->getStandardChannelWeightings().isEmpty());
    QVERIFY(!standard->isRadarAllowed());
}

// Lists the settings of a standard in the order they are registered. That order is also the order
// in which save writes them, so a new setting shifts the positions here, the count of 33 below and
// the slices in the save test.
void TestLoudnessType::settingsInOrderWithKeysLabelsAndRanges_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("initial");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<int>("position");

    // Rows in registration order.
    int position = 0;
    // The counter rises with each row, so a row's position comes from where it stands in this list
    // and cannot be given separately. Moving a line therefore changes what the test expects.
    const auto number = [&](const char* key, const char* label, const char* unit, double initial, double min, double max) {
        QTest::newRow(key) << key << label << unit << initial << min << max << position++;
    };
    // For settings that are not numeric. The zeros merely fill the columns and are not compared.
    const auto other = [&](const char* key, const char* label) {
        QTest::newRow(key) << key << label << QString() << 0.0 << 0.0 << 0.0 << position++;
    };
    other("ScaleName", "Scale");
    other("WeightingFilter", "Weighting Filter");
    other("ChannelWeightings", "");
    number("TargetLevel", "Target Level", "LUFS", -23, -30, -10);
    other("MomentaryIntegrationTime", "Integration Time");
    number("ShortWeightingTime", "Integration Time", "s", 3, 1, 20);
    number("SilenceGate", "Silence Gate", "LUFS", -70, -80, -40);
    number("RelativeGate", "Relative Gate", "LU", -10, -40, 0);
    number("IntegratedIntegrationDays", "Days", "", 0, 0, 7);
    number("IntegratedIntegrationHours", "Hours", "", 1, 0, 23);
    number("IntegratedIntegrationMinutes", "Minutes", "", 0, 0, 59);
    number("IntegratedIntegrationSeconds", "Seconds", "", 0, 0, 59);
    other("MomentaryBarLabel", "Momentary");
    other("ShortBarLabel", "Short");
    other("IntegratedBarLabel", "Integrated");
    other("LraBarLabel", "LRA");
    other("TpMaxBarLabel", "TPmax");
    other("MMaxBarLabel", "Mmax");
    other("SMaxBarLabel", "Smax");
    number("Headroom", "Headroom", "dB", -20, -30, 0);
    other("TestTimeControlStart", "Start measurement");
    other("TestTimeControlStop", "Stop measurement");
    number("AutostopLevel", "Autostop Level", "LUFS", -70, -85, -10);
    number("AutostartLevel", "Autostart Level", "LUFS", -70, -85, -10);
    number("AutostopTime", "Autostop Time", "sec", 1, 1, 15);
    // The tolerance keys contain blanks, and the labels of the low bands end in one. Both are
    // compared exactly, so neither may be tidied up on one side alone.
    number("M ToleranceRangeHigh", "M High", "LU", 0, 0, 10);
    number("M ToleranceRangeLow", "M Low ", "LU", 0, -12, 0);
    number("S ToleranceRangeHigh", "S High", "LU", 0, 0, 10);
    number("S ToleranceRangeLow", "S Low ", "LU", 0, -12, 0);
    number("I ToleranceRangeHigh", "I High", "LU", 0, 0, 10);
    number("I ToleranceRangeLow", "I Low ", "LU", 0, -12, 0);
    number("TP Headroom", "TP Headroom", "dB", 0, -20, 0);
    number("TP Operation", "TP Operation Range", "dB", -9, -20, 0);
}

void TestLoudnessType::settingsInOrderWithKeysLabelsAndRanges()
{
    QFETCH(QString, key);
    QFETCH(QString, label);
    QFETCH(QString, unit);
    QFETCH(double, initial);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(int, position);

    BareStandard standard(nullptr);
    // The whole list is fetched for every row, and the count is checked before the position is
    // used as an index.
    const QList<Attribute*> attributes = standard.getAttributes();
    QCOMPARE(attributes.size(), 33);
    Attribute* attribute = attributes.at(position);
    QCOMPARE(attribute->getName(), key);
    QCOMPARE(attribute->getLabel(), label);

    // Whole-number and float settings are separate template instances, so each needs its own cast.
    // Both are compared as double, which lets one set of columns serve the two; the expected
    // values are whole numbers and convert exactly.
    if (auto* number = dynamic_cast<NumericAttribute<int>*>(attribute)) {
        QCOMPARE(number->getUnit(), unit);
        QCOMPARE(double(number->getValue()), initial);
        // Straight after registration the value and the default agree. They can part later,
        // because a preset or setter changes the value and leaves the default alone.
        QCOMPARE(double(number->getDefaultValue()), initial);
        QCOMPARE(double(number->getMinValue()), minimum);
        QCOMPARE(double(number->getMaxValue()), maximum);
    } else if (auto* number = dynamic_cast<NumericAttribute<float>*>(attribute)) {
        QCOMPARE(number->getUnit(), unit);
        QCOMPARE(double(number->getValue()), initial);
        QCOMPARE(double(number->getDefaultValue()), initial);
        QCOMPARE(double(number->getMinValue()), minimum);
        QCOMPARE(double(number->getMaxValue()), maximum);
    } else {
        // Text, enum and list settings end here. Requiring an empty unit also catches a row that
        // promises a unit for a setting that is not numeric.
        QVERIFY(unit.isEmpty());
    }
}

// Checks the shape of the saved element: the 33 settings in registration order followed by "Name",
// which makes 34 children. The slice from index 25 covers the eight tolerance settings and that
// final name.
void TestLoudnessType::saveWritesBaseSettingsSettingsThenName()
{
    std::unique_ptr<LoudnessType> standard(LoudnessType::createByName("EBU", nullptr));
    std::unique_ptr<XmlNode> element(xmlCreateRoot("LoudnessType"));
    standard->save(element.get());
    const QStringList names = childNames(element.get());
    QCOMPARE(names.size(), 34);
    QCOMPARE(names.mid(0, 5), QStringList({"ScaleName", "WeightingFilter", "ChannelWeightings", "TargetLevel",
                                           "MomentaryIntegrationTime"}));
    QCOMPARE(names.mid(25, 9), QStringList({"M ToleranceRangeHigh", "M ToleranceRangeLow", "S ToleranceRangeHigh",
                                            "S ToleranceRangeLow", "I ToleranceRangeHigh", "I ToleranceRangeLow",
                                            "TP Headroom", "TP Operation", "Name"}));
    // The name written is the one createByName accepts, so a stored standard can be created again
    // before its settings are loaded.
    QCOMPARE(xmlGetText(element.get(), "Name"), QStringLiteral("EBU"));
    QCOMPARE(xmlGetText(element.get(), "WeightingFilter"), QStringLiteral("WeightingFilterITU"));
}

void TestLoudnessType::blankKeysAndSwitchedOffGatesRoundTrip()
{
    std::unique_ptr<LoudnessType> created(LoudnessType::createByName("Custom", nullptr));
    // The factory returns the base type. Since LoudnessType is a virtual base, a static_cast down
    // to the derived type would not compile, and dynamic_cast is required.
    auto* standard = dynamic_cast<LoudnessLoudnessType*>(created.get());
    QVERIFY(standard);
    // The values set here differ from what registration gives (for TP, 0 and -9), so finding them
    // after the load proves that they travelled through the text.
    standard->setSilenceGate(kOff);
    standard->getToleranceAttributeLowMomentary()->setValue(-3.5f);
    standard->getToleranceAttributeHighTP()->setValue(-1.5f);
    standard->getToleranceAttributeLowTP()->setValue(-12.0f);
    standard->getChannelWeightings()->append({1.0f, kOff});

    std::unique_ptr<XmlNode> root(xmlCreateRoot("LoudnessType"));
    standard->save(root.get());
    const QString text = writeTree(root.get());
    // Keys with blanks are written as they are, even though that is not well-formed XML.
    QVERIFY2(text.contains("<M ToleranceRangeLow>"), qPrintable(text));
    // The reader has to accept the same blank keys the writer produces. A strict XML parser would
    // reject this text, so writing and reading must be changed together.
    QVERIFY(text.contains("<TP Operation>"));
    QVERIFY(text.contains("-inf"));

    std::unique_ptr<XmlNode> read(readTree(text));
    QVERIFY(read);
    // A switched-off gate is stored as "-inf" and must come back as the off value, not as zero or
    // as the lower limit of the setting's range.
    QCOMPARE(xmlGetText(read.get(), "SilenceGate"), QStringLiteral("-inf"));
    std::unique_ptr<LoudnessType> loadedType(LoudnessType::createByName("Custom", nullptr));
    auto* loaded = dynamic_cast<LoudnessLoudnessType*>(loadedType.get());
    loaded->load(read.get());
    QCOMPARE(loaded->getSilenceGate(), kOff);
    // The two gates are independent: with the silence gate off, the relative gate is still
    // applied.
    QVERIFY(!loaded->isIntegratedUseSilenceGate());
    QVERIFY(loaded->isIntegratedUseRelativeGate());
    QCOMPARE(loaded->getToleranceLowMomentary(), -3.5f);
    QCOMPARE(loaded->getToleranceHighTP(), -1.5f);
    QCOMPARE(loaded->getToleranceLowTP(), -12.0f);
    // With no group there are no standard weightings to restore, and a custom standard keeps its
    // stored list anyway, so both entries survive, including the one that is switched off.
    QCOMPARE(QList<float>(*loaded->getChannelWeightings()), Floats({1.0f, kOff}));
}

// Each row stores one time name and gives the time expected after the load. The empty string means
// that the node is left out altogether.
void TestLoudnessType::loadKeepsMissingValuesAndCorrectsMomentaryTime_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("loaded");

    // Only the fixed 500 ms time is replaced, by the fixed 400 ms one. The sliding window of the
    // same length has a different name and is kept.
    QTest::newRow("fixed 500 becomes 400") << "MomentaryIntegrationTime500" << int(MomentaryIntegrationTime400);
    QTest::newRow("sliding 500 stays") << "MomentaryIntegrationTimeSlidingWindow500"
                                       << int(MomentaryIntegrationTimeSlidingWindow500);
    QTest::newRow("2000 stays") << "MomentaryIntegrationTime2000" << int(MomentaryIntegrationTime2000);
    // A name missing from the table does not keep the current value: the lookup yields the first
    // item, 125 ms. That differs from a missing node, which leaves the value as it was.
    QTest::newRow("unknown name gives the first item") << "MomentaryIntegrationTime4711"
                                                       << int(MomentaryIntegrationTime125);
    QTest::newRow("missing keeps the value") << "" << int(MomentaryIntegrationTimeSlidingWindow400);
}

void TestLoudnessType::loadKeepsMissingValuesAndCorrectsMomentaryTime()
{
    QFETCH(QString, stored);
    QFETCH(int, loaded);

    std::unique_ptr<XmlNode> element(xmlCreateRoot("LoudnessType"));
    if (!stored.isEmpty())
        xmlAddTextNode(element.get(), "MomentaryIntegrationTime", stored);
    // Present in every row, so that the test can see that the load took effect even when the time
    // is missing.
    xmlAddIntNode(element.get(), "TargetLevel", -18);
    BareStandard standard(nullptr, true);
    // The preset has to run before load, so that the file's values replace the preset's and the
    // gaps in the file show the preset and not the registered values.
    standard.initEbuValues();
    standard.load(element.get());
    QCOMPARE(int(standard.getMomentaryIntegrationTime()), loaded);
    QCOMPARE(standard.getTargetLevel(), -18);
    // Everything the element lacks keeps the preset's value.
    QCOMPARE(standard.getRelativeGate(), -10.0f);
    QCOMPARE(standard.getScaleName(), QStringLiteral("Ebu9"));

    std::unique_ptr<XmlNode> saved(xmlCreateRoot("LoudnessType"));
    standard.save(saved.get());
    // Saving writes the time as corrected. A file that held "MomentaryIntegrationTime500" is
    // written back with "MomentaryIntegrationTime400".
    QCOMPARE(xmlGetText(saved.get(), "MomentaryIntegrationTime"),
             EnumItem<MomentaryIntegrationTime>::getName(g_momentaryIntegrationTimes, MomentaryIntegrationTime(loaded)));
}

// Loads the same six stored weightings, 1 to 6, into a published and a custom standard. The
// published one discards them and derives its list from the labels: 0 for the front, off for LFE
// and 1.5 for the two surrounds.
void TestLoudnessType::loadRestoresWeightingsUnlessCustom()
{
    FakeGroup group;
    group.setLabels({"L", "R", "C", "LFE", "LS", "RS"});
    std::unique_ptr<XmlNode> element(xmlCreateRoot("LoudnessType"));
    xmlAddTextNode(element.get(), "ChannelWeightings", "1,2,3,4,5,6");

    BareStandard published(&group, false);
    published.load(element.get());
    QCOMPARE(QList<float>(*published.getChannelWeightings()), Floats({0, 0, 0, kOff, 1.5f, 1.5f}));

    BareStandard custom(&group, true);
    custom.load(element.get());
    QCOMPARE(QList<float>(*custom.getChannelWeightings()), Floats({1, 2, 3, 4, 5, 6}));
}

// The weightings follow from the channel labels, except for a single channel. Without a group, or
// with a group that has no labels, the list is empty.
void TestLoudnessType::standardWeightings_data()
{
    QTest::addColumn<bool>("withGroup");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<Floats>("weightings");

    QTest::newRow("no group") << false << QStringList() << Floats();
    QTest::newRow("no channel mode") << true << QStringList() << Floats();
    // A single channel gets 3 even when it is labelled LFE, so the channel count is decisive
    // before any label is looked at.
    QTest::newRow("mono whatever the label") << true << QStringList({"LFE"}) << Floats({3.0f});
    QTest::newRow("stereo") << true << QStringList({"L", "R"}) << Floats({0, 0});
    QTest::newRow("5.1") << true << QStringList({"L", "R", "C", "LFE", "LS", "RS"})
                         << Floats({0, 0, 0, kOff, 1.5f, 1.5f});
    // All three surround labels get 1.5. The lower-case "lfe" is not recognised as LFE and is
    // weighted 0 like a front channel, since labels are compared with their case.
    QTest::newRow("surround labels") << true << QStringList({"S", "LSR", "RSR", "lfe"}) << Floats({1.5f, 1.5f, 1.5f, 0});
}

void TestLoudnessType::standardWeightings()
{
    QFETCH(bool, withGroup);
    QFETCH(QStringList, labels);
    QFETCH(Floats, weightings);

    FakeGroup group;
    if (!labels.isEmpty())
        group.setLabels(labels);
    BareStandard standard(withGroup ? &group : nullptr);
    // First the computed list, then the same list after it has been copied into the setting. The
    // final check also holds for the rows without channels, where two empty lists count as equal.
    QCOMPARE(standard.getStandardChannelWeightings(), weightings);
    standard.initStandardChannelWeightings();
    QCOMPARE(QList<float>(*standard.getChannelWeightings()), weightings);
    QVERIFY(standard.isStandardWeightings());
}

void TestLoudnessType::standardWeightingsCompareLengthAndValues()
{
    FakeGroup group;
    group.setLabels({"L", "R", "C", "LFE", "LS", "RS"});
    BareStandard standard(&group);
    // The constructor leaves the weightings empty even though the group has labels, so these five
    // entries are the whole list. It is one short of the six channels and is not standard until
    // the sixth is added.
    standard.getChannelWeightings()->append({0, 0, 0, kOff, 1.5f});
    QVERIFY(!standard.isStandardWeightings());
    standard.getChannelWeightings()->append(1.5f);
    QVERIFY(standard.isStandardWeightings());
    (*standard.getChannelWeightings())[3] = 0.0f;
    // The length is right again, but 0 is not the same as off: an LFE channel at 0 would be
    // counted in the measurement.
    QVERIFY(!standard.isStandardWeightings());
}

// One row per preset, every value it writes.
void TestLoudnessType::presets_data()
{
    // The weighting column holds enum values from the table above: 4 is the ITU filter and 3 the
    // CCIR one. The last column is the true-peak item that the fake group holds after the preset
    // has run.
    QTest::addColumn<QString>("preset");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("targetUnit");
    QTest::addColumn<float>("silenceGate");
    QTest::addColumn<QString>("gateUnit");
    QTest::addColumn<float>("relativeGate");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<int>("weighting");
    QTest::addColumn<QString>("integratedLabel");
    QTest::addColumn<QString>("levelUnit");
    QTest::addColumn<int>("truepeakItem");

    QTest::newRow("ITU") << "ITU" << -24 << "LKFS" << -70.0f << "LKFS" << -10.0f << "ItuBS1771" << 4 << "I" << "LKFS" << 1;
    QTest::newRow("EBU") << "EBU" << -23 << "LUFS" << -70.0f << "LUFS" << -10.0f << "Ebu9" << 4 << "I" << "LUFS" << 0;
    QTest::newRow("ARIB") << "ARIB" << -24 << "LKFS" << -70.0f << "LKFS" << -10.0f << "ATSC0" << 4 << "I" << "LKFS" << 0;
    QTest::newRow("ATSC") << "ATSC" << -24 << "LKFS" << -70.0f << "LKFS" << -10.0f << "ATSC0" << 4 << "I" << "LKFS" << 1;
    // Shares target, scale and units with the ATSC row and differs in the relative gate, -8 in
    // place of -10.
    QTest::newRow("AGCOM") << "AGCOM" << -24 << "LKFS" << -70.0f << "LKFS" << -8.0f << "ATSC0" << 4 << "I" << "LKFS" << 1;
    QTest::newRow("CALM") << "CALM" << -24 << "LKFS" << -70.0f << "LKFS" << -10.0f << "ATSC0" << 4 << "I" << "LKFS" << 1;
    QTest::newRow("OP-59") << "OP-59" << -24 << "LKFS" << -70.0f << "LKFS" << -10.0f << "ATSC0" << 4 << "I" << "LKFS" << 1;
    // The cinema preset switches both gates off and gives the target a unit of its own, while the
    // gate and autostart units stay LKFS. The expected item is -1, where the other presets give 0
    // or 1.
    QTest::newRow("cinema") << "CINEMA" << -24 << "dB LEQ(M)" << kOff << "LKFS" << kOff << "Spl" << 3 << "I/LEQ(M)"
                            << "LKFS" << -1;
}

// Fills the standard with values that differ from the presets' results, runs one preset and
// compares. This shows both halves of the contract: which settings a preset overwrites and which
// it leaves alone.
void TestLoudnessType::presets()
{
    QFETCH(QString, preset);
    QFETCH(int, target);
    QFETCH(QString, targetUnit);
    QFETCH(float, silenceGate);
    QFETCH(QString, gateUnit);
    QFETCH(float, relativeGate);
    QFETCH(QString, scale);
    QFETCH(int, weighting);
    QFETCH(QString, integratedLabel);
    QFETCH(QString, levelUnit);
    QFETCH(int, truepeakItem);

    FakeGroup group;
    group.setLabels({"L", "R", "C", "LFE", "LS", "RS"});
    BareStandard standard(&group);
    // Values no preset writes.
    standard.initToleranceRange(3.0f);
    standard.getToleranceAttributeLowTP()->setValue(-4.0f);
    standard.getTestTimeControlStartAttribute()->setValue(TestTimeControlStartManual);
    standard.getAutostartLevelAttribute()->setValue(-33.0f);
    // From here on most values must be replaced by the preset: 9 becomes 3, the 2000 ms time
    // becomes the 400 ms sliding window, "X" becomes the integrated label, headroom -5 becomes -20
    // and hours 7 becomes 1. The TPmax label is the exception and has to keep its "T".
    standard.getShortWeightingTimeAttribute()->setValue(9);
    standard.setMomentaryIntegrationTime(MomentaryIntegrationTime2000);
    standard.getIntegratedBarLabelAttribute()->setValue("X");
    attributeByKey(standard, "Headroom")->initByString("-5");
    attributeByKey(standard, "IntegratedIntegrationHours")->initByString("7");
    attributeByKey(standard, "TpMaxBarLabel")->initByString("T");

    // Maps the row's name to a preset method. QMap::value returns a null member pointer for a key
    // it lacks, and calling that is undefined, so each row of the data slot needs an entry here.
    const QMap<QString, void (LoudnessLoudnessType::*)()> presets = {
        {"ITU", &LoudnessLoudnessType::initItuValues},     {"EBU", &LoudnessLoudnessType::initEbuValues},
        {"ARIB", &LoudnessLoudnessType::initAribValues},   {"ATSC", &LoudnessLoudnessType::initAtscValues},
        {"AGCOM", &LoudnessLoudnessType::initAgcomValues}, {"CALM", &LoudnessLoudnessType::initCalmValues},
        {"OP-59", &LoudnessLoudnessType::initOp59Values},  {"CINEMA", &LoudnessLoudnessType::initCinemaValues},
    };
    (standard.*presets.value(preset))();

    QCOMPARE(standard.getTargetLevel(), target);
    QCOMPARE(standard.getTargetLevelAttribute()->getUnit(), targetUnit);
    QCOMPARE(standard.getSilenceGate(), silenceGate);
    QCOMPARE(standard.getSilenceGateAttribute()->getUnit(), gateUnit);
    QVERIFY(standard.getSilenceGateAttribute()->isOffAllowed());
    QCOMPARE(standard.getRelativeGate(), relativeGate);
    QVERIFY(standard.getRelativeGateAttribute()->isOffAllowed());
    QCOMPARE(standard.getScaleName(), scale);
    QCOMPARE(int(standard.getWeightingFilter()), weighting);
    QCOMPARE(standard.getIntegratedBarLabel(), integratedLabel);
    // The presets change the units of the autostart and autostop levels but not the autostart
    // level itself, which is still the -33 set above.
    QCOMPARE(standard.getAutostartLevelAttribute()->getUnit(), levelUnit);
    QCOMPARE(standard.getAutostopLevelAttribute()->getUnit(), levelUnit);
    QCOMPARE(standard.getMomentaryIntegrationTime(), MomentaryIntegrationTimeSlidingWindow400);
    // The preset also shortens this label, which registration sets to "Integration Time".
    QCOMPARE(standard.getMomentaryIntegrationTimeAttribute()->getLabel(), QStringLiteral("Integration"));
    QCOMPARE(standard.getShortWeightingTime(), 3);
    QCOMPARE(standard.getMomentaryBarLabel(), QStringLiteral("M"));
    QCOMPARE(standard.getShortBarLabel(), QStringLiteral("S"));
    QCOMPARE(attributeByKey(standard, "LraBarLabel")->getAsString(), QStringLiteral("LRA"));
    QCOMPARE(attributeByKey(standard, "Headroom")->getAsString(), QStringLiteral("-20"));
    QCOMPARE(attributeByKey(standard, "IntegratedIntegrationDays")->getAsString(), QStringLiteral("0"));
    QCOMPARE(attributeByKey(standard, "IntegratedIntegrationHours")->getAsString(), QStringLiteral("1"));
    QCOMPARE(attributeByKey(standard, "IntegratedIntegrationMinutes")->getAsString(), QStringLiteral("0"));
    QCOMPARE(attributeByKey(standard, "IntegratedIntegrationSeconds")->getAsString(), QStringLiteral("0"));
    QVERIFY(standard.isStandardWeightings());
    QCOMPARE(group.truepeakItem, truepeakItem);
    // Left alone by every preset.
    QCOMPARE(standard.getToleranceHighMomentary(), 3.0f);
    QCOMPARE(standard.getToleranceLowIntegrated(), -3.0f);
    QCOMPARE(standard.getToleranceLowTP(), -4.0f);
    QCOMPARE(standard.getTestTimeControlStart(), TestTimeControlStartManual);
    QCOMPARE(standard.getAutostartLevel(), -33.0f);
    QCOMPARE(attributeByKey(standard, "TpMaxBarLabel")->getAsString(), QStringLiteral("T"));
    // The default remains the registered -23 even after presets that set the target to -24, so
    // going back to defaults does not mean going back to the preset.
    QCOMPARE(standard.getTargetLevelAttribute()->getDefaultValue(), -23);
}

// Without a group the presets still write the standard's own settings: after the three calls the
// scale is "Spl", the cinema preset's. The weightings stay empty because there are no channels to
// derive them from.
void TestLoudnessType::presetsWithoutGroupTouchNothing()
{
    BareStandard standard(nullptr);
    standard.initEbuValues();
    standard.initAribValues();
    standard.initCinemaValues();
    QVERIFY(standard.getChannelWeightings()->isEmpty());
    QCOMPARE(standard.getScaleName(), QStringLiteral("Spl"));
}

void TestLoudnessType::tolerancesAndTestTimeControls()
{
    // Negative zero compares equal to zero, so the settings table above cannot see the sign. It
    // takes signbit to show it.
    BareStandard standard(nullptr);
    // Construction gives the low bands negative zero.
    QVERIFY(std::signbit(standard.getToleranceLowShort()));
    QCOMPARE(standard.getToleranceAttributeHighShort()->getDisplayValue(), QStringLiteral("+0.0 LU"));
    // One number sets both sides of a band: 2.5 gives +2.5 for the high and -2.5 for the low
    // limit. The defaults stay at 0.
    standard.initToleranceRange(2.5f);
    QCOMPARE(standard.getToleranceHighMomentary(), 2.5f);
    QCOMPARE(standard.getToleranceLowMomentary(), -2.5f);
    QCOMPARE(standard.getToleranceHighIntegrated(), 2.5f);
    QCOMPARE(standard.getToleranceAttributeHighIntegrated()->getDefaultValue(), 0.0f);
    // A later bar label does not rename the tolerance rows.
    standard.getMomentaryBarLabelAttribute()->setValue("Mom");
    QCOMPARE(standard.getToleranceAttributeHighMomentary()->getLabel(), QStringLiteral("M High"));

    // Both controls are moved away from their reset values first, so that the reset has something
    // to change. It goes back to autostart for the start and manual for the stop.
    standard.getTestTimeControlStartAttribute()->setValue(TestTimeControlStartTimecodeRecalc);
    standard.setTestTimeControlStop(TestTimeControlStopTimecode);
    standard.resetTestTimeControls();
    QCOMPARE(standard.getTestTimeControlStart(), TestTimeControlStartAutostart);
    QCOMPARE(standard.getTestTimeControlStop(), TestTimeControlStopManual);
}

void TestLoudnessType::channelLabels()
{
    BareStandard standard(nullptr);
    QCOMPARE(standard.getChannelLabels(),
             QStringList({"M", "S", "I", "LRA", "TPmax", "Mmax", "Smax", "I-time"}));
    QCOMPARE(standard.getChannelWeightingOffset(), -3.01f);
}

// The four words start as 1048576 and 8388607, twice. The target of -23 dB is a factor of
// 10^(-23/20) = 0.0708, which turns them into 74233 and 593867.
void TestLoudnessType::ballistik_data()
{
    QTest::addColumn<QString>("scale");
    QTest::addColumn<bool>("digital");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("third");
    QTest::addColumn<int>("fourth");

    // Target -23; the analog group has 15 dBu at digital full scale.
    QTest::newRow("absolute digital") << "Abs" << true << 1048576 << 8388607 << 74233 << 593867;
    // The analog rows differ from the digital ones by 9 dB. The first word rises by 10^(9/20) =
    // 2.818, from 1048576 to 2955288, and the second falls by the same factor, from 8388607 to
    // 2976390. The last two fall by 23 + 9 = 32 dB.
    QTest::newRow("absolute analog") << "Abs" << false << 2955288 << 2976390 << 26339 << 210712;
    // On a relative scale the second pair equals the first: the gain word is not lowered by the
    // target, while the 8388607 word always is.
    QTest::newRow("relative digital") << "Rel" << true << 1048576 << 593867 << 1048576 << 593867;
    QTest::newRow("relative analog") << "Rel" << false << 2955288 << 210712 << 2955288 << 210712;
}

void TestLoudnessType::ballistik()
{
    QFETCH(QString, scale);
    QFETCH(bool, digital);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, third);
    QFETCH(int, fourth);

    FakeGroup group;
    group.digital = digital;
    // Set for the digital rows too, where it must have no influence.
    group.dbFor0dbfs = 15.0f;
    BareStandard standard(&group);
    standard.getScaleNameAttribute()->setValue(scale);
    int words[4] = {1048576, 8388607, 1048576, 8388607};
    standard.calculateBallistik(nullptr, words[0], words[1], words[2], words[3]);
    QCOMPARE(words[0], first);
    QCOMPARE(words[1], second);
    QCOMPARE(words[2], third);
    QCOMPARE(words[3], fourth);
}

// On an absolute digital scale the offset is 0. A relative scale adds the negated target, 23, and
// an analog output adds 9, so both together give 32. The factor is that 9 dB as a ratio, 10^(9/20)
// = 2.818, and does not depend on the scale.
void TestLoudnessType::offsetsHeadroomAndAnalogFactor_data()
{
    QTest::addColumn<QString>("scale");
    QTest::addColumn<bool>("digital");
    QTest::addColumn<float>("absoluteOffset");
    QTest::addColumn<int>("headroom");
    QTest::addColumn<float>("factor");

    QTest::newRow("absolute digital") << "Abs" << true << 0.0f << -23 << 1.0f;
    QTest::newRow("absolute analog") << "Abs" << false << 9.0f << -23 << 2.8183827f;
    QTest::newRow("relative digital") << "Rel" << true << 23.0f << 0 << 1.0f;
    QTest::newRow("relative analog") << "Rel" << false << 32.0f << 0 << 2.8183827f;
}

void TestLoudnessType::offsetsHeadroomAndAnalogFactor()
{
    QFETCH(QString, scale);
    QFETCH(bool, digital);
    QFETCH(float, absoluteOffset);
    QFETCH(int, headroom);
    QFETCH(float, factor);

    FakeGroup group;
    group.digital = digital;
    group.dbFor0dbfs = 15.0f;
    BareStandard standard(&group);
    standard.getScaleNameAttribute()->setValue(scale);
    QCOMPARE(standard.getAbsoluteOffset(), absoluteOffset);
    // This is not the "Headroom" setting, which registration sets to -20. The result is the target
    // on an absolute scale and 0 on a relative one.
    QCOMPARE(standard.getHeadroom(), headroom);
    QCOMPARE(standard.getAnalogCorrectionFactor(), factor);
    QCOMPARE(standard.isScaleAbsolute(), scale == "Abs");
}

// The limits are in tenths of a dB. With the gate on at -70 and a target of -23, a relative scale
// starts at (-70 + 23) * 10 = -470. The correction scale keeps the gate unshifted, which gives
// -700.
void TestLoudnessType::displayRange_data()
{
    QTest::addColumn<QString>("scale");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("gateOn");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");

    QTest::newRow("gate held down by the first tick") << "Abs" << -23 << true << -505 << -50;
    QTest::newRow("gate off, threshold below the tick") << "Abs" << -23 << false << -595 << -50;
    QTest::newRow("relative, gate moved by the target") << "Rel" << -23 << true << -470 << 90;
    QTest::newRow("relative, gate off") << "Rel" << -23 << false << -180 << 90;
    QTest::newRow("correction, gate as is") << "ATSC0" << -24 << true << -700 << 100;
    QTest::newRow("correction, tick moved by the target") << "ATSC0" << -24 << false << -440 << 100;
    QTest::newRow("no ticks, gate off") << "NoTicks" << -23 << false << -300 << 60;
    QTest::newRow("no ticks, gate on") << "NoTicks" << -23 << true << -470 << 60;
    // A scale name that is not loaded is replaced by a fall-back scale, so the range is still
    // usable.
    QTest::newRow("unknown scale uses the fall-back") << "Nowhere" << -23 << false << -600 << 0;
}

void TestLoudnessType::displayRange()
{
    QFETCH(QString, scale);
    QFETCH(int, target);
    QFETCH(bool, gateOn);
    QFETCH(int, min);
    QFETCH(int, max);

    BareStandard standard(nullptr);
    standard.getScaleNameAttribute()->setValue(scale);
    standard.getTargetLevelAttribute()->setValue(target);
    // The silence gate is on after registration, so only the off case needs a call.
    if (!gateOn)
        standard.setSilenceGate(kOff);
    // An impossible start value, so that a limit the method fails to write cannot pass for a
    // result.
    int low = 12345;
    int high = 12345;
    standard.getMinMaxSplDisplayValues(low, high);
    QCOMPARE(low, min);
    QCOMPARE(high, max);
}

// The flags are changed after the standard has been built, so the answers have to be read from the
// group at each call and must not be stored in the constructor.
void TestLoudnessType::permissionsFollowTheGroup()
{
    FakeGroup group;
    BareStandard standard(&group);
    group.stereo = false;
    QVERIFY(!standard.isLoudnessSumAllowed());
    QVERIFY(!standard.isLoudnessNumericAllowed());
    group.single = true;
    QVERIFY(standard.isLoudnessSumAllowed());
    QVERIFY(standard.isLoudnessNumericAllowed());
    QVERIFY(!standard.isRadarAllowed());
    // Flags are switched one at a time to tie each answer to its cause: a single channel allows
    // the sum and numeric displays but no radar, whereas surround allows the radar.
    group.single = false;
    group.surround = true;
    QVERIFY(standard.isRadarAllowed());
    QVERIFY(!standard.isChartrecorderAllowed());
    QVERIFY(!standard.isSplSumAllowed());
    QVERIFY(!standard.hasReferenceLine());
    QCOMPARE(standard.getIntegratedOverlap(), 6);
    QCOMPARE(standard.getKxLibInitValue(), 1);
}

void TestLoudnessType::missingScaleLeavesTheRangeAndWordsSound()
{
    // Without any scale, not even the fall-back, the arithmetic must not read one.
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    // The directory is passed with a trailing slash, as for the real scales. Loading from an empty
    // directory must also drop the scales held so far, which the next check confirms.
    g_scaleManager.loadScales(empty.path() + QLatin1Char('/'));
    QVERIFY(!g_scaleManager.getScale(QStringLiteral("Rel")));

    FakeGroup group;
    BareStandard standard(&group);
    standard.getScaleNameAttribute()->setValue("Rel");
    // Two different start values show that neither limit is touched when there is no scale to
    // read.
    int min = 3;
    int max = 4;
    standard.getMinMaxSplDisplayValues(min, max);
    QCOMPARE(min, 3);
    QCOMPARE(max, 4);
    // A missing scale is handled like a relative one: headroom 0 and an offset of 23, the negated
    // target.
    QCOMPARE(standard.getHeadroom(), 0);
    QCOMPARE(standard.getAbsoluteOffset(), 23.0f);
    // Zeros go in and full words come out, so the method overwrites its arguments and does not
    // scale them. The first is 1048576 * 10^(23/20) = 14811530, the second 8388607 * 10^(-23/20) =
    // 593867.
    int words[4] = {0, 0, 0, 0};
    standard.calculateBallistik(nullptr, words[0], words[1], words[2], words[3]);
    // A bar reference of 0: the gain word holds the full 23 dB of the target.
    QCOMPARE(words[0], 14811530);
    QCOMPARE(words[1], 593867);

    // The scale manager is shared by the whole program, so the scales are put back before any
    // other test runs.
    g_scaleManager.loadScales(TestSupport::testData("config/loudness/scales/"));
    QVERIFY(g_scaleManager.getScale(QStringLiteral("Rel")));
}

// The styles are compared as an ordered list. The PPM bar, where it is offered, comes first, and
// the five loudness styles follow in the same order for each standard.
void TestLoudnessType::possibleBarStyles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("styles");
    const QStringList loudness = {"BarStyleLoudBar2xSpot", "BarStyleLoudBar2xBar", "BarStyleDual",
                                  "BarStyleTwoBlocksHorizontal", "BarStyleTwoBlocksVertical"};
    QTest::newRow("SPL: all six") << "SPL" << (QStringList{"BarStylePpmBar"} + loudness);
    QTest::newRow("EBU: all but the PPM bar") << "EBU" << loudness;
    QTest::newRow("Custom: all but the PPM bar") << "Custom" << loudness;
    QTest::newRow("cinema: the SPL answer") << "CINEMA" << (QStringList{"BarStylePpmBar"} + loudness);
}

// The items are the table's own, not copies.
void TestLoudnessType::possibleBarStyles()
{
    QFETCH(QString, name);
    QFETCH(QStringList, styles);
    // Filled only when still empty, because the table is global and an earlier test may already
    // have built it.
    if (g_barStyles.empty())
        initProgramMeterDefines();
    // Cinema has to be constructed directly: createByName answers "CINEMA" with the SPL standard,
    // so the row would otherwise test the wrong class.
    std::unique_ptr<LoudnessType> standard(name == QLatin1String("CINEMA")
                                               ? new CinemaLoudnessType(nullptr)
                                               : LoudnessType::createByName(name, nullptr));
    QStringList names;
    for (const auto& item : standard->getPossibleBarStyles()) {
        names.append(EnumItem<BarStyle>::getName(g_barStyles, item->getValue()));
        QCOMPARE(item, EnumItem<BarStyle>::getEnumItem(g_barStyles, item->getValue()));
    }
    QCOMPARE(names, styles);
}

QUILLON_TEST(TestLoudnessType)

} // namespace LoudnessTypeTest

#include "tst_loudnesstype.moc"
