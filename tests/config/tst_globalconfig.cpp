/*
 * Checks a GlobalConfig object from registration through saving and loading to its computed
 * getters, as one Qt Test class. A table file read once in initTestCase gives the expected
 * settings in registration order, and the later tests compare against it by position. The check
 * helpers return an empty string for a match and a description otherwise, so a test can gather
 * several mismatches into one message. Tests create their own GlobalConfig and must call init
 * before they load a tree or look up a setting, because a merely constructed object has none.
 * Files and the current folder are faked with temporary directories.
 */
#include "globalconfigtest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/globalconfig.h"
#include "datamodel/boolattribute.h"
#include "datamodel/numericattribute.h"
#include "datamodel/stringattribute.h"
#include "hardware/systemfunctions.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace GlobalConfigSettingsTest {

using namespace GlobalConfigTest;

namespace {

// Columns of globalconfig_settings.tsv.
enum SettingColumn { Row, Key, Type, Label, Value, ValueInitialBoot, Min, Max, Unit, Flags };

// Succeeds with an empty string. The cast proves the enumeration type, the name proves the current
// item, and the table comparison catches a setting that was built with a different item list but
// happens to show the right name.
template <typename T>
QString checkChoice(Attribute* attribute, const EnumItemList<T>& table, const QString& name)
{
    auto* choice = dynamic_cast<EnumAttribute<T>*>(attribute);
    if (!choice)
        return QStringLiteral("not a choice of this enumeration");
    if (choice->getAsString() != name)
        return QStringLiteral("value %1").arg(choice->getAsString());
    if (choice->getEnumItemList() != table)
        return QStringLiteral("items are not the global table's");
    return QString();
}

// Maps the Type column to the C++ enumeration and its global item table, since a template argument
// cannot be picked from text at run time. A new enumeration needs a branch here and a matching
// call in changeEverySetting.
QString checkChoiceOfType(const QString& type, Attribute* attribute, const QString& name)
{
    if (type == QLatin1String("GpioFunction"))
        return checkChoice(attribute, g_gpioFunctions, name);
    if (type == QLatin1String("DateFormat"))
        return checkChoice(attribute, g_dateFormats, name);
    if (type == QLatin1String("TimeFormat"))
        return checkChoice(attribute, g_timeFormats, name);
    if (type == QLatin1String("OutputRouting"))
        return checkChoice(attribute, g_outputRoutings, name);
    if (type == QLatin1String("ExternalDataSource"))
        return checkChoice(attribute, g_externalDataSources, name);
    if (type == QLatin1String("OverHoldTime"))
        return checkChoice(attribute, g_overHoldTimes, name);
    if (type == QLatin1String("DecimalDigits"))
        return checkChoice(attribute, g_decimalDigits, name);
    if (type == QLatin1String("OverSensitivity"))
        return checkChoice(attribute, g_overSensitivities, name);
    if (type == QLatin1String("ReferenceSamplerate"))
        return checkChoice(attribute, g_referenceSamplerates, name);
    if (type == QLatin1String("ScreenResolution"))
        return checkChoice(attribute, g_screenResolutions, name);
    if (type == QLatin1String("ControlbarMode"))
        return checkChoice(attribute, g_controlbarModes, name);
    if (type == QLatin1String("GroupTitleMode"))
        return checkChoice(attribute, g_groupTitleModes, name);
    if (type == QLatin1String("ColorScheme"))
        return checkChoice(attribute, g_colorSchemes, name);
    if (type == QLatin1String("SyncRef"))
        return checkChoice(attribute, g_syncRefs, name);
    if (type == QLatin1String("MenuLockPin"))
        return checkChoice(attribute, g_menuLockPins, name);
    if (type == QLatin1String("MonitoringFunction"))
        return checkChoice(attribute, g_monitoringFunctions, name);
    // A misspelt or new type in the table ends here and is reported as a problem, so a row cannot
    // pass unchecked.
    return QStringLiteral("unknown type %1").arg(type);
}

// Handles negative infinity by name and leaves the rest to toFloat, which yields 0 for text that
// is not a number.
float realFromTable(const QString& text)
{
    if (text == QLatin1String("-inf"))
        return -INFINITY;
    return text.toFloat();
}

bool sameReal(float a, float b)
{
    // Subtracting equal infinities gives NaN, and NaN compares false with the tolerance, so
    // without this branch -inf would not match -inf.
    if (std::isinf(a) || std::isinf(b))
        return a == b;
    return qAbs(a - b) < 1e-5f;
}

// Picks the expected text for the start mode, then checks by type. Integers and reals are also
// checked for default, range and unit, while switches and texts have only their value compared.
// Types not handled here are passed on as choices.
QString checkValue(const QStringList& row, Attribute* attribute, bool initialBoot)
{
    // The unscoped SettingColumn values convert to int and index the row directly, so their order
    // must equal the column order of the table file.
    const QString type = row[Type];
    QString expected = row[initialBoot ? ValueInitialBoot : Value];
    // These two values depend on the device and the build, so the table holds a marker and the
    // real value is fetched while the test runs.
    if (expected == QLatin1String("@chipid"))
        expected = getChipId();
    else if (expected == QLatin1String("@version"))
        expected = getVersion();

    if (type == QLatin1String("Switch")) {
        // The cast is needed because the text comparison below would also accept another attribute
        // type that prints the same string.
        if (!dynamic_cast<BoolAttribute*>(attribute))
            return QStringLiteral("not a switch");
        return attribute->getAsString() == expected ? QString() : QStringLiteral("value %1").arg(attribute->getAsString());
    }
    if (type == QLatin1String("Text")) {
        auto* text = dynamic_cast<StringAttribute*>(attribute);
        if (!text)
            return QStringLiteral("not a text");
        return text->getValue() == expected ? QString() : QStringLiteral("value %1").arg(text->getValue());
    }
    if (type == QLatin1String("Integer")) {
        auto* number = dynamic_cast<NumericAttribute<int>*>(attribute);
        if (!number)
            return QStringLiteral("not an integer");
        const int value = expected.toInt();
        // The current value must equal the default as well, because init is expected to leave a
        // number at its default. The same expected cell serves both comparisons.
        if (number->getValue() != value || number->getDefaultValue() != value)
            return QStringLiteral("value %1 default %2").arg(number->getValue()).arg(number->getDefaultValue());
        if (number->getMinValue() != row[Min].toInt() || number->getMaxValue() != row[Max].toInt())
            return QStringLiteral("range %1 to %2").arg(number->getMinValue()).arg(number->getMaxValue());
        if (number->getUnit() != row[Unit])
            return QStringLiteral("unit %1").arg(number->getUnit());
        return QString();
    }
    if (type == QLatin1String("Real")) {
        auto* number = dynamic_cast<NumericAttribute<float>*>(attribute);
        if (!number)
            return QStringLiteral("not a real");
        // Only the value goes through realFromTable; the limits below are read with plain toFloat.
        const float value = realFromTable(expected);
        if (!sameReal(number->getValue(), value) || !sameReal(number->getDefaultValue(), value))
            return QStringLiteral("value %1 default %2").arg(number->getValue()).arg(number->getDefaultValue());
        if (!sameReal(number->getMinValue(), row[Min].toFloat()) || !sameReal(number->getMaxValue(), row[Max].toFloat()))
            return QStringLiteral("range %1 to %2").arg(number->getMinValue()).arg(number->getMaxValue());
        if (number->getUnit() != row[Unit])
            return QStringLiteral("unit %1").arg(number->getUnit());
        return QString();
    }
    return checkChoiceOfType(type, attribute, expected);
}

// Builds one letter for each property that is set and compares the result with the Flags column.
// Properties that are set but missing from the table fail just as missing ones do.
QString checkFlags(const QString& flags, Attribute* attribute)
{
    QString actual;
    if (attribute->isOffAllowed())
        actual += QLatin1Char('O');
    if (attribute->isNeedsRestart())
        actual += QLatin1Char('R');
    if (attribute->isNeedsReboot())
        actual += QLatin1Char('B');
    if (attribute->isUbootEnvironment())
        actual += QLatin1Char('U');
    if (attribute->isWriteOnly())
        actual += QLatin1Char('W');
    if (attribute->isGlobalExport())
        actual += QLatin1Char('E');
    if (attribute->isGlobalImport())
        actual += QLatin1Char('I');
    QString expected = flags;
    // Sorting both strings makes the letter order in the table irrelevant: "RO" and "OR" both
    // become "OR". A letter written twice would still differ, since duplicates are kept.
    std::sort(expected.begin(), expected.end());
    std::sort(actual.begin(), actual.end());
    return expected == actual ? QString() : QStringLiteral("flags %1").arg(actual);
}

// Moves a choice to the item after its current one.
template <typename T>
bool advanceChoice(Attribute* attribute)
{
    // A failed cast leaves the attribute untouched and returns false, which lets the caller try
    // one enumeration after another.
    auto* choice = dynamic_cast<EnumAttribute<T>*>(attribute);
    if (!choice)
        return false;
    const std::vector<T> values = EnumItem<T>::toList(choice->getEnumItemList());
    const int index = EnumItem<T>::indexOf(values, choice->getValue());
    // The modulo wraps the last item to the first: with 3 items and index 2, (2 + 1) % 3 gives 0.
    // An index of -1 would also give 0, because the unsigned sum wraps round. The list needs at
    // least two items for the value to really change, and must not be empty.
    choice->setValue(values[(size_t(index) + 1) % values.size()]);
    return true;
}

// Gives every setting a value other than its initial one.
void changeEverySetting(GlobalConfig& config)
{
    // The casts try the simple types first; whatever remains must be one of the known
    // enumerations.
    for (Attribute* attribute : config.getAttributes()) {
        if (auto* on = dynamic_cast<BoolAttribute*>(attribute)) {
            on->setValue(!on->isValue());
        } else if (auto* text = dynamic_cast<StringAttribute*>(attribute)) {
            // The markup characters and quotes force the writer to escape and the reader to
            // restore them. Including the name keeps the texts of differently named settings
            // distinct, so values loaded into the wrong setting show up.
            text->setValue(QStringLiteral("changed %1 <&> \"q\"").arg(text->getName()));
        } else if (auto* whole = dynamic_cast<NumericAttribute<int>*>(attribute)) {
            // The sum is not held to the setting's range, so a reload that clamped values could
            // show up as a difference.
            whole->setValue(whole->getValue() + 3);
        } else if (auto* real = dynamic_cast<NumericAttribute<float>*>(attribute)) {
            // Adding to an infinity leaves it unchanged, so an infinite level gets a finite value
            // instead. The fractions .5 and .25 are exact in binary, so they add no rounding of
            // their own.
            real->setValue(std::isinf(real->getValue()) ? 60.5f : real->getValue() + 0.25f);
        } else {
            // Evaluation stops at the first enumeration that fits, so a choice moves by one item
            // only.
            const bool advanced = advanceChoice<GpioFunction>(attribute) || advanceChoice<DateFormat>(attribute)
                || advanceChoice<TimeFormat>(attribute) || advanceChoice<OutputRouting>(attribute)
                || advanceChoice<ExternalDataSource>(attribute) || advanceChoice<OverHoldTime>(attribute)
                || advanceChoice<DecimalDigits>(attribute) || advanceChoice<OverSensitivity>(attribute)
                || advanceChoice<ReferenceSamplerate>(attribute) || advanceChoice<ScreenResolution>(attribute)
                || advanceChoice<ControlbarMode>(attribute) || advanceChoice<GroupTitleMode>(attribute)
                || advanceChoice<ColorScheme>(attribute) || advanceChoice<SyncRef>(attribute)
                || advanceChoice<MenuLockPin>(attribute) || advanceChoice<MonitoringFunction>(attribute);
            // On failure this returns from the helper alone. The test is marked as failed, but the
            // calling function goes on.
            QVERIFY2(advanced, qPrintable(attribute->getName()));
        }
    }
}

// Yields one "key=value" text per setting in registration order. Keeping the order matters because
// two settings share a key and can be told apart only by position.
QStringList valueTexts(GlobalConfig& config)
{
    QStringList texts;
    for (Attribute* attribute : config.getAttributes())
        texts.append(attribute->getName() + QLatin1Char('=') + attribute->getAsString());
    return texts;
}

// The element names under the root, or an error text when the file is not well-formed.
QStringList elementNames(const QString& text, QString* error)
{
    QStringList names;
    QXmlStreamReader reader(text);
    int depth = 0;
    // atEnd also becomes true after a parse error, so malformed text ends the loop and is picked
    // up by hasError below.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            if (depth == 1 && reader.name() != QLatin1String("GlobalConfig"))
                *error = QStringLiteral("root %1").arg(reader.name().toString());
            if (depth == 2)
                names.append(reader.name().toString());
        } else if (reader.isEndElement()) {
            --depth;
        }
    }
    if (reader.hasError())
        *error = reader.errorString();
    return names;
}

