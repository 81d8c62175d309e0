/*
 * Turns the timer's process() call into the page's next progress step.
 */
#include "updatetimer.h"

#include "menu/updatemenu.h"

UpdateTimer::UpdateTimer(int periodMs, UpdateMenu* page, MicrosecondClock clock)
    : Timer(periodMs, clock)
    , page(page)
{
}

void UpdateTimer::process()
{
    page->onTimer();
}
