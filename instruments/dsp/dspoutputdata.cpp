/*
 * Reads one channel's word from a program; the bar and numeric getters differ only in the command
 * they pass on.
 */
#include "dsp/dspoutputdata.h"

#include "dsp/dsp.h"

DspOutputData::DspOutputData(Dsp* dsp, int barCommand, int numCommand, int dataIndex, int audioGroupIndex,
                             Instrument* instrument)
    : m_dsp(dsp)
    , m_barCommand(barCommand)
    , m_numCommand(numCommand)
    , m_dataIndex(dataIndex)
    , m_audioGroupIndex(audioGroupIndex)
    , m_instrument(instrument)
{
}

int DspOutputData::getData()
{
    return getData(m_barCommand);
}

int DspOutputData::getDataNum()
{
    return getData(m_numCommand);
}

int DspOutputData::getData(int command)
{
    // Without a program the result is 0, which callers cannot tell from a real 0.
    return m_dsp ? m_dsp->getData(command, m_dataIndex) : 0;
}
