#pragma once

#include "dsp/outputdata.h"

class Dsp;
class Instrument;

// A value read straight from a DSP program's result frame: one word of the bar
// command's and of the numeric command's blocks.
class DspOutputData : public OutputData
{
public:
    // dataIndex is the program channel; audioGroupIndex the channel inside its audio
    // group, -1 for a group sum. Program and instrument are not owned; either may be null.
    DspOutputData(Dsp* dsp, int barCommand, int numCommand, int dataIndex, int audioGroupIndex,
                  Instrument* instrument);

    int getData() override;
    int getDataNum() override;
    // Another command's word of the same channel.
    int getData(int command);

    Dsp* getDsp() const { return m_dsp; }
    int getDspDataIndex() const { return m_dataIndex; }
    int getAudioGroupIndex() const { return m_audioGroupIndex; }
    Instrument* getInstrument() const { return m_instrument; }
    void setInstrument(Instrument* instrument) { m_instrument = instrument; }

private:
    Dsp* m_dsp;
    int m_barCommand;
    int m_numCommand;
    int m_dataIndex;
    int m_audioGroupIndex;
    Instrument* m_instrument;
};