// Returns the first match, so for the shared key MenuLockInternal it finds only the earlier
// setting. The result is null for an unknown key, and the tests here use it without checking, so
// they must pass keys that init registers.
Attribute* attributeByKey(GlobalConfig& config, const QString& key)
{
    for (Attribute* attribute : config.getAttributes()) {
        if (attribute->getName() == key)
            return attribute;
    }
    return nullptr;
}

// The text goes in unescaped, which lets tests place nested elements inside a setting; ordinary
// text with markup characters must be escaped by the caller. Passing both arguments in one call
// also keeps a "%1" inside the text from being replaced.
QString settingElement(const QString& key, const QString& text)
{
    return QStringLiteral("<%1>%2</%1>").arg(key, text);
}

// Copies the bytes with memcpy because reading a float through an integer pointer is undefined
// behaviour. Comparing bits makes the check exact, without the tolerance QCOMPARE applies to
// floats.
quint32 floatBits(float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace

// Qt Test runs the private slots in declared order, initTestCase first, and feeds each slot the
// rows of its partner with the _data suffix. As the class carries Q_OBJECT in a source file, the
// moc output has to be included after it, at the end.
class TestGlobalConfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void constructedObjectHasNoSettings();
    void initRegistersEverySetting_data();
    void initRegistersEverySetting();
    void savedFileIsWellFormedAndReloads();
    void sharedKeyLoadsByPosition_data();
    void sharedKeyLoadsByPosition();
    void loadKeepsOutOfRangeAndLongValues();
    void oemIdFromMapping_data();
    void oemIdFromMapping();
    void customPinText_data();
    void customPinText();
    void startupPresetName_data();
    void startupPresetName();
    void remoteFunctionByPin_data();
    void remoteFunctionByPin();
    void dateAndTimeInUtc_data();
    void dateAndTimeInUtc();
    void currentDateAndTime();
    void vsyncSamplerateByModel_data();
    void vsyncSamplerateByModel();
    void internalPresetFollowsStick_data();
    void internalPresetFollowsStick();
    void modeTestsAndLanguages();
    void searchFileReadsFirstLine();

private:
    // Rows of the settings table in registration order. Filled once in initTestCase and only read
    // afterwards, so tests do not influence each other through it.
    QList<QStringList> m_settings;
};

