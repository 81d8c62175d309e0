/*
 * Drives a needle meter whose needles can show programme level, sum and difference, or loudness.
 * Position, number and text of a needle all go through readNeedle, which asks getNeedleSource
 * where that needle takes its reading, so the three agree on the source. Loudness readings come
 * from the audio group's output list and are placed on a relative scale. The instrument and its
 * view point at each other, and each side is told when the other goes. The action handlers change
 * gain, memory and type, and most of them do nothing without a view.
 */
#include "instrument/movingcoilinstrument.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "dsp/dspcontroller.h"
#include "dsp/outputdata.h"
#include "dsp/spldsp.h"
#include "dsp/sploutputdata.h"
#include "instrumentview/movingcoilview.h"
#include "menu/movingcoilmenu.h"
#include "menubase/action.h"
#include "utility/fastlog.h"
#include "utility/saturatedint.h"
#include "utility/scalemanager.h"

#include <QCoreApplication>

#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

// These lists are private to this file and stay empty until initMovingCoilDefines has run; the
// constructor hands them to the attributes as their choices.
EnumItemList<MovingCoilMode> g_movingCoilModes;
EnumItemList<MovingCoilArrangement> g_movingCoilArrangements;
EnumItemList<MovingCoilType> g_movingCoilTypes;
EnumItemList<MovingCoilPeakIndicator> g_movingCoilPeakIndicators;
EnumItemList<MovingCoilLoudnessType> g_movingCoilLoudnessTypes;

const EnumItemRow<MovingCoilMode> MovingCoilModeRows[] = {
    {MovingCoilModePpm, "MovingCoilModePpm", QT_TRANSLATE_NOOP("SettingsMovingCoilMode", "PPM")},
    {MovingCoilModeVu, "MovingCoilModeVu", QT_TRANSLATE_NOOP("SettingsMovingCoilMode", "VU")},
    {MovingCoilModeLoudness, "MovingCoilModeLoudness", QT_TRANSLATE_NOOP("SettingsMovingCoilMode", "Loudness")},
    {MovingCoilModePpmLoudness, "MovingCoilModePpmLoudness",
     QT_TRANSLATE_NOOP("SettingsMovingCoilMode", "PPM + Loudness")},
};

const EnumItemRow<MovingCoilArrangement> MovingCoilArrangementRows[] = {
    {MovingCoilArrangementDual, "MovingCoilArrangementDual",
     QT_TRANSLATE_NOOP("SettingsMovingCoilArrangement", "Dual")},
    {MovingCoilArrangementDualPlusMsHorizontal, "MovingCoilArrangementDualPlusMsHorizontal",
     QT_TRANSLATE_NOOP("SettingsMovingCoilArrangement", "Dual+M/S Horizontal")},
    {MovingCoilArrangementDualPlusMsVertical, "MovingCoilArrangementDualPlusMsVertical",
     QT_TRANSLATE_NOOP("SettingsMovingCoilArrangement", "Dual+M/S Vertical")},
    {MovingCoilArrangementStereoHorizontal, "MovingCoilArrangementStereoHorizontal",
     QT_TRANSLATE_NOOP("SettingsMovingCoilArrangement", "Stereo Horizontal")},
    {MovingCoilArrangementStereoVertical, "MovingCoilArrangementStereoVertical",
     QT_TRANSLATE_NOOP("SettingsMovingCoilArrangement", "Stereo Vertical")},
};

const EnumItemRow<MovingCoilType> MovingCoilTypeRows[] = {
    {MovingCoilTypeLR, "MovingCoilTypeLR", QT_TRANSLATE_NOOP("SettingsMovingCoilType", "L/R")},
    {MovingCoilTypeMS, "MovingCoilTypeMS", QT_TRANSLATE_NOOP("SettingsMovingCoilType", "M/S")},
};

const EnumItemRow<MovingCoilPeakIndicator> MovingCoilPeakIndicatorRows[] = {
    {MovingCoilPeakIndicatorOff, "MovingCoilPeakIndicatorOff",
     QT_TRANSLATE_NOOP("SettingsMovingCoilPeakIndicator", "Off")},
    {MovingCoilPeakIndicatorPeak, "MovingCoilPeakIndicatorPeak",
     QT_TRANSLATE_NOOP("SettingsMovingCoilPeakIndicator", "Peak")},
    {MovingCoilPeakIndicatorTruePeak, "MovingCoilPeakIndicatorTruePeak",
     QT_TRANSLATE_NOOP("SettingsMovingCoilPeakIndicator", "True Peak")},
    {MovingCoilPeakIndicatorBrPeak, "MovingCoilPeakIndicatorBrPeak",
     QT_TRANSLATE_NOOP("SettingsMovingCoilPeakIndicator", "BR Peak")},
};

