/*
 * Builds the tabbed system settings page. A tab button calls its handler, openTab() stores the tab
 * and shows the page again, and show() builds the rows of currentTab. Most fields edit the global
 * settings directly, but startup preset and language are working copies: refreshWorkingValues()
 * loads them before the rows are made and commitWorkingValues() writes them back when
 * isPageValid() runs. The network state is read once at construction, and a clock timer is
 * registered for the object's whole life. The firmware rows depend on a scan of the USB stick made
 * while the special tab is built.
 */
#include "systemmenu.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/hardware.h"
#include "hardware/hardwaresimulated.h"
#include "hardware/systemfunctions.h"
#include "menu/additionalinfosmenu.h"
#include "menu/clocktimer.h"
#include "menu/loggingsettingsmenu.h"
#include "menu/menulocksettingmenu.h"
#include "menu/updatemenu.h"
#include "menubase/menuframe.h"
#include "menubase/subtitle.h"
#include "utility/dir.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QStringList>

#include <vector>

namespace {

constexpr int ClockPeriodMs = 500;
constexpr int StartupPresetChoicesPerRow = 4;

// One part of a dotted address: one to three ASCII digits, no leading zero, 0 to 255.
bool validIpPart(const QString& part)
{
    // The limit of three characters also keeps toInt() below at most 999, so it cannot overflow.
    if (part.isEmpty() || part.size() > 3)
        return false;
    for (const QChar c : part) {
        // Compared with the ASCII range on purpose: QChar::isDigit() would also accept the digits
        // of other scripts.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    // A single "0" passes, while "00" and "010" are refused.
    if (part.size() > 1 && part.startsWith(QLatin1Char('0')))
        return false;
    return part.toInt() <= 255;
}

// The tab row; the clock tab has no button.
struct TabButton
{
    // The untranslated source text. QT_TRANSLATE_NOOP just marks it for the translation tools;
    // show() translates it at each build, in the same context "SystemMenu".
    const char* text;
    void (SystemMenu::*handler)();
    SystemMenu::Tab tab;
};

const TabButton kTabButtons[] = {
    {QT_TRANSLATE_NOOP("SystemMenu", "General"), &SystemMenu::onGeneral, SystemMenu::TabGeneral},
    {QT_TRANSLATE_NOOP("SystemMenu", "Audio"), &SystemMenu::onAudio, SystemMenu::TabAudio},
    {QT_TRANSLATE_NOOP("SystemMenu", "Monitoring"), &SystemMenu::onMonitoring, SystemMenu::TabMonitoring},
    {QT_TRANSLATE_NOOP("SystemMenu", "Network"), &SystemMenu::onNetwork, SystemMenu::TabNetwork},
    {QT_TRANSLATE_NOOP("SystemMenu", "Special"), &SystemMenu::onSpecial, SystemMenu::TabSpecial},
};

QString onOffText(bool on)
{
    return on ? QCoreApplication::translate("Menu", "on") : QCoreApplication::translate("Menu", "off");
}

} // namespace

bool validIp(const QString& text)
{
    // Empty parts are kept so that stray dots count: "1.2.3.4." gives five parts and fails here,
    // and "1..2.3" gives four, of which the empty one fails in validIpPart().
    const QStringList parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (parts.size() != 4)
        return false;
    for (const QString& part : parts) {
        if (!validIpPart(part))
            return false;
    }
    return true;
}

SystemMenu::SystemMenu()
{
    TRACE_FUNCTION();
    // Clears a request left over from an earlier page; onTochscreenCalibration() sets it.
    g_calibrationRequested = false;
    // A snapshot: the rebuilds of the page do not read it again, so the DHCP rows show the state
    // from the page's creation.
    network = NetworkState::read();
    // Translated once and kept, because the choice list, the working value and the comparison in
    // commitWorkingValues() must all use the same text. It has to be set before startupPreset is
    // initialised with it.
    lastWord = QCoreApplication::translate("SystemMenu", "last");
    startupPreset.init(nullptr, QStringLiteral("preset"), QStringLiteral("Startup Preset"), lastWord);
    language.init(nullptr, QStringLiteral("language"), QStringLiteral("Language"), QString());
    setUpClockValues();
    clockTimer = std::make_unique<ClockTimer>(ClockPeriodMs, this);
    if (g_instruments)
        g_instruments->addTimer(clockTimer.get());
}

SystemMenu::~SystemMenu()
{
    TRACE_FUNCTION();
    // The list was given a raw pointer, so the timer must be taken out before the unique_ptr
    // member deletes it, which happens after this body.
    if (g_instruments)
        g_instruments->removeTimer(clockTimer.get());
}

void SystemMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    for (const TabButton& tab : kTabButtons) {
        const QString name = QCoreApplication::translate("SystemMenu", tab.text);
        createLocalToolbarButton(name, tab.handler, currentTab == tab.tab);
        // The open tab's name doubles as the subtitle. TabClock matches no entry, so no subtitle
        // is set here for it.
        if (currentTab == tab.tab)
            setMainSubtitle(name);
    }
    // Has to come before the rows, which show the working values. It replaces the preset choice
    // with the stored one, so a new choice survives a rebuild only if commitWorkingValues() has
    // written it before.
    refreshWorkingValues();
    // The row builders use mainContent and the settings without checking them, so both are tested
    // here once for all tabs.
    if (mainContent && g_globalConfig) {
        switch (currentTab) {
        case TabGeneral:
            addGeneralRows();
            break;
        case TabAudio:
            addAudioRows();
            break;
        case TabMonitoring:
            addMonitoringRows();
            break;
        case TabNetwork:
            addNetworkRows();
            break;
        case TabSpecial:
            addSpecialRows();
            break;
        default:
            break;
        }
    }
    finishContent();
}

