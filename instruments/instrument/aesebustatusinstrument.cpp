/*
 * Holds the page, channel and word set chosen for the AES/EBU status display and supplies the
 * buttons that change them. Each button handler stores its choice and then has the control bar
 * rebuilt, so that the buttons follow the current mode. The channel selection is checked against
 * the group's channel count whenever it is read or stepped, because the group can change
 * independently. Moving-bits words come from a level program that is attached during DSP set-up
 * and dropped when a new configuration starts.
 */
#include "instrument/aesebustatusinstrument.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "config/instrumentgroup/audiogroup.h"
#include "dsp/dspcontroller.h"
#include "dsp/ppmdsp.h"
#include "hardware/domain/domain.h"
#include "instrumentview/aesebustatusview.h"
#include "menu/aesebustatusmenu.h"
#include "menubase/action.h"

#include <algorithm>
#include <iterator>

#include <QCoreApplication>

EnumItemList<AesEbuStatusMode> g_aesEbuStatusModes;

namespace {

// QT_TRANSLATE_NOOP only marks the labels for the translation tools; the strings stay untranslated
// here.
const EnumItemRow<AesEbuStatusMode> AesEbuStatusModeRows[] = {
    {AesEbuStatusModeStatus, "AesEbuStatusModeStatus", QT_TRANSLATE_NOOP("SettingsAesEbuStatusMode", "Status")},
    {AesEbuStatusModeBinary, "AesEbuStatusModeBinary", QT_TRANSLATE_NOOP("SettingsAesEbuStatusMode", "Binary")},
    {AesEbuStatusModeCommon, "AesEbuStatusModeCommon", QT_TRANSLATE_NOOP("SettingsAesEbuStatusMode", "Common")},
    {AesEbuStatusModeAudio, "AesEbuStatusModeAudio", QT_TRANSLATE_NOOP("SettingsAesEbuStatusMode", "Audio")},
};

// One control bar button: the constructor turns name and label into an Action, and
// initActionCallbacks later binds the handler to it.
struct ActionRow
{
    const char* name;
    const char* label;
    void (AesEbuStatusInstrument::*handler)();
};

// The order must match ActionIndex, since both m_actions and the button selection are indexed by
// position. The row count must equal the eight entries of m_actions, because the loops over this
// table write and read that array.
const ActionRow ActionRows[] = {
    {"ChannelStatus", QT_TRANSLATE_NOOP("Settings", "Channel Status"), &AesEbuStatusInstrument::onChannelStatus},
    {"ChannelBinary", QT_TRANSLATE_NOOP("Settings", "Channel Binary"), &AesEbuStatusInstrument::onChannelBinary},
    {"Common", QT_TRANSLATE_NOOP("Settings", "Common"), &AesEbuStatusInstrument::onCommon},
    {"Audio", QT_TRANSLATE_NOOP("Settings", "Audio"), &AesEbuStatusInstrument::onAudio},
    {"Active", QT_TRANSLATE_NOOP("Settings", "Active"), &AesEbuStatusInstrument::onActive},
    {"Data", QT_TRANSLATE_NOOP("Settings", "Data"), &AesEbuStatusInstrument::onData},
    {"NextChannel", QT_TRANSLATE_NOOP("Settings", "Next\nChannel"), &AesEbuStatusInstrument::onNextChannel},
    {"PrevChannel", QT_TRANSLATE_NOOP("Settings", "Prev\nChannel"), &AesEbuStatusInstrument::onPrevChannel},
};

// The four mode buttons must stay in front of ActiveAction, which getCurrentControlbarActions uses
// as the end of that group.
enum ActionIndex {
    ChannelStatusAction,
    ChannelBinaryAction,
    CommonAction,
    AudioAction,
    ActiveAction,
    DataAction,
    NextChannelAction,
    PrevChannelAction,
};

const int AesEbuStatusMinWidth = 200;
const int AesEbuStatusMinHeight = 150;

} // namespace

void initAesEbuStatusDefines()
{
    TRACE_FUNCTION();
    appendEnumItemsOnce(g_aesEbuStatusModes, AesEbuStatusModeRows, QStringLiteral("AesEbuStatusMode"));
}

// Creates the actions without callbacks; those follow in initActionCallbacks, which needs the
// actions to exist.
AesEbuStatusInstrument::AesEbuStatusInstrument(AudioGroup* group)
    : Instrument(group)
    , m_group(group)
{
    TRACE_FUNCTION();
    for (int index = 0; index < int(std::size(ActionRows)); ++index)
        m_actions[index] = std::make_shared<Action>(this, QLatin1String(ActionRows[index].name),
                                                    QLatin1String(ActionRows[index].label));
    m_mode.init(this, QStringLiteral("Mode"), QT_TRANSLATE_NOOP("Settings", "Mode"), g_aesEbuStatusModes,
                AesEbuStatusModeCommon);
}

AesEbuStatusInstrument::~AesEbuStatusInstrument()
{
    TRACE_FUNCTION();
}

// A missing group or a group without a domain counts as not allowed.
bool AesEbuStatusInstrument::isAllowed(AudioGroup* group, LoudnessType* standard)
{
    Q_UNUSED(standard);
    const Domain* domain = group ? group->getDomain() : nullptr;
    return domain && domain->isDigital();
}

QString AesEbuStatusInstrument::getLabel()
{
    return QCoreApplication::translate("Instrument", "AES Status");
}

int AesEbuStatusInstrument::getMinPixelWidth()
{
    return AesEbuStatusMinWidth;
}

