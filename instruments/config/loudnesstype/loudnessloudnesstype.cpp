/*
 * Holds the settings common to the loudness-measuring standards and derives from them the display
 * range, gain words, label offsets and default channel weightings. The constructor registers the
 * settings with general defaults; a derived constructor then calls one of the init...Values
 * methods, and load later reads the stored values. Virtual answers such as isCustom,
 * getTargetLevel and getMomentaryIntegrationTime let a standard steer this shared code. Scale and
 * group are looked up when needed, and either may be absent.
 */
#include "config/loudnesstype/loudnessloudnesstype.h"

#include "application/debug.h"
#include "config/channelmode/channelmode.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/iloudnessgroup.h"
#include "menu/loudnessmenu.h"
#include "utility/saturatedint.h"
#include "utility/scale.h"
#include "utility/scalemanager.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

namespace {

// Marks a gate that is switched off, and as a channel weighting it silences the channel.
const float kMinusInfinity = -std::numeric_limits<float>::infinity();

// 10 to the power dB / 20 in double precision, kept as a float.
float dbToGain(double db)
{
    // An amplitude ratio: 0 dB gives 1, -20 dB gives 0.1.
    return float(std::pow(10.0, db / 20.0));
}

// Display ranges are whole tenths of a decibel: -23.5 becomes -235.
int truncTenths(float db)
{
    return saturatedTruncation(10.0f * db);
}

} // namespace

