#pragma once

#include "datamodel/boolattribute.h"
#include "datamodel/data.h"
#include "datamodel/enumattribute.h"
#include "datamodel/numericattribute.h"
#include "datamodel/stringattribute.h"
#include "utility/enumitem.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

// The choices of the global settings. Values are stored by item name, so the
// numbers only matter inside one run.

enum OverSensitivity : int {
    OverSensitivityFullScale = 0,
    OverSensitivityFullScale1Lsb = 1,
    OverSensitivityFullScale2Lsb = 2,
    OverSensitivityLevel01db = 3,
    OverSensitivityLevel05db = 4,
    OverSensitivityLevel10db = 5,
    OverSensitivityLevel20db = 6,
    OverSensitivityLevel30db = 7,
};

enum MonitoringFunction : int {
    MonitoringFunctionMomentary = 0,
    MonitoringFunctionHold = 1,
};

enum ReferenceSamplerate : int {
    ReferenceSamplerate48 = 0,
    ReferenceSamplerate96 = 1,
    ReferenceSamplerate192 = 2,
    ReferenceSamplerate44_1 = 3,
};

enum ControlbarMode : int {
    ControlbarModePermanent = 0,
    ControlbarModeTemp = 1,
    ControlbarModeTouchOff = 2,
};

enum GroupTitleMode : int {
    GroupTitleModePermanent = 0,
    GroupTitleModeTemp = 1,
};

enum OverHoldTime : int {
    OverHoldTimeTime1 = 0,
    OverHoldTimeTimeManualReset = 1,
};

enum DecimalDigits : int {
    DecimalDigitsSmall = 0,
    DecimalDigitsLarge = 1,
};

enum ColorScheme : int {
    ColorSchemeDark = 0,
    ColorSchemeBright = 1,
};

enum SyncRef : int {
    SyncRef1 = 0,
    SyncRef2 = 1,
    SyncRef3 = 2,
    SyncRef4 = 3,
    SyncRef5 = 4,
    SyncRef6 = 5,
    SyncRef7 = 6,
    SyncRef8 = 7,
    SyncRefSDI = 8,
    SyncRefInternal = 9,
    SyncRefAuto = 10,
};

enum MenuLockPin : int {
    MenuLockPinOff = 0,
    MenuLockPin6087 = 1,
    MenuLockPin7960 = 2,
    MenuLockPin8059 = 3,
    MenuLockPin9706 = 4,
    MenuLockPin6978 = 5,
    MenuLockPin8790 = 6,
    MenuLockPin7069 = 7,
    MenuLockPin9608 = 8,
    MenuLockPinCustom = 9,
};

enum ScreenResolution : int {
    ScreenResolution7 = 0,
    ScreenResolution9 = 1,
};

// Also declared (opaquely, with the same underlying type) by the hardware layer.
enum GpioFunction : int {
    GpioFunctionInput = 0,
    GpioFunctionOutput = 1,
    GpioFunctionSpecial = 2,
    GpioFunctionDebug = 3,
};

enum TimeFormat : int {
    TimeFormat24 = 0,
    TimeFormat12 = 1,
};

enum DateFormat : int {
    DateFormatEnglish = 0,
    DateFormatGerman = 1,
};

enum OutputRouting : int {
    OutputRoutingLoopThrough = 0,
    OutputRoutingIndividual = 1,
};

enum ExternalDataSource : int {
    ExternalDataSourceNone = 0,
    ExternalDataSourceStuder = 1,
};

// Item tables, filled once by initGlobalConfigDefines and read-only afterwards.
extern EnumItemList<MonitoringFunction> g_monitoringFunctions;
extern EnumItemList<OverSensitivity> g_overSensitivities;
extern EnumItemList<ReferenceSamplerate> g_referenceSamplerates;
extern EnumItemList<ColorScheme> g_colorSchemes;
extern EnumItemList<SyncRef> g_syncRefs;
extern EnumItemList<MenuLockPin> g_menuLockPins;
extern EnumItemList<ScreenResolution> g_screenResolutions;
extern EnumItemList<ControlbarMode> g_controlbarModes;
extern EnumItemList<GroupTitleMode> g_groupTitleModes;
extern EnumItemList<OverHoldTime> g_overHoldTimes;
extern EnumItemList<DecimalDigits> g_decimalDigits;
extern EnumItemList<GpioFunction> g_gpioFunctions;
extern EnumItemList<TimeFormat> g_timeFormats;
extern EnumItemList<DateFormat> g_dateFormats;
extern EnumItemList<OutputRouting> g_outputRoutings;
extern EnumItemList<ExternalDataSource> g_externalDataSources;

