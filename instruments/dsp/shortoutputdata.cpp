/*
 * Turns the block energies of a group's channels into a loudness in dB, a bar value and a numeric
 * word. The constructor sizes one window per channel and one for the block counts. Each update
 * first fits these windows to the frame rate, then lets weightedEnergy feed them through a
 * callback and converts the weighted result. Without a standard the windows are not set up and
 * update returns at once.
 */
#include "dsp/shortoutputdata.h"

#include "application/debug.h"
#include "application/frameratemeter.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "dsp/dsp.h"
#include "dsp/ebusamples.h"
#include "dsp/sploutputdata.h"
#include "dsp/spldsp.h"
#include "utility/fastlog.h"

#include <cmath>

ShortOutputData::ShortOutputData(const QList<SplOutputData*>& channels, Scale* scale, LoudnessLoudnessType* type)
    : m_channels(channels)
    , m_scale(scale)
    , m_loudnessType(type)
{
    TRACE_FUNCTION();
    if (!type)
        return;
    m_seconds = type->getShortTermSeconds();
    const int size = windowSize();
    m_blockCounts.init(size);
    for (SplOutputData* channel : std::as_const(m_channels)) {
        if (channel)
            channel->initSamples(size);
    }
    m_absoluteOffset = m_loudnessType->getAbsoluteOffset();
    EbuSamples::checkWeightings("ShortOutputData", m_loudnessType, m_channels.size());
}

// A window holds one frame more than it spans.
int ShortOutputData::windowSize() const
{
    // SlidingSum drops its oldest value as soon as it is full, so a window of 76 sums 75 frames.
    return framesIn(float(m_seconds)) + 1;
}

void ShortOutputData::followFrameRate()
{
    const int size = windowSize();
    if (size == m_blockCounts.getSize())
        return;
    // Counts and energies are resized in the same step, so both go on covering the same frames.
    m_blockCounts.resize(size);
    for (SplOutputData* channel : std::as_const(m_channels)) {
        if (channel)
            channel->resizeSamples(size);
    }
}

void ShortOutputData::update()
{
    if (!m_running || !m_loudnessType || !m_loudnessType->getAudioGroup())
        return;
    SplDsp* program = m_loudnessType->getAudioGroup()->getSplDsp();
    if (!program)
        return;
    followFrameRate();
    // Each channel's block energies sit in its own sample window.
    const auto addEnergy = [this](int channel, long long energy) {
        m_channels[channel]->updateSamples(energy);
        return m_channels[channel]->getSampleSum();
    };
    const float sum = EbuSamples::weightedEnergy(program, m_loudnessType, m_channels, m_blockCounts, addEnergy);
    m_shortDb = 10.0f * log10f(sum / EbuSamples::FullScaleEnergy);

    // m_shortDb stays free of the offset for getShortDb; outside demo mode the shown values carry
    // it.
    float shown = m_shortDb;
    if (!g_DemoModus)
        shown += m_absoluteOffset;
    m_numeric = dbToNumeric(shown);
    m_barValue = barValueOfDb(m_scale, shown);
}

void ShortOutputData::reset()
{
    m_barValue = 0;
    m_numeric = 0;
    m_shortDb = -100.0f;
    for (SplOutputData* channel : std::as_const(m_channels)) {
        if (channel)
            channel->resetSamples();
    }
    m_blockCounts.reset();
}
