#pragma once

#include "menubase/keyboard.h"

#include <QString>

class Attribute;
class Event;
class MenuButton;
class MenuScreen;
class TextChangeEvent;
class Widget;

// What the text and the integer fields share: their field button and the keyboard they
// open in the page's detail content.
namespace KeyboardField {

// Label, line break and value on a compact field; the value alone otherwise.
QString buttonText(bool compact, const QString& label, const QString& value);

// The field button in the field parent: on a compact row a plain button with label and
// value, else a labelled row with the value on its button. The button owns the editor
// from then on.
MenuButton* createButton(Widget* fieldParent, Attribute* attribute, bool compact, const QString& value,
                         Event* editor);
// When the attribute is the page's focus: selects the field button and opens the editor.
void openWhenFocused(MenuScreen* page, Attribute* attribute, MenuButton* button, Event* editor);

// Replaces the page's detail content by a keyboard over the text and a spacer, under
// the attribute's label, and makes the attribute the page's focus. The keyboard's text
// field owns the event.
void openKeyboard(MenuScreen* page, Attribute* attribute, const QString& text, int maxLength, Keyboard::Type type,
                  TextChangeEvent* event);

} // namespace KeyboardField
