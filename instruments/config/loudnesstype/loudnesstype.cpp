/*
 * Holds the common part of every loudness measurement standard: the value tables for its settings,
 * the factory that turns a stored name into a standard, cautious defaults, and the offset and
 * weighting arithmetic. initLoudnessTypeDefines has to run before the first standard is built,
 * because the constructor hands one of the filled lists to its setting. createByName then picks
 * the derived class, whose overrides supply target level, channel weightings and permissions. The
 * shared methods here combine those answers with two sources looked up afresh on each call: the
 * audio group, seen through ILoudnessGroup, and the scale named in the settings. Both the group
 * and its channel mode may be null, and the methods then fall back to neutral results.
 */
#include "config/loudnesstype/loudnesstype.h"

#include "application/debug.h"
#include "config/channelmode/channelmode.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/agcomloudnesstype.h"
#include "config/loudnesstype/aribloudnesstype.h"
#include "config/loudnesstype/atscloudnesstype.h"
#include "config/loudnesstype/calmloudnesstype.h"
#include "config/loudnesstype/customloudnesstype.h"
#include "config/loudnesstype/ebuloudnesstype.h"
#include "config/loudnesstype/iloudnessgroup.h"
#include "config/loudnesstype/ituloudnesstype.h"
#include "config/loudnesstype/op59loudnesstype.h"
#include "config/loudnesstype/splloudnesstype.h"
#include "hardware/hardwaresimulated.h"
#include "utility/fastxml.h"
#include "utility/scale.h"
#include "utility/scalemanager.h"

#include <cmath>

// These four lists start empty and have external linkage, while the tables that feed them stay
// private to the namespace below.
EnumItemList<WeightingFilter> g_weightingFilters;
EnumItemList<MomentaryIntegrationTime> g_momentaryIntegrationTimes;
EnumItemList<TestTimeControlStart> g_testTimeControlStarts;
EnumItemList<TestTimeControlStop> g_testTimeControlStops;

