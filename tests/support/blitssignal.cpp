/*
 * Computes each input sample on demand from a list of tones, with nothing rendered in advance.
 * Tones are stored in samples on generator channels; wiring, delay and inversion apply only when
 * sample() reads them, so they can change after the tones are added.
 */
#include "blitssignal.h"

#include <cmath>

BlitsSignal::BlitsSignal(int samplerate)
    : m_samplerate(samplerate)
{
}

long long BlitsSignal::samplesAt(double ms) const
{
    return std::llround(ms * m_samplerate / 1000.0);
}

void BlitsSignal::addTone(int channel, double frequency, double levelDbfs, double startMs, double lengthMs)
{
    const long long start = samplesAt(startMs);
    // Levels become linear amplitudes, -20 dBFS being 0.1. The end is exclusive.
    m_tones.push_back({channel, frequency, std::pow(10.0, levelDbfs / 20.0), start, start + samplesAt(lengthMs)});
}

double BlitsSignal::addLineUpSequence(double startMs)
{
    static const double Frequencies[Channels] = {880.0, 880.0, 1320.0, 82.5, 660.0, 660.0};
    double ms = startMs;
    for (int channel = 0; channel < Channels; ++channel) {
        addTone(channel, Frequencies[channel], BurstDbfs, ms, BurstMs);
        // Six steps of 650 ms put the 2 kHz 3900 ms after the start.
        ms += BurstMs + GapMs;
    }
    for (int channel = 0; channel < Channels; ++channel)
        addTone(channel, 2000.0, TwoKhzDbfs, ms, TwoKhzMs);
    return ms + TwoKhzMs;
}

double BlitsSignal::sample(int input, long long n) const
{
    const int channel = m_wiring[input];
    // A positive delay looks back in time, so the input hears the tone later.
    const long long at = n - m_delays[input];
    double value = 0.0;
    for (const Tone& tone : m_tones) {
        if (tone.channel != channel || at < tone.start || at >= tone.end)
            continue;
        value += tone.amplitude * std::sin(2.0 * M_PI * tone.frequency * double(at - tone.start) / m_samplerate);
    }
    return m_inverted[input] ? -value : value;
}
