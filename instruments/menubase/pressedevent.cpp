/*
 * Carries out a deferred button press by calling the button's mousePressedImpl(); a null button
 * makes it do nothing.
 */
#include "pressedevent.h"

#include "application/debug.h"
#include "menubase/menubutton.h"

PressedEvent::PressedEvent(MenuButton* button)
    : button(button)
{
    TRACE_FUNCTION();
    setSender(button);
}

PressedEvent::~PressedEvent() = default;

void PressedEvent::process()
{
    TRACE_FUNCTION();
    if (button)
        button->mousePressedImpl();
}
