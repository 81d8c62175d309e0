#pragma once

#include "utility/profile.h"
#include "view/widget.h"

#include <QString>

class TextChangeEvent;
class TextFieldTimer;

// The one-line text of a keyboard with a blinking cursor at its end. It takes every key
// offered to it and, after each, hands its whole text to its text-change event.
// Registers its blink timer with g_instruments while it lives. GUI thread only.
class TextField : public Widget
{
public:
    // The clock drives the blink; null for the system's.
    TextField(Widget* parent, const QString& text, int maxLength, MicrosecondClock clock = nullptr);
    ~TextField() override;

    void paint(QPainter* painter) override;
    // Codes 32 to 255 type their Latin-1 character while the text is shorter than
    // maxLength, Backspace deletes the last character, other codes change nothing;
    // the text-change event runs after every key. Always true.
    bool keyPressed(int key) override;
    // Shows or hides the cursor, in turns.
    void onTimer();

    // The field owns the event from then on; a previous one is deleted.
    void setTextChangeEvent(TextChangeEvent* event);
    // A field for a name that becomes a file name takes no path separator.
    void setFileName(bool value) { fileName = value; }

    QString getText() const { return text; }
    int getMaxLength() const { return maxLength; }
    bool isCursorVisible() const { return cursorVisible; }

private:
    bool takes(int key) const;

    QString text;
    int maxLength;
    // Owned.
    TextFieldTimer* timer;
    bool cursorVisible = true;
    // Owned; null until set.
    TextChangeEvent* textChangeEvent = nullptr;
    bool fileName = false;
};
