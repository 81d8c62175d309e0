#pragma once

#include "menubase/action.h"

#include <memory>
#include <vector>

// The action of one key of the global keyboard. Besides its own callbacks it presses
// and releases the instrument actions bound to it; the binding is a snapshot taken
// when the instruments screen is built.
class GlobalAction : public Action
{
public:
    GlobalAction(Instrument* instrument, const QString& name, const QString& label);
    ~GlobalAction() override;

    // Replaces the bound actions by a copy of the list.
    void setActionsForGlobalAction(const std::vector<std::shared_ptr<Action>>& actions);
    const std::vector<std::shared_ptr<Action>>& getActionsForGlobalAction() const { return boundActions; }

    // Each bound action in binding order.
    void onMousePressedActionsForGlobalAction();
    void onMouseReleasedActionsForGlobalAction();
    void processActionsForGlobalAction();

    // Dimmed while any bound action is; without bound actions the key's own flag.
    bool isDimmed() const override;

private:
    std::vector<std::shared_ptr<Action>> boundActions;
};
