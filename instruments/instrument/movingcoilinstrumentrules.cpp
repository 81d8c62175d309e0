/*
 * Works out which settings of the moving coil may be combined and which actions go with them. The
 * mode is the fixed point: the allowed lists and the availability answers are worked out afresh on
 * each call from it, the audio group and the other current settings. validate() pushes the
 * settings into those lists and then switches the action flags by the results, so its steps depend
 * on their order. getCurrentControlbarActions() asks the same availability questions when it puts
 * the bar together. The setters store without checks, so a combination that is not allowed stays
 * until validate() runs.
 */
#include "instrument/movingcoilinstrument.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "menubase/action.h"
#include "utility/scale.h"
#include "utility/scalemanager.h"

#include <algorithm>

namespace {

// Linear search by ==, which is enough for these lists of a few entries.
template <typename T>
bool listContains(const std::vector<T>& list, T value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The first allowed value when the current one is not allowed; an empty list keeps it.
template <typename T>
T allowedValue(const std::vector<T>& allowed, T current)
{
    // The || binds tighter than the ?:, so an empty list or a match both keep the current value,
    // and front() is reached only with at least one entry. The order of each allowed list
    // therefore matters: its first entry is the fallback.
    return allowed.empty() || listContains(allowed, current) ? current : allowed.front();
}

} // namespace

bool MovingCoilInstrument::isMovingCoilLoudnessEnabled()
{
    return getMovingCoilMode() == MovingCoilModePpmLoudness;
}

bool MovingCoilInstrument::isMovingCoilLoudnessTypeAvailable()
{
    return getMovingCoilMode() == MovingCoilModePpmLoudness;
}

// Gain goes with the L/R needles and S-gain with the M/S needles. In the mode PPM with a stereo
// arrangement, type L/R gives gain only and type M/S gives S-gain only, while a Dual+M/S
// arrangement shows both pairs and so gives both.
bool MovingCoilInstrument::isMovingCoilGainAvailable()
{
    if (getMovingCoilMode() == MovingCoilModeLoudness)
        return false;
    if (isDualPlusMs())
        return true;
    return getMovingCoilType() == MovingCoilTypeLR;
}

// Unlike plain gain, this is also refused in PPM + Loudness, whatever the type.
bool MovingCoilInstrument::isMovingCoilSGainAvailable()
{
    const MovingCoilMode mode = getMovingCoilMode();
    if (mode == MovingCoilModeLoudness || mode == MovingCoilModePpmLoudness)
        return false;
    if (isDualPlusMs())
        return true;
    return getMovingCoilType() == MovingCoilTypeMS;
}

// Differs from the S-gain rule in the modes it shuts out: VU is refused here, but PPM + Loudness
// is not refused by its mode alone.
bool MovingCoilInstrument::isSModeAvailable()
{
    if (isVu() || getMovingCoilMode() == MovingCoilModeLoudness)
        return false;
    if (isDualPlusMs())
        return true;
    return getMovingCoilType() == MovingCoilTypeMS;
}

// A choice between L/R and M/S makes sense only where one pair is shown, so the Dual+M/S
// arrangements have none. A missing group does not count as single.
bool MovingCoilInstrument::isMovingCoilTypeAvailable()
{
    const MovingCoilMode mode = getMovingCoilMode();
    if (mode == MovingCoilModeLoudness || mode == MovingCoilModePpmLoudness || mode == MovingCoilModeVu)
        return false;
    if (m_audioGroup && m_audioGroup->isSingle())
        return false;
    return !isDualPlusMs();
}

// The loudness modes are offered only when the group's standard allows a loudness sum; without a
// group or a standard, PPM and VU remain. validate() does not apply this list.
std::vector<MovingCoilMode> MovingCoilInstrument::getAllowedMovingCoilModes()
{
    std::vector<MovingCoilMode> modes{MovingCoilModePpm, MovingCoilModeVu};
    LoudnessType* standard = m_audioGroup ? m_audioGroup->getLoudnessType() : nullptr;
    if (standard && standard->isLoudnessSumAllowed()) {
        modes.push_back(MovingCoilModePpmLoudness);
        modes.push_back(MovingCoilModeLoudness);
    }
    return modes;
}

// A mode outside the table is offered what PPM is.
QStringList MovingCoilInstrument::getAllowedMovingCoilScales()
{
    const bool digital = isDigital();
    switch (getMovingCoilMode()) {
    case MovingCoilModeVu:
        return {digital ? QStringLiteral("VuDig") : QStringLiteral("Vu")};
    case MovingCoilModeLoudness:
        // An empty list means no demand on the scale: validate() then keeps the configured name.
        return {};
    default:
        break;
    }
    if (digital)
        return {"qBritish2a", "qBritish2b", "qBritish2aMC", "qBritish2bMC"};
    return {"British2a", "British2b", "British2aMC", "British2bMC"};
}

std::vector<MovingCoilArrangement> MovingCoilInstrument::getAllowedMovingCoilArrangements()
{
    // Without a stereo group there is no pair to spread or to turn into M and S, so Dual is the
    // only choice.
    if (!m_audioGroup || !m_audioGroup->isStereo())
        return {MovingCoilArrangementDual};
    switch (getMovingCoilMode()) {
    case MovingCoilModeVu:
        // Dual is missing here, so a stereo instrument with Dual that is switched to VU is moved
        // by validate() to the first entry, StereoHorizontal.
        return {MovingCoilArrangementStereoHorizontal, MovingCoilArrangementStereoVertical};
    case MovingCoilModeLoudness:
        return {MovingCoilArrangementDual, MovingCoilArrangementStereoHorizontal, MovingCoilArrangementStereoVertical};
    case MovingCoilModePpmLoudness:
        return {MovingCoilArrangementDual};
    default:
        break;
    }
    return {MovingCoilArrangementDual, MovingCoilArrangementDualPlusMsHorizontal,
            MovingCoilArrangementDualPlusMsVertical, MovingCoilArrangementStereoHorizontal,
            MovingCoilArrangementStereoVertical};
}

std::vector<MovingCoilType> MovingCoilInstrument::getAllowedMovingCoilTypes()
{
    const MovingCoilMode mode = getMovingCoilMode();
    if (mode == MovingCoilModeVu || mode == MovingCoilModePpmLoudness || isDualPlusMs())
        return {MovingCoilTypeLR};
    return {MovingCoilTypeLR, MovingCoilTypeMS};
}

// The times come from the scale named in the configuration at this moment, so a new scale name
// must be set before asking. Without a configuration or a known scale the list is empty, which
// leaves the current time as it is.
std::vector<IntegrationTime> MovingCoilInstrument::getAllowedMovingCoilIntegrationTimes()
{
    const BarConfig* config = getPpmBarConfig();
    const Scale* scale = config ? g_scaleManager.getScale(config->getScaleName()) : nullptr;
    if (!scale)
        return {};
    const QList<IntegrationTime> times = scale->getIntegrationTimeList();
    return std::vector<IntegrationTime>(times.begin(), times.end());
}

std::vector<MovingCoilPeakIndicator> MovingCoilInstrument::getAllowedMovingCoilPeakIndicators()
{
    switch (getMovingCoilMode()) {
    case MovingCoilModeVu:
        return {MovingCoilPeakIndicatorOff, MovingCoilPeakIndicatorPeak, MovingCoilPeakIndicatorTruePeak};
    case MovingCoilModeLoudness:
        return {MovingCoilPeakIndicatorOff};
    default:
        break;
    }
    return {MovingCoilPeakIndicatorOff, MovingCoilPeakIndicatorPeak, MovingCoilPeakIndicatorTruePeak,
            MovingCoilPeakIndicatorBrPeak};
}

std::vector<MovingCoilLoudnessType> MovingCoilInstrument::getAllowedMovingCoilLoudnessTypes()
{
    return {MovingCoilLoudnessTypeMomentary, MovingCoilLoudnessTypeShort, MovingCoilLoudnessTypeIntegrated};
}

// The global button's enableable flag is not among these; callers set it themselves where they
// need it.
void MovingCoilInstrument::setActionFlags(const std::shared_ptr<Action>& action, bool on)
{
    action->setControlbarEnabled(on);
    action->setButtonEnabled(on);
    action->setControlbarEnableable(on);
    action->setButtonEnableable(on);
    action->setGlobalButtonVisible(on);
}

// Example: a stereo group in VU with Dual, M/S and BrPeak ends with StereoHorizontal, L/R and Off,
// each being the first entry of its list. S-gain, asked afterwards, is then unavailable because
// the type has become L/R.
void MovingCoilInstrument::validate()
{
    TRACE_FUNCTION();
    BarConfig* config = getPpmBarConfig();
    const QStringList scales = getAllowedMovingCoilScales();
    if (!scales.isEmpty() && !scales.contains(config->getScaleName()))
        config->setScaleName(scales.first());
    // Must follow the scale name, from which the allowed times are read.
    config->setIntegrationTime(allowedValue(getAllowedMovingCoilIntegrationTimes(), config->getIntegrationTime()));
    setMovingCoilArrangement(allowedValue(getAllowedMovingCoilArrangements(), getMovingCoilArrangement()));
    // Must follow the arrangement: a change to or from Dual+M/S changes the allowed types.
    setMovingCoilType(allowedValue(getAllowedMovingCoilTypes(), getMovingCoilType()));
    setMovingCoilPeakIndicator(allowedValue(getAllowedMovingCoilPeakIndicators(), getMovingCoilPeakIndicator()));

    // Asked only now, because the answer depends on the arrangement and type just settled.
    const bool sGain = isMovingCoilSGainAvailable();
    setActionFlags(m_sGainAction, sGain);
    if (!sGain)
        m_sGainAction->setGlobalButtonEnableable(false);

    const bool type = isMovingCoilTypeAvailable();
    setActionFlags(m_typeAction, type);
    m_typeAction->setGlobalButtonEnableable(type);

    if (isMovingCoilLoudnessEnabled()) {
        for (const auto& action : {getPauseAction(), getStartResetPulseAction(), getStartResetEnvelAction()})
            action->setGlobalButtonVisible(true);
        for (const auto& action :
             {getStartAction(), getStopAction(), getPauseAction(), getResetLoudnessAction(), m_loudnessTypeAction})
            setActionFlags(action, true);
        // Leaves before the loop below, which would switch the same actions off again.
        return;
    }
    for (const auto& action : {getStartAction(), getStopAction(), getPauseAction(), getStartResetPulseAction(),
                               getResetLoudnessAction(), getStartResetEnvelAction(), m_loudnessTypeAction}) {
        setActionFlags(action, false);
        action->setGlobalButtonEnableable(false);
    }
}

// The braces enclose the choice that is active now. QT_TRANSLATE_NOOP only marks the text for
// translation and yields the literal unchanged.
void MovingCoilInstrument::updateControlbarLabels()
{
    m_typeAction->setLabel(getMovingCoilType() == MovingCoilTypeMS ? QT_TRANSLATE_NOOP("Settings", "L/R\n{M/S}")
                                                                   : QT_TRANSLATE_NOOP("Settings", "{L/R}\nM/S"));
    m_sGainAction->setLabel(isSumDiffGain() ? QT_TRANSLATE_NOOP("Settings", "{S-Gain}")
                                            : QT_TRANSLATE_NOOP("Settings", "S-Gain"));
    switch (getMovingCoilLoudnessType()) {
    case MovingCoilLoudnessTypeMomentary:
        m_loudnessTypeAction->setLabel(QT_TRANSLATE_NOOP("Settings", "{M} S I"));
        break;
    case MovingCoilLoudnessTypeShort:
        m_loudnessTypeAction->setLabel(QT_TRANSLATE_NOOP("Settings", "M {S} I"));
        break;
    // Takes Integrated and also any stored value outside the enumeration, as the setter does not
    // check.
    default:
        m_loudnessTypeAction->setLabel(QT_TRANSLATE_NOOP("Settings", "M S {I}"));
        break;
    }
}

// Refreshes the dimming and labels on each call, then builds the list in display order, so the
// actions match the current settings.
std::vector<std::shared_ptr<Action>> MovingCoilInstrument::getCurrentControlbarActions()
{
    TRACE_FUNCTION();
    // Gain stays listed but dimmed while S-gain is on or gain is not possible.
    m_gainAction->setDimmed(!isGainPossible() || isSumDiffGain());
    updateControlbarLabels();
    std::vector<std::shared_ptr<Action>> actions;
    const MovingCoilMode mode = getMovingCoilMode();
    if (mode == MovingCoilModeLoudness || mode == MovingCoilModePpmLoudness) {
        for (const auto& action : {getStartAction(), getStopAction(), getResetLoudnessAction(),
                                   getStartResetPulseAction(), getStartResetEnvelAction(), getPauseAction()})
            actions.push_back(action);
    }
    if (isMovingCoilGainAvailable())
        actions.push_back(m_gainAction);
    if (isMovingCoilSGainAvailable())
        actions.push_back(m_sGainAction);
    // Memory and its reset do not depend on the mode, so they are added unconditionally.
    actions.push_back(m_memoryAction);
    actions.push_back(m_resetMemoryAction);
    if (isMovingCoilTypeAvailable())
        actions.push_back(m_typeAction);
    if (isMovingCoilLoudnessTypeAvailable())
        actions.push_back(m_loudnessTypeAction);
    return actions;
}
