/*
 * Implements the real-time analyser instrument: its settings, its control bar buttons and the link
 * to the DSP programs that measure for it. A button's callback changes a setting, then writes the
 * configuration to the programs and refreshes the bar as needed. The control bar has three modes,
 * the main list, the input list and the ballistics list, and the current mode decides which
 * actions are handed out. Display hold is shared state that blocks several handlers and dims their
 * buttons. setupDsp has to run, and setRtaDsp has to deliver the programs, before a configuration
 * write reaches any of them.
 */
#include "instrument/rtainstrument.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "config/channelmode/channelmode.h"
#include "config/instrumentgroup/audiogroup.h"
#include "dsp/dspcontroller.h"
#include "dsp/rtadsp.h"
#include "instrumentview/rtaview.h"
#include "menu/rtamenu.h"
#include "menubase/action.h"

#include <algorithm>
#include <iterator>

#include <QCoreApplication>

namespace {

// Lower bounds for the instrument's size; the view can demand more but not less.
const int RtaMinPixelWidth = 200;
const int RtaMinPixelHeight = 150;
const int RtaDefaultNormalColor = 13;
const int RtaDefaultOverColor = 28;
const int RtaDefaultBackgroundColor = 0;

// The braced word is the current choice, indexed by the setting's value.
const char* const RtaResolutionLabels[] = {
    QT_TRANSLATE_NOOP("Settings", "Resolution\n{3} 6 9 dB"),
    QT_TRANSLATE_NOOP("Settings", "Resolution\n3 {6} 9 dB"),
    QT_TRANSLATE_NOOP("Settings", "Resolution\n3 6 {9} dB"),
};
// Needs one text per RtaRange value in enum order, since labelChoices picks by the value.
const char* const RtaRangeLabels[] = {
    QT_TRANSLATE_NOOP("Settings", "Range\n{LF} Norm"),
    QT_TRANSLATE_NOOP("Settings", "Range\nLF {Norm}"),
};

} // namespace

// The settings come first because they are bound to the global choice lists, which must already be
// filled by then. The channel combinations are read from the group's mode once, here; without a
// group or a mode the list stays empty and the accessors below fall back.
RtaInstrument::RtaInstrument(AudioGroup* group)
    : Instrument(group)
    , m_group(group)
{
    TRACE_FUNCTION();
    initSettings();
    initActions();
    ChannelMode* mode = group ? group->getChannelMode() : nullptr;
    if (mode)
        m_combinations = mode->getRtaChannelCombinations(group);
}

RtaInstrument::~RtaInstrument()
{
    TRACE_FUNCTION();
}

// The first string of each setting is its key and the second its display text. Presets find values
// by key, so changing a key cuts the setting off from presets already saved, while changing a text
// does not.
void RtaInstrument::initSettings()
{
    m_range.init(this, QStringLiteral("Range"), QT_TRANSLATE_NOOP("Settings", "Range"), g_rtaRanges, RtaRangeNorm);
    m_filter.init(this, QStringLiteral("Filter"), QT_TRANSLATE_NOOP("Settings", "Filter"), g_rtaFilters,
                  RtaFilter_1_3);
    m_highpassFilter.init(this, QStringLiteral("HighpassFilter"), QT_TRANSLATE_NOOP("Settings", "H-Bar >20kHz"), true);
    m_barNormalColorIndex.init(this, QStringLiteral("BarNormalColorIndex"), QT_TRANSLATE_NOOP("Settings", "Normal"),
                               RtaDefaultNormalColor);
    m_barOverColorIndex.init(this, QStringLiteral("BarOverColorIndex"), QT_TRANSLATE_NOOP("Settings", "Over"),
                             RtaDefaultOverColor);
    m_barBackgroundColorIndex.init(this, QStringLiteral("BarBackgroundColorIndex"),
                                   QT_TRANSLATE_NOOP("Settings", "Background"), RtaDefaultBackgroundColor);
    m_barOrganization.init(this, QStringLiteral("BarOrganization"), QT_TRANSLATE_NOOP("Settings", "Bar Layout"),
                           g_rtaBarOrganizations, RtaBarOrganizationSingle);
    m_resolution.init(this, QStringLiteral("Resolution"), QT_TRANSLATE_NOOP("Settings", "Resolution"),
                      g_rtaResolutions, RtaResolution9dB);
    m_ballistics.init(this, QStringLiteral("Ballistics"), QT_TRANSLATE_NOOP("Settings", "Ballistics"),
                      g_rtaBallistics, RtaBallisticsFast);
    m_weightingFilter.init(this, QStringLiteral("WeightingFilter"), QT_TRANSLATE_NOOP("Settings", "Weighting Filter"),
                           g_rtaWeightingFilters, RtaWeightingFilterLinear);
    m_peakholdFallbackTime.init(this, QStringLiteral("PeakholdFallbackTime"), QT_TRANSLATE_NOOP("Settings", "Peakhold"),
                                g_peakholdFallbackTimes, PeakholdFallbackTime1);
    m_peakholdMode.init(this, QStringLiteral("PeakholdMode"), QT_TRANSLATE_NOOP("Settings", "Peakhold Mode"),
                        g_rtaPeakholdModes, RtaPeakholdModeFixed);
    m_selectedInputIndex.init(this, QStringLiteral("InputIndex"), QT_TRANSLATE_NOOP("Settings", "Input"), 0, 0, 0, 0,
                              QString());
    // Presets keep the reference offset under its attribute key "Settings".
    m_refOffset.init(this, QStringLiteral("Settings"), QT_TRANSLATE_NOOP("Settings", "Ref"), 0.0f, RefMinDb, RefMaxDb,
                     0.0f, QStringLiteral("dB"));
}

