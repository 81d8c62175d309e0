#pragma once

#include "datamodel/numericattribute.h"
#include "datamodel/stringattribute.h"
#include "menu/firmwarefile.h"
#include "menu/networkstate.h"
#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"

#include <QString>

#include <memory>

class ClockTimer;

// Whether the text is a dotted IPv4 address: four parts of one to three ASCII digits,
// each 0 to 255 and without a leading zero.
bool validIp(const QString& text);

// "System": the global settings on five tabs (General, Audio, Monitoring, Network,
// Special), edited live. The startup preset and language are working values, committed
// by every isPageValid(), which also refuses invalid network addresses. The network
// state is read once, at creation. GUI thread only.
class SystemMenu : public MenuScreen
{
    QUILLON_COMMAND_BUTTONS(SystemMenu)

public:
    enum Tab : int {
        TabGeneral = 0,
        TabAudio = 1,
        TabMonitoring = 2,
        TabClock = 3,
        TabNetwork = 4,
        TabSpecial = 5,
    };

    SystemMenu();
    ~SystemMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    bool isPageValid() override;

    void onGeneral();
    void onAudio();
    void onMonitoring();
    void onNetwork();
    void onSpecial();
    // The Audio tab with the sync reference's choice open.
    void setReferenceFocus();
    void onAdditionalInfos();
    void onLogging();
    void onMenuLock();
    void onReboot();
    void onTochscreenCalibration();
    void onTick();
    // Opens the firmware update page for the kept firmware file.
    void onFirmwareUpdate();
    // Scans the USB stick for firmware files and keeps the newest; false without a
    // stick, its folder or a usable file.
    bool getFirmwareVersion();
    // Whether the kept file is newer than the installed firmware; true when the
    // installed version cannot be read.
    bool isNewFirmwareVersion() const;
    const FirmwareFile& getFirmware() const { return firmware; }

    int getCurrentTab() const { return currentTab; }
    const NetworkState& getNetworkState() const { return network; }
    // The startup preset choices: the "last" word, then the vertical and the
    // horizontal folder's presets ("DEFAULT" for an empty folder).
    QStringList getStartupPresetChoices() const;

private:
    void openTab(Tab tab);
    void refreshWorkingValues();
    void commitWorkingValues();
    void setUpClockValues();
    void addGeneralRows();
    void addAudioRows();
    void addMonitoringRows();
    void addNetworkRows();
    void addSpecialRows();
    void addFirmwareUpdateRows();

    int currentTab = TabGeneral;
    // Page-only values: registered with no data object, never saved.
    NumericAttribute<int> year;
    NumericAttribute<int> month;
    NumericAttribute<int> day;
    NumericAttribute<int> hour;
    NumericAttribute<int> minute;
    NumericAttribute<int> second;
    StringAttribute startupPreset;
    StringAttribute language;
    // "last": start with the preset in use at power-off.
    QString lastWord;
    NetworkState network;
    // The newest firmware file of the last scan.
    FirmwareFile firmware;
    std::unique_ptr<ClockTimer> clockTimer;
    // Shows the date and time on the clock tab; no tab makes it, so it stays null.
    MenuButton* clockDisplayButton = nullptr;
};