void TestGlobalConfig::initTestCase()
{
    // Comes first so that later QStandardPaths lookups lead to test locations and not to the
    // user's own folders.
    QStandardPaths::setTestModeEnabled(true);
    buildDefinesOnce();
    m_settings = readTsv(QStringLiteral("globalconfig_settings.tsv"));
    // The fixed count catches a table that was not found or was cut short. A failure here keeps
    // the tests from running. Adding a setting means adding its row at the right position and
    // raising this number.
    QCOMPARE(m_settings.size(), 75);
}

// Getters must already work before init, with settings present as members but not yet in the
// attribute list, so nothing of them is saved.
void TestGlobalConfig::constructedObjectHasNoSettings()
{
    GlobalConfig config;
    QVERIFY(config.getAttributes().isEmpty());
    QVERIFY(!saveToText(config).contains(QLatin1String("Demo")));
    QVERIFY(!config.isDemo());
    QCOMPARE(config.getColorScheme(), ColorSchemeDark);
    QCOMPARE(config.getStartupPresetName(), QString());
}

void TestGlobalConfig::initRegistersEverySetting_data()
{
    QTest::addColumn<bool>("initialBoot");
    QTest::newRow("normal start") << false;
    QTest::newRow("initial boot") << true;
}

// Compares position by position, so a setting registered in a different order fails even if its
// own values are right. Running both start modes covers the two value columns of the table.
void TestGlobalConfig::initRegistersEverySetting()
{
    QFETCH(bool, initialBoot);
    GlobalConfig config;
    // Has to exist before init is called, as the message is printed during that call. The exact
    // comparison also means init may print nothing else to standard output.
    TestSupport::StdoutCapture capture;
    config.init(initialBoot);
    QCOMPARE(capture.text(), QStringLiteral("GlobalConfig::init: initialBoot: %1\n").arg(initialBoot ? 1 : 0));

    const QList<Attribute*> attributes = config.getAttributes();
    // Must stay ahead of the loop, which uses one index for both lists and would run past the end
    // of the table if more attributes were registered.
    QCOMPARE(attributes.size(), m_settings.size());
    // Mismatches are collected over the whole table and reported together, so one run shows every
    // row that needs attention.
    QStringList problems;
    for (int i = 0; i < attributes.size(); ++i) {
        const QStringList& row = m_settings.at(i);
        Attribute* attribute = attributes.at(i);
        QStringList rowProblems;
        if (attribute->getName() != row[Key])
            rowProblems << QStringLiteral("key %1").arg(attribute->getName());
        if (attribute->getLabel() != row[Label])
            rowProblems << QStringLiteral("label %1").arg(attribute->getLabel());
        const QString value = checkValue(row, attribute, initialBoot);
        if (!value.isEmpty())
            rowProblems << value;
        const QString flags = checkFlags(row[Flags], attribute);
        if (!flags.isEmpty())
            rowProblems << flags;
        if (!rowProblems.isEmpty())
            problems << QStringLiteral("row %1 %2: %3").arg(row[Row], row[Key], rowProblems.join(QLatin1String(", ")));
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

    QCOMPARE(config.isDemo(), initialBoot);
    QCOMPARE(config.getStartupPresetName(), initialBoot ? QStringLiteral("ALL-DSP-PL1") : QString());
    // Never registered, so never saved.
    QCOMPARE(config.getDeviceNameAttribute()->getName(), QString());
    QCOMPARE(config.getLoggingPasswordAttribute()->getName(), QString());
}

// Writes, reads and writes again. The first object proves the element order with initial values,
// the second has its settings altered, and the third must end up with the same values and the same
// text as the second.
void TestGlobalConfig::savedFileIsWellFormedAndReloads()
{
    GlobalConfig fresh;
    fresh.init(false);
    QString error;
    QStringList keys;
    for (const QStringList& row : m_settings)
        keys << row[Key];
    QCOMPARE(elementNames(saveToText(fresh), &error), keys);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    GlobalConfig changed;
    changed.init(false);
    changeEverySetting(changed);
    // These two settings share one key and start as true and false. After the flip they are false
    // and true, still different, so a loader that gave both the same element would be noticed.
    QVERIFY(!changed.isMenuLockPinPad());
    QVERIFY(changed.isMenuLockInternal());
    const QString text = saveToText(changed);
    QCOMPARE(elementNames(text, &error), keys);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    GlobalConfig reloaded;
    reloaded.init(false);
    TestSupport::loadFromText(reloaded, text);
    QCOMPARE(valueTexts(reloaded), valueTexts(changed));
    // Guards against an empty success: if neither the change nor the load had any effect, the
    // comparison above would still hold.
    QVERIFY(valueTexts(reloaded) != valueTexts(fresh));
    // Saving the reloaded object must reproduce the text exactly, which also covers number
    // formatting and escaping.
    QCOMPARE(saveToText(reloaded), text);
}

// The pin pad setting takes the first element with the shared key and the internal setting the
// second. Where an element is absent or unusable, the initial values show through: true for the
// pin pad, false for internal.
void TestGlobalConfig::sharedKeyLoadsByPosition_data()
{
    QTest::addColumn<QString>("elements");
    QTest::addColumn<bool>("pinPad");
    QTest::addColumn<bool>("loadInternal");
    const QString key = QStringLiteral("MenuLockInternal");
    QTest::newRow("0 then 1") << settingElement(key, "0") + settingElement(key, "1") << false << true;
    QTest::newRow("1 then 0") << settingElement(key, "1") + settingElement(key, "0") << true << false;
    QTest::newRow("both on") << settingElement(key, "1") + settingElement(key, "1") << true << true;
    QTest::newRow("apart, other elements between")
        << settingElement(key, "0") + settingElement("MenuLockExternal", "1") + settingElement(key, "1") << false << true;
    // The single element goes to the pin pad setting, turning it from true to false; internal
    // stays at its initial false.
    QTest::newRow("only one element keeps the second") << settingElement(key, "0") << false << false;
    QTest::newRow("none keeps both") << QString() << true << false;
    QTest::newRow("a third is ignored") << settingElement(key, "0") + settingElement(key, "1") + settingElement(key, "0") << false << true;
    // A nested element is not a usable value, so the second setting keeps its initial false
    // instead of taking the 1 inside.
    QTest::newRow("second not a value") << settingElement(key, "0") + settingElement(key, "<x>1</x>") << false << false;
}

void TestGlobalConfig::sharedKeyLoadsByPosition()
{
    QFETCH(QString, elements);
    QFETCH(bool, pinPad);
    QFETCH(bool, loadInternal);
    GlobalConfig config;
    config.init(false);
    TestSupport::loadFromText(config, QStringLiteral("<GlobalConfig>%1</GlobalConfig>").arg(elements));
    QCOMPARE(config.isMenuLockPinPad(), pinPad);
    QCOMPARE(config.isMenuLockInternal(), loadInternal);
    // Loading must not rename either setting, because the next save relies on both still carrying
    // the shared key.
    QCOMPARE(config.getMenuLockPinPadAttribute()->getName(), QStringLiteral("MenuLockInternal"));
    QCOMPARE(config.getMenuLockInternalAttribute()->getName(), QStringLiteral("MenuLockInternal"));
}

// Separates what is stored from what is computed: numbers outside the range stay in the attribute
// unchanged, while some getters limit them. Unknown names, nested elements and unknown keys must
// leave the initial values in place.
void TestGlobalConfig::loadKeepsOutOfRangeAndLongValues()
{
    // 10003 characters, ending in markup characters, to show that length is not cut and that
    // escaping survives loading.
    const QString longText = QString(10000, QLatin1Char('A')) + QStringLiteral("<&>");
    QString tree = QStringLiteral("<GlobalConfig>");
    tree += settingElement("OverResolution", "99");
    tree += settingElement("DisplayBrightness", "-5");
    tree += settingElement("StuderPort", "700000");
    tree += settingElement("MenuLockCustomPin", "123456");
    tree += settingElement("MonitoringDimLevel", "500.000000");
    tree += settingElement("MonitoringPowerOnSpl", "-inf");
    // A valid item name, but of another enumeration, so SyncRef must keep its initial item.
    tree += settingElement("SyncRef", "ColorSchemeBright");
    tree += settingElement("Remote2Function", "GpioFunctionDebug");
    tree += settingElement("StartupPreset", longText.toHtmlEscaped());
    // A model number of nothing but blanks must give no OEM id rather than match some line of a
    // mapping.
    tree += settingElement("AppModelNumber", QString(10000, QLatin1Char(' ')));
    tree += settingElement("ipaddr", "<nested>1</nested>");
    tree += settingElement("NoSuchSetting", "1");
    tree += QStringLiteral("</GlobalConfig>");

    GlobalConfig config;
    config.init(false);
    TestSupport::loadFromText(config, tree);
    // Kept as stored, and computed with at the end of the range.
    QCOMPARE(config.getOverResolutionAttribute()->getValue(), 99);
    // The attribute still holds 99 while the getter stops at 24. In the same way port 700000 is
    // read as 65535 and a dim level of 500 as 0. Brightness has no such limit in its getter and
    // comes back as -5.
    QCOMPARE(config.getOverResolution(), 24);
    QCOMPARE(config.getDisplayBrightness(), -5);
    QCOMPARE(config.getStuderPortAttribute()->getValue(), 700000);
    QCOMPARE(config.getStuderPort(), 65535);
    QCOMPARE(config.getMenuLockCustomPin(), QStringLiteral("123456"));
    QCOMPARE(config.getMonitoringDimLevelAttribute()->getValue(), 500.0f);
    QCOMPARE(config.getMonitoringDimLevel(), 0.0f);
    QVERIFY(std::isinf(config.getMonitoringPowerOnSpl()) && config.getMonitoringPowerOnSpl() < 0);
    QCOMPARE(attributeByKey(config, "SyncRef")->getAsString(), QStringLiteral("SyncRef1"));
    QCOMPARE(config.getRemoteFunction(2), GpioFunctionDebug);
    QCOMPARE(config.getStartupPresetName(), longText);
    QCOMPARE(config.getOemId(), QString());
    QCOMPARE(config.getIpaddr(), QStringLiteral("192.168.103.254"));

    const QString text = saveToText(config);
    QString error;
    // The count equals the table size, so the unknown element was not taken over and settings
    // absent from the input are still written.
    QCOMPARE(elementNames(text, &error).size(), m_settings.size());
    QVERIFY2(error.isEmpty(), qPrintable(error));
    GlobalConfig reloaded;
    reloaded.init(false);
    TestSupport::loadFromText(reloaded, text);
    // Out-of-range values must survive a second round too, so neither saving nor loading may clamp
    // them.
    QCOMPARE(valueTexts(reloaded), valueTexts(config));
}

void TestGlobalConfig::oemIdFromMapping_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("oemId");
    QTest::newRow("later line wins, CRLF") << "mapping_mixed.txt" << "47300" << "qor-oem";
    QTest::newRow("model with blanks around") << "mapping_mixed.txt" << "  47300  " << "qor-oem";
    QTest::newRow("inner blanks reduced") << "mapping_mixed.txt" << "11111" << "acme corp";
    QTest::newRow("two equals signs ignored") << "mapping_mixed.txt" << "22222" << "";
    QTest::newRow("no equals sign ignored") << "mapping_mixed.txt" << "33333" << "";
    QTest::newRow("tabs around the sign") << "mapping_mixed.txt" << "66666" << "tabbed";
    QTest::newRow("long id") << "mapping_mixed.txt" << "55555" << QString(10000, QLatin1Char('y'));
    QTest::newRow("last line without end") << "mapping_mixed.txt" << "77777" << "last line without end";
    QTest::newRow("unknown model") << "mapping_mixed.txt" << "99999" << "";
    QTest::newRow("LF file, later line wins") << "mapping_lf.txt" << "47300" << "other";
    QTest::newRow("no mapping file") << "" << "47300" << "";
}

