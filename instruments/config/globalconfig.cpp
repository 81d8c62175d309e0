/*
 * Holds the choices, defaults and limits of the device-wide settings and owns the one object that
 * carries them. Work happens in two phases. While the library loads, the empty item tables and
 * then the settings object are constructed, and that constructor reads the OEM map from disk.
 * Later initGlobalConfigDefines copies the constant rows into the tables, and GlobalConfig::init
 * registers the settings, handing the filled tables to those that offer a choice. Calling init
 * first would give these settings empty tables. Values from the settings file come in only after
 * that, through load.
 */
#include "config/globalconfig.h"

#include "application/debug.h"
#include "hardware/systemfunctions.h"
#include "utility/fastxml.h"

#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <memory>

// Built in this order at library load; g_globalConfig follows them.
EnumItemList<MonitoringFunction> g_monitoringFunctions;
// The second to last of these tables are as empty as the first at this point: construction only
// makes the lists, and the items arrive with initGlobalConfigDefines.
EnumItemList<OverSensitivity> g_overSensitivities;
EnumItemList<ReferenceSamplerate> g_referenceSamplerates;
EnumItemList<ColorScheme> g_colorSchemes;
EnumItemList<SyncRef> g_syncRefs;
EnumItemList<MenuLockPin> g_menuLockPins;
EnumItemList<ScreenResolution> g_screenResolutions;
EnumItemList<ControlbarMode> g_controlbarModes;
EnumItemList<GroupTitleMode> g_groupTitleModes;
EnumItemList<OverHoldTime> g_overHoldTimes;
EnumItemList<DecimalDigits> g_decimalDigits;
EnumItemList<GpioFunction> g_gpioFunctions;
EnumItemList<TimeFormat> g_timeFormats;
EnumItemList<DateFormat> g_dateFormats;
EnumItemList<OutputRouting> g_outputRoutings;
EnumItemList<ExternalDataSource> g_externalDataSources;

// A null constant is in place before any constructor of this library runs, so this definition
// can't overwrite the address that the holder below stores later.
GlobalConfig* g_globalConfig = nullptr;