// The values set here are only a starting point. Virtual calls made in this constructor do not
// reach the derived standard, which is why each standard writes its own values in its own
// constructor body.
LoudnessLoudnessType::LoudnessLoudnessType(AudioGroup* group)
    : LoudnessType(group)
{
    TRACE_FUNCTION();
    m_targetLevel.init(this, "TargetLevel", QT_TRANSLATE_NOOP("Settings", "Target Level"), -23, -30, -10, -23, "LUFS");
    m_momentaryIntegrationTime.init(this, "MomentaryIntegrationTime", QT_TRANSLATE_NOOP("Settings", "Integration Time"),
                                    g_momentaryIntegrationTimes, MomentaryIntegrationTimeSlidingWindow400);
    m_shortWeightingTime.init(this, "ShortWeightingTime", QT_TRANSLATE_NOOP("Settings", "Integration Time"), 3, 1, 20,
                              3, "s");
    m_silenceGate.init(this, "SilenceGate", QT_TRANSLATE_NOOP("Settings", "Silence Gate"), -70.0f, -80.0f, -40.0f,
                       -70.0f, "LUFS");
    // Off is stored as minus infinity, which lies outside the normal range of the gate and so
    // needs this permission.
    m_silenceGate.setOffAllowed(true);
    m_relativeGate.init(this, "RelativeGate", QT_TRANSLATE_NOOP("Settings", "Relative Gate"), -10.0f, -40.0f, 0.0f,
                        -10.0f, "LU");
    m_relativeGate.setOffAllowed(true);
    // Days, hours, minutes and seconds are separate settings that together make up one duration;
    // the start values 0, 1, 0 and 0 amount to 3600 seconds.
    m_integratedIntegrationDays.init(this, "IntegratedIntegrationDays", QT_TRANSLATE_NOOP("Settings", "Days"), 0, 0, 7,
                                     0, "");
    m_integratedIntegrationHours.init(this, "IntegratedIntegrationHours", QT_TRANSLATE_NOOP("Settings", "Hours"), 1, 0,
                                      23, 1, "");
    m_integratedIntegrationMinutes.init(this, "IntegratedIntegrationMinutes", QT_TRANSLATE_NOOP("Settings", "Minutes"),
                                        0, 0, 59, 0, "");
    m_integratedIntegrationSeconds.init(this, "IntegratedIntegrationSeconds", QT_TRANSLATE_NOOP("Settings", "Seconds"),
                                        0, 0, 59, 0, "");
    m_momentaryBarLabel.init(this, "MomentaryBarLabel", QT_TRANSLATE_NOOP("Settings", "Momentary"), "M");
    m_shortBarLabel.init(this, "ShortBarLabel", QT_TRANSLATE_NOOP("Settings", "Short"), "S");
    m_integratedBarLabel.init(this, "IntegratedBarLabel", QT_TRANSLATE_NOOP("Settings", "Integrated"), "I");
    m_lraBarLabel.init(this, "LraBarLabel", QT_TRANSLATE_NOOP("Settings", "LRA"), "LRA");
    m_tpMaxBarLabel.init(this, "TpMaxBarLabel", QT_TRANSLATE_NOOP("Settings", "TPmax"), "TPmax");
    m_mMaxBarLabel.init(this, "MMaxBarLabel", QT_TRANSLATE_NOOP("Settings", "Mmax"), "Mmax");
    m_sMaxBarLabel.init(this, "SMaxBarLabel", QT_TRANSLATE_NOOP("Settings", "Smax"), "Smax");
    m_headroom.init(this, "Headroom", QT_TRANSLATE_NOOP("Settings", "Headroom"), -20, -30, 0, -20, "dB");
    m_testTimeControlStart.init(this, "TestTimeControlStart", QT_TRANSLATE_NOOP("Settings", "Start measurement"),
                                g_testTimeControlStarts, TestTimeControlStartAutostart);
    m_testTimeControlStop.init(this, "TestTimeControlStop", QT_TRANSLATE_NOOP("Settings", "Stop measurement"),
                               g_testTimeControlStops, TestTimeControlStopManual);
    m_autostopLevel.init(this, "AutostopLevel", QT_TRANSLATE_NOOP("Settings", "Autostop Level"), -70.0f, -85.0f, -10.0f,
                         -70.0f, "LUFS");
    m_autostartLevel.init(this, "AutostartLevel", QT_TRANSLATE_NOOP("Settings", "Autostart Level"), -70.0f, -85.0f,
                          -10.0f, -70.0f, "LUFS");
    m_autostopTime.init(this, "AutostopTime", QT_TRANSLATE_NOOP("Settings", "Autostop Time"), 1, 1, 15, 1, "sec");

    // The labels take the bar labels as they are now; later changes do not reach them.
    const QString high = QCoreApplication::translate("Settings", "High");
    // The trailing space belongs to the source text by which Qt finds the translation; without it
    // a different entry would be looked up.
    const QString low = QCoreApplication::translate("Settings", "Low ");
    const QString momentary = m_momentaryBarLabel.getValue() + QLatin1Char(' ');
    const QString shortTerm = m_shortBarLabel.getValue() + QLatin1Char(' ');
    const QString integrated = m_integratedBarLabel.getValue() + QLatin1Char(' ');
    // Dispatches to the base here, so the low bands start at negative zero.
    const float t = getToleranceRange();
    m_toleranceHighMomentary.init(this, "M ToleranceRangeHigh", momentary + high, t, 0.0f, 10.0f, t, "LU");
    // Positive numbers print without a sign, so the plus is written into the format: 2 shows as
    // +2.0. The low bands bring their own minus.
    m_toleranceHighMomentary.setFormatString("+%1.1f");
    m_toleranceLowMomentary.init(this, "M ToleranceRangeLow", momentary + low, -t, -12.0f, 0.0f, -t, "LU");
    m_toleranceLowMomentary.setFormatString("%1.1f");
    m_toleranceHighShort.init(this, "S ToleranceRangeHigh", shortTerm + high, t, 0.0f, 10.0f, t, "LU");
    m_toleranceHighShort.setFormatString("+%1.1f");
    m_toleranceLowShort.init(this, "S ToleranceRangeLow", shortTerm + low, -t, -12.0f, 0.0f, -t, "LU");
    m_toleranceLowShort.setFormatString("%1.1f");
    m_toleranceHighIntegrated.init(this, "I ToleranceRangeHigh", integrated + high, t, 0.0f, 10.0f, t, "LU");
    m_toleranceHighIntegrated.setFormatString("+%1.1f");
    m_toleranceLowIntegrated.init(this, "I ToleranceRangeLow", integrated + low, -t, -12.0f, 0.0f, -t, "LU");
    m_toleranceLowIntegrated.setFormatString("%1.1f");
    // The two true-peak limits are not touched by initToleranceRange, so a standard's LU tolerance
    // does not move them.
    m_toleranceHighTP.init(this, "TP Headroom", QStringLiteral("TP ") + QCoreApplication::translate("Settings", "Headroom"),
                           0.0f, -20.0f, 0.0f, 0.0f, "dB");
    m_toleranceHighTP.setFormatString("%1.1f");
    m_toleranceLowTP.init(this, "TP Operation",
                          QStringLiteral("TP ") + QCoreApplication::translate("Settings", "Operation Range"), -9.0f,
                          -20.0f, 0.0f, -9.0f, "dB");
    m_toleranceLowTP.setFormatString("%1.1f");
    // Composed of translated pieces: shown as they are.
    for (Attribute* tolerance : {&m_toleranceHighMomentary, &m_toleranceLowMomentary, &m_toleranceHighShort,
                                 &m_toleranceLowShort, &m_toleranceHighIntegrated, &m_toleranceLowIntegrated,
                                 &m_toleranceHighTP, &m_toleranceLowTP})
        tolerance->setLabelLookup(Attribute::LabelLookup::AsItIs);
}