// Looks up the OEM id for a model number in a mapping file found relative to the current folder.
// The test therefore builds two sibling folders, puts the mapping in "oem" and runs from "work".
void TestGlobalConfig::oemIdFromMapping()
{
    QFETCH(QString, fixture);
    QFETCH(QString, model);
    QFETCH(QString, oemId);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QDir root(folder.path());
    QVERIFY(root.mkpath(QStringLiteral("oem")) && root.mkpath(QStringLiteral("work")));
    // An empty fixture name leaves the folder without a mapping file, and the id must then be
    // empty.
    if (!fixture.isEmpty()) {
        const QByteArray bytes = TestSupport::readFile(TestSupport::testData("config/oem/") + fixture);
        QVERIFY(!bytes.isEmpty());
        QVERIFY(TestSupport::writeFile(root.filePath(QStringLiteral("oem/mapping.txt")), bytes));
    }
    // Declared after the temporary folder, so it is destroyed first, before that folder is
    // removed.
    TestSupport::ScopedCurrentDir inWork(root.filePath(QStringLiteral("work")));
    GlobalConfig config;
    config.init(false);
    config.getModelNumberAttribute()->setValue(model);
    QCOMPARE(config.getOemId(), oemId);
}

// The pin is stored as a number and shown with leading zeros up to four digits, so 7 becomes
// "0007". Longer numbers are not shortened: 12345 stays "12345".
void TestGlobalConfig::customPinText_data()
{
    QTest::addColumn<int>("pin");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "0000";
    QTest::newRow("7") << 7 << "0007";
    QTest::newRow("815") << 815 << "0815";
    QTest::newRow("9999") << 9999 << "9999";
    QTest::newRow("five digits") << 12345 << "12345";
}

