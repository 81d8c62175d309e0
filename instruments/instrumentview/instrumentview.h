#pragma once

#include "view/widget.h"

#include <memory>
#include <vector>

class Action;
class Instrument;

// Base of every view on the instruments screen: it shows one instrument and carries the
// focus that the control bars and the menu entries follow. Smallest form: bounds, the
// instrument and the focus; the drawing of the frame comes with the bar-meter views.
// GUI thread only.
class InstrumentView : public Widget
{
public:
    // A child of the screen's root widget (g_mainWidget); the instrument is not owned.
    InstrumentView(int x, int y, int width, int height, Instrument* instrument);
    ~InstrumentView() override;

    Instrument* getInstrument() const { return instrument; }
    bool isFocus() const { return focus; }
    // Repaints the view when it takes the focus with redraw.
    void setFocus(bool value, bool redraw);
    // The instrument's control-bar actions; none without an instrument.
    std::vector<std::shared_ptr<Action>> getCurrentControlbarActions() const;

    virtual bool isFocusable() { return true; }
    // The slots of the control bar while this view has the focus.
    virtual int getControlbarButtonCount() { return 6; }

private:
    Instrument* instrument;
    bool focus = false;
};
