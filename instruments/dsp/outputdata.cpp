#include "dsp/outputdata.h"

#include "dsp/dspcontroller.h"

OutputData::OutputData()
{
    g_dspController.addOutputData(this);
}

OutputData::~OutputData()
{
    g_dspController.removeOutputData(this);
}

void OutputData::initSamples(int n)
{
    m_samples.init(n);
}

void OutputData::updateSamples(long long v)
{
    m_samples.add(v);
}

void OutputData::resetSamples()
{
    m_samples.reset();
}

void OutputData::updatePeakHold()
{
    m_peakHold.update(getDataNum());
}
