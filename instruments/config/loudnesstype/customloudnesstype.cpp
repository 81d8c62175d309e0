/*
 * Provides the standard whose settings belong to the operator. It starts with the EBU values and a
 * tolerance of 1 LU, but answers isCustom with true. That answer makes the shared code keep stored
 * channel weightings on load, leave the filter button enabled and add the row that sets the
 * defaults.
 */
#include "config/loudnesstype/customloudnesstype.h"

#include "application/debug.h"

CustomLoudnessType::CustomLoudnessType(AudioGroup* group)
    : LoudnessType(group)
    , LoudnessLoudnessType(group)
{
    TRACE_FUNCTION();
    setObjectName(getName());
    initEbuValues();
    initToleranceRange(1.0f);
}

CustomLoudnessType::~CustomLoudnessType()
{
}

QString CustomLoudnessType::getName()
{
    return QStringLiteral("Custom");
}

QString CustomLoudnessType::getLabel()
{
    return QStringLiteral("Custom");
}

bool CustomLoudnessType::isCustom()
{
    return true;
}

bool CustomLoudnessType::isRadarAllowed()
{
    return false;
}

int CustomLoudnessType::getRelativeGateMode()
{
    return 1;
}

// Every time except the fixed 500 ms one, which loading turns into 400 ms.
QList<MomentaryIntegrationTime> CustomLoudnessType::getAllowedMomentaryIntegrationTimes()
{
    QList<MomentaryIntegrationTime> times;
    // The range runs over the enum's numeric order, so a new value between the two ends becomes
    // selectable without a change here.
    for (int time = MomentaryIntegrationTime125; time <= MomentaryIntegrationTimeSlidingWindow1000; ++time) {
        if (time != MomentaryIntegrationTime500)
            times.append(MomentaryIntegrationTime(time));
    }
    return times;
}

int CustomLoudnessType::getScaleLabelOffset()
{
    TRACE_FUNCTION();
    // A target of -18 gives -23 + 18 = -5 on a correction scale.
    return getCorrectionScaleLabelOffset(getTargetLevel());
}

int CustomLoudnessType::getNumericOffset()
{
    TRACE_FUNCTION();
    return getCorrectionNumericOffset(getTargetLevel());
}
