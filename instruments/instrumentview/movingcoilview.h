#pragma once

#include "instrumentview/instrumentview.h"

class MovingCoilInstrument;

// The moving-coil meter's view. It draws no dial yet: it is there so that the
// instrument's handlers that need a view run, and it counts the memory resets the
// instrument asks for. GUI thread only.
class MovingCoilView : public InstrumentView
{
public:
    // The instrument is not owned; the view tells it when it goes.
    MovingCoilView(int x, int y, int width, int height, MovingCoilInstrument* instrument);
    ~MovingCoilView() override;

    // Forgets the stored extreme values of the needles.
    void memoryReset() { ++memoryResetCount; }
    int getMemoryResetCount() const { return memoryResetCount; }
    // Called by an instrument that goes first or makes a new view.
    void forgetInstrument() { movingCoil = nullptr; }

private:
    MovingCoilInstrument* movingCoil;
    int memoryResetCount = 0;
};