namespace {

// Each row holds the enum value, its identifier and the display text. QT_TRANSLATE_NOOP only marks
// the text for extraction and leaves it untranslated, so a lookup must use the same context string
// as the row.
const EnumItemRow<WeightingFilter> kWeightingFilters[] = {
    {WeightingFilterLinear, "WeightingFilterLinear", QT_TRANSLATE_NOOP("SettingsWeightingFilter", "linear")},
    {WeightingFilterAwt, "WeightingFilterAwt", QT_TRANSLATE_NOOP("SettingsWeightingFilter", "A (Leq(A))")},
    {WeightingFilterCwt, "WeightingFilterCwt", QT_TRANSLATE_NOOP("SettingsWeightingFilter", "C")},
    {WeightingFilterCCIR, "WeightingFilterCCIR", QT_TRANSLATE_NOOP("SettingsWeightingFilter", "CCIR (Leq(M))")},
    {WeightingFilterITU, "WeightingFilterITU", QT_TRANSLATE_NOOP("SettingsWeightingFilter", "ITU BS.1770 (k)")},
};

// Display texts are not unique here: "400 ms" and "500 ms" each appear once as a fixed time and
// once as a sliding window. Tell rows apart by value or identifier, never by text.
const EnumItemRow<MomentaryIntegrationTime> kMomentaryIntegrationTimes[] = {
    {MomentaryIntegrationTime125, "MomentaryIntegrationTime125",
     QT_TRANSLATE_NOOP("SettingsMomentaryIntegrationTime", "IEC 125 ms fast")},
    {MomentaryIntegrationTime250, "MomentaryIntegrationTime250",
     QT_TRANSLATE_NOOP("SettingsMomentaryIntegrationTime", "250 ms (IRT)")},
    {MomentaryIntegrationTime400, "MomentaryIntegrationTime400",
     QT_TRANSLATE_NOOP("SettingsMomentaryIntegrationTime", "400 ms")},
    {MomentaryIntegrationTime500, "MomentaryIntegrationTime500",
     QT_TRANSLATE_NOOP("SettingsMomentaryIntegrationTime", "500 ms")},
    {MomentaryIntegrationTime750, "MomentaryIntegrationTime750",
     QT_TRANSLATE_NOOP("SettingsMomentaryIntegrationTime", "750 ms")},
    {MomentaryIntegrationTime1000, "MomentaryIntegrationTime1000",
     QT_TRANSLATE_NOOP("SettingsMomentaryIntegrationTime", "IEC 1000 ms slow")},
    {MomentaryIntegrationTime1500, "MomentaryIntegrationTime1500",
     QT_TRANSLATE_NOOP("SettingsMomentaryIntegrationTime", "1500 ms")},
    {MomentaryIntegrationTime2000, "MomentaryIntegrationTime2000",
     QT_TRANSLATE_NOOP("SettingsMomentaryIntegrationTime", "2000 ms")},
    {MomentaryIntegrationTimeSlidingWindow200, "MomentaryIntegrationTimeSlidingWindow200",
     QT_TRANSLATE_NOOP("SettingsMomentaryIntegrationTime", "200 ms")},
    {MomentaryIntegrationTimeSlidingWindow300, "MomentaryIntegrationTimeSlidingWindow300",
     QT_TRANSLATE_NOOP("SettingsMomentaryIntegrationTime", "300 ms")},
    {MomentaryIntegrationTimeSlidingWindow400, "MomentaryIntegrationTimeSlidingWindow400",
     QT_TRANSLATE_NOOP("SettingsMomentaryIntegrationTime", "400 ms")},
    {MomentaryIntegrationTimeSlidingWindow500, "MomentaryIntegrationTimeSlidingWindow500",
     QT_TRANSLATE_NOOP("SettingsMomentaryIntegrationTime", "500 ms")},
    {MomentaryIntegrationTimeSlidingWindow600, "MomentaryIntegrationTimeSlidingWindow600",
     QT_TRANSLATE_NOOP("SettingsMomentaryIntegrationTime", "600 ms")},
    {MomentaryIntegrationTimeSlidingWindow700, "MomentaryIntegrationTimeSlidingWindow700",
     QT_TRANSLATE_NOOP("SettingsMomentaryIntegrationTime", "700 ms")},
    {MomentaryIntegrationTimeSlidingWindow800, "MomentaryIntegrationTimeSlidingWindow800",
     QT_TRANSLATE_NOOP("SettingsMomentaryIntegrationTime", "800 ms")},
    {MomentaryIntegrationTimeSlidingWindow900, "MomentaryIntegrationTimeSlidingWindow900",
     QT_TRANSLATE_NOOP("SettingsMomentaryIntegrationTime", "900 ms")},
    {MomentaryIntegrationTimeSlidingWindow1000, "MomentaryIntegrationTimeSlidingWindow1000",
     QT_TRANSLATE_NOOP("SettingsMomentaryIntegrationTime", "1000 ms")},
};

const EnumItemRow<TestTimeControlStart> kTestTimeControlStarts[] = {
    {TestTimeControlStartAutostart, "TestTimeControlStartAutostart",
     QT_TRANSLATE_NOOP("SettingsTestTimeControlStart", "autostart after load preset")},
    {TestTimeControlStartManual, "TestTimeControlStartManual",
     QT_TRANSLATE_NOOP("SettingsTestTimeControlStart", "manual control only")},
    {TestTimeControlStartAutostartGate, "TestTimeControlStartAutostartGate",
     QT_TRANSLATE_NOOP("SettingsTestTimeControlStart", "autostart gate")},
    {TestTimeControlStartAutostartGateReset, "TestTimeControlStartAutostartGateReset",
     QT_TRANSLATE_NOOP("SettingsTestTimeControlStart", "autostart gate / autoreset")},
    {TestTimeControlStartTimecode, "TestTimeControlStartTimecode",
     QT_TRANSLATE_NOOP("SettingsTestTimeControlStart", "link to timecode")},
    {TestTimeControlStartTimecodeRecalc, "TestTimeControlStartTimecodeRecalc",
     QT_TRANSLATE_NOOP("SettingsTestTimeControlStart", "link to timecode + recalc")},
};

// "manual control only" and "link to timecode" also occur in the start table. The separate
// translation context lets the two settings be worded differently in another language.
const EnumItemRow<TestTimeControlStop> kTestTimeControlStops[] = {
    {TestTimeControlStopManual, "TestTimeControlStopManual",
     QT_TRANSLATE_NOOP("SettingsTestTimeControlStop", "manual control only")},
    {TestTimeControlStopAutostopGate, "TestTimeControlStopAutostopGate",
     QT_TRANSLATE_NOOP("SettingsTestTimeControlStop", "autostop gate")},
    {TestTimeControlStopAutostopGateTime, "TestTimeControlStopAutostopGateTime",
     QT_TRANSLATE_NOOP("SettingsTestTimeControlStop", "autostop gate and time")},
    {TestTimeControlStopTimecode, "TestTimeControlStopTimecode",
     QT_TRANSLATE_NOOP("SettingsTestTimeControlStop", "link to timecode")},
};

// "Custom" is refused on the larger models while Smart Device is on.
bool isCustomAllowed()
{
    // Before a global config exists, Smart Device counts as off, so Custom is allowed.
    const bool smartDevice = g_globalConfig && g_globalConfig->isSmartDevice();
    return !(isOv68() && smartDevice);
}

} // namespace

