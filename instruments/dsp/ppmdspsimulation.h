#pragma once

#include "dsp/idspsimulation.h"
#include "dsp/simulatedchannels.h"

class Scale;

// The level program's results on the desktop: six channels walk at random, and the
// words of every channel index repeat them. While a preview screenshot is pending,
// fixed levels replace the live ones so that preview images always look the same.
// GUI thread only.
class PpmDspSimulation : public IDspSimulation
{
public:
    static constexpr int ChannelCount = SimulatedChannels::Count;
    // Reads a held numeric stays before it may fall.
    static constexpr int HoldReads = 30;

    PpmDspSimulation();

    void update() override;
    // The word index of the level program's read command at position command.
    int getData(int command, int index);
    // The scale of the level numerics; not owned, null for per-mille values.
    void SetScale(Scale* scale) { m_scale = scale; }
    // The level word at a per-mille position of the scale, or the position itself
    // without a scale.
    int getScaledProMill(int proMill) const;

    void seed(quint32 seed) { m_channels.seed(seed); }
    tagSimulationData getChannel(int channel) const { return m_channels.getChannel(channel); }

private:
    // Updates the held numeric and its count with the level v and answers it.
    int holdNumeric(int& held, int& count, float v, bool fixedPreview) const;

    SimulatedChannels m_channels;
    Scale* m_scale = nullptr;
};

extern PpmDspSimulation g_PpmDspSimulation;

// Gives the level simulation the scale of the programme meter set up last.
void setScaleForSimulator(Scale* scale);
