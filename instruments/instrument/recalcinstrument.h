#pragma once

#include "instrument/instrument.h"

#include <QString>

class AudioGroup;
class InstrumentView;
class LoudnessType;
class MenuScreen;

// Shows, for a group whose loudness measurement follows the timecode with
// recalculation, the range of frames the loudness log store holds and where the
// current timecode stands against it. It has no settings, no actions and no DSP
// program; its page edits the group's test-time control. The instrument factory does
// not make it. GUI thread only.
class RecalcInstrument : public Instrument
{
public:
    explicit RecalcInstrument(AudioGroup* group);
    ~RecalcInstrument() override;

    // Whether the instrument may be offered for a group with that standard: one of the
    // loudness kind that allows a loudness sum on the group.
    static bool isAllowed(AudioGroup* group, LoudnessType* standard);

    QString getLabel() override;
    // One raster cell wide, half a cell high.
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    // Five cells wide, as high as the minimum.
    int getDefaultPixelWidth() override;
    int getDefaultPixelHeight() override;
    InstrumentRotation getInstrumentRotation() override;
    // A new RecalcView, owned by the caller.
    InstrumentView* createView(int x, int y, int width, int height) override;
    // A new RecalcMenu, owned by the caller.
    MenuScreen* createMenu() override;
    QString className() override;

private:
    // The last view made; not owned, and gone once the screen rebuilds.
    InstrumentView* m_view = nullptr;
};