void TestGlobalConfig::customPinText()
{
    QFETCH(int, pin);
    QFETCH(QString, text);
    GlobalConfig config;
    config.init(false);
    config.getMenuLockCustomPinAttribute()->setValue(pin);
    QCOMPARE(config.getMenuLockCustomPin(), text);
}

// Two test preset names are hidden and read back as an empty name. The match is exact, so a
// lower-case spelling or a trailing blank makes it an ordinary name that is returned unchanged.
void TestGlobalConfig::startupPresetName_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("name");
    QTest::newRow("ordinary") << "MY PRESET" << "MY PRESET";
    QTest::newRow("analog test preset") << "0_ANALOG_TO_SPDIF" << "";
    QTest::newRow("aux test preset") << "0_AUXIN_TO_AES" << "";
    QTest::newRow("lower case is another name") << "0_auxin_to_aes" << "0_auxin_to_aes";
    QTest::newRow("with a blank") << "0_AUXIN_TO_AES " << "0_AUXIN_TO_AES ";
}

void TestGlobalConfig::startupPresetName()
{
    QFETCH(QString, stored);
    QFETCH(QString, name);
    GlobalConfig config;
    config.init(false);
    config.setStartupPresetName(stored);
    QCOMPARE(config.getStartupPresetName(), name);
}

