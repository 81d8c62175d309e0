#pragma once

class IntListAttribute;
class SplDsp;
class SplOutputData;

// What the loudness program asks of a dialnorm instrument and hands it: the channels
// its Leq sum takes, then the sum's value, the program and the sum's index for its
// control words. The dialnorm instrument implements it; the program reaches the
// instrument's audio group by a cross cast to Instrument.
class IDialnormInstrument
{
public:
    virtual ~IDialnormInstrument() {}

    // The setting that holds the selected channel numbers.
    virtual IntListAttribute* getSelectedChannelsAttribute() = 0;
    // Neither the value nor the program is handed over.
    virtual void setDialnormOutputData(SplOutputData* data) = 0;
    virtual void setSplDsp(SplDsp* dsp) = 0;
    virtual void setDialnormGroupIndex(int index) = 0;
};
