#pragma once

#include "instrument/instrument.h"

#include <QString>

class InstrumentView;
class NonAudioGroup;

// The info element: the maker's or the OEM partner's logo above the name of the loaded
// preset. The screen rebuild places one by itself in the raster's bottom-right corner,
// outside any group, when the global settings ask for it; it has no title strip, no
// group marker and never the focus. Its settings page is empty.
class InfoInstrument : public Instrument
{
public:
    // The group may be null, as for the element the screen places.
    explicit InfoInstrument(NonAudioGroup* group = nullptr);
    ~InfoInstrument() override;

    QString getLabel() override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    // "../icons/InfoInstrument.png", with "kx-" before the class name for that OEM.
    QString getIconFilename() override;
    bool isInfoInstrument() override { return true; }
    // A new InfoView, owned by the caller.
    InstrumentView* createView(int x, int y, int width, int height) override;
    // A new InfoInstrumentMenu, owned by the caller.
    MenuScreen* createMenu() override;
    QString className() override;

    // Whether the non-audio group offers the instrument: it never does.
    static bool isAllowed(NonAudioGroup* group);
};

// Whether the global settings name the OEM partner "kx", whose logo and icons the
// info element shows.
bool isKxOem();
