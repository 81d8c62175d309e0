/*
 * Forwards each timer period to the system page's onTick().
 */
#include "clocktimer.h"

#include "menu/systemmenu.h"

ClockTimer::ClockTimer(int periodMs, SystemMenu* page)
    : Timer(periodMs)
    , page(page)
{
}

void ClockTimer::process()
{
    page->onTick();
}
