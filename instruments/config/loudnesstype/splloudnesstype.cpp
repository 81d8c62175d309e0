/*
 * Supplies a loudness type that shows sound pressure against an adjustable reference level. Two
 * attributes drive it: the reference level shifts the numeric readout, the scale labels and the
 * display thresholds, and the integration selects the momentary time. initSplLoudnessTypeDefines
 * has to run before the first object is built, because the integration attribute takes its own
 * copy of the item table.
 */
#include "config/loudnesstype/splloudnesstype.h"

#include "application/debug.h"
#include "config/loudnesstype/iloudnessgroup.h"
#include "instrument/instrument.h"
#include "menu/loudnessmenu.h"
#include "utility/saturatedint.h"
#include "utility/scale.h"

#include <cmath>
#include <limits>

EnumItemList<SplIntegration> g_splIntegrations;

namespace {

// 0.75 of unity gain for a digital group.
const int kDigitalLevelWord = 786432;

} // namespace

void initSplLoudnessTypeDefines()
{
    TRACE_FUNCTION();
    const QString group = QStringLiteral("SplIntegration");
    // Slow stays first: EnumAttribute shows and saves a value without an item as the first item.
    g_splIntegrations.push_back(std::make_shared<EnumItem<SplIntegration>>(
        SplIntegrationSlow, "SplIntegrationSlow", QT_TRANSLATE_NOOP("SettingsSplIntegration", "slow"), group));
    g_splIntegrations.push_back(std::make_shared<EnumItem<SplIntegration>>(
        SplIntegrationFast, "SplIntegrationFast", QT_TRANSLATE_NOOP("SettingsSplIntegration", "fast"), group));
}

SplLoudnessType::SplLoudnessType(AudioGroup* group)
    : LoudnessType(group)
{
    TRACE_FUNCTION();
    setObjectName(getName());
    getWeightingFilterAttribute()->setValue(WeightingFilterAwt);
    // The label is marked for the context "Settings" because Attribute::getLabel translates it
    // there. The 78 is also the zero point in getScaleLabelOffset, so both change together.
    m_referenceLevel.init(this, "ReferenceLevel", QT_TRANSLATE_NOOP("Settings", "Reference Level"), 78, 68, 88, 78,
                          "dB");
    m_splIntegration.init(this, "SplIntegration", QT_TRANSLATE_NOOP("Settings", "Integration"), g_splIntegrations,
                          SplIntegrationFast);
    getScaleNameAttribute()->setValue("Spl");
}

SplLoudnessType::~SplLoudnessType()
{
}

QString SplLoudnessType::getName()
{
    return QStringLiteral("SPL");
}

QString SplLoudnessType::getLabel()
{
    return QStringLiteral("SPL");
}

void SplLoudnessType::addMenuFields(LoudnessMenu* menu)
{
    TRACE_FUNCTION();
    menu->addFilterField(EnumItem<WeightingFilter>::toList(g_weightingFilters));
    menu->addSplIntegrationField(this);
    menu->addReferenceField(this);
}

EnumItemList<BarStyle> SplLoudnessType::getPossibleBarStyles()
{
    TRACE_FUNCTION();
    return barStyleItems({BarStylePpmBar, BarStyleLoudBar2xSpot, BarStyleLoudBar2xBar, BarStyleDual,
                          BarStyleTwoBlocksHorizontal, BarStyleTwoBlocksVertical});
}

int SplLoudnessType::getNumericOffset()
{
    // A reference level of 78 gives 99, and one of 80 gives 101.
    return m_referenceLevel.getValueInRange() + 21;
}

int SplLoudnessType::getScaleLabelOffset()
{
    // Zero at a reference level of 78; 80 moves the labels up by 2 and 70 moves them down by 8.
    return m_referenceLevel.getValueInRange() - 78;
}

