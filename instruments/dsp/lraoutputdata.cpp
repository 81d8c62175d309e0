/*
 * Feeds the group's current short-term level to a loudness-range calculator on each update while
 * running, and takes every reading from that calculator. Stopping freezes the histogram with its
 * results, so a later start continues the same measurement; reset is what empties it.
 */
#include "dsp/lraoutputdata.h"

#include "application/debug.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "dsp/lracalculator.h"
#include "dsp/shortoutputdata.h"

namespace {

// Values this far below the energy mean of the range's entries stay out.
constexpr float RelativeGateLu = -20.0f;

} // namespace

LraOutputData::LraOutputData(ShortOutputData* shortTerm, LoudnessLoudnessType* type)
    : m_short(shortTerm)
    , m_loudnessType(type)
    , m_calculator(new LraCalculator(RelativeGateLu))
{
    TRACE_FUNCTION();
}

LraOutputData::~LraOutputData() = default;

int LraOutputData::getDataNum()
{
    return m_short ? m_calculator->getIntegratedNum() : 0;
}

void LraOutputData::update()
{
    if (m_running && m_short)
        m_calculator->update(m_short->getShortDb());
}

float LraOutputData::getIntegrated()
{
    return getDb();
}

void LraOutputData::start()
{
    m_running = true;
}

void LraOutputData::stop()
{
    m_running = false;
}

void LraOutputData::reset()
{
    // The running flag is left alone: a stopped measurement is emptied but stays stopped.
    if (m_short)
        m_calculator->reset();
}

bool LraOutputData::isRunning()
{
    return m_running;
}

const char* LraOutputData::getText()
{
    return m_short ? m_calculator->getText() : "";
}

float LraOutputData::getDb()
{
    return m_short ? m_calculator->getDb() : 0.0f;
}
