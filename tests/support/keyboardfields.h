#pragma once

#include "menubase/keyboard.h"

class MenuButton;
class MenuScreen;
class StringAttribute;
class Widget;
template <typename T>
class NumericAttribute;

// Makes the text and integer fields on a page as the page's row builders do,
// for the tests and the demo pages until the builders exist. Call inside the page's
// show(), after createMainAndDetailContent and startLocalToolbarAdd; compact fields go
// into the current row (newRow first).
class KeyboardFields
{
public:
    // The builders' sequence: the editor, init (which opens a field whose setting is the
    // page's focus), focus-deselectable, the page's radio list.
    static MenuButton* addText(MenuScreen* page, StringAttribute* attribute, Keyboard::Type type, bool compact);
    static MenuButton* addInt(MenuScreen* page, NumericAttribute<int>* attribute, bool zeroPadded, bool compact);
};
