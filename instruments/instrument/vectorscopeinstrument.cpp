/*
 * Holds the settings and control bar actions of a vectorscope and has its DSP program reconfigured
 * when the displayed channels change. The constructor sets up settings and actions and takes the
 * channel combinations from the group's channel mode; setupDsp then asks the DSP controller for a
 * program. The action handlers change a setting or the bar's state and have the control bar
 * refreshed. The bar shows either the scope's own actions or the list of input pairs, as
 * m_inputSelectState says.
 */
#include "instrument/vectorscopeinstrument.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "config/channelmode/channelmode.h"
#include "config/instrumentgroup/audiogroup.h"
#include "dsp/dspcontroller.h"
#include "dsp/vscdsp.h"
#include "instrumentview/vectorscopeview.h"
#include "menu/vectorscopemenu.h"
#include "menubase/action.h"

#include <QCoreApplication>

namespace {

const int VscMinPixelSize = 150;
const int VscDefaultWaveformColor = 31;
const int VscDefaultGridColor = 30;

// The braced word is the current choice, indexed by the setting's value.
const char* const VscModeLabels[] = {
    QT_TRANSLATE_NOOP("Settings", "Mode\n{2 Ch} 4 Ch"),
    QT_TRANSLATE_NOOP("Settings", "Mode\n2 Ch {4 Ch}"),
};
// The order must match the enum values: VectorscopeGridTypeMS is 1 and picks the second text.
const char* const VscGridLabels[] = {
    QT_TRANSLATE_NOOP("Settings", "Grid\n{L/R} M/S"),
    QT_TRANSLATE_NOOP("Settings", "Grid\nL/R {M/S}"),
};

} // namespace

VectorscopeInstrument::VectorscopeInstrument(AudioGroup* group)
    : Instrument(group)
    , m_group(group)
{
    TRACE_FUNCTION();
    initSettings();
    initActions();
    // The combinations are fetched once, here. Without a group or channel mode the list stays
    // empty, and getInputChannelCombination uses its fallback.
    ChannelMode* mode = group ? group->getChannelMode() : nullptr;
    if (mode)
        m_combinations = mode->getVectorscopeChannelCombinations();
}

VectorscopeInstrument::~VectorscopeInstrument()
{
    TRACE_FUNCTION();
}

void VectorscopeInstrument::initSettings()
{
    m_waveformColorIndex.init(this, QStringLiteral("WaveformColorIndex"), QT_TRANSLATE_NOOP("Settings", "Signal"),
                              VscDefaultWaveformColor);
    m_gridColorIndex.init(this, QStringLiteral("GridColorIndex"), QT_TRANSLATE_NOOP("Settings", "Grid"),
                          VscDefaultGridColor);
    m_gridLine.init(this, QStringLiteral("GridLine"), QT_TRANSLATE_NOOP("Settings", "Grid Line"),
                    g_vectorscopeGridLines, VectorscopeGridLineFine);
    m_gridType.init(this, QStringLiteral("GridType"), QT_TRANSLATE_NOOP("Settings", "Grid"), g_vectorscopeGridTypes,
                    VectorscopeGridTypeLR);
    m_agc.init(this, QStringLiteral("Agc"), QT_TRANSLATE_NOOP("Settings", "AGC"), g_vectorscopeAgcs,
               VectorscopeAgcFast);
    m_channelMode.init(this, QStringLiteral("ChannelMode"), QT_TRANSLATE_NOOP("Settings", "Channel Mode"),
                       g_vectorscopeChannelModes, VectorscopeChannelMode2);
    // The range is not enforced: a preset of another channel mode may hold any index.
    m_selectedInputIndex.init(this, QStringLiteral("InputIndex"), QT_TRANSLATE_NOOP("Settings", "Input"), 0, 0, 0, 0,
                              QString());
}

std::shared_ptr<Action> VectorscopeInstrument::makeAction(const QString& name, const char* label)
{
    return std::make_shared<Action>(this, name, QString::fromLatin1(label));
}

void VectorscopeInstrument::initActions()
{
    m_inputSelectAction = makeAction(QStringLiteral("InputSelect"), QT_TRANSLATE_NOOP("Settings", "Input\nSelect"));
    // The list opens on the control bar only.
    m_inputSelectAction->setButtonEnableable(false);
    m_inputSelectAction->setGlobalButtonEnableable(false);
    m_modeAction = makeAction(QStringLiteral("Mode"), QT_TRANSLATE_NOOP("Settings", "Mode"));
    m_gridAction = makeAction(QStringLiteral("Grid"), QT_TRANSLATE_NOOP("Settings", "Grid Type"));
    m_closeAction = makeAction(QStringLiteral("Close"), QT_TRANSLATE_NOOP("Controlbar", "Close"));
    // This label is marked for translation under "Controlbar", not "Settings" like the others, so
    // the context has to be named.
    m_closeAction->setLabelContext("Controlbar");
}