namespace {

// Owns the single settings object and clears the global pointer when it goes, so
// late readers at exit see null instead of a destroyed object.
struct GlobalConfigHolder
{
    // Members are constructed before the constructor body runs, so the pointer is published only
    // once config is complete. Code reached from the GlobalConfig constructor, such as readOemMap,
    // still finds g_globalConfig null and must work on its own object.
    GlobalConfigHolder() { g_globalConfig = &config; }
    // The destructor body runs before the members are destroyed: the pointer is already null while
    // config is being taken down.
    ~GlobalConfigHolder() { g_globalConfig = nullptr; }
    GlobalConfig config;
};

// Objects of one source file are constructed from top to bottom and destroyed in reverse. Standing
// below the tables, the settings object is made after them and goes before them, so a table
// outlives the settings that were given it. Keep this line under the tables.
GlobalConfigHolder s_globalConfigHolder;

// A row holds the enum value, the item name and the label. The name is what a settings file
// stores, so renaming it makes saved values unknown, while the label can change freely.
// QT_TRANSLATE_NOOP only marks a label for the translation tools and yields the plain literal; the
// translation has to be looked up at run time under the same context.
const EnumItemRow<OverSensitivity> OverSensitivityRows[] = {
    {OverSensitivityFullScale, "OverSensitivityFullScale", QT_TRANSLATE_NOOP("SettingsOverSensitivitiy", "Full Scale")},
    {OverSensitivityFullScale1Lsb, "OverSensitivityFullScale1Lsb",
     QT_TRANSLATE_NOOP("SettingsOverSensitivitiy", "Full Scale -1 LSB")},
    {OverSensitivityFullScale2Lsb, "OverSensitivityFullScale2Lsb",
     QT_TRANSLATE_NOOP("SettingsOverSensitivitiy", "Full Scale -2 LSB")},
    {OverSensitivityLevel01db, "OverSensitivityLevel01db", QT_TRANSLATE_NOOP("SettingsOverSensitivitiy", "-0.1 dBFS")},
    {OverSensitivityLevel05db, "OverSensitivityLevel05db", QT_TRANSLATE_NOOP("SettingsOverSensitivitiy", "-0.5 dBFS")},
    {OverSensitivityLevel10db, "OverSensitivityLevel10db", QT_TRANSLATE_NOOP("SettingsOverSensitivitiy", "-1.0 dBFS")},
    {OverSensitivityLevel20db, "OverSensitivityLevel20db", QT_TRANSLATE_NOOP("SettingsOverSensitivitiy", "-2.0 dBFS")},
    {OverSensitivityLevel30db, "OverSensitivityLevel30db", QT_TRANSLATE_NOOP("SettingsOverSensitivitiy", "-3.0 dBFS")},
};

// One table for two settings: the DIM function starts as momentary and the mute function as hold.
// A row added here becomes a choice for both.
const EnumItemRow<MonitoringFunction> MonitoringFunctionRows[] = {
    {MonitoringFunctionMomentary, "MonitoringFunctionMomentary",
     QT_TRANSLATE_NOOP("SettingsMonitoringFunction", "momentary")},
    {MonitoringFunctionHold, "MonitoringFunctionHold", QT_TRANSLATE_NOOP("SettingsMonitoringFunction", "hold")},
};

// The numbers don't follow the rates: 44.1 kHz is the lowest rate but has the highest value, 3.
// Compare items for equality, not by size.
const EnumItemRow<ReferenceSamplerate> ReferenceSamplerateRows[] = {
    {ReferenceSamplerate48, "ReferenceSamplerate48", QT_TRANSLATE_NOOP("SettingsReferenceSamplerate", "48 kHz")},
    {ReferenceSamplerate96, "ReferenceSamplerate96", QT_TRANSLATE_NOOP("SettingsReferenceSamplerate", "96 kHz")},
    {ReferenceSamplerate192, "ReferenceSamplerate192", QT_TRANSLATE_NOOP("SettingsReferenceSamplerate", "192 kHz")},
    {ReferenceSamplerate44_1, "ReferenceSamplerate44_1", QT_TRANSLATE_NOOP("SettingsReferenceSamplerate", "44.1 kHz")},
};

const EnumItemRow<ControlbarMode> ControlbarModeRows[] = {
    {ControlbarModePermanent, "ControlbarModePermanent", QT_TRANSLATE_NOOP("SettingsControlbarMode", "permanent")},
    {ControlbarModeTemp, "ControlbarModeTemp", QT_TRANSLATE_NOOP("SettingsControlbarMode", "temp")},
    {ControlbarModeTouchOff, "ControlbarModeTouchOff", QT_TRANSLATE_NOOP("SettingsControlbarMode", "touch off")},
};

const EnumItemRow<GroupTitleMode> GroupTitleModeRows[] = {
    {GroupTitleModePermanent, "GroupTitleModePermanent", QT_TRANSLATE_NOOP("SettingsGroupTitleMode", "permanent")},
    {GroupTitleModeTemp, "GroupTitleModeTemp", QT_TRANSLATE_NOOP("SettingsGroupTitleMode", "temp")},
};

const EnumItemRow<OverHoldTime> OverHoldTimeRows[] = {
    {OverHoldTimeTime1, "OverHoldTimeTime1", QT_TRANSLATE_NOOP("SettingsOverHoldTime", "1 s")},
    {OverHoldTimeTimeManualReset, "OverHoldTimeTimeManualReset", QT_TRANSLATE_NOOP("SettingsOverHoldTime", "manual")},
};

const EnumItemRow<DecimalDigits> DecimalDigitsRows[] = {
    {DecimalDigitsSmall, "DecimalDigitsSmall", QT_TRANSLATE_NOOP("SettingsDecimalDigits", "Small")},
    {DecimalDigitsLarge, "DecimalDigitsLarge", QT_TRANSLATE_NOOP("SettingsDecimalDigits", "Large")},
};

const EnumItemRow<ColorScheme> ColorSchemeRows[] = {
    {ColorSchemeDark, "ColorSchemeDark", QT_TRANSLATE_NOOP("SettingsColorScheme", "Dark")},
    {ColorSchemeBright, "ColorSchemeBright", QT_TRANSLATE_NOOP("SettingsColorScheme", "Bright")},
};

// The enum value is one less than the number in the name: SyncRef1 is 0 and SyncRef8 is 7. Code
// that needs the input number has to add one, and the last three items are no numbered inputs at
// all.
const EnumItemRow<SyncRef> SyncRefRows[] = {
    {SyncRef1, "SyncRef1", QT_TRANSLATE_NOOP("SettingsSyncRef", "AES 1a/1b")},
    {SyncRef2, "SyncRef2", QT_TRANSLATE_NOOP("SettingsSyncRef", "AES 2a/2b")},
    {SyncRef3, "SyncRef3", QT_TRANSLATE_NOOP("SettingsSyncRef", "AES 3a/3b")},
    {SyncRef4, "SyncRef4", QT_TRANSLATE_NOOP("SettingsSyncRef", "AES 4a/4b")},
    {SyncRef5, "SyncRef5", QT_TRANSLATE_NOOP("SettingsSyncRef", "AES 5a/5b")},
    {SyncRef6, "SyncRef6", QT_TRANSLATE_NOOP("SettingsSyncRef", "AES 6a/6b")},
    {SyncRef7, "SyncRef7", QT_TRANSLATE_NOOP("SettingsSyncRef", "AES 7a/7b")},
    {SyncRef8, "SyncRef8", QT_TRANSLATE_NOOP("SettingsSyncRef", "AES 8a/8b")},
    {SyncRefSDI, "SyncRefSDI", QT_TRANSLATE_NOOP("SettingsSyncRef", "SDI")},
    {SyncRefInternal, "SyncRefInternal", QT_TRANSLATE_NOOP("SettingsSyncRef", "Internal (48 kHz)")},
    {SyncRefAuto, "SyncRefAuto", QT_TRANSLATE_NOOP("SettingsSyncRef", "Auto")},
};

// The enum value is just a position in the list; the digits of a fixed PIN exist only in the
// item's name and label. The last row stands for a PIN that the user chooses, whose digits are
// kept in a setting of its own, m_menuLockCustomPin.
const EnumItemRow<MenuLockPin> MenuLockPinRows[] = {
    {MenuLockPinOff, "MenuLockPinOff", QT_TRANSLATE_NOOP("SettingsMenuLockPin", "off")},
    {MenuLockPin6087, "MenuLockPin6087", QT_TRANSLATE_NOOP("SettingsMenuLockPin", "6087")},
    {MenuLockPin7960, "MenuLockPin7960", QT_TRANSLATE_NOOP("SettingsMenuLockPin", "7960")},
    {MenuLockPin8059, "MenuLockPin8059", QT_TRANSLATE_NOOP("SettingsMenuLockPin", "8059")},
    {MenuLockPin9706, "MenuLockPin9706", QT_TRANSLATE_NOOP("SettingsMenuLockPin", "9706")},
    {MenuLockPin6978, "MenuLockPin6978", QT_TRANSLATE_NOOP("SettingsMenuLockPin", "6978")},
    {MenuLockPin8790, "MenuLockPin8790", QT_TRANSLATE_NOOP("SettingsMenuLockPin", "8790")},
    {MenuLockPin7069, "MenuLockPin7069", QT_TRANSLATE_NOOP("SettingsMenuLockPin", "7069")},
    {MenuLockPin9608, "MenuLockPin9608", QT_TRANSLATE_NOOP("SettingsMenuLockPin", "9608")},
    {MenuLockPinCustom, "MenuLockPinCustom", QT_TRANSLATE_NOOP("SettingsMenuLockPin", "Custom Pin")},
};

const EnumItemRow<ScreenResolution> ScreenResolutionRows[] = {
    {ScreenResolution7, "ScreenResolution7", QT_TRANSLATE_NOOP("SettingsScreenResolution", "7 inch")},
    {ScreenResolution9, "ScreenResolution9", QT_TRANSLATE_NOOP("SettingsScreenResolution", "9 inch")},
};

// Shared by the five remote pins, so a choice added here is offered for each of them.
const EnumItemRow<GpioFunction> GpioFunctionRows[] = {
    {GpioFunctionInput, "GpioFunctionInput", QT_TRANSLATE_NOOP("SettingsGpioFunction", "input")},
    {GpioFunctionOutput, "GpioFunctionOutput", QT_TRANSLATE_NOOP("SettingsGpioFunction", "output")},
    {GpioFunctionSpecial, "GpioFunctionSpecial", QT_TRANSLATE_NOOP("SettingsGpioFunction", "special")},
    {GpioFunctionDebug, "GpioFunctionDebug", QT_TRANSLATE_NOOP("SettingsGpioFunction", "debug")},
};

// The labels are patterns for the user to read. The formatting of a time goes by the enum value,
// so editing a label doesn't change how times are shown.
const EnumItemRow<TimeFormat> TimeFormatRows[] = {
    {TimeFormat24, "TimeFormat24", QT_TRANSLATE_NOOP("SettingsTimeFormat", "HH:MM:SS")},
    {TimeFormat12, "TimeFormat12", QT_TRANSLATE_NOOP("SettingsTimeFormat", "HH:MM:SS AM/PM")},
};

const EnumItemRow<DateFormat> DateFormatRows[] = {
    {DateFormatEnglish, "DateFormatEnglish", QT_TRANSLATE_NOOP("SettingsDateFormat", "YYYY-MM-DD")},
    {DateFormatGerman, "DateFormatGerman", QT_TRANSLATE_NOOP("SettingsDateFormat", "DD.MM.YYYY")},
};

const EnumItemRow<OutputRouting> OutputRoutingRows[] = {
    {OutputRoutingLoopThrough, "OutputRoutingLoopThrough",
     QT_TRANSLATE_NOOP("SettingsOutputRouting", "AES-3 loop through")},
    {OutputRoutingIndividual, "OutputRoutingIndividual", QT_TRANSLATE_NOOP("SettingsOutputRouting", "individual")},
};

const EnumItemRow<ExternalDataSource> ExternalDataSourceRows[] = {
    {ExternalDataSourceNone, "ExternalDataSourceNone", QT_TRANSLATE_NOOP("SettingsExternalDataSource", "None")},
    {ExternalDataSourceStuder, "ExternalDataSourceStuder", QT_TRANSLATE_NOOP("SettingsExternalDataSource", "Studer")},
};

// Flags of a setting, one bit each.
enum SettingFlag : unsigned {
    // Marks a setting that may be switched off. In this file the two SPL levels carry it, and both
    // have a range that starts well above zero.
    OffAllowed = 1u << 0,
    // Restart and reboot are separate bits because save distinguishes the two: one concerns the
    // application, the other the whole device.
    NeedsRestart = 1u << 1,
    NeedsReboot = 1u << 2,
    // Marks a setting that is mirrored in the boot environment as well as kept in the settings
    // file.
    UbootEnvironment = 1u << 3,
    // Used here only together with UbootEnvironment, on the debug switch, the serial number and
    // the firmware version.
    WriteOnly = 1u << 4,
    // Export and import have a bit each, so that a setting can be written to the exported file
    // without being marked for reading back. The serial number is such a case.
    GlobalExport = 1u << 5,
    GlobalImport = 1u << 6,
};

// Writes all seven properties at once, so a bit that is missing from flags is cleared, not left
// alone. A second call for the same setting would replace the first one's flags instead of adding
// to them: pass the full combination in one call. Settings for which init makes no such call keep
// whatever an Attribute starts with.
void setFlags(Attribute& attribute, unsigned flags)
{
    attribute.setOffAllowed(flags & OffAllowed);
    attribute.setNeedsRestart(flags & NeedsRestart);
    attribute.setNeedsReboot(flags & NeedsReboot);
    attribute.setUbootEnvironment(flags & UbootEnvironment);
    attribute.setWriteOnly(flags & WriteOnly);
    attribute.setGlobalExport(flags & GlobalExport);
    attribute.setGlobalImport(flags & GlobalImport);
}

// The usual pair for user preferences, 32 | 64 = 96. Device identity settings take GlobalExport
// alone.
constexpr unsigned ExportImport = GlobalExport | GlobalImport;

// A relative path is resolved against the working directory of the process. The file is opened by
// the constructor while the library loads, so changing the directory later has no influence on
// which file is read.
const char* const OemMapFile = "../oem/mapping.txt";

} // namespace

