/*
 * Supplies the ATSC A/85 answers to the shared loudness code. The constructor replaces the general
 * defaults with the ATSC values and tolerance, and load lets the base read the stored settings
 * before it fixes the momentary window. One window is offered for selection, the same one that
 * load sets.
 */
#include "config/loudnesstype/atscloudnesstype.h"

#include "application/debug.h"

AtscLoudnessType::AtscLoudnessType(AudioGroup* group)
    : LoudnessType(group)
    , LoudnessLoudnessType(group)
{
    TRACE_FUNCTION();
    setObjectName(getName());
    initAtscValues();
    // The base constructor could not reach this class's getToleranceRange and left the bands at
    // zero, so the 2 LU are written here.
    initToleranceRange(2.0f);
}

AtscLoudnessType::~AtscLoudnessType()
{
}

QString AtscLoudnessType::getName()
{
    return QStringLiteral("ATSC");
}

QString AtscLoudnessType::getLabel()
{
    return QStringLiteral("ATSC A/85");
}

float AtscLoudnessType::getToleranceRange()
{
    return 2.0f;
}

int AtscLoudnessType::getRelativeGateMode()
{
    return 2;
}

QList<MomentaryIntegrationTime> AtscLoudnessType::getAllowedMomentaryIntegrationTimes()
{
    return {MomentaryIntegrationTimeSlidingWindow400};
}

bool AtscLoudnessType::isShortWeightingTimeEditable()
{
    return true;
}

int AtscLoudnessType::getKxLibInitValue()
{
    return 0;
}

int AtscLoudnessType::getScaleLabelOffset()
{
    TRACE_FUNCTION();
    return getCorrectionScaleLabelOffset(getTargetLevel());
}

int AtscLoudnessType::getNumericOffset()
{
    TRACE_FUNCTION();
    return getCorrectionNumericOffset(getTargetLevel());
}

bool AtscLoudnessType::isCustom()
{
    return false;
}

// The momentary window is the sliding 400 ms one after every load.
void AtscLoudnessType::load(const XmlNode* element)
{
    TRACE_FUNCTION();
    LoudnessLoudnessType::load(element);
    // Has to follow the base load, which reads the stored settings.
    setMomentaryIntegrationTime(MomentaryIntegrationTimeSlidingWindow400);
}
