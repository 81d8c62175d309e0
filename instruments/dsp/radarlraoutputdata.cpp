/*
 * Reads the loudness range from the radar on every call and offers it as a number, a DSP word and
 * text.
 */
#include "dsp/radarlraoutputdata.h"

#include "application/debug.h"
#include "instrument/iradarinstrument.h"
#include "utility/fastlog.h"

#include <algorithm>
#include <cstdio>

RadarLraOutputData::RadarLraOutputData(IRadarInstrument* radar, LoudnessLoudnessType* type)
    : LraOutputData(nullptr, type)
    , m_radar(radar)
{
    TRACE_FUNCTION();
}

// A range has no sign: below 0 it reads as 0 dB.
int RadarLraOutputData::getDataNum()
{
    return m_radar ? dbToNumeric(std::max(getDb(), 0.0f)) : 0;
}

const char* RadarLraOutputData::getText()
{
    static char s_text[32];
    // The text is not limited at 0 as the numeric word is: -0.5 prints as "-0.5". The next call
    // overwrites it.
    snprintf(s_text, sizeof(s_text), "%.1f", double(getDb()));
    return s_text;
}

float RadarLraOutputData::getDb()
{
    return m_radar ? m_radar->getDescriptorValue(RadarDescriptorLoudnessRange) : 0.0f;
}
