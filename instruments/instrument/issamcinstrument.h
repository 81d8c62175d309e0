#pragma once

class SplDsp;
enum MomentaryIntegrationTime : int;

// What the loudness program asks of a correlator or surround analyser instrument and
// hands it: its detector's averaging time, then the program and the first program
// channel of its group. The analyser instruments implement it; the program reaches
// the instrument's audio group by a cross cast to Instrument.
class ISsaMcInstrument
{
public:
    virtual ~ISsaMcInstrument() {}

    virtual MomentaryIntegrationTime getDetector() = 0;
    // The program is not handed over.
    virtual void setSplInfo(SplDsp* dsp, int channel) = 0;
};
