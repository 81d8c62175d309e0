/*
 * Shows the control bar at each mouse release, then passes the release to Widget but returns true
 * whatever that answers.
 */
#include "application/mainwidget.h"

#include "application/debug.h"
#include "application/instruments.h"

MainWidget::MainWidget(int x, int y, int width, int height)
    : Widget(x, y, width, height, nullptr)
{
}

bool MainWidget::mouseReleased(int x, int y)
{
    TRACE_FUNCTION();
    if (g_instruments)
        g_instruments->showControlbar();
    Widget::mouseReleased(x, y);
    return true;
}