LoudnessLoudnessType::~LoudnessLoudnessType()
{
}

// The filter is the standard's own; only Custom leaves its button to the page, which
// disables a choice of one.
void LoudnessLoudnessType::addMenuFields(LoudnessMenu* menu)
{
    TRACE_FUNCTION();
    // The scales are chosen by object name, so a standard has to set its name in its constructor
    // before the menu is built.
    menu->addLoudnessScaleField(g_scaleManager.getScaleNamesForLoudness(getObjectName()));
    MenuButton* filter = menu->addFilterField({WeightingFilterITU});
    if (filter && !isCustom())
        filter->setEnabled(false);
    menu->addTargetField(this);
    menu->addTimeConfigureField();
    // A missing group or a missing channel mode just drops the weightings row.
    const AudioGroup* group = menu->getAudioGroup();
    if (group && group->getChannelMode() && group->getChannelMode()->isLoudnessChannelWeightingsButtonAllowed())
        menu->addChannelWeightingsConfigureField();
    menu->addLabelConfigureField();
    menu->addTestTimeControlField();
    menu->addToleranceRangeField();
    if (isCustom())
        menu->addSetToDefaultField();
}

EnumItemList<BarStyle> LoudnessLoudnessType::getPossibleBarStyles()
{
    TRACE_FUNCTION();
    return barStyleItems({BarStyleLoudBar2xSpot, BarStyleLoudBar2xBar, BarStyleDual, BarStyleTwoBlocksHorizontal,
                          BarStyleTwoBlocksVertical});
}

int LoudnessLoudnessType::getTargetLevel()
{
    return m_targetLevel.getValueInRange();
}

MomentaryIntegrationTime LoudnessLoudnessType::getMomentaryIntegrationTime()
{
    return m_momentaryIntegrationTime.getValue();
}

int LoudnessLoudnessType::getHeadroom()
{
    TRACE_FUNCTION();
    // Uses the virtual target, so a standard that derives its target gets the derived level here:
    // -23 on an absolute scale with that target, 0 on others or without a scale.
    return isScaleAbsolute() ? getTargetLevel() : 0;
}

int LoudnessLoudnessType::getNumericOffset()
{
    return 0;
}

int LoudnessLoudnessType::getScaleLabelOffset()
{
    return 0;
}

bool LoudnessLoudnessType::isLoudnessSumAllowed()
{
    TRACE_FUNCTION();
    const ILoudnessGroup* group = loudnessGroup();
    // Without a group there is nothing to sum, so the answer is false.
    return group && (group->isStereo() || group->isSurround() || group->isSingle());
}

