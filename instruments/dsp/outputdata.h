#pragma once

// A measured value that a DSP program hands to instruments. Stand-in until the DSP
// programs exist: no value and peak hold that holds nothing.
class OutputData
{
public:
    virtual ~OutputData() {}

    virtual int getDataNum() { return 0; }
    virtual void updatePeakHold() {}
    virtual void resetPeakHold() {}
};
