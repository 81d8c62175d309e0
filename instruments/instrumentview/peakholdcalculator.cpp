/*
 * Converts bar levels to pixels and keeps the highest level for a time counted in frames. Each
 * update takes the level as a new peak and restarts the counter, counts a running hold down, or
 * follows the level, and finally clamps the pixels to the bar.
 */
#include "instrumentview/peakholdcalculator.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "utility/saturatedint.h"

#include <algorithm>

int barLevelPixels(int length, int value)
{
    return saturatedTruncation(float(length) * (float(value) / 8388607.0f));
}

PeakHoldCalculator::PeakHoldCalculator()
{
    TRACE_FUNCTION();
    reset();
}

void PeakHoldCalculator::update(int level, int numeric)
{
    const int h = height;
    const int l = barLevelPixels(h, level);
    // Widened: a level far above full scale must not overflow the difference.
    int p = saturatedToInt((long long)h - l);
    // With a height of 200, level 0 gives 200 and is cut to 199, while full scale gives 0 and is
    // raised to 1.
    if (p >= h - 1)
        p = h - 1;
    if (p <= 0)
        p = 1;

    if (level >= heldLevel) {
        pixelPosition = p;
        heldNumeric = numeric;
        heldLevel = level;
        counter = calculatePeakholdCounter(fallbackTime);
        pixelLevel = l;
    } else if (counter != 0 || fallbackTime == PeakholdFallbackTimeManualReset) {
        // A manual hold never ends, so its counter stops at 0 instead of running on.
        if (counter > 0)
            --counter;
    } else {
        pixelPosition = p;
        heldNumeric = numeric;
        heldLevel = level;
        pixelLevel = l;
    }

    if (useDsp) {
        pixelPosition = p;
        pixelLevel = l;
    }

    // Also covers a peak held from before the height was reduced. At height 0 the upper bound is
    // -1 and the outer maximum yields 0.
    pixelPosition = std::max(0, std::min(pixelPosition, h - 1));
    pixelLevel = std::max(0, std::min(pixelLevel, h - 1));
}

void PeakHoldCalculator::reset()
{
    TRACE_FUNCTION();
    pixelPosition = height;
    counter = 0;
    heldLevel = 0;
}

int PeakHoldCalculator::convertToSeconds(PeakholdFallbackTime time)
{
    switch (time) {
    case PeakholdFallbackTime2:
        return 2;
    case PeakholdFallbackTime4:
        return 4;
    case PeakholdFallbackTime10:
        return 10;
    case PeakholdFallbackTime20:
        return 20;
    case PeakholdFallbackTime30:
        return 30;
    // One second, also for the off and manual settings, which have no length of their own.
    default:
        return 1;
    }
}

int PeakHoldCalculator::calculatePeakholdCounter(PeakholdFallbackTime time)
{
    // 10 seconds at 50 frames per second give 500 frames; a negative rate counts as 0.
    const long long frames = (long long)convertToSeconds(time) * std::max(0, g_fpsi);
    return saturatedToInt(frames);
}
