/*
 * Passes each expiry of its period on to the page's onExportSilent().
 */
#include "menu/chartiowatchtimer.h"

#include "menu/chartiomenu.h"

ChartIOWatchTimer::ChartIOWatchTimer(int periodMs, ChartIOMenu* page, MicrosecondClock clock)
    : Timer(periodMs, clock)
    , page(page)
{
}

void ChartIOWatchTimer::process()
{
    page->onExportSilent();
}
