#pragma once

class PpmDsp;

// What the level program hands a stereo correlator instrument: the program and the
// correlator whose words it reads. The correlator instrument implements it; the
// program reaches the instrument's audio group by a cross cast to Instrument.
class IMulticorrelatorInstrument
{
public:
    virtual ~IMulticorrelatorInstrument() {}

    virtual void setPpmDsp(PpmDsp* dsp) = 0;
    virtual void setStereoCorrelatorIndex(int index) = 0;
};
