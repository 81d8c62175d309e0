/*
 * Measures correlation for an audio group, as one bar on a stereo group and as a larger
 * multichannel display otherwise, and most getters here choose between those two forms.
 * Correlation words come in through getSsaCorrDat, which also feeds the memory on a stereo group,
 * so reading the value is what keeps the memory current. The Memory and Reset actions only change
 * the state which the next read uses. The LFE switch changes the mode and then asks for a new
 * control bar, and it is offered only where the channel mode permits it.
 */
#include "instrument/multicorrelatorinstrument.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "config/channelmode/channelmode.h"
#include "config/instrumentgroup/audiogroup.h"
#include "dsp/dspcontroller.h"
#include "instrumentview/multicorrelatorview.h"
#include "instrumentview/stereocorrelatorbarview.h"
#include "menu/multicorrelatormenu.h"
#include "menubase/action.h"
#include "utility/fastlog.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

EnumItemList<MulticorrelatorMode> g_multicorrelatorModes;

namespace {

// Each row pairs a value with its untranslated identifier and its display text. QT_TRANSLATE_NOOP
// only marks the text for extraction, so the table holds the source string and translation happens
// later.
const EnumItemRow<MulticorrelatorMode> MulticorrelatorModeRows[] = {
    {MulticorrelatorModeNormal, "MulticorrelatorModeNormal",
     QT_TRANSLATE_NOOP("SettingsMulticorrelatorMode", "Normal")},
    {MulticorrelatorModeLfe, "MulticorrelatorModeLfe", QT_TRANSLATE_NOOP("SettingsMulticorrelatorMode", "LFE")},
};

// The stereo sizes are lower bounds, which the minimum getters raise when the bar view needs more
// room.
const int StereoCorrelatorHorizontalMinWidth = 60;
const int StereoCorrelatorHorizontalMinHeight = 15;
const int StereoCorrelatorVerticalMinWidth = 20;
const int StereoCorrelatorVerticalMinHeight = 100;
const int MulticorrelatorMinExtent = 100;
const int MulticorrelatorDefaultExtent = 100;
// Block numbers for getMcData: the LFE correlations and their flags are read from separate blocks
// with the same kind of index.
const int McLfeCorrelationBlock = 4;
const int McLfeFlagBlock = 5;

} // namespace

void initMulticorrelatorDefines()
{
    TRACE_FUNCTION();
    // A repeated call must not add the rows again, because the list would then offer both modes
    // twice.
    appendEnumItemsOnce(g_multicorrelatorModes, MulticorrelatorModeRows, QStringLiteral("MulticorrelatorMode"));
}

MulticorrelatorInstrument::MulticorrelatorInstrument(AudioGroup* group)
    : SsaMcInstrument(group)
    , m_group(group)
{
    TRACE_FUNCTION();
    m_memoryAction = std::make_shared<Action>(this, QStringLiteral("Memory"), QT_TRANSLATE_NOOP("Settings", "Memory"));
    m_resetMemoryAction = std::make_shared<Action>(this, QStringLiteral("ResetMemory"),
                                                   QT_TRANSLATE_NOOP("Settings", "Reset\nMemory"));
    m_normalLfeAction =
        std::make_shared<Action>(this, QStringLiteral("NormalLfe"), QT_TRANSLATE_NOOP("Settings", "Normal\nLFE"));
    // The choices come from g_multicorrelatorModes, which stays empty until
    // initMulticorrelatorDefines has run.
    m_mode.init(this, QStringLiteral("Mode"), QT_TRANSLATE_NOOP("Settings", "Mode"), g_multicorrelatorModes,
                MulticorrelatorModeNormal);
}

MulticorrelatorInstrument::~MulticorrelatorInstrument()
{
    TRACE_FUNCTION();
}

bool MulticorrelatorInstrument::isAllowed(AudioGroup* group, LoudnessType* type)
{
    Q_UNUSED(type);
    // A null group is refused as well, so callers need not check for it first.
    return group && group->isStereo();
}

bool MulticorrelatorInstrument::isLowerCorrelation(int word, int than)
{
    // Both words are sign-extended before the comparison, because a negative 24-bit word looks
    // large as a plain int. For example 0xFFFFFF stands for -1 and is lower than 0x000001,
    // although 16777215 is greater than 1.
    return signExtended24(word) < signExtended24(than);
}

bool MulticorrelatorInstrument::isStereoGroup() const
{
    return m_group && m_group->isStereo();
}

bool MulticorrelatorInstrument::isLfeAllowed() const
{
    // Both the group and its channel mode may be null, and either case means that there is no LFE
    // mode.
    ChannelMode* mode = m_group ? m_group->getChannelMode() : nullptr;
    return mode && mode->isMulticorrelatorLfeAllowed();
}

QString MulticorrelatorInstrument::getLabel()
{
    ChannelMode* mode = m_group ? m_group->getChannelMode() : nullptr;
    // Without a channel mode the generic label is translated on each call, so it follows the
    // translator installed at that moment.
    return mode ? mode->getMulticorrelatorLabel() : QCoreApplication::translate("Instrument", "Multicorrelator");
}

// A stereo bar is never placed smaller than its view can draw.
int MulticorrelatorInstrument::getMinPixelWidth()
{
    if (!isStereo())
        return MulticorrelatorMinExtent;
    const int listed = isHorizontal() ? StereoCorrelatorHorizontalMinWidth : StereoCorrelatorVerticalMinWidth;
    // The larger of the two widths wins: a horizontal bar whose view needs 80 pixels gets 80, not
    // the listed 60.
    return std::max(listed, StereoCorrelatorBarView::leastSize(isHorizontal()).width());
}

