/*
 * Supplies the ITU BS.1771 answers to the shared loudness code. The constructor takes the plain
 * ITU values, which the other ITU-like standards use as their starting point, and load fixes the
 * momentary window afterwards. Neither offset is overridden, so scale labels and numeric values
 * stay unshifted at 0.
 */
#include "config/loudnesstype/ituloudnesstype.h"

#include "application/debug.h"

ItuLoudnessType::ItuLoudnessType(AudioGroup* group)
    : LoudnessType(group)
    , LoudnessLoudnessType(group)
{
    TRACE_FUNCTION();
    setObjectName(getName());
    initItuValues();
    initToleranceRange(2.0f);
}

ItuLoudnessType::~ItuLoudnessType()
{
}

QString ItuLoudnessType::getName()
{
    return QStringLiteral("ITU_BS_1771");
}

QString ItuLoudnessType::getLabel()
{
    return QStringLiteral("ITU BS.1771");
}

float ItuLoudnessType::getToleranceRange()
{
    return 2.0f;
}

int ItuLoudnessType::getRelativeGateMode()
{
    return 2;
}

QList<MomentaryIntegrationTime> ItuLoudnessType::getAllowedMomentaryIntegrationTimes()
{
    // The only choice is the window that load sets.
    return {MomentaryIntegrationTimeSlidingWindow400};
}

bool ItuLoudnessType::isShortWeightingTimeEditable()
{
    return true;
}

int ItuLoudnessType::getKxLibInitValue()
{
    return 0;
}

bool ItuLoudnessType::isCustom()
{
    return false;
}

// The momentary window is the sliding 400 ms one after every load.
void ItuLoudnessType::load(const XmlNode* element)
{
    TRACE_FUNCTION();
    LoudnessLoudnessType::load(element);
    setMomentaryIntegrationTime(MomentaryIntegrationTimeSlidingWindow400);
}