// Delivers the range in tenths of a decibel. Without a scale both arguments keep what the caller
// put in, so they should hold usable values before the call.
void LoudnessLoudnessType::getMinMaxSplDisplayValues(int& min, int& max)
{
    TRACE_FUNCTION();
    const Scale* scale = getScale();
    if (!scale) {
        printf("warning: no scale %s for the loudness display range\n", qPrintable(getScaleName()));
        return;
    }
    const int target = getTargetLevel();
    min = truncTenths(scale->getNumDisplayThresholdLow());
    // An active silence gate replaces the scale's low threshold instead of being combined with it.
    // With the gate at -70 and the target at -23, a correction scale gives -700; other scales
    // subtract the target and give -700 + 230 = -470.
    if (isIntegratedUseSilenceGate()) {
        min = truncTenths(getSilenceGate());
        if (!scale->isCorrectionScaling())
            min -= 10 * target;
    }
    // A scale without ticks has no lowest tick to hold the range down.
    if (scale->getScalesCount() > 0) {
        // The lowest tick can only pull the minimum down, never raise it. On a correction scale
        // the target is added first: a tick at -50 with target -23 gives -500 - 230 = -730, which
        // replaces a minimum of -700. The sum is formed in long long so that an extreme tick level
        // cannot overflow before the comparison.
        long long bottom = truncTenths(scale->getScalesList()[0].level);
        if (scale->isCorrectionScaling())
            bottom += 10LL * target;
        if (min > bottom)
            min = saturatedToInt(bottom);
    }
    max = truncTenths(scale->getNumDisplayThresholdHigh());
}

// Fills two pairs of words, first with second and third with fourth. In each pair one word is
// scaled from UnityGainWord and the other from FullScaleWord. On an absolute scale only the second
// pair contains the target; on other scales both pairs are equal.
void LoudnessLoudnessType::calculateBallistik(Instrument* instrument, int& first, int& second, int& third, int& fourth)
{
    TRACE_FUNCTION();
    Q_UNUSED(instrument);
    const ILoudnessGroup* group = loudnessGroup();
    // No group counts as digital, which also keeps the analog branch below from using a null
    // pointer.
    const bool digital = !group || group->isDigital();
    const int target = getTargetLevel();
    if (isScaleAbsolute()) {
        if (digital) {
            // A target of -23 gives a gain of about 0.0708.
            const float g = dbToGain(double(target));
            first = UnityGainWord;
            second = FullScaleWord;
            third = saturatedTruncation(float(UnityGainWord) * g);
            fourth = saturatedTruncation(float(FullScaleWord) * g);
            return;
        }
        // The analog branch measures against 24 dBu. At exactly 24 dBu for full scale g1 is 1 and
        // g2 is the plain target gain, so the results match the digital branch. At 18 dBu and
        // target -23, g1 is +6 dB, about 2.0, and g2 is -6 - 23 = -29 dB, about 0.035.
        const double fullScaleDbu = double(group->getDbFor0dbfs());
        const float g1 = dbToGain(24.0 - fullScaleDbu);
        const float g2 = dbToGain(fullScaleDbu - 24.0 + double(target));
        first = saturatedTruncation(float(UnityGainWord) * g1);
        // Divided where the first word is multiplied, so the level shift moves the two words in
        // opposite directions.
        second = saturatedTruncation(float(FullScaleWord) / g1);
        third = saturatedTruncation(float(UnityGainWord) * g2);
        fourth = saturatedTruncation(float(FullScaleWord) * g2);
        return;
    }
    const Scale* scale = getScale();
    // Whole decibels without their sign, kept in float: a scale may hold any number.
    const float reference = std::fabs(std::trunc(scale ? scale->getBarReferenz() : 0.0f));
    const float analogOffset = getAnalogOffset();
    // The analog offset enters the two exponents with opposite signs. For a negative target they
    // therefore add up to minus the reference: target -23, reference 18 and offset 0 give 23 - 18
    // = 5 dB and -23 dB, together -18.
    const float exponent1 = float(std::abs(target)) - reference + analogOffset;
    const float exponent2 = float(target) - analogOffset;
    const float g1 = dbToGain(double(exponent1));
    const float g2 = dbToGain(double(exponent2));
    first = saturatedTruncation(float(UnityGainWord) * g1);
    third = first;
    second = saturatedTruncation(float(FullScaleWord) * g2);
    fourth = second;
}

