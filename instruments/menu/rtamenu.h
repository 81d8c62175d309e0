#pragma once

#include "menu/instrumentmenu.h"

#include <QString>

class RtaInstrument;

// The real-time analyser's settings page: filter, band switch and weighting, the bar
// layout, peak hold and the bar colours, then under "Initial Instrument Settings" the
// input, resolution, range, ballistics and reference, then the keys. The 1/12-octave
// filter is offered only while a DSP core is free for its second program, or while it
// is set; the page says so and is not rebuilt when the filter changes. Edits act on the
// analyser at once; its programs and view take them up with the next screen rebuild.
// The analyser is not owned. GUI thread only.
class RtaMenu : public InstrumentMenu
{
public:
    explicit RtaMenu(RtaInstrument* instrument);
    ~RtaMenu() override;

    void show() override;
    // The analyser's label.
    QString getTitle() override;
    // "RtaMenu".
    QString getHelpName() override;

private:
    void addGeneralRows();
    void addFilterNote();
    void addInitialRows();
    void addInputField();

    RtaInstrument* rta;
};
