#pragma once

#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"

#include <QString>

// "Info": the device's software version, hardware identifier, serial and model number,
// and with debugging on the restart counter, read from the global settings at every
// showing. It edits nothing. GUI thread only.
class InfoMenu : public MenuScreen
{
    QUILLON_COMMAND_BUTTONS(InfoMenu)

public:
    InfoMenu();
    ~InfoMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
};
