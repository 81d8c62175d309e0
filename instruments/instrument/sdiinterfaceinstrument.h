#pragma once

#include "instrument/instrument.h"

#include <QString>

class InstrumentView;
class NonAudioGroup;

// The SDI interface instrument: the lock state, standard, video format and embedded
// audio groups of the SDI input, which its view reads from the FPGA in every frame. It
// has no settings, actions or DSP use of its own; its settings page is empty.
class SdiInterfaceInstrument : public Instrument
{
public:
    explicit SdiInterfaceInstrument(NonAudioGroup* group = nullptr);
    ~SdiInterfaceInstrument() override;

    QString getLabel() override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    // A new SdiInterfaceView, owned by the caller.
    InstrumentView* createView(int x, int y, int width, int height) override;
    // A new SdiInterfaceMenu, owned by the caller.
    MenuScreen* createMenu() override;
    QString className() override;

    // Whether the non-audio group offers the instrument: only on the SDI variant.
    static bool isAllowed(NonAudioGroup* group);
};
