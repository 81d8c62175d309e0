/*
 * While running, offers the source's current level word to the held maximum at each update.
 */
#include "dsp/mmaxoutputdata.h"

#include "dsp/sploutputdata.h"

MMaxOutputData::MMaxOutputData(SplOutputData* source)
    : m_source(source)
{
}

void MMaxOutputData::update()
{
    if (isRunning() && m_source)
        hold(m_source->getDataNum());
}
