/*
 * Derives bar and numeric words for integrated loudness from the radar's descriptor on every call,
 * storing nothing in between.
 */
#include "dsp/radarintegratedoutputdata.h"

#include "application/debug.h"
#include "config/loudnesstype/loudnesstype.h"
#include "instrument/iradarinstrument.h"
#include "utility/fastlog.h"

RadarIntegratedOutputData::RadarIntegratedOutputData(IRadarInstrument* radar, Scale* scale,
                                                     LoudnessLoudnessType* type)
    : IntegratedOutputData(nullptr, scale, type)
    , m_radar(radar)
{
    TRACE_FUNCTION();
}

int RadarIntegratedOutputData::getData()
{
    return m_radar ? barValueOfDb(getScale(), getIntegrated()) : 0;
}

int RadarIntegratedOutputData::getDataNum()
{
    // Tested here as well as in getIntegrated(), so a missing radar gives the plain word 0 and not
    // the converted word for 0 dB.
    return m_radar ? dbToNumeric(getIntegrated()) : 0;
}

float RadarIntegratedOutputData::getIntegrated()
{
    if (!m_radar)
        return 0.0f;
    const float loudness = m_radar->getDescriptorValue(RadarDescriptorProgramLoudness);
    LoudnessType* type = getLoudnessType();
    // The result is relative to the standard: -20 with an offset of -23 gives 3. Without a
    // standard it stays absolute.
    return type ? loudness - float(type->getNumericOffset()) : loudness;
}
