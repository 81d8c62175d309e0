#pragma once

#include "menubase/group.h"

#include <QString>

class TextChangeEvent;
class TextField;

// The on-screen keyboard: a text field with a backspace key beside it, above rows of
// keys in one of four layouts. Its rows, keys, gaps and text field are its children.
class Keyboard : public Group
{
public:
    enum Type : int {
        TypeText = 0,
        TypeFileName = 1,
        TypeIpAddress = 2,
        TypeDigits = 3,
    };

    // Any other type value builds the text layout. An initial text longer than
    // maxLength stays whole.
    Keyboard(Widget* parent, const QString& text, int maxLength, Type type);
    ~Keyboard() override;

    // The text field owns the event from then on.
    void setTextChangeEvent(TextChangeEvent* event);
    TextField* getTextField() const { return textField; }

private:
    // A child of the top row.
    TextField* textField;
};