const EnumItemRow<MovingCoilLoudnessType> MovingCoilLoudnessTypeRows[] = {
    {MovingCoilLoudnessTypeMomentary, "MovingCoilLoudnessTypeMomentary",
     QT_TRANSLATE_NOOP("SettingsMovingCoilLoudnessType", "M")},
    {MovingCoilLoudnessTypeShort, "MovingCoilLoudnessTypeShort",
     QT_TRANSLATE_NOOP("SettingsMovingCoilLoudnessType", "S")},
    {MovingCoilLoudnessTypeIntegrated, "MovingCoilLoudnessTypeIntegrated",
     QT_TRANSLATE_NOOP("SettingsMovingCoilLoudnessType", "I")},
};

constexpr int MovingCoilMinPixelWidth = 179;
constexpr int MovingCoilMinPixelHeight = 103;
// The deflection words of the needles are 24-bit; the loudness needle's position is
// taken on a 15-bit length and shifted up.
constexpr int FullDeflection = 0x7FFFFF;
// A position runs from 0 to 32767. Multiplying by 256 shifts it up by eight bits, which takes the
// 15-bit length to just below the 23 value bits of a signed 24-bit word.
constexpr int LoudnessNeedleLength = 0x7FFF;
constexpr int LoudnessPositionStep = 256;
// Tenths of a unit.
constexpr int LoudnessTextLow = -800;
// In tenths, the two bounds stand for -80.0 and 99.9.
constexpr int LoudnessTextHigh = 999;

// The number a needle text starts with; a leading ">" marks a lower bound of the
// level and is skipped. 0 when the text does not start with a number.
double leadingNumber(const char* text)
{
    while (*text == ' ')
        ++text;
    if (*text == '>')
        ++text;
    double value = 0.0;
    // from_chars ignores the locale and stops at the first character that is not part of the
    // number, so a unit behind it does no harm: ">-12.3 dB" gives -12.3.
    if (std::from_chars(text, text + std::strlen(text), value).ec != std::errc())
        return 0.0;
    return value;
}

} // namespace

// Calling this again does not duplicate the choices, as each list is filled once.
void initMovingCoilDefines()
{
    TRACE_FUNCTION();
    appendEnumItemsOnce(g_movingCoilModes, MovingCoilModeRows, QStringLiteral("MovingCoilMode"));
    appendEnumItemsOnce(g_movingCoilArrangements, MovingCoilArrangementRows, QStringLiteral("MovingCoilArrangement"));
    appendEnumItemsOnce(g_movingCoilTypes, MovingCoilTypeRows, QStringLiteral("MovingCoilType"));
    appendEnumItemsOnce(g_movingCoilPeakIndicators, MovingCoilPeakIndicatorRows, QStringLiteral("MovingCoilPeakIndicator"));
    appendEnumItemsOnce(g_movingCoilLoudnessTypes, MovingCoilLoudnessTypeRows, QStringLiteral("MovingCoilLoudnessType"));
}

