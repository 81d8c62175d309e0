/*
 * Lets control-bar keys choose what the hardware status display shows. One table drives it: the
 * constructor makes an action from each row, and initActionCallbacks later binds the row's handler
 * to the action at the same index. A handler only stores its choice in the two members that the
 * header's getters hand out; it draws nothing itself. The number of keys offered depends on the
 * board.
 */
#include "instrument/hardwarestatusinstrument.h"

#include "application/debug.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "hardware/hardwaresimulated.h"
#include "instrumentview/hardwarestatusview.h"
#include "menu/hardwarestatusmenu.h"
#include "menubase/action.h"

#include <iterator>

#include <QCoreApplication>

namespace {

struct StatusActionRow
{
    const char* name;
    const char* label;
    void (HardwareStatusInstrument::*handler)();
};

// The row index is also the index in m_actions, so the table must not outgrow that array's five
// elements. "Digital" has to stay first, because other boards than the SDI one are offered the
// first row alone.
const StatusActionRow StatusActionRows[] = {
    {"Digital", QT_TRANSLATE_NOOP("Settings", "Digital"), &HardwareStatusInstrument::onDigital},
    {"Grp12", QT_TRANSLATE_NOOP("Settings", "SDI GRP\nI/II"), &HardwareStatusInstrument::onSdiGroup12},
    {"Grp34", QT_TRANSLATE_NOOP("Settings", "SDI GRP\nIII/IV"), &HardwareStatusInstrument::onSdiGroup34},
    {"Grp56", QT_TRANSLATE_NOOP("Settings", "SDI GRP\nV/VI"), &HardwareStatusInstrument::onSdiGroup56},
    {"Grp78", QT_TRANSLATE_NOOP("Settings", "SDI GRP\nVII/VIII"), &HardwareStatusInstrument::onSdiGroup78},
};

constexpr int HardwareStatusMinPixelWidth = 150;
constexpr int HardwareStatusMinPixelHeight = 150;
constexpr int StatusSdiChannelsPerPair = 8;

bool isSdiBoard()
{
    return isOv5Sdi();
}

} // namespace

HardwareStatusInstrument::HardwareStatusInstrument(NonAudioGroup* group)
    : Instrument(group)
{
    TRACE_FUNCTION();
    // All five actions are made on every board, so no entry is null; offeredActionCount alone
    // decides which of them are handed out.
    for (int index = 0; index < int(std::size(StatusActionRows)); ++index)
        m_actions[index] = std::make_shared<Action>(this, QLatin1String(StatusActionRows[index].name),
                                                    QLatin1String(StatusActionRows[index].label));
}

HardwareStatusInstrument::~HardwareStatusInstrument()
{
    TRACE_FUNCTION();
}

bool HardwareStatusInstrument::isAllowed(NonAudioGroup* group)
{
    Q_UNUSED(group);
    return true;
}

QString HardwareStatusInstrument::getLabel()
{
    return QCoreApplication::translate("Instrument", "Hardware Status");
}

int HardwareStatusInstrument::getMinPixelWidth()
{
    return HardwareStatusMinPixelWidth;
}

int HardwareStatusInstrument::getMinPixelHeight()
{
    return HardwareStatusMinPixelHeight;
}

InstrumentView* HardwareStatusInstrument::createView(int x, int y, int width, int height)
{
    TRACE_FUNCTION();
    return new HardwareStatusView(x, y, width, height, this);
}

MenuScreen* HardwareStatusInstrument::createMenu()
{
    TRACE_FUNCTION();
    return new HardwareStatusMenu(this);
}

QString HardwareStatusInstrument::className()
{
    return QStringLiteral("HardwareStatusInstrument");
}

std::vector<std::shared_ptr<Action>> HardwareStatusInstrument::getCurrentControlbarActions()
{
    return getAllActions();
}

std::vector<std::shared_ptr<Action>> HardwareStatusInstrument::getAllActions()
{
    // Instrument saves and loads through this list, so off the SDI board the four SDI actions are
    // neither written to a preset nor read from one.
    return std::vector<std::shared_ptr<Action>>(m_actions, m_actions + offeredActionCount());
}

void HardwareStatusInstrument::initActionCallbacks()
{
    TRACE_FUNCTION();
    Instrument::initActionCallbacks();
    for (int index = 0; index < offeredActionCount(); ++index)
        m_actions[index]->addCallback(createEvent(StatusActionRows[index].handler));
}

void HardwareStatusInstrument::onDigital()
{
    m_sdiChannelIndex = 0;
    m_sdiSelected = false;
}

void HardwareStatusInstrument::onSdiGroup(int pair)
{
    // Key "Grp56" passes pair 2, which gives 8 * 2 = 16, so the pair covers channels 16 to 23. The
    // pair is not range-checked here.
    m_sdiChannelIndex = StatusSdiChannelsPerPair * pair;
    m_sdiSelected = true;
}

void HardwareStatusInstrument::onSdiGroup12()
{
    onSdiGroup(0);
}

void HardwareStatusInstrument::onSdiGroup34()
{
    onSdiGroup(1);
}

void HardwareStatusInstrument::onSdiGroup56()
{
    onSdiGroup(2);
}

void HardwareStatusInstrument::onSdiGroup78()
{
    onSdiGroup(3);
}

int HardwareStatusInstrument::offeredActionCount() const
{
    return isSdiBoard() ? int(std::size(StatusActionRows)) : 1;
}
