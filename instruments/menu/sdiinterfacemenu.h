#pragma once

#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"

#include <QString>

class SdiInterfaceInstrument;

// The SDI interface status display's settings page: its title over an empty content
// area, since the SDI interface has no settings and no keys. The instrument is not owned. GUI thread only.
class SdiInterfaceMenu : public MenuScreen
{
    QUILLON_COMMAND_BUTTONS(SdiInterfaceMenu)

public:
    explicit SdiInterfaceMenu(SdiInterfaceInstrument* instrument);
    ~SdiInterfaceMenu() override;

    void show() override;
    QString getTitle() override;
    // "SdiInterfaceMenu".
    QString getHelpName() override;

private:
    SdiInterfaceInstrument* instrument;
};
