/*
 * Joins two ways of measuring into one standard by choosing, method by method, which base answers.
 * Menu rows, bar styles, reference line, display range, gain words and momentary time come from
 * the SPL side; headroom, channel labels and the loudness sum come from the loudness side. Both
 * work on one shared LoudnessType, so a setting changed through one side is seen by the other. The
 * target is derived from the reference level instead of being read from its setting.
 */
#include "config/loudnesstype/cinemaloudnesstype.h"

#include "application/debug.h"

// LoudnessType is a virtual base, so this most derived class constructs it; the group that the two
// other bases pass to it is ignored.
CinemaLoudnessType::CinemaLoudnessType(AudioGroup* group)
    : LoudnessType(group)
    , LoudnessLoudnessType(group)
    , SplLoudnessType(group)
{
    TRACE_FUNCTION();
    setObjectName(getName());
    initCinemaValues();
}

CinemaLoudnessType::~CinemaLoudnessType()
{
}

QString CinemaLoudnessType::getName()
{
    return QStringLiteral("CINEMA");
}

QString CinemaLoudnessType::getLabel()
{
    return QStringLiteral("CINEMA LABEL");
}

void CinemaLoudnessType::addMenuFields(LoudnessMenu* menu)
{
    TRACE_FUNCTION();
    SplLoudnessType::addMenuFields(menu);
}

EnumItemList<BarStyle> CinemaLoudnessType::getPossibleBarStyles()
{
    TRACE_FUNCTION();
    return SplLoudnessType::getPossibleBarStyles();
}

int CinemaLoudnessType::getNumericOffset()
{
    return 0;
}

// Reads the setting, not the target derived from the reference level.
int CinemaLoudnessType::getScaleLabelOffset()
{
    TRACE_FUNCTION();
    // With the setting at its initial -24 a correction scale gives -23 + 24 = 1, whatever the
    // reference level is.
    return getCorrectionScaleLabelOffset(getTargetLevelAttribute()->getValueInRange());
}

int CinemaLoudnessType::getHeadroom()
{
    // The base asks the virtual getTargetLevel, so on an absolute scale the result is the derived
    // target.
    return LoudnessLoudnessType::getHeadroom();
}

bool CinemaLoudnessType::isRadarAllowed()
{
    return false;
}

bool CinemaLoudnessType::isLoudnessSumAllowed()
{
    return LoudnessLoudnessType::isLoudnessSumAllowed();
}

bool CinemaLoudnessType::isSplSumAllowed()
{
    return false;
}

bool CinemaLoudnessType::hasReferenceLine()
{
    return SplLoudnessType::hasReferenceLine();
}

int CinemaLoudnessType::getReferenceLevel()
{
    return SplLoudnessType::getReferenceLevel();
}

void CinemaLoudnessType::getMinMaxSplDisplayValues(int& min, int& max)
{
    SplLoudnessType::getMinMaxSplDisplayValues(min, max);
}

void CinemaLoudnessType::calculateBallistik(Instrument* instrument, int& first, int& second, int& third, int& fourth)
{
    SplLoudnessType::calculateBallistik(instrument, first, second, third, fourth);
}

MomentaryIntegrationTime CinemaLoudnessType::getMomentaryIntegrationTime()
{
    return SplLoudnessType::getMomentaryIntegrationTime();
}

QList<MomentaryIntegrationTime> CinemaLoudnessType::getAllowedMomentaryIntegrationTimes()
{
    return SplLoudnessType::getAllowedMomentaryIntegrationTimes();
}

int CinemaLoudnessType::getTargetLevel()
{
    // A reference level of 85 gives -85 - 21 = -106, and each further decibel of reference lowers
    // the target by one.
    return -getReferenceLevel() - 21;
}

QStringList CinemaLoudnessType::getChannelLabels()
{
    return LoudnessLoudnessType::getChannelLabels();
}

float CinemaLoudnessType::getChannelWeightingOffset()
{
    return SplLoudnessType::getChannelWeightingOffset();
}

// Every channel at 0 dB, the LFE channel included.
QList<float> CinemaLoudnessType::getStandardChannelWeightings()
{
    TRACE_FUNCTION();
    QList<float> weightings;
    // One entry for each logical channel, in label order; no labels give an empty list.
    for (qsizetype i = 0; i < getLogicalChannelLabels().size(); ++i)
        weightings.append(0.0f);
    return weightings;
}

bool CinemaLoudnessType::isCustom()
{
    return false;
}

bool CinemaLoudnessType::isStandard()
{
    return false;
}

float CinemaLoudnessType::getToleranceRange()
{
    return 1.0f;
}

int CinemaLoudnessType::getRelativeGateMode()
{
    return 0;
}

// The second pass restores every stored value, the channel weightings included, that
// the loudness-measuring load reset.
void CinemaLoudnessType::load(const XmlNode* element)
{
    TRACE_FUNCTION();
    LoudnessLoudnessType::load(element);
    Data::load(element);
}
