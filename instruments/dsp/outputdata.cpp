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
    m_sampleSum = 0;
}

void OutputData::updateSamples(long long v)
{
    m_samples.write(v);
    m_sampleSum += v;
    if (m_samples.getSize() > 0 && m_samples.getFilled() == m_samples.getSize())
        m_sampleSum -= m_samples.read();
}

void OutputData::resetSamples()
{
    m_sampleSum = 0;
    m_samples.reset();
}

void OutputData::updatePeakHold()
{
    m_peakHold.update(getDataNum());
}
