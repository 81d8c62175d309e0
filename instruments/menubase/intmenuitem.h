#pragma once

#include "menubase/event.h"
#include "menubase/keyboard.h"

#include <QString>

class MenuButton;
class MenuScreen;
class Widget;
template <typename T>
class NumericAttribute;

// The typed field of an integer setting: a field button with the number and, when
// pressed, a keyboard of as many characters as the setting's maximum has in the page's
// detail content. Every key writes the number into the setting at once, unclamped, and
// the field button shows the typed text, or the stored number padded with zeros to the
// maximum's width.
//
// init hands the editor to its field button, which owns it from then on (call init
// once). The page clears button and keyboard together, so the raw pointers to page,
// setting and button stay valid while the editor or its keyboard can run.
class IntMenuItem : public Event
{
public:
    // The field parent is the page's main content, or its current row for a compact
    // field, which shows label and number on its button.
    IntMenuItem(MenuScreen* page, Widget* fieldParent, NumericAttribute<int>* attribute, Keyboard::Type type,
                bool compact, bool zeroPadded);
    ~IntMenuItem() override;

    // Opens the keyboard over the unpadded number.
    void process() override;
    // Makes the field button; a field whose setting is the page's focus opens at once.
    MenuButton* init();

    // The text read as the C library's atoi reads it: leading blanks, an optional sign
    // and the leading digits; 0 when there is no number. A number beyond the range of
    // int gives the nearer limit.
    static int textToInt(const QString& text);
    // The number in at least that many characters, padded on the left with zeros.
    static QString zeroPaddedText(int value, int digitCount);

private:
    MenuScreen* page;
    Widget* fieldParent;
    NumericAttribute<int>* attribute;
    // Characters of the maximum in decimal, a minus sign included.
    int digitCount = 0;
    bool compact;
    bool zeroPadded;
    Keyboard::Type type;
    MenuButton* fieldButton = nullptr;
};
