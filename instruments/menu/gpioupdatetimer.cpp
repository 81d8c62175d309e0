/*
 * Passes each tick of the timer base on to the GPIO page's onUpdate().
 */
#include "gpioupdatetimer.h"

#include "menu/debuggpiomenu.h"

GpioUpdateTimer::GpioUpdateTimer(int periodMs, DebugGpioMenu* page, MicrosecondClock clock)
    : Timer(periodMs, clock)
    , page(page)
{
}

void GpioUpdateTimer::process()
{
    page->onUpdate();
}