bool SplLoudnessType::isSplSumAllowed()
{
    TRACE_FUNCTION();
    const ILoudnessGroup* group = loudnessGroup();
    // Without a group there is no channel format to judge by, so the sum is refused.
    return group && (group->isStereo() || group->isSurround());
}

bool SplLoudnessType::hasReferenceLine()
{
    return true;
}

int SplLoudnessType::getReferenceLevel()
{
    return m_referenceLevel.getValueInRange();
}

void SplLoudnessType::getMinMaxSplDisplayValues(int& min, int& max)
{
    TRACE_FUNCTION();
    const Scale* scale = getScale();
    // This return leaves min and max untouched, so the caller has to give them usable values
    // beforehand.
    if (!scale || !scale->isSpl())
        return;
    // In 64 bits, so that a threshold past what an int holds stays there when shifted.
    const long long low = saturatedTruncation<long long>(10.0f * scale->getNumDisplayThresholdLow());
    // Thresholds are carried in tenths. With a reference level of 80 the label offset is 2, so the
    // shift is 20 tenths and a threshold of 90.0 goes from 900 to 920. Subtracting the negated
    // offset is an addition that saturates.
    const long long high = saturatedTruncation<long long>(10.0f * scale->getNumDisplayThresholdHigh());
    // A scale that gives no range (both 0) is not shifted.
    const long long offsetTenths = low != 0 || high != 0 ? 10LL * getScaleLabelOffset() : 0;
    min = saturatedToInt(saturatedSubtraction(low, -offsetTenths));
    max = saturatedToInt(saturatedSubtraction(high, -offsetTenths));
}

void SplLoudnessType::calculateBallistik(Instrument* instrument, int& first, int& second, int& third, int& fourth)
{
    TRACE_FUNCTION();
    first = UnityGainWord;
    const ILoudnessGroup* group = loudnessGroup();
    // A missing group is treated like a digital one.
    if (!group || group->isDigital()) {
        second = FullScaleWord;
        fourth = kDigitalLevelWord;
    } else {
        // -12 dB and +9 dB of unity gain.
        fourth = int(float(std::pow(10.0, -0.6)) * float(UnityGainWord));
        // Amplitude factors are 10^(dB/20): 9 dB gives 10^0.45, about 2.82, and -12 dB gives
        // 10^-0.6, about 0.25.
        second = int(float(std::pow(10.0, 0.45)) * float(UnityGainWord));
        first = second;
    }
    third = UnityGainWord;
    // Comes last because first differs by branch: unity for a digital group, the +9 dB word
    // otherwise.
    if (instrument)
        instrument->calculateSplBallistik(first);
}

MomentaryIntegrationTime SplLoudnessType::getMomentaryIntegrationTime()
{
    // Derived from the integration on each call, so no separate time can disagree with it; a value
    // other than slow counts as fast.
    if (m_splIntegration.getValue() == SplIntegrationSlow)
        return MomentaryIntegrationTime1000;
    return MomentaryIntegrationTime125;
}

QList<MomentaryIntegrationTime> SplLoudnessType::getAllowedMomentaryIntegrationTimes()
{
    return {MomentaryIntegrationTime125, MomentaryIntegrationTime1000};
}

QStringList SplLoudnessType::getChannelLabels()
{
    return {QStringLiteral("SPL")};
}

float SplLoudnessType::getChannelWeightingOffset()
{
    return 0.0f;
}

QList<float> SplLoudnessType::getStandardChannelWeightings()
{
    TRACE_FUNCTION();
    // One entry per logical channel, in label order, so L, R, C, LFE gives 0, 0, 0, -infinity.
    // Minus infinity as a level is a gain of zero, which keeps the LFE out of the sum.
    // getChannelLabels would not do here, as it gives the single label "SPL".
    QList<float> weightings;
    for (const QString& label : getLogicalChannelLabels())
        weightings.append(label == QLatin1String("LFE") ? -std::numeric_limits<float>::infinity() : 0.0f);
    return weightings;
}

bool SplLoudnessType::isCustom()
{
    return true;
}
