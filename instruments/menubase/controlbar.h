#pragma once

#include "menubase/event.h"
#include "view/widget.h"

#include <QString>

#include <initializer_list>
#include <memory>
#include <vector>

class Action;
class MenuOpening;
class SramSprite;

// A bar of buttons along the bottom of the instruments screen. The main bar offers the
// four main actions, the instrument bar the control-bar actions of the focused view and
// the frame loop's short messages. Actions that do not fit are shown page by page, the
// last slot of every page being "More"; an action labelled "Close" keeps its place on
// every page. The buttons are the bar's children. GUI thread only.
//
// The main actions leave the instruments screen, which deletes both bars (showMenu): a
// handler never touches its bar after that call.
class Controlbar : public Widget
{
    QUILLON_COMMAND_EVENTS(Controlbar)

public:
    // Visible from the start only in the permanent control-bar mode.
    Controlbar(int x, int y, int width, int height, Widget* parent);
    ~Controlbar() override;

    // Nothing is rebuilt until update().
    void addAction(const std::shared_ptr<Action>& action);
    // Empties the actions and deletes the buttons.
    void resetActions();
    void resetActionIndex() { actionIndex = 0; }
    int getActionIndex() const { return actionIndex; }
    // Empty clears it; nothing is rebuilt until update().
    void setMessage(const QString& text) { message = text; }
    QString getMessage() const { return message; }
    // The slots of one page: the focused view's count, else the number of actions, or 6
    // when there are none.
    int getButtonCount();

    // Rebuilds the page slots, the buttons of the page shown and the background.
    void update();
    // Replaces the actions by the four main actions.
    void addMainActions();

    const std::vector<std::shared_ptr<Action>>& getActions() const { return actions; }
    // One entry per slot, page by page; empty entries are empty slots.
    const std::vector<std::shared_ptr<Action>>& getPageSlots() const { return pageSlots; }
    std::shared_ptr<Action> getMoreAction() const { return moreAction; }
    std::shared_ptr<Action> getMessageAction() const { return messageAction; }

    // Callbacks of the bar's own actions; they run as events of the frame loop.
    void onMore();
    void onEditInstrument();
    void onLoadPreset();
    // Also called directly by the plug-in interface after a preset load.
    void onMenu();
    void onHelp();
    void onMessageButton();
    // Leaves the instruments screen for the menu; deletes both bars.
    static void showMenu();
    // Leaves the instruments screen for the openings' pages, shown in that order, when
    // they are all there; otherwise the screen and its bars stay as they are.
    static void leaveScreenFor(std::initializer_list<MenuOpening*> openings);

    void paintUpdateFramebuffer() override;

private:
    // The page size that makes the slot walk end: at least 1, and with overflowing
    // actions at least 3 with a close action, 2 without.
    int pageSizeFor(int requested) const;
    std::shared_ptr<Action> findCloseAction() const;
    bool needsMoreFor(int slotCount, bool hasClose) const;
    void buildPageSlots(int slotCount);
    void createButtons(int slotCount);
    void paintBackground();

    // Owned; null until the first update().
    SramSprite* background = nullptr;
    std::vector<std::shared_ptr<Action>> actions;
    std::vector<std::shared_ptr<Action>> pageSlots;
    std::shared_ptr<Action> moreAction;
    std::shared_ptr<Action> messageAction;
    // Index in pageSlots of the first slot of the page shown.
    int actionIndex = 0;
    // The page size the page slots were built with.
    int pageSize = 0;
    QString message;
};
