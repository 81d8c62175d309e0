/*
 * Supplies the ARIB answers to the questions that the shared loudness code asks of a standard. The
 * constructor overwrites the general defaults with the ARIB values, and load puts the momentary
 * window back afterwards. The offsets are worked out on each call from the current target and
 * scale.
 */
#include "config/loudnesstype/aribloudnesstype.h"

#include "application/debug.h"

AribLoudnessType::AribLoudnessType(AudioGroup* group)
    : LoudnessType(group)
    , LoudnessLoudnessType(group)
{
    TRACE_FUNCTION();
    setObjectName(getName());
    initAribValues();
    initToleranceRange(0.0f);
}

AribLoudnessType::~AribLoudnessType()
{
}

QString AribLoudnessType::getName()
{
    return QStringLiteral("ARIB");
}

QString AribLoudnessType::getLabel()
{
    return QStringLiteral("ARIB");
}

int AribLoudnessType::getRelativeGateMode()
{
    return 2;
}

QList<MomentaryIntegrationTime> AribLoudnessType::getAllowedMomentaryIntegrationTimes()
{
    QList<MomentaryIntegrationTime> times;
    // Relies on the enum listing the sliding windows in one unbroken run; a value inserted between
    // these two ends would be offered as well.
    for (int time = MomentaryIntegrationTimeSlidingWindow200; time <= MomentaryIntegrationTimeSlidingWindow1000; ++time)
        times.append(MomentaryIntegrationTime(time));
    return times;
}

bool AribLoudnessType::isShortWeightingTimeEditable()
{
    return false;
}

int AribLoudnessType::getKxLibInitValue()
{
    return 1;
}

int AribLoudnessType::getScaleLabelOffset()
{
    TRACE_FUNCTION();
    // With the initial target of -24 this is -23 + 24 = 1 on a correction scale, otherwise 0.
    return getCorrectionScaleLabelOffset(getTargetLevel());
}

int AribLoudnessType::getNumericOffset()
{
    TRACE_FUNCTION();
    return getCorrectionNumericOffset(getTargetLevel());
}

bool AribLoudnessType::isCustom()
{
    return false;
}

// The momentary window is the sliding 400 ms one after every load.
void AribLoudnessType::load(const XmlNode* element)
{
    TRACE_FUNCTION();
    LoudnessLoudnessType::load(element);
    setMomentaryIntegrationTime(MomentaryIntegrationTimeSlidingWindow400);
}
