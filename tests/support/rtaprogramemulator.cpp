/*
 * Emulates in floating point the analyser program of one DSP core, from its configuration words to
 * its result frames. configure() comes first and decodes the last write of each command into
 * gains, scale, smoothing and bands. nextFrame() then mixes the input, takeSample() passes each
 * value down stages that each run at a quarter of the previous rate, and the smoothed band powers
 * become scale positions. The stages hold pointers into m_bands, so that vector must not change
 * without rebuilding them.
 */
#include "rtaprogramemulator.h"

#include "scriptedhardwaredevice.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr double FullScaleWord = 8388607.0;
constexpr int Decimation = 4;
constexpr int SmoothingStages = 5;
constexpr int LowRangeFlag = 0x100;
constexpr int ScaleHeaderWords = 8;

enum Command {
    ScaleCommand = 0,
    DownMixCommand = 1,
    FilterCommand = 2,
    AveragingCommand = 3,
    ModeCommand = 4,
};

int signExtend24(int word)
{
    word &= 0xFFFFFF;
    // 0xFFFFFF becomes -1 and 0x800000 becomes -8388608.
    return (word & 0x800000) ? word - 0x1000000 : word;
}

// A halved 24-bit fraction back to its coefficient.
double coefficient(int word)
{
    // The factor 2 undoes the halving: 0x400000 gives 1.0 and 0xC00000 gives -1.0.
    return 2.0 * double(signExtend24(word)) / double(1 << 23);
}

// A halved 48-bit fraction (high word, then the rest scaled by 16777215) back to its
// coefficient; the rest has the sign of the high word.
double wideCoefficient(int high, int low)
{
    const int h = signExtend24(high);
    int l = low & 0xFFFFFF;
    if (h < 0 && l != 0)
        l -= 0x1000000;
    return 2.0 * (double(h) + double(l) / 16777215.0) / FullScaleWord;
}

} // namespace

