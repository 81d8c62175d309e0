/*
 * Turns the model's visible keys into buttons during a repaint: the model refreshes them, the
 * visible ones are collected in the model's order, and the base receives them before it repaints.
 */
#include "instrumentview/globalkeyboardview.h"

#include "application/debug.h"
#include "instrument/globalkeyboardinstrument.h"
#include "menubase/action.h"

GlobalKeyboardView::GlobalKeyboardView(int x, int y, int width, int height, GlobalKeyboardInstrument* model)
    : InstrumentView(x, y, width, height, model)
    , model(model)
{
    TRACE_FUNCTION();
}

GlobalKeyboardView::~GlobalKeyboardView()
{
    TRACE_FUNCTION();
}

void GlobalKeyboardView::repaint()
{
    TRACE_FUNCTION();
    if (rebuilding)
        return;
    if (model)
        model->updateButtons();
    rebuilding = true;
    if (model) {
        std::vector<std::shared_ptr<Action>> shown;
        for (const std::shared_ptr<Action>& key : model->getAllActions()) {
            if (key && key->isGlobalButtonVisible())
                shown.push_back(key);
        }
        addActions(shown, model->getButtonsOrientation());
    }
    InstrumentView::repaint();
    // Cleared only after the base has repainted, so nested calls from both addActions() and that
    // repaint return early.
    rebuilding = false;
}
