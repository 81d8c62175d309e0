/*
 * Each update slides the block counts and channel energies on by one frame and stores their
 * weighted mean as a fraction of full scale.
 */
#include "dsp/loudnesssourceoutputdata.h"

#include "application/debug.h"
#include "application/frameratemeter.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "dsp/ebusamples.h"
#include "dsp/sploutputdata.h"
#include "dsp/spldsp.h"

LoudnessSourceOutputData::LoudnessSourceOutputData(SplDsp* program, const QList<SplOutputData*>& channels,
                                                   LoudnessLoudnessType* type)
    : m_program(program)
    , m_channels(channels)
    , m_loudnessType(type)
    , m_channelEnergies(size_t(channels.size()))
{
    TRACE_FUNCTION();
    // Sizes the windows before the first update adds to them.
    followFrameRate();
    EbuSamples::checkWeightings("LoudnessSourceOutputData", m_loudnessType, m_channels.size());
}

void LoudnessSourceOutputData::followFrameRate()
{
    const int size = framesIn(WindowSeconds) + 1;
    if (size == m_blockCounts.getSize())
        return;
    // All windows change size together, because the mean divides energy sums by a block count that
    // must cover the same frames.
    m_blockCounts.resize(size);
    for (SlidingSum<long long>& energies : m_channelEnergies)
        energies.resize(size);
}

void LoudnessSourceOutputData::update()
{
    if (!m_program || !m_loudnessType)
        return;
    followFrameRate();
    const auto addEnergy = [this](int channel, long long energy) {
        SlidingSum<long long>& energies = m_channelEnergies[size_t(channel)];
        energies.add(energy);
        return energies.getSum();
    };
    const float total = EbuSamples::weightedEnergy(m_program, m_loudnessType, m_channels, m_blockCounts, addEnergy);
    // The result is an energy ratio, so 0.1 corresponds to -10 dB.
    m_loudnessSource = total / EbuSamples::FullScaleEnergy;
}
