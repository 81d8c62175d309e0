#pragma once

#include <QList>
#include <QMetaType>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

// A reference loudness measurement for synthesised test programmes: 1 kHz sines at
// 48 kHz through the two K-weighting stages for 48 kHz, 400 ms blocks every 100 ms and
// 3 s short-term values with the channel weights 1.0 (L, R, C) and 1.41 (Ls, Rs).
// A programme is a list of segments of steady sines; the K-weighted power of a steady
// sine is measured once over one period and the window powers are formed from it.
namespace LoudnessReference {

constexpr int SampleRate = 48000;
constexpr int SineHz = 1000;
constexpr int BlockSamples = SampleRate * 4 / 10;
constexpr int HopSamples = SampleRate / 10;
constexpr int ShortTermSamples = SampleRate * 3;
constexpr int Channels = 5;
constexpr float Silent = -std::numeric_limits<float>::infinity();

// Peak levels in dBFS of L, R, C, Ls, Rs; Silent for a channel without signal.
struct Segment
{
    double seconds = 0.0;
    float dbfs[Channels] = {Silent, Silent, Silent, Silent, Silent};
};

inline Segment stereo(double seconds, float dbfs)
{
    Segment segment;
    segment.seconds = seconds;
    segment.dbfs[0] = dbfs;
    segment.dbfs[1] = dbfs;
    return segment;
}

inline Segment silence(double seconds)
{
    Segment segment;
    segment.seconds = seconds;
    return segment;
}

// Direct form I: y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2.
class Biquad
{
public:
    Biquad(double b0, double b1, double b2, double a1, double a2)
        : m_b0(b0), m_b1(b1), m_b2(b2), m_a1(a1), m_a2(a2)
    {
    }

    double process(double x)
    {
        const double y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
        m_x2 = m_x1;
        m_x1 = x;
        m_y2 = m_y1;
        m_y1 = y;
        return y;
    }

private:
    double m_b0, m_b1, m_b2, m_a1, m_a2;
    double m_x1 = 0.0, m_x2 = 0.0, m_y1 = 0.0, m_y2 = 0.0;
};

// The two K-weighting stages that BS.1770 publishes for 48 kHz, as b0, b1, b2, a1, a2.
constexpr double ShelvingStage48[5] = {1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241,
                                       0.73248077421585};
constexpr double HighPassStage48[5] = {1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};

// Mean square of a full-scale 1 kHz sine after both K-weighting stages, over one
// period once the filters have settled.
inline double kWeightedSinePower()
{
    const double* s = ShelvingStage48;
    const double* h = HighPassStage48;
    Biquad shelving(s[0], s[1], s[2], s[3], s[4]);
    Biquad highPass(h[0], h[1], h[2], h[3], h[4]);
    const int period = SampleRate / SineHz;
    const int settle = SampleRate / 5;
    double sum = 0.0;
    for (int n = 0; n < settle + period; ++n) {
        const double x = std::sin(2.0 * M_PI * SineHz * n / SampleRate);
        const double y = highPass.process(shelving.process(x));
        if (n >= settle)
            sum += y * y;
    }
    return sum / period;
}

inline double lufsOfPower(double power)
{
    return -0.691 + 10.0 * std::log10(power);
}

// Both channels at the level that gives the programme loudness in LUFS.
inline Segment stereoAtLufs(double seconds, double lufs)
{
    static const double sinePower = kWeightedSinePower();
    const double channelPower = std::pow(10.0, (lufs + 0.691) / 10.0) / 2.0;
    return stereo(seconds, float(10.0 * std::log10(channelPower / sinePower)));
}

// The block word the DSP hands on: the loudness as an amplitude ratio of full scale.
inline int wordOf(double lufs)
{
    return int(std::trunc(8388607.0 * std::pow(10.0, lufs / 20.0)));
}

class Programme
{
public:
    explicit Programme(const QList<Segment>& segments)
    {
        static const double weights[Channels] = {1.0, 1.0, 1.0, 1.41, 1.41};
        static const double sinePower = kWeightedSinePower();
        long long start = 0;
        for (const Segment& segment : segments) {
            double power = 0.0;
            for (int c = 0; c < Channels; ++c)
                power += weights[c] * std::pow(10.0, double(segment.dbfs[c]) / 10.0) * sinePower;
            m_starts.push_back(start);
            m_powers.push_back(power);
            start += std::llround(segment.seconds * SampleRate);
        }
        m_length = start;
    }

    long long lengthSamples() const { return m_length; }

    // Blocks that end within the programme.
    int blockCount() const { return m_length < BlockSamples ? 0 : int((m_length - BlockSamples) / HopSamples) + 1; }
    double blockLoudness(int block) const
    {
        const long long begin = static_cast<long long>(block) * HopSamples;
        return lufsOfPower(meanPower(begin, begin + BlockSamples));
    }

    // The newest short-term value at a sample time: its 3 s end on the 100 ms grid.
    double shortTermAt(long long sample) const
    {
        const long long end = sample / HopSamples * HopSamples;
        return lufsOfPower(meanPower(end - ShortTermSamples, end));
    }

    // Weighted mean square over [begin, end); nothing before the start or after the end.
    double meanPower(long long begin, long long end) const
    {
        double energy = 0.0;
        for (size_t i = 0; i < m_starts.size(); ++i) {
            const long long segmentEnd = i + 1 < m_starts.size() ? m_starts[i + 1] : m_length;
            const long long overlap = std::min(end, segmentEnd) - std::max(begin, m_starts[i]);
            if (overlap > 0)
                energy += m_powers[i] * double(overlap);
        }
        return energy / double(end - begin);
    }

private:
    std::vector<long long> m_starts;
    std::vector<double> m_powers;
    long long m_length = 0;
};

// The loudness range rule of the published method: short-term values at or above
// -70 LUFS, then those at or above 20 LU below their energy mean; the distance between
// the 10th and the 95th percentile of what remains.
inline double tech3342Range(const std::vector<double>& shortTerm)
{
    std::vector<double> gated;
    double energy = 0.0;
    for (double value : shortTerm) {
        if (value >= -70.0) {
            gated.push_back(value);
            energy += std::pow(10.0, value / 10.0);
        }
    }
    if (gated.empty())
        return 0.0;
    const double relativeGate = 10.0 * std::log10(energy / double(gated.size())) - 20.0;
    std::vector<double> kept;
    for (double value : gated) {
        if (value >= relativeGate)
            kept.push_back(value);
    }
    std::sort(kept.begin(), kept.end());
    const auto percentile = [&kept](double p) { return kept[size_t(std::lround(double(kept.size() - 1) * p))]; };
    return percentile(0.95) - percentile(0.10);
}

} // namespace LoudnessReference

Q_DECLARE_METATYPE(LoudnessReference::Segment)
