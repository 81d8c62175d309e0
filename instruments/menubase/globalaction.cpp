/*
 * Fans one key's press, release and process calls out to the actions bound to it. Binding drops
 * null entries, which is why the loops here dereference without a check. The shared pointers keep
 * the bound actions alive until the next binding or the end of this object.
 */
#include "globalaction.h"

#include "application/debug.h"

GlobalAction::GlobalAction(Instrument* instrument, const QString& name, const QString& label)
    : Action(instrument, name, label)
{
    TRACE_FUNCTION();
}

GlobalAction::~GlobalAction() = default;

void GlobalAction::setActionsForGlobalAction(const std::vector<std::shared_ptr<Action>>& actions)
{
    TRACE_FUNCTION();
    // A null entry would stop every press of the key.
    boundActions.clear();
    for (const std::shared_ptr<Action>& action : actions) {
        if (action)
            boundActions.push_back(action);
    }
}

void GlobalAction::onMousePressedActionsForGlobalAction()
{
    TRACE_FUNCTION();
    for (const std::shared_ptr<Action>& action : boundActions)
        action->onMousePressed();
}

void GlobalAction::onMouseReleasedActionsForGlobalAction()
{
    TRACE_FUNCTION();
    for (const std::shared_ptr<Action>& action : boundActions)
        action->onMouseReleased();
}

void GlobalAction::processActionsForGlobalAction()
{
    TRACE_FUNCTION();
    for (const std::shared_ptr<Action>& action : boundActions)
        action->process();
}

bool GlobalAction::isDimmed() const
{
    TRACE_FUNCTION();
    // The first dimmed action decides. If none is dimmed the key's own flag still counts, so it
    // can dim a key that has bound actions.
    for (const std::shared_ptr<Action>& action : boundActions) {
        if (action->isDimmed())
            return true;
    }
    return Action::isDimmed();
}
