#pragma once

#include "instrumentview/barview.h"

class BarAttribute;
class BarConfig;
class ProgramMeterInstrument;
class Scale;

// A programme meter's PPM bar of one channel: its level and its DSP place come from
// the meter. GUI thread only.
class PpmBarView : public BarView
{
public:
    // The meter is not owned.
    PpmBarView(int x, int y, int width, int height, int operationStart, int overStart, int channel,
               ProgramMeterInstrument* model);
    ~PpmBarView() override;

    int getDspData() override;
    int getDspDataNum() override;
    int getDspNumber() override;
    int getDspIndex() override;

    // The images and the peak hold of the PPM configuration's bar of the channel.
    void init();

private:
    int channel;
    ProgramMeterInstrument* model;
};

// The configuration's attribute of the channel; null outside its list or without one.
BarAttribute* barAttributeOf(const BarConfig* config, int channel);
// Whether the configuration has the channel's bar and it is switched on.
bool isBargraphOn(const BarConfig* config, int channel);
// The peak hold follows the DSP's own peak for a fallback scale measured per sample.
bool usesDspPeak(const BarConfig* config, const Scale* scale);
