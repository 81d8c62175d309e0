#pragma once

#include "view/widget.h"

#include <QString>

class TextField;

// One cell of the on-screen keyboard: a framed key that types its code into the
// keyboard's text field the moment it is touched, without queue or repeat.
class Key : public Widget
{
public:
    // The code is a Latin-1 character's code, 32 for the space key or Qt::Key_Backspace.
    Key(Widget* parent, int code, TextField* textField);
    ~Key() override;

    void paint(QPainter* painter) override;
    // A touch inside the key types it.
    bool mousePressed(int x, int y) override;
    // Ends the pressed look wherever the release lands; never takes the release.
    bool mouseReleased(int x, int y) override;

    QString getLabel() const { return label; }
    int getCode() const { return code; }
    bool isPressed() const { return pressed; }

private:
    QString label;
    bool pressed = false;
    int code;
    // Not owned: a sibling in the keyboard.
    TextField* textField;
};
