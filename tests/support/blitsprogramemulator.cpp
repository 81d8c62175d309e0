/*
 * Produces result frames from samples pulled out of the input callback. nextFrame hands every
 * channel one sample per clock step; takeSample notes where a sound begins and fills a block, and
 * a full block goes to closeBlock, which measures it and latches the onset. Results therefore
 * change only at block ends, and a frame may repeat the previous one's. Configuration must come
 * first: with a block length of zero the clock stands still.
 */
#include "blitsprogramemulator.h"

#include "scriptedhardwaredevice.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double FullScaleWord = 8388607.0;
// The word that means a coefficient of 1.0. A Goertzel coefficient reaches at most 2, which gives
// 8388606 and still fits under the full-scale word.
constexpr double CoefficientScale = 4194303.0;
constexpr int TwoKhzBin = 5;
// About 1/64 of full scale, or -36 dBFS, on the scale of amplitudeWord.
constexpr int Threshold = 131072;
// A sound ends after this much silence.
constexpr int SilenceMs = 10;
constexpr double SilentBelow = 1e-9;

// Words of the analysis block.
constexpr int ClockWord = 36;
constexpr int LevelWord = 38;
constexpr int OnsetWord = 44;
constexpr int PolarityWord = 56;

} // namespace

bool BlitsProgramEmulator::configure(const ScriptedHardwareDevice& device, int chip, int core)
{
    const std::vector<ScriptedHardwareDevice::DspWrite> writes = device.dspWrites();
    // Searched from the newest write back, so a later configuration overrides an earlier one.
    for (auto write = writes.rbegin(); write != writes.rend(); ++write) {
        const bool config = write->command == 0 && int(write->words.size()) == ConfigWords;
        if (config && write->chip == chip && write->core == core) {
            configure(write->words);
            return true;
        }
    }
    return false;
}

void BlitsProgramEmulator::configure(const std::vector<int>& words)
{
    // Needs at least nine words, which the overload above checks by size; word 6 is not read.
    std::copy(words.begin(), words.begin() + Bins, m_coefficients);
    m_blockSamples = words[7];
    m_secondSamples = words[8];
}

int BlitsProgramEmulator::amplitudeWord(double amplitude)
{
    return int(std::lround(std::min(amplitude, 1.0) * FullScaleWord));
}

int BlitsProgramEmulator::goertzelLevel(const std::vector<double>& block, int coefficient)
{
    if (block.empty())
        return 0;
    const double c = coefficient / CoefficientScale;
    double s1 = 0.0;
    double s2 = 0.0;
    for (double x : block) {
        const double s = x + c * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    // Rounding can push the power slightly below zero, and the square root would then be NaN.
    const double power = std::max(0.0, s1 * s1 + s2 * s2 - c * s1 * s2);
    // A sine of amplitude A on the bin builds up a magnitude of A * N / 2, so 2 / N restores A:
    // 0.5 over 2400 samples gives 600, then 0.5 again.
    return amplitudeWord(2.0 * std::sqrt(power) / double(block.size()));
}

void BlitsProgramEmulator::takeSample(ChannelState& state, double value)
{
    if (std::fabs(value) < SilentBelow) {
        // At 48000 samples per second a run ends after 480 silent samples in a row, so the zero
        // crossings of a tone don't split it.
        if (++state.silentSamples >= (long long)m_secondSamples * SilenceMs / 1000)
            state.inRun = false;
    } else {
        state.silentSamples = 0;
        if (!state.inRun) {
            state.inRun = true;
            state.runStart = m_clock;
            state.runNegative = value < 0.0;
        }
    }
    state.block.push_back(value);
    if (int(state.block.size()) >= m_blockSamples)
        closeBlock(state);
}

void BlitsProgramEmulator::closeBlock(ChannelState& state)
{
    for (int bin = 0; bin < Bins; ++bin)
        state.goertzel[bin] = goertzelLevel(state.block, m_coefficients[bin]);
    double sum = 0.0;
    for (double x : state.block)
        sum += x * x;
    // The mean square of a sine is half its squared amplitude; the factor 2 puts this level on the
    // same scale as the bins.
    state.level = amplitudeWord(std::sqrt(2.0 * sum / double(state.block.size())));
    const bool twoKhz = state.goertzel[TwoKhzBin] > Threshold;
    // Latched only when 2 kHz appears, not while it lasts. The run may have begun in an earlier
    // block, hence runStart and not the block's start.
    if (twoKhz && !state.twoKhz) {
        state.onset = state.runStart;
        state.inverted = state.runNegative;
    }
    state.twoKhz = twoKhz;
    state.block.clear();
}

std::vector<int> BlitsProgramEmulator::nextFrame()
{
    const int samples = m_secondSamples / FramesPerSecond;
    for (int n = 0; n < samples && m_blockSamples > 0; ++n) {
        for (int ch = 0; ch < Channels; ++ch)
            takeSample(m_channels[ch], m_input ? m_input(ch, m_clock) : 0.0);
        ++m_clock;
    }
    std::vector<int> frame(FrameWords, 0);
    frame[0] = ++m_frames;
    int* rx = frame.data() + RxOffset;
    for (int ch = 0; ch < Channels; ++ch) {
        const ChannelState& state = m_channels[ch];
        std::copy(state.goertzel, state.goertzel + Bins, rx + ch * Bins);
        rx[LevelWord + ch] = state.level;
        // The low word carries raw bits and turns negative from 2^31 on, so a reader must join it
        // as unsigned.
        rx[OnsetWord + 2 * ch] = int(state.onset & 0xffffffff);
        rx[OnsetWord + 2 * ch + 1] = int(state.onset >> 32);
        rx[PolarityWord + ch] = state.inverted ? 1 : 0;
    }
    rx[ClockWord] = int(m_clock & 0xffffffff);
    rx[ClockWord + 1] = int(m_clock >> 32);
    return frame;
}