void initLoudnessTypeDefines()
{
    TRACE_FUNCTION();
    appendEnumItems(g_weightingFilters, kWeightingFilters, QStringLiteral("WeightingFilter"));
    appendEnumItems(g_momentaryIntegrationTimes, kMomentaryIntegrationTimes, QStringLiteral("MomentaryIntegrationTime"));
    appendEnumItems(g_testTimeControlStarts, kTestTimeControlStarts, QStringLiteral("TestTimeControlStart"));
    appendEnumItems(g_testTimeControlStops, kTestTimeControlStops, QStringLiteral("TestTimeControlStop"));
}

// LoudnessLoudnessType derives from this class virtually, so the most derived class runs this
// constructor itself, and the group it passes is the one stored. The group passed on by an
// intermediate class is ignored in that case.
LoudnessType::LoudnessType(AudioGroup* group)
    : m_group(group)
{
    TRACE_FUNCTION();
    // The order of these init calls is the order in which the settings are registered and
    // therefore saved. Settings of derived classes follow, since this base is constructed first.
    m_scaleName.init(this, QStringLiteral("ScaleName"), QT_TRANSLATE_NOOP("Settings", "Scale"), QString());
    m_weightingFilter.init(this, QStringLiteral("WeightingFilter"), QT_TRANSLATE_NOOP("Settings", "Weighting Filter"),
                           g_weightingFilters, WeightingFilterAwt);
    m_channelWeightings.init(this, QStringLiteral("ChannelWeightings"));
}

// m_group is a pointer back to the owner, so it is not deleted here.
LoudnessType::~LoudnessType()
{
}

LoudnessType* LoudnessType::createByName(QString name, AudioGroup* group)
{
    TRACE_FUNCTION();
    if (name == SplLoudnessType::getName())
        return new SplLoudnessType(group);
    if (name == EbuLoudnessType::getName())
        return new EbuLoudnessType(group);
    if (name == AribLoudnessType::getName())
        return new AribLoudnessType(group);
    if (name == ItuLoudnessType::getName())
        return new ItuLoudnessType(group);
    if (name == AtscLoudnessType::getName())
        return new AtscLoudnessType(group);
    if (name == CalmLoudnessType::getName())
        return new CalmLoudnessType(group);
    if (name == Op59LoudnessType::getName())
        return new Op59LoudnessType(group);
    if (name == AgcomLoudnessType::getName())
        return new AgcomLoudnessType(group);
    // A refused Custom falls through to the last line and becomes an SPL standard, although its
    // name is known.
    if (name == CustomLoudnessType::getName() && isCustomAllowed())
        return new CustomLoudnessType(group);
    return new SplLoudnessType(group);
}

// Must accept the same names as createByName. A standard added only there is reported as
// unavailable; one added only here is silently created as SPL.
bool LoudnessType::isAvailable(QString name)
{
    TRACE_FUNCTION();
    if (name == SplLoudnessType::getName() || name == EbuLoudnessType::getName()
        || name == AribLoudnessType::getName() || name == ItuLoudnessType::getName()
        || name == AtscLoudnessType::getName() || name == CalmLoudnessType::getName()
        || name == Op59LoudnessType::getName() || name == AgcomLoudnessType::getName())
        return true;
    if (name == CustomLoudnessType::getName())
        return isCustomAllowed();
    return false;
}

// A scale that is not absolute has its zero at the target, so the target is subtracted. With an
// analog offset of 6 and a target of -23, an absolute scale gives 6 and a relative one 6 + 23 =
// 29. A null scale is treated as relative.
float LoudnessType::getAbsoluteOffset()
{
    TRACE_FUNCTION();
    const Scale* scale = getScale();
    const float analogOffset = getAnalogOffset();
    if (scale && scale->isScaleAbsolute())
        return analogOffset;
    return analogOffset - float(getTargetLevel());
}

int LoudnessType::getHeadroom()
{
    return 0;
}

bool LoudnessType::isChartrecorderAllowed()
{
    return false;
}

// Follows the virtual isLoudnessSumAllowed, so a standard that overrides only that one also opens
// the numeric display and, for a suitable group, the radar.
bool LoudnessType::isLoudnessNumericAllowed()
{
    return isLoudnessSumAllowed();
}

