#pragma once

#include "instrumentview/instrumentview.h"

// The view of an instrument's button block. Until the button views join, the screen
// builds none.
class ButtonsView : public InstrumentView
{
public:
    using InstrumentView::InstrumentView;
};