// The label is read as Latin-1, so characters outside that set would come out wrong. It arrives as
// the bare literal that QT_TRANSLATE_NOOP yields, still untranslated.
std::shared_ptr<Action> RtaInstrument::makeAction(const QString& name, const char* label)
{
    return std::make_shared<Action>(this, name, QString::fromLatin1(label));
}

void RtaInstrument::initActions()
{
    m_inputSelectAction = makeAction(QStringLiteral("InputSelect"), QT_TRANSLATE_NOOP("Settings", "Input\nSelect"));
    m_closeAction = makeAction(QStringLiteral("Close"), QT_TRANSLATE_NOOP("Controlbar", "Close"));
    // This text was marked under "Controlbar" while the other labels are marked under "Settings";
    // without the matching context its translation would not be found.
    m_closeAction->setLabelContext("Controlbar");
    m_displayHoldAction = makeAction(QStringLiteral("DisplayHold"), QT_TRANSLATE_NOOP("Settings", "Display\nHold"));
    m_displayHoldAction->setCheckbox(true);
    m_resolutionAction = makeAction(QStringLiteral("Resolution"), QT_TRANSLATE_NOOP("Settings", "Resolution"));
    m_rangeAction = makeAction(QStringLiteral("Range"), QT_TRANSLATE_NOOP("Settings", "Range"));
    m_ballisticsAction = makeAction(QStringLiteral("Ballistics"), QT_TRANSLATE_NOOP("Settings", "Ballistics"));
    m_ballisticsImpulseAction = makeAction(QStringLiteral("BallisticsImpulse"), QT_TRANSLATE_NOOP("Settings", "impulse"));
    m_ballisticsFastAction = makeAction(QStringLiteral("BallisticsFast"), QT_TRANSLATE_NOOP("Settings", "fast"));
    m_ballisticsSlowAction = makeAction(QStringLiteral("BallisticsSlow"), QT_TRANSLATE_NOOP("Settings", "slow"));
    m_ballisticsPeakAction = makeAction(QStringLiteral("BallisticsPeak"), QT_TRANSLATE_NOOP("Settings", "peak"));
    m_peakholdResetAction =
        makeAction(QStringLiteral("PeakholdReset"), QT_TRANSLATE_NOOP("Settings", "Peakhold\nReset"));
    m_refPlusAction = makeAction(QStringLiteral("RefPlus"), QT_TRANSLATE_NOOP("Settings", "REF +"));
    m_refMinusAction = makeAction(QStringLiteral("RefMinus"), QT_TRANSLATE_NOOP("Settings", "REF -"));
    // The lists open on the control bar only.
    for (Action* list : {m_inputSelectAction.get(), m_ballisticsAction.get()}) {
        list->setButtonEnableable(false);
        list->setGlobalButtonEnableable(false);
    }
}

QString RtaInstrument::getLabel()
{
    return QCoreApplication::translate("Instrument", "RTA");
}

// The larger of the constant and the view's own need wins: a view needing 260 pixels gives 260,
// one needing 120 gives 200. The height works the same way.
int RtaInstrument::getMinPixelWidth()
{
    return std::max(RtaMinPixelWidth, RtaView::leastSize(this).width());
}

int RtaInstrument::getMinPixelHeight()
{
    return std::max(RtaMinPixelHeight, RtaView::leastSize(this).height());
}

