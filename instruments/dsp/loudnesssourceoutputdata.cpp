#include "dsp/loudnesssourceoutputdata.h"

#include "application/debug.h"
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
    m_blockCounts.init(WindowFrames);
    for (SlidingSum<long long>& energies : m_channelEnergies)
        energies.init(WindowFrames);
    EbuSamples::checkWeightings("LoudnessSourceOutputData", m_loudnessType, m_channels.size());
}

void LoudnessSourceOutputData::update()
{
    if (!m_program || !m_loudnessType)
        return;
    m_blockCounts.add((unsigned char)EbuSamples::readBlockCount(m_program));
    const QList<float>& weightings = *m_loudnessType->getChannelWeightings();
    const float offsetDb = m_loudnessType->getChannelWeightingOffset();
    float total = 0.0f;
    for (int i = 0; i < m_channels.size(); ++i) {
        if (!m_channels[i])
            continue;
        SlidingSum<long long>& energies = m_channelEnergies[size_t(i)];
        energies.add(EbuSamples::readEnergy(m_program, m_channels[i]->getDspDataIndex()));
        total += EbuSamples::weightedMean(energies.getSum(), m_blockCounts.getSum(),
                                          EbuSamples::channelWeight(weightings, offsetDb, i));
    }
    m_loudnessSource = total / EbuSamples::FullScaleEnergy;
}
