#pragma once

#include "menu/instrumentmenu.h"

#include <QString>

class GainReductionInstrument;

// The gain-reduction meter's settings page: one row with the marker level, the button
// to the routing page and the colours below and beyond the marker. No keys section.
// Edits act on the meter at once. The meter is not owned. GUI thread only.
class GainReductionMenu : public InstrumentMenu
{
    QUILLON_COMMAND_BUTTONS(GainReductionMenu)

public:
    explicit GainReductionMenu(GainReductionInstrument* instrument);
    ~GainReductionMenu() override;

    void show() override;
    // The meter's label.
    QString getTitle() override;
    // "GainReductionMenu".
    QString getHelpName() override;

    // Opens the routing page above this one, with no field of this page open on return.
    void onRouting();

private:
    GainReductionInstrument* meter;
};
