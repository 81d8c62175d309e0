#pragma once

#include "instrumentview/barview.h"

class ProgramMeterInstrument;

// A programme meter's loudness bar of one channel (sound pressure level for the SPL
// standard): its level and its DSP place come from the meter. GUI thread only.
class SplBarView : public BarView
{
public:
    // The meter is not owned. A bar of an SPL group lights in its normal colour only.
    SplBarView(int x, int y, int width, int height, int operationStart, int overStart, int channel,
               ProgramMeterInstrument* model);
    ~SplBarView() override;

    int getDspData() override;
    int getDspDataNum() override;
    int getDspNumber() override;
    int getDspIndex() override;

    // The images and the peak hold of the loudness configuration's bar of the channel;
    // lit only in the PPM-bar arrangement, where it is a spot over the PPM bar.
    // Without a standard on the group the bar stays without images.
    void init();

private:
    int channel;
    ProgramMeterInstrument* model;
};