// Appends the items of every table above; it clears nothing, so it runs once per run.
void initGlobalConfigDefines();

// The meter's device-wide settings. init registers every setting in the order of
// the elements of "global.xml"; until then the attribute list is empty. The
// object takes no lock: it is set up on the main thread before other threads start.
class GlobalConfig : public Data
{
public:
    GlobalConfig();
    ~GlobalConfig() override;

    // Runs once per object, after the item tables are filled: a second call would
    // register every setting again.
    void init(bool initialBoot);

    // Plain accessors.
    bool isInfoInstrumentEnabled() { return m_infoInstrumentEnabled.isValue(); }
    BoolAttribute* getInfoInstrumentEnabledAttribute() { return &m_infoInstrumentEnabled; }
    bool isDemo() { return m_demo.isValue(); }
    void setDemo(bool on) { m_demo.setValue(on); }
    BoolAttribute* getDemoAttribute() { return &m_demo; }
    BoolAttribute* getDemoOutputAttribute() { return &m_demoOutput; }
    bool isDebug() { return m_debug.isValue(); }
    void setDebug(bool on) { m_debug.setValue(on); }
    BoolAttribute* getDebugAttribute() { return &m_debug; }
    bool isPaintDebug() { return m_paintDebug.isValue(); }
    BoolAttribute* getPaintDebugAttribute() { return &m_paintDebug; }
    bool isHelpDebug() { return m_helpDebug.isValue(); }
    BoolAttribute* getHelpDebugAttribute() { return &m_helpDebug; }
    bool isSimulate7inch() { return m_simulate7inch.isValue(); }
    bool isAudioLoopbackTest() { return m_audioLoopbackTest.isValue(); }
    BoolAttribute* getAudioLoopbackTestAttribute() { return &m_audioLoopbackTest; }
    BoolAttribute* getAes2SdiTestAttribute() { return &m_aes2SdiTest; }
    bool isLoudnessStandardInfoEnabled() { return m_loudnessStandardInfoEnabled.isValue(); }
    bool isUnitsEnabled() { return m_unitsEnabled.isValue(); }
    BoolAttribute* getUnitsEnabledAttribute() { return &m_unitsEnabled; }

    OverHoldTime getOverHoldTime() const { return m_overHoldTime.getValue(); }
    EnumAttribute<OverHoldTime>* getOverHoldTimeAttribute() { return &m_overHoldTime; }
    DecimalDigits getDecimalDigits() const { return m_decimalDigits.getValue(); }
    EnumAttribute<DecimalDigits>* getDecimalDigitsAttribute() { return &m_decimalDigits; }
    OutputRouting getOutputRouting() { return m_outputRouting.getValue(); }
    void setOutputRouting(OutputRouting routing) { m_outputRouting.setValue(routing); }
    EnumAttribute<OutputRouting>* getOutputRoutingAttribute() { return &m_outputRouting; }
    ExternalDataSource getExternalDataSource() { return m_externalDataSource.getValue(); }
    EnumAttribute<ExternalDataSource>* getExternalDataSourceAttribute() { return &m_externalDataSource; }

    int getOverResolution() { return m_overResolution.getValueInRange(); }
    NumericAttribute<int>* getOverResolutionAttribute() { return &m_overResolution; }
    int getOverSamples() { return m_overSamples.getValueInRange(); }
    NumericAttribute<int>* getOverSamplesAttribute() { return &m_overSamples; }
    OverSensitivity getOverSensitivity() { return m_overSensitivity.getValue(); }
    EnumAttribute<OverSensitivity>* getOverSensitivityAttribute() { return &m_overSensitivity; }
    EnumAttribute<ReferenceSamplerate>* getReferenceSamplerateAttribute() { return &m_referenceSamplerate; }

