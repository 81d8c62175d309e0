/*
 * Forwards to the feeder's own steps and members, so that a caller can run prepare() once and then
 * runPass() as often as needed, reading the demo data in between.
 */
#include "audiotransferthreadaccess.h"

#include "application/audiotransferthread.h"

void AudioTransferThreadAccess::prepare(AudioTransferThread& feeder)
{
    feeder.prepareFeed();
}

void AudioTransferThreadAccess::runPass(AudioTransferThread& feeder)
{
    feeder.feedPass();
}

DemoDataThread* AudioTransferThreadAccess::demoDataA(const AudioTransferThread& feeder)
{
    return feeder.m_demoDataA;
}

DemoDataThread* AudioTransferThreadAccess::demoDataB(const AudioTransferThread& feeder)
{
    return feeder.m_demoDataB;
}