// BarInstrument is a virtual base shared by the programme meter and loudness sides, so it is
// initialised here, once, by the most derived class. A null group is accepted: it is treated as
// digital below, and later uses of m_audioGroup test it.
MovingCoilInstrument::MovingCoilInstrument(AudioGroup* group)
    : BarInstrument(group)
    , ProgramMeterInstrument(group)
    , LoudnessInstrument(group, false, false, false)
    , m_audioGroup(group)
{
    TRACE_FUNCTION();
    m_mode.init(this, QStringLiteral("MovingCoilMode"), QT_TRANSLATE_NOOP("Settings", "Mode"), g_movingCoilModes,
                MovingCoilModePpm);
    m_arrangement.init(this, QStringLiteral("MovingCoilArrangement"), QT_TRANSLATE_NOOP("Settings", "Arrangement"),
                       g_movingCoilArrangements, MovingCoilArrangementDual);
    m_type.init(this, QStringLiteral("MovingCoilType"), QT_TRANSLATE_NOOP("Settings", "Type"), g_movingCoilTypes,
                MovingCoilTypeLR);
    m_peakIndicator.init(this, QStringLiteral("MovingCoilPeakIndicator"),
                         QT_TRANSLATE_NOOP("Settings", "Peak Indicator"), g_movingCoilPeakIndicators,
                         MovingCoilPeakIndicatorBrPeak);
    m_loudnessType.init(this, QStringLiteral("MovingCoilLoudnessType"), QT_TRANSLATE_NOOP("Settings", "Loudness Type"),
                        g_movingCoilLoudnessTypes, MovingCoilLoudnessTypeIntegrated);
    m_numericEnabled.init(this, QStringLiteral("NumericEnabled"), QT_TRANSLATE_NOOP("Settings", "Numeric"), true);
    m_britishPeakThreshold.init(this, QStringLiteral("BritishPeakThreshold"),
                                QT_TRANSLATE_NOOP("Settings", "BR Peak Threshold"), 6.0f, 1.0f, 12.0f, 6.0f,
                                QStringLiteral("dB"));
    m_britishPeakThreshold.setFormatString("%.2f");

    const bool digital = !group || group->isDigital();
    // The default bar scale depends on the kind of group: the "q" name for a digital group, the
    // plain one for an analogue group.
    getPpmBarConfig()->setScaleName(digital ? QStringLiteral("qBritish2a") : QStringLiteral("British2a"));

    m_gainAction = std::make_shared<Action>(this, QStringLiteral("Gain"), QT_TRANSLATE_NOOP("Settings", "Gain"));
    m_sGainAction = std::make_shared<Action>(this, QStringLiteral("SGain"), QT_TRANSLATE_NOOP("Settings", "S-Gain"));
    m_memoryAction = std::make_shared<Action>(this, QStringLiteral("Memory"), QT_TRANSLATE_NOOP("Settings", "Memory"));
    m_resetMemoryAction =
        std::make_shared<Action>(this, QStringLiteral("ResetMemory"), QT_TRANSLATE_NOOP("Settings", "Reset\nMemory"));
    m_typeAction = std::make_shared<Action>(this, QStringLiteral("Type"), QT_TRANSLATE_NOOP("Settings", "L/R\nM/S"));
    m_loudnessTypeAction =
        std::make_shared<Action>(this, QStringLiteral("Loudness Type"), QT_TRANSLATE_NOOP("Settings", "M\nS\nI"));

    // These two actions come from the loudness base and stay in the list of getAllActions.
    // Clearing both the enabled and the enableable flags switches them off now and marks them as
    // not to be switched on by the user.
    for (const std::shared_ptr<Action>& action : {getStartResetPulseAction(), getStartResetEnvelAction()}) {
        action->setControlbarEnabled(false);
        action->setButtonEnabled(false);
        action->setControlbarEnableable(false);
        action->setButtonEnableable(false);
        action->setGlobalButtonEnableable(false);
    }

    m_loudnessScale = g_scaleManager.getScale(QStringLiteral("RelativeLoudnessMC"));
    // The momentary loudness reading goes through this hold, in getLoudnessReading. Its height and
    // fallback time are set before the reset, so it starts from its final settings.
    m_peakHold.setHeight(FullDeflection);
    m_peakHold.setPeakholdFallbackTime(PeakholdFallbackTime30);
    m_peakHold.reset();

    // Runs after all attributes have been initialised. The same check is repeated after loading
    // and before saving or setting up the DSP.
    validate();
}

MovingCoilInstrument::~MovingCoilInstrument()
{
    TRACE_FUNCTION();
    // The view holds a pointer to this instrument and may outlive it. It is not deleted here, only
    // told to drop the pointer.
    if (m_view)
        m_view->forgetInstrument();
}

bool MovingCoilInstrument::isAllowed(AudioGroup* group, LoudnessType* standard)
{
    Q_UNUSED(standard);
    return group && (group->isStereo() || group->isSingle());
}

void MovingCoilInstrument::save(XmlNode* element)
{
    TRACE_FUNCTION();
    // Checked before the base writes the attributes, so the node receives the validated state.
    validate();
    ProgramMeterInstrument::save(element);
}