    ScreenResolution getScreenResolution() { return m_screenResolution.getValue(); }
    bool is7inch() { return m_screenResolution.getValue() == ScreenResolution7; }
    void setScreenResolution(ScreenResolution resolution) { m_screenResolution.setValue(resolution); }
    EnumAttribute<ScreenResolution>* getScreenResolutionAttribute() { return &m_screenResolution; }
    ControlbarMode getControlbarMode() { return m_controlbarMode.getValue(); }
    bool isControlbarPermanent() { return m_controlbarMode.getValue() == ControlbarModePermanent; }
    GroupTitleMode getGroupTitleMode() { return m_groupTitleMode.getValue(); }
    bool isGroupTitlePermanent() { return m_groupTitleMode.getValue() == GroupTitleModePermanent; }

    // Pins 0 to 4; any other number answers GpioFunctionInput.
    GpioFunction getRemoteFunction(int pin);
    void setRemote0Function(GpioFunction function) { m_remote0Function.setValue(function); }
    void setRemote1Function(GpioFunction function) { m_remote1Function.setValue(function); }
    void setRemote2Function(GpioFunction function) { m_remote2Function.setValue(function); }
    void setRemote3Function(GpioFunction function) { m_remote3Function.setValue(function); }
    void setRemote4Function(GpioFunction function) { m_remote4Function.setValue(function); }
    EnumAttribute<GpioFunction>* getRemote0FunctionAttribute() { return &m_remote0Function; }
    EnumAttribute<GpioFunction>* getRemote1FunctionAttribute() { return &m_remote1Function; }
    EnumAttribute<GpioFunction>* getRemote2FunctionAttribute() { return &m_remote2Function; }
    EnumAttribute<GpioFunction>* getRemote3FunctionAttribute() { return &m_remote3Function; }
    EnumAttribute<GpioFunction>* getRemote4FunctionAttribute() { return &m_remote4Function; }

    TimeFormat getTimeFormat() { return m_timeFormat.getValue(); }
    DateFormat getDateFormat() { return m_dateFormat.getValue(); }
    ColorScheme getColorScheme() { return m_colorScheme.getValue(); }
    EnumAttribute<SyncRef>* getSyncRefAttribute() { return &m_syncRef; }
    // The synchronisation reference is never fixed by the device variant.
    static bool isFixedSyncRef() { return false; }

    MenuLockPin getMenuLockPin() { return m_menuLockPin.getValue(); }
    EnumAttribute<MenuLockPin>* getMenuLockPinAttribute() { return &m_menuLockPin; }
    // At least four digits, with leading zeros: the PIN entry compares digit texts.
    QString getMenuLockCustomPin();
    NumericAttribute<int>* getMenuLockCustomPinAttribute() { return &m_menuLockCustomPin; }
    bool isMenuLockPinPad() { return m_menuLockPinPad.isValue(); }
    BoolAttribute* getMenuLockPinPadAttribute() { return &m_menuLockPinPad; }
    bool isMenuLockInternal() { return m_menuLockInternal.isValue(); }
    BoolAttribute* getMenuLockInternalAttribute() { return &m_menuLockInternal; }
    bool isMenuLockExternal() { return m_menuLockExternal.isValue(); }
    BoolAttribute* getMenuLockExternalAttribute() { return &m_menuLockExternal; }

    bool isStagetecDisplay() { return m_stagetecDisplay.isValue(); }
    BoolAttribute* getStagetecDisplayAttribute() { return &m_stagetecDisplay; }
    bool isSeikoDisplay() { return m_seikoDisplay.isValue(); }
    BoolAttribute* getSeikoDisplayAttribute() { return &m_seikoDisplay; }

