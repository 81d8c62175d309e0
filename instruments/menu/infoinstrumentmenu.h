#pragma once

#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"

#include <QString>

class InfoInstrument;

// The info element's settings page: its title over an empty content area, since the
// info element has no settings and no keys. The instrument is not owned. GUI thread only.
class InfoInstrumentMenu : public MenuScreen
{
    QUILLON_COMMAND_BUTTONS(InfoInstrumentMenu)

public:
    explicit InfoInstrumentMenu(InfoInstrument* instrument);
    ~InfoInstrumentMenu() override;

    void show() override;
    QString getTitle() override;
    // "InfoInstrumentMenu".
    QString getHelpName() override;

private:
    InfoInstrument* instrument;
};