QStringList LoudnessLoudnessType::getChannelLabels()
{
    TRACE_FUNCTION();
    // Seven labels come from settings the operator can change; the last has no setting and is
    // translated on each call.
    return {m_momentaryBarLabel.getValue(), m_shortBarLabel.getValue(), m_integratedBarLabel.getValue(),
            m_lraBarLabel.getValue(),       m_tpMaxBarLabel.getValue(), m_mMaxBarLabel.getValue(),
            m_sMaxBarLabel.getValue(),      QCoreApplication::translate("LoudnessNumeric", "I-time")};
}

float LoudnessLoudnessType::getChannelWeightingOffset()
{
    return -3.01f;
}

QList<float> LoudnessLoudnessType::getStandardChannelWeightings()
{
    TRACE_FUNCTION();
    const QStringList labels = getLogicalChannelLabels();
    // A single channel is settled by count alone, before its label is looked at.
    if (labels.size() == 1)
        return {3.0f};
    static const QStringList surroundLabels = {"LS", "RS", "S", "LSR", "RSR"};
    QList<float> weightings;
    // The result follows the label order: L, R, C, LFE, LS, RS give 0, 0, 0, minus infinity, 1.5,
    // 1.5. Labels are matched exactly, so a surround channel whose label is not in the list above
    // is weighted 0 dB like a front channel.
    for (const QString& label : labels) {
        if (surroundLabels.contains(label))
            weightings.append(1.5f);
        else if (label == QLatin1String("LFE"))
            weightings.append(kMinusInfinity);
        else
            weightings.append(0.0f);
    }
    return weightings;
}

// The stored settings are read first and corrected afterwards. For every standard but a custom one
// the channel weightings go back to the standard ones, so stored weightings do not take effect.
// Overrides that force further values have to do so after calling this method.
void LoudnessLoudnessType::load(const XmlNode* element)
{
    TRACE_FUNCTION();
    Data::load(element);
    if (!isCustom())
        initStandardChannelWeightings();
    // Asked through the virtual answer: a standard whose time follows another setting
    // is never corrected here.
    if (getMomentaryIntegrationTime() == MomentaryIntegrationTime500)
        m_momentaryIntegrationTime.setValue(MomentaryIntegrationTime400);
}

int LoudnessLoudnessType::getShortTermSeconds() const
{
    // A stored 0 means 10 seconds. It is tested on the raw value, before the setting's range is
    // applied.
    return m_shortWeightingTime.getValue() == 0 ? 10 : m_shortWeightingTime.getValueInRange();
}

bool LoudnessLoudnessType::isIntegratedUseSilenceGate() const
{
    // Off is exactly minus infinity, so any finite level, however low, counts as a gate in use.
    return m_silenceGate.getValue() != kMinusInfinity;
}

bool LoudnessLoudnessType::isIntegratedUseRelativeGate() const
{
    return m_relativeGate.getValue() != kMinusInfinity;
}

// Sets the momentary, short and integrated bands symmetrically around the target: 2 gives +2 and
// -2 LU. Derived constructors call it because the base constructor cannot see their own
// getToleranceRange.
void LoudnessLoudnessType::initToleranceRange(float rangeLu)
{
    TRACE_FUNCTION();
    m_toleranceHighMomentary.setValue(rangeLu);
    m_toleranceLowMomentary.setValue(-rangeLu);
    m_toleranceHighShort.setValue(rangeLu);
    m_toleranceLowShort.setValue(-rangeLu);
    m_toleranceHighIntegrated.setValue(rangeLu);
    m_toleranceLowIntegrated.setValue(-rangeLu);
}