QString SystemMenu::getTitle()
{
    return QCoreApplication::translate("SystemMenu", "System");
}

QString SystemMenu::getHelpName()
{
    switch (currentTab) {
    case TabAudio:
        return QStringLiteral("SystemAudioMenu");
    case TabMonitoring:
        return QStringLiteral("SystemMonitoringMenu");
    case TabClock:
        return QStringLiteral("SystemClockMenu");
    case TabNetwork:
        return QStringLiteral("SystemNetworkMenu");
    case TabSpecial:
        return QStringLiteral("SystemSpecialMenu");
    default:
        return QStringLiteral("SystemGeneralMenu");
    }
}

// Checks the settings, not the state read at creation, whatever the DHCP setting: an
// invalid address is never saved.
bool SystemMenu::isPageValid()
{
    if (!g_globalConfig)
        return true;
    // Runs ahead of the checks, so preset and language reach the settings object even when the
    // result is false.
    commitWorkingValues();
    GlobalConfig* settings = g_globalConfig;
    for (const QString& address : {settings->getIpaddr(), settings->getNetmask(), settings->getNameserver(),
                                   settings->getGateway()}) {
        if (!validIp(address))
            return false;
    }
    // The ranges of the separate values allow combinations such as 31 April, which this check
    // rejects.
    return QDate::isValid(year.getValue(), month.getValue(), day.getValue());
}

void SystemMenu::onGeneral()
{
    openTab(TabGeneral);
}

void SystemMenu::onAudio()
{
    openTab(TabAudio);
}

void SystemMenu::onMonitoring()
{
    openTab(TabMonitoring);
}

void SystemMenu::onNetwork()
{
    openTab(TabNetwork);
}

void SystemMenu::onSpecial()
{
    openTab(TabSpecial);
}

// Selects the audio tab and the field to focus but does not show the page; that is left to the
// caller. openTab() would not do here, as it clears the focus.
void SystemMenu::setReferenceFocus()
{
    TRACE_FUNCTION();
    currentTab = TabAudio;
    setFocus(g_globalConfig ? g_globalConfig->getSyncRefAttribute() : nullptr);
}

void SystemMenu::onAdditionalInfos()
{
    TRACE_FUNCTION();
    if (g_menuFrame)
        g_menuFrame->showMenuScreenAndAddToHistory(new AdditionalInfosMenu);
}

void SystemMenu::onLogging()
{
    TRACE_FUNCTION();
    if (g_menuFrame)
        g_menuFrame->showMenuScreenAndAddToHistory(new LoggingSettingsMenu);
}

void SystemMenu::onMenuLock()
{
    TRACE_FUNCTION();
    if (g_menuFrame)
        g_menuFrame->showMenuScreenAndAddToHistory(new MenuLockSettingMenu);
}

void SystemMenu::onReboot()
{
    TRACE_FUNCTION();
    quillon::reboot();
}

void SystemMenu::onTochscreenCalibration()
{
    TRACE_FUNCTION();
    // Set before the menu is asked to close, so the request is already in place when the reboot
    // question comes up.
    g_calibrationRequested = true;
    if (g_menuFrame)
        g_menuFrame->closeMenuWithRebootQuestion();
}

void SystemMenu::onTick()
{
    // The timer stays registered while another tab is open or a page such as AdditionalInfosMenu
    // is on top, so each of these cases has to be ruled out before the button is touched.
    if (currentTab != TabClock || !clockDisplayButton || !g_globalConfig || !g_menuFrame
        || g_menuFrame->getActiveMenuScreen() != this)
        return;
    clockDisplayButton->setText(g_globalConfig->getDate() + QLatin1Char(' ') + g_globalConfig->getTime());
}

