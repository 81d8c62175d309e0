/*
 * Holds the highest numeric level word for a number of frames taken from PeakHoldCalculator, so
 * numbers and bars share one hold length.
 */
#include "instrumentview/numericpeakhold.h"

#include "application/debug.h"
#include "instrumentview/peakholdcalculator.h"
#include "utility/fastlog.h"

NumericPeakHold::NumericPeakHold()
{
    TRACE_FUNCTION();
    reset();
    holdTime = PeakholdFallbackTimeOff;
}

void NumericPeakHold::reset()
{
    TRACE_FUNCTION();
    heldValue = 0;
    counter = 0;
}

void NumericPeakHold::update(int word)
{
    if (holdTime == PeakholdFallbackTimeOff) {
        heldValue = word;
    } else if (dspComplement(word) >= dspComplement(heldValue)) {
        heldValue = word;
        counter = PeakHoldCalculator::calculatePeakholdCounter(holdTime);
    } else if (counter != 0 || holdTime == PeakholdFallbackTimeManualReset) {
        // A manual hold never ends, so its counter stops at 0 instead of running on.
        if (counter > 0)
            --counter;
    } else {
        // The hold has run out: the word drops at once to the current one, and the counter stays 0
        // until a word reaches the held level again.
        heldValue = word;
    }
}