// Each call fills a different table from its own rows, so the order of the calls is free. The
// order of the rows inside a table is not: it becomes the order of the items. A new table needs
// its definition, its rows and a call here, or its setting has nothing to choose from.
void initGlobalConfigDefines()
{
    TRACE_FUNCTION();
    // The last argument, with "Settings" put before it, is the translation context that the rows
    // use: "OverSensitivitiy" goes with "SettingsOverSensitivitiy". The spelling has to agree in
    // both places, because Qt finds a translation only under the context it was marked with. The
    // same holds for the calls below.
    appendEnumItems(g_overSensitivities, OverSensitivityRows, QStringLiteral("OverSensitivitiy"));
    appendEnumItems(g_monitoringFunctions, MonitoringFunctionRows, QStringLiteral("MonitoringFunction"));
    appendEnumItems(g_referenceSamplerates, ReferenceSamplerateRows, QStringLiteral("ReferenceSamplerate"));
    appendEnumItems(g_controlbarModes, ControlbarModeRows, QStringLiteral("ControlbarMode"));
    appendEnumItems(g_groupTitleModes, GroupTitleModeRows, QStringLiteral("GroupTitleMode"));
    appendEnumItems(g_overHoldTimes, OverHoldTimeRows, QStringLiteral("OverHoldTime"));
    appendEnumItems(g_decimalDigits, DecimalDigitsRows, QStringLiteral("DecimalDigits"));
    appendEnumItems(g_colorSchemes, ColorSchemeRows, QStringLiteral("ColorScheme"));
    appendEnumItems(g_syncRefs, SyncRefRows, QStringLiteral("SyncRef"));
    appendEnumItems(g_menuLockPins, MenuLockPinRows, QStringLiteral("MenuLockPin"));
    appendEnumItems(g_screenResolutions, ScreenResolutionRows, QStringLiteral("ScreenResolution"));
    appendEnumItems(g_gpioFunctions, GpioFunctionRows, QStringLiteral("GpioFunction"));
    appendEnumItems(g_timeFormats, TimeFormatRows, QStringLiteral("TimeFormat"));
    appendEnumItems(g_dateFormats, DateFormatRows, QStringLiteral("DateFormat"));
    appendEnumItems(g_outputRoutings, OutputRoutingRows, QStringLiteral("OutputRouting"));
    appendEnumItems(g_externalDataSources, ExternalDataSourceRows, QStringLiteral("ExternalDataSource"));
}