void SystemMenu::onFirmwareUpdate()
{
    TRACE_FUNCTION();
    // Uses the result of the last scan in getFirmwareVersion(); the button leading here is made
    // only after that scan succeeded.
    if (g_menuFrame)
        g_menuFrame->showMenuScreenAndAddToHistory(new UpdateMenu(firmware.baseName, firmware.fileName));
}

// Looks for a firmware file on the USB stick and puts what it finds into firmware. When no stick
// is mounted or its directory does not exist, it returns false and leaves firmware as it was.
bool SystemMenu::getFirmwareVersion()
{
    TRACE_FUNCTION();
    if (!isUsbStickMounted())
        return false;
    const Dir stick(getUsbStickMountPath());
    if (!stick.exists())
        return false;
    return FirmwareFile::scan(stick.getEntries(), &firmware);
}

bool SystemMenu::isNewFirmwareVersion() const
{
    return firmware.isNewerThan(getVersion());
}

QStringList SystemMenu::getStartupPresetChoices() const
{
    // The word for the last preset must be among the choices, since refreshWorkingValues() uses it
    // as the value when the power-off preset is in use.
    QStringList choices{lastWord};
    choices += g_configManager.getPresetNames(true, 1);
    choices += g_configManager.getPresetNames(true, 0);
    return choices;
}

// Writes the startup preset and language choices into the settings. The caller must have made sure
// that g_globalConfig is set, as it is not checked here.
void SystemMenu::commitWorkingValues()
{
    GlobalConfig* settings = g_globalConfig;
    const QString preset = startupPreset.getValue();
    const bool last = preset == lastWord;
    settings->setUsePowerOffPreset(last);
    // When the last preset is chosen, the stored startup preset name stays untouched and just the
    // flag changes.
    if (!last)
        settings->setStartupPresetName(preset);
    // Names and ids are matched by position: the name at index 2 stands for the id at index 2. An
    // unknown name gives -1 and the stored language is kept.
    const int languageIndex = settings->getAvailableLanguages().indexOf(language.getValue());
    const QStringList languageIds = settings->getAvailableLanguageIds();
    if (languageIndex >= 0 && languageIndex < languageIds.size())
        settings->setLanguageId(languageIds.at(languageIndex));
}

void SystemMenu::openTab(Tab tab)
{
    TRACE_FUNCTION();
    currentTab = tab;
    // The focus may be set to a field of the tab being left, as setReferenceFocus() does for the
    // sync reference, so it is dropped before the new tab is built.
    setFocus(nullptr);
    showThis();
}

void SystemMenu::refreshWorkingValues()
{
    if (g_globalConfig) {
        GlobalConfig* settings = g_globalConfig;
        // The reverse of commitWorkingValues(): the flag becomes the word for the last preset,
        // otherwise the stored name is taken.
        startupPreset.setValue(settings->isUsePowerOffPreset() ? lastWord : settings->getStartupPresetName());
        const int languageIndex = settings->getAvailableLanguageIds().indexOf(settings->getLanguageId());
        const QStringList languages = settings->getAvailableLanguages();
        if (languageIndex >= 0 && languageIndex < languages.size())
            language.setValue(languages.at(languageIndex));
    }
    // The button belonged to the previous build; a null pointer makes onTick() return instead of
    // writing to it.
    clockDisplayButton = nullptr;
    setUpClockValues();
}

// The date and time values start from the current UTC moment, each its own default.
void SystemMenu::setUpClockValues()
{
    // All six values come from one reading. Separate readings around midnight could pair the old
    // date with the new time.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDate date = now.date();
    const QTime time = now.time();
    year.init(nullptr, QStringLiteral("year"), QStringLiteral("Year"), date.year(), 2010, 2100, date.year(), QString());
    month.init(nullptr, QStringLiteral("month"), QStringLiteral("Month"), date.month(), 1, 12, date.month(), QString());
    day.init(nullptr, QStringLiteral("day"), QStringLiteral("Day"), date.day(), 1, 31, date.day(), QString());
    hour.init(nullptr, QStringLiteral("hour"), QStringLiteral("Hour"), time.hour(), 0, 23, time.hour(), QString());
    minute.init(nullptr, QStringLiteral("minute"), QStringLiteral("Minute"), time.minute(), 0, 59, time.minute(),
                QString());
    second.init(nullptr, QStringLiteral("second"), QStringLiteral("Second"), time.second(), 0, 59, time.second(),
                QString());
}

