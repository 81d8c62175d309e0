#include "config/loudnesstype/agcomloudnesstype.h"

#include "application/debug.h"

AgcomLoudnessType::AgcomLoudnessType(AudioGroup* group)
    : LoudnessType(group)
    , LoudnessLoudnessType(group)
{
    FunctionTracer tracer("config/loudnesstype/agcomloudnesstype.cpp", "AgcomLoudnessType");
    setObjectName(getName());
    initAgcomValues();
    initToleranceRange(0.5f);
}

AgcomLoudnessType::~AgcomLoudnessType()
{
}

QString AgcomLoudnessType::getName()
{
    return QStringLiteral("AGCOM");
}

QString AgcomLoudnessType::getLabel()
{
    return QStringLiteral("AGCOM");
}

float AgcomLoudnessType::getToleranceRange()
{
    return 0.5f;
}

int AgcomLoudnessType::getRelativeGateMode()
{
    return 0;
}

QList<MomentaryIntegrationTime> AgcomLoudnessType::getAllowedMomentaryIntegrationTimes()
{
    QList<MomentaryIntegrationTime> times;
    for (int time = MomentaryIntegrationTimeSlidingWindow200; time <= MomentaryIntegrationTimeSlidingWindow1000; ++time)
        times.append(MomentaryIntegrationTime(time));
    return times;
}

bool AgcomLoudnessType::isShortWeightingTimeEditable()
{
    return true;
}

int AgcomLoudnessType::getKxLibInitValue()
{
    return 1;
}

int AgcomLoudnessType::getScaleLabelOffset()
{
    FunctionTracer tracer("config/loudnesstype/agcomloudnesstype.cpp", "getScaleLabelOffset");
    return getCorrectionScaleLabelOffset(getTargetLevel());
}

int AgcomLoudnessType::getNumericOffset()
{
    FunctionTracer tracer("config/loudnesstype/agcomloudnesstype.cpp", "getNumericOffset");
    return getCorrectionNumericOffset(getTargetLevel());
}

bool AgcomLoudnessType::isCustom()
{
    return false;
}

// The momentary window is the sliding 400 ms one after every load.
void AgcomLoudnessType::load(const XmlNode* element)
{
    FunctionTracer tracer("config/loudnesstype/agcomloudnesstype.cpp", "load");
    LoudnessLoudnessType::load(element);
    setMomentaryIntegrationTime(MomentaryIntegrationTimeSlidingWindow400);
}
