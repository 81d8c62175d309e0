#pragma once

#include "menubase/event.h"

#include <QString>

// Hands the whole text of a keyboard's text field to its owner after every key. The
// field sets the text and runs process() at once, not through the queue.
class TextChangeEvent : public Event
{
public:
    TextChangeEvent();
    ~TextChangeEvent() override;

    void setText(const QString& value) { text = value; }
    QString getText() const { return text; }

protected:
    QString text;
};
