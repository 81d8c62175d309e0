#pragma once

#include "menu/instrumentmenu.h"

#include <QString>

class RadarInstrument;

// The loudness radar's settings page: the instrument mode full width, the two
// descriptor windows, then descriptors, speed, resolution and the low-level threshold,
// three cells to a row, then the keys. Edits act on the radar at once; the view and
// the engine take them up with the next screen rebuild. The radar is not owned. GUI
// thread only.
class RadarMenu : public InstrumentMenu
{
public:
    explicit RadarMenu(RadarInstrument* instrument);
    ~RadarMenu() override;

    void show() override;
    // The radar's label.
    QString getTitle() override;
    // "RadarMenu".
    QString getHelpName() override;

private:
    void addDescriptorRows();
    void addRadarRows();

    RadarInstrument* radar;
};
