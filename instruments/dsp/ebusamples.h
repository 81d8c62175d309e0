#pragma once

#include "dsp/slidingsum.h"
#include "dsp/sploutputdata.h"

#include <QList>

class Dsp;
class LoudnessType;

// The loudness program's per-frame block words (SplRxEbuSamples): word 0 the number of
// loudness blocks since the previous frame, words 2c + 1 and 2c + 2 the high and low
// 24-bit halves of program input c's energy summed over those blocks. The short-term
// loudness and the loudness source weight each channel's mean block energy over a window
// of frames with the standard's channel weighting; 2^39 is the energy of a full-scale block.
class EbuSamples
{
public:
    static constexpr float FullScaleEnergy = 549755813888.0f;

    // Adds this frame's block count to the block-count window and, through
    // addEnergy(channel, energy), which answers the channel window's new sum, each
    // channel's energy to its window. Answers the sum over the channels of the mean block
    // energy times the channel's weight. Null channels are skipped.
    template <typename AddEnergy>
    static float weightedEnergy(Dsp* program, LoudnessType* type, const QList<SplOutputData*>& channels,
                                SlidingSum<unsigned char>& blockCounts, AddEnergy addEnergy)
    {
        blockCounts.add((unsigned char)readBlockCount(program));
        float sum = 0.0f;
        for (int i = 0; i < channels.size(); ++i) {
            if (!channels[i])
                continue;
            const long long energySum = addEnergy(i, readEnergy(program, channels[i]->getDspDataIndex()));
            sum += weightedMean(energySum, blockCounts.getSum(), channelWeight(type, i));
        }
        return sum;
    }

    // One warning line when the standard weights fewer channels than there are.
    static void checkWeightings(const char* owner, LoudnessType* type, int channelCount);

private:
    // The new blocks of this frame, limited to 0 to 255: the block-count windows hold
    // 8 bits, and what a window adds it must remove again.
    static int readBlockCount(Dsp* program);
    // The energy of program input dataIndex; the halves are taken as 24-bit words, so
    // it is never negative.
    static long long readEnergy(Dsp* program, int dataIndex);
    // 10^((offset + weighting of channel i) / 10); a channel beyond the standard's list
    // counts with 0 dB plus the offset.
    static float channelWeight(LoudnessType* type, int channel);
    // Mean block energy times the weight; 0 without blocks.
    static float weightedMean(long long energySum, long long blockCountSum, float weight);
};
