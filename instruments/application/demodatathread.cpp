/*
 * Loads one wave per channel on its own thread and then serves samples at a shared play position.
 * run() creates the readers and publishes them through the loaded flag; until then getData gives
 * silence and nextSample holds the position at 0. The channels share one index, so they stay in
 * step.
 */
#include "demodatathread.h"

#include "application/debug.h"
#include "utility/wavereader.h"

#include <QDebug>

namespace {

// Relative to the working directory, one file per channel.
const char* const DemoWavePaths[DemoDataThread::ChannelCount] = {
    "../demowave/LP1_L.wav",
    "../demowave/LP1_R.wav",
    "../demowave/LP1_C.wav",
    "../demowave/LP1_LF.wav",
    "../demowave/LP1_Ls.wav",
    "../demowave/LP1_Rs.wav",
};

} // namespace

DemoDataThread::DemoDataThread(int divisor)
    : m_divisor(divisor)
{
    TRACE_FUNCTION();
    QThread::setTerminationEnabled(true);
}

DemoDataThread::~DemoDataThread()
{
    TRACE_FUNCTION();
    // run() may still be filling m_waves, so it must have ended before the readers are deleted.
    m_endMark.join(*this);
    for (WaveReader* wave : m_waves)
        delete wave;
}

void DemoDataThread::run()
{
    TRACE_FUNCTION();
    for (int channel = 0; channel < ChannelCount; ++channel)
        m_waves[channel] = new WaveReader(DemoWavePaths[channel], m_divisor);
    qDebug() << "waves loaded";
    m_wavesLoaded.store(true, std::memory_order_release);
    m_endMark.markEnded();
}

short DemoDataThread::getData(int channel) const
{
    TRACE_FUNCTION();
    if (!isWavesLoaded() || channel < 0 || channel >= ChannelCount)
        return 0;
    const WaveReader* wave = m_waves[channel];
    // A channel shorter than channel 0 falls silent at its end until the programme loops; the part
    // of a longer one beyond channel 0 is never reached.
    if (!wave->getData() || m_sampleIndex >= wave->getDataSize())
        return 0;
    return wave->getData()[m_sampleIndex];
}

void DemoDataThread::nextSample()
{
    TRACE_FUNCTION();
    const int channel0Size = isWavesLoaded() ? m_waves[0]->getDataSize() : 0;
    if (++m_sampleIndex >= channel0Size)
        m_sampleIndex = 0;
}
