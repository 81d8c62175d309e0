#pragma once

#include "instrument/instrument.h"

#include <QString>

class InstrumentView;
class MenuScreen;
class NonAudioGroup;

// The clock of the non-audio group: its view shows the current date and time in UTC.
// It keeps no settings of its own; its page is empty. GUI thread only.
class ClockInstrument : public Instrument
{
public:
    explicit ClockInstrument(NonAudioGroup* group = nullptr);
    ~ClockInstrument() override;

    // Always.
    static bool isAllowed(NonAudioGroup* group);

    QString getLabel() override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    // A new ClockView, owned by the caller.
    InstrumentView* createView(int x, int y, int width, int height) override;
    // A new ClockMenu, owned by the caller.
    MenuScreen* createMenu() override;
    QString className() override;
};