    // The factory test presets never become the start-up preset.
    QString getStartupPresetName();
    void setStartupPresetName(const QString& name) { m_startupPreset.setValue(name); }
    int getDisplayBrightness() { return m_displayBrightness.getValue(); }
    NumericAttribute<int>* getDisplayBrightnessAttribute() { return &m_displayBrightness; }
    NumericAttribute<int>* getTouchSensitivityAttribute() { return &m_touchSensitivity; }
    int getBurstAmplitude() { return m_burstAmplitude.getValueInRange(); }
    NumericAttribute<int>* getBurstAmplitudeAttribute() { return &m_burstAmplitude; }
    BoolAttribute* getTouchAttribute() { return &m_touch; }
    bool isUsePowerOffPreset() { return m_usePowerOffPreset.isValue(); }
    void setUsePowerOffPreset(bool on) { m_usePowerOffPreset.setValue(on); }
    QString getUid() { return m_uid.getValue(); }
    bool isScreenRotate() { return m_screenRotate.isValue(); }
    void setScreenRotate(bool on) { m_screenRotate.setValue(on); }
    QString getLanguageId() { return m_language.getValue(); }
    void setLanguageId(const QString& id) { m_language.setValue(id); }
    // Without a USB stick the presets can only come from internal storage.
    bool isInternalPreset();
    void setInternalPreset(bool on) { m_internalPreset.setValue(on); }

    QString getIpaddr() { return m_ipaddr.getValue(); }
    StringAttribute* getIpaddrAttribute() { return &m_ipaddr; }
    QString getStuderIpaddr() { return m_studerIpaddr.getValue(); }
    StringAttribute* getStuderIpaddrAttribute() { return &m_studerIpaddr; }
    QString getNetmask() { return m_netmask.getValue(); }
    StringAttribute* getNetmaskAttribute() { return &m_netmask; }
    QString getNameserver() { return m_nameserver.getValue(); }
    StringAttribute* getNameserverAttribute() { return &m_nameserver; }
    QString getGateway() { return m_gateway.getValue(); }
    StringAttribute* getGatewayAttribute() { return &m_gateway; }
    bool isDhcp() { return m_dhcp.isValue(); }
    BoolAttribute* getDhcpAttribute() { return &m_dhcp; }

    QString getSerialNumber() { return m_serialNumber.getValue(); }
    StringAttribute* getSerialNumberAttribute() { return &m_serialNumber; }
    bool isSmartDevice() { return m_isSmartDevice.isValue(); }
    BoolAttribute* getIsSmartDeviceAttribute() { return &m_isSmartDevice; }
    QString getModelNumber() { return m_modelNumber.getValue(); }
    StringAttribute* getModelNumberAttribute() { return &m_modelNumber; }
    QString getVersionNumber() { return m_firmwareVersion.getValue(); }
    float getMouseAcceleration() { return m_mouseAcceleration.getValueInRange(); }
    int getMouseAccelerationLimit() { return m_mouseAccelerationLimit.getValueInRange(); }
    int getDebugRestartCounter() { return m_debugRestartCounter.getValue(); }
    int getStuderStream() { return m_studerStream.getValueInRange(); }
    NumericAttribute<int>* getStuderStreamAttribute() { return &m_studerStream; }
    int getStuderPort() { return m_studerPort.getValueInRange(); }
    NumericAttribute<int>* getStuderPortAttribute() { return &m_studerPort; }
    bool isOvq6() { return m_isOvq6.isValue(); }
    BoolAttribute* getIsOvq6Attribute() { return &m_isOvq6; }
    bool isOv5Sdi() { return m_ov5Sdi.isValue(); }
    void setOv5Sdi(bool on) { m_ov5Sdi.setValue(on); }

    float getMonitoringOutReference() { return m_monitoringOutReference.getValueInRange(); }
    NumericAttribute<float>* getMonitoringOutReferenceAttribute() { return &m_monitoringOutReference; }
    float getMonitoringPowerOnSpl() { return m_monitoringPowerOnSpl.getValueInRange(); }
    NumericAttribute<float>* getMonitoringPowerOnSplAttribute() { return &m_monitoringPowerOnSpl; }
    float getMonitoringMaximumSplLevel() { return m_monitoringMaximumSplLevel.getValueInRange(); }
    NumericAttribute<float>* getMonitoringMaximumSplLevelAttribute() { return &m_monitoringMaximumSplLevel; }
    float getMonitoringDimLevel() { return m_monitoringDimLevel.getValueInRange(); }
    NumericAttribute<float>* getMonitoringDimLevelAttribute() { return &m_monitoringDimLevel; }
    MonitoringFunction getMonitoringDimFunction() { return m_dimFunction.getValue(); }
    MonitoringFunction getMonitoringMuteFunction() { return m_muteFunction.getValue(); }
    EnumAttribute<MonitoringFunction>* getMonitoringFunctionAttribute() { return &m_dimFunction; }
    EnumAttribute<MonitoringFunction>* getMonitoringMuteFunctionAttribute() { return &m_muteFunction; }