void MovingCoilInstrument::load(const XmlNode* element)
{
    TRACE_FUNCTION();
    ProgramMeterInstrument::load(element);
    // Checked after the base has read the attributes, since a stored combination of settings need
    // not be a valid one.
    validate();
}

QString MovingCoilInstrument::getLabel()
{
    return QCoreApplication::translate("Instrument", "Moving Coil");
}

int MovingCoilInstrument::getMinPixelWidth()
{
    return MovingCoilMinPixelWidth;
}

int MovingCoilInstrument::getMinPixelHeight()
{
    return MovingCoilMinPixelHeight;
}

InstrumentRotation MovingCoilInstrument::getInstrumentRotation()
{
    // The needle display is not turned with the group, whatever its orientation.
    return InstrumentRotationNone;
}

// Only the newest view is tracked. The previous one is told to forget the instrument before it is
// replaced, as m_view is the only link through which it could be told later.
InstrumentView* MovingCoilInstrument::createView(int x, int y, int width, int height)
{
    TRACE_FUNCTION();
    if (m_view)
        m_view->forgetInstrument();
    m_view = new MovingCoilView(x, y, width, height, this);
    return m_view;
}

MenuScreen* MovingCoilInstrument::createMenu()
{
    TRACE_FUNCTION();
    return new MovingCoilMenu(this);
}

void MovingCoilInstrument::forgetMovingCoilView(MovingCoilView* view)
{
    // The comparison matters when views are replaced: an old view that signs off after a new one
    // has been created must not clear the pointer to the new one.
    if (m_view == view)
        m_view = nullptr;
}

void MovingCoilInstrument::setupDsp()
{
    TRACE_FUNCTION();
    // The mode read below decides which setup is made, so the settings are checked first.
    validate();
    ProgramMeterInstrument::setupDsp();
    // Only the combined PPM and loudness mode needs this extra setup, and it follows the programme
    // meter's own.
    if (getMovingCoilMode() == MovingCoilModePpmLoudness)
        g_dspController.setupMovingCoil(this);
}

QString MovingCoilInstrument::className()
{
    return QStringLiteral("MovingCoilInstrument");
}

std::vector<std::shared_ptr<Action>> MovingCoilInstrument::getAllActions()
{
    TRACE_FUNCTION();
    // The list is the same in every mode; it is not filtered by what the current needles show.
    return {m_gainAction,          m_sGainAction,           m_memoryAction,           m_resetMemoryAction,
            m_typeAction,          m_loudnessTypeAction,    getStartAction(),         getStopAction(),
            getResetLoudnessAction(), getStartResetPulseAction(), getStartResetEnvelAction(), getPauseAction()};
}

void MovingCoilInstrument::initActionCallbacks()
{
    TRACE_FUNCTION();
    Instrument::initActionCallbacks();
    // Gain and Memory act while the button is held, so they bind press and release separately. The
    // other actions registered here react to a single trigger.
    m_gainAction->addMousePressedCallback(createEvent(&MovingCoilInstrument::onMovingCoilGainPressed));
    m_gainAction->addMouseReleasedCallback(createEvent(&MovingCoilInstrument::onMovingCoilGainReleased));
    m_sGainAction->addCallback(createEvent(&MovingCoilInstrument::onMovingCoilSGain));
    m_memoryAction->addMousePressedCallback(createEvent(&MovingCoilInstrument::onMovingCoilMemoryPressed));
    m_memoryAction->addMouseReleasedCallback(createEvent(&MovingCoilInstrument::onMovingCoilMemoryReleased));
    m_resetMemoryAction->addCallback(createEvent(&MovingCoilInstrument::onMovingCoilResetMemory));
    m_typeAction->addCallback(createEvent(&MovingCoilInstrument::onMovingCoilType));
    m_loudnessTypeAction->addCallback(createEvent(&MovingCoilInstrument::onMovingCoilLoudnessType));
    // The loudness base registers its own callbacks last, for the actions that it owns, such as
    // start, stop and reset.
    LoudnessInstrument::initActionCallbacks();
}

bool MovingCoilInstrument::isVu()
{
    return getMovingCoilMode() == MovingCoilModeVu;
}

// Needles.