// Picks its element by position among those that share the key, since the name alone can't tell
// the two switches apart. In each case that gives no usable text the method returns without
// touching the value, so the default or the earlier value stays.
void GlobalConfig::SharedKeyBoolAttribute::load(const XmlNode* parent)
{
    TRACE_FUNCTION();
    const QList<XmlNode*> nodes = xmlGetNodes(parent, getName());
    // A file with a single element of this name gives a list of size 1; with m_occurrence 1 the
    // test 1 >= 1 holds and the method returns. The second switch thus keeps its value and doesn't
    // fall back on the element of the first.
    if (m_occurrence < 0 || m_occurrence >= nodes.size())
        return;
    const XmlNode* node = nodes.at(m_occurrence);
    // Exactly one child, and that a text, is accepted. An empty element has no child and a nested
    // one has a child that is no text; both are ignored. The count is tested before getChild(0),
    // so the first child is only asked for when there is one.
    if (!node || node->getChildCount() != 1 || !node->getChild(0)->isText())
        return;
    initByString(node->getChild(0)->getNameOrText());
}

// Runs while the library loads, long before init, and registers no setting. The folder is only a
// starting value, which setGlobalConfigPath can replace before the settings file is read.
GlobalConfig::GlobalConfig()
    : m_globalConfigPath(QStringLiteral("../../configfs"))
{
    TRACE_FUNCTION();
    readOemMap(QString::fromLatin1(OemMapFile));
}

GlobalConfig::~GlobalConfig()
{
}

