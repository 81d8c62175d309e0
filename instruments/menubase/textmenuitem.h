#pragma once

#include "menubase/event.h"
#include "menubase/keyboard.h"

class MenuButton;
class MenuScreen;
class StringAttribute;
class Widget;

// The field of a text setting: a field button with the text and, when pressed, a
// keyboard of 15 characters in the page's detail content. Every key writes the whole
// text into the setting and onto the field button at once.
//
// init hands the editor to its field button, which owns it from then on (call init
// once). The page clears button and keyboard together, so the raw pointers to page,
// setting and button stay valid while the editor or its keyboard can run.
class TextMenuItem : public Event
{
public:
    // The field parent is the page's main content, or its current row for a compact
    // field, which shows label and text on its button.
    TextMenuItem(MenuScreen* page, Widget* fieldParent, StringAttribute* attribute, Keyboard::Type type,
                 bool compact);
    ~TextMenuItem() override;

    // Opens the keyboard.
    void process() override;
    // Makes the field button; a field whose setting is the page's focus opens at once.
    MenuButton* init();

private:
    MenuScreen* page;
    Widget* fieldParent;
    StringAttribute* attribute;
    bool compact;
    Keyboard::Type type;
    MenuButton* fieldButton = nullptr;
};