bool MovingCoilInstrument::isDualPlusMs() const
{
    const MovingCoilArrangement arrangement = getMovingCoilArrangement();
    return arrangement == MovingCoilArrangementDualPlusMsHorizontal
           || arrangement == MovingCoilArrangementDualPlusMsVertical;
}

MovingCoilInstrument::NeedleSource MovingCoilInstrument::getNeedleSource(int needle) const
{
    // The order of these tests is the rule. Needle -1 is the loudness needle in any mode, and
    // needles from 2 up are the extra M and S needles, so both are settled before the mode is
    // looked at.
    if (needle == -1)
        return NeedleSource::Loudness;
    if (needle >= 2)
        return NeedleSource::SumDiff;
    if (getMovingCoilMode() == MovingCoilModeLoudness)
        return NeedleSource::Spl;
    // With an arrangement that has separate M and S needles, needles 0 and 1 stay on PPM whatever
    // the type is. In the other arrangements the type chooses: needle 0 reads PPM for L/R and the
    // sum for M/S.
    if (getMovingCoilType() == MovingCoilTypeLR || isDualPlusMs())
        return NeedleSource::Ppm;
    return NeedleSource::SumDiff;
}

// Calls the one of four readers that matches the needle's source. The callers differ only in the
// kind of result, a position, a number or a text, and pass the four member functions that deliver
// it. The loudness reader takes no needle, since there is just one such needle.
template <typename Result>
Result MovingCoilInstrument::readNeedle(int needle, Result (MovingCoilInstrument::*loudness)(),
                                        Result (ProgramMeterInstrument::*sumDiff)(int),
                                        Result (ProgramMeterInstrument::*spl)(int),
                                        Result (ProgramMeterInstrument::*ppm)(int))
{
    switch (getNeedleSource(needle)) {
    case NeedleSource::Loudness:
        return (this->*loudness)();
    case NeedleSource::SumDiff:
        // The M and S needles read sum and difference 0 and 1.
        return (this->*sumDiff)(needle >= 2 ? needle - 2 : needle);
    case NeedleSource::Spl:
        return (this->*spl)(needle);
    case NeedleSource::Ppm:
        break;
    }
    // Reached for the PPM source. Keeping this call outside the switch gives every path a return
    // value.
    return (this->*ppm)(needle);
}

// Returns the deflection of the needle, as opposed to the number of getBalNum or the text of
// getBalNumDisplayValue.
int MovingCoilInstrument::getBal(int needle)
{
    return readNeedle<int>(needle, &MovingCoilInstrument::getLoudnessBal, &ProgramMeterInstrument::getSumDiff,
                           &ProgramMeterInstrument::getSpl, &ProgramMeterInstrument::getPpmBal);
}

int MovingCoilInstrument::getBalNum(int needle)
{
    return readNeedle<int>(needle, &MovingCoilInstrument::getLoudnessReading,
                           &ProgramMeterInstrument::getSumDiffNum, &ProgramMeterInstrument::getSplNum,
                           &ProgramMeterInstrument::getPpmBalNum);
}

// The result type is named explicitly because the readers return char*, while this method hands
// the text out as const. For the loudness needle the text lives in a member buffer that the next
// call overwrites.
const char* MovingCoilInstrument::getBalNumDisplayValue(int needle)
{
    return readNeedle<char*>(needle, &MovingCoilInstrument::getLoudnessDisplayValue,
                             &ProgramMeterInstrument::getSumDiffNumDisplayValue,
                             &ProgramMeterInstrument::getSplNumDisplayValue,
                             &ProgramMeterInstrument::getPpmBalNumDisplayValue);
}

// Also reports a list not yet built; without a standard the reading is 0.
int MovingCoilInstrument::getLoudnessReading()
{
    const QList<OutputData*> outputs =
        m_audioGroup ? m_audioGroup->getLoudnessOutputDatas() : QList<OutputData*>();
    // An empty list is reported but does not end the method: the lookup further down then finds no
    // output and the reading becomes 0.
    if (outputs.isEmpty())
        puts("OutputDatas are not filled yet!");
    if (!m_audioGroup || !m_audioGroup->getLoudnessType()) {
        puts("COULDN'T FIND LOUDNESS TYPE!");
        return 0;
    }
    const MovingCoilLoudnessType type = getMovingCoilLoudnessType();
    // The type doubles as the index into the output list, so a value outside momentary to
    // integrated is turned away before it is used.
    if (type < MovingCoilLoudnessTypeMomentary || type > MovingCoilLoudnessTypeIntegrated)
        return 0;
    // QList::value returns a null pointer for an index beyond the list, so a list that is too
    // short is no error.
    OutputData* output = outputs.value(int(type));
    const int reading = output ? output->getDataNum() : 0;
    if (type != MovingCoilLoudnessTypeMomentary)
        return reading;
    // Only the momentary reading is held, with the fallback set in the constructor. Each call
    // feeds the hold, whether it comes for the position, the number or the text.
    m_peakHold.update(0, reading);
    return m_peakHold.getPeakHoldNum();
}

