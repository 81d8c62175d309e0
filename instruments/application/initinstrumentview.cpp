// Smallest form of the instrument screen rebuild until the real one replaces this
// file: it leaves the menu, removes the screen and finds the focused view.
#include "application/instruments.h"

#include "application/debug.h"
#include "instrument/instrument.h"
#include "instrumentview/instrumentview.h"
#include "view/widget.h"

#include <deque>
#include <mutex>

void Instruments::initInstrumentView(bool menuShown, bool reloadPreset, bool loadArgument)
{
    TRACE_FUNCTION();
    (void)reloadPreset;
    (void)loadArgument;
    showNewMenu(menuShown);
}

// Smallest form until the screen rebuild keeps it: nothing is remembered.
void Instruments::saveInstrumentFocus()
{
    TRACE_FUNCTION();
}

Instrument* Instruments::getSavedFocusInstrument()
{
    TRACE_FUNCTION();
    return nullptr;
}

InstrumentView* Instruments::getFocusInstrumentView()
{
    TRACE_FUNCTION();
    if (!g_mainWidget)
        return nullptr;
    for (int i = 0; i < g_mainWidget->getChildCount(); ++i) {
        auto* view = dynamic_cast<InstrumentView*>(g_mainWidget->getChild(i));
        if (!view || !view->isFocus())
            continue;
        if (view->getInstrument() && view->getInstrument()->isInfoInstrument())
            continue;
        return view;
    }
    return nullptr;
}

void Instruments::removeWidgets()
{
    TRACE_FUNCTION();
    initMouseHoldoff();
    // Null first: the widgets' destructors prune the queues and must find no root.
    Widget* root = g_mainWidget;
    g_mainWidget = nullptr;
    mainControlbar = nullptr;
    instrumentControlbar = nullptr;
    delete root;
    // Released after the lock: an event's destructor may delete a widget, which prunes
    // the queues again.
    std::deque<EventPtr> dropped[2];
    {
        const std::lock_guard<std::recursive_mutex> locker(eventMutex);
        dropped[0].swap(eventQueue);
        dropped[1].swap(inputEventQueue);
    }
    resetMouseCounter();
    repaintAll();
}
