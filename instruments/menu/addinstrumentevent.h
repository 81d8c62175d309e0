#pragma once

#include "menubase/iconclickevent.h"

class ViewMenu;

// The touch on the icon of a hidden element in the layout editor: shows the element
// again. The page is not owned.
class AddInstrumentEvent : public IconClickEvent
{
public:
    explicit AddInstrumentEvent(ViewMenu* page);
    ~AddInstrumentEvent() override;

    void process() override;

private:
    ViewMenu* page;
};
