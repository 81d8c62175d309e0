#pragma once

#include <QList>

class Dsp;
class LoudnessType;

// The loudness program's per-frame block words (SplRxEbuSamples): word 0 the number of
// loudness blocks since the previous frame, words 2c + 1 and 2c + 2 the high and low
// 24-bit halves of program input c's energy summed over those blocks. The short-term
// loudness and the loudness source weight each channel's mean block energy with the
// standard's channel weighting; 2^39 is the energy of a full-scale block.
class EbuSamples
{
public:
    static constexpr float FullScaleEnergy = 549755813888.0f;

    // The new blocks of this frame, limited to 0 to 255: the block-count windows hold
    // 8 bits, and what a window adds it must remove again.
    static int readBlockCount(Dsp* program);
    // The energy of program input dataIndex; the halves are taken as 24-bit words, so
    // it is never negative.
    static long long readEnergy(Dsp* program, int dataIndex);
    // The linear weight of channel i: 10^((offset + weighting i) / 10). A channel
    // beyond the list counts with 0 dB plus the offset.
    static float channelWeight(const QList<float>& weightingsDb, float offsetDb, int channel);
    // Mean block energy times the weight; 0 without blocks.
    static float weightedMean(long long energySum, long long blockCountSum, float weight);
    // One warning line when the standard weights fewer channels than there are.
    static void checkWeightings(const char* owner, LoudnessType* type, int channelCount);
};
