#pragma once

#include "menu/instrumentmenu.h"

class ProgramMeterInstrument;

// The programme meter's advanced settings: the DC filter of a digital group's PPM
// (none on a true-peak scale) or an analog group's true-peak over lamp, and the scale
// marker in the PPM scale's unit. The meter is not owned. GUI thread only.
class ProgramMeterAdvancedMenu : public InstrumentMenu
{
public:
    explicit ProgramMeterAdvancedMenu(ProgramMeterInstrument* instrument);
    ~ProgramMeterAdvancedMenu() override;

    void show() override;
    QString getTitle() override;
    // "ProgramMeterAdvancedMenu".
    QString getHelpName() override;

private:
    static constexpr int CellsPerRow = 3;
    // Steps of the scale marker's slider, in the scale's unit.
    static constexpr float ScalemarkerStep = 0.5f;

    ProgramMeterInstrument* meter;
};
