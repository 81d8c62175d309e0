#pragma once

#include "menu/instrumentmenu.h"

#include <QString>

class AesEbuStatusInstrument;

// The AES/EBU status display's settings page: the mode it starts in and the keys. Rows
// edit at once. The instrument is not owned. GUI thread only.
class AesEbuStatusMenu : public InstrumentMenu
{
    QUILLON_COMMAND_BUTTONS(AesEbuStatusMenu)

public:
    explicit AesEbuStatusMenu(AesEbuStatusInstrument* instrument);
    ~AesEbuStatusMenu() override;

    void show() override;
    QString getTitle() override;
    // "AesEbuStatusMenu".
    QString getHelpName() override;

private:
    AesEbuStatusInstrument* status;
};
