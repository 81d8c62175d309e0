/*
 * Sets up a loudness type on top of LoudnessLoudnessType. Most answers are constants, while the
 * two display offsets are worked out from the current target level on each call. A load first runs
 * the inherited one and then puts the momentary window back to its fixed value.
 */
#include "config/loudnesstype/op59loudnesstype.h"

#include "application/debug.h"

Op59LoudnessType::Op59LoudnessType(AudioGroup* group)
    : LoudnessType(group)
    , LoudnessLoudnessType(group)
{
    TRACE_FUNCTION();
    setObjectName(getName());
    initOp59Values();
    // The same 2.0 that getToleranceRange returns; the two have to change together.
    initToleranceRange(2.0f);
}

Op59LoudnessType::~Op59LoudnessType()
{
}

QString Op59LoudnessType::getName()
{
    return QStringLiteral("OP-59");
}

QString Op59LoudnessType::getLabel()
{
    return QStringLiteral("OP-59");
}

float Op59LoudnessType::getToleranceRange()
{
    return 2.0f;
}

int Op59LoudnessType::getRelativeGateMode()
{
    return 2;
}

QList<MomentaryIntegrationTime> Op59LoudnessType::getAllowedMomentaryIntegrationTimes()
{
    QList<MomentaryIntegrationTime> times;
    // Relies on the enumerators between these two being numbered without gaps: a value inserted
    // among them would be offered as well.
    for (int time = MomentaryIntegrationTimeSlidingWindow200; time <= MomentaryIntegrationTimeSlidingWindow1000; ++time)
        times.append(MomentaryIntegrationTime(time));
    return times;
}

bool Op59LoudnessType::isShortWeightingTimeEditable()
{
    return true;
}

int Op59LoudnessType::getKxLibInitValue()
{
    return 1;
}

int Op59LoudnessType::getScaleLabelOffset()
{
    TRACE_FUNCTION();
    return getCorrectionScaleLabelOffset(getTargetLevel());
}

int Op59LoudnessType::getNumericOffset()
{
    TRACE_FUNCTION();
    return getCorrectionNumericOffset(getTargetLevel());
}

bool Op59LoudnessType::isCustom()
{
    return false;
}

// The momentary window is the sliding 400 ms one after every load.
void Op59LoudnessType::load(const XmlNode* element)
{
    TRACE_FUNCTION();
    LoudnessLoudnessType::load(element);
    // Has to follow the inherited load, so that it overrides whatever window that leaves set.
    setMomentaryIntegrationTime(MomentaryIntegrationTimeSlidingWindow400);
}
