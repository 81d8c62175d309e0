#pragma once

#include "dsp/lraoutputdata.h"

class IRadarInstrument;

// The loudness range of a group that shows a loudness radar: the radar's own value.
class RadarLraOutputData : public LraOutputData
{
public:
    // Radar and standard are not owned; without a radar the range is 0.
    RadarLraOutputData(IRadarInstrument* radar, LoudnessLoudnessType* type);

    int getDataNum() override;
    void reset() override {}
    // "%.1f" of the range, in one buffer that every radar variant shares.
    const char* getText() override;
    float getDb() override;

private:
    IRadarInstrument* m_radar;
};
