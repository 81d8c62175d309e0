/*
 * Gives the PPM bars their starting scale, headroom and integration time, first fixed ones in the
 * constructor and then values matched to the group's input type.
 */
#include "instrument/ppmbarconfig.h"

#include "application/debug.h"
#include "utility/scale.h"
#include "utility/scalemanager.h"

PpmBarConfig::PpmBarConfig(AudioGroup* group)
    : BarConfig(group)
{
    TRACE_FUNCTION();
    setIntegrationTime(IntegrationTimeSample);
    setPeakholdIntegrationTime(PeakholdIntegrationTimeIntegrationTime);
}

PpmBarConfig::~PpmBarConfig()
{
    TRACE_FUNCTION();
}

void PpmBarConfig::configByGroup(AudioGroup* group)
{
    TRACE_FUNCTION();
    BarConfig::configByGroup(group);
    if (isDigital()) {
        getScaleNameAttribute()->setValue(QStringLiteral("Dig60"));
        getHeadroomAttribute()->setValue(-9);
    } else {
        getScaleNameAttribute()->setValue(QStringLiteral("Din5"));
        getHeadroomAttribute()->setValue(0);
    }
    // The lookup needs the scale name set above. If the scale is unknown, the integration time
    // stays as it was.
    const Scale* scale = g_scaleManager.getScale(getScaleName());
    if (scale)
        setIntegrationTime(scale->getIntegrationTimeDefault());
}
