#pragma once

#include "dsp/integratedoutputdata.h"

class IRadarInstrument;

// The integrated loudness of a group that shows a loudness radar: the radar's
// programme loudness less the standard's numeric offset. It counts no blocks and keeps
// no histogram of its own.
class RadarIntegratedOutputData : public IntegratedOutputData
{
public:
    // Radar, scale and standard are not owned; without a radar every reading is 0.
    RadarIntegratedOutputData(IRadarInstrument* radar, Scale* scale, LoudnessLoudnessType* type);

    int getData() override;
    int getDataNum() override;
    float getIntegrated() override;
    void reset() override {}
    void startRecalc() override {}
    int getHistoIndex() override { return -1; }
    void removeFromHisto(int) override {}
    void printHistogram() override {}

private:
    IRadarInstrument* m_radar;
};