bool LoudnessType::isRadarAllowed()
{
    TRACE_FUNCTION();
    const ILoudnessGroup* group = loudnessGroup();
    // Without a group the radar is refused, as it is for a single group.
    return isLoudnessSumAllowed() && group && !group->isSingle();
}

bool LoudnessType::isLoudnessSumAllowed()
{
    return false;
}

bool LoudnessType::isSplSumAllowed()
{
    return false;
}

bool LoudnessType::hasReferenceLine()
{
    return false;
}

int LoudnessType::getReferenceLevel()
{
    return 0;
}

// With this default, getAbsoluteOffset gives the same result for absolute and relative scales.
int LoudnessType::getTargetLevel()
{
    return 0;
}

void LoudnessType::save(XmlNode* element)
{
    TRACE_FUNCTION();
    Data::save(element);
    xmlAddTextNode(element, QStringLiteral("Name"), getObjectName());
}

// Does nothing here; a standard with preset values to restore overrides it.
void LoudnessType::setToDefault()
{
}

bool LoudnessType::isShortWeightingTimeEditable()
{
    return false;
}

int LoudnessType::getKxLibInitValue()
{
    return 1;
}

bool LoudnessType::isStandard()
{
    return true;
}

float LoudnessType::getToleranceRange()
{
    return 0.0f;
}

int LoudnessType::getIntegratedOverlap()
{
    return 6;
}

// Relies on getStandardChannelWeightings, which is pure virtual in this class, so it must not be
// called from this class's constructor.
void LoudnessType::initStandardChannelWeightings()
{
    TRACE_FUNCTION();
    const QList<float> weightings = getStandardChannelWeightings();
    // Clearing first matters because append adds to what is there; a second call would otherwise
    // lengthen the list, and isStandardWeightings would fail on the size.
    m_channelWeightings.clear();
    m_channelWeightings.append(weightings);
}

bool LoudnessType::isStandardWeightings()
{
    TRACE_FUNCTION();
    const QList<float> weightings = getStandardChannelWeightings();
    // Besides detecting a changed channel count, this keeps the index below valid for both lists.
    // Two empty lists count as standard.
    if (weightings.size() != m_channelWeightings.size())
        return false;
    for (qsizetype i = 0; i < weightings.size(); ++i) {
        // The exact comparison also works for channels left out: minus infinity equals itself,
        // whereas the difference of two such values is NaN and would fail a tolerance test.
        if (!(weightings.at(i) == m_channelWeightings.at(i)))
            return false;
    }
    return true;
}

float LoudnessType::getAnalogCorrectionFactor()
{
    TRACE_FUNCTION();
    const ILoudnessGroup* group = loudnessGroup();
    if (!group || group->isDigital())
        return 1.0f;
    // Converts dB to an amplitude ratio, hence the division by 20. A full scale level of 18 dBu
    // gives an offset of 6 dB and a factor of about 1.995; 24 dBu gives exactly 1.0, and higher
    // levels give less than 1.
    return powf(10.0f, getAnalogOffset() / 20.0f);
}

EnumItemList<BarStyle> LoudnessType::barStyleItems(std::initializer_list<BarStyle> values)
{
    TRACE_FUNCTION();
    EnumItemList<BarStyle> items;
    // The requested values drive the outer loop so that the result keeps the caller's order;
    // swapping the loops would give the order of g_barStyles. A value missing from the table is
    // skipped without notice.
    for (BarStyle value : values) {
        for (const auto& item : g_barStyles) {
            if (item->getValue() == value)
                items.push_back(item);
        }
    }
    return items;
}

ILoudnessGroup* LoudnessType::loudnessGroup() const
{
    // The cast is checked at run time and also gives null for a group that does not implement
    // ILoudnessGroup, so callers must test the result even when m_group is set.
    return dynamic_cast<ILoudnessGroup*>(m_group);
}

Scale* LoudnessType::getScale() const
{
    // Looked up by name on every call, so a changed scale name takes effect at once.
    return g_scaleManager.getScale(m_scaleName.getValue());
}

float LoudnessType::getAnalogOffset() const
{
    const ILoudnessGroup* group = loudnessGroup();
    if (!group || group->isDigital())
        return 0.0f;
    // Positive while full scale lies below 24 dBu: a level of 15 gives 9. Above 24 it turns
    // negative.
    return 24.0f - group->getDbFor0dbfs();
}

QStringList LoudnessType::getLogicalChannelLabels() const
{
    const ILoudnessGroup* group = loudnessGroup();
    const ChannelMode* mode = group ? group->getChannelMode() : nullptr;
    if (!mode)
        return QStringList();
    return mode->getLogicalChannelLabels();
}
