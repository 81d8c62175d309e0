#pragma once

#include "loudnessfixture.h"
#include "loudnessreference.h"

#include "config/loudnesstype/loudnessloudnesstype.h"

#include <algorithm>
#include <cmath>

// A programme's stereo channels as the loudness program hands them on, frame by frame at
// a frame rate: each short block's K-weighted energy of one channel, scaled so that the
// standard's weighting and offset bring a full-scale block to 2^39 with the -0.691 dB of
// the published method, and the newest 400 ms block as the momentary block word.
class ProgrammeWords
{
public:
    // The loudness program's short blocks in these tests: 10 ms.
    static constexpr int ShortBlockSamples = LoudnessReference::SampleRate / 100;

    ProgrammeWords(const LoudnessReference::Programme& programme, LoudnessLoudnessType* type,
                   double framesPerSecond = 60.0)
        : m_programme(programme)
        , m_framesPerSecond(framesPerSecond)
    {
        const double offsetDb = type->getChannelWeightingOffset();
        for (int c = 0; c < 2; ++c) {
            const double weightDb = offsetDb + type->getChannelWeightings()->value(c);
            m_scale[c] = std::pow(2.0, 39.0) * std::pow(10.0, -0.0691) / std::pow(10.0, weightDb / 10.0);
        }
    }

    // The sample at which a frame ends.
    long long frameEnd(int frame) const
    {
        return std::llround(double(frame + 1) * LoudnessReference::SampleRate / m_framesPerSecond);
    }
    // The frames that end within the programme.
    int frameCount() const
    {
        int frames = 0;
        while (frameEnd(frames) <= m_programme.lengthSamples())
            ++frames;
        return frames;
    }
    // Short blocks completed by the end of a frame.
    long long blocksBy(int frame) const { return frame < 0 ? 0 : frameEnd(frame) / ShortBlockSamples; }

    void write(LoudnessFixture& fixture, int frame) const
    {
        const long long first = blocksBy(frame - 1);
        const long long end = blocksBy(frame);
        fixture.setBlockCount(int(end - first));
        for (int c = 0; c < 2; ++c) {
            long long energy = 0;
            for (long long b = first; b < end; ++b)
                energy += std::llround(m_scale[c] * channelPower(b * ShortBlockSamples, (b + 1) * ShortBlockSamples));
            fixture.setEnergy(c, energy);
        }
        const long long sample = frameEnd(frame);
        // The newest 400 ms block that has ended.
        const int block = int((sample - LoudnessReference::BlockSamples) / LoudnessReference::HopSamples);
        fixture.setBlockWord(sample < LoudnessReference::BlockSamples
                                 ? 0
                                 : LoudnessReference::wordOf(m_programme.blockLoudness(block)));
    }

    // The loudness over the short blocks that windows of n frames hold at a frame.
    double shortTermAt(int frame, int window) const
    {
        const long long begin = blocksBy(std::max(0, frame - (window - 2)) - 1) * ShortBlockSamples;
        const long long end = blocksBy(frame) * ShortBlockSamples;
        return LoudnessReference::lufsOfPower(m_programme.meanPower(begin, end));
    }

private:
    // Both channels carry the same sine, weighted 1.0 each.
    double channelPower(long long begin, long long end) const { return m_programme.meanPower(begin, end) / 2.0; }

    const LoudnessReference::Programme& m_programme;
    double m_framesPerSecond;
    double m_scale[2];
};
