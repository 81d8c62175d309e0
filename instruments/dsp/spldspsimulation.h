#pragma once

#include "dsp/idspsimulation.h"
#include "dsp/simulatedchannels.h"

// The loudness program's results on the desktop: six channels walk at random, and the
// words of every channel index repeat them. While any preview screenshot is pending,
// fixed levels replace the live ones. GUI thread only.
class SplDspSimulation : public IDspSimulation
{
public:
    static constexpr int ChannelCount = SimulatedChannels::Count;

    SplDspSimulation();

    void update() override;
    // The word index of the loudness program's read command at position command.
    int getData(int command, int index);

    void seed(quint32 seed) { m_channels.seed(seed); }
    tagSimulationData getChannel(int channel) const { return m_channels.getChannel(channel); }

private:
    SimulatedChannels m_channels;
};

extern SplDspSimulation g_SplDspSimulation;
