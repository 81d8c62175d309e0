#pragma once

#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"

#include <QString>

class SplSumInstrument;

// The SPL sum's settings page: numeric and bar orientation, edited at once; no keys.
// The instrument is not owned. GUI thread only.
class SplSumMenu : public MenuScreen
{
    QUILLON_COMMAND_BUTTONS(SplSumMenu)

public:
    explicit SplSumMenu(SplSumInstrument* instrument);
    ~SplSumMenu() override;

    void show() override;
    QString getTitle() override;
    // "SplSumMenu".
    QString getHelpName() override;

private:
    SplSumInstrument* spl;
};
