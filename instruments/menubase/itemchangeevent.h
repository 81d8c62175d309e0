#pragma once

#include "menubase/event.h"

// Hands each new index of an item slider to its owner, at once like NumberChangeEvent.
class ItemChangeEvent : public Event
{
public:
    ItemChangeEvent();
    ~ItemChangeEvent() override;

    void setIndex(int value) { index = value; }
    int getIndex() const { return index; }

protected:
    int index = 0;
};
