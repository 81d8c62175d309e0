/*
 * Supplies the CALM answers to the shared loudness code. The constructor writes the CALM values
 * and tolerance over the general defaults. Loading runs in two steps: the base reads the stored
 * settings, then the momentary window and the target are forced, so neither can be changed for
 * good through stored data.
 */
#include "config/loudnesstype/calmloudnesstype.h"

#include "application/debug.h"

CalmLoudnessType::CalmLoudnessType(AudioGroup* group)
    : LoudnessType(group)
    , LoudnessLoudnessType(group)
{
    TRACE_FUNCTION();
    setObjectName(getName());
    initCalmValues();
    initToleranceRange(2.0f);
}

CalmLoudnessType::~CalmLoudnessType()
{
}

QString CalmLoudnessType::getName()
{
    return QStringLiteral("CALM");
}

QString CalmLoudnessType::getLabel()
{
    return QStringLiteral("CALM");
}

float CalmLoudnessType::getToleranceRange()
{
    return 2.0f;
}

int CalmLoudnessType::getRelativeGateMode()
{
    return 2;
}

QList<MomentaryIntegrationTime> CalmLoudnessType::getAllowedMomentaryIntegrationTimes()
{
    QList<MomentaryIntegrationTime> times;
    // Steps through the enum by number, so the sliding windows have to stay next to each other in
    // it.
    for (int time = MomentaryIntegrationTimeSlidingWindow200; time <= MomentaryIntegrationTimeSlidingWindow1000; ++time)
        times.append(MomentaryIntegrationTime(time));
    return times;
}

bool CalmLoudnessType::isShortWeightingTimeEditable()
{
    return true;
}

int CalmLoudnessType::getKxLibInitValue()
{
    return 1;
}

int CalmLoudnessType::getScaleLabelOffset()
{
    TRACE_FUNCTION();
    return getCorrectionScaleLabelOffset(getTargetLevel());
}

int CalmLoudnessType::getNumericOffset()
{
    TRACE_FUNCTION();
    return getCorrectionNumericOffset(getTargetLevel());
}

bool CalmLoudnessType::isCustom()
{
    return false;
}

// The momentary window is the sliding 400 ms one after every load, and the target -24.
void CalmLoudnessType::load(const XmlNode* element)
{
    TRACE_FUNCTION();
    LoudnessLoudnessType::load(element);
    setMomentaryIntegrationTime(MomentaryIntegrationTimeSlidingWindow400);
    // Comes last so that a stored target cannot survive; on a correction scale the label offset is
    // then -23 + 24 = 1 and the numeric offset -24.
    getTargetLevelAttribute()->setValue(-24);
}
