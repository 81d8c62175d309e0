/*
 * Passes the short-term numeric to hold while running; the source has to be updated first.
 */
#include "dsp/smaxoutputdata.h"

#include "dsp/shortoutputdata.h"

SMaxOutputData::SMaxOutputData(ShortOutputData* source)
    : m_source(source)
{
}

void SMaxOutputData::update()
{
    if (isRunning() && m_source)
        hold(m_source->getDataNum());
}