// Pins 0 to 4 are valid; anything else must give the input function. INT_MIN and -1 check that
// negative pins do not reach a lookup.
void TestGlobalConfig::remoteFunctionByPin_data()
{
    QTest::addColumn<int>("pin");
    QTest::addColumn<int>("function");
    QTest::newRow("-1") << -1 << int(GpioFunctionInput);
    QTest::newRow("0") << 0 << int(GpioFunctionOutput);
    QTest::newRow("1") << 1 << int(GpioFunctionSpecial);
    QTest::newRow("2") << 2 << int(GpioFunctionDebug);
    QTest::newRow("3") << 3 << int(GpioFunctionSpecial);
    QTest::newRow("4") << 4 << int(GpioFunctionOutput);
    QTest::newRow("5") << 5 << int(GpioFunctionInput);
    QTest::newRow("INT_MIN") << INT_MIN << int(GpioFunctionInput);
}

void TestGlobalConfig::remoteFunctionByPin()
{
    QFETCH(int, pin);
    QFETCH(int, function);
    GlobalConfig config;
    config.init(false);
    // None of the five pins is set to the input function, so when the getter returns it, the value
    // can only be the fallback.
    config.setRemote0Function(GpioFunctionOutput);
    config.setRemote1Function(GpioFunctionSpecial);
    config.setRemote2Function(GpioFunctionDebug);
    config.setRemote3Function(GpioFunctionSpecial);
    config.setRemote4Function(GpioFunctionOutput);
    QCOMPARE(int(config.getRemoteFunction(pin)), function);
    QCOMPARE(config.getRemote3FunctionAttribute()->getAsString(), QStringLiteral("GpioFunctionSpecial"));
}

