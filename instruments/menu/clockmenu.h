#pragma once

#include "menubase/menuscreen.h"

#include <QString>

class ClockInstrument;

// The clock's settings page: its title over an empty content area, since the clock
// keeps no settings, and no keys section. The instrument is not owned. GUI thread only.
class ClockMenu : public MenuScreen
{
public:
    explicit ClockMenu(ClockInstrument* instrument);
    ~ClockMenu() override;

    void show() override;
    QString getTitle() override;
    // "ClockMenu".
    QString getHelpName() override;

private:
    ClockInstrument* instrument;
};
