#pragma once

#include "menu/instrumentmenu.h"

#include <QString>

class LoudnessNumericInstrument;

// The numeric loudness readout's settings page: the active readouts, the high tolerance
// levels of momentary and short-term loudness of its group's loudness standard (shared
// with the group's other instruments; left out for a standard that does not measure
// programme loudness) and the keys. Rows edit at once. The instrument is not owned.
// GUI thread only.
class LoudnessNumericMenu : public InstrumentMenu
{
    QUILLON_COMMAND_BUTTONS(LoudnessNumericMenu)

public:
    explicit LoudnessNumericMenu(LoudnessNumericInstrument* instrument);
    ~LoudnessNumericMenu() override;

    void show() override;
    QString getTitle() override;
    // "LoudnessNumericMenu".
    QString getHelpName() override;

private:
    static constexpr float ToleranceStep = 0.1f;

    void addToleranceRow();

    LoudnessNumericInstrument* numeric;
};
