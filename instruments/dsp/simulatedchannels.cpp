/*
 * Wraps the fixed preview levels as channels that walk never moves, and hands out live channels by
 * value.
 */
#include "dsp/simulatedchannels.h"

SimulatedChannels::SimulatedChannels(const float (&previewLevels)[Count])
{
    for (int c = 0; c < Count; ++c)
        m_preview[c] = tagSimulationData(previewLevels[c]);
}

tagSimulationData SimulatedChannels::getChannel(int channel) const
{
    if (channel < 0 || channel >= Count)
        return m_live[0];
    return m_live[channel];
}
