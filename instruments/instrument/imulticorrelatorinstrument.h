#pragma once

class McDsp;
class PpmDsp;

// What the programs hand a correlator instrument: the level program and the stereo
// correlator whose words it reads, or the multichannel correlator program and its
// correlator group. The correlator instrument implements it; the
// program reaches the instrument's audio group by a cross cast to Instrument.
class IMulticorrelatorInstrument
{
public:
    virtual ~IMulticorrelatorInstrument() {}

    virtual void setPpmDsp(PpmDsp* dsp) = 0;
    virtual void setStereoCorrelatorIndex(int index) = 0;
    virtual void setMcInfo(McDsp* dsp, int group) = 0;
};
