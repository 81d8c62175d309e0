/*
 * Rebuilds an instrument's buttons at every repaint and then lets the base view paint them. The
 * size check uses the block's minimum, or the base view's rule without a block.
 */
#include "instrumentview/buttonsview.h"

#include "application/debug.h"
#include "instrument/buttonsconfig.h"
#include "instrument/instrument.h"

ButtonsView::ButtonsView(int x, int y, int width, int height, Instrument* instrument, ButtonsConfig* block)
    : InstrumentView(x, y, width, height, instrument)
    , block(block)
{
    TRACE_FUNCTION();
}

ButtonsView::~ButtonsView()
{
    TRACE_FUNCTION();
}

// The control-bar actions are asked for first and dropped: some instruments set their
// actions' labels in that call.
void ButtonsView::repaint()
{
    TRACE_FUNCTION();
    if (rebuilding)
        return;
    Instrument* instrument = getInstrument();
    if (instrument)
        instrument->updateButtons();
    // Set before the actions are fetched and cleared after the base repaint, so a nested repaint
    // in between returns at once instead of adding the buttons again.
    rebuilding = true;
    if (instrument) {
        instrument->getCurrentControlbarActions();
        // Without a block the buttons form a column.
        const int orientation = block ? block->getButtonsOrientation() : ButtonsOrientationVertical;
        addActions(instrument->getAllActions(), orientation);
    }
    InstrumentView::repaint();
    rebuilding = false;
}

bool ButtonsView::isTooSmall()
{
    TRACE_FUNCTION();
    if (!block)
        return InstrumentView::isTooSmall();
    return getWidth() < block->getMinPixelWidth() || getHeight() < block->getMinPixelHeight();
}