int MulticorrelatorInstrument::getMinPixelHeight()
{
    if (!isStereo())
        return MulticorrelatorMinExtent;
    const int listed = isHorizontal() ? StereoCorrelatorHorizontalMinHeight : StereoCorrelatorVerticalMinHeight;
    return std::max(listed, StereoCorrelatorBarView::leastSize(isHorizontal()).height());
}

int MulticorrelatorInstrument::getDefaultPixelWidth()
{
    return MulticorrelatorDefaultExtent;
}

int MulticorrelatorInstrument::getDefaultPixelHeight()
{
    return MulticorrelatorDefaultExtent;
}

QString MulticorrelatorInstrument::getIconFilename()
{
    const QString name = isStereo() ? QStringLiteral("StereocorrelatorInstrument")
                                    : QStringLiteral("MulticorrelatorInstrument");
    return QStringLiteral("../icons/") + name + getInstrumentRotationSuffix() + QStringLiteral(".png");
}

InstrumentRotation MulticorrelatorInstrument::getInstrumentRotation()
{
    // Only the stereo bar can be turned; the multichannel display reports no rotation, whatever
    // the bar settings say.
    return isStereo() ? BarInstrument::getInstrumentRotation() : InstrumentRotationNone;
}

InstrumentView* MulticorrelatorInstrument::createView(int x, int y, int width, int height)
{
    TRACE_FUNCTION();
    return new MulticorrelatorView(x, y, width, height, this);
}

void MulticorrelatorInstrument::setupDsp()
{
    TRACE_FUNCTION();
    g_dspController.setupMulticorrelator(this);
}

MenuScreen* MulticorrelatorInstrument::createMenu()
{
    TRACE_FUNCTION();
    return new MulticorrelatorMenu(this);
}

QString MulticorrelatorInstrument::className()
{
    return QStringLiteral("MulticorrelatorInstrument");
}

QString MulticorrelatorInstrument::getHelpName()
{
    // The help page depends on the form shown, while className stays the same for both forms.
    return isStereo() ? QStringLiteral("CorrelatorInstrument") : QStringLiteral("MulticorrelatorInstrument");
}

std::vector<std::shared_ptr<Action>> MulticorrelatorInstrument::getCurrentControlbarActions()
{
    TRACE_FUNCTION();
    // The braces mark the active mode in the label. The label is refreshed only here, so a mode
    // change becomes visible once this list has been fetched again.
    m_normalLfeAction->setLabel(getMode() == MulticorrelatorModeNormal
                                    ? QT_TRANSLATE_NOOP("Settings", "{Normal}\nLFE")
                                    : QT_TRANSLATE_NOOP("Settings", "Normal\n{LFE}"));
    if (isLfeAllowed())
        return {m_normalLfeAction};
    return {};
}

std::vector<std::shared_ptr<Action>> MulticorrelatorInstrument::getAllActions()
{
    std::vector<std::shared_ptr<Action>> actions;
    // The memory works on the single stereo value, so its actions are left out for other groups.
    // The LFE test is independent, and a multichannel group without LFE mode gets an empty list.
    if (isStereoGroup()) {
        actions.push_back(m_memoryAction);
        actions.push_back(m_resetMemoryAction);
    }
    if (isLfeAllowed())
        actions.push_back(m_normalLfeAction);
    return actions;
}

void MulticorrelatorInstrument::initActionCallbacks()
{
    TRACE_FUNCTION();
    // Memory acts only while it is pressed, so it needs both callbacks; without the release one
    // the display would stay on the stored value.
    m_memoryAction->addMousePressedCallback(createEvent(&MulticorrelatorInstrument::onMemoryPressed));
    m_memoryAction->addMouseReleasedCallback(createEvent(&MulticorrelatorInstrument::onMemoryReleased));
    m_resetMemoryAction->addCallback(createEvent(&MulticorrelatorInstrument::onResetMemory));
    if (isLfeAllowed())
        m_normalLfeAction->addCallback(createEvent(&MulticorrelatorInstrument::onMode));
}

int MulticorrelatorInstrument::getSsaCorrDat(int index)
{
    const int value = SsaMcInstrument::getSsaCorrDat(index);
    // Only the stereo value has a memory; other words pass through unchanged.
    if (!isStereoGroup() || index != 0)
        return value;
    // The memory is updated before the return and also while it is held, so a new minimum shows at
    // once. After a reset it holds 0x7FFFFF, the largest signed 24-bit value, so any other word
    // replaces it at the next read.
    if (isLowerCorrelation(value, m_memory))
        m_memory = value;
    return m_memoryHeld ? m_memory : value;
}

int MulticorrelatorInstrument::getLfeCorrDat(int index)
{
    return getMcData(McLfeCorrelationBlock, index);
}

int MulticorrelatorInstrument::getLfeFlagDat(int index)
{
    return getMcData(McLfeFlagBlock, index);
}

void MulticorrelatorInstrument::onMemoryPressed()
{
    m_memoryHeld = true;
}

void MulticorrelatorInstrument::onMemoryReleased()
{
    // Releasing ends the display of the stored value but keeps the value itself; only
    // onResetMemory clears it.
    m_memoryHeld = false;
}

void MulticorrelatorInstrument::onResetMemory()
{
    m_memory = ClearedMemory;
}

void MulticorrelatorInstrument::onMode()
{
    TRACE_FUNCTION();
    std::printf("onMode\n");
    // Flushing makes the line appear at once even when stdout is buffered, for instance when it
    // goes to a file.
    std::fflush(stdout);
    setMode(getMode() == MulticorrelatorModeNormal ? MulticorrelatorModeLfe : MulticorrelatorModeNormal);
    // The update comes after setMode, so a label built from the mode already shows the new one.
    // The pointer may be null, in which case the mode still changes.
    if (g_instruments)
        g_instruments->updateControlbar();
}
