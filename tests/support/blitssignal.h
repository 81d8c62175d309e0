#pragma once

#include <vector>

// Six synthesised input channels: sine tones on generator channels and the wiring
// from the generator to the inputs, which may swap, delay or invert a channel. Every
// tone starts at phase 0, so its first sample is 0 and the next one has its sign.
class BlitsSignal
{
public:
    static constexpr int Channels = 6;
    // The line-up sequence: one burst per generator channel, then 2 kHz on all of them.
    static constexpr double BurstMs = 500.0;
    static constexpr double GapMs = 150.0;
    static constexpr double BurstDbfs = -18.0;
    static constexpr double TwoKhzMs = 800.0;
    static constexpr double TwoKhzDbfs = -24.0;

    explicit BlitsSignal(int samplerate);

    int samplerate() const { return m_samplerate; }
    // A tone on one generator channel from startMs for lengthMs.
    void addTone(int channel, double frequency, double levelDbfs, double startMs, double lengthMs);
    // Bursts of 880, 880, 1320, 82.5, 660 and 660 Hz on generator channels 0 to 5 in
    // turn, then 2 kHz on all six; the end of the sequence in ms.
    double addLineUpSequence(double startMs);
    // Input `input` carries generator channel `channel` (by default its own).
    void setWiring(int input, int channel) { m_wiring[input] = channel; }
    void setDelaySamples(int input, int samples) { m_delays[input] = samples; }
    void setInverted(int input, bool inverted) { m_inverted[input] = inverted; }

    // The input's sample n as a full-scale fraction.
    double sample(int input, long long n) const;

private:
    struct Tone
    {
        int channel;
        double frequency;
        double amplitude;
        long long start;
        long long end;
    };

    long long samplesAt(double ms) const;

    int m_samplerate;
    std::vector<Tone> m_tones;
    int m_wiring[Channels] = {0, 1, 2, 3, 4, 5};
    int m_delays[Channels] = {};
    bool m_inverted[Channels] = {};
};
