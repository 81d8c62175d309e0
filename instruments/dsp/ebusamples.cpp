/*
 * Turns the raw words of a loudness frame into block counts, energies and linear weights, which
 * weightedEnergy combines over its sliding windows.
 */
#include "dsp/ebusamples.h"

#include "config/loudnesstype/loudnesstype.h"
#include "dsp/spldsp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int MaxBlockCount = 255;
constexpr long long WordMask = 0xffffff;

} // namespace

int EbuSamples::readBlockCount(Dsp* program)
{
    return std::clamp(program->getData(SplRxEbuSamples, 0), 0, MaxBlockCount);
}

long long EbuSamples::readEnergy(Dsp* program, int dataIndex)
{
    // Both words are masked before joining, since a sign-extended low word would otherwise set
    // every bit of the high half. High 1 and low 2 give 16777218.
    const long long high = program->getData(SplRxEbuSamples, 2 * dataIndex + 1) & WordMask;
    const long long low = program->getData(SplRxEbuSamples, 2 * dataIndex + 2) & WordMask;
    return (high << 24) | low;
}

float EbuSamples::channelWeight(LoudnessType* type, int channel)
{
    const QList<float>& weightingsDb = *type->getChannelWeightings();
    const float weightingDb = channel < weightingsDb.size() ? weightingsDb[channel] : 0.0f;
    return powf(10.0f, (type->getChannelWeightingOffset() + weightingDb) / 10.0f);
}

float EbuSamples::weightedMean(long long energySum, long long blockCountSum, float weight)
{
    if (blockCountSum <= 0)
        return 0.0f;
    // The division is between integers, so the fraction of the mean is lost before weighting: an
    // energy sum of 7 over 2 blocks counts as 3.
    return float(energySum / blockCountSum) * weight;
}

void EbuSamples::checkWeightings(const char* owner, LoudnessType* type, int channelCount)
{
    if (!type)
        return;
    const int weightings = type->getChannelWeightings()->size();
    if (weightings < channelCount)
        printf("----warning: %s: %i channel weightings for %i channels, the others count with 0 dB\n", owner,
               weightings, channelCount);
}
