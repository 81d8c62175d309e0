#pragma once

#include "instrument/programmeterdefines.h"

// Pixels lit on a bar of the given length by a 24-bit bar value (0x7FFFFF is the full
// length), truncated; values outside the range give lengths outside the bar, which
// the callers clamp.
int barLevelPixels(int length, int value);

// The peak of a bar in pixels, held for the fall-back time and then following the
// level down. Time is counted in frames: update runs once per frame. GUI thread only.
class PeakHoldCalculator
{
public:
    PeakHoldCalculator();

    void setPeakholdFallbackTime(PeakholdFallbackTime time) { fallbackTime = time; }
    // The bar length in pixels onto which levels are mapped.
    void setHeight(int value) { height = value; }
    // The DSP holds the level itself: the pixels follow the level, the numeric is held.
    void setUseDsp(bool value) { useDsp = value; }

    // One frame: level is the bar value, numeric the level word that came with it.
    void update(int level, int numeric);
    // Forgets the peak: the next level of 0 or more is a new one.
    void reset();

    // Distance of the peak from the bar's far end (top or right).
    int getPeakHoldPixelPosition() const { return pixelPosition; }
    // Length of the peak from the bar's start.
    int getPeakHoldPixelLevel() const { return pixelLevel; }
    int getPeakHoldNum() const { return heldNumeric; }

    static int convertToSeconds(PeakholdFallbackTime time);
    // The frames a peak stays: the time's seconds at the measured frame rate g_fpsi.
    static int calculatePeakholdCounter(PeakholdFallbackTime time);

private:
    PeakholdFallbackTime fallbackTime = PeakholdFallbackTime1;
    int pixelLevel = 0;
    int pixelPosition = 0;
    int heldNumeric = 0;
    int heldLevel = 0;
    // Frames the peak still stays; never below 0.
    int counter = 0;
    int height = 0;
    bool useDsp = false;
};