// Moments are converted to UTC before formatting. 01:30 on 1 January 2026 at two hours ahead is
// 23:30 on 31 December 2025, so day, month and year change as well. Midnight in the 12-hour format
// must read 12, not 00.
void TestGlobalConfig::dateAndTimeInUtc_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("dateFormat");
    QTest::addColumn<QString>("timeFormat");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    const QDateTime afternoon(QDate(2026, 3, 4), QTime(13, 5, 9), Qt::UTC);
    const QDateTime aheadOfUtc(QDate(2026, 1, 1), QTime(1, 30, 0), Qt::OffsetFromUTC, 2 * 3600);
    const QDateTime midnight(QDate(2024, 2, 29), QTime(0, 0, 0), Qt::UTC);
    QTest::newRow("english 24h") << afternoon << "DateFormatEnglish" << "TimeFormat24" << "2026-03-04" << "13:05:09";
    QTest::newRow("german 12h") << afternoon << "DateFormatGerman" << "TimeFormat12" << "04.03.2026" << "01:05:09 PM";
    QTest::newRow("offset moment in UTC") << aheadOfUtc << "DateFormatGerman" << "TimeFormat24" << "31.12.2025"
                                          << "23:30:00";
    QTest::newRow("midnight 12h") << midnight << "DateFormatEnglish" << "TimeFormat12" << "2024-02-29"
                                  << "12:00:00 AM";
}

void TestGlobalConfig::dateAndTimeInUtc()
{
    QFETCH(QDateTime, moment);
    QFETCH(QString, dateFormat);
    QFETCH(QString, timeFormat);
    QFETCH(QString, date);
    QFETCH(QString, time);
    GlobalConfig config;
    config.init(false);
    // Sets the choice by its item name, which lets the data rows carry formats as plain text.
    attributeByKey(config, "DateFormat")->initByString(dateFormat);
    attributeByKey(config, "TimeFormat")->initByString(timeFormat);
    QCOMPARE(config.getDate(moment), date);
    QCOMPARE(config.getTime(moment), time);
}

void TestGlobalConfig::currentDateAndTime()
{
    GlobalConfig config;
    config.init(false);
    // The date is taken before and after the call, because midnight UTC may pass in between;
    // either one is then correct.
    const QString before = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd"));
    const QString date = config.getDate();
    const QString after = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd"));
    QVERIFY2(date == before || date == after, qPrintable(date));
    // Relies on the 24-hour format being the initial one, since the time is parsed without an AM
    // or PM part.
    QVERIFY(QTime::fromString(config.getTime(), QStringLiteral("hh:mm:ss")).isValid());
}

// The expected rates are float bit patterns, about 57.74, 59.08 and 59.95. The rows with equal SDI
// flags on both objects expect the first whatever the screen size; where the flags differ, 7 inch
// gives the second and 9 inch the third.
void TestGlobalConfig::vsyncSamplerateByModel_data()
{
    QTest::addColumn<bool>("servedModelIsSdi");
    QTest::addColumn<bool>("ov5Sdi");
    QTest::addColumn<bool>("sevenInch");
    QTest::addColumn<quint32>("rateBits");
    QTest::newRow("served model, 9 inch") << false << false << false << quint32(0x4266F5C3);
    QTest::newRow("served model, 7 inch") << false << false << true << quint32(0x4266F5C3);
    QTest::newRow("SDI variant") << true << true << true << quint32(0x4266F5C3);
    QTest::newRow("other model, 7 inch") << true << false << true << quint32(0x426C5173);
    QTest::newRow("other model, 9 inch") << true << false << false << quint32(0x426FCD24);
}