// Lines "model = id"; a line without exactly one "=" is skipped, a later line for the
// same model replaces an earlier one.
void GlobalConfig::readOemMap(const QString& path)
{
    TRACE_FUNCTION();
    QFile file(path);
    // A device without the mapping file is a normal case: the map stays empty and start-up goes on
    // without a message.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream stream(&file);
    QString line;
    while (stream.readLineInto(&line)) {
        // Empty parts are kept, so "model=" splits into two parts and is stored with an empty id.
        // A blank line gives one part and "a=b=c" gives three, and both are skipped by the size
        // test.
        const QStringList parts = line.split(QLatin1Char('='), Qt::KeepEmptyParts, Qt::CaseSensitive);
        if (parts.size() != 2)
            continue;
        // simplified trims both ends and reduces inner runs of white space to one blank: "  12  =
        // some   name " becomes key "12" with value "some name". A lookup must use a model number
        // in the same trimmed form. QMap::insert overwrites an existing key, which is why the
        // later line wins.
        m_oemMap.insert(parts.at(0).simplified(), parts.at(1).simplified());
    }
}

// Registers each setting under its key with label, default and, where needed, limits or an item
// table, then gives it its flags. The order of the calls is part of the file format and also of
// the position-by-position copy in copyUbootAttributes, so moving or inserting a setting has
// effects beyond this method. On the initial boot two settings get a value that differs from their
// default.
void GlobalConfig::init(bool initialBoot)
{
    TRACE_FUNCTION();
    printf("GlobalConfig::init: initialBoot: %i\n", initialBoot ? 1 : 0);
    // Standard output is usually buffered when it goes to a file or a pipe; flushing makes the
    // line visible even if start-up stops soon afterwards.
    fflush(stdout);

    // Each remote pin has its own key, which includes the pin number. All five start as inputs, so
    // none is an output until a setting says so.
    m_remote0Function.init(this, "Remote0Function", QT_TRANSLATE_NOOP("Settings", "Remote 0 Function"), g_gpioFunctions,
                           GpioFunctionInput);
    m_remote1Function.init(this, "Remote1Function", QT_TRANSLATE_NOOP("Settings", "Remote 1 Function"), g_gpioFunctions,
                           GpioFunctionInput);
    m_remote2Function.init(this, "Remote2Function", QT_TRANSLATE_NOOP("Settings", "Remote 2 Function"), g_gpioFunctions,
                           GpioFunctionInput);
    m_remote3Function.init(this, "Remote3Function", QT_TRANSLATE_NOOP("Settings", "Remote 3 Function"), g_gpioFunctions,
                           GpioFunctionInput);
    m_remote4Function.init(this, "Remote4Function", QT_TRANSLATE_NOOP("Settings", "Remote 4 Function"), g_gpioFunctions,
                           GpioFunctionInput);
    m_dateFormat.init(this, "DateFormat", QT_TRANSLATE_NOOP("Settings", "Date Format"), g_dateFormats,
                      DateFormatEnglish);
    m_timeFormat.init(this, "TimeFormat", QT_TRANSLATE_NOOP("Settings", "Time Format"), g_timeFormats, TimeFormat24);
    setFlags(m_timeFormat, ExportImport);
    m_presetPathEnding.init(this, "PresetPathEnding", QT_TRANSLATE_NOOP("Settings", "Path Ending"), "preset");
    m_infoInstrumentEnabled.init(this, "InfoInstrumentEnabled", QT_TRANSLATE_NOOP("Settings", "Info Instrument"), true);
    m_demo.init(this, "Demo", QT_TRANSLATE_NOOP("Settings", "Demo"), false);
    setFlags(m_demo, ExportImport);
    // Set after init, so only the current value changes and the registered default stays false. A
    // settings file loaded later is read over this value.
    if (initialBoot)
        m_demo.setValue(true);
    m_demoOutput.init(this, "DemoOutput", QT_TRANSLATE_NOOP("Settings", "Demo Output"), false);
    m_debug.init(this, "AppDebug", QT_TRANSLATE_NOOP("Settings", "Debug"), false);
    // The flags add up to 2 | 8 | 16 = 26. setFlags therefore passes a non-zero value for restart,
    // boot environment and write-only, and zero for the other four.
    setFlags(m_debug, NeedsRestart | UbootEnvironment | WriteOnly);
    m_paintDebug.init(this, "PaintDebug", QT_TRANSLATE_NOOP("Settings", "Paint Debug"), false);
    m_helpDebug.init(this, "HelpDebug", QT_TRANSLATE_NOOP("Settings", "Help Debug"), false);
    m_simulate7inch.init(this, "Simulate7inch", QT_TRANSLATE_NOOP("Settings", "Simulate 7\""), false);
    setFlags(m_simulate7inch, NeedsRestart);
    m_audioLoopbackTest.init(this, "AudioLoopbackTest", QT_TRANSLATE_NOOP("Settings", "Audio Loopback"), false);
    m_aes2SdiTest.init(this, "Aes2SdiTest", QT_TRANSLATE_NOOP("Settings", "AES to SDI Test"), false);
    setFlags(m_aes2SdiTest, NeedsRestart);
    m_outputRouting.init(this, "OutputRouting", QT_TRANSLATE_NOOP("Settings", "Output Routing"), g_outputRoutings,
                         OutputRoutingLoopThrough);
    setFlags(m_outputRouting, ExportImport);
    m_externalDataSource.init(this, "ExternalDataSource", QT_TRANSLATE_NOOP("Settings", "Source"),
                              g_externalDataSources, ExternalDataSourceNone);
    setFlags(m_externalDataSource, ExportImport);
    m_loudnessStandardInfoEnabled.init(this, "LoudnessStandardInfoEnabled",
                                       QT_TRANSLATE_NOOP("Settings", "Loudness Standard Info"), true);
    setFlags(m_loudnessStandardInfoEnabled, ExportImport);
    m_unitsEnabled.init(this, "UnitsEnabled", QT_TRANSLATE_NOOP("Settings", "Units"), true);
    setFlags(m_unitsEnabled, ExportImport);
    m_overHoldTime.init(this, "OverHoldTime", QT_TRANSLATE_NOOP("Settings", "Over Hold"), g_overHoldTimes,
                        OverHoldTimeTime1);
    setFlags(m_overHoldTime, ExportImport);
    m_decimalDigits.init(this, "DecimalDigits", QT_TRANSLATE_NOOP("Settings", "Decimal Digits"), g_decimalDigits,
                         DecimalDigitsSmall);
    setFlags(m_decimalDigits, ExportImport);
    // The four numbers are start value, minimum, maximum and default, followed by the unit: 16,
    // 16, 24, 16 means 16 bit at first, adjustable from 16 to 24. The first and the fourth are
    // equal in each numeric setting here, so change them together.
    m_overResolution.init(this, "OverResolution", QT_TRANSLATE_NOOP("Settings", "Over Resolution"), 16, 16, 24, 16,
                          "bit");
    setFlags(m_overResolution, ExportImport);
    // An empty unit is given for plain counts like this one.
    m_overSamples.init(this, "OverSamples", QT_TRANSLATE_NOOP("Settings", "Over Samples"), 4, 1, 15, 4, QString());
    setFlags(m_overSamples, ExportImport);
    m_overSensitivity.init(this, "OverSensitivity", QT_TRANSLATE_NOOP("Settings", "Over Sensitivity"),
                           g_overSensitivities, OverSensitivityFullScale);
    setFlags(m_overSensitivity, ExportImport);
    m_referenceSamplerate.init(this, "ReferenceSamplerate", QT_TRANSLATE_NOOP("Settings", "Reference Samplerate"),
                               g_referenceSamplerates, ReferenceSamplerate48);
    m_screenResolution.init(this, "ScreenResolution", QT_TRANSLATE_NOOP("Settings", "Screen Resolution"),
                            g_screenResolutions, ScreenResolution9);
    // The screen size is mirrored in the boot environment and a change asks for a reboot, not just
    // a restart of the application.
    setFlags(m_screenResolution, NeedsReboot | UbootEnvironment);
    m_controlbarMode.init(this, "ControlbarMode", QT_TRANSLATE_NOOP("Settings", "Control Bar"), g_controlbarModes,
                          ControlbarModeTemp);
    setFlags(m_controlbarMode, ExportImport);
    m_groupTitleMode.init(this, "GroupTitleMode", QT_TRANSLATE_NOOP("Settings", "Group Title"), g_groupTitleModes,
                          GroupTitleModeTemp);
    setFlags(m_groupTitleMode, ExportImport);
    m_colorScheme.init(this, "ColorScheme", QT_TRANSLATE_NOOP("Settings", "Color Scheme"), g_colorSchemes,
                       ColorSchemeDark);
    m_syncRef.init(this, "SyncRef", QT_TRANSLATE_NOOP("Settings", "Sync Reference"), g_syncRefs, SyncRefAuto);
    setFlags(m_syncRef, ExportImport);
    m_menuLockPin.init(this, "MenuLockPin", QT_TRANSLATE_NOOP("Settings", "Menu Lock"), g_menuLockPins, MenuLockPinOff);
    // A lock value this meter does not know stays a lock (one no PIN opens), never "off".
    m_menuLockPin.setKeepsUnknownValues(true);
    setFlags(m_menuLockPin, ExportImport);
    // Stored as a number, which can't hold leading zeros: a PIN entered as 0042 is kept as 42, and
    // getMenuLockCustomPin restores the four digits. The maximum of 9999 keeps it from growing
    // beyond four.
    m_menuLockCustomPin.init(this, "MenuLockCustomPin", QT_TRANSLATE_NOOP("Settings", "Custom Pin"), 0, 0, 9999, 0,
                             QString());
    setFlags(m_menuLockCustomPin, ExportImport);
    // Both settings keep the key of the file format; the second reads the second element.
    m_menuLockPinPad.init(this, "MenuLockInternal", QT_TRANSLATE_NOOP("Settings", "Pin Pad"), true);
    // Must stay registered after the pin pad switch. Saving follows the registration order, so
    // swapping the two would make each read the value written by the other.
    m_menuLockInternal.init(this, "MenuLockInternal", QT_TRANSLATE_NOOP("Settings", "Load Internal Preset"), false);
    // Positions count from 0, so 1 means the second element. It has to be set before the first
    // load; with the initial 0 this switch would read the value of the pin pad.
    m_menuLockInternal.setOccurrence(1);
    m_menuLockExternal.init(this, "MenuLockExternal", QT_TRANSLATE_NOOP("Settings", "Load or Edit Ext. Preset"), false);
    m_stagetecDisplay.init(this, "AppStagetecDisplay", QT_TRANSLATE_NOOP("Settings", "Stagetec Display"), false);
    setFlags(m_stagetecDisplay, UbootEnvironment | NeedsReboot);
    m_seikoDisplay.init(this, "AppSeikoDisplay", QT_TRANSLATE_NOOP("Settings", "Seiko Display"), false);
    setFlags(m_seikoDisplay, UbootEnvironment | NeedsReboot);
    m_startupPreset.init(this, "StartupPreset", QT_TRANSLATE_NOOP("Settings", "Startup Preset"), QString());
    setFlags(m_startupPreset, ExportImport);
    // As with the demo switch, only the current value is set: the default remains an empty name,
    // and a loaded file can replace the preset chosen here.
    if (initialBoot)
        m_startupPreset.setValue(QStringLiteral("ALL-DSP-PL1"));
    m_displayBrightness.init(this, "DisplayBrightness", QT_TRANSLATE_NOOP("Settings", "Display Brightness"), 80, 10,
                             100, 80, "%");
    setFlags(m_displayBrightness, ExportImport);
    m_touchSensitivity.init(this, "TouchSensitivity", QT_TRANSLATE_NOOP("Settings", "Touch Sens."), 20, 10, 200, 20,
                            "k");
    // The range ends at 0 dBFS, which is digital full scale, so the levels in it are zero or
    // negative.
    m_burstAmplitude.init(this, "BurstAmplitude", QT_TRANSLATE_NOOP("Settings", "Burst Amplitude"), -21, -99, 0, -21,
                          "dBFS");
    setFlags(m_burstAmplitude, NeedsRestart);
    m_touch.init(this, "Touch", QT_TRANSLATE_NOOP("Settings", "Touch"), true);
    setFlags(m_touch, ExportImport | NeedsRestart);
    m_usePowerOffPreset.init(this, "UsePowerOffPreset", QT_TRANSLATE_NOOP("Settings", "Use power off preset"), true);
    // The chip id is fetched at this moment and serves as the initial value, so this setting
    // starts differently on each chip. It gets neither the export nor the import flag here.
    m_uid.init(this, "UID", QT_TRANSLATE_NOOP("Settings", "Globally Unique Identifier"), getChipId());
    m_screenRotate.init(this, "rotation", QT_TRANSLATE_NOOP("Settings", "Screen Rotate"), true);
    setFlags(m_screenRotate, NeedsRestart);
    m_language.init(this, "Language", QT_TRANSLATE_NOOP("Settings", "Language"), "en");
    setFlags(m_language, ExportImport | NeedsRestart);
    m_internalPreset.init(this, "InternalPreset", QT_TRANSLATE_NOOP("Settings", "Internal Preset"), true);
    m_ipaddr.init(this, "ipaddr", QT_TRANSLATE_NOOP("Settings", "IP Address"), "192.168.103.254");
    setFlags(m_ipaddr, ExportImport | UbootEnvironment | NeedsReboot);
    // Has the same label as the device's own address above, so only the key tells the two apart in
    // a file. It is the one address of this group that is not mirrored in the boot environment,
    // though a change still asks for a reboot.
    m_studerIpaddr.init(this, "StuderIpAddr", QT_TRANSLATE_NOOP("Settings", "IP Address"), "192.168.103.100");
    setFlags(m_studerIpaddr, ExportImport | NeedsReboot);
    m_netmask.init(this, "netmask", QT_TRANSLATE_NOOP("Settings", "Netmask"), "255.255.255.0");
    setFlags(m_netmask, ExportImport | UbootEnvironment | NeedsReboot);
    m_nameserver.init(this, "nameserver", QT_TRANSLATE_NOOP("Settings", "Nameserver"), "192.168.103.1");
    setFlags(m_nameserver, ExportImport | UbootEnvironment | NeedsReboot);
    m_gateway.init(this, "gateway", QT_TRANSLATE_NOOP("Settings", "Gateway"), "192.168.103.1");
    setFlags(m_gateway, ExportImport | UbootEnvironment | NeedsReboot);
    m_dhcp.init(this, "dhcp", QT_TRANSLATE_NOOP("Settings", "DHCP"), true);
    setFlags(m_dhcp, ExportImport | UbootEnvironment | NeedsReboot);
    m_vgaStandard.init(this, "AppVgaStandard", QT_TRANSLATE_NOOP("Settings", "External VGA"), false);
    setFlags(m_vgaStandard, ExportImport | UbootEnvironment | NeedsReboot);
    m_serialNumber.init(this, "AppSerialNumber", QT_TRANSLATE_NOOP("Settings", "Serial Number"), "0");
    // Exported but not marked for import: settings taken over from another meter's file are not
    // meant to bring its serial number along. The two device type switches, "AppIsSmart" and
    // "AppIsOvq6", follow the same rule.
    setFlags(m_serialNumber, GlobalExport | UbootEnvironment | WriteOnly);
    m_isSmartDevice.init(this, "AppIsSmart", QT_TRANSLATE_NOOP("Settings", "Smart Device"), false);
    setFlags(m_isSmartDevice, GlobalExport | UbootEnvironment | NeedsReboot);
    // Kept as text, not as a number, because the keys of the OEM map are texts too.
    m_modelNumber.init(this, "AppModelNumber", QT_TRANSLATE_NOOP("Settings", "Model Number"), "47300");
    setFlags(m_modelNumber, UbootEnvironment);
    // The initial value comes from the running program through getVersion, so a new firmware
    // starts with its own number and not with a constant to be maintained here.
    m_firmwareVersion.init(this, "FirmwareVersion", QT_TRANSLATE_NOOP("Settings", "Firmware version"), getVersion());
    setFlags(m_firmwareVersion, UbootEnvironment | WriteOnly);
    m_mouseAcceleration.init(this, "MouseAcceleration", QT_TRANSLATE_NOOP("Settings", "Mouse Acceleration"), 2.0f, 1.0f,
                             3.0f, 2.0f, QString());
    setFlags(m_mouseAcceleration, ExportImport | NeedsRestart);
    m_mouseAccelerationLimit.init(this, "MouseAccelerationLimit", QT_TRANSLATE_NOOP("Settings", "Mouse Accel. Limit"),
                                  5, 1, 10, 5, QString());
    setFlags(m_mouseAccelerationLimit, ExportImport | NeedsRestart);
    m_debugRestartCounter.init(this, "DebugRestartCounter", QT_TRANSLATE_NOOP("Settings", "Restart Counter"), 0, 0,
                               1000, 0, QString());
    m_studerStream.init(this, "StuderStream", QT_TRANSLATE_NOOP("Settings", "Stream"), 1, 1, 15, 1, QString());
    setFlags(m_studerStream, ExportImport);
    // The limits are those of a TCP or UDP port, a 16-bit number, without the reserved 0.
    m_studerPort.init(this, "StuderPort", QT_TRANSLATE_NOOP("Settings", "Port"), 7600, 1, 65535, 7600, QString());
    setFlags(m_studerPort, ExportImport);
    m_isOvq6.init(this, "AppIsOvq6", QT_TRANSLATE_NOOP("Settings", "is OVQ6"), false);
    setFlags(m_isOvq6, GlobalExport | UbootEnvironment | NeedsReboot);
    m_ov5Sdi.init(this, "Ov5Sdi", QT_TRANSLATE_NOOP("Settings", "OV5-SDI"), false);
    m_monitoringOutReference.init(this, "MonitoringOutReference",
                                  QT_TRANSLATE_NOOP("Settings", "Ref 78 dB(A) SPL Offset"), 0.0f, -10.0f, 10.0f, 0.0f,
                                  "dB");
    m_monitoringStepSize.init(this, "MonitoringStepSize", QT_TRANSLATE_NOOP("Settings", "Step Size"), 1.0f, 0.1f, 6.0f,
                              1.0f, "dB");
    // Minus infinity is "off".
    m_monitoringPowerOnSpl.init(this, "MonitoringPowerOnSpl", QT_TRANSLATE_NOOP("Settings", "Power-On SPL"), g_fNegInf,
                                54.0f, 84.0f, g_fNegInf, "dB(A)");
    // The default lies outside the range of 54 to 84, so "off" is a state beside the range and not
    // its lower end. The flag declares that state as permitted; a change to the limits must keep
    // the two apart.
    setFlags(m_monitoringPowerOnSpl, OffAllowed);
    // This level starts inside its range, at 78, but can be switched off as well.
    m_monitoringMaximumSplLevel.init(this, "MonitoringMaximumSplLevel",
                                     QT_TRANSLATE_NOOP("Settings", "Maximum-SPL Level"), 78.0f, 54.0f, 84.0f, 78.0f,
                                     "dB(A)");
    setFlags(m_monitoringMaximumSplLevel, OffAllowed);
    // The maximum is 0 dB, so a value in range lowers the level or leaves it alone and can't raise
    // it.
    m_monitoringDimLevel.init(this, "MonitoringDimLevel", QT_TRANSLATE_NOOP("Settings", "DIM Level"), -20.0f, -60.0f,
                              0.0f, -20.0f, "dB");
    m_reactionTime.init(this, "ReactionTime", QT_TRANSLATE_NOOP("Settings", "Reaction time"), 100.0f, 0.0f, 500.0f,
                        100.0f, "msec");
    m_dimFunction.init(this, "DimFunction", QT_TRANSLATE_NOOP("Settings", "DIM function"), g_monitoringFunctions,
                       MonitoringFunctionMomentary);
    m_muteFunction.init(this, "MuteFunction", QT_TRANSLATE_NOOP("Settings", "Mute function"), g_monitoringFunctions,
                        MonitoringFunctionHold);
    // The logging identification belongs to no data object and has no key: it lives in
    // memory only, so the password never reaches a file.
    m_deviceName.init(nullptr, QString(), QT_TRANSLATE_NOOP("Settings", "Device Name"), QString());
    m_loggingPassword.init(nullptr, QString(), QT_TRANSLATE_NOOP("Settings", "Logging Password"), QString());
}
