#include "instrumentview.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "instrument/instrument.h"
#include "menubase/action.h"

InstrumentView::InstrumentView(int x, int y, int width, int height, Instrument* instrument)
    : Widget(x, y, width, height, g_mainWidget)
    , instrument(instrument)
{
    TRACE_FUNCTION();
}

InstrumentView::~InstrumentView()
{
    TRACE_FUNCTION();
}

void InstrumentView::setFocus(bool value, bool redraw)
{
    TRACE_FUNCTION();
    focus = value;
    if (focus && redraw)
        repaint();
}

std::vector<std::shared_ptr<Action>> InstrumentView::getCurrentControlbarActions() const
{
    TRACE_FUNCTION();
    if (!instrument)
        return {};
    return instrument->getCurrentControlbarActions();
}
