#pragma once

#include <functional>
#include <vector>

class ScriptedHardwareDevice;

// Stands in for the line-up program on its core: takes the configuration words the
// host sent (six Goertzel coefficients, the samples of 50 ms and of one second) and
// turns six input channels into the program's result frames of 83 words, one per
// display frame. Per channel it measures over blocks of 50 ms the Goertzel level of
// each bin with the host's coefficient and the channel level (both as amplitudes in
// full-scale words), keeps the 64-bit sample clock, and at the block where 2 kHz
// appears reports the sample where the channel's sound began as its onset, with the
// polarity inverted when that first sample is negative.
class BlitsProgramEmulator
{
public:
    static constexpr int FrameWords = 83;
    // The analysis block's place in the frame.
    static constexpr int RxOffset = 10;
    static constexpr int FramesPerSecond = 30;
    static constexpr int Channels = 6;
    static constexpr int Bins = 6;
    static constexpr int ConfigWords = 9;

    using Input = std::function<double(int input, long long sample)>;

    // The last configuration sent to the program on that chip and core; false when
    // none was sent.
    bool configure(const ScriptedHardwareDevice& device, int chip, int core);
    void configure(const std::vector<int>& words);
    int blockSamples() const { return m_blockSamples; }
    int samplerate() const { return m_secondSamples; }
    int coefficient(int bin) const { return m_coefficients[bin]; }

    void setInput(Input input) { m_input = std::move(input); }
    // The clock of the next sample.
    void setClock(long long clock) { m_clock = clock; }
    long long clock() const { return m_clock; }

    // Runs one display frame of samples; the frame the program then delivers.
    std::vector<int> nextFrame();

    // Level word of the Goertzel filter with a coefficient word over the block.
    static int goertzelLevel(const std::vector<double>& block, int coefficient);
    static int amplitudeWord(double amplitude);

private:
    struct ChannelState
    {
        std::vector<double> block;
        int goertzel[Bins] = {};
        int level = 0;
        long long runStart = 0;
        bool inRun = false;
        bool runNegative = false;
        long long silentSamples = 0;
        bool twoKhz = false;
        long long onset = 0;
        bool inverted = false;
    };

    void takeSample(ChannelState& state, double value);
    void closeBlock(ChannelState& state);

    int m_coefficients[Bins] = {};
    int m_blockSamples = 0;
    int m_secondSamples = 0;
    Input m_input;
    long long m_clock = 0;
    int m_frames = 0;
    ChannelState m_channels[Channels];
};
