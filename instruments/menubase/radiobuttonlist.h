#pragma once

#include <memory>
#include <vector>

class MenuButton;

// Buttons of which one is selected: a press on any of them deselects all and selects
// the pressed one. Held by shared pointers (its buttons hold one each), so it must be
// owned by one before buttons are added. Buttons leave the list when destroyed.
class RadioButtonList : public std::enable_shared_from_this<RadioButtonList>
{
public:
    RadioButtonList();
    ~RadioButtonList();
    RadioButtonList(const RadioButtonList&) = delete;
    RadioButtonList& operator=(const RadioButtonList&) = delete;

    void addButton(MenuButton* button);
    void removeButton(MenuButton* button);
    // The first selected button in list order; null when none is.
    MenuButton* getSelectedButton() const;
    // Deselects and repaints every button.
    void deselectAll();
    // Null for a position outside the list.
    MenuButton* getButton(int index) const;
    int getButtonCount() const { return int(buttons.size()); }

private:
    // Not owned.
    std::vector<MenuButton*> buttons;
};