// The pointer is kept so that onResolution can reach the view. It has to be cleared through
// forgetRtaView when the view goes away, or it would dangle.
InstrumentView* RtaInstrument::createView(int x, int y, int width, int height)
{
    TRACE_FUNCTION();
    m_view = new RtaView(x, y, width, height, this);
    return m_view;
}

// Only the remembered view is forgotten. If a new view was created before the old one signs off,
// the old one's call must not clear the pointer to the new one.
void RtaInstrument::forgetRtaView(RtaView* view)
{
    if (m_view == view)
        m_view = nullptr;
}

MenuScreen* RtaInstrument::createMenu()
{
    TRACE_FUNCTION();
    return new RtaMenu(this);
}

QString RtaInstrument::className()
{
    return QStringLiteral("RtaInstrument");
}

// The 1/12 octave filter takes two DSP programs, the others one. Both slots are emptied before the
// request, so writeConfiguration cannot reach a program from the previous setup while the new ones
// are pending.
void RtaInstrument::setupDsp()
{
    TRACE_FUNCTION();
    m_dspCount = getFilter() == RtaFilter_1_12 ? 2 : 1;
    m_rtaDsp[0] = nullptr;
    m_rtaDsp[1] = nullptr;
    g_dspController.setupRta(this, m_dspCount);
}

void RtaInstrument::startDspConfig()
{
    clearDspOutputData();
}

// An index outside 0 to MaxPrograms - 1 is ignored, and getRtaDsp answers such an index with null.
// Null is also what it gives for a slot not yet filled, so callers have to test the result.
void RtaInstrument::setRtaDsp(RtaDsp* dsp, int index)
{
    if (index >= 0 && index < MaxPrograms)
        m_rtaDsp[index] = dsp;
}

RtaDsp* RtaInstrument::getRtaDsp(int index) const
{
    return index >= 0 && index < MaxPrograms ? m_rtaDsp[index] : nullptr;
}

void RtaInstrument::addDspOutputData(DspOutputData* data)
{
    m_dspOutputData.push_back(data);
}

QString RtaInstrument::getResolutionName() const
{
    return resolutionName(getResolution());
}

// The default branch covers 9 dB and any unknown value, so a caller receives one of the three
// names whatever number was stored.
QString RtaInstrument::resolutionName(RtaResolution resolution)
{
    switch (resolution) {
    case RtaResolution3dB:
        return QStringLiteral("Rta3dB");
    case RtaResolution6dB:
        return QStringLiteral("Rta6dB");
    default:
        return QStringLiteral("Rta9dB");
    }
}

// The stored index may not fit the list, for instance index 3 with three combinations, whose
// positions are 0 to 2. Then a combination built from the group's mode, or from null without a
// group, is returned instead of reading past the end.
ChannelCombination RtaInstrument::getChannelCombination() const
{
    const int index = getSelectedInputIndex();
    if (index >= 0 && index < m_combinations.size())
        return m_combinations.at(index);
    return ChannelCombination(m_group ? m_group->getChannelMode() : nullptr, QString());
}

// Recognises the low-frequency input by its label, which must be exactly "LFE". A combination
// without channels is ruled out first, so its label is not consulted.
bool RtaInstrument::hasLF() const
{
    const ChannelCombination combination = getChannelCombination();
    return !combination.getChannels().isEmpty() && combination.getLabel(m_group) == QLatin1String("LFE");
}

// The checkbox action itself holds the hold state; there is no second flag to keep in step.
bool RtaInstrument::isDisplayHold() const
{
    return m_displayHoldAction->isSelected();
}

// The close button and the four ballistics choices are left out, as are the input entries;
// getCurrentControlbarActions hands those out only while their list is open.
std::vector<std::shared_ptr<Action>> RtaInstrument::getAllActions()
{
    return {m_inputSelectAction, m_resolutionAction, m_rangeAction,   m_ballisticsAction,
            m_peakholdResetAction, m_refPlusAction,  m_refMinusAction, m_displayHoldAction};
}

// With 6 dB, value 1, the resolution button gets the text with "{6}" in braces. Both labels are
// renewed here because they depend on the current settings.
void RtaInstrument::labelChoices()
{
    m_resolutionAction->setChoiceLabel(RtaResolutionLabels, int(getResolution()));
    m_rangeAction->setChoiceLabel(RtaRangeLabels, int(getRange()));
}

