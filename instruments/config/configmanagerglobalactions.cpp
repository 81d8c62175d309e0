#include "config/configmanager.h"

#include "application/debug.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "instrument/globalkeyboardinstrument.h"
#include "instrument/instrument.h"
#include "menubase/action.h"

namespace {

// Which side of the bindings a walk visits.
enum class ActionSide {
    GlobalKeys,
    InstrumentActions,
};

bool isOnSide(Instrument* instrument, ActionSide side)
{
    const bool keyboard = dynamic_cast<GlobalKeyboardInstrument*>(instrument) != nullptr;
    return keyboard == (side == ActionSide::GlobalKeys);
}

using ActionPtr = std::shared_ptr<Action>;

template <typename Visit>
bool walkInstrumentActions(Instrument* instrument, Visit& visit)
{
    for (const ActionPtr& action : instrument->getAllActions()) {
        if (action && !visit(action))
            return false;
    }
    return true;
}

// Calls visit with each action of one side in walk order until it returns false; false
// when a visit stopped the walk. Null entries are skipped.
template <typename Visit>
bool walkActions(const QList<InstrumentGroup*>& groups, ActionSide side, Visit visit)
{
    TRACE_FUNCTION();
    for (InstrumentGroup* group : groups) {
        if (!group)
            continue;
        for (Instrument* instrument : group->getInstrumentList()) {
            if (instrument && isOnSide(instrument, side) && !walkInstrumentActions(instrument, visit))
                return false;
        }
    }
    return true;
}

// The remote input a key answers: "Pin 2" to "Pin 6" answer inputs 0 to 4; "Off" and
// stored values no item has answer none (-1).
int gpioInputOfRemotePin(RemotePin pin)
{
    if (pin < RemotePin2 || pin > RemotePin6)
        return -1;
    return int(pin) - 1;
}

} // namespace

void ConfigManager::onGpioFallingEdge(int index)
{
    TRACE_FUNCTION();
    onGpioEdge(index, true);
}

void ConfigManager::onGpioRisingEdge(int index)
{
    TRACE_FUNCTION();
    onGpioEdge(index, false);
}

// Every matching key of every keyboard fires; the key's own callbacks decide what a
// press does.
void ConfigManager::onGpioEdge(int index, bool pressed)
{
    TRACE_FUNCTION();
    if (index < 0 || index >= GpioInputCount)
        return;
    walkActions(m_instrumentGroups, ActionSide::GlobalKeys, [index, pressed](const ActionPtr& key) {
        if (gpioInputOfRemotePin(key->getRemotePin()) != index)
            return true;
        if (pressed)
            key->onMousePressed();
        else
            key->onMouseReleased();
        return true;
    });
}

bool ConfigManager::isActionInGlobalKeyboardInstrument(const QString& name) const
{
    TRACE_FUNCTION();
    return !walkActions(m_instrumentGroups, ActionSide::GlobalKeys,
                        [&name](const ActionPtr& key) { return key->getName() != name; });
}

bool ConfigManager::isGlobalKeyboardActionUsedInInstrument(const QString& name) const
{
    TRACE_FUNCTION();
    return !walkActions(m_instrumentGroups, ActionSide::InstrumentActions, [&name](const ActionPtr& action) {
        return action->getGlobalActionName() != name;
    });
}

// A key without a name is left alone: the unbound actions are bound to no key.
void ConfigManager::setInstrumentForGlobalActions()
{
    TRACE_FUNCTION();
    walkActions(m_instrumentGroups, ActionSide::GlobalKeys, [this](const ActionPtr& key) {
        const QString name = key->getName();
        if (!name.isEmpty() && isGlobalKeyboardActionUsedInInstrument(name))
            key->setKeyFunction(KeyFunctionInstrument);
        return true;
    });
}

std::vector<std::shared_ptr<Action>> ConfigManager::getGlobalInstrumentActionsByName(const QString& name) const
{
    TRACE_FUNCTION();
    std::vector<std::shared_ptr<Action>> actions;
    if (name.isEmpty())
        return actions;
    walkActions(m_instrumentGroups, ActionSide::InstrumentActions, [&name, &actions](const ActionPtr& action) {
        if (action->getGlobalActionName() == name)
            actions.push_back(action);
        return true;
    });
    return actions;
}

QStringList ConfigManager::getAllGlobalKeyNames() const
{
    TRACE_FUNCTION();
    QStringList names;
    walkActions(m_instrumentGroups, ActionSide::GlobalKeys, [&names](const ActionPtr& key) {
        if (key->getKeyFunction() == KeyFunctionInstrument)
            names.append(key->getLabel());
        return true;
    });
    return names;
}

void ConfigManager::deleteNotConnectedActions()
{
    TRACE_FUNCTION();
    walkActions(m_instrumentGroups, ActionSide::InstrumentActions, [this](const ActionPtr& action) {
        if (!isActionInGlobalKeyboardInstrument(action->getGlobalActionName()))
            action->setGlobalActionName(QString());
        return true;
    });
}
