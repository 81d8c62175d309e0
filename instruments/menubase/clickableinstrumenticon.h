#pragma once

#include "menubase/image.h"

#include <memory>

class IconClickEvent;
class InstrumentBase;

// An instrument's icon, one button high and square, at the left of a slot that widens
// with its row. A press on it runs the shared click event with the instrument.
class ClickableInstrumentIcon : public Image
{
public:
    // The instrument is not owned; the event may be empty.
    ClickableInstrumentIcon(InstrumentBase* instrument, const QColor& frameColor, bool dashed,
                            const std::shared_ptr<IconClickEvent>& clickEvent, Widget* parent);
    ~ClickableInstrumentIcon() override;

    // Takes every press inside the icon, also without an event.
    bool mousePressed(int x, int y) override;

    InstrumentBase* getInstrument() const { return instrument; }

private:
    InstrumentBase* instrument;
    std::shared_ptr<IconClickEvent> clickEvent;
};