// Restores only how a measurement starts and stops, to the choices the constructor makes; the
// autostart and autostop levels and the autostop time stay as they are.
void LoudnessLoudnessType::resetTestTimeControls()
{
    TRACE_FUNCTION();
    m_testTimeControlStart.setValue(TestTimeControlStartAutostart);
    m_testTimeControlStop.setValue(TestTimeControlStopManual);
}

bool LoudnessLoudnessType::isScaleAbsolute() const
{
    const Scale* scale = getScale();
    // A missing scale counts as not absolute, so calculateBallistik then takes its last branch
    // with a reference of 0.
    return scale && scale->isScaleAbsolute();
}

int LoudnessLoudnessType::getCorrectionScaleLabelOffset(int targetLevel) const
{
    const Scale* scale = getScale();
    // The distance from the target to -23: target -24 gives 1, -23 gives 0 and -18 gives -5.
    // Scales without correction need no shift.
    return scale && scale->isCorrectionScaling() ? -23 - targetLevel : 0;
}

int LoudnessLoudnessType::getCorrectionNumericOffset(int targetLevel) const
{
    const Scale* scale = getScale();
    // Unlike the label offset this is the whole target, so -24 stays -24 on a correction scale.
    return scale && scale->isCorrectionScaling() ? targetLevel : 0;
}

// Common starting point of the ITU-like standards, which change it through initItuFamilyValues. It
// also writes the true-peak setting of the owning group, so constructing a standard affects more
// than the standard itself.
void LoudnessLoudnessType::initItuValues()
{
    TRACE_FUNCTION();
    m_targetLevel.setValue(-24);
    m_targetLevel.setUnit("LKFS");
    m_momentaryIntegrationTime.setValue(MomentaryIntegrationTimeSlidingWindow400);
    m_momentaryIntegrationTime.setLabel("Integration");
    m_shortWeightingTime.setValue(3);
    m_silenceGate.setValue(-70.0f);
    m_silenceGate.setOffAllowed(true);
    m_silenceGate.setUnit("LKFS");
    m_relativeGate.setValue(kMinusInfinity);
    m_relativeGate.setOffAllowed(true);
    m_relativeGate.setValue(-10.0f);
    m_integratedIntegrationDays.setValue(0);
    m_integratedIntegrationHours.setValue(1);
    m_integratedIntegrationMinutes.setValue(0);
    m_integratedIntegrationSeconds.setValue(0);
    m_momentaryBarLabel.setValue("M");
    m_shortBarLabel.setValue("S");
    m_integratedBarLabel.setValue("I");
    m_lraBarLabel.setValue("LRA");
    m_headroom.setValue(-20);
    getScaleNameAttribute()->setValue("ItuBS1771");
    getWeightingFilterAttribute()->setValue(WeightingFilterITU);
    initStandardChannelWeightings();
    m_autostartLevel.setUnit("LKFS");
    m_autostopLevel.setUnit("LKFS");
    setTruepeakItem(1);
}

void LoudnessLoudnessType::initEbuValues()
{
    TRACE_FUNCTION();
    // Item 0 replaces the 1 set by the ITU values and stands for -1.0 dBTP in the group's setting.
    initItuFamilyValues(-23, -10.0f, "Ebu9", "LUFS", true, 0);
}

void LoudnessLoudnessType::initAribValues()
{
    TRACE_FUNCTION();
    initItuFamilyValues(-24, -10.0f, "ATSC0", "LKFS", true, 0);
}

void LoudnessLoudnessType::initAtscValues()
{
    TRACE_FUNCTION();
    // The -1 keeps the true-peak item that the ITU values have set.
    initItuFamilyValues(-24, -10.0f, "ATSC0", "LKFS", false, -1);
}