bool VectorscopeInstrument::isAllowed(AudioGroup* group, LoudnessType*)
{
    return group && (group->isStereo() || group->isSurround());
}

QString VectorscopeInstrument::getLabel()
{
    return QCoreApplication::translate("Instrument", "Vectorscope");
}

int VectorscopeInstrument::getMinPixelWidth()
{
    return VscMinPixelSize;
}

int VectorscopeInstrument::getMinPixelHeight()
{
    return VscMinPixelSize;
}

InstrumentView* VectorscopeInstrument::createView(int x, int y, int width, int height)
{
    TRACE_FUNCTION();
    return new VectorscopeView(x, y, width, height, this);
}

MenuScreen* VectorscopeInstrument::createMenu()
{
    TRACE_FUNCTION();
    return new VectorscopeMenu(this);
}

QString VectorscopeInstrument::className()
{
    return QStringLiteral("VectorscopeInstrument");
}

// The links of an earlier rebuild are forgotten first, so that a scope that gets no
// program, or another role, keeps nothing of a deleted program.
void VectorscopeInstrument::setupDsp()
{
    TRACE_FUNCTION();
    m_vscDsp = nullptr;
    m_secondVectorscope = false;
    m_dualVectorscopeMode = DualVectorscopeModeNone;
    g_dspController.setupVsc(this);
    // Brings the dimming in line with the current channel mode; otherwise it changes only when
    // onMode runs.
    m_inputSelectAction->setDimmed(getChannelMode() == VectorscopeChannelMode4);
}

bool VectorscopeInstrument::is4ChannelAllowed() const
{
    ChannelMode* mode = m_group ? m_group->getChannelMode() : nullptr;
    return mode && mode->isVectorscope4ChannelAllowed();
}

ChannelCombination VectorscopeInstrument::getInputChannelCombination() const
{
    const int index = getSelectedInputIndex();
    // The index is checked here because the setting does not enforce its range. With three
    // combinations 0 to 2 are accepted, while -1 or 3 goes to the fallback below.
    if (index >= 0 && index < m_combinations.size())
        return m_combinations.at(index);
    return ChannelCombination(m_group ? m_group->getChannelMode() : nullptr, QString());
}

int VectorscopeInstrument::modeChannelIndex(const char* label) const
{
    ChannelMode* mode = m_group ? m_group->getChannelMode() : nullptr;
    return mode ? mode->getChannelIndex(QString::fromLatin1(label)) : 0;
}

int VectorscopeInstrument::pairChannelIndex(int position, const char* label) const
{
    const QList<int> channels = getInputChannelCombination().getChannels();
    // A pair of channels 4 and 5 gives 4 for position 0 and 5 for position 1. With any other
    // number of channels the mode's own channel of that label is used, so at() is not reached with
    // a position that may not exist.
    if (channels.size() == 2)
        return channels.at(position);
    return modeChannelIndex(label);
}

int VectorscopeInstrument::getLChannelIndex() const
{
    return pairChannelIndex(0, "L");
}

int VectorscopeInstrument::getRChannelIndex() const
{
    return pairChannelIndex(1, "R");
}

int VectorscopeInstrument::getLSChannelIndex() const
{
    // The surround channels come from the channel mode alone; the selected input affects L and R
    // but not these.
    return modeChannelIndex("LS");
}

int VectorscopeInstrument::getRSChannelIndex() const
{
    return modeChannelIndex("RS");
}

QString VectorscopeInstrument::getLChannelLabel() const
{
    // The label is looked up through the index, so it follows the selected pair.
    return m_group ? m_group->getUserChannelLabel(getLChannelIndex()) : QString();
}

QString VectorscopeInstrument::getRChannelLabel() const
{
    return m_group ? m_group->getUserChannelLabel(getRChannelIndex()) : QString();
}

QString VectorscopeInstrument::getLSChannelLabel() const
{
    return m_group ? m_group->getUserChannelLabel(getLSChannelIndex()) : QString();
}

QString VectorscopeInstrument::getRSChannelLabel() const
{
    return m_group ? m_group->getUserChannelLabel(getRSChannelIndex()) : QString();
}

void VectorscopeInstrument::labelChoices()
{
    // The action objects are reused, so their texts are renewed whenever a list of actions is
    // requested. In 4-channel mode the value is 1, which picks the text with {4 Ch}.
    m_modeAction->setChoiceLabel(VscModeLabels, int(getChannelMode()));
    m_gridAction->setChoiceLabel(VscGridLabels, int(getGridType()));
}