double RtaProgramEmulator::Section::run(double x)
{
    // Direct form with a[0] taken as 1; the older history values are shifted before the newest
    // overwrite them.
    const double y = b[0] * x + b[1] * x1 + b[2] * x2 - a[1] * y1 - a[2] * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

RtaProgramEmulator::RtaProgramEmulator() = default;
RtaProgramEmulator::~RtaProgramEmulator() = default;

bool RtaProgramEmulator::configure(ScriptedHardwareDevice& device, int chip, int core)
{
    std::map<int, std::vector<int>> last;
    for (const ScriptedHardwareDevice::DspWrite& write : device.dspWrites()) {
        if (write.chip == chip && write.core == core)
            last[write.command] = write.words;
    }
    for (int command : {ScaleCommand, DownMixCommand, FilterCommand, AveragingCommand, ModeCommand}) {
        if (!last.count(command))
            return false;
    }
    m_samplerate = device.cycloneGetSamplerate();
    m_flags = last[ModeCommand].at(0);
    const std::vector<int>& mix = last[DownMixCommand];
    // Word 17, the reference, is the highest index read below.
    if (mix.size() < 18 || m_samplerate <= 0)
        return false;
    // 0x200000 is a gain of 1.0; for the reference, 0x100000 is.
    for (int ch = 0; ch < Channels; ++ch)
        m_gain[ch] = double(mix[size_t(ch)]) / double(0x200000);
    m_reference = double(mix[17]) / double(0x100000);
    const std::vector<int>& scale = last[ScaleCommand];
    // The last pair is left out: 14 words give (14 - 8) / 2 - 1 = 2 entries. A list that is too
    // short gives a count below one and an empty scale.
    const int entries = (int(scale.size()) - ScaleHeaderWords) / 2 - 1;
    m_scaleDb.clear();
    m_scalePosition.clear();
    for (int i = 0; i < entries; ++i) {
        // At least 1, so that the logarithm stays finite.
        const int level = std::max(scale[size_t(ScaleHeaderWords + 2 * i)], 1);
        m_scaleDb.push_back(20.0 * std::log10(double(level) / FullScaleWord));
        m_scalePosition.push_back(scale[size_t(ScaleHeaderWords + 2 * i + 1)]);
    }
    takeAveraging(last[AveragingCommand]);
    m_clock = 0;
    m_frames = 0;
    // Reads m_flags, so the mode word has to be taken before.
    return takeFilterTable(last[FilterCommand]);
}

void RtaProgramEmulator::takeAveraging(const std::vector<int>& words)
{
    // Five stages of four words fill 0 to 19 and the release is word 20; a shorter list keeps the
    // old coefficients and sets the release to 0.
    for (int s = 0; s < SmoothingStages && words.size() >= 21; ++s) {
        const size_t at = size_t(4 * s);
        m_smoothB[s] = wideCoefficient(words[at], words[at + 1]);
        m_smoothA[s] = wideCoefficient(words[at + 2], words[at + 3]);
    }
    m_release = words.size() > 20 ? double(words[20]) / FullScaleWord : 0.0;
}

// Entries, low-pass sections and bands as the filter tables lay them out.
bool RtaProgramEmulator::takeFilterTable(const std::vector<int>& words)
{
    m_bands.clear();
    m_stages.clear();
    if (words.size() < 2)
        return false;
    const int entries = words[0];
    const int lowpassSections = words[1];
    size_t at = 2;
    std::vector<Section> lowpass;
    for (int s = 0; s < lowpassSections && at + 3 <= words.size(); ++s, at += 3) {
        const double b0 = coefficient(words[at]);
        lowpass.push_back({{b0, 2 * b0, b0}, {1, coefficient(words[at + 1]), coefficient(words[at + 2])}});
    }
    // With the flag set, each band runs one stage deeper, at a quarter of the rate.
    const int shift = (m_flags & LowRangeFlag) ? 1 : 0;
    int deepest = 0;
    for (int e = 0; e < entries && at < words.size(); ++e) {
        // Example: 0x030205 is output word 5, level 2, band-pass, 3 sections. A nonzero digit in
        // bits 12 to 15 selects the high-pass numerator instead.
        const int index = words[at++];
        Band band;
        band.outputWord = index & 0xFF;
        band.level = ((index >> 8) & 0xF) + shift;
        const bool bandpass = ((index >> 12) & 0xF) == 0;
        const int sections = (index >> 16) & 0xF;
        for (int s = 0; s < sections && at + 3 <= words.size(); ++s, at += 3) {
            const double b0 = coefficient(words[at]);
            const double a1 = coefficient(words[at + 1]);
            const double a2 = coefficient(words[at + 2]);
            band.sections.push_back(bandpass ? Section{{b0, 0, -b0}, {1, a1, a2}}
                                             : Section{{b0, -2 * b0, b0}, {1, a1, a2}});
        }
        deepest = std::max(deepest, band.level);
        m_bands.push_back(band);
    }
    // Each stage gets its own copy of the low-pass sections, since they carry filter history.
    m_stages.assign(size_t(deepest + 1), Stage{lowpass, 0, {}, {}});
    // Pointers are taken only now, because push_back above could have moved the bands.
    for (Band& band : m_bands) {
        m_stages[size_t(band.level)].filtered.push_back(&band);
        // Bands deeper than the last smoothing stage join it: a band of level 6 is filtered in
        // stage 6 but smoothed on the clock of stage 4.
        m_stages[size_t(std::min(band.level, SmoothingStages - 1))].smoothed.push_back(&band);
    }
    return !m_bands.empty();
}

void RtaProgramEmulator::setInput(Input input)
{
    m_input = std::move(input);
}

// The smoothing of every band whose stage's clock is the level's.
void RtaProgramEmulator::smooth(int level)
{
    const double b = m_smoothB[level];
    const double a = m_smoothA[level];
    for (Band* band : m_stages[size_t(level)].smoothed) {
        band->smoothed = b * (band->power + band->previousPower) + a * band->smoothed;
        band->previousPower = band->power;
        // The shown value follows a rise at once and falls by no more than the release factor per
        // step.
        band->shown = std::max(band->smoothed, band->shown * m_release);
    }
}

void RtaProgramEmulator::takeSample(double value)
{
    for (int level = 0; level < int(m_stages.size()); ++level) {
        for (Band* band : m_stages[size_t(level)].filtered) {
            double y = value;
            for (Section& section : band->sections)
                y = section.run(y);
            band->power = y * y;
        }
        if (level < SmoothingStages)
            smooth(level);
        if (level + 1 >= int(m_stages.size()))
            return;
        // The next stage takes every fourth sample of this one's low-passed signal.
        Stage& next = m_stages[size_t(level + 1)];
        // The low-pass runs on every sample, ahead of the count, so that its history sees the full
        // rate and the signal is band-limited before samples are dropped.
        for (Section& section : next.lowpass)
            value = section.run(value);
        // From 48000 Hz, stage 1 runs at 12000 Hz and stage 2 at 3000 Hz.
        if (++next.phase < Decimation)
            return;
        next.phase = 0;
    }
}

std::vector<int> RtaProgramEmulator::nextFrame()
{
    // Integer division drops any remainder, so all frames cover equally many samples.
    const int samples = m_samplerate / FramesPerSecond;
    for (int n = 0; n < samples; ++n) {
        double mix = 0.0;
        // Without an input the mix is silence, yet the clock and filters still advance.
        for (int ch = 0; ch < Channels && m_input; ++ch) {
            if (m_gain[ch] != 0.0)
                mix += m_gain[ch] * m_input(ch, m_clock);
        }
        takeSample(mix * m_reference);
        ++m_clock;
    }
    std::vector<int> band(BandWords, 0);
    for (const Band& b : m_bands) {
        // Turns mean power into a sine's peak: amplitude 1 has mean power 0.5, and sqrt(2 x 0.5)
        // is 1.
        if (b.outputWord < BandWords)
            band[size_t(b.outputWord)] = scaleWord(std::sqrt(2.0 * std::max(b.shown, 0.0)));
    }
    std::vector<int> frame = frameOf(band);
    // The first frame after configure() carries 1.
    frame[0] = ++m_frames;
    return frame;
}

std::vector<int> RtaProgramEmulator::run(int frames)
{
    std::vector<int> frame;
    // Earlier frames are discarded but advance the filters; a count of zero returns an empty
    // vector.
    for (int i = 0; i < frames; ++i)
        frame = nextFrame();
    return frame;
}

int RtaProgramEmulator::scaleWord(double amplitude) const
{
    if (m_scaleDb.empty())
        return 0;
    // Silence has no logarithm; -1000 lies below the lowest possible entry, about -138.5 dB for
    // level 1.
    const double db = amplitude > 0.0 ? 20.0 * std::log10(amplitude) : -1000.0;
    if (db <= m_scaleDb.front())
        return m_scalePosition.front();
    for (size_t i = 1; i < m_scaleDb.size(); ++i) {
        if (db > m_scaleDb[i])
            continue;
        // Here db lies above the previous entry and not above this one, so the divisor is
        // positive. Between -20 dB at 100 and -10 dB at 200, -15 dB gives 150.
        const double t = (db - m_scaleDb[i - 1]) / (m_scaleDb[i] - m_scaleDb[i - 1]);
        return int(std::lround(m_scalePosition[i - 1] + t * (m_scalePosition[i] - m_scalePosition[i - 1])));
    }
    return m_scalePosition.back();
}

std::vector<int> RtaProgramEmulator::frameOf(const std::vector<int>& bandWords)
{
    std::vector<int> frame(FrameWords, 0);
    // Surplus words are ignored and absent ones stay zero.
    std::copy_n(bandWords.begin(), std::min(bandWords.size(), size_t(BandWords)), frame.begin() + BandOffset);
    return frame;
}
