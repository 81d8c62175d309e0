/*
 * Keeps a group of buttons in the order they were added and lets it be searched or deselected as a
 * whole. addButton links both ways: the list stores a plain pointer, and the button receives a
 * shared pointer to the list.
 */
#include "radiobuttonlist.h"

#include "application/debug.h"
#include "menubase/menubutton.h"

#include <algorithm>

RadioButtonList::RadioButtonList() = default;

RadioButtonList::~RadioButtonList() = default;

void RadioButtonList::addButton(MenuButton* button)
{
    TRACE_FUNCTION();
    if (!button)
        return;
    buttons.push_back(button);
    button->setRadioButtonList(shared_from_this());
}

void RadioButtonList::removeButton(MenuButton* button)
{
    TRACE_FUNCTION();
    // Erases every entry equal to the pointer, so a button added twice leaves nothing behind; an
    // unknown one changes nothing.
    buttons.erase(std::remove(buttons.begin(), buttons.end(), button), buttons.end());
}

MenuButton* RadioButtonList::getSelectedButton() const
{
    TRACE_FUNCTION();
    const auto selected = std::find_if(buttons.begin(), buttons.end(),
                                       [](MenuButton* button) { return button->isSelected(); });
    return selected == buttons.end() ? nullptr : *selected;
}

void RadioButtonList::deselectAll()
{
    TRACE_FUNCTION();
    for (MenuButton* button : buttons) {
        button->setSelected(false);
        button->repaint();
    }
}

MenuButton* RadioButtonList::getButton(int index) const
{
    TRACE_FUNCTION();
    // Checked before the cast to size_t, which would turn -1 into a huge position.
    if (index < 0 || index >= getButtonCount())
        return nullptr;
    return buttons[size_t(index)];
}
