#pragma once

// Smallest form of the menu page until the real class replaces it: no focus to clear
// and nothing to show.

class Attribute;

// One page of the menu.
class MenuScreen
{
public:
    MenuScreen() = default;
    virtual ~MenuScreen() = default;
    MenuScreen(const MenuScreen&) = delete;
    MenuScreen& operator=(const MenuScreen&) = delete;

    // The attribute whose field reopens after a rebuild; null for none.
    void setFocus(Attribute* attribute) { (void)attribute; }
    // Builds the page again and shows it.
    void showThis() {}
};
