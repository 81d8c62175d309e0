#pragma once

#include "menubase/keyboard.h"

#include <QStringList>

class BoolAttribute;
class MenuButton;
class MenuScreen;
class StringAttribute;
class Widget;
template <typename T>
class NumericAttribute;

// Makes the text, integer and on/off fields on a page as the page's row builders do,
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

    // The short fields: label, then "on" and "off" in the parent; the values of a text
    // setting in the main content. Neither joins the page's radio list.
    static void addShortBool(MenuScreen* page, BoolAttribute* attribute, Widget* parent);
    static void addShortStrings(MenuScreen* page, StringAttribute* attribute, const QStringList& values);

    // The compact on/off toggle in the current row: a plain button, so that every press
    // toggles.
    static MenuButton* addCompactToggle(MenuScreen* page, BoolAttribute* attribute);
};
