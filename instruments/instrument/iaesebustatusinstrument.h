#pragma once

class PpmDsp;

// What the level program hands the AES/EBU status instrument: the program whose
// channel-status words it reads. The status instrument implements it.
class IAesEbuStatusInstrument
{
public:
    virtual ~IAesEbuStatusInstrument() {}

    virtual void setPpmDsp(PpmDsp* dsp) = 0;
};