void TestGlobalConfig::vsyncSamplerateByModel()
{
    QFETCH(bool, servedModelIsSdi);
    QFETCH(bool, ov5Sdi);
    QFETCH(bool, sevenInch);
    QFETCH(quint32, rateBits);
    QVERIFY(g_globalConfig);
    // The getter's result depends on the global object as well as on the local one, so the global
    // flag is changed for the test and must be put back for the tests that follow.
    const bool savedSdi = g_globalConfig->isOv5Sdi();
    g_globalConfig->setOv5Sdi(servedModelIsSdi);
    GlobalConfig config;
    config.init(false);
    config.setOv5Sdi(ov5Sdi);
    config.setScreenResolution(sevenInch ? ScreenResolution7 : ScreenResolution9);
    const quint32 bits = floatBits(config.getVsyncSamplerate());
    // Restored before the comparison, because a failing QCOMPARE returns at once and would leave
    // the global flag changed.
    g_globalConfig->setOv5Sdi(savedSdi);
    QCOMPARE(bits, rateBits);
}

// Without a stick the internal preset applies whatever the setting says; with a stick the setting
// decides. Only the combination of a stick and a switched-off setting gives false.
void TestGlobalConfig::internalPresetFollowsStick_data()
{
    QTest::addColumn<bool>("stick");
    QTest::addColumn<bool>("setting");
    QTest::addColumn<bool>("internal");
    QTest::newRow("no stick, setting off") << false << false << true;
    QTest::newRow("no stick, setting on") << false << true << true;
    QTest::newRow("stick, setting off") << true << false << false;
    QTest::newRow("stick, setting on") << true << true << true;
}

void TestGlobalConfig::internalPresetFollowsStick()
{
    QFETCH(bool, stick);
    QFETCH(bool, setting);
    QFETCH(bool, internal);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    TestSupport::ScopedCurrentDir inFolder(folder.path());
    // A folder of this name in the current directory stands for an inserted stick, so no hardware
    // is needed. It has to exist before the preset is queried.
    if (stick)
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("usb-stick-simulated")));
    GlobalConfig config;
    config.init(false);
    config.setInternalPreset(setting);
    QCOMPARE(config.isInternalPreset(), internal);
}

// The three mode tests are checked in both states, first with the initial values and then after
// the choice is set by name, so a getter that always returned the same answer would fail.
void TestGlobalConfig::modeTestsAndLanguages()
{
    GlobalConfig config;
    config.init(false);
    QVERIFY(!config.is7inch());
    QVERIFY(!config.isControlbarPermanent());
    QVERIFY(!config.isGroupTitlePermanent());
    attributeByKey(config, "ScreenResolution")->initByString("ScreenResolution7");
    attributeByKey(config, "ControlbarMode")->initByString("ControlbarModePermanent");
    attributeByKey(config, "GroupTitleMode")->initByString("GroupTitleModePermanent");
    QVERIFY(config.is7inch());
    QVERIFY(config.isControlbarPermanent());
    QVERIFY(config.isGroupTitlePermanent());
    QVERIFY(!GlobalConfig::isFixedSyncRef());
    // The names and the ids are parallel lists, so their order must match: "english" belongs to
    // "en" and "deutsch" to "de".
    QCOMPARE(config.getAvailableLanguages(), QStringList({"english", "deutsch"}));
    QCOMPARE(config.getAvailableLanguageIds(), QStringList({"en", "de"}));
}

// Tells a missing file from an empty one: the first gives a null pointer, the second a valid
// pointer to an empty string. A line ends before its CR LF, and 10000 characters without a line
// end come back uncut.
void TestGlobalConfig::searchFileReadsFirstLine()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = QDir(folder.path()).filePath(QStringLiteral("marker.txt"));
    QVERIFY(!searchFileOnFileSystem(path));
    const QByteArray longLine(10000, 'z');
    QVERIFY(TestSupport::writeFile(path, "first line\r\nsecond line\n"));
    const char* line = searchFileOnFileSystem(path);
    QVERIFY(line);
    // Copied into a QByteArray for the comparison, so contents are compared and not pointers.
    QCOMPARE(QByteArray(line), QByteArray("first line"));
    QVERIFY(TestSupport::writeFile(path, longLine));
    QCOMPARE(QByteArray(searchFileOnFileSystem(path)), longLine);
    QVERIFY(TestSupport::writeFile(path, QByteArray()));
    line = searchFileOnFileSystem(path);
    QVERIFY(line);
    QCOMPARE(QByteArray(line), QByteArray());
}

QUILLON_TEST(TestGlobalConfig)

} // namespace GlobalConfigSettingsTest

#include "tst_globalconfig.moc"
