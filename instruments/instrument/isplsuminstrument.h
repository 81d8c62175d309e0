#pragma once

class SplOutputData;

// What the loudness program hands an SPL sum instrument: the weighted mono sum it
// measures. The SPL sum instrument implements it; the program reaches the
// instrument's audio group by a cross cast to Instrument.
class ISplSumInstrument
{
public:
    virtual ~ISplSumInstrument() {}

    // Appends a sum value to the instrument's list; the value is not handed over.
    virtual void addSplOutputData(SplOutputData* data) = 0;
};