void SystemMenu::addGeneralRows()
{
    GlobalConfig* settings = g_globalConfig;
    // Bound to the page's own value, not to the settings, so an edit takes effect only through
    // commitWorkingValues().
    addField(&startupPreset, getStartupPresetChoices(), false, StartupPresetChoicesPerRow);
    addField(settings->getDisplayBrightnessAttribute());
    addField(settings->getTouchAttribute(), onOffText(true), onOffText(false));
    addButton(mainContent, QCoreApplication::translate("SystemMenu", "Additional Infos"),
              &SystemMenu::onAdditionalInfos);
}

// The sync reference choices are the references of the boards other than SDI, then
// the internal clock and "Auto".
void SystemMenu::addAudioRows()
{
    GlobalConfig* settings = g_globalConfig;
    std::vector<SyncRef> references;
    const int boardReferences = g_boardController.getDigitalInputsWithoutSDI();
    // Board references are numbered from 0. The second limit stops a large board count from
    // running into SyncRefInternal, which would otherwise be listed twice.
    for (int reference = 0; reference < boardReferences && reference < SyncRefInternal; ++reference)
        references.push_back(SyncRef(reference));
    references.push_back(SyncRefInternal);
    references.push_back(SyncRefAuto);
    addField(settings->getSyncRefAttribute(), references, false);
    addField(settings->getOverHoldTimeAttribute(), false);
    new Subtitle(mainContent, QCoreApplication::translate("SystemMenu", "PPM"));
    addField(settings->getOverResolutionAttribute());
    addField(settings->getOverSamplesAttribute());
    addField(settings->getOverSensitivityAttribute(), false);
}

void SystemMenu::addMonitoringRows()
{
    GlobalConfig* settings = g_globalConfig;
    new Subtitle(mainContent, QCoreApplication::translate("SystemMenu", "Monitoring"));
    addField(settings->getMonitoringOutReferenceAttribute(), 0.5f, true);
    addField(settings->getMonitoringPowerOnSplAttribute(), 1.0f, true);
    addField(settings->getMonitoringMaximumSplLevelAttribute(), 1.0f, true);
    addField(settings->getMonitoringDimLevelAttribute(), 1.0f, true);
    addField(settings->getMonitoringFunctionAttribute(), false);
    addField(settings->getMonitoringMuteFunctionAttribute(), false);
}

void SystemMenu::addNetworkRows()
{
    GlobalConfig* settings = g_globalConfig;
    addField(settings->getDhcpAttribute(), onOffText(true), onOffText(false));
    // Under DHCP the labels come from the settings but the addresses from the snapshot, shown on
    // info buttons; otherwise the stored addresses are offered as fields.
    if (settings->isDhcp()) {
        addInfoButton(settings->getIpaddrAttribute()->getLabel(), network.address);
        addInfoButton(settings->getNetmaskAttribute()->getLabel(), network.mask);
        addInfoButton(settings->getGatewayAttribute()->getLabel(), network.gateway);
        addInfoButton(settings->getNameserverAttribute()->getLabel(), network.nameserver);
    } else {
        addIpField(settings->getIpaddrAttribute());
        addIpField(settings->getNetmaskAttribute());
        addIpField(settings->getGatewayAttribute());
        addIpField(settings->getNameserverAttribute());
    }
    // The smart device setting counts only where isOv68() is true; elsewhere the first setting
    // alone decides whether the section appears.
    const bool externalData = !settings->isStagetecDisplay() && (!isOv68() || !settings->isSmartDevice());
    if (!externalData)
        return;
    new Subtitle(mainContent, QCoreApplication::translate("SystemMenu", "External Data"));
    addField(settings->getExternalDataSourceAttribute(), true);
    // Address, port and stream belong to this one source, so they are left out for the others.
    if (settings->getExternalDataSource() != ExternalDataSourceStuder)
        return;
    addIpField(settings->getStuderIpaddrAttribute());
    addNumericField(settings->getStuderPortAttribute(), false);
    addField(settings->getStuderStreamAttribute());
}

void SystemMenu::addSpecialRows()
{
    addField(g_globalConfig->getDemoAttribute(), onOffText(true), onOffText(false));
    addFirmwareUpdateRows();
}

// An older file is offered too while debugging.
void SystemMenu::addFirmwareUpdateRows()
{
    // The scan must come first, because it fills the firmware data that isNewFirmwareVersion()
    // compares and the button text shows.
    if (!getFirmwareVersion())
        return;
    if (!g_globalConfig->isDebug() && !isNewFirmwareVersion())
        return;
    addButton(mainContent,
              QCoreApplication::translate("SystemMenu", "Start Firmware Update:\n%1").arg(firmware.baseName),
              &SystemMenu::onFirmwareUpdate);
    addInfoButton(QCoreApplication::translate("SystemMenu", "Installed Version"), getVersion());
}

