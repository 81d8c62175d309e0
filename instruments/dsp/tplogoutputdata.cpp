/*
 * Collects a true-peak maximum between two reads: update merges in each frame's loudest word, and
 * getTruePeak returns the level and restarts the maximum.
 */
#include "dsp/tplogoutputdata.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "dsp/tpmaxoutputdata.h"
#include "utility/fastlog.h"

TpLogOutputData::TpLogOutputData(AudioGroup* group)
    : m_group(group)
    , m_offset(TpMaxOutputData::truePeakOffset(group, group ? group->getLoudnessType() : nullptr))
{
    TRACE_FUNCTION();
}

void TpLogOutputData::update()
{
    int word = 0;
    if (!TpMaxOutputData::readFrameTruePeak(m_group, word))
        return;
    m_held = MaxOutputData::louder(m_held, word);
    m_truePeak = m_offset + numericToDbExt(m_held);
}

float TpLogOutputData::getTruePeak()
{
    // Only the held word restarts; a second read before the next update returns the same level.
    m_held = 1;
    return m_truePeak;
}
