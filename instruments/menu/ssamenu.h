#pragma once

#include "menu/instrumentmenu.h"

#include <QString>

class SsaInstrument;

// The surround sound analyser's settings page: under "Initial Instrument Settings" the
// scale and the four display switches, full width, then the labelled keys row. Edits
// act on the analyser at once: a switch shows on the view's next frame, the scale when
// the view is next made. The analyser is not owned. GUI thread only.
class SsaMenu : public InstrumentMenu
{
public:
    explicit SsaMenu(SsaInstrument* instrument);
    ~SsaMenu() override;

    void show() override;
    // The analyser's label.
    QString getTitle() override;
    // "SsaMenu".
    QString getHelpName() override;

private:
    SsaInstrument* ssa;
};