int MovingCoilInstrument::getLoudnessBal()
{
    const int reading = getLoudnessReading();
    LoudnessType* standard = m_audioGroup ? m_audioGroup->getLoudnessType() : nullptr;
    if (!standard || !m_loudnessScale)
        return 0;
    // The needle scale is relative, with the target level at its zero. A standard on a relative
    // scale already delivers such values and needs no offset.
    float offset = 0.0f;
    const Scale* standardScale = g_scaleManager.getScale(standard->getScaleName());
    if (standardScale && standardScale->isScaleAbsolute()) {
        // With a target of -23 and an absolute offset of 0, the offset is +23, so a reading of -20
        // is placed at 3 on the relative scale.
        offset = m_audioGroup->isDigital() ? -(standard->getAbsoluteOffset() + float(standard->getTargetLevel()))
                                           : -float(standard->getTargetLevel());
    }
    const int position = m_loudnessScale->getValueByDb(numericToDb(reading) + offset, LoudnessNeedleLength);
    // The deflection word falls as the loudness rises: position 0 gives 8388607 and position 32767
    // gives 8388607 - 8388352 = 255. The product is formed in long long so that an extreme
    // position cannot overflow before the result is saturated to int.
    return saturatedToInt(FullDeflection - (long long)LoudnessPositionStep * position);
}

// Empty without a standard: the text needs the standard's numeric offset.
char* MovingCoilInstrument::getLoudnessDisplayValue()
{
    LoudnessType* standard = m_audioGroup ? m_audioGroup->getLoudnessType() : nullptr;
    if (!standard) {
        m_loudnessText[0] = '\0';
        return m_loudnessText;
    }
    const int reading = getLoudnessReading();
    const Scale* standardScale = g_scaleManager.getScale(standard->getScaleName());
    // On an absolute scale the target level is subtracted to get a relative figure: a reading of
    // -20 with a target of -23 becomes 3. On a relative scale the reading is used as it is.
    const float offset =
        standardScale && standardScale->isScaleAbsolute() ? float(standard->getTargetLevel()) : 0.0f;
    numericToString(dbToNumeric(numericToDb(reading) - offset), m_loudnessText, standard->getNumericOffset(),
                    LoudnessTextLow, LoudnessTextHigh);
    return m_loudnessText;
}

bool MovingCoilInstrument::isOver(int needle)
{
    // The three indicators use different sources. BR Peak compares the displayed number with a
    // threshold, while Peak and True Peak read an over flag from the needle's SPL output. Off, or
    // an unknown value, never lights the indicator.
    const MovingCoilPeakIndicator indicator = getMovingCoilPeakIndicator();
    if (indicator == MovingCoilPeakIndicatorBrPeak)
        return isBritishPeak(needle);
    if (indicator != MovingCoilPeakIndicatorPeak && indicator != MovingCoilPeakIndicatorTruePeak)
        return false;
    SplOutputData* output = getSplOutputData(needle);
    // Without an SPL output there is no flag to read, and the indicator stays dark.
    if (!output)
        return false;
    return output->getData(indicator == MovingCoilPeakIndicatorPeak ? SplRxSplOver : SplRxSplOverTruePeak) != 0;
}

bool MovingCoilInstrument::isBritishPeak(int needle)
{
    // The decision is taken on the displayed text, so the indicator agrees with the number the
    // user sees. The comparison is strict: at the default threshold of 6 dB, "6.0" does not light
    // it and "6.1" does. An empty text counts as 0.
    return leadingNumber(getBalNumDisplayValue(needle)) > double(getBritishPeakThreshold());
}

