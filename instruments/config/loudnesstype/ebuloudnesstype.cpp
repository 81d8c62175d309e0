/*
 * Supplies the EBU R128 answers to the shared loudness code and judges whether the current
 * settings still match the standard. The constructor installs the EBU values, and load fixes the
 * momentary window once the base has read the stored settings. Changes made later are what
 * isStandard detects, since it compares the live settings on each call.
 */
#include "config/loudnesstype/ebuloudnesstype.h"

#include "application/debug.h"

EbuLoudnessType::EbuLoudnessType(AudioGroup* group)
    : LoudnessType(group)
    , LoudnessLoudnessType(group)
{
    TRACE_FUNCTION();
    setObjectName(getName());
    initEbuValues();
    initToleranceRange(1.0f);
}

EbuLoudnessType::~EbuLoudnessType()
{
}

QString EbuLoudnessType::getName()
{
    return QStringLiteral("EBU");
}

QString EbuLoudnessType::getLabel()
{
    return QStringLiteral("EBU R128");
}

float EbuLoudnessType::getToleranceRange()
{
    return 1.0f;
}

int EbuLoudnessType::getRelativeGateMode()
{
    return 0;
}

QList<MomentaryIntegrationTime> EbuLoudnessType::getAllowedMomentaryIntegrationTimes()
{
    QList<MomentaryIntegrationTime> times;
    for (int time = MomentaryIntegrationTimeSlidingWindow200; time <= MomentaryIntegrationTimeSlidingWindow1000; ++time)
        times.append(MomentaryIntegrationTime(time));
    return times;
}

int EbuLoudnessType::getKxLibInitValue()
{
    return 1;
}

int EbuLoudnessType::getScaleLabelOffset()
{
    TRACE_FUNCTION();
    return getCorrectionScaleLabelOffset(getTargetLevel());
}

int EbuLoudnessType::getNumericOffset()
{
    TRACE_FUNCTION();
    return getCorrectionNumericOffset(getTargetLevel());
}

// Stops at the first setting that differs. Tolerance bands, bar labels and test time controls are
// not compared, so changing them keeps the result true.
bool EbuLoudnessType::isStandard()
{
    TRACE_FUNCTION();
    static const QStringList scaleNames = {"Ebu9", "Ebu9abs", "Ebu18", "Ebu18abs", "Ebu3"};
    if (!isStandardWeightings())
        return false;
    if (getTargetLevel() != -23)
        return false;
    if (!scaleNames.contains(getScaleName()))
        return false;
    if (getShortWeightingTime() != 3)
        return false;
    // A gate that is switched off fails as well, not only one at another level. The exact float
    // comparison works because -70 and -10 have exact float values.
    if (!isIntegratedUseSilenceGate() || getSilenceGate() != -70.0f)
        return false;
    if (!isIntegratedUseRelativeGate() || getRelativeGate() != -10.0f)
        return false;
    return getMomentaryIntegrationTime() == MomentaryIntegrationTimeSlidingWindow400;
}

bool EbuLoudnessType::isCustom()
{
    return false;
}

// The momentary window is the sliding 400 ms one after every load.
void EbuLoudnessType::load(const XmlNode* element)
{
    TRACE_FUNCTION();
    LoudnessLoudnessType::load(element);
    setMomentaryIntegrationTime(MomentaryIntegrationTimeSlidingWindow400);
}