    QString getPresetPathEnding() { return m_presetPathEnding.getValue(); }
    void setPresetPathEnding(const QString& ending) { m_presetPathEnding.setValue(ending); }

    // Never registered: kept in memory for the logging pages only.
    QString getDeviceName() { return m_deviceName.getValue(); }
    StringAttribute* getDeviceNameAttribute() { return &m_deviceName; }
    StringAttribute* getLoggingPasswordAttribute() { return &m_loggingPassword; }

    // Derived values.
    QString getOemId();
    QStringList getAvailableLanguages();
    QStringList getAvailableLanguageIds();
    // Current time in UTC, formatted by the "DateFormat" and "TimeFormat" settings.
    QString getDate();
    QString getTime();
    // The same for a given moment, which is converted to UTC first.
    QString getDate(const QDateTime& moment);
    QString getTime(const QDateTime& moment);
    // Display frame rate in Hz.
    float getVsyncSamplerate();

    // "global.xml": the settings file in the configuration folder.
    using Data::load;
    using Data::save;
    // The folder, without a trailing "/"; reads nothing.
    void setGlobalConfigPath(const QString& folder) { m_globalConfigPath = folder; }
    QString getGlobalConfigPath() const { return m_globalConfigPath; }
    QString getGlobalConfigFile();
    // Reads the file over the current values, then applies the start-up corrections.
    void load();
    // Writes the boot environment and the file; the file is replaced whole or not at
    // all. With allowRestart a change that needs it reboots or restarts through the
    // hardware layer. False when the file could not be written.
    bool save(bool allowRestart);
    bool save() { return save(true); }
    // True when saving would change the file or the boot environment.
    bool isChanged();
    // The file was written on purpose by another settings object (the factory reset):
    // these settings no longer stand for it, and until load reads it again nothing
    // saves them over it; save then answers false and isChanged false.
    void setReplacedOnDisk() { m_replacedOnDisk = true; }
    // Sets the two flags from the difference to the boot environment and the file.
    void testRestartReboot();
    bool isNeedsRestart() const { return m_needsRestart; }
    bool isNeedsReboot() const { return m_needsReboot; }

    // Boot-environment mirror of the settings flagged for it.
    static ScreenResolution readScreenResolutionFromEnvironment();
    void saveToFlash();
    void loadFromFlash();
    void checkVersionValidity();
    // Takes the mirrored settings of g_globalConfig, position by position.
    void copyUbootAttributes();

    // "global-preset.xml": the exported and imported settings. The export makes no
    // folder: the caller readies the one it writes into; on failure reason, when given,
    // receives the system's reason. The import takes nothing from a file that is not
    // well-formed and then answers false.
    bool saveGlobalExport(const QString& path, QString* reason = nullptr);
    bool loadGlobalImport(const QString& path);

private:
    // The second of two switches that share one key: it reads the element of that
    // name at its own position, so the two settings never take each other's value.
    class SharedKeyBoolAttribute : public BoolAttribute
    {
    public:
        void setOccurrence(int occurrence) { m_occurrence = occurrence; }
        void load(const XmlNode* parent) override;

    private:
        int m_occurrence = 0;
    };

    void readOemMap(const QString& path);
    // The exact bytes that saving writes to "global.xml".
    QByteArray toFileText();
    void makeStartupPresetValid();
    void handlePendingReboot();
    // The one line both the settings file and the export print when writing fails.
    static void printSaveFailed();

