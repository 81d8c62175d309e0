#pragma once

#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"

#include <QString>

// "Identification for Logging": the device name that new log files are named with and
// the logging password, typed on the text keyboard. Edits the global settings live;
// neither value is ever saved. GUI thread only.
class LoggingSettingsMenu : public MenuScreen
{
    QUILLON_COMMAND_BUTTONS(LoggingSettingsMenu)

public:
    LoggingSettingsMenu();
    ~LoggingSettingsMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
};
