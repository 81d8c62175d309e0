#pragma once

#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"

#include <QString>

class HardwareStatusInstrument;

// The hardware status display's settings page: its title over an empty content area,
// since the display keeps no settings, and no keys section. The instrument is not
// owned. GUI thread only.
class HardwareStatusMenu : public MenuScreen
{
    QUILLON_COMMAND_BUTTONS(HardwareStatusMenu)

public:
    explicit HardwareStatusMenu(HardwareStatusInstrument* instrument);
    ~HardwareStatusMenu() override;

    void show() override;
    QString getTitle() override;
    // "HardwareStatusMenu".
    QString getHelpName() override;

private:
    HardwareStatusInstrument* instrument;
};
