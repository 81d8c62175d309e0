#pragma once

#include "menubase/iconclickevent.h"

class InstrumentGroupMenu;

// The click on an icon of a group page's instrument row: opens the page's edit list,
// whichever instrument was clicked, and rebuilds the page. The page is not owned.
class EditInstrumentEvent : public IconClickEvent {
public:
    explicit EditInstrumentEvent(InstrumentGroupMenu* page);
    ~EditInstrumentEvent() override;

    void process() override;

private:
    InstrumentGroupMenu* page;
};
