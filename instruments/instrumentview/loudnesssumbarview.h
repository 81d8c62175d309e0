#pragma once

#include "instrumentview/barview.h"

class AudioGroup;
class BarConfig;
class LoudnessInstrument;

// One bar of a loudness sum: the level of output data "bar index" of the group's
// loudness list. GUI thread only.
class LoudnessSumBarView : public BarView
{
public:
    // The instrument is not owned.
    LoudnessSumBarView(int x, int y, int width, int height, int operationStart, int overStart, int barIndex,
                       LoudnessInstrument* instrument);
    ~LoudnessSumBarView() override;

    // Solid images of the configuration's bar on the standard's scale, with its peak
    // hold; without a standard the bar stays without images.
    void init();

    int getDspData() override;
    int getDspDataNum() override;

private:
    int barIndex;
    LoudnessInstrument* instrument;
};

// Gives a bar the solid images of bar "index" of the configuration on the scale of the
// group's standard, and the configuration's peak hold; nothing without a standard.
void initStandardScaleBar(BarView* bar, AudioGroup* group, const BarConfig* config, int index,
                          BarOrientation orientation);
