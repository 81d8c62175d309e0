/*
 * Produces made-up level readings in place of DSP results. update() moves the random walk of the
 * channels on, and getData() turns a channel's current value into the word for the requested read
 * command. The numerics with a hold also go through holdNumeric() and, once a scale is set,
 * through that scale. Their hold counts run per read, not per update.
 */
#include "dsp/ppmdspsimulation.h"

#include "dsp/ppmdsp.h"
#include "utility/fastlog.h"
#include "utility/saturatedint.h"
#include "utility/scale.h"
#include "view/fakescreenshot.h"

PpmDspSimulation g_PpmDspSimulation;

namespace {

const float PpmPreviewLevels[PpmDspSimulation::ChannelCount] = {0.5f, 0.95f, 0.8f, 0.3f, 0.45f, 0.45f};
// One float step below 0.4: the correlation a preview shows.
constexpr float PreviewCorrelation = 0.39999998f;

} // namespace

void setScaleForSimulator(Scale* scale)
{
    g_PpmDspSimulation.SetScale(scale);
}

PpmDspSimulation::PpmDspSimulation()
    : m_channels(PpmPreviewLevels)
{
}

void PpmDspSimulation::update()
{
    // A lower bound of 0.4 and a draw of 0.5 give an upper bound of 0.7 and a step of 0.105.
    const auto turnUp = [this](tagSimulationData& channel) {
        channel.upperBound = channel.lowerBound + m_channels.next() * (1.0f - channel.lowerBound);
        channel.step = 0.005f + m_channels.next() * 0.2f;
    };
    // An upper bound of 0.8 and a draw of 0.5 give a lower bound of 0.45; the step is fixed here.
    const auto turnDown = [this](tagSimulationData& channel) {
        const float r = m_channels.next();
        channel.lowerBound = float(0.5 * channel.upperBound + (r * 0.5) * (1.0f - channel.upperBound));
        channel.step = 0.015f;
    };
    m_channels.walk(turnUp, turnDown);
}

int PpmDspSimulation::getData(int command, int index)
{
    const int c = SimulatedChannels::channelOf(index);
    if (c < 0)
        return 0;
    tagSimulationData& live = m_channels.live(c);
    const bool fixedPreview = isPreviewScreenshotPending();
    const float v = fixedPreview ? m_channels.preview(c) : live.value;
    switch (command) {
    case PpmRxBal:
        return valueToNumeric(v);
    case PpmRxTruePeak:
        return valueToNumeric(float(double(v) * 1.05));
    case PpmRxPpmCorr:
        // Maps a level of 0 to 1 onto a correlation of -1 to 1, so 0.75 reads as 0.5.
        return valueToNumeric(fixedPreview ? PreviewCorrelation : (v - 0.5f) * 2.0f);
    case PpmRxPpmOverNull:
        return c == 1 ? 1 : 0;
    case PpmRxBalNum:
        return holdNumeric(live.heldBarNumeric, live.barHoldCount, v, fixedPreview);
    case PpmRxTruePeakNum:
        return holdNumeric(live.heldTruePeakNumeric, live.truePeakHoldCount, v, fixedPreview);
    default:
        return 0;
    }
}

// Held and new values are compared in level order, so that words above full scale
// rank above those below it.
int PpmDspSimulation::holdNumeric(int& held, int& count, float v, bool fixedPreview) const
{
    const int n = getScaledProMill(saturatedTruncation(1000.0 * (double(v) * 1.05)));
    --count;
    if (count <= 0 || fixedPreview || dspComplement(held) < dspComplement(n)) {
        // A pending preview also lands here and overwrites the live hold, so its level can linger
        // in later live reads until the count runs out or a higher level arrives.
        held = n;
        count = HoldReads;
        return n;
    }
    return held;
}

int PpmDspSimulation::getScaledProMill(int proMill) const
{
    if (!m_scale)
        return proMill;
    return dbToNumeric(m_scale->getDbByProMill(proMill));
}