void LoudnessLoudnessType::initAgcomValues()
{
    TRACE_FUNCTION();
    // Differs from the ATSC values only in the relative gate, -8 instead of -10 LU.
    initItuFamilyValues(-24, -8.0f, "ATSC0", "LKFS", false, -1);
}

void LoudnessLoudnessType::initCalmValues()
{
    TRACE_FUNCTION();
    // The same arguments as for ATSC; the two standards part in their overrides, such as the
    // allowed windows and the target forced on load.
    initItuFamilyValues(-24, -10.0f, "ATSC0", "LKFS", false, -1);
}

void LoudnessLoudnessType::initOp59Values()
{
    TRACE_FUNCTION();
    initItuFamilyValues(-24, -10.0f, "ATSC0", "LKFS", false, -1);
}

// Sets everything itself instead of building on the ITU values: both gates are off, the filter is
// CCIR and the scale is the SPL one. The group's true-peak setting is left untouched.
void LoudnessLoudnessType::initCinemaValues()
{
    TRACE_FUNCTION();
    m_targetLevel.setValue(-24);
    m_targetLevel.setUnit("dB LEQ(M)");
    m_momentaryIntegrationTime.setValue(MomentaryIntegrationTimeSlidingWindow400);
    m_momentaryIntegrationTime.setLabel("Integration");
    m_shortWeightingTime.setValue(3);
    m_silenceGate.setValue(kMinusInfinity);
    m_silenceGate.setOffAllowed(true);
    m_silenceGate.setUnit("LKFS");
    m_relativeGate.setValue(kMinusInfinity);
    m_relativeGate.setOffAllowed(true);
    m_integratedIntegrationDays.setValue(0);
    m_integratedIntegrationHours.setValue(1);
    m_integratedIntegrationMinutes.setValue(0);
    m_integratedIntegrationSeconds.setValue(0);
    m_momentaryBarLabel.setValue("M");
    m_shortBarLabel.setValue("S");
    m_integratedBarLabel.setValue("I/LEQ(M)");
    m_lraBarLabel.setValue("LRA");
    m_headroom.setValue(-20);
    getScaleNameAttribute()->setValue("Spl");
    getWeightingFilterAttribute()->setValue(WeightingFilterCCIR);
    initStandardChannelWeightings();
    m_autostartLevel.setUnit("LKFS");
    m_autostopLevel.setUnit("LKFS");
}

// Applies the ITU values first and then the differences; the other way round, the target, gate,
// scale and units given here would be overwritten. Either setting of momentaryBeforeUnits ends
// with the same values and only changes which is written first.
void LoudnessLoudnessType::initItuFamilyValues(int targetLevel, float relativeGate, const QString& scaleName,
                                               const QString& unit, bool momentaryBeforeUnits, int truepeakItem)
{
    initItuValues();
    m_targetLevel.setValue(targetLevel);
    m_relativeGate.setValue(relativeGate);
    getScaleNameAttribute()->setValue(scaleName);
    if (momentaryBeforeUnits)
        m_momentaryIntegrationTime.setValue(MomentaryIntegrationTimeSlidingWindow400);
    setLevelUnits(unit);
    if (!momentaryBeforeUnits)
        m_momentaryIntegrationTime.setValue(MomentaryIntegrationTimeSlidingWindow400);
    // Items start at 0, so a negative number can mean that the ITU choice stays.
    if (truepeakItem >= 0)
        setTruepeakItem(truepeakItem);
}

// Keeps the four level settings in one unit. The relative gate is left out because it is a
// distance in LU, not a level.
void LoudnessLoudnessType::setLevelUnits(const QString& unit)
{
    m_targetLevel.setUnit(unit);
    m_silenceGate.setUnit(unit);
    m_autostartLevel.setUnit(unit);
    m_autostopLevel.setUnit(unit);
}

// The prototypes have no group and leave every group alone.
void LoudnessLoudnessType::setTruepeakItem(int item)
{
    ILoudnessGroup* group = loudnessGroup();
    if (group)
        group->setTruepeakOverSensitivity(item);
}