QString MovingCoilInstrument::getChannelLabel(int needle)
{
    // Even needles are M and odd ones S: needle 3 is labelled "S" in any type. With the L/R type,
    // needles 0 and 1 fall through to the user's channel label.
    if (getMovingCoilType() == MovingCoilTypeMS || needle >= 2) {
        if (needle == 0 || needle == 2)
            return QStringLiteral("M");
        if (needle == 1 || needle == 3)
            return QStringLiteral("S");
    }
    return getUserChannelLabel(needle);
}

// Action handlers.

void MovingCoilInstrument::onMovingCoilGainPressed()
{
    TRACE_FUNCTION();
    // Gain and S-Gain exclude each other, so a press is ignored while S-Gain is on;
    // onMovingCoilSGain makes the opposite check.
    if (isSumDiffGain() || !m_view)
        return;
    if (!isGainPossible()) {
        // Unlike the silent refusal above, this one is explained to the user, because the button
        // would otherwise seem dead during a running measurement.
        if (g_instruments)
            g_instruments->showControlbarMessage(QCoreApplication::translate(
                "ProgramMeterView", "Gain not allowed while\nintegrated measure is running"));
        return;
    }
    // The instrument's own gain is switched first, then the group is told of the press.
    movingCoilGainPressed();
    if (m_audioGroup)
        m_audioGroup->gainPressed();
}

void MovingCoilInstrument::movingCoilGainPressed()
{
    TRACE_FUNCTION();
    // The conditions of the handler are repeated, so a call that does not come through it cannot
    // switch gain on during a measurement or alongside S-Gain.
    if (!isSumDiffGain() && m_view && isGainPossible())
        setGain(true);
}

void MovingCoilInstrument::onMovingCoilGainReleased()
{
    TRACE_FUNCTION();
    if (!m_view)
        return;
    // The release does not ask whether gain is possible. A measurement may have started while the
    // button was held, and gain must still be switched off then.
    movingCoilGainReleased();
    if (m_audioGroup)
        m_audioGroup->gainReleased();
}

void MovingCoilInstrument::movingCoilGainReleased()
{
    TRACE_FUNCTION();
    if (m_view)
        setGain(false);
}

void MovingCoilInstrument::onMovingCoilSGain()
{
    TRACE_FUNCTION();
    // S-Gain cannot be changed while the other gain is held.
    if (isGain())
        return;
    setSumDiffGain(!isSumDiffGain());
    // The new state has to reach the sum and difference group before it has any effect; the
    // control bar is refreshed afterwards to show it.
    updateAndWriteSumDiffGroup();
    if (g_instruments)
        g_instruments->updateControlbar();
}

void MovingCoilInstrument::onMovingCoilMemoryPressed()
{
    // The flag is set only for as long as the button is held; the release handler clears it.
    m_memory = true;
}

void MovingCoilInstrument::onMovingCoilMemoryReleased()
{
    m_memory = false;
}

void MovingCoilInstrument::onMovingCoilResetMemory()
{
    TRACE_FUNCTION();
    // The view carries out the memory reset, so without one there is nothing to do.
    if (m_view)
        m_view->memoryReset();
}

void MovingCoilInstrument::onMovingCoilType()
{
    TRACE_FUNCTION();
    // Anything other than L/R switches back to L/R, so an unexpected stored value is cured by one
    // press.
    setMovingCoilType(getMovingCoilType() == MovingCoilTypeLR ? MovingCoilTypeMS : MovingCoilTypeLR);
    if (m_view && g_instruments)
        g_instruments->updateControlbar();
}

void MovingCoilInstrument::onMovingCoilLoudnessType()
{
    TRACE_FUNCTION();
    switch (getMovingCoilLoudnessType()) {
    case MovingCoilLoudnessTypeMomentary:
        setMovingCoilLoudnessType(MovingCoilLoudnessTypeShort);
        break;
    case MovingCoilLoudnessTypeShort:
        setMovingCoilLoudnessType(MovingCoilLoudnessTypeIntegrated);
        break;
    default:
        setMovingCoilLoudnessType(MovingCoilLoudnessTypeMomentary);
        break;
    }
    // The type is changed even without a view; only the refresh of the control bar is left out
    // then.
    if (m_view && g_instruments)
        g_instruments->updateControlbar();
}
