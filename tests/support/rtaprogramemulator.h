#pragma once

#include <functional>
#include <vector>

class ScriptedHardwareDevice;

// Stands in for the analyser program on its core. It reads exactly the words the host
// sent to that core (mode flags, level scale, down-mix with the reference, band-filter
// table, averaging block) and turns the input channels at the device's sample rate
// into result frames of 77 words, one per display frame:
// - the input channels are mixed by their down-mix gains (0x200000 is 1) and scaled
//   by the reference (0x100000 is 1); in range LF the mix is first decimated by four;
// - the mix runs through the table's decimation chain (its low-pass sections, then
//   every fourth sample) and each band through its sections at its stage;
// - each band's power is smoothed by the first-order low-pass of the averaging block
//   at its stage's rate (stages beyond the fifth use the fifth);
// - with every smoothed sample the shown power falls by the release factor unless
//   the smoothed power is higher;
// - the level (the amplitude of a sine of that power; a full-scale sine is 0 dBFS) is
//   mapped onto the scale table, linear in dB between its entries: the bottom entry
//   is 0, the top entry 0x7FFFFF.
// Weighting filters and rates above 60 kHz are not emulated.
class RtaProgramEmulator
{
public:
    static constexpr int FrameWords = 77;
    // The band block "RtaRxRtaData" in the frame.
    static constexpr int BandOffset = 10;
    static constexpr int BandWords = 62;
    static constexpr int FramesPerSecond = 30;
    static constexpr int Channels = 16;

    using Input = std::function<double(int channel, long long sample)>;

    RtaProgramEmulator();
    ~RtaProgramEmulator();
    RtaProgramEmulator(const RtaProgramEmulator&) = delete;
    RtaProgramEmulator& operator=(const RtaProgramEmulator&) = delete;

    // The last block of every write command the host sent to that chip and core, and
    // the device's sample rate; false when a block is missing or the rate is not
    // positive. The bands start silent.
    bool configure(ScriptedHardwareDevice& device, int chip, int core);
    void setInput(Input input);
    // Runs one display frame of samples; the frame the program then delivers.
    std::vector<int> nextFrame();
    // Runs the frames; the last one.
    std::vector<int> run(int frames);

    int samplerate() const { return m_samplerate; }
    int modeFlags() const { return m_flags; }
    long long clock() const { return m_clock; }
    // The band word of a level, by the scale table sent.
    int scaleWord(double amplitude) const;

    // A result frame carrying the band words at the band block; the rest 0.
    static std::vector<int> frameOf(const std::vector<int>& bandWords);

private:
    struct Section
    {
        double b[3];
        double a[3];
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        double run(double x);
    };
    struct Band
    {
        int outputWord = 0;
        int level = 0;
        std::vector<Section> sections;
        double power = 0;
        double previousPower = 0;
        double smoothed = 0;
        double shown = 0;
    };
    struct Stage
    {
        std::vector<Section> lowpass;
        int phase = 0;
        // Bands filtered at this stage's rate, and those smoothed at it.
        std::vector<Band*> filtered;
        std::vector<Band*> smoothed;
    };

    bool takeFilterTable(const std::vector<int>& words);
    void takeAveraging(const std::vector<int>& words);
    void takeSample(double value);
    void smooth(int level);

    int m_samplerate = 0;
    int m_flags = 0;
    double m_gain[Channels] = {};
    double m_reference = 1.0;
    // Smoothing stages: b and a of S = b (p + p') + a S'.
    double m_smoothB[5] = {};
    double m_smoothA[5] = {};
    double m_release = 0.0;
    // Level and position of each scale entry, in dB and 0 ... 0x7FFFFF.
    std::vector<double> m_scaleDb;
    std::vector<int> m_scalePosition;
    std::vector<Stage> m_stages;
    std::vector<Band> m_bands;
    Input m_input;
    long long m_clock = 0;
    int m_frames = 0;
};
