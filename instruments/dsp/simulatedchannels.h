#pragma once

#include "dsp/simulationdata.h"
#include "dsp/simulationrandom.h"

// The six channels of a simulator: live ones that walk at random and the fixed levels
// shown to previews. The words of every channel index repeat the six channels.
class SimulatedChannels
{
public:
    static constexpr int Count = 6;

    explicit SimulatedChannels(const float (&previewLevels)[Count]);

    // One step of every live channel; turnUp and turnDown choose the new bounds and
    // step at the two turns, drawing their random numbers from next().
    template <typename TurnUp, typename TurnDown>
    void walk(TurnUp turnUp, TurnDown turnDown)
    {
        for (tagSimulationData& channel : m_live)
            channel.walk(turnUp, turnDown);
    }

    // The channel that a word index repeats; -1 for a negative index.
    static int channelOf(int index) { return index < 0 ? -1 : index % Count; }
    tagSimulationData& live(int channel) { return m_live[channel]; }
    float preview(int channel) const { return m_preview[channel].value; }
    // A copy of a live channel; channel 0 for a bad index.
    tagSimulationData getChannel(int channel) const;

    float next() { return m_random.next(); }
    void seed(quint32 seed) { m_random.seed(seed); }

private:
    tagSimulationData m_live[Count];
    tagSimulationData m_preview[Count];
    SimulationRandom m_random;
};