std::vector<std::shared_ptr<Action>> VectorscopeInstrument::getCurrentControlbarActions()
{
    TRACE_FUNCTION();
    if (!m_group || !m_group->getChannelMode())
        return {};
    // An open input list replaces the scope's own actions. The group test above must come first,
    // because inputListActions uses m_group unchecked.
    if (m_inputSelectState == InputList)
        return inputListActions();
    labelChoices();
    std::vector<std::shared_ptr<Action>> actions;
    // With a single combination there is nothing to choose.
    if (m_combinations.size() > 1)
        actions.push_back(m_inputSelectAction);
    if (is4ChannelAllowed())
        actions.push_back(m_modeAction);
    if (m_group->isStereo())
        actions.push_back(m_gridAction);
    return actions;
}

// Made anew on every call, without owner: they are not saved with the instrument. A
// combination that is not a pair keeps its position number but gets no entry.
std::vector<std::shared_ptr<Action>> VectorscopeInstrument::inputListActions()
{
    std::vector<std::shared_ptr<Action>> actions;
    for (int position = 0; position < m_combinations.size(); ++position) {
        const QList<int> channels = m_combinations.at(position).getChannels();
        if (channels.size() != 2)
            continue;
        const QString label = m_group->getUserChannelLabel(channels.at(0)) + QLatin1Char('/')
                              + m_group->getUserChannelLabel(channels.at(1));
        auto action = std::make_shared<Action>(nullptr, label, label);
        action->setCheckbox(true);
        // The callback carries the position in m_combinations, not the number of the entry: if the
        // middle one of three is not a pair, the two entries carry 0 and 2.
        action->addCallback(createIntEvent(&VectorscopeInstrument::onInputChannelCombination, position));
        action->setSelected(position == getSelectedInputIndex());
        actions.push_back(action);
    }
    // Added even when no combination was a pair, so the list can still be left.
    actions.push_back(m_closeAction);
    return actions;
}

// Gives the actions the group can have, whatever the control bar shows now. Unlike
// getCurrentControlbarActions it ignores an open input list and does not count the combinations: a
// group that is not stereo gets the input selection even with one.
std::vector<std::shared_ptr<Action>> VectorscopeInstrument::getAllActions()
{
    if (!m_group || !m_group->getChannelMode())
        return {};
    labelChoices();
    std::vector<std::shared_ptr<Action>> actions;
    if (!m_group->isStereo())
        actions.push_back(m_inputSelectAction);
    if (is4ChannelAllowed())
        actions.push_back(m_modeAction);
    if (m_group->isStereo())
        actions.push_back(m_gridAction);
    return actions;
}

void VectorscopeInstrument::initActionCallbacks()
{
    TRACE_FUNCTION();
    m_inputSelectAction->addCallback(createEvent(&VectorscopeInstrument::onInputSelect));
    m_modeAction->addCallback(createEvent(&VectorscopeInstrument::onMode));
    m_gridAction->addCallback(createEvent(&VectorscopeInstrument::onGridType));
    m_closeAction->addCallback(createEvent(&VectorscopeInstrument::onClose));
}

void VectorscopeInstrument::refreshControlbar()
{
    if (g_instruments)
        g_instruments->updateControlbar();
}

void VectorscopeInstrument::returnToFirstPage()
{
    // The input list and the scope's own actions can differ in length, so a page reached in one
    // need not exist in the other.
    if (g_instruments)
        g_instruments->resetActionIndex();
}

void VectorscopeInstrument::writeConfiguration()
{
    // Without a program the new setting is just stored.
    if (m_vscDsp)
        m_vscDsp->writeConfig();
}

void VectorscopeInstrument::onInputSelect()
{
    // Pairs are chosen in 2-channel mode only; the test holds even if the action is triggered
    // while dimmed.
    if (getChannelMode() != VectorscopeChannelMode2)
        return;
    // The state has to change before the refresh, because getCurrentControlbarActions reads it to
    // decide which actions to return.
    m_inputSelectState = InputList;
    returnToFirstPage();
    refreshControlbar();
}

void VectorscopeInstrument::onClose()
{
    m_inputSelectState = OwnActions;
    returnToFirstPage();
    refreshControlbar();
}

void VectorscopeInstrument::onInputChannelCombination(int position)
{
    // Stored before the write, so that getLChannelIndex and getRChannelIndex already follow the
    // new choice. The state is not touched: the list stays open and the refresh can move the check
    // mark.
    setSelectedInputIndex(position);
    writeConfiguration();
    refreshControlbar();
}

void VectorscopeInstrument::onMode()
{
    // True when the switch goes to 4 channels, so the same flag picks the new mode and dims the
    // input selection.
    const bool four = getChannelMode() == VectorscopeChannelMode2;
    setChannelMode(four ? VectorscopeChannelMode4 : VectorscopeChannelMode2);
    m_inputSelectAction->setDimmed(four);
    writeConfiguration();
    refreshControlbar();
}

void VectorscopeInstrument::onGridType()
{
    // The program's configuration is not rewritten for the grid type; the refresh is there to
    // renew the button's text.
    setGridType(getGridType() == VectorscopeGridTypeLR ? VectorscopeGridTypeMS : VectorscopeGridTypeLR);
    refreshControlbar();
}
