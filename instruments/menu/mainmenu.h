#pragma once

#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"

#include <QCoreApplication>
#include <QString>

// "Main Menu": the root of the meter's menu tree. The first column opens the system
// settings, the preset list, the editors of the current preset and of its screen
// layout, the device information and the service pages; while a USB stick is present
// a second column moves presets and the global settings between the meter and the
// stick. Every opened page goes onto the history, so Back returns here. GUI thread only.
class MainMenu : public MenuScreen
{
    Q_DECLARE_TR_FUNCTIONS(MainMenu)

    QUILLON_COMMAND_BUTTONS(MainMenu)

public:
    MainMenu();
    ~MainMenu() override;

    // Reboots first while a successful import of the system settings waits for it.
    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    void onSystemMenu();
    void onEditPresetMenu();
    void onCurrentPreset();
    void onCurrentView();
    void onInfoMenu();
    void onDebugMenu();
    // The board set-up has no page: the entry does nothing.
    void onBoardSetup();
    void onExportPresetMenu();
    void onImportPresetMenu();
    // Writes the global settings export onto the stick and says whether that worked.
    void onExportSystemPreset();
    // Takes the exported settings from the stick, saves them and has the next show()
    // reboot. A file that cannot be read changes, saves and reboots nothing; the message
    // says which it was.
    void onImportSystemPreset();

    bool isRebootPending() const { return rebootPending; }

private:
    void addEntries(Widget* column, bool second);
    void open(MenuScreen* page);

    bool rebootPending = false;
};

// The stick's file of the exported global settings.
QString getGlobalExportFilename();
// Whether the page offers the debug page: the debug setting, or a "qor-debug.txt" in the
// working folder or at the top of the stick.
bool isDebugMenuAvailable();
// Whether the page offers the board set-up: a "qor-board-setup.txt" at the top of the stick.
bool isBoardSetupMenuAvailable();