// Returns what the bar should show for the current mode, or nothing when the group or its channel
// mode is missing. The labels are refreshed first, so the returned buttons already carry the
// current choices.
std::vector<std::shared_ptr<Action>> RtaInstrument::getCurrentControlbarActions()
{
    TRACE_FUNCTION();
    if (!m_group || !m_group->getChannelMode())
        return {};
    labelChoices();
    switch (m_controlbarMode) {
    case InputListMode:
        return inputListActions();
    case BallisticsMode:
        return {m_ballisticsImpulseAction, m_ballisticsFastAction, m_ballisticsSlowAction, m_ballisticsPeakAction,
                m_closeAction};
    default:
        break;
    }
    std::vector<std::shared_ptr<Action>> actions;
    // With one combination or none there is nothing to choose, so the button is left out.
    if (m_combinations.size() > 1)
        actions.push_back(m_inputSelectAction);
    for (const std::shared_ptr<Action>& action : {m_resolutionAction, m_rangeAction, m_ballisticsAction,
                                                  m_displayHoldAction, m_peakholdResetAction, m_refPlusAction,
                                                  m_refMinusAction})
        actions.push_back(action);
    return actions;
}

// Made anew on every call, without owner: they are not saved with the instrument.
std::vector<std::shared_ptr<Action>> RtaInstrument::inputListActions()
{
    std::vector<std::shared_ptr<Action>> actions;
    for (int position = 0; position < m_combinations.size(); ++position) {
        const QString label = m_combinations.at(position).getLabel(m_group);
        auto action = std::make_shared<Action>(nullptr, label, label);
        action->setCheckbox(true);
        // The loop position travels with the event and becomes the selected input index, so the
        // entries must keep the order of m_combinations.
        action->addCallback(createIntEvent(&RtaInstrument::onInputChannelCombination, position));
        // The mark is set while the list is being built; after a change of input the next call
        // produces entries with the mark on the new one.
        action->setSelected(position == getSelectedInputIndex());
        actions.push_back(action);
    }
    // Added last in both sub-lists, as it is the way back to the main list.
    actions.push_back(m_closeAction);
    return actions;
}

void RtaInstrument::initActionCallbacks()
{
    TRACE_FUNCTION();
    m_inputSelectAction->addCallback(createEvent(&RtaInstrument::onInputSelect));
    m_closeAction->addCallback(createEvent(&RtaInstrument::onClose));
    m_displayHoldAction->addCallback(createEvent(&RtaInstrument::onDisplayHold));
    m_resolutionAction->addCallback(createEvent(&RtaInstrument::onResolution));
    m_rangeAction->addCallback(createEvent(&RtaInstrument::onRange));
    // onBallistics is overloaded, so its address alone is ambiguous; the cast selects the version
    // without parameters.
    m_ballisticsAction->addCallback(createEvent(static_cast<void (RtaInstrument::*)()>(&RtaInstrument::onBallistics)));
    m_refPlusAction->addCallback(createEvent(&RtaInstrument::onRefPlus));
    m_refMinusAction->addCallback(createEvent(&RtaInstrument::onRefMinus));
    m_ballisticsImpulseAction->addCallback(createEvent(&RtaInstrument::onBallisticsImpulse));
    m_ballisticsFastAction->addCallback(createEvent(&RtaInstrument::onBallisticsFast));
    m_ballisticsSlowAction->addCallback(createEvent(&RtaInstrument::onBallisticsSlow));
    m_ballisticsPeakAction->addCallback(createEvent(&RtaInstrument::onBallisticsPeak));
}

// Brings the buttons in line with the settings and only then asks the global instrument manager to
// refresh the bar, so it picks up the finished state. Handlers call this after changing a mode or
// a value.
void RtaInstrument::updateControlbar()
{
    TRACE_FUNCTION();
    const std::shared_ptr<Action> choices[] = {m_ballisticsImpulseAction, m_ballisticsFastAction,
                                               m_ballisticsSlowAction, m_ballisticsPeakAction};
    // All four choices are cleared first, so at most one ends up selected. The array is in the
    // order of RtaBallistics: slow has the value 2 and selects the third button. A value out of
    // range leaves all of them unselected.
    for (const std::shared_ptr<Action>& choice : choices)
        choice->setSelected(false);
    const int ballistics = int(getBallistics());
    if (ballistics >= 0 && ballistics < int(std::size(choices)))
        choices[ballistics]->setSelected(true);
    // Hold dims the buttons whose effect it suspends. The hold button is not among them, as it is
    // needed to end the hold.
    const bool hold = isDisplayHold();
    for (Action* action : {m_inputSelectAction.get(), m_resolutionAction.get(), m_rangeAction.get(),
                           m_ballisticsAction.get(), m_peakholdResetAction.get(), m_refPlusAction.get(),
                           m_refMinusAction.get()})
        action->setDimmed(hold);
    if (g_instruments)
        g_instruments->updateControlbar();
}