    EnumAttribute<GpioFunction> m_remote0Function;
    EnumAttribute<GpioFunction> m_remote1Function;
    EnumAttribute<GpioFunction> m_remote2Function;
    EnumAttribute<GpioFunction> m_remote3Function;
    EnumAttribute<GpioFunction> m_remote4Function;
    EnumAttribute<DateFormat> m_dateFormat;
    EnumAttribute<TimeFormat> m_timeFormat;
    StringAttribute m_presetPathEnding;
    BoolAttribute m_infoInstrumentEnabled;
    BoolAttribute m_demo;
    BoolAttribute m_demoOutput;
    BoolAttribute m_debug;
    BoolAttribute m_paintDebug;
    BoolAttribute m_helpDebug;
    BoolAttribute m_simulate7inch;
    BoolAttribute m_audioLoopbackTest;
    BoolAttribute m_aes2SdiTest;
    EnumAttribute<OutputRouting> m_outputRouting;
    EnumAttribute<ExternalDataSource> m_externalDataSource;
    BoolAttribute m_loudnessStandardInfoEnabled;
    BoolAttribute m_unitsEnabled;
    EnumAttribute<OverHoldTime> m_overHoldTime;
    EnumAttribute<DecimalDigits> m_decimalDigits;
    NumericAttribute<int> m_overResolution;
    NumericAttribute<int> m_overSamples;
    EnumAttribute<OverSensitivity> m_overSensitivity;
    EnumAttribute<ReferenceSamplerate> m_referenceSamplerate;
    EnumAttribute<ScreenResolution> m_screenResolution;
    EnumAttribute<ControlbarMode> m_controlbarMode;
    EnumAttribute<GroupTitleMode> m_groupTitleMode;
    EnumAttribute<ColorScheme> m_colorScheme;
    EnumAttribute<SyncRef> m_syncRef;
    EnumAttribute<MenuLockPin> m_menuLockPin;
    NumericAttribute<int> m_menuLockCustomPin;
    BoolAttribute m_menuLockPinPad;
    SharedKeyBoolAttribute m_menuLockInternal;
    BoolAttribute m_menuLockExternal;
    BoolAttribute m_stagetecDisplay;
    BoolAttribute m_seikoDisplay;
    StringAttribute m_startupPreset;
    NumericAttribute<int> m_displayBrightness;
    NumericAttribute<int> m_touchSensitivity;
    NumericAttribute<int> m_burstAmplitude;
    BoolAttribute m_touch;
    BoolAttribute m_usePowerOffPreset;
    StringAttribute m_uid;
    BoolAttribute m_screenRotate;
    StringAttribute m_language;
    BoolAttribute m_internalPreset;
    StringAttribute m_ipaddr;
    StringAttribute m_studerIpaddr;
    StringAttribute m_netmask;
    StringAttribute m_nameserver;
    StringAttribute m_gateway;
    BoolAttribute m_dhcp;
    BoolAttribute m_vgaStandard;
    StringAttribute m_serialNumber;
    BoolAttribute m_isSmartDevice;
    StringAttribute m_modelNumber;
    StringAttribute m_firmwareVersion;
    NumericAttribute<float> m_mouseAcceleration;
    NumericAttribute<int> m_mouseAccelerationLimit;
    NumericAttribute<int> m_debugRestartCounter;
    NumericAttribute<int> m_studerStream;
    NumericAttribute<int> m_studerPort;
    BoolAttribute m_isOvq6;
    BoolAttribute m_ov5Sdi;
    NumericAttribute<float> m_monitoringOutReference;
    NumericAttribute<float> m_monitoringStepSize;
    NumericAttribute<float> m_monitoringPowerOnSpl;
    NumericAttribute<float> m_monitoringMaximumSplLevel;
    NumericAttribute<float> m_monitoringDimLevel;
    NumericAttribute<float> m_reactionTime;
    EnumAttribute<MonitoringFunction> m_dimFunction;
    EnumAttribute<MonitoringFunction> m_muteFunction;

    StringAttribute m_deviceName;
    StringAttribute m_loggingPassword;

    QString m_globalConfigPath;
    // Model number to OEM id; read once by the constructor.
    QMap<QString, QString> m_oemMap;
    bool m_needsRestart = false;
    bool m_needsReboot = false;
    bool m_replacedOnDisk = false;
};

// The settings everything reads. Null only before the library's static objects are
// constructed and after they are destroyed.
extern GlobalConfig* g_globalConfig;

// The first line of a text file, or null when the file is missing or unreadable.
// The text stays valid until the next call.
const char* searchFileOnFileSystem(const QString& path);
