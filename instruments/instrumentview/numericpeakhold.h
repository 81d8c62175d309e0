#pragma once

#include "instrument/programmeterdefines.h"

// The peak of a numeric level word, held for the hold time; words are compared in
// level order, so a word above full scale (bit 23 set) beats any word below it.
// Time is counted in frames: update runs once per frame. GUI thread only.
class NumericPeakHold
{
public:
    NumericPeakHold();

    // Clears the held word and the counter; the hold time stays.
    void reset();
    // Off copies every word.
    void setPeakHoldTime(PeakholdFallbackTime time) { holdTime = time; }
    PeakholdFallbackTime getPeakHoldTime() const { return holdTime; }
    void update(int word);

    int getValue() const { return heldValue; }

private:
    int heldValue = 0;
    // Frames the word still stays; never below 0.
    int counter = 0;
    PeakholdFallbackTime holdTime = PeakholdFallbackTimeOff;
};
