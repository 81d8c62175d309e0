/*
 * Supplies simulated answers to the loudness program's read commands: update() moves the levels
 * held in m_channels, and getData() converts one channel's level to the requested word, 0 for
 * commands it does not simulate.
 */
#include "dsp/spldspsimulation.h"

#include "dsp/spldsp.h"
#include "utility/fastlog.h"
#include "view/fakescreenshot.h"

SplDspSimulation g_SplDspSimulation;

namespace {

const float SplPreviewLevels[SplDspSimulation::ChannelCount] = {0.72f, 0.9f, 0.95f, 0.3f, 0.4f, 0.4f};
// A quieter channel shows the level of the next one.
constexpr float SplQuietLevel = 0.2f;

} // namespace

SplDspSimulation::SplDspSimulation()
    : m_channels(SplPreviewLevels)
{
}

void SplDspSimulation::update()
{
    // The new upper bound divides the room up to 1: from a lower bound of 0.4, a draw of 0.5 gives
    // 0.7.
    const auto turnUp = [this](tagSimulationData& channel) {
        channel.upperBound = channel.lowerBound + m_channels.next() * (1.0f - channel.lowerBound);
        channel.step = 0.0025f + m_channels.next() * 0.1f;
    };
    const auto turnDown = [this](tagSimulationData& channel) {
        channel.lowerBound = m_channels.next() * (1.0f - channel.upperBound);
        channel.step = 0.0025f + m_channels.next() * 0.01f;
    };
    m_channels.walk(turnUp, turnDown);
}

int SplDspSimulation::getData(int command, int index)
{
    const int c = SimulatedChannels::channelOf(index);
    if (c < 0)
        return 0;
    float v = isScreenshotPending() ? m_channels.preview(c) : m_channels.live(c).value;
    // Only one hop is made, wrapping from the last channel to the first, so a quiet neighbour's
    // level is returned as it is.
    if (v < SplQuietLevel)
        v = m_channels.live((c + 1) % ChannelCount).value;
    switch (command) {
    case SplRxSpl:
    case SplRxSplNum:
    case SplRxItuSplBinRadar:
        return valueToNumeric(v);
    case SplRxSplOver:
        return c == 1 ? 1 : 0;
    case SplRxSplOverTruePeak:
        // Scaled before conversion, so the peak word derives from a level 5% higher.
        return valueToNumeric(float(double(v) * 1.05));
    case SplRxEbuSamples:
        return c == 0 ? 1 : int(0.001 * valueToNumeric(v));
    default:
        return 0;
    }
}
