#pragma once

// Smallest form of the output data until the real class replaces it: no value, no peak hold.

// A measured value that a DSP program hands to instruments.
class OutputData
{
public:
    virtual ~OutputData() {}

    virtual int getDataNum() { return 0; }
    virtual void updatePeakHold() {}
    virtual void resetPeakHold() {}
};