int AesEbuStatusInstrument::getMinPixelHeight()
{
    return AesEbuStatusMinHeight;
}

InstrumentView* AesEbuStatusInstrument::createView(int x, int y, int width, int height)
{
    TRACE_FUNCTION();
    return new AesEbuStatusView(x, y, width, height, this);
}

void AesEbuStatusInstrument::setupDsp()
{
    TRACE_FUNCTION();
    g_dspController.setupAesEbuStatus(this);
}

MenuScreen* AesEbuStatusInstrument::createMenu()
{
    TRACE_FUNCTION();
    return new AesEbuStatusMenu(this);
}

QString AesEbuStatusInstrument::className()
{
    return QStringLiteral("AesEbuStatusInstrument");
}

// Until a program is attached again, getPpmMovingBits answers 0 instead of reading through a
// pointer to the previous program.
void AesEbuStatusInstrument::startDspConfig()
{
    TRACE_FUNCTION();
    m_ppmDsp = nullptr;
}

std::vector<std::shared_ptr<Action>> AesEbuStatusInstrument::getCurrentControlbarActions()
{
    TRACE_FUNCTION();
    // These two labels get a line break in place of the space from ActionRows. The actions are
    // shared, so the change stays with them and shows wherever else they are used.
    m_actions[ChannelStatusAction]->setLabel(QStringLiteral("Channel\nStatus"));
    m_actions[ChannelBinaryAction]->setLabel(QStringLiteral("Channel\nBinary"));
    // Copies the entries 0 to 3, the mode buttons, which appear in all four modes. ActiveAction is
    // 4 and marks the end, not included.
    std::vector<std::shared_ptr<Action>> shown(m_actions, m_actions + ActiveAction);
    switch (getMode()) {
    case AesEbuStatusModeStatus:
    case AesEbuStatusModeBinary:
        // Only the status and binary pages show a single channel, so only they offer the channel
        // steps.
        shown.push_back(m_actions[NextChannelAction]);
        shown.push_back(m_actions[PrevChannelAction]);
        return shown;
    case AesEbuStatusModeCommon:
        return shown;
    case AesEbuStatusModeAudio:
        shown.push_back(m_actions[ActiveAction]);
        shown.push_back(m_actions[DataAction]);
        return shown;
    }
    return {};
}

std::vector<std::shared_ptr<Action>> AesEbuStatusInstrument::getAllActions()
{
    return std::vector<std::shared_ptr<Action>>(std::begin(m_actions), std::end(m_actions));
}

// Binds row by row, so the handler at each position lands on the action built from the same row.
void AesEbuStatusInstrument::initActionCallbacks()
{
    TRACE_FUNCTION();
    for (int index = 0; index < int(std::size(ActionRows)); ++index)
        m_actions[index]->addCallback(createEvent(ActionRows[index].handler));
}

int AesEbuStatusInstrument::getPpmMovingBits(int n)
{
    return m_ppmDsp ? m_ppmDsp->getData(PpmRxMovingBits, n) : 0;
}

// Reading may change the stored selection: with channel 5 selected and a group shrunk to 2
// channels, the answer is 0, and it stays 0 when the group grows again.
int AesEbuStatusInstrument::getChannel()
{
    holdChannelInGroup();
    return m_channel;
}

void AesEbuStatusInstrument::onChannelStatus()
{
    setMode(AesEbuStatusModeStatus);
}

void AesEbuStatusInstrument::onChannelBinary()
{
    setMode(AesEbuStatusModeBinary);
}

void AesEbuStatusInstrument::onCommon()
{
    setMode(AesEbuStatusModeCommon);
}

void AesEbuStatusInstrument::onAudio()
{
    setMode(AesEbuStatusModeAudio);
}

// Changes the word set of the audio page and leaves the mode alone.
void AesEbuStatusInstrument::onActive()
{
    m_audioMode = AudioModeActive;
    rebuildControlbar();
}

void AesEbuStatusInstrument::onData()
{
    m_audioMode = AudioModeData;
    rebuildControlbar();
}

void AesEbuStatusInstrument::onNextChannel()
{
    holdChannelInGroup();
    // Wraps at the end: with 8 channels, 3 goes to 4 and 7 goes to 0. Without channels the
    // comparison is against -1, and the selection stays 0.
    m_channel = m_channel < channelCount() - 1 ? m_channel + 1 : 0;
    rebuildControlbar();
}

void AesEbuStatusInstrument::onPrevChannel()
{
    holdChannelInGroup();
    // Wraps at the start: with 8 channels, 0 goes to 7. The max keeps an empty group at 0, where
    // the count less one would give -1.
    m_channel = m_channel <= 0 ? std::max(channelCount() - 1, 0) : m_channel - 1;
    rebuildControlbar();
}

// The mode is stored before the rebuild because the choice of buttons depends on it.
void AesEbuStatusInstrument::setMode(AesEbuStatusMode mode)
{
    m_mode.setValue(mode);
    rebuildControlbar();
}

int AesEbuStatusInstrument::channelCount() const
{
    return m_group ? m_group->getChannelCount() : 0;
}

// The group's channel count may have shrunk under the selection since it was made.
void AesEbuStatusInstrument::holdChannelInGroup()
{
    if (m_channel < 0 || m_channel >= channelCount())
        m_channel = 0;
}

void AesEbuStatusInstrument::rebuildControlbar()
{
    // Without the instruments object there is no control bar to update, and the new state is
    // simply kept.
    if (g_instruments)
        g_instruments->updateControlbar();
}
