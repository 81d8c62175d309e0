/*
 * Ties each measured value to the DSP controller's list for its whole lifetime and passes window
 * and peak-hold calls on to its two helper objects.
 */
#include "dsp/outputdata.h"

#include "dsp/dspcontroller.h"
#include "utility/scale.h"

#include <algorithm>

namespace {

// Host-computed bar values are positioned on a bar of this length.
constexpr int BarLength = 0x7fff;

} // namespace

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

void OutputData::resizeSamples(int n)
{
    m_samples.resize(n);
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

int OutputData::barValueOfDb(const Scale* scale, float db)
{
    if (!scale)
        return 0;
    // The position counts down from the top, so 0 gives 0x7FFFFF and the bottom, 32767, gives 255
    // rather than 0.
    const int fromTop = std::clamp(scale->getValueByDb(db, BarLength), 0, BarLength);
    return 0x7fffff - fromTop * 256;
}
