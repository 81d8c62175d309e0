/*
 * Supplies the AGCOM answers to the questions a loudness type is asked. Most are constants, but
 * the two offsets are worked out from the target level at each call, so they follow a changed
 * target.
 */
#include "config/loudnesstype/agcomloudnesstype.h"

#include "application/debug.h"

// LoudnessType is a virtual base, so the most derived class has to construct it; the group
// therefore goes to both bases.
AgcomLoudnessType::AgcomLoudnessType(AudioGroup* group)
    : LoudnessType(group)
    , LoudnessLoudnessType(group)
{
    TRACE_FUNCTION();
    setObjectName(getName());
    initAgcomValues();
    // The same 0.5 that getToleranceRange returns; change both together.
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
    // Relies on the enumerators from 200 to 1000 being consecutive; one inserted between them
    // would be offered too.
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
    TRACE_FUNCTION();
    return getCorrectionScaleLabelOffset(getTargetLevel());
}

int AgcomLoudnessType::getNumericOffset()
{
    TRACE_FUNCTION();
    return getCorrectionNumericOffset(getTargetLevel());
}

bool AgcomLoudnessType::isCustom()
{
    return false;
}

// The momentary window is the sliding 400 ms one after every load.
void AgcomLoudnessType::load(const XmlNode* element)
{
    TRACE_FUNCTION();
    LoudnessLoudnessType::load(element);
    // Set after the base load, so that whatever window that call leaves is overwritten.
    setMomentaryIntegrationTime(MomentaryIntegrationTimeSlidingWindow400);
}