// A newly opened list can be shorter than the one before, so the paging position of the old list
// must not carry over.
void RtaInstrument::returnToFirstPage()
{
    if (g_instruments)
        g_instruments->resetActionIndex();
}

// The loop is bounded by the number of programs in use and by the array size. Empty slots are
// skipped, so a setting may be changed before the programs have been delivered.
void RtaInstrument::writeConfiguration()
{
    for (int i = 0; i < m_dspCount && i < MaxPrograms; ++i) {
        if (m_rtaDsp[i])
            m_rtaDsp[i]->writeConfig();
    }
}

// Goes through the button's own action, so a reset caused by a setting change takes the same path
// as one requested by the user.
void RtaInstrument::resetPeakholds()
{
    m_peakholdResetAction->process();
}

void RtaInstrument::onInputSelect()
{
    if (isDisplayHold())
        return;
    m_controlbarMode = InputListMode;
    returnToFirstPage();
    updateControlbar();
}

// Opens the list, then passes the current value to the other overload. That leaves the setting as
// it is, but writes the configuration and refreshes the bar with the right choice marked.
void RtaInstrument::onBallistics()
{
    if (isDisplayHold())
        return;
    m_controlbarMode = BallisticsMode;
    returnToFirstPage();
    onBallistics(getBallistics());
}

// Works during hold as well, so an open sub-list can still be left.
void RtaInstrument::onClose()
{
    m_controlbarMode = MainMode;
    returnToFirstPage();
    updateControlbar();
}

void RtaInstrument::onDisplayHold()
{
    updateControlbar();
}

// The value is stored before the write and the refresh, since both must work with the new one.
void RtaInstrument::onBallistics(RtaBallistics ballistics)
{
    setBallistics(ballistics);
    writeConfiguration();
    updateControlbar();
}

// Toggles between the two ranges; any other stored value stays as it is. Held peaks belong to the
// old range, so they are reset along with the change.
void RtaInstrument::onRange()
{
    if (isDisplayHold())
        return;
    if (getRange() == RtaRangeLF)
        setRange(RtaRangeNorm);
    else if (getRange() == RtaRangeNorm)
        setRange(RtaRangeLF);
    updateControlbar();
    resetPeakholds();
    writeConfiguration();
}

// Steps round the cycle 3, 6, 9 and back to 3 dB, so repeated presses reach every resolution.
void RtaInstrument::onResolution()
{
    if (isDisplayHold())
        return;
    switch (getResolution()) {
    case RtaResolution3dB:
        setResolution(RtaResolution6dB);
        break;
    case RtaResolution6dB:
        setResolution(RtaResolution9dB);
        break;
    case RtaResolution9dB:
        setResolution(RtaResolution3dB);
        break;
    default:
        break;
    }
    // There is no view before createView or after forgetRtaView, and the setting must still be
    // changeable then.
    if (m_view)
        m_view->testScale();
    resetPeakholds();
    writeConfiguration();
    updateControlbar();
}

// The sign of the step selects which limit is tested. With the offset already at RefMaxDb a
// positive step changes nothing, while a negative one still works. The peaks are reset and the
// configuration is written even if the offset stayed at its limit.
void RtaInstrument::stepRefOffset(float stepDb)
{
    if (isDisplayHold())
        return;
    const float offset = getRefOffset();
    if (stepDb > 0.0f && offset < RefMaxDb)
        setRefOffset(offset + stepDb);
    if (stepDb < 0.0f && offset > RefMinDb)
        setRefOffset(offset + stepDb);
    resetPeakholds();
    writeConfiguration();
}

void RtaInstrument::onRefPlus()
{
    stepRefOffset(RefStepDb);
}

void RtaInstrument::onRefMinus()
{
    stepRefOffset(-RefStepDb);
}

// The index must be stored first, because hasLF looks at the currently selected combination.
// Choosing an input also replaces the range: LF for the "LFE" input and Norm for any other,
// whatever was set by hand before. The mode is not changed, so the input list stays open until it
// is closed.
void RtaInstrument::onInputChannelCombination(int position)
{
    setSelectedInputIndex(position);
    setRange(hasLF() ? RtaRangeLF : RtaRangeNorm);
    updateControlbar();
    writeConfiguration();
}
